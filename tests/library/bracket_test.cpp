#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "numerics/bracket.h"

namespace keln {
namespace {

// A rule that holds from `first` on, with the value 10 J + 1 at J, counting its probes.
struct Threshold {
    double first;
    int probes = 0;
    bool operator()(double J, double& S) {
        ++probes;
        S = 10 * J + 1;
        return J >= first;
    }
};

TEST(FirstStop, FindsTheFirstPointWithItsValue) {
    // The answer by a scan from from + 1 is `first` itself whenever first > from; the value is the rule's at it.
    struct Row { double from, step, first; };
    const Row rows[] = {
        {0, 1, 1},          // the first probe
        {0, 1, 2},          {0, 1, 1000},       {0, 1, 1023},        {0, 1, 1024},
        {100, 16, 101},     {100, 16, 117},     {100, 16, 118},      {100, 16, 150},
        {5, 250, 5 + 1 + 250 + 500 + 1000},     // exactly on a bracket's end
        {5, 250, 5 + 1 + 250 + 500 + 1001},     // one past it
        {1e6, 3, 1e6 + 1048576 + 7},            // far away: a logarithmic number of probes
    };
    for (const Row& r : rows) {
        Threshold rule{r.first};
        const StopAt s = FirstStop(r.from, r.step, std::ref(rule));
        EXPECT_EQ(s.J, r.first) << r.from << " " << r.step << " " << r.first;
        EXPECT_EQ(s.S, 10 * r.first + 1) << r.first;
        EXPECT_LE(rule.probes, 2 * std::log2(r.first - r.from + r.step) + 4) << r.first;
    }
}

TEST(FirstStop, ANaNValueEndsTheSearchAndComesBack) {
    // Past 500 the caller cannot compute its value: the search stops at the first such probe, unresolved.
    const auto rule = [](double J, double& S) {
        S = J > 500 ? std::numeric_limits<double>::quiet_NaN() : J;
        return J > 500 || J >= 1000;
    };
    const StopAt s = FirstStop(0, 8, rule);
    EXPECT_TRUE(std::isnan(s.S));
    EXPECT_GT(s.J, 500);
}

TEST(BracketUp, GivesUpPastItsLimitWithoutProbingThere) {
    Threshold never{HUGE_VAL};
    const Bracket b = BracketUp(0, 1, 2, 1000, std::ref(never));
    EXPECT_FALSE(b.met);
    EXPECT_GT(b.hi, 1000);
    EXPECT_LE(b.lo, 1000);
    EXPECT_TRUE(std::isnan(b.S));
    // Every probe lay at or below the limit: 1, 3, 7, ..., 511.
    EXPECT_EQ(never.probes, 9);
    // Halving what is left still finds a point the rule holds at, below the unprobed end.
    Threshold late{900};
    const StopAt s = HalveDown(BracketUp(0, 1, 2, 1000, late), late);
    EXPECT_EQ(s.J, 900);
    EXPECT_EQ(s.S, 9001);
}

TEST(FirstStop, ABracketOfHalfPointsThatCannotCloseIsUnresolved) {
    // Steps of 4.5 from 0 probe 1, 5.5, 14.5, ..., 284.5. A rule that first holds at 284.2 leaves the bracket
    // [283, 284.5] after halving, whose midpoint rounds down to 283 for ever: the search must end, unresolved.
    Threshold rule{284.2};
    const StopAt s = FirstStop(0, 4.5, std::ref(rule));
    EXPECT_TRUE(std::isnan(s.S));
    EXPECT_LT(rule.probes, 40);
    // Where the rule first holds at a whole point the same steps close on it.
    Threshold whole{283};
    EXPECT_EQ(FirstStop(0, 4.5, std::ref(whole)).J, 283);
}

TEST(HalveDown, AnAdjacentBracketIsItsOwnAnswer) {
    Threshold rule{7};
    const StopAt s = HalveDown({6, 7, 71, true}, std::ref(rule));
    EXPECT_EQ(s.J, 7);
    EXPECT_EQ(s.S, 71);
    EXPECT_EQ(rule.probes, 0);
}

}  // namespace
}  // namespace keln
