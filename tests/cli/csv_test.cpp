// The CSV reader on what spreadsheets and scripts write, and the writer's quoting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv.h"

using keln::cli::AppendCsvField;
using keln::cli::CsvReader;

namespace {

using Records = std::vector<std::vector<std::string>>;

struct Read {
    Records records;
    std::vector<long> lines;
    std::string error;
};

Read ReadAll(const std::string& text) {
    std::istringstream in(text);
    CsvReader reader(in);
    Read r;
    std::vector<std::string_view> fields;
    while (reader.Next(fields)) {
        r.records.emplace_back(fields.begin(), fields.end());
        r.lines.push_back(reader.line());
    }
    r.error = reader.error();
    return r;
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
    };
    for (const Case& c : kCases) {
        Read r = ReadAll(c.text);
        EXPECT_EQ(r.records, c.records) << c.name;
        EXPECT_EQ(r.lines, c.lines) << c.name;
        EXPECT_EQ(r.error, "") << c.name;
    }
}

TEST(CsvReader, StopsOnAnUnclosedQuoteWithItsLine) {
    Read r = ReadAll("a\nb\n\"open,\nstill open\n");
    EXPECT_EQ(r.records, (Records{{"a"}, {"b"}}));
    EXPECT_EQ(r.error, "line 3: a quoted field is not closed");
}

TEST(CsvReader, RefusesARecordBeyondItsLimit) {
    Read r = ReadAll("\"" + std::string(CsvReader::kMaxRecordBytes + 10, 'x') + "\"\n");
    EXPECT_TRUE(r.records.empty());
    EXPECT_NE(r.error.find("line 1: record longer than"), std::string::npos) << r.error;
}

TEST(CsvReader, ReadsRecordsThatCrossItsBufferBoundaries) {
    // Long enough to need several reads of the underlying stream.
    std::string text;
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
    EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\nlines\"||");
}

}  // namespace
