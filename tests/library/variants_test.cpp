// The shared fractional, shrinkage and limit techniques on small model stand-ins whose answers are known in
// closed form, so a fault in a technique shows apart from any queue formula.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "codes/codes.h"
#include "numerics/inputs.h"
#include "numerics/search.h"
#include "variants/fractional.h"
#include "variants/limits.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {
namespace {

// A cubic through any five points is reproduced exactly by the interpolation, so its value at a fractional
// count is known: x^3 - 2x + 1.
double cubic(double x) { return x * x * x - 2 * x + 1; }

TEST(FracWindow, StartsWhereTheModelPlacesIt) {
    struct Case {
        double agfr;
        int32_t below;
        double lowest;
        double first;
    };
    const Case cases[] = {
        {22.5, 1, 1, 21},   // one count below the one under AGFR
        {22.5, 0, 1, 22},   // the count under AGFR
        {22.0, 1, 1, 21},   // a whole count is the second point
        {0.5, 1, 1, 1},     // raised to the first count the model evaluates
        {0.5, 0, 0, 0},     // a window that includes 0 agents
        {20.5, 1, 21, 21},  // raised to the first stable count
        {-0.0, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FracWindowStart(c.agfr, c.below, c.lowest), c.first) << c.agfr << " " << c.below;
}

TEST(FracTable, ReproducesAPolynomialOfDegreeFourOrLessBetweenAndBeyondItsCounts) {
    FracTable<2> t;
    ASSERT_TRUE(t.fill(21, FRAC_POINTS, [](int32_t m, double(&v)[2]) {
        v[0] = cubic(m);
        v[1] = 2.0 * m;
        return true;
    }));
    for (double x : {21.0, 22.5, 23.25, 25.0, 20.5 /* extrapolated */}) {
        EXPECT_NEAR(t.at(0, x), cubic(x), 1e-9 * std::fabs(cubic(x))) << x;
        EXPECT_NEAR(t.at(1, x), 2 * x, 1e-12) << x;
    }
}

TEST(FracTable, SkipsCountsWithoutAValueAndFailsWhenTheWalkEndsShort) {
    // Counts 3 and 4 have no value: the five points are 1, 2, 5, 6, 7, found within a walk of seven.
    const auto holes = [](int32_t m, double(&v)[1]) {
        v[0] = cubic(m);
        return m != 3 && m != 4;
    };
    FracTable<1> t;
    ASSERT_TRUE(t.fill(1, FRAC_POINTS + 2, holes));
    EXPECT_EQ(t.x[3], 5);
    EXPECT_NEAR(t.at(0, 3.5), cubic(3.5), 1e-9);
    FracTable<1> shorter;
    EXPECT_FALSE(shorter.fill(1, FRAC_POINTS + 1, holes));
    // The last counts of the 32-bit range are not walked past its end.
    FracTable<1> top;
    EXPECT_FALSE(top.fill(INT32_MAX - 3.0, FRAC_POINTS, holes));
    FracTable<1> negative;
    EXPECT_FALSE(negative.fill(-1, FRAC_POINTS, holes));
}

TEST(FracTable, AnchorsAtTheTrafficOnlyWhenTheWindowStartsBelowIt) {
    FracTable<1> below;
    EXPECT_EQ(below.anchor(19, 19.5, {0.0}), 20);
    ASSERT_EQ(below.n, 1);
    EXPECT_EQ(below.x[1], 19.5);
    EXPECT_EQ(below.y[0][1], 0);
    FracTable<1> above;
    EXPECT_EQ(above.anchor(20, 19.5, {0.0}), 20);
    EXPECT_EQ(above.n, 0);
}

TEST(BisectToTarget, ClosesInFromEitherTrend) {
    // x^2 = 2 rising on [1, 2]; 10 - x^2 = 8 falling on the same bracket: both at sqrt(2).
    const Result up = BisectToTarget(1, 2, 2, 1e-9, Trend::RISING, [](double x) { return Probe{x * x}; });
    ASSERT_EQ(up.code, OK);
    EXPECT_NEAR(up.value, std::sqrt(2.0), 1e-9);
    const Result down =
        BisectToTarget(1, 2, 8, 1e-9, Trend::FALLING, [](double x) { return Probe{10 - x * x}; });
    ASSERT_EQ(down.code, OK);
    EXPECT_NEAR(down.value, std::sqrt(2.0), 1e-9);
}

TEST(BisectToTarget, NeverAcceptsAStandInValueAndEndsWhenTheTargetIsOutOfReach) {
    // Below 1.2 the probe reports exactly the target as a stand-in (as an overloaded count reports a level of
    // 0): it steers the bracket up but is no answer. The first midpoint, 1, is such a probe.
    const Result r = BisectToTarget(0, 2, 2, 1e-9, Trend::RISING, [](double x) {
        return x < 1.2 ? Probe{2, false} : Probe{x * x};
    });
    ASSERT_EQ(r.code, OK);
    EXPECT_NEAR(r.value, std::sqrt(2.0), 1e-9);
    const Result never = BisectToTarget(1, 2, 5, 1e-6, Trend::RISING, [](double x) { return Probe{x}; });
    EXPECT_EQ(never.code, ITERATIONS_EXCEEDED);
    EXPECT_EQ(never.value, 0);
}

TEST(AgentSearch, ACountAtTheTopOfTheRangeThatMeetsIsFound) {
    for (Climb climb : {Climb::ODD_STEPS, Climb::FIXED_STEP}) {
        const Result top = AgentSearch(5, false, [](int32_t n) { return n == INT32_MAX; }, climb, 3);
        EXPECT_EQ(top.code, OK);
        EXPECT_EQ(top.value, INT32_MAX);
        const Result none = AgentSearch(5, false, [](int32_t) { return false; }, climb, 3);
        EXPECT_EQ(none.code, ITERATIONS_EXCEEDED);
    }
}

TEST(FracAgentSearch, BracketsOneAgentEitherSideOfTheWholeAnswer) {
    // A linear level 10 x: 25 % at 2.5 agents, bracketed by [1, 3] around the whole answer 2.
    double lowest_probe = 1e9, highest_probe = -1e9;
    const auto level = [&](double x) {
        lowest_probe = std::min(lowest_probe, x);
        highest_probe = std::max(highest_probe, x);
        return Probe{10 * x};
    };
    const Result r = FracAgentSearch(2, 0, 25, FRAC_ACC, Trend::RISING, level);
    ASSERT_EQ(r.code, OK);
    EXPECT_NEAR(r.value, 2.5, FRAC_ACC / 10);
    EXPECT_GE(lowest_probe, 1);
    EXPECT_LE(highest_probe, 3);
    // A whole answer of 0 brackets [0, 1] when the lower end is held at 0, [-1, 1] when it is not.
    EXPECT_NEAR(FracAgentSearch(0, 0, 5, FRAC_ACC, Trend::RISING, level).value, 0.5, FRAC_ACC);
    EXPECT_NEAR(FracAgentSearch(0, -INFINITY, -5, FRAC_ACC, Trend::RISING, level).value, -0.5, FRAC_ACC);
}

TEST(VirtualTarget, FillsTheUnaccountedShareOfTheAgents) {
    // 6 minutes an hour of 25 agents, 180 s calls in 1,800 s: 2.5 erlangs, i.e. 25 calls per interval.
    const Result v = VirtualTarget(180, 1800, 25, 6);
    EXPECT_EQ(v.code, OK);
    EXPECT_NEAR(v.value, 25, 1e-12);
    EXPECT_EQ(VirtualTarget(0, 1800, 25, 6).code, INTERNAL_ERROR);
    EXPECT_EQ(VirtualTarget(1e-320, 1800, 25, 6).code, INTERNAL_ERROR);
}

TEST(VirtualRateSearch, FindsTheOfferedRateWhoseCarriedPartMeetsTheTarget) {
    // A stand-in that carries r / (1 + r / 50) of r offered: the carried part is 25 at r = 50 exactly.
    const auto carried = [](double r) { return r / (1 + r / 50); };
    const Result v = VirtualRateSearch(25, carried);
    ASSERT_EQ(v.code, OK);
    EXPECT_LT(std::fabs(carried(v.value) - 25) / 25, VIRTUAL_RATE_TOL);
    EXPECT_NEAR(v.value, 50, 50 * 0.01);
    // Nothing lost: the target itself.
    const Result lossless = VirtualRateSearch(25, [](double r) { return r; });
    EXPECT_NEAR(lossless.value, 25, 25 * VIRTUAL_RATE_TOL);
}

TEST(VirtualRateSearch, EndsInAnOrderlyWayOnTargetsItCannotMeet) {
    const auto capped = [](double r) { return std::min(r, 10.0); };  // never carries more than 10
    EXPECT_EQ(VirtualRateSearch(25, capped).code, ITERATIONS_EXCEEDED);
    EXPECT_EQ(VirtualRateSearch(0, capped).code, INTERNAL_ERROR);  // no relative tolerance at 0
    EXPECT_EQ(VirtualRateSearch(-5, capped).code, INTERNAL_ERROR);
    EXPECT_EQ(VirtualRateSearch(NAN, capped).code, INTERNAL_ERROR);
}

TEST(RealShare, ScalesVolumesAndCapsUtilisations) {
    EXPECT_FALSE(RealShare(0, 0).defined);
    const Share s = RealShare(200, 25);
    ASSERT_TRUE(s.defined);
    EXPECT_DOUBLE_EQ(s.z, 200.0 / 225);
    double traffic = 22.5, queue = 0.9, offered = 90, used = 85;
    ASSERT_TRUE(ScaleToReal(s.z, {&traffic, &queue}, {&offered, &used}));
    EXPECT_DOUBLE_EQ(traffic, 20);
    EXPECT_DOUBLE_EQ(offered, 80);
    // A share above 1 (negative shrinkage) keeps utilisations at 100.
    double t2 = 10, u2 = 90;
    ASSERT_TRUE(ScaleToReal(1.5, {&t2}, {&u2}));
    EXPECT_EQ(u2, 100);
    EXPECT_EQ(t2, 15);
    double huge = 1e308, u3 = 50;
    EXPECT_FALSE(ScaleToReal(10, {&huge}, {&u3}));
    EXPECT_EQ(huge, 0);
    EXPECT_EQ(u3, 0);
    EXPECT_EQ(UnaccountedPercent(6), 10);
    EXPECT_EQ(UnaccountedPercent(-6), 0);
    EXPECT_EQ(UnaccountedPercent(90), 100);
}

TEST(ShrunkRecord, KeepsWhatAQueueStateLeavesAndClearsEverythingOnAFault) {
    // A stand-in whole record writes 22.5 erlangs and a 30 s wait for 200 real and 25 virtual calls, then
    // reports its code. With a state of the queue the record stands, scaled to the real calls; after a fault,
    // whatever step of the whole record found it, every output is 0.
    for (const int32_t code : {OK, ZERO_ZERO, OVERLOADED, INVALID_INPUT, INTERNAL_ERROR, ITERATIONS_EXCEEDED}) {
        SCOPED_TRACE(code);
        double traffic = -1, wait = -1, cadh = -1;
        const int32_t got = ShrunkRecord({25, OK}, 200, 6, &cadh, {&traffic, &wait, &cadh}, {&traffic}, {},
                                         [&](double) {
                                             traffic = 22.5;
                                             wait = 30;
                                             return code;
                                         });
        EXPECT_EQ(got, code);
        const bool fault = code == INVALID_INPUT || code == INTERNAL_ERROR || code == ITERATIONS_EXCEEDED;
        EXPECT_DOUBLE_EQ(traffic, fault ? 0 : 20);
        EXPECT_EQ(wait, fault ? 0 : 30);
        EXPECT_EQ(cadh, fault ? 0 : 10);
    }
}

TEST(ShrinkageClimb, StepsByTheAgentsLostAndBisectsToTheFewestThatMeet) {
    struct Case {
        int32_t unshrunk;
        double umph;
        int32_t first_meeting;
    };
    const Case cases[] = {
        {24, 6, 27},   // steps of 3 (10 % of 24): 27 met on the first step
        {24, 6, 25},   // bisected back inside the first step
        {24, 0, 31},   // steps of 1 without shrinkage
        {24, -6, 26},  // negative shrinkage still climbs by 1
        {24, 6, 24},   // the start meets already
        {100, 30, 777},
    };
    for (const Case& c : cases) {
        int probes = 0;
        const Result r = ShrinkageClimb(c.unshrunk, c.umph, [&](int32_t n) {
            ++probes;
            return n >= c.first_meeting;
        });
        EXPECT_EQ(r.code, OK);
        EXPECT_EQ(r.value, c.first_meeting) << c.unshrunk << " " << c.umph;
        EXPECT_LT(probes, 80);
    }
    // A count exactly at the top of the 32-bit range that meets is found; none meeting ends the climb.
    EXPECT_EQ(ShrinkageClimb(24, 6, [](int32_t n) { return n == INT32_MAX; }).value, INT32_MAX);
    EXPECT_EQ(ShrinkageClimb(24, 6, [](int32_t) { return false; }).code, ITERATIONS_EXCEEDED);
    EXPECT_EQ(ShrinkageClimb(24, 1e300, [](int32_t) { return false; }).code, ITERATIONS_EXCEEDED);
}

TEST(AgentLimits, OrderChecksFirstHitWins) {
    struct Case {
        AgentLimits limits;
        LimitVerdict verdict;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {NO_LIMIT_PROBLEM, OK}},
        {{-1, 40, 0, 0}, {NEGATIVE_LIMIT, INVALID_INPUT}},
        {{0, 0, 0, -1}, {NEGATIVE_LIMIT, INVALID_INPUT}},
        {{50, 40, 101, 0}, {MINPCT_GT_100, INVALID_INPUT}},
        {{50, 40, 70, 0}, {MINAG_GT_MAXAG, INVALID_INPUT}},
        {{30, 40, 70, 0}, {MINAU_GT_MAXAU, INVALID_INPUT}},  // a zero maximum takes part as 0
        {{30, 0, 0, 0}, {MINAG_GT_MAXAG, INVALID_INPUT}},
        {{NAN, 40, 0, 0}, {NO_LIMIT_PROBLEM, INVALID_INPUT}},
    };
    for (const Case& c : cases) {
        const LimitVerdict v = CheckLimitOrder(c.limits);
        EXPECT_EQ(v.rcde, c.verdict.rcde) << c.limits.min_agents << " " << c.limits.max_agents;
        EXPECT_EQ(v.code, c.verdict.code);
    }
}

TEST(AgentLimits, MovesTheCountIntoTheLimitsInEitherModelsStyle) {
    // Exact counts raised to the load (a stable queue) against whole counts rounded away from the limit's side.
    constexpr LimitStyle exact{true, Rounding::NONE, Rounding::NONE, false, true, true};
    constexpr LimitStyle whole{false, Rounding::CEIL, Rounding::FLOOR, false, false, false};
    struct Case {
        const char* what;
        double found, load;
        AgentLimits limits;
        LimitStyle style;
        double agents;
        LimitVerdict verdict;
    };
    const Case cases[] = {
        {"no limits", 23.9, 20.0001, {0, 50, 0, 0}, exact, 23.9, {0, OK}},
        {"raised to the minimum agents", 23.9, 20.0001, {30, 40, 0, 0}, exact, 30, {0, OK}},
        // 20.0001 erlangs at 30 agents is 66.67 % utilisation, under a 70 % minimum.
        {"minimum agents under minimum util.",
         23.9,
         20.0001,
         {30, 40, 70, 100},
         exact,
         0,
         {MINAG_CONFLICT_MINAU, INFEASIBLE_CASE}},
        {"maximum agents below the load", 23.9, 20.0001, {0, 20, 0, 0}, exact, 0, {MAXAG_LT_REQDAG, INFEASIBLE_CASE}},
        {"maximum agents over maximum util.",
         23.9,
         20.0001,
         {0, 21, 0, 90},
         exact,
         0,
         {MAXAG_CONFLICT_MAXAU, INFEASIBLE_CASE}},
        // 80 % at most: 20.0001 * 100 / 80 = 25.000125 agents.
        {"lowered to the maximum util.", 23.9, 20.0001, {0, 50, 0, 80}, exact, 25.000125, {0, OK}},
        // 83.7 % at 23.9 agents is under a 90 % minimum: fewer agents, 20.0001 * 100 / 90 of them.
        {"lowered to meet the minimum util.", 23.9, 20.0001, {0, 50, 90, 100}, exact, 20.0001 * 100 / 90, {0, OK}},
        {"zero count under a util. limit", 0, 0, {0, 50, 0, 80}, exact, 0, {0, INTERNAL_ERROR}},
        // 18.8 erlangs carried: 89.5 % at 21 agents is over 85 %, which 22.1 agents meet, floored to 22;
        // 78.3 % at 24 agents is under 90 %, which 20.9 agents meet, ceiled to 21.
        {"floored to the maximum util.", 21, 18.8, {0, 0, 0, 85}, whole, 22, {0, OK}},
        {"ceiled to the minimum util.", 24, 18.8, {0, 0, 90, 100}, whole, 21, {0, OK}},
        {"no maximum agents in this style", 19, 18.8, {0, 0, 0, 0}, whole, 19, {0, OK}},
    };
    for (const Case& c : cases) {
        const LimitedAgents r = ApplyLimits(c.found, c.load, c.limits, c.style);
        EXPECT_NEAR(r.agents, c.agents, 1e-9) << c.what;
        EXPECT_EQ(r.verdict.rcde, c.verdict.rcde) << c.what;
        EXPECT_EQ(r.verdict.code, c.verdict.code) << c.what;
    }
}

TEST(FracRate, InterpolatesFromTheWindowAndFailsOnACountWithoutAValue) {
    // A cubic with values between 0 and 100 over the window is reproduced; a count that fails ends the rate.
    const auto rate = [](int32_t n) { return Result{cubic(n) / 10, OK}; };
    const Result at = FracRate(2.5, 0, rate);
    EXPECT_EQ(at.code, OK);
    EXPECT_NEAR(at.value, cubic(2.5) / 10, 1e-12);
    // The window starts at `lowest` when trunc(AGFR) lies below it: the points 1..5 still give the cubic at 0.5.
    int32_t first = -1;
    FracRate(0.5, 1, [&](int32_t n) {
        if (first < 0) first = n;
        return rate(n);
    });
    EXPECT_EQ(first, 1);
    const Result failed = FracRate(2.5, 0, [&](int32_t n) { return n == 4 ? Fail(OVERLOADED) : rate(n); });
    EXPECT_EQ(failed.code, INTERNAL_ERROR);
    EXPECT_EQ(failed.value, 0);
}

TEST(RawSearchStarts, AFailureOrNoAgentsIsTheAnswerWithoutAProbe) {
    int32_t probes = 0;
    const auto never = [&](auto) {
        ++probes;
        return Result{50, OK};
    };
    for (const Result whole : {Fail(ITERATIONS_EXCEEDED), Result{0, OK}}) {
        const Result frac = FracAgentsAround(whole, 50, Trend::RISING, never);
        const Result shrunk = ShrunkAgentsFrom(whole, 6, [&](int32_t n) { return never(n).ok(); });
        EXPECT_EQ(frac.code, whole.code);
        EXPECT_EQ(shrunk.code, whole.code);
        EXPECT_EQ(frac.value + shrunk.value, 0);
    }
    // The traffic out of the double range, or none at all, ends an agent search before it starts.
    const Result huge = AgentsAtTraffic(Query{.CDUR = 1e300, .CRTE = 1e300, .ITVL = 1}, [&] { return never(0); });
    const Result idle = AgentsAtTraffic(Query{.CDUR = 180, .CRTE = 0, .ITVL = 1800}, [&] { return never(0); });
    EXPECT_EQ(huge.code, INTERNAL_ERROR);
    EXPECT_EQ(idle.code, OK);
    EXPECT_EQ(idle.value, 0);
    EXPECT_EQ(probes, 0);
    // A failing probe steers the fractional bisection with its 0: a falling measure that fails everywhere lies
    // below the target everywhere, so the bisection closes on the lower end of the bracket and gives up.
    const Result steered =
        FracAgentsAround(Result{10, OK}, 50, Trend::FALLING, [](double) { return Fail(OVERLOADED); });
    EXPECT_EQ(steered.code, ITERATIONS_EXCEEDED);
}

TEST(ShrunkMeasure, VirtualRateThenRulesForRealPlusVirtualCallsThenMeasure) {
    const Query q{.CDUR = 180, .CRTE = 200, .ITVL = 1800};
    const auto admitted = [](const Query& s) { return s.CRTE <= 1000; };
    const auto measure = [](const Query& s) { return Result{s.CRTE, OK}; };
    struct Case {
        Result vrte;
        Result want;
    };
    const Case cases[] = {
        {{25, OK}, {225, OK}},                                   // the measure sees real plus virtual calls
        {Fail(ITERATIONS_EXCEEDED), Fail(ITERATIONS_EXCEEDED)},  // no virtual rate: its code, nothing measured
        {{900, OK}, Fail(INVALID_INPUT)},                        // the rules refuse real plus virtual calls
    };
    for (const Case& c : cases) {
        const Result got = ShrunkMeasure(q, c.vrte, admitted, measure);
        EXPECT_EQ(got.code, c.want.code);
        EXPECT_EQ(got.value, c.want.value);
    }
}

TEST(LossyVirtualRateAt, OffersTheLostCallsOnTopOfTheRealOnes) {
    // A fixed 20 % of the calls is lost, so the rate to offer is the target / 0.8; the loss is asked for with the
    // virtual calls on top of the real ones, and a loss that fails counts as none.
    const Query q{.CDUR = 180, .CRTE = 200, .ITVL = 1800, .UMPH = 6};
    double seen_crte = 0;
    const Result v = LossyVirtualRateAt(q, 25, [&](const Query& s) {
        seen_crte = s.CRTE;
        return Result{20, OK};
    });
    ASSERT_EQ(v.code, OK);
    EXPECT_NEAR(v.value, 25 / 0.8, 25 / 0.8 * 0.01);
    EXPECT_NEAR(seen_crte, 200 + v.value, 25 * 0.01);
    const Result lossless = LossyVirtualRateAt(q, 25, [](const Query&) { return Fail(INTERNAL_ERROR); });
    EXPECT_NEAR(lossless.value, 25, 25 * VIRTUAL_RATE_TOL);
}

TEST(InputRules, AdmitOnlyFiniteValuesWithinTheirRanges) {
    constexpr Rules rules{
        {In::CDUR, AtLeast(1)}, {In::MXWT, Above(0)}, {In::TGPC, Between(0, 99.9)}, {In::UMPH, Below(60)}};
    struct Case {
        In input;
        double value;
        bool admitted;
    };
    const Case cases[] = {
        {In::CDUR, 1, true},    {In::CDUR, 0.5, false},       {In::MXWT, 0, false},   {In::MXWT, 1e-300, true},
        {In::TGPC, 99.9, true}, {In::TGPC, 99.91, false},     {In::TGPC, -0.0, true}, {In::UMPH, 60, false},
        {In::UMPH, -1e9, true}, {In::CRTE, -5, true},         {In::CRTE, NAN, false}, {In::CRTE, INFINITY, false},
        {In::CDUR, NAN, false}, {In::UMPH, -INFINITY, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Admits(rules, {{c.input, c.value}}), c.admitted) << static_cast<int>(c.input) << " " << c.value;
    EXPECT_TRUE(Admits(rules, {}));
    EXPECT_FALSE(Admits(rules, {{In::CDUR, 2}, {In::TGPC, 100}}));
}

}  // namespace
}  // namespace keln
