// Runs a keln command line in-process, with the given text as standard input.
#ifndef KELN_TESTS_CLI_RUN_H
#define KELN_TESTS_CLI_RUN_H

#include <gtest/gtest.h>

#include <cerrno>
#include <initializer_list>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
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

// A command line that must be refused: exit status 2, exactly `message` on standard error, nothing on
// standard output.
struct Refusal {
    std::vector<std::string> args;
    std::string message;
    std::string input = "";
};

inline void ExpectRefused(std::initializer_list<Refusal> cases) {
    for (const Refusal& c : cases) {
        Outcome o = Keln(c.args, c.input);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.err, c.message);
        EXPECT_EQ(o.out, "") << c.message;
    }
}

// Serves a text, then fails the way a disk does: the stream buffer throws with errno set.
class FailingSource : public std::streambuf {
public:
    explicit FailingSource(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override {
        errno = EIO;
        throw std::ios_base::failure("read");
    }

private:
    std::string text_;
};

// Lines of a text without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream s(text);
    for (std::string l; std::getline(s, l);) lines.push_back(l);
    return lines;
}

#endif
