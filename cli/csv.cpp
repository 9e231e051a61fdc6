#include "csv.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ios>

namespace keln::cli {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

CsvReader::CsvReader(std::istream& in, char delimiter) : in_(in), delimiter_(delimiter), buf_(kChunk, '\0') {}

void CsvReader::DetectDelimiter() {
    // The first line, or as much of it as one chunk holds: a header longer than that is no list of columns.
    auto line_end = [this] {
        std::size_t at = buf_.find_first_of("\r\n", pos_);
        return at < end_ ? at : std::string::npos;
    };
    while (line_end() == std::string::npos && end_ < buf_.size())
        if (std::size_t n = ReadSome(buf_.data() + end_, buf_.size() - end_); n > 0)
            end_ += n;
        else
            break;
    const std::size_t stop = std::min(line_end(), end_);
    std::size_t counts[3] = {0, 0, 0};
    static constexpr char kCandidates[3] = {',', ';', '\t'};
    bool quoted = false;
    for (std::size_t i = pos_; i < stop; ++i) {
        if (buf_[i] == '"') quoted = !quoted;
        for (int k = 0; k < 3 && !quoted; ++k) counts[k] += buf_[i] == kCandidates[k];
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (counts[k] > counts[best]) best = k;
    delimiter_ = kCandidates[best];
}

std::size_t CsvReader::ReadSome(char* dst, std::size_t room) {
    if (eof_ || failed_) return 0;
    using Traits = std::streambuf::traits_type;
    std::streambuf* sb = in_.rdbuf();
    errno = 0;
    try {
        // Only what the stream buffer already holds is taken at a time, so a read that fails further on
        // loses none of the bytes before it. A failing read throws from the stream buffer.
        if (!sb) throw std::ios_base::failure("no stream buffer");
        if (Traits::eq_int_type(sb->sgetc(), Traits::eof())) {
            eof_ = true;
            return 0;
        }
        std::streamsize held = std::max<std::streamsize>(sb->in_avail(), 1);
        return static_cast<std::size_t>(sb->sgetn(dst, std::min(held, static_cast<std::streamsize>(room))));
    } catch (...) {
        failed_ = true;
        failure_ = errno != 0 ? std::strerror(errno) : "read error";
        return 0;
    }
}

bool CsvReader::Fill() {
    pos_ = 0;
    end_ = ReadSome(buf_.data(), buf_.size());
    return end_ > 0;
}

int CsvReader::Get() {
    if (pos_ == end_ && !Fill()) return failed_ ? kFailed : kEof;
    return static_cast<unsigned char>(buf_[pos_++]);
}

void CsvReader::Refuse(std::string why) {
    if (refusal_.empty()) refusal_ = std::move(why);
}

void CsvReader::Keep(char c) {
    if (!refusal_.empty()) return;
    if (record_.size() == kMaxRecordBytes)
        Refuse("record longer than " + std::to_string(kMaxRecordBytes) + " bytes");
    else
        record_.push_back(c);
}

void CsvReader::EndField() {
    if (!refusal_.empty()) return;
    if (ends_.size() == kMaxFields)
        Refuse("record of more than " + std::to_string(kMaxFields) + " fields");
    else
        ends_.push_back(record_.size());
}

CsvReader::Result CsvReader::Next(std::vector<std::string_view>& fields) {
    fields.clear();
    if (done_) return Result::kEnd;
    if (at_start_) {
        at_start_ = false;
        // However the input arrives in pieces, the first three bytes are at hand for the check.
        while (end_ < 3)
            if (std::size_t n = ReadSome(buf_.data() + end_, buf_.size() - end_); n > 0)
                end_ += n;
            else
                break;
        if (end_ >= 3 && buf_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
        if (delimiter_ == 0) DetectDelimiter();
    }
    auto next_is_lf = [this] {
        if (pos_ == end_) Fill();
        return pos_ < end_ && buf_[pos_] == '\n';
    };
    for (;;) {
        record_.clear();
        ends_.clear();
        refusal_.clear();
        record_line_ = line_;
        enum { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted } state = kFieldStart;
        int c;
        bool blank = true;  // nothing but the line end: skipped, so a trailing empty line is harmless
        for (;; blank = false) {
            c = Get();
            if (c == kFailed) {
                // The record it cut short is not returned: its last field may be a number cut in two.
                done_ = true;
                error_ = failure_;
                return Result::kReadError;
            }
            if (state == kQuoted) {
                if (c == kEof) {
                    done_ = true;
                    error_ = "a quoted field is not closed";
                    return Result::kRefused;
                }
                if (c == '"') {
                    state = kQuoteInQuoted;
                    continue;
                }
                // A line break inside quotes is data, but it still counts as a line.
                if (c == '\n' || (c == '\r' && !next_is_lf())) ++line_;
                Keep(static_cast<char>(c));
            } else if (c == kEof || c == '\n' || c == '\r' || c == delimiter_) {
                EndField();
                if (c == delimiter_) {
                    state = kFieldStart;
                    continue;
                }
                if (c == '\r' && next_is_lf()) ++pos_;
                if (c != kEof) ++line_;
                break;
            } else if (state == kQuoteInQuoted) {
                if (c == '"') {
                    Keep('"');  // "" inside quotes
                    state = kQuoted;
                } else {
                    // "20"0 is neither 20 nor 200: the writer meant something this reader cannot know.
                    Refuse("text after the closing quote of field " + std::to_string(ends_.size() + 1));
                    state = kUnquoted;
                }
            } else if (c == '"' && state == kFieldStart) {
                state = kQuoted;
            } else {
                // A quote inside a bare field is kept as it stands: it is no field boundary either way.
                Keep(static_cast<char>(c));
                state = kUnquoted;
            }
        }
        if (blank && c == kEof) {
            done_ = true;
            return Result::kEnd;
        }
        if (blank) continue;
        if (c == kEof) done_ = true;
        if (!refusal_.empty()) {
            error_ = refusal_;
            return Result::kRefused;
        }
        std::size_t start = 0;
        for (std::size_t e : ends_) {
            fields.emplace_back(record_.data() + start, e - start);
            start = e;
        }
        return Result::kRecord;
    }
}

char ForeignSeparator(std::span<const std::string_view> fields, char delimiter, std::size_t want) {
    for (char c : {',', ';', '\t'}) {
        if (c == delimiter) continue;
        std::size_t n = 0;
        for (std::string_view f : fields) n += static_cast<std::size_t>(std::count(f.begin(), f.end(), c));
        if (n > 0 && (want == 1 || n + fields.size() == want)) return c;
    }
    return 0;
}

std::string SeparatorName(char delimiter) { return delimiter == '\t' ? "tab" : std::string("'") + delimiter + "'"; }

std::string MixedSeparators(long line, char row_separator) {
    return "line " + std::to_string(line) + ": the fields of this row are separated by " +
           SeparatorName(row_separator) + ", those of the header are not";
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter) {
    const char special[] = {delimiter, '"', '\r', '\n', '\0'};
    if (field.find_first_of(special) == std::string_view::npos) {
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
