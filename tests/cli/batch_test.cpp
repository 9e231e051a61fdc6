// keln batch: the CSV shape, defaults and pass-through, bad rows, exit status and streaming.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ios>
#include <fstream>
#include <istream>
#include <ostream>
#include <streambuf>

#include "calculator/calculator.h"
#include "csv.h"
#include "keln01.h"
#include "run.h"

namespace {

// The expected AGSL field is the library's own answer for CRTE with the test values CDUR 180, ITVL
// 1800, TGPC 80 and TGTM 20, formatted by std::to_string. The tests therefore check the tool's
// formatting and argument order against the library, not against a fixed number.
std::string Agents(double crte) { return std::to_string(ElgcAgsl(180, crte, 1800, 80, 20)); }

TEST(Batch, WritesPassThroughInputsResultOutputsAndStatus) {
    // The header's lowercase cdur matches CDUR. The interval column passes through first and keeps
    // its quotes around the embedded comma. The spaces in " 180 " still read as 180. Arguments
    // follow in the function's order, then the result and STATUS.
    Outcome o = Keln({"batch", "ElgcAgsl", "--defaults"}, "interval,CRTE,cdur\n08:00,120,180\n\"08:30, late\",240, 180 \n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out,
              "interval,CDUR,CRTE,ITVL,TGPC,TGTM,AGSL,STATUS\n"
              "08:00,180,120,1800,80,20," + Agents(120) + ",OK\n"
              "\"08:30, late\",180,240,1800,80,20," + Agents(240) + ",OK\n");
    // Only the arguments that are neither a column nor --set are listed, with the value each row
    // gets.
    EXPECT_EQ(o.err, "keln: --defaults: neither a column nor --set, so every row uses the test value: ITVL=1800, TGPC=80, TGTM=20\n");
}

TEST(Batch, SetGivesOneValueForEveryRow) {
    // --set is accepted both as a separate word and as --set=NAME=VALUE, and its names match
    // case-insensitively. 15.5 comes back as 15.5 in the output.
    Outcome o = Keln({"batch", "ElgcAgsl", "--set", "cdur=240", "--set=TGTM=15.5", "--set", "ITVL=900", "--set",
                      "TGPC=90"},
                     "CRTE\n120\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "CDUR,CRTE,ITVL,TGPC,TGTM,AGSL,STATUS\n240,120,900,90,15.5," +
                         std::to_string(ElgcAgsl(240, 120, 900, 90, 15.5)) + ",OK\n");
    EXPECT_EQ(o.err, "");

    // Every refusal below runs on the same one-row input. Each case is the arguments, the exact
    // message and that input.
    const std::string input = "CRTE\n120\n";
    ExpectRefused({
        {{"batch", "ElgcAgsl", "--set", "CRTE=100"}, "keln: CRTE is both a column and --set CRTE=100\n", input},
        {{"batch", "ElgcAgsl", "--set", "CDUR=240"},
         "keln: ElgcAgsl needs ITVL, TGPC and TGTM, which are neither columns nor --set; give them, or --defaults "
         "for the catalogue's test values\n",
         input},
        {{"batch", "ElgcAgsl", "--set", "CDUR=long"}, "keln: CDUR: 'long' is not a number\n", input},
        {{"batch", "ElgcAgsl", "--set", "AGTS=20"}, "keln: unknown argument 'AGTS' of ElgcAgsl; it takes CDUR, CRTE, ITVL, TGPC and TGTM\n",
         input},
        {{"batch", "ElgcAgsl", "--set"}, "keln: option --set needs a value\n", input},
    });
}

// Headers that other tools write, or that name the arguments in a planner's words: none of them may turn into
// rows computed from test values.
TEST(Batch, AnArgumentWithoutAColumnOrSetStopsTheRunBeforeAnyRow) {
    // This is the message shared by the two spreadsheet-header cases. Each case then appends one
    // hint per column whose header reads like a planner's word.
    const std::string all_five = "ElgcAgsl needs CDUR, CRTE, ITVL, TGPC and TGTM, which are neither columns nor --set; "
                                 "give them, or --defaults for the catalogue's test values";
    // The first two cases differ only in the header words. The third shows the singular wording
    // when exactly one argument is missing.
    ExpectRefused({
        {{"batch", "ElgcAgsl"},
         "keln: " + all_five + "; column 'Calls' may be CRTE (calls expected in the interval); column 'AHT' may be "
         "CDUR (average handle time, in seconds)\n",
         "interval,Calls,AHT\n08:00,120,180\n"},
        {{"batch", "ElgcAgsl"},
         "keln: " + all_five + "; column 'calls' may be CRTE (calls expected in the interval); column 'duration' may "
         "be CDUR (average handle time, in seconds)\n",
         "calls,duration\n120,180\n"},
        {{"batch", "ElgcSvcLevel", "--set", "TGTM=20"},
         "keln: ElgcSvcLevel needs AGTS, which is neither a column nor --set; give it, or --defaults for the "
         "catalogue's test values\n",
         "CDUR,CRTE,ITVL\n180,120,1800\n"},
    });
}

// A European spreadsheet's file: semicolons, decimal commas, and the output written the same way, so that it
// goes back into the same sheet. What no convention reads for certain is refused with its line and column.
TEST(Batch, ReadsAndWritesEuropeanFilesAndRefusesWhatItCannotReadForCertain) {
    // The reference run uses commas and decimal points. The European expectation is derived from
    // it, not written out.
    const std::vector<std::string> frac{"batch", "ElgcFracAgsl"};
    const std::vector<std::string> level{"batch", "ElgcSvcLevel", "--defaults"};
    const Outcome reference = Keln(frac, "CDUR,CRTE,ITVL,TGPC,TGTM\n180.5,200,1800,80,20\n");
    ASSERT_EQ(reference.status, 0) << reference.err;
    std::string european;
    // Each character is mapped once, so a comma becomes ';' and is never turned into anything
    // else. For example, "180.5,200" becomes "180,5;200".
    for (char c : reference.out) european += c == ',' ? ';' : c == '.' ? ',' : c;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
        std::string err;
    };
    // Each case gives the exact status, standard output and standard error, and its first field
    // names it in failure messages.
    const Case kCases[] = {
        {"semicolons and decimal commas", frac, "CDUR;CRTE;ITVL;TGPC;TGTM\n180,5;200;1800;80;20\n", 0, european, ""},
        {"semicolons with decimal points, as the option says", {"batch", "ElgcFracAgsl", "--decimal", "."},
         "CDUR;CRTE;ITVL;TGPC;TGTM\n180.5;200;1800;80;20\n", 0,
         [&] {
             // With --decimal . only the field separator changes, so the points of the reference
             // output stay.
             std::string semicolons = reference.out;
             std::replace(semicolons.begin(), semicolons.end(), ',', ';');
             return semicolons;
         }(),
         ""},
        {"a thousands group among calls is refused, and the run goes on", frac,
         "CDUR;CRTE;ITVL;TGPC;TGTM\n180;1.200;1800;80;20\n180,5;200;1800;80;20\n", 2,
         european,
         "keln: line 2, column 2 (CRTE): '1.200' is ambiguous: 1200 with a thousands separator, "
         "or 1,2? write 1200 or 1,2\nkeln: 2 rows: 1 OK, 0 with an error status, 1 refused\n"},
        {"and so is one among agents", level, "AGTS\n1.000\n", 2, "CDUR,CRTE,ITVL,TGTM,AGTS,CSLV,ECDE,STATUS\n",
         "keln: --defaults: neither a column nor --set, so every row uses the test value: CDUR=180, CRTE=300, "
         "ITVL=1800, TGTM=20\nkeln: line 2, column 1 (AGTS): '1.000' is ambiguous: 1000 with a "
         "thousands separator, or 1? write 1000 or 1\nkeln: 1 row: 0 OK, 0 with an error status, 1 refused\n"},
        {"the other decimal separator stops the run at once", frac,
         "CDUR;CRTE;ITVL;TGPC;TGTM\n180.5;200;1800;80;20\n180.5;200;1800;80;20\n", 2,
         "CDUR;CRTE;ITVL;TGPC;TGTM;AFSL;STATUS\n",
         "keln: line 2, column 1 (CDUR): '180.5' has a decimal point, but the decimal separator here is ',' "
         "(--decimal . reads decimal points); the run stopped there\n"},
        {"rows separated otherwise than the header stop it too", level, "AGTS,TGTM\n24;20\n25;20\n26;20\n", 2,
         "CDUR,CRTE,ITVL,TGTM,AGTS,CSLV,ECDE,STATUS\n",
         "keln: --defaults: neither a column nor --set, so every row uses the test value: CDUR=180, CRTE=300, "
         "ITVL=1800\nkeln: line 2: the fields of this row are separated by ';', those of the header are not; the run "
         "stopped there\n"},
        {"a decimal separator that is neither", {"batch", "ElgcFracAgsl", "--decimal", ";"}, "CDUR\n180\n", 2, "",
         "keln: --decimal ';': the decimal separator is '.' or ','\n"},
    };
    // Status, output and errors are checked separately, so one failure does not hide the others.
    for (const Case& c : kCases) {
        Outcome o = Keln(c.args, c.input);
        EXPECT_EQ(o.status, c.status) << c.what;
        EXPECT_EQ(o.out, c.out) << c.what;
        EXPECT_EQ(o.err, c.err) << c.what;
    }
}

