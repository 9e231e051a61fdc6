// Runs a keln command line in-process, with the given text as standard input.
#ifndef KELN_TESTS_CLI_RUN_H
#define KELN_TESTS_CLI_RUN_H

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline Outcome Keln(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    Outcome o;
    o.status = keln::cli::Run(args, {in, out, err});
    o.out = out.str();
    o.err = err.str();
    return o;
}

// Lines of a text without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
}

#endif
