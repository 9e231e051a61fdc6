// Number parsing and the small text helpers of the keln tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keln::cli {

// Why a text is not a usable number; kOk when it is.
enum class NumberError { kOk, kEmpty, kNotANumber, kNotFinite, kNotWhole, kTooLarge };

// A plain decimal number, optionally signed and with an exponent, blanks around it allowed. NaN and
// infinity are refused in any spelling, as is anything after the number.
NumberError ParseDouble(std::string_view text, double& out);
// The same, and the value must be whole and fit a 32-bit signed integer ("20" and "20.0" are 20).
NumberError ParseInt32(std::string_view text, int32_t& out);
// "is not a number", "is not a whole number", ... for messages of the form `VALUE <why>`.
const char* Describe(NumberError e);

// Shortest text that reads back as the same double.
void AppendShortest(std::string& out, double v);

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
