/*
 * Small text helpers for the command line: trimming blanks, ASCII case-insensitive comparison,
 * number parsing that names what is wrong, shortest number formatting, name suggestions, and
 * quoting for messages and JSON. ParseDouble is the base parser. ParseInt32 adds WholeInt32's
 * whole-number check, and ParseCell rewrites a file's decimal separator before handing the text to
 * ParseDouble, with DescribeCell explaining what ParseCell rejects. Suggestions go through
 * Closest, which filters with IsClose and ranks with EditDistance and Abbreviates; DidYouMean
 * turns the pick into message text. Shortest and Rounded produce the number texts that tables and
 * messages show.
 */
#include "text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace keln::cli {

namespace {

// ASCII only and independent of the C locale; bytes of other characters pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Only spaces and tabs are removed; newlines and other whitespace stay.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Levenshtein with adjacent transpositions (optimal string alignment): "Agls" is one slip from "Agsl".
    const std::size_t w = b.size() + 1;
    // A row-major (|a|+1) by (|b|+1) table, where d[i*w+j] is the distance between the first i
    // characters of a and the first j of b. The first column and first row count deletions and
    // insertions from the empty string.
    std::vector<std::size_t> d((a.size() + 1) * w);
    for (std::size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            // The candidates are deletion, insertion and substitution; substitution is free when
            // the letters match, ignoring case.
            std::size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + cost});
            // When the last two letters are swapped, one step from two rows and columns back.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                best = std::min(best, d[(i - 2) * w + j - 2] + 1);
            d[i * w + j] = best;
        }
    }
    return d[a.size() * w + b.size()];
}

namespace {

// Whether every letter of `typed` occurs in `name` in order: an abbreviation rather than a slip.
bool Abbreviates(std::string_view typed, std::string_view name) {
    // Greedy: moves to the next letter of typed whenever a letter of name matches it, so "ATM" and
    // "AME" both abbreviate "ATME". An empty typed text always abbreviates.
    std::size_t k = 0;
    for (char c : name)
        if (k < typed.size() && Lower(c) == Lower(typed[k])) ++k;
    return k == typed.size();
}

}  // namespace

