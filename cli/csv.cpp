#include "csv.h"

namespace keln::cli {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

CsvReader::CsvReader(std::istream& in) : in_(in), buf_(kChunk, '\0') {}

bool CsvReader::Fill() {
    if (eof_) return false;
    in_.read(buf_.data(), static_cast<std::streamsize>(buf_.size()));
    end_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    if (end_ == 0) eof_ = true;
    return end_ > 0;
}

int CsvReader::Get() {
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buf_[pos_++]);
}

bool CsvReader::Next(std::vector<std::string_view>& fields) {
    fields.clear();
    if (!error_.empty()) return false;
    if (at_start_) {
        at_start_ = false;
        if (pos_ == end_) Fill();
        if (end_ - pos_ >= 3 && buf_.compare(pos_, 3, "\xEF\xBB\xBF") == 0) pos_ += 3;
    }
    for (;;) {
        record_.clear();
        ends_.clear();
        record_line_ = line_;
        enum { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted } state = kFieldStart;
        int c;
        bool blank = true;  // nothing but the line end: skipped, so a trailing empty line is harmless
        for (;; blank = false) {
            c = Get();
            if (state == kQuoted) {
                if (c == -1) {
                    error_ = "line " + std::to_string(record_line_) + ": a quoted field is not closed";
                    return false;
                }
                if (c == '"') {
                    state = kQuoteInQuoted;
                    continue;
                }
                if (c == '\n') ++line_;
                if (c == '\r') {
                    // A CR inside quotes is data, but it still ends a line for the line count unless
                    // an LF follows.
                    if (pos_ == end_) Fill();
                    if (pos_ == end_ || buf_[pos_] != '\n') ++line_;
                }
                record_.push_back(static_cast<char>(c));
            } else if (c == -1 || c == '\n' || c == '\r' || c == ',') {
                ends_.push_back(record_.size());
                if (c == ',') {
                    state = kFieldStart;
                    continue;
                }
                if (c == '\r') {
                    if (pos_ == end_) Fill();
                    if (pos_ < end_ && buf_[pos_] == '\n') ++pos_;
                }
                if (c != -1) ++line_;
                break;
            } else if (c == '"' && state == kFieldStart) {
                state = kQuoted;
            } else if (c == '"' && state == kQuoteInQuoted) {
                record_.push_back('"');  // "" inside quotes
                state = kQuoted;
            } else {
                // Text after a closing quote is kept as it stands rather than refused: spreadsheets never
                // write it, and keeping it loses nothing.
                record_.push_back(static_cast<char>(c));
                state = kUnquoted;
            }
            if (record_.size() > kMaxRecordBytes) {
                error_ = "line " + std::to_string(record_line_) + ": record longer than " +
                         std::to_string(kMaxRecordBytes) + " bytes";
                return false;
            }
        }
        if (blank && c == -1) return false;
        if (blank) continue;
        std::size_t start = 0;
        for (std::size_t e : ends_) {
            fields.emplace_back(record_.data() + start, e - start);
            start = e;
        }
        return true;
    }
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace keln::cli
