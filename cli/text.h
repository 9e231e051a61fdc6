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

// The candidate nearest to `name` by edit distance (letter case ignored); empty when there are none.
std::string_view Closest(std::string_view name, std::span<const std::string_view> candidates);

// Appends `s` as a JSON string literal, quotes included.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace keln::cli
