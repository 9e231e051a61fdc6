// The keln program as a shell script sees it: exit status, standard output and standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "run.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the program through the shell with `input` on standard input.
Outcome Program(const std::string& args, const std::string& input = "") {
    // CTest runs tests side by side: every run gets files of its own.
    static int runs = 0;
    std::string stem = ::testing::TempDir() + "keln_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    std::string in = stem + ".in", out = stem + ".out", err = stem + ".err";
    std::ofstream(in) << input;
    std::string command = std::string("'") + KELN_PROGRAM + "' " + args + " <" + in + " >" + out + " 2>" + err;
    int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = Slurp(out);
    o.err = Slurp(err);
    for (const std::string& p : {in, out, err}) std::remove(p.c_str());
    return o;
}

TEST(Program, ExitStatusTellsOkLibraryErrorAndUsageError) {
    struct Case {
        const char* args;
        int status;
    };
    const Case kCases[] = {
        {"version", 0},
        {"call ElgcAgsl CDUR=180 CRTE=200 ITVL=1800 TGPC=80 TGTM=20", 0},
        {"call ElgcSlvl", 1},               // overloaded with the defaults
        {"call ElgcSlvl CRTE=x", 2},
        {"call NoSuchFunction", 2},
        {"frobnicate", 2},
        {"", 2},
        {"--help", 0},
    };
    for (const Case& c : kCases) {
        Outcome o = Program(c.args);
        EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.err;
        // Whatever the outcome, the program says it in words, on the stream that fits.
        EXPECT_FALSE((c.status == 2 ? o.err : o.out).empty()) << c.args;
    }
}

TEST(Program, MatchesTheInProcessCommands) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"call", "ElgcSvcLevel", "AGTS=35", "--json"},
                                                std::vector<std::string>{"describe", "ElgcPerf"}}) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        Outcome program = Program(line);
        Outcome in_process = Keln(args);
        EXPECT_EQ(program.status, in_process.status) << line;
        EXPECT_EQ(program.out, in_process.out) << line;
    }
}

TEST(Program, BatchFromStandardInput) {
    Outcome o = Program("batch ElgcAgsl - --defaults", "interval,CRTE\n08:00,120\n08:30,bad\n09:00,240\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.out).size(), 3u);
    EXPECT_NE(o.err.find("keln: line 3: CRTE: 'bad' is not a number\n"), std::string::npos) << o.err;
    // Standard error is a file here, not a terminal: no progress line.
    EXPECT_EQ(o.err.find('\r'), std::string::npos);
}

}  // namespace