NumberError ParseDouble(std::string_view text, double& out) {
    std::string_view s = TrimBlanks(text);
    if (s.empty()) return NumberError::kEmpty;
    std::string_view digits = s;
    // The plus is dropped for from_chars; "+-5" is then refused.
    if (digits.front() == '+') {  // from_chars takes only '-'
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return NumberError::kNotANumber;
    }
    // from_chars reads "inf" and "nan"; a number must start with a digit or a point after its sign.
    std::string_view unsigned_part = digits.substr(!digits.empty() && digits.front() == '-' ? 1 : 0);
    // Text such as "abc", "-" or "inf" is caught before from_chars. Only texts starting with "inf"
    // or "nan" in any case, "Infinity" among them, give kNotFinite.
    if (unsigned_part.empty() || !(std::isdigit(static_cast<unsigned char>(unsigned_part.front())) ||
                                   unsigned_part.front() == '.')) {
        std::string lower(unsigned_part.substr(0, 3));
        for (char& c : lower) c = Lower(c);
        return lower == "inf" || lower == "nan" ? NumberError::kNotFinite : NumberError::kNotANumber;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // from_chars must consume the whole text, so "12abc" and "1,5" are not numbers.
    if (ec == std::errc::invalid_argument || end != digits.data() + digits.size()) return NumberError::kNotANumber;
    // "1e-400" underflows and strtod returns a magnitude below 1, so the result is 0. "1e400"
    // makes strtod return HUGE_VAL and gives kTooLarge. out is left unchanged on every error.
    if (ec == std::errc::result_out_of_range) {
        // from_chars does not say which way: strtod does. Underflow toward zero is harmless.
        if (std::fabs(std::strtod(std::string(digits).c_str(), nullptr)) < 1.0) {
            out = 0.0;
            return NumberError::kOk;
        }
        return NumberError::kTooLarge;
    }
    out = v;
    return NumberError::kOk;
}

NumberError WholeInt32(double v, int32_t& out) {
    // NaN is unequal to itself, so it reports kNotWhole; an infinity passes this test and is
    // caught as too large. For example, 2.5 gives kNotWhole and 3e9 gives kTooLarge.
    if (v != std::trunc(v)) return NumberError::kNotWhole;
    if (v < -2147483648.0 || v > 2147483647.0) return NumberError::kTooLarge;
    out = static_cast<int32_t>(v);
    return NumberError::kOk;
}

// Accepts any text that parses to a whole double, so "12.0" and "1e3" give 12 and 1000.
NumberError ParseInt32(std::string_view text, int32_t& out) {
    double v = 0;
    NumberError e = ParseDouble(text, v);
    return e != NumberError::kOk ? e : WholeInt32(v, out);
}

namespace {

// An optional sign, one to three digits, `sep` and three digits: "1.200", "-12,500".
bool ReadsAsThousandsGroup(std::string_view s, char sep) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    const std::size_t at = s.find(sep);
    // The separator must follow one to three digits and be followed by exactly three, so "12.50"
    // and "1.2345" do not qualify.
    if (at == std::string_view::npos || at < 1 || at > 3 || s.size() != at + 4) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != at && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

std::string WithDecimal(std::string_view s, char from, char to) {
    std::string t(s);
    std::replace(t.begin(), t.end(), from, to);
    return t;
}

}  // namespace

NumberError ParseCell(std::string_view text, const NumberStyle& style, double& out) {
    const std::string_view s = TrimBlanks(text);
    // other is whichever of point and comma the style does not use as its decimal separator.
    const char other = style.decimal == ',' ? '.' : ',';
    // The other separator can only group thousands here, unless the writer used the other convention; the
    // file's own separator groups nothing, but where whole counts are expected three decimals are unlikely.
    if (ReadsAsThousandsGroup(s, other) || (style.counts && ReadsAsThousandsGroup(s, style.decimal)))
        return NumberError::kAmbiguousGroup;
    double v = 0;
    // Text holding the other separator is never read as a number. If it would parse with that
    // separator read as a point, and the cell has none of its own, it is reported as the other
    // convention: "3,5" where the decimal is '.'. "1,234.5" is simply not a number.
    if (s.find(other) != std::string_view::npos)
        return ParseDouble(WithDecimal(s, other, '.'), v) == NumberError::kOk &&
                       s.find(style.decimal) == std::string_view::npos
                   ? NumberError::kOtherDecimal
                   : NumberError::kNotANumber;
    // The file's own decimal comma becomes a point for ParseDouble; out is set only on this path.
    return ParseDouble(style.decimal == '.' ? std::string(s) : WithDecimal(s, ',', '.'), out);
}

std::string DescribeCell(NumberError e, std::string_view text, const NumberStyle& style) {
    const std::string_view s = TrimBlanks(text);
    if (e == NumberError::kAmbiguousGroup) {
        // For "1,200" in a file with decimal commas, whole is "1200" and the fraction reading 1.2
        // is shown as "1,2". The message becomes "is ambiguous: 1200 with a thousands separator,
        // or 1,2? write 1200 or 1,2".
        const char sep = s.find('.') != std::string_view::npos ? '.' : ',';
        std::string whole(s);
        std::erase(whole, sep);
        double fraction = 0;
        ParseDouble(WithDecimal(s, sep, '.'), fraction);
        std::string decimals = Shortest(fraction);
        if (style.decimal == ',') decimals = WithDecimal(decimals, '.', ',');
        return "is ambiguous: " + whole + " with a thousands separator, or " + decimals + "? write " + whole +
               " or " + decimals;
    }
    if (e == NumberError::kOtherDecimal)
        return style.decimal == '.' ? "has a decimal comma, but the decimal separator here is '.' (--decimal , "
                                      "reads decimal commas)"
                                    : "has a decimal point, but the decimal separator here is ',' (--decimal . "
                                      "reads decimal points)";
    return Describe(e);
}

// Twelve significant digits drop binary noise before the shortest form: 0.1 + 0.2, stored as
// 0.30000000000000004, prints as "0.3".
std::string Rounded(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return Shortest(std::strtod(buf, nullptr));
}

std::string Counted(double n, std::string_view noun) {
    // The noun is singular only for exactly 1: "1 call", "0 calls", "2.5 calls".
    return Shortest(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

// Each text continues a sentence after the quoted value, as in "'abc' is not a number".
const char* Describe(NumberError e) {
    switch (e) {
        case NumberError::kOk: return "is a number";
        case NumberError::kEmpty: return "is empty";
        case NumberError::kNotANumber: return "is not a number";
        case NumberError::kNotFinite: return "is not a finite number";
        case NumberError::kNotWhole: return "is not a whole number";
        case NumberError::kTooLarge: return "is too large";
        case NumberError::kAmbiguousGroup: return "is ambiguous: a thousands separator or decimals?";
        // Files say which separator they use (DescribeCell); on the command line it is the point.
        case NumberError::kOtherDecimal: return "has a decimal comma: values here take a decimal point";
    }
    // Reached only for a value outside the enumerators.
    return "is not a number";
}

void AppendShortest(std::string& out, double v) {
    char buf[64];
    const double a = std::fabs(v);
    // Zero and magnitudes from 1e-4 up to 1e15 print as plain decimals, others in exponent form.
    // NaN and infinities fail both comparisons and take the general form. Without a precision,
    // to_chars gives the shortest text that reads back as the same double.
    const auto format = a == 0 || (a >= 1e-4 && a < 1e15) ? std::chars_format::fixed : std::chars_format::general;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format);
    // On a conversion failure nothing is appended.
    out.append(buf, ec == std::errc() ? end : buf);
}

std::string Shortest(double v) {
    std::string s;
    AppendShortest(s, v);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

bool IsClose(std::string_view typed, std::string_view name) {
    if (typed.empty()) return false;
    // Allows one edit per three typed characters, at least one, so a 4-letter name may have one
    // slip. A typed text of three or more letters found inside the name also counts, as "SLV"
    // inside "CSLV".
    if (EditDistance(typed, name) <= std::max<std::size_t>(1, typed.size() / 3)) return true;
    if (typed.size() < 3 || typed.size() > name.size()) return false;
    for (std::size_t at = 0; at + typed.size() <= name.size(); ++at)
        if (EqualsIgnoreCase(name.substr(at, typed.size()), typed)) return true;
    return false;
}

std::string_view Closest(std::string_view name, std::span<const std::string_view> candidates) {
    std::string_view best;
    std::size_t best_distance = 0;
    bool best_abbreviates = false;
    for (std::string_view c : candidates) {
        if (!IsClose(name, c)) continue;
        std::size_t d = EditDistance(name, c);
        bool abbreviates = Abbreviates(name, c);
        // A lower distance wins; at equal distance an abbreviation beats a slip; otherwise the
        // earlier candidate stays. An empty result means no candidate was close.
        if (best.empty() || d < best_distance || (d == best_distance && abbreviates && !best_abbreviates)) {
            best = c;
            best_distance = d;
            best_abbreviates = abbreviates;
        }
    }
    return best;
}

std::string DidYouMean(std::string_view name, std::span<const std::string_view> candidates,
                       std::string_view otherwise) {
    std::string_view best = Closest(name, candidates);
    // otherwise is returned as given when nothing is close, so callers choose the fallback text.
    return best.empty() ? std::string(otherwise) : "; did you mean " + std::string(best) + "?";
}

namespace {

template <class Text>
std::string JoinedTexts(std::span<const Text> items, std::string_view last) {
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // {"A", "B", "C"} with last "and" gives "A, B and C"; two items give "A and B", one gives
        // "A", none gives "".
        if (k > 0) out += k + 1 == items.size() ? " " + std::string(last) + " " : std::string(", ");
        out += items[k];
    }
    return out;
}

}  // namespace

std::string Joined(std::span<const std::string_view> items, std::string_view last) { return JoinedTexts(items, last); }
std::string Joined(std::span<const std::string> items, std::string_view last) { return JoinedTexts(items, last); }

std::string Quote(std::string_view s, std::size_t limit) {
    std::size_t shown = s.size();
    if (shown > limit) {
        // Backs off UTF-8 continuation bytes (10xxxxxx), so a cut at limit never splits a
        // multi-byte character.
        shown = limit;
        while (shown > 0 && (static_cast<unsigned char>(s[shown]) & 0xC0) == 0x80) --shown;  // whole characters
    }
    std::string out = "'";
    // Control characters become visible escapes so a message stays on one line; bytes of 0x80 and
    // above are copied unchanged.
    for (std::size_t i = 0; i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    // "..." marks that the text was cut.
    if (shown < s.size()) out += "...";
    out += "'";
    return out;
}

void AppendJsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(kHex[(c >> 4) & 0xF]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

}  // namespace keln::cli
