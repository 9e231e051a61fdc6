// The CSV reader on what spreadsheets and scripts write, and the writer's quoting.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "run.h"

using keln::cli::AppendCsvField;
using keln::cli::CsvReader;

namespace {

using Records = std::vector<std::vector<std::string>>;

// Everything one pass of the reader yields, in order: the accepted records, the line number
// reported for each, each refusal as "line N: why", and the error that stopped the pass, left
// empty when the input simply ended.
struct Read {
    Records records;
    // lines[i] belongs to records[i]: ReadAll appends to both at the same step.
    std::vector<long> lines;
    std::vector<std::string> refused;  // "line N: why"
    std::string read_error;
};

// Drains a CsvReader over the stream. A refused record is logged and the loop goes on, so later
// records are still collected. A read error ends the loop like the end of input but keeps its
// message in read_error. The fields are string_views, which own nothing, so each record is copied
// into strings before the next call to Next.
Read ReadAll(std::istream& in) {
    CsvReader reader(in);
    Read r;
    std::vector<std::string_view> fields;
    for (;;) {
        CsvReader::Result next = reader.Next(fields);
        if (next == CsvReader::Result::kEnd) break;
        if (next == CsvReader::Result::kReadError) {
            r.read_error = reader.error();
            break;
        }
        if (next == CsvReader::Result::kRefused) {
            r.refused.push_back("line " + std::to_string(reader.line()) + ": " + reader.error());
            continue;
        }
        r.records.emplace_back(fields.begin(), fields.end());
        r.lines.push_back(reader.line());
    }
    return r;
}

// The string stream lives only for this call, which is enough since ReadAll copies every field
// before returning.
Read ReadAll(const std::string& text) {
    std::istringstream in(text);
    return ReadAll(in);
}

TEST(CsvReader, ReadsTheCommonDialect) {
    struct Case {
        const char* name;
        std::string text;
        Records records;
        std::vector<long> lines;
    };
    const Case kCases[] = {
        {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"CRLF and CR", "a,b\r\n1,2\r3,4\r\n", {{"a", "b"}, {"1", "2"}, {"3", "4"}}, {1, 2, 3}},
        {"empty fields", ",x,\n", {{"", "x", ""}}, {1}},
        {"blank lines skipped", "a\n\n\nb\n\n", {{"a"}, {"b"}}, {1, 4}},
        {"quoted comma and quote", "\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}, {1}},
        {"line break in quotes", "\"two\nlines\",z\nnext\n", {{"two\nlines", "z"}, {"next"}}, {1, 3}},
        {"quoted empty field is a record", "\"\"\n", {{""}}, {1}},
        {"byte order mark", "\xEF\xBB\xBF" "CRTE\n5\n", {{"CRTE"}, {"5"}}, {1, 2}},
        {"quote inside a bare field", "a\"b,c\n", {{"a\"b", "c"}}, {1}},
        // The separator is the one the first line uses most, outside quotes.
        {"semicolons", "a;b\n1,5;2\n", {{"a", "b"}, {"1,5", "2"}}, {1, 2}},
        {"tabs", "a\tb\tc;d\n1\t2\t3\n", {{"a", "b", "c;d"}, {"1", "2", "3"}}, {1, 2}},
        {"a quoted semicolon separates nothing", "\"a;b;c\",d\n1,2\n", {{"a;b;c", "d"}, {"1", "2"}}, {1, 2}},
        {"commas on a tie", "a,b;c\n1,2;3\n", {{"a", "b;c"}, {"1", "2;3"}}, {1, 2}},
        {"semicolons after a byte order mark", "\xEF\xBB\xBF" "a;b\n", {{"a", "b"}}, {1}},
    };
    // The table is checked in one loop, so each failure names its case.
    for (const Case& c : kCases) {
        Read r = ReadAll(c.text);
        EXPECT_EQ(r.records, c.records) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name;
        EXPECT_EQ(r.refused, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(r.read_error, "") << c.name;
    }
}

// A refused record costs only itself: the records after it are read, with their right line numbers.
TEST(CsvReader, RefusesAMalformedOrOversizedRecordAndGoesOn) {
    // The limits are taken from the reader itself, so the oversized cases follow them if they
    // change.
    const std::size_t cap = CsvReader::kMaxRecordBytes;
    const std::string cap_text = std::to_string(cap), fields_text = std::to_string(CsvReader::kMaxFields);
    struct Case {
        const char* name;
        std::string text;
        Records records;
        std::vector<long> lines;
        std::vector<std::string> refused;
    };
    const Case kCases[] = {
        {"text after a closing quote", "a\n\"20\"0\nb\n", {{"a"}, {"b"}}, {1, 3},
         {"line 2: text after the closing quote of field 1"}},
        {"text after a closing quote, later field", "x,\"1\"\"\"2,y\nb\n", {{"b"}}, {2},
         {"line 1: text after the closing quote of field 2"}},
        {"unclosed quote at the end", "a\nb\n\"open,\nstill open\n", {{"a"}, {"b"}}, {1, 2},
         {"line 3: a quoted field is not closed"}},
        {"unclosed quote beyond the size limit", "a\n\"" + std::string(2 * cap, 'x'), {{"a"}}, {1},
         {"line 2: a quoted field is not closed"}},
        {"field text at the limit", std::string(cap / 2, 'x') + "," + std::string(cap / 2, 'y') + "\nb\n",
         {{std::string(cap / 2, 'x'), std::string(cap / 2, 'y')}, {"b"}}, {1, 2}, {}},
        {"field text over the limit", "a\n\"" + std::string(cap, 'x') + "\n\"y\nb\n", {{"a"}, {"b"}}, {1, 4},
         {"line 2: record longer than " + cap_text + " bytes"}},
        {"fields at the limit", std::string(CsvReader::kMaxFields - 1, ',') + "\nb\n",
         {Records::value_type(CsvReader::kMaxFields, ""), {"b"}}, {1, 2}, {}},
        {"fields over the limit", "a\n" + std::string(CsvReader::kMaxFields, ',') + "\nb\n", {{"a"}, {"b"}}, {1, 3},
         {"line 2: record of more than " + fields_text + " fields"}},
    };
    for (const Case& c : kCases) {
        Read r = ReadAll(c.text);
        EXPECT_EQ(r.records, c.records) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name;
        EXPECT_EQ(r.refused, c.refused) << c.name;
        EXPECT_EQ(r.read_error, "") << c.name;
    }
}

// Each input is served through FailingSource, and every case, even empty input, must end with the
// EIO message rather than kEnd.
TEST(CsvReader, AReadErrorIsNeverTheEndOfTheInput) {
    struct Case {
        const char* name;
        std::string text;
        Records records;
    };
    const Case kCases[] = {
        {"between records", "a\n1\n", {{"a"}, {"1"}}},
        // "12" may be the start of "120": the record cut short is not returned.
        {"inside a record", "a\n1\n12", {{"a"}, {"1"}}},
        {"inside a quoted field", "a\n\"1", {{"a"}}},
        {"before anything", "", {}},
    };
    for (const Case& c : kCases) {
        FailingSource source(c.text);
        std::istream in(&source);
        Read r = ReadAll(in);
        EXPECT_EQ(r.records, c.records) << c.name;
        // A failed read produces neither a refusal nor the record it cut short.
        EXPECT_EQ(r.refused, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(r.read_error, std::strerror(EIO)) << c.name;
    }
}

TEST(CsvReader, ReadsRecordsThatCrossItsBufferBoundaries) {
    // Long enough to need several reads of the underlying stream.
    std::string text;
    // Each row mixes a quoted field, a doubled quote and a two-byte CRLF, so these land on both
    // sides of wherever a read ends.
    for (int i = 0; i < 20000; ++i) text += "\"row " + std::to_string(i) + "\",\"a\"\"b\"\r\n";
    Read r = ReadAll(text);
    ASSERT_EQ(r.records.size(), 20000u);
    EXPECT_EQ(r.records[12345], (std::vector<std::string>{"row 12345", "a\"b"}));
    EXPECT_EQ(r.lines.back(), 20000);
}

TEST(CsvWriter, QuotesOnlyWhenNeeded) {
    std::string out;
    for (const char* f : {"plain", "a,b", "say \"hi\"", "two\nlines", ""}) {
        AppendCsvField(out, f);
        out += '|';
    }
    // The bars make each field's quoting visible: comma, quote and line break force quotes, and
    // inner quotes are doubled. The plain and the empty field stay bare, so the empty one leaves
    // nothing between the last two bars.
    EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\nlines\"||");
}

}  // namespace
