// Streaming CSV for `keln batch`: one record at a time, so a file of any length runs in constant memory.
//
// The dialect is what spreadsheets write: fields separated by commas (or, as European spreadsheets write
// them, by semicolons; or by tabs), optionally in double quotes with "" for a quote, quoted fields may hold
// separators and line breaks, lines end in LF, CRLF or CR, and a UTF-8 byte order mark at the start is
// skipped. Blank lines are skipped. The separator is told from the first line unless it is given.
//
// Memory is bounded whatever the input: a record of more than kMaxRecordBytes bytes of field text or more
// than kMaxFields fields is read through to its end without being kept, and refused. A read failure is
// never taken for the end of the input.
#pragma once

#include <cstddef>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keln::cli {

class CsvReader {
public:
    static constexpr std::size_t kMaxRecordBytes = 1 << 20;
    static constexpr std::size_t kMaxFields = 16384;  // a spreadsheet's widest sheet

    enum class Result {
        kRecord,     // `fields` holds the next record
        kRefused,    // the record starting at line() is malformed or too large; reading goes on after it
        kEnd,        // the end of the input
        kReadError,  // the input could not be read; nothing more will be
    };

    // `delimiter` 0: the one of ',', ';' and tab that occurs most often outside quotes in the first line
    // (',' when none does, or on a tie).
    explicit CsvReader(std::istream& in, char delimiter = 0);

    // The field separator: as given, or as told from the first line once the first record has been read.
    char delimiter() const { return delimiter_; }

    // Reads the next record. The views stay valid until the next call.
    Result Next(std::vector<std::string_view>& fields);

    // The line on which the record last read (or refused) starts, counted from 1.
    long line() const { return record_line_; }
    // Why the last record was refused, or why reading failed; without the line number.
    const std::string& error() const { return error_; }

private:
    static constexpr int kEof = -1;
    static constexpr int kFailed = -2;

    std::size_t ReadSome(char* dst, std::size_t room);  // 0 at the end of the input and after a failure
    bool Fill();
    int Get();  // next byte, kEof at the end of the input, kFailed after a read error
    void Keep(char c);
    void EndField();
    void Refuse(std::string why);
    void DetectDelimiter();

    std::istream& in_;
    char delimiter_;
    std::string buf_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    std::string failure_;  // the system's reason for the read error
    bool done_ = false;
    bool at_start_ = true;
    long line_ = 1;
    long record_line_ = 0;
    std::string record_;             // unescaped field contents, back to back
    std::vector<std::size_t> ends_;  // end offset of each field in record_
    std::string refusal_;            // set on the first fault of the current record
    std::string error_;
};

// The separator other than `delimiter` by which a record read as `fields` would split into `want` fields
// (for a one-field header: into more than one); 0 when none would. A file whose rows are not separated like
// its header shows it on every row, and one message says it better than one per row.
char ForeignSeparator(std::span<const std::string_view> fields, char delimiter, std::size_t want);

// How a separator is shown in a message: ',', ';' or "tab".
std::string SeparatorName(char delimiter);
// "line 2: the fields of this row are separated by ';', those of the header are not"
std::string MixedSeparators(long line, char row_separator);

// Appends one field, quoted only when it holds the delimiter, a quote or a line break.
void AppendCsvField(std::string& out, std::string_view field, char delimiter = ',');

}  // namespace keln::cli
