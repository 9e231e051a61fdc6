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

// Runs a shell command line with its standard output and error in files; "keln" in it is the program.
Outcome Shell(const std::string& line) {
    // CTest runs tests side by side: every run gets files of its own.
    static int runs = 0;
    std::string stem = ::testing::TempDir() + "keln_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
    std::string out = stem + ".out", err = stem + ".err";
    std::string command = "keln() { '" + std::string(KELN_PROGRAM) + "' \"$@\"; }; { " + line + " ; } >" + out + " 2>" + err;
    int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = Slurp(out);
    o.err = Slurp(err);
    for (const std::string& p : {out, err}) std::remove(p.c_str());
    return o;
}

// Runs the program with `input` on standard input.
Outcome Program(const std::string& args, const std::string& input = "") {
    std::string in = ::testing::TempDir() + "keln_" + std::to_string(getpid()) + ".in";
    std::ofstream(in) << input;
    Outcome o = Shell("keln " + args + " <" + in);
    std::remove(in.c_str());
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
    EXPECT_NE(o.err.find("keln: line 3, column 2 (CRTE): 'bad' is not a number\n"), std::string::npos) << o.err;
    // Standard error is a file here, not a terminal: no progress line.
    EXPECT_EQ(o.err.find('\r'), std::string::npos);
}

}  // namespace

namespace {

TEST(Program, ReadErrorsAreErrorsNotTheEndOfTheInput) {
    std::string dir = ::testing::TempDir();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    struct Case {
        std::string line;
        std::string err;
    };
    const Case kCases[] = {
        {"keln batch ElgcAgsl --defaults '" + dir + "'", "keln: cannot read '" + dir + "': Is a directory\n"},
        {"keln batch ElgcAgsl --defaults <&-", "keln: cannot read standard input: Bad file descriptor\n"},
        {"keln batch ElgcAgsl --defaults </dev/null",
         "keln: the input is empty: the first row must name the columns\n"},
    };
    for (const Case& c : kCases) {
        Outcome o = Shell(c.line);
        EXPECT_EQ(o.status, 2) << c.line;
        EXPECT_EQ(o.out, "") << c.line;
        EXPECT_EQ(o.err, c.err) << c.line;
    }
}

// A line of 100 million commas, under a memory limit far below what keeping its fields would take: the
// record is refused, and the rows on either side of it are written.
TEST(Program, MemoryStaysBoundedOnAHugeRecord) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;  // the address sanitizer reserves far more address space than any limit allows
#else
    const std::string limit = "ulimit -v 262144; ";
#endif
    Outcome o = Shell("{ printf 'CRTE\\n120\\n'; head -c 100000000 /dev/zero | tr '\\0' ,; printf '\\n240\\n'; } | (" +
                      limit + "keln batch ElgcAgsl --defaults)");
    EXPECT_EQ(o.status, 2) << o.err;
    std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 3u) << o.err;
    EXPECT_EQ(lines[1].substr(0, 11), "180,120,180");
    EXPECT_EQ(lines[2].substr(0, 11), "180,240,180");
    EXPECT_NE(o.err.find("keln: line 3: record of more than"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("keln: 3 rows: 2 OK, 0 with an error status, 1 refused\n"), std::string::npos) << o.err;
}

}  // namespace

namespace {

// The output that does not reach its reader is a failure in every command, help texts included.
TEST(Program, AFailedOrClosedStandardOutputIsAnError) {
    const char* kCommands[] = {
        "list",
        "describe ElgcSlvl",
        "call ElgcAgsl CDUR=180 CRTE=200 ITVL=1800 TGPC=80 TGTM=20",
        "call ElgcSlvl --json",
        "code ElgcSlvl --target vb",
        "code --all --target pascal",
        "version",
        "--help",
        "call --help",
        "help batch",
        "batch ElgcAgsl --defaults",
    };
    for (const char* sink : {">/dev/full", ">&-"}) {
        for (const char* command : kCommands) {
            std::string line = "printf 'CRTE\\n120\\n' | keln " + std::string(command) + " " + sink;
            Outcome o = Shell(line);
            EXPECT_EQ(o.status, 2) << line;
            EXPECT_TRUE(o.err.ends_with("keln: cannot write to standard output\n")) << line << "\n" << o.err;
        }
    }
}

}  // namespace