// "-" names standard input explicitly. With one row OK and one with an error status, the exit
// status is 1, not 0.
TEST(Batch, ErrorRowsKeepOnlyTheCodeAndExitOne) {
    Outcome o = Keln({"batch", "ElgcSvcLevel", "-", "--defaults"}, "AGTS\n35\n20\n");
    EXPECT_EQ(o.status, 1);
    int32_t ecde = 0;
    std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "CDUR,CRTE,ITVL,TGTM,AGTS,CSLV,ECDE,STATUS");
    // CSLV is written with one decimal through the same FormatFixed as the tool. ECDE is 0 on the
    // OK row.
    EXPECT_EQ(lines[1], "180,300,1800,20,35," + keln::wiz::FormatFixed(ElgcSvcLevel(180, 300, 1800, 20, 35, &ecde), 1) +
                            ",0,OK");
    // On the overloaded row the result field is empty and only the error code 2 and its text
    // remain.
    EXPECT_EQ(lines[2], "180,300,1800,20,20,,2,Overloaded");
    EXPECT_NE(o.err.find("keln: 2 rows: 1 OK, 1 with an error status, 0 refused\n"), std::string::npos) << o.err;
}

TEST(Batch, ReportsBadRowsWithTheirLineAndGoesOn) {
    Outcome o = Keln({"batch", "ElgcAgsl", "--defaults"},
                     "label,CRTE,TGPC\n"
                     "a,120,80\n"
                     "b,abc,80\n"
                     "\"c\nd\",120\n"
                     "e,nan,80\n"
                     "f,120,80,extra\n"
                     "g,,80\n"
                     "h,240,80\n");
    // Any refused row makes the exit status 2, and only rows a and h are written.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{"label,CDUR,CRTE,ITVL,TGPC,TGTM,AGSL,STATUS",
                                                      "a,180,120,1800,80,20," + Agents(120) + ",OK",
                                                      "h,180,240,1800,80,20," + Agents(240) + ",OK"}));
    // The summary counts records, not lines: a, b, the quoted c/d, e, f, g and h make 7. Of these,
    // 2 are OK and 5 are refused.
    EXPECT_EQ(o.err,
              "keln: --defaults: neither a column nor --set, so every row uses the test value: CDUR=180, ITVL=1800, TGTM=20\n"
              "keln: line 3, column 2 (CRTE): 'abc' is not a number\n"
              "keln: line 4: 2 fields where the header has 3\n"
              "keln: line 6, column 2 (CRTE): 'nan' is not a finite number\n"
              "keln: line 7: 4 fields where the header has 3\n"
              "keln: line 8, column 2 (CRTE): '' is empty\n"
              "keln: 7 rows: 2 OK, 0 with an error status, 5 refused\n");
}

