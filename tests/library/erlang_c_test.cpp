#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "codes/codes.h"
#include "models/erlang_c/formulas.h"
#include "models/erlang_c/model.h"
#include "variants/shrinkage.h"

namespace keln {
namespace {

// The worked example used throughout: 200 calls of 180 s in 1,800 s, i.e. 20 erlangs, with a 20 s target.
constexpr double CDUR = 180, CRTE = 200, ITVL = 1800, TGTM = 20;
constexpr double LAMBDA = CRTE / ITVL;

// Erlang C by the Erlang B recurrence in long double, independent of the library's Poisson sums.
struct Reference {
    long double c, sl;
};
Reference erlang_c(int m, long double a, long double t, long double ts) {
    long double b = 1;
    for (int k = 1; k <= m; ++k) b = a * b / (k + a * b);
    const long double c = m * b / (m - a * (1 - b));
    return {c, 1 - c * std::exp(-(m - a) * t / ts)};
}

TEST(ElgcFormulas, WorkedExampleAtTwentyFiveAgents) {
    ElgcState s;
    ASSERT_EQ(ELGC_CALC(LAMBDA, CDUR, 25, s), OK);
    EXPECT_NEAR(s.PZW, 0.791, 0.0005);
    EXPECT_NEAR(s.TW, 7.53, 0.005);
    EXPECT_NEAR(s.TWD, 36, 1e-9);
    EXPECT_NEAR(s.LW, 0.84, 0.005);
    EXPECT_NEAR(s.RHOF, 0.8, 1e-12);
    const Result sl = ELGC_WAITCDF(20, LAMBDA, CDUR, 25);
    EXPECT_NEAR(sl.value, 0.880, 0.0005);
    EXPECT_EQ(sl.code, OK);
}

TEST(ElgcFormulas, UnstableAndEmptyQueues) {
    ElgcState s;
    EXPECT_EQ(ELGC_CALC(0.1, 200, 20, s), OVERLOADED);  // exactly 20 erlangs on 20 agents
    const Result unstable = ELGC_WAITCDF(20, 0.1, 200, 20);
    EXPECT_EQ(unstable.value, 0);
    EXPECT_EQ(unstable.code, OVERLOADED);
    const Result empty = ELGC_WAITCDF(20, 0.1, 200, 0);
    EXPECT_EQ(empty.value, 0);
    EXPECT_EQ(empty.code, OK);
}

TEST(ElgcFormulas, NearlyIdleQueueHasAFiniteDelay) {
    ElgcState s;
    ASSERT_EQ(ELGC_CALC(1e-7, 100, 1, s), OK);  // 1e-5 erlangs: the wait probability rounds to nothing
    EXPECT_TRUE(std::isfinite(s.TWD));
    EXPECT_NEAR(s.TWD, 100 / (1 - 1e-5), 1e-6);
}

TEST(ElgcFormulas, WaitProbabilityAndServiceLevelAgainstErlangB) {
    // Traffic 0.5 to 10,000 erlangs, agents from just above the traffic to well above it.
    for (double a : {0.5, 1.0, 3.7, 20.0, 99.5, 700.0, 2500.0, 10000.0}) {
        const double ts = 180, lambda = a / ts;
        const int first = static_cast<int>(std::floor(a)) + 1;
        const int spread = static_cast<int>(6 * std::sqrt(a)) + 6;
        for (int m = first; m <= first + spread; m += std::max(1, spread / 12)) {
            const Reference ref = erlang_c(m, a, 20, ts);
            ElgcState s;
            ELGC_CALC(lambda, ts, m, s);
            const double sl = ELGC_WAITCDF(20, lambda, ts, m).value;
            // Where the sums run to the end the agreement is to rounding; beyond the 1e-7 cut it is absolute.
            // C comes from 1 - R with R near 1, so it carries an absolute error of a few ulps of 1. Where the
            // Poisson sum stops at its 1e-7 cut, C is off by up to that cut times M / (M - A).
            const double cut = 2e-7 * m / (m - a);
            const bool beyond_cut = ref.c < cut;
            const double tol_c = 1e-11 * static_cast<double>(ref.c) + 1e-15 + cut * beyond_cut;
            EXPECT_NEAR(s.PDLY, static_cast<double>(ref.c), tol_c) << a << " erlangs, " << m << " agents";
            EXPECT_NEAR(sl, static_cast<double>(ref.sl), 1e-11 + cut * beyond_cut) << a << " erlangs, " << m;
        }
    }
}

TEST(ElgcFormulas, AgentSearchRows) {
    struct Row { double tgpc, tgtm, lambda, ts; int32_t agents; };
    const Row rows[] = {
        {80, 20, LAMBDA, CDUR, 24},   {99.9, 20, LAMBDA, CDUR, 34}, {80, 20, 0.1, 240, 29},
        {0, 20, 3.5 / 180, 180, 3},  // target 0: the count just below the traffic
        {0, 20, 4.0 / 180, 180, 4},  {80, 20, 0, 180, 0},
    };
    for (const Row& r : rows) {
        const Result found = ELGC_AGTSFORSLVL(r.tgpc, r.tgtm, r.lambda, r.ts);
        EXPECT_EQ(found.value, r.agents) << r.tgpc << " " << r.lambda;
        EXPECT_EQ(found.code, OK);
    }
    EXPECT_EQ(ELGC_AGTSFORSLVL(80, 20, 1e300, 1).code, ITERATIONS_EXCEEDED);
}

TEST(ElgcFormulas, AgentSearchIsTheSmallestCountMeetingTheTarget) {
    for (double a : {0.3, 7.2, 150.0, 20000.0}) {
        const auto m = static_cast<int32_t>(ELGC_AGTSFORSLVL(90, 15, a / 120, 120).value);
        EXPECT_GE(ELGC_WAITCDF(15, a / 120, 120, m).value, 0.9) << a;
        EXPECT_LT(ELGC_WAITCDF(15, a / 120, 120, m - 1).value, 0.9) << a;
    }
}

struct PerfRow {
    double cdur, crte, itvl, tgtm;
    int32_t agts;
    int32_t ecde;
    double elgs, cofu, cimd, cslv, atme, dlay;  // NAN: not checked
};

TEST(ElgcPerf, Rows) {
    const PerfRow rows[] = {
        {180, 200, 1800, 20, 25, OK, 20, 80, 79.09, 88.00, 7.53, 36},
        {180, 200, 1800, 20, 20, OVERLOADED, 20, 100, 0, 0, 0, 0},  // traffic and utilisation still written
        {180, 0, 1800, 20, 5, OK, 0, 0, 0, 0, 0, 0},                // idle: every output 0
        {180, 0, 1800, 20, 0, ZERO_ZERO, 0, 0, 0, 0, 0, 0},
        {0, 200, 1800, 20, 0, ZERO_ZERO, 0, 0, 0, 0, 0, 0},
        {180, 200, 0.5, 20, 25, INVALID_INPUT, 0, 0, 0, 0, 0, 0},
        {-1, 200, 1800, 20, 25, INVALID_INPUT, 0, 0, 0, 0, 0, 0},
        {NAN, 200, 1800, 20, 25, INVALID_INPUT, 0, 0, 0, 0, 0, 0},
        {180, 200, 1800, INFINITY, 25, INVALID_INPUT, 0, 0, 0, 0, 0, 0},
        {1e300, 1e300, 1, 20, 25, INTERNAL_ERROR, 0, 0, 0, 0, 0, 0},  // the traffic leaves the double range
    };
    for (const PerfRow& r : rows) {
        double o[9];
        int32_t e = -1;
        ElgcPerf(r.cdur, r.crte, r.itvl, r.tgtm, r.agts, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                 &o[8], &e);
        SCOPED_TRACE(testing::Message() << r.cdur << " " << r.crte << " " << r.itvl << " " << r.agts);
        EXPECT_EQ(e, r.ecde);
        EXPECT_NEAR(o[0], r.elgs, 1e-9);
        EXPECT_NEAR(o[1], r.cofu, 1e-9);
        EXPECT_NEAR(o[3], r.cimd, 0.005);
        EXPECT_NEAR(o[4], r.cslv, 0.005);
        EXPECT_NEAR(o[6], r.atme, 0.005);
        EXPECT_NEAR(o[7], r.dlay, 0.005);
        if (r.ecde == OK && r.elgs > 0) {
            EXPECT_NEAR(o[2], o[1], 1e-9);         // CUTL equals COFU in this model
            EXPECT_NEAR(o[5], 100 - o[4], 1e-9);  // CLTE
        }
    }
}

TEST(ElgcPerf, WorksForHundredThousandErlangs) {
    double o[9];
    int32_t e;
    ElgcPerf(100, 1e5, 100, 20, 100500, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    EXPECT_EQ(e, OK);
    int32_t e2;
    EXPECT_NEAR(o[4], ElgcSvcLevel(100, 1e5, 100, 20, 100500, &e2), 1e-9);
    for (double x : o) EXPECT_TRUE(std::isfinite(x));
    EXPECT_GT(o[4], 99);
}

TEST(ElgcSvcLevelAndSearch, ServiceLevelsAroundTheTarget) {
    const double expected[] = {31.93, 54.52, 70.21, 80.89, 88.00};
    for (int32_t m = 21; m <= 25; ++m) {
        int32_t e;
        EXPECT_NEAR(ElgcSvcLevel(CDUR, CRTE, ITVL, TGTM, m, &e), expected[m - 21], 0.005) << m;
        EXPECT_EQ(e, OK);
    }
    struct Row { double tgpc, itvl; int32_t agents, ecde; };
    const Row rows[] = {{80, 1800, 24, OK}, {99.9, 1800, 34, OK}, {100, 1800, 0, INVALID_INPUT},
                        {-0.1, 1800, 0, INVALID_INPUT}, {80, 0.5, 0, INVALID_INPUT}, {NAN, 1800, 0, INVALID_INPUT}};
    for (const Row& r : rows) {
        int32_t e;
        EXPECT_EQ(ElgcAgtsSlvl(CDUR, CRTE, r.itvl, r.tgpc, TGTM, &e), r.agents) << r.tgpc;
        EXPECT_EQ(e, r.ecde) << r.tgpc;
    }
}

// The polynomial through (xs[i], ys[i]) at x, in Lagrange's form (the library uses Neville's scheme).
long double lagrange(const std::vector<long double>& xs, const std::vector<long double>& ys, long double x) {
    long double sum = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        long double term = ys[i];
        for (size_t j = 0; j < xs.size(); ++j)
            if (j != i) term *= (x - xs[j]) / (xs[i] - xs[j]);
        sum += term;
    }
    return sum;
}

TEST(ElgcFrac, ServiceLevelsAreThePolynomialThroughTheIndependentWholeCountLevels) {
    // Expected: Lagrange's polynomial through the long-double reference levels at the window's counts. The
    // service-level routine starts one count below AGFR's and, below the traffic (20), anchors at (20, 0); the
    // record starts there too but never below the first count above the traffic and its margin (21).
    const auto level = [](int m) { return 100 * erlang_c(m, 20.0L, TGTM, CDUR).sl; };
    struct Row {
        double agfr;
        std::vector<long double> svc_counts;  // 0 stands for the anchor at the traffic
        std::vector<long double> perf_counts;
    };
    const Row rows[] = {
        {24.5, {23, 24, 25, 26, 27}, {23, 24, 25, 26, 27}},
        {22.25, {21, 22, 23, 24, 25}, {21, 22, 23, 24, 25}},
        {20.5, {0, 21, 22, 23, 24}, {21, 22, 23, 24, 25}},
    };
    for (const Row& r : rows) {
        std::vector<long double> xs, ys;
        for (long double m : r.svc_counts) {
            xs.push_back(m == 0 ? 20 : m);
            ys.push_back(m == 0 ? 0 : level(static_cast<int>(m)));
        }
        int32_t e;
        EXPECT_NEAR(ElgcFracSvcLevel(CDUR, CRTE, ITVL, TGTM, r.agfr, &e), lagrange(xs, ys, r.agfr), 1e-9) << r.agfr;
        xs.clear();
        ys.clear();
        for (long double m : r.perf_counts) {
            xs.push_back(m);
            ys.push_back(level(static_cast<int>(m)));
        }
        double o[9];
        ElgcFracPerf(CDUR, CRTE, ITVL, TGTM, r.agfr, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
        EXPECT_NEAR(o[4], lagrange(xs, ys, r.agfr), 1e-9) << r.agfr;
    }
}

// Worked example values, to the digits given there.
TEST(ElgcFrac, InterpolatesBetweenWholeCounts) {
    int32_t e;
    EXPECT_NEAR(ElgcFracSvcLevel(CDUR, CRTE, ITVL, TGTM, 25, &e), 88.00, 0.005);
    EXPECT_NEAR(ElgcFracSvcLevel(CDUR, CRTE, ITVL, TGTM, 24.5, &e), 84.8, 0.05);
    double o[9];
    ElgcFracPerf(CDUR, CRTE, ITVL, TGTM, 24.5, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(o[4], 84.8, 0.05);
    EXPECT_NEAR(o[1], 81.6, 0.05);
    EXPECT_NEAR(o[6], 9.99, 0.005);
    EXPECT_NEAR(o[7], 40.0, 0.05);
    // Just above the traffic the two tables differ: the service-level routine anchors its curve at (20, 0).
    ElgcFracPerf(CDUR, CRTE, ITVL, TGTM, 20.5, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    const double anchored = ElgcFracSvcLevel(CDUR, CRTE, ITVL, TGTM, 20.5, &e);
    EXPECT_NEAR(anchored, 17.31, 0.01);
    EXPECT_NEAR(o[4], 17.34, 0.01);
}

TEST(ElgcSvcLevelAndSearch, ACountExactlyAtItsTargetMeetsIt) {
    // Each whole count's own service level, fed back as the target, is met by that count and not by fewer.
    for (int32_t m = 21; m <= 30; ++m) {
        int32_t e;
        const double level = ElgcSvcLevel(CDUR, CRTE, ITVL, TGTM, m, &e);
        ASSERT_LE(level, 99.9);
        EXPECT_EQ(ElgcAgtsSlvl(CDUR, CRTE, ITVL, level, TGTM, &e), m) << level;
    }
}

TEST(ElgcPerf, AgentsExactlyAtTheTrafficPlusTheMarginAreOverloaded) {
    // A traffic whose margin lands exactly on 25 agents: 1-unit calls, one interval of 1 unit.
    double crte = 25 - TRAFFIC_DELTA;
    while (crte + TRAFFIC_DELTA < 25) crte = std::nextafter(crte, 26.0);
    while (crte + TRAFFIC_DELTA > 25) crte = std::nextafter(crte, 0.0);
    ASSERT_EQ(crte + TRAFFIC_DELTA, 25);
    double o[10];
    int32_t e;
    ElgcPerf(1, crte, 1, TGTM, 25, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    EXPECT_EQ(e, OVERLOADED);
    ElgcSvcLevel(1, crte, 1, TGTM, 25, &e);
    EXPECT_EQ(e, OVERLOADED);
    ElgcShrkPerf(1, crte, 1, TGTM, 25, 0, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &e);
    EXPECT_EQ(e, OVERLOADED);
    ElgcPerf(1, crte, 1, TGTM, 26, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    EXPECT_EQ(e, OK);
}

TEST(ElgcFrac, ClampsTheOvershootJustAboveTheTraffic) {
    // 0.9 erlangs and a 3,000 s target: the service-level curve climbs from 0 at the traffic to nearly 100 at
    // 2 agents, and its polynomial overshoots to about 204 % at 1.4 agents (found by evaluating it unclamped).
    for (double agfr : {0.95, 1.1, 1.4, 1.8}) {
        int32_t e;
        const double level = ElgcFracSvcLevel(180, 9, 1800, 3000, agfr, &e);
        ASSERT_EQ(e, OK) << agfr;
        EXPECT_GE(level, 0) << agfr;
        EXPECT_LE(level, 100) << agfr;
    }

    // The polynomial dips below 0 right above the traffic; no percentage or time may be negative.
    for (double agfr : {20.00015, 20.0002, 20.001, 20.01}) {
        double o[9];
        int32_t e;
        ElgcFracPerf(CDUR, CRTE, ITVL, TGTM, agfr, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
        ASSERT_EQ(e, OK) << agfr;
        for (int i = 0; i < 9; ++i) EXPECT_GE(o[i], 0) << agfr << " output " << i;
        for (int i : {1, 2, 3, 4, 5}) EXPECT_LE(o[i], 100) << agfr << " output " << i;
    }
}

TEST(ElgcFrac, CodesAndEdges) {
    struct Row { double cdur, crte, agfr; int32_t svc_code, perf_code; };
    const Row rows[] = {
        {0.5, 200, 25, INVALID_INPUT, INVALID_INPUT},  // the fractional routines want calls of 1 s or more
        {180, 200, 20, OVERLOADED, OVERLOADED},
        {180, 200, 20.00005, OK, OVERLOADED},  // above the traffic, but not by the margin
        {180, 0, 0, ZERO_ZERO, OK},
        {180, 0, 3, OK, OK},
        {180, 200, 3e9, INTERNAL_ERROR, INTERNAL_ERROR},  // whole counts beyond 32 bits
    };
    for (const Row& r : rows) {
        int32_t e;
        ElgcFracSvcLevel(r.cdur, r.crte, ITVL, TGTM, r.agfr, &e);
        EXPECT_EQ(e, r.svc_code) << r.cdur << " " << r.crte << " " << r.agfr;
        double o[9];
        ElgcFracPerf(r.cdur, r.crte, ITVL, TGTM, r.agfr, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
        EXPECT_EQ(e, r.perf_code) << r.cdur << " " << r.crte << " " << r.agfr;
        if (e == INTERNAL_ERROR || e == INVALID_INPUT) {
            for (double v : o) EXPECT_EQ(v, 0) << "a fault clears every output, " << r.agfr;
        }
    }
}

TEST(ElgcFrac, AgentSearchHitsTheTarget) {
    for (double tgpc : {0.0, 50.0, 80.0, 99.9}) {
        int32_t e;
        const double x = ElgcFracAgtsSlvl(CDUR, CRTE, ITVL, tgpc, TGTM, &e);
        ASSERT_EQ(e, OK) << tgpc;
        EXPECT_NEAR(ElgcFracSvcLevel(CDUR, CRTE, ITVL, TGTM, x, &e), tgpc, 0.0001) << tgpc;
        if (tgpc == 80) {
            EXPECT_NEAR(x, 23.9, 0.05);
        }
    }
}

TEST(ElgcFrac, LimitRows) {
    struct Row { double mnaf, mxaf, mnau, mxau, tgpc; double result; int32_t rcde, ecde; };
    const Row rows[] = {
        {0, 0, 0, 0, 80, 0, MAXAG_LT_REQDAG, INFEASIBLE_CASE},
        {5, 0, 0, 0, 80, 0, MINAG_GT_MAXAG, INVALID_INPUT},
        {-1, 40, 0, 0, 80, 0, NEGATIVE_LIMIT, INVALID_INPUT},
        {0, 40, 101, 101, 80, 0, MINPCT_GT_100, INVALID_INPUT},
        {30, 40, 0, 0, 80, 30, NO_LIMIT_PROBLEM, OK},
        {30, 40, 70, 100, 80, 0, MINAG_CONFLICT_MINAU, INFEASIBLE_CASE},
        {30, 40, 70, 0, 80, 0, MINAU_GT_MAXAU, INVALID_INPUT},
        {0, 22, 0, 85, 80, 0, MAXAG_CONFLICT_MAXAU, INFEASIBLE_CASE},  // 90.9 % at 22 agents
        {0, 100, 0, 75, 80, 20.0001 * 100 / 75, NO_LIMIT_PROBLEM, OK},  // the utilisation ceiling adds agents
        {0, 100, 0, 0, 100, 0, NO_LIMIT_PROBLEM, INVALID_INPUT},        // passes the limit checks, not the search
    };
    for (const Row& r : rows) {
        int32_t rcde = -1, ecde = -1;
        const double x = ElgcFracAgtsSlvlLmts(r.mnaf, r.mxaf, r.mnau, r.mxau, CDUR, CRTE, ITVL, r.tgpc, TGTM, &rcde, &ecde);
        SCOPED_TRACE(testing::Message() << r.mnaf << " " << r.mxaf << " " << r.mnau << " " << r.mxau);
        EXPECT_EQ(rcde, r.rcde);
        EXPECT_EQ(ecde, r.ecde);
        EXPECT_NEAR(x, r.result, 1e-9);
    }
}

// Worked example: 20 erlangs, 6 minutes an hour lost, 25 agents; 2.5 erlangs of virtual traffic.
TEST(ElgcShrk, WorkedExample) {
    int32_t e;
    EXPECT_NEAR(VirtualTarget(CDUR, ITVL, 25, 6).value, 25, 1e-12);
    double o[10];
    ElgcShrkPerf(CDUR, CRTE, ITVL, TGTM, 25, 6, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &e);
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(o[0], 20, 1e-9);
    EXPECT_NEAR(o[1], 80, 1e-9);
    EXPECT_NEAR(o[2], 80, 1e-9);
    EXPECT_NEAR(o[3], 10, 1e-12);
    EXPECT_NEAR(o[5], 61.5, 0.05);
    EXPECT_NEAR(o[8], 72, 1e-9);
    const double expected[] = {61.5, 73.4, 81.8, 87.8};
    for (int32_t m = 25; m <= 28; ++m) EXPECT_NEAR(ElgcShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, m, 6, &e), expected[m - 25], 0.05);
    EXPECT_EQ(ElgcShrkAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, 6, &e), 27);
    EXPECT_EQ(e, OK);
}

TEST(ElgcShrk, NoShrinkageEqualsWholeAgents) {
    int32_t e1, e2;
    for (double tgpc : {50.0, 80.0, 99.0}) {
        EXPECT_EQ(ElgcShrkAgtsSlvl(CDUR, CRTE, ITVL, tgpc, TGTM, 0, &e1), ElgcAgtsSlvl(CDUR, CRTE, ITVL, tgpc, TGTM, &e2));
    }
    double s[10], w[9];
    for (double crte : {200.0, 0.0}) {  // an idle queue too: all zeros and OK, as the whole-agent record
        ElgcShrkPerf(CDUR, crte, ITVL, TGTM, 25, 0, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &e1);
        ElgcPerf(CDUR, crte, ITVL, TGTM, 25, &w[0], &w[1], &w[2], &w[4], &w[5], &w[6], &w[7], &w[8], &w[3], &e2);
        EXPECT_EQ(e1, e2);
        EXPECT_EQ(s[3], 0);
        EXPECT_NEAR(s[5], w[5], 1e-12);
        EXPECT_NEAR(s[0], w[0], 1e-12);
    }
}

TEST(ElgcShrk, FaultsClearEveryOutputAndNoCallsForNoAgentsIsZeroZero) {
    struct Row {
        const char* what;
        double cdur, crte, itvl;
        int32_t agts;
        double umph;
        int32_t ecde;
    };
    const Row rows[] = {
        {"the virtual rate divides by the call duration", 0, CRTE, ITVL, 25, 6, INTERNAL_ERROR},
        {"negative agents", CDUR, CRTE, ITVL, -1, 6, INVALID_INPUT},
        {"interval under 1", CDUR, CRTE, 0.5, 25, 6, INVALID_INPUT},
        {"negative real calls", CDUR, -1, ITVL, 25, 6, INVALID_INPUT},
        // -60 minutes an hour of 25 agents is -250 virtual calls: fewer than none in all.
        {"negative real plus virtual calls", CDUR, CRTE, ITVL, 25, -60, INVALID_INPUT},
        {"no calls and no agents", CDUR, 0, ITVL, 0, 6, ZERO_ZERO},
    };
    for (const Row& r : rows) {
        double o[10];
        std::fill(std::begin(o), std::end(o), 7.5);
        int32_t e;
        ElgcShrkPerf(r.cdur, r.crte, r.itvl, TGTM, r.agts, r.umph, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                     &o[7], &o[8], &o[9], &e);
        EXPECT_EQ(e, r.ecde) << r.what;
        for (int i = 0; i < 10; ++i) {
            // Without calls or agents only the unaccounted share (10 %) has a value, as a whole record has none.
            const double expected = r.ecde == ZERO_ZERO && i == 3 ? 10 : 0;
            EXPECT_EQ(o[i], expected) << r.what << ", output " << i;
        }
    }
}

TEST(ElgcShrk, Codes) {
    int32_t e;
    EXPECT_EQ(ElgcShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, 25, 60, &e), 0);
    EXPECT_EQ(e, OVERLOADED);
    struct Row { double cdur, crte, tgpc, umph; int32_t ecde; };
    const Row rows[] = {{0, CRTE, 80, 6, OK}, {CDUR, CRTE, 100, 6, INVALID_INPUT}, {CDUR, CRTE, 80, 60, INVALID_INPUT},
                        {CDUR, CRTE, 80, NAN, INVALID_INPUT}, {CDUR, 0, 80, 6, OK}, {CDUR, CRTE, 80, -1e6, ITERATIONS_EXCEEDED}};
    for (const Row& r : rows) {
        ElgcShrkAgtsSlvl(r.cdur, r.crte, ITVL, r.tgpc, TGTM, r.umph, &e);
        EXPECT_EQ(e, r.ecde) << r.cdur << " " << r.crte << " " << r.tgpc << " " << r.umph;
    }
    // Close to 60 minutes lost, far more agents are needed, and the climb still ends.
    const int32_t n = ElgcShrkAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, 59.99, &e);
    EXPECT_EQ(e, OK);
    EXPECT_GE(ElgcShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, n, 59.99, &e), 80);
    EXPECT_LT(ElgcShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, n - 1, 59.99, &e), 80);
}

}  // namespace
}  // namespace keln
