// Status, status texts, value texts and the panel's rows: what the wizard and the keln tool both show.
#include <gtest/gtest.h>

#include <limits>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "keln01.h"
#include "slots.h"

using namespace keln::wiz;

namespace {

using Status = SlotsFixture;

TEST_F(Status, ComesFromEcdeOrFromTheSignOfTheResult) {
    struct Case {
        const char* function;
        const char* slot;  // what the library would have written
        double value;
        int32_t expected;
    };
    const Case kCases[] = {
        // An ECDE output decides, whatever the result holds.
        {"ElgcSvcLevel", "ECDE", 3, 3},
        {"ElgcSvcLevel", "CSLV", -2, 0},
        {"ElgcPerf", "ECDE", 2, 2},
        {"ElgcPerf", "ECDE", -1, -1},
        // Integer results: a negative value is minus the code.
        {"ElgcAgsl", "AGSL", -3, 3},
        {"ElgcAgsl", "AGSL", 0, 0},
        {"ElgcAgsl", "AGSL", 25, 0},
        {"ElgcAgsl", "AGSL", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
        // Double results: the nearest code, halves to even.
        {"ElgcSlvl", "CSLV", -2.0, 2},
        {"ElgcSlvl", "CSLV", -2.5, 2},
        {"ElgcSlvl", "CSLV", -3.5, 4},
        {"ElgcSlvl", "CSLV", -0.4, 0},
        {"ElgcSlvl", "CSLV", -1e300, std::numeric_limits<int32_t>::max()},
        {"ElgcSlvl", "CSLV", 83.7, 0},
        // A placeholder computes nothing: neither an ECDE of 0 nor its -999 is a code of the library's.
        {"ElgcAgtsSlvlLmts", "ECDE", 0, kStatusNotComputed},
        {"ElgcAgtsSlvlLmts", "AGSL", -999, kStatusNotComputed},
    };
    for (const Case& c : kCases) {
        InitCatalogue();
        SetD(c.slot, c.value);
        EXPECT_EQ(DetermineStatus(Entry(c.function)), c.expected) << c.function << " " << c.slot << "=" << c.value;
    }
    EXPECT_EQ(DetermineStatus(0), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Status, Texts) {
    const char* kTexts[] = {"OK",          "Zero-zero",           "Overloaded",     "Invalid input",
                            "Internal error", "Iterations exceeded", "Infeasible case"};
    for (int32_t code = 0; code <= 6; ++code) EXPECT_STREQ(StatusText(code), kTexts[code]);
    EXPECT_STREQ(StatusText(kStatusNotComputed), "Not implemented");
    EXPECT_STREQ(StatusText(7), "Unknown error code");
    EXPECT_STREQ(StatusText(-1), "Unknown error code");
}

TEST(ValueText, IsFixedPointWithTheGivenDecimals) {
    struct Case {
        double v;
        int32_t decimals;
        const char* expected;
    };
    const Case kCases[] = {
        {83.6549, 1, "83.7"}, {30.0, 1, "30.0"},  {180.0, 0, "180"},    {2.5, 0, "2"},
        {3.5, 0, "4"},        {0.0625, 3, "0.062"}, {1e6, 0, "1000000"}, {-999, 0, "-999"},
        {-0.04, 1, "0.0"},    {-0.0, 2, "0.00"},  {-1.25, 1, "-1.2"},    {1e300, 1, nullptr},
    };
    for (const Case& c : kCases) {
        std::string text = FormatFixed(c.v, c.decimals);
        if (c.expected)
            EXPECT_EQ(text, c.expected) << c.v;
        else
            EXPECT_EQ(text.size(), 303u) << "301 digits, the point and one decimal";
    }
}

TEST_F(Status, ParametersShowByTheirKind) {
    SetL("AGSL", 25);
    SetD("CSLV", 83.6549);  // one decimal
    SetD("AFSL", 23.87);    // a row of no decimals: a double still shows one, never a whole number
    EXPECT_EQ(FormatParm(Row("AGSL")), "25");
    EXPECT_EQ(FormatParm(Row("CSLV")), "83.7");
    EXPECT_EQ(FormatParm(Row("AFSL")), "23.9");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(FormatParm(Row("OVLDSW")), "");
    EXPECT_EQ(messages, std::vector<std::string>{"kelnwizcalculator 2:invalid parm type"});
}

using Panel = SlotsFixture;

TEST_F(Panel, HasAnInputPerByValueArgumentAndAnOutputPerResult) {
    CalcLayout slvl = BuildCalcLayout(Entry("ElgcSlvl"));
    ASSERT_EQ(slvl.inputs.size(), 5u);
    EXPECT_EQ(slvl.inputs[4].name, "AGTS");
    EXPECT_EQ(slvl.inputs[0].label, "CDUR = Average call duration, in seconds.");
    ASSERT_EQ(slvl.outputs.size(), 1u);
    EXPECT_EQ(slvl.outputs[0].label, "(CSLV) % service level");
    EXPECT_FALSE(slvl.has_ecde);

    CalcLayout svc = BuildCalcLayout(Entry("ElgcSvcLevel"));
    ASSERT_EQ(svc.outputs.size(), 2u);
    EXPECT_TRUE(svc.has_ecde);
    EXPECT_EQ(svc.error_output, 1u);
    EXPECT_EQ(svc.outputs[1].label, "ECDE = Error code.");

    CalcLayout perf = BuildCalcLayout(Entry("ElgcPerf"));
    EXPECT_EQ(perf.outputs.size(), 10u);  // nine measures and ECDE, no return value
    EXPECT_EQ(perf.outputs[0].name, "ELGS");
    EXPECT_EQ(perf.error_output, 9u);

    EXPECT_TRUE(BuildCalcLayout(0).outputs.empty());
}

TEST_F(Panel, AfterABadRunOnlyTheErrorCodeKeepsItsText) {
    // The start-up defaults are 30 erlangs against 20 agents: overloaded.
    CalcLayout slvl = BuildCalcLayout(Entry("ElgcSlvl"));
    Execute(slvl.entry);
    CalcReading bad = ReadCalc(slvl);
    EXPECT_STREQ(bad.status_text, "Overloaded");
    EXPECT_FALSE(bad.good);
    EXPECT_EQ(bad.values, std::vector<std::string>{""});

    CalcLayout svc = BuildCalcLayout(Entry("ElgcSvcLevel"));
    Execute(svc.entry);
    EXPECT_EQ(ReadCalc(svc).values, (std::vector<std::string>{"", "2"}));

    SetL("AGTS", 35);
    Execute(slvl.entry);
    CalcReading good = ReadCalc(slvl);
    EXPECT_TRUE(good.good);
    EXPECT_STREQ(good.status_text, "OK");
    EXPECT_EQ(good.values, std::vector<std::string>{FormatFixed(ElgcSlvl(180, 300, 1800, 20, 35), 1)});

    CalcLayout perf = BuildCalcLayout(Entry("ElgcPerf"));
    Execute(perf.entry);
    CalcReading all = ReadCalc(perf);
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.values[0], "30.0");  // 180 s x 300 calls / 1800 s
    for (const std::string& v : all.values) EXPECT_FALSE(v.empty());
}

// The codes a bad run leaves visible are the ones the library wrote: ECDE and the limit code RCDE; a
// placeholder wrote none.
TEST_F(Panel, AfterABadRunTheLimitCodeStaysAndAPlaceholderShowsNothing) {
    CalcLayout lmts = BuildCalcLayout(Entry("ElgcFracAgtsSlvlLmts"));
    SetD("MXAF", 50);
    SetD("MNAU", 120);  // more than 100 % minimum utilisation
    Execute(lmts.entry);
    int32_t rcde = 0, ecde = 0;
    ElgcFracAgtsSlvlLmts(0, 50, 120, 100, 180, 300, 1800, 80, 20, &rcde, &ecde);
    ASSERT_NE(ecde, 0);
    CalcReading bad = ReadCalc(lmts);
    EXPECT_EQ(bad.values, (std::vector<std::string>{"", std::to_string(rcde), std::to_string(ecde)}));

    CalcLayout stub = BuildCalcLayout(Entry("ElgcAgtsSlvlLmts"));
    SetL("RCDE", 0);
    SetL("ECDE", 0);
    Execute(stub.entry);
    CalcReading none = ReadCalc(stub);
    EXPECT_STREQ(none.status_text, "Not implemented");
    EXPECT_FALSE(none.good);
    EXPECT_EQ(none.values, (std::vector<std::string>{"", "", ""}));
}

}  // namespace