// The header's lowercase status is treated like STATUS. A misspelled TGMT is kept as a
// pass-through column, first in the output.
TEST(Batch, ReplacesOldResultColumnsAndWarnsOfLikelyMisspellings) {
    // The output of one run fed to the next: the old AGSL and STATUS columns give way to the new ones.
    Outcome o = Keln({"batch", "ElgcAgsl", "--defaults"}, "CRTE,AGSL,status,TGMT\n120,1,OK,15\n");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "TGMT,CDUR,CRTE,ITVL,TGPC,TGTM,AGSL,STATUS\n15,180,120,1800,80,20," + Agents(120) + ",OK\n");
    EXPECT_NE(o.err.find("keln: warning: column 'TGMT' may be TGTM, but passes through unchanged\n"),
              std::string::npos)
        << o.err;
}

TEST(Batch, WarnsOncePerColumnOfAFractionForAPercentageAndShowsControlCharactersEscaped) {
    // The byte \x07 makes the last row unreadable. The exit status is 2, and the header plus two
    // rows are written.
    Outcome o = Keln({"batch", "ElgcAgsl", "--defaults"}, "TGPC,CRTE\n0.8,120\n0.9,120\n80,1\x07\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.out).size(), 3u);
    // The second fraction, 0.9, must not be warned of, because the warning is given once per
    // column.
    EXPECT_EQ(o.err.find("0.9"), std::string::npos) << o.err;
    for (const char* part : {
             "keln: warning: line 2: TGPC=0.8 is read as 0.8 % (percentages are on the 0 to 100 scale); for 80 % "
             "write 80 (reported once per column)\n",
             "keln: line 4, column 2 (CRTE): '1\\x07' is not a number\n",
         })
        EXPECT_NE(o.err.find(part), std::string::npos) << part << "\nin\n" << o.err;
}

TEST(Batch, WarnsOncePerColumnOutsideTheRange) {
    Outcome o = Keln({"batch", "ElgcAgsl", "--defaults"}, "CRTE\n3500\n4000\n100\n");
    EXPECT_EQ(Lines(o.out).size(), 4u);
    EXPECT_NE(o.err.find("keln: warning: line 2: CRTE=3500 is outside the catalogue range 0 to 3000 calls "
                         "(reported once per column)\n"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.err.find("4000"), std::string::npos);
}

// Each case stops before any row, including an empty input, a header naming a column twice, an
// unopenable file and two file arguments.
TEST(Batch, RefusesInputItCannotStartOn) {
    ExpectRefused({
        {{"batch", "ElgcAgsl"}, "keln: the input is empty: the first row must name the columns\n"},
        {{"batch", "ElgcAgsl"}, "keln: line 1: columns 1 and 2 both name CRTE\n", "CRTE,crte\n1,2\n"},
        {{"batch", "ElgcAgsl", "/nonexistent/plan.csv"},
         "keln: cannot open '/nonexistent/plan.csv': No such file or directory\n"},
        {{"batch", "ElgcAgsl", "a.csv", "b.csv"}, "keln: usage: keln batch NAME [FILE|-]\n"},
        {{"batch", "ElgcAgls"}, "keln: unknown function 'ElgcAgls'; did you mean ElgcAgsl? ('keln list' shows them all)\n"},
    });
}

// Records the reader refuses count as refused rows, the rows around them are computed, and the summary adds up.
TEST(Batch, RefusedRecordsCostOnlyThemselves) {
    // Every case sets all arguments but CRTE. Each computed row of CRTE 120 must equal this line.
    const std::string row_120 = "180,120,1800,80,20," + Agents(120) + ",OK";
    struct Case {
        const char* name;
        std::string input;
        std::string message;
        // This counts the output lines expected after the header.
        std::size_t rows_out;  // without the header
        const char* summary;
    };
    const Case kCases[] = {
        {"text after a closing quote", "CRTE\n120\n\"20\"0\n120\n",
         "keln: line 3: text after the closing quote of field 1\n", 2, "3 rows: 2 OK, 0 with an error status, 1 refused"},
        {"unclosed quote at the end", "CRTE\n120\n\"120\n", "keln: line 3: a quoted field is not closed\n", 1,
         "2 rows: 1 OK, 0 with an error status, 1 refused"},
        {"too many fields", "CRTE\n120\n" + std::string(keln::cli::CsvReader::kMaxFields, ',') + "\n120\n",
         "keln: line 3: record of more than " + std::to_string(keln::cli::CsvReader::kMaxFields) + " fields\n", 2,
         "3 rows: 2 OK, 0 with an error status, 1 refused"},
    };
    for (const Case& c : kCases) {
        Outcome o = Keln({"batch", "ElgcAgsl", "--set", "CDUR=180", "--set", "ITVL=1800", "--set", "TGPC=80", "--set",
                          "TGTM=20"},
                         c.input);
        EXPECT_EQ(o.status, 2) << c.name;
        std::vector<std::string> lines = Lines(o.out);
        ASSERT_EQ(lines.size(), c.rows_out + 1) << c.name;
        for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k], row_120) << c.name;
        EXPECT_EQ(o.err, c.message + "keln: " + c.summary + "\n") << c.name;
    }
}

