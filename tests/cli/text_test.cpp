// Values as the tool accepts them, and the nearest-name suggestions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "text.h"

using namespace keln::cli;

namespace {

// Each case pairs an input text with the error the parser must return and the value it must store
// when that error is kOk.
template <class T>
struct ParseCase {
    std::string_view text;
    NumberError error;
    T value;  // when the text is accepted
};

// ExpectParsed runs each case through parse, starting from a value-initialised T, and checks the
// stored value only for accepted texts; what a refused parse leaves behind is not checked.
template <class T>
void ExpectParsed(std::initializer_list<ParseCase<T>> cases, NumberError (*parse)(std::string_view, T&)) {
    for (const ParseCase<T>& c : cases) {
        T v{};
        EXPECT_EQ(parse(c.text, v), c.error) << "'" << c.text << "'";
        if (c.error == NumberError::kOk) {
            EXPECT_EQ(v, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(Numbers, PlainDecimalsOnly) {
    // Surrounding whitespace and a leading sign are accepted, but hex, a comma decimal, doubled
    // signs and a bare exponent are refused. An underflow such as 1e-400 reads as 0, while an
    // overflow such as 1e400 is kTooLarge, not kNotFinite; kNotFinite is kept for nan and infinity
    // spellings in any letter case.
    ExpectParsed<double>(
        {
            {"180", NumberError::kOk, 180},        {" 1.5\t", NumberError::kOk, 1.5},
            {"+2", NumberError::kOk, 2},           {"-3.25", NumberError::kOk, -3.25},
            {".5", NumberError::kOk, 0.5},         {"1e3", NumberError::kOk, 1000},
            {"1e-400", NumberError::kOk, 0},       {"", NumberError::kEmpty, 0},
            {"  ", NumberError::kEmpty, 0},        {"abc", NumberError::kNotANumber, 0},
            {"12abc", NumberError::kNotANumber, 0}, {"1.5.2", NumberError::kNotANumber, 0},
            {"1,5", NumberError::kNotANumber, 0},  {"0x1A", NumberError::kNotANumber, 0},
            {"+-2", NumberError::kNotANumber, 0},  {"1e", NumberError::kNotANumber, 0},
            {"nan", NumberError::kNotFinite, 0},   {"-Infinity", NumberError::kNotFinite, 0},
            {"INF", NumberError::kNotFinite, 0},   {"1e400", NumberError::kTooLarge, 0},
        },
        ParseDouble);
}

TEST(Numbers, WholeNumbersFitInt32) {
    // A whole-valued decimal like 20.0 is accepted. 2147483647 is the int32 maximum, so one more
    // is kTooLarge, and so is -3e9 below the minimum.
    ExpectParsed<int32_t>(
        {
            {"20", NumberError::kOk, 20},
            {"20.0", NumberError::kOk, 20},
            {"-7", NumberError::kOk, -7},
            {"2147483647", NumberError::kOk, 2147483647},
            {"20.5", NumberError::kNotWhole, 0},
            {"2147483648", NumberError::kTooLarge, 0},
            {"-3e9", NumberError::kTooLarge, 0},
            {"inf", NumberError::kNotFinite, 0},
        },
        ParseInt32);
}

TEST(Names, ClosestIgnoresLetterCase) {
    const std::string_view names[] = {"ElgcAgsl", "ElgcAgts", "ElgcSlvl", "ElgcSvcLevel"};
    // Letter case is ignored, and "elgcagls" differs from ElgcAgsl only by a swap of two adjacent
    // letters.
    EXPECT_EQ(Closest("elgcagls", names), "ElgcAgsl");
    EXPECT_EQ(Closest("ElgcSvcLvl", names), "ElgcSvcLevel");
    EXPECT_EQ(Closest("SLVL", names), "ElgcSlvl");
    // An empty list of names yields an empty string.
    EXPECT_EQ(Closest("x", {}), "");
    EXPECT_EQ(Closest("TGMT", std::vector<std::string_view>{"TGPC", "TGTM"}), "TGTM");
    EXPECT_EQ(EditDistance("CRTE", "crt"), 1u);
    // A swap of two adjacent letters counts as one edit, and case differences count as none.
    EXPECT_EQ(EditDistance("Agls", "AGSL"), 1u);
}

// Suggestions only for names that are close: a far-fetched one sends the user the wrong way.
TEST(Names, OnlyCloseNamesAreSuggested) {
    const std::string_view args[] = {"CDUR", "CRTE", "ITVL", "TGPC", "TGTM", "AGTS", "UMPH"};
    struct Case {
        std::string_view typed;
        std::string_view suggested;  // empty: none
    };
    // One edit (CRT, umh) or one adjacent swap (TGMT, AGST) earns a suggestion. "aht" is two edits
    // from AGTS and gets none.
    const Case kCases[] = {
        {"CRT", "CRTE"}, {"crtee", "CRTE"}, {"TGMT", "TGTM"}, {"AGST", "AGTS"}, {"umh", "UMPH"},
        {"aht", ""},     {"shrinkage", ""}, {"calls", ""},    {"x", ""},       {"", ""},
    };
    for (const Case& c : kCases) EXPECT_EQ(Closest(c.typed, args), c.suggested) << "'" << c.typed << "'";
    // DidYouMean wraps a close name as "; did you mean NAME?" and returns its third argument when
    // no name is close.
    EXPECT_EQ(DidYouMean("CRT", args), "; did you mean CRTE?");
    EXPECT_EQ(DidYouMean("aht", args, "; none"), "; none");
}

TEST(Quote, EscapesControlCharactersAndCutsLongTexts) {
    EXPECT_EQ(Quote("12O"), "'12O'");
    // Tab, CR and LF get their backslash letters. Other control bytes, including ESC and DEL,
    // become \x with two hex digits, so the printable "[31m" after ESC stays as it is.
    EXPECT_EQ(Quote("a\tb\r\n\x1b[31m\x7f"), "'a\\tb\\r\\n\\x1b[31m\\x7f'");
    // A text over 60 bytes is cut to 60, and "..." is appended inside the quotes.
    EXPECT_EQ(Quote(std::string(1000, 'x')), "'" + std::string(60, 'x') + "...'");
    // Cut between characters, not inside one: 59 bytes and a two-byte letter make 61.
    EXPECT_EQ(Quote(std::string(59, 'x') + "\xC3\xA9z"), "'" + std::string(59, 'x') + "...'");
}

TEST(Json, StringsAreEscaped) {
    std::string out;
    AppendJsonString(out, "a\"b\\c\nd\x01");
    EXPECT_EQ(out, R"("a\"b\\c\nd\u0001")");
}

}  // namespace
