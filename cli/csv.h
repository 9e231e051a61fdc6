// Streaming CSV for `keln batch`: one record at a time, so a file of any length runs in constant memory.
//
// The dialect is what spreadsheets write: comma separated, fields optionally in double quotes with "" for a
// quote, quoted fields may hold commas and line breaks, lines end in LF, CRLF or CR, and a UTF-8 byte order
// mark at the start is skipped. Blank lines are skipped.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace keln::cli {

class CsvReader {
public:
    // A record longer than this is refused rather than read into ever more memory (an unterminated quote
    // would otherwise swallow the rest of the file).
    static constexpr std::size_t kMaxRecordBytes = 1 << 20;

    explicit CsvReader(std::istream& in);

    // Reads the next record. The views stay valid until the next call. Returns false at the end of the
    // input and on an error; error() then says which.
    bool Next(std::vector<std::string_view>& fields);

    // The line on which the record last returned (or the failed one) starts, counted from 1.
    long line() const { return record_line_; }
    // Empty unless reading stopped on malformed input.
    const std::string& error() const { return error_; }

private:
    bool Fill();
    int Get();  // next byte, or -1 at the end of the input

    std::istream& in_;
    std::string buf_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool at_start_ = true;
    long line_ = 1;
    long record_line_ = 0;
    std::string record_;                // unescaped field contents, back to back
    std::vector<std::size_t> ends_;     // end offset of each field in record_
    std::string error_;
};

// Appends one field, quoted only when it holds a comma, a quote or a line break.
void AppendCsvField(std::string& out, std::string_view field);

}  // namespace keln::cli