// A read error ends the run with status 2, and the rows read before it still count. The expected
// messages carry strerror(EIO).
TEST(Batch, AReadErrorStopsTheRunAndIsNotTheEnd) {
    struct Case {
        const char* name;
        std::string input;
        std::string err;
        std::size_t lines_out;
    };
    const std::string eio = std::strerror(EIO);
    const Case kCases[] = {
        // The row cut short ("13" of "130"?) is not computed.
        {"inside a row", "CRTE\n120\n13",
         "keln: cannot read standard input at line 3: " + eio + "; the run stopped there\n"
         "keln: 1 row: 1 OK, 0 with an error status, 0 refused\n",
         2},
        {"inside the header", "CR", "keln: cannot read standard input: " + eio + "\n", 0},
    };
    for (const Case& c : kCases) {
        FailingSource source(c.input);
        std::istream in(&source);
        std::ostringstream out, err;
        int status = keln::cli::Run(std::vector<std::string>{"batch", "ElgcAgsl", "--defaults"}, {in, out, err});
        EXPECT_EQ(status, 2) << c.name;
        EXPECT_EQ(Lines(out.str()).size(), c.lines_out) << c.name;
        // Only the text from "keln: cannot read" on is compared. This skips the --defaults note
        // written before it.
        EXPECT_EQ(err.str().substr(err.str().find("keln: cannot read")), c.err) << c.name;
    }
}

