#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    keln::cli::Streams io{std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    int status = keln::cli::Run(args, io);
    std::cout.flush();
    return status;
}
