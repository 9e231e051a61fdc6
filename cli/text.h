// Number parsing and the small text helpers of the keln tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keln::cli {

// Why a text is not a usable number; kOk when it is. The last two arise only in files read with a decimal
// convention (ParseCell).
enum class NumberError {
    kOk,
    kEmpty,
    kNotANumber,
    kNotFinite,
    kNotWhole,
    kTooLarge,
    kAmbiguousGroup,  // "1.200" among whole counts: 1200 with a thousands separator, or 1.2?
    kOtherDecimal,    // "180.5" where the decimal separator is ',' (or "12,5" where it is '.')
};

// A plain decimal number, optionally signed and with an exponent, blanks around it allowed. NaN and
// infinity are refused in any spelling, as is anything after the number.
NumberError ParseDouble(std::string_view text, double& out);
// The same, and the value must be whole and fit a 32-bit signed integer ("20" and "20.0" are 20).
NumberError ParseInt32(std::string_view text, int32_t& out);
// "is not a number", "is not a whole number", ... for messages of the form `VALUE <why>`.
const char* Describe(NumberError e);

// How a file writes its numbers: the decimal separator ('.' or ','), and whether the column holds whole
// counts (calls, agents), where a thousands group is more likely than three decimals.
struct NumberStyle {
    char decimal = '.';
    bool counts = false;
};

// A number from a file, written with `style`'s decimal separator. Refused rather than guessed: a value that
// reads as a thousands group, one to three digits then a separator then three digits, with the other
// separator ("1,200" where the decimal separator is '.') or, in a column of counts, with either ("1.200"
// calls): kAmbiguousGroup; the other separator anywhere else in it (kOtherDecimal).
NumberError ParseCell(std::string_view text, const NumberStyle& style, double& out);
// Why a cell was refused, after its quoted text: "is not a number", or for the two errors of ParseCell what
// each reading would give and how to write it.
std::string DescribeCell(NumberError e, std::string_view text, const NumberStyle& style);

// A whole number that fits a 32-bit signed integer; kNotWhole or kTooLarge otherwise.
NumberError WholeInt32(double v, int32_t& out);

// "1 interval", "48 intervals", "1.5 calls": the count in the fewest digits and the noun, in the plural
// unless the count is exactly 1.
std::string Counted(double n, std::string_view noun);

// Shortest text that reads back as the same double, in plain decimals (100000, 0.0005) unless that would
// be long (below 1e-4 or from 1e15 on: 1e-07, 1e+20).
void AppendShortest(std::string& out, double v);
std::string Shortest(double v);
// The same after rounding to twelve significant digits, for a value computed from what the user typed: the
// binary error of a product (0.3 x 100 is 30.000000000000004) is not shown.
std::string Rounded(double v);

// Letter case ignored, as every name lookup of the catalogue does.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Letters to insert, delete or change to turn one name into the other, letter case ignored.
std::size_t EditDistance(std::string_view a, std::string_view b);
// Without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view s);

// Whether `typed` is close enough to `name` to suggest it, letter case ignored: a slip of spelling (at most
// one edit per three letters typed, and always one), or a part of the name of three letters or more
// ("SLVL" of "ElgcSlvl"). "aht" is not close to "AGTS", nor "shrinkage" to "CRTE".
bool IsClose(std::string_view typed, std::string_view name);

// The candidate nearest to `name` by edit distance among those close to it; empty when none is.
std::string_view Closest(std::string_view name, std::span<const std::string_view> candidates);

// "; did you mean X?" for the closest candidate, or `otherwise` when none is close.
std::string DidYouMean(std::string_view name, std::span<const std::string_view> candidates,
                       std::string_view otherwise = "");

// "A", "A and B", "A, B and C" (or with `last` in place of "and").
std::string Joined(std::span<const std::string_view> items, std::string_view last = "and");
std::string Joined(std::span<const std::string> items, std::string_view last = "and");

// A text from the input, in single quotes, fit for a one-line message: control characters escaped (\t, \n,
// \r, \xHH) and anything beyond `limit` bytes cut to "...", since a refused field may be a megabyte long.
std::string Quote(std::string_view s, std::size_t limit = 60);

// Appends `s` as a JSON string literal, quotes included.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace keln::cli