TEST(Batch, ReadsAFileAndAHeaderOnlyInput) {
    // The process id in the name keeps runs in concurrent processes from sharing one file.
    std::string path = ::testing::TempDir() + "keln_batch_plan_" + std::to_string(getpid()) + ".csv";
    // The temporary stream is flushed and closed at the end of this statement, before Keln opens
    // the file.
    std::ofstream(path) << "CRTE\n120\n";
    Outcome o = Keln({"batch", "ElgcAgsl", path, "--defaults"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Lines(o.out).size(), 2u);
    std::remove(path.c_str());

    // A header naming all five arguments needs no --defaults. With no rows, the output is the
    // header with AGSL and STATUS appended, and nothing goes to standard error.
    Outcome header_only = Keln({"batch", "ElgcAgsl"}, "CDUR,CRTE,ITVL,TGPC,TGTM\n");
    EXPECT_EQ(header_only.status, 0);
    EXPECT_EQ(header_only.out, "CDUR,CRTE,ITVL,TGPC,TGTM,AGSL,STATUS\n");
    EXPECT_EQ(header_only.err, "");
}

// Generates rows on demand and remembers how much output had been written when the input ran out.
class RowSource : public std::streambuf {
public:
    // The reference to the sink's text must outlive this source.
    RowSource(long rows, const std::string& sink) : rows_(rows), sink_(sink) {}
    // This is set on the first end of input. It stays 0 if the input is never read to its end.
    std::size_t output_when_exhausted = 0;

protected:
    // Each call supplies exactly one line. The call with next_ 0 gives the header, and later ones
    // give 100 + next_ % 200; for example, next_ 250 gives 150.
    int_type underflow() override {
        // The condition next_ > rows_ yields the header plus rows_ data lines before end of input.
        if (next_ > rows_) {
            output_when_exhausted = sink_.size();
            return traits_type::eof();
        }
        line_ = next_ == 0 ? "CRTE\n" : std::to_string(100 + next_ % 200) + "\n";
        ++next_;
        // line_ is a member, so the get area stays valid until the next underflow replaces it.
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    long rows_;
    long next_ = 0;
    std::string line_;
    const std::string& sink_;
};

// Without a put area, every write reaches xsputn or overflow at once. So text.size() is what Run
// has written at that moment.
class StringSink : public std::streambuf {
public:
    std::string text;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type c) override {
        // End of file is passed back as given and appends nothing.
        if (c != traits_type::eof()) text.push_back(static_cast<char>(c));
        return c;
    }
};

// The 50000 generated rows are read through a custom source, and Run writes into a custom sink.
TEST(Batch, WritesAsItReads) {
    StringSink sink;
    RowSource source(50000, sink.text);
    std::istream in(&source);
    std::ostream out(&sink);
    std::ostringstream err;
    int status = keln::cli::Run(std::vector<std::string>{"batch", "ElgcAgsl", "--defaults"}, {in, out, err});
    EXPECT_EQ(status, 0) << err.str();
    // The header plus 50000 rows gives 50001 lines.
    EXPECT_EQ(Lines(sink.text).size(), 50001u);
    // Rows were written out long before the last was read: nothing waits for the whole input.
    EXPECT_GT(source.output_when_exhausted, sink.text.size() / 2);
}

}  // namespace
