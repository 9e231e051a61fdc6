#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    keln::cli::Streams io{std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    try {
        int status = keln::cli::Run(args, io);
        std::cout.flush();
        return status;
    } catch (const std::exception& e) {
        // Nothing is expected to throw but running out of memory; say so rather than abort.
        std::cerr << "keln: " << e.what() << '\n';
        return keln::cli::kExitUsage;
    }
}
