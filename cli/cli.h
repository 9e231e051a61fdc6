// The keln tool as a library: every command reads and writes the streams it is given, so the tests drive
// it in-process exactly as main() does.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace keln::cli {

enum ExitStatus : int {
    kExitOk = 0,
    kExitLibraryError = 1,  // the library reported an error code (for batch: in some row)
    kExitUsage = 2,         // usage error or bad input (for batch: some rows were refused)
};

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool progress = false;  // standard error is a terminal: long batch runs may show a progress line
};

// Runs one command line, without the program name. Returns the exit status.
int Run(std::span<const std::string> args, const Streams& io);

}  // namespace keln::cli
