#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/poisson.h"

namespace keln {
namespace {

// Erlang B loss by its recurrence B(k) = A B(k-1) / (k + A B(k-1)), in long double: a computation independent of
// the summation the library uses.
long double erlang_b(int m, long double a) {
    long double b = 1;
    for (int k = 1; k <= m; ++k) b = a * b / (k + a * b);
    return b;
}

TEST(PoissonRatio, IsOneMinusErlangBLoss) {
    EXPECT_NEAR(1 - POISSONRATIO(5, 3.0), 0.110054, 1e-6);  // 5 servers, 3 erlangs: 11.0 % lost
    struct Row { int m; double a; };
    const Row rows[] = {{1, 0.5}, {3, 2.0}, {25, 20.0}, {30, 20.0}, {210, 200.0}, {800, 700.0},
                        {2100, 2000.0}, {20150, 20000.0}, {100400, 100000.0}, {50, 200.0}};
    for (const Row& r : rows) {
        const long double loss = erlang_b(r.m, r.a);
        EXPECT_NEAR(1 - POISSONRATIO(r.m, r.a), static_cast<double>(loss), 1e-12 * static_cast<double>(loss) + 1e-15)
            << r.m << " servers, " << r.a << " erlangs";
    }
}

TEST(PoissonRatio, LimitsAndTheCut) {
    EXPECT_EQ(POISSONRATIO(7, 0.0), 1);
    EXPECT_EQ(POISSONRATIO(0, 3.0), 0);
    // Far above the traffic the sum stops once a term is below 1e-7 of it: the ratio is then within 1e-7 of 1.
    const double r = POISSONRATIO(2000000000, 20.0);
    EXPECT_LT(1 - r, 1e-7);
    EXPECT_GT(1 - r, 0);
    // Huge traffic, few servers: practically everything lost, and no overflow.
    EXPECT_NEAR(POISSONRATIO(5, 1e300), 0, 1e-15);
}

// A search probes counts in any order: up in growing steps, back down while bisecting, past the order where
// the cut (or the tail) stops the sum and back below it. Each answer must be the single call's to the bit,
// whatever came before.
TEST(PoissonWalk, GivesEachCountsRatioBitForBitInAnyProbeOrder) {
    for (const double U : {0.3, 1.0, 7.5, 250.0, 40000.0, 1e6}) {
        PoissonWalk w, lw;
        CUTWALKSTART(w, U);
        LNHAZARDSTART(lw, U);
        const auto base = static_cast<int64_t>(U);
        const int64_t sd = static_cast<int64_t>(std::sqrt(U)) + 1;
        const int64_t offsets[] = {0, 1, 4, 9, 16, 12, 10, 11, 60 * sd, 30 * sd, 8 * sd, 7 * sd, 2, 1, 0, -1, 40 * sd};
        for (int64_t off : offsets) {
            const auto M = static_cast<int32_t>(std::max<int64_t>(base + off, 0));
            EXPECT_EQ(CUTLOSSAT(w, M), POISSONLOSS(M, U)) << U << " erlangs, " << M << " agents";
            EXPECT_EQ(LNHAZARDAT(lw, M), LNPOISSONHAZARD(M, U)) << U << " erlangs, " << M << " agents";
        }
    }
}

// The fewest count whose single loss meets the target, wherever the search finds it: far above the traffic,
// just below it, or far below it at traffic a spreadsheet typo could give.
TEST(PoissonLossFewest, IsTheFewestCountWhoseLossMeetsTheTarget) {
    // The last traffic and targets are ones where the first count estimated from the heavy-traffic limit
    // overshoots the answer, and the search has to come back.
    for (const double U : {0.5, 37.0, 5000.0, 1e6, 1e8, 2e9, 811003.58380595373, 329496768.1599704})
        for (const double P : {1e-6, 0.001, 0.02, 0.2, 0.9, 0.0050735861752890478, 0.000232628745641038}) {
            const Result found = POISSONLOSS_FEWEST(P, U);
            ASSERT_EQ(found.code, OK) << U << " erlangs, target " << P;
            const auto M = static_cast<int64_t>(found.value);
            ASSERT_GE(M, 1) << U << " erlangs, target " << P;
            EXPECT_LE(POISSONLOSS(static_cast<int32_t>(M), U), P) << U << " erlangs, target " << P;
            EXPECT_GT(POISSONLOSS(static_cast<int32_t>(M - 1), U), P) << U << " erlangs, target " << P;
        }
}

// From about a thousand erlangs the hazard near the traffic comes from an asymptotic expansion instead of a
// sum. Checked against the recurrence in long double on both sides of that switch, at the edges of the orders
// it serves (U / 2.3 below, ten standard deviations above) and in the tail past them.
TEST(PoissonHazard, AtLargeTrafficMatchesTheRecurrenceInLongDouble) {
    for (const double U : {999.9, 1000.0, 1000.5, 4321.5, 100000.0, 3.3e6}) {
        const double sd = std::sqrt(U);
        HazardWalk w;
        HAZARDSTART(w, U);
        for (const double K : {U / 2.3 - 1, U / 2.3 + 1, U - 5 * sd, U - 1, U, U + 1, U + sd, U + 3 * sd,
                               U + 10 * sd + 39, U + 10 * sd + 41, U + 12 * sd + 40}) {
            const auto M = static_cast<int32_t>(K);
            const long double ref = erlang_b(M, U);
            EXPECT_NEAR(HAZARDAT(w, M), static_cast<double>(ref), 1e-13 * static_cast<double>(ref))
                << U << " erlangs, " << M << " agents";
            EXPECT_NEAR(LNPOISSONHAZARD(M, U), static_cast<double>(std::log(ref)), 1e-12 * (1 + std::fabs(std::log(ref))))
                << U << " erlangs, " << M << " agents";
        }
    }
}

// Reference values: mpmath 1.3 at 50 digits, ln P(N >= K) and ln P(N <= K) from its regularised incomplete
// gamma, the upper tail above the mean as P(N = K) times its series of term ratios. The rows cross every branch:
// small means, the far upper tail, the expansion near and well above a large mean, and deep lower tails. Both
// columns hold their relative precision where the probability is tiny and where it is all but 1.
TEST(PoissonTails, KeepTheirRelativePrecisionOnBothSides) {
    struct Row {
        int64_t K;
        double U, ln_upper, ln_cdf;
    };
    const Row rows[] = {
        {3, 0.5, -4.2413831354557687, -0.0017531584408694349},
        {40, 3.0, -69.300309529391653, -5.8449988010962465e-32},
        {1500, 50.0, -3656.3377989872751, 0.0},
        {1100, 999.5, -7.0002429088283353, -0.00082165362787655692},
        {2600, 1000.0, -888.69524320317288, 0.0},
        {4000, 1000.0, -2549.9558576369758, 0.0},
        {52000, 50000.0, -42.579552971465141, -3.0952075829799376e-19},
        {51000, 50000.0, -12.385768994703246, -4.0919543127248693e-6},
        {1003000, 1e6, -6.6017162761894839, -0.00135450705974563},
        {2490000, 1e6, -781591.71841583526, 0.0},
        {2600000, 1e6, -884337.57601347613, 0.0},
        {20000, 5e4, 0.0, -11679.545245588779},
        {49000, 5e4, -3.5834337930864843e-6, -12.518069226692175},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(LNPOISSONUPPER(r.K, r.U), r.ln_upper, 5e-14 * std::fabs(r.ln_upper)) << r.K << " of " << r.U;
        EXPECT_NEAR(LNPOISSONCDF(r.K, r.U), r.ln_cdf, 5e-14 * std::fabs(r.ln_cdf)) << r.K << " of " << r.U;
    }
    EXPECT_EQ(LNPOISSONUPPER(0, 7.0), 0);
    EXPECT_EQ(LNPOISSONCDF(-1, 7.0), -std::numeric_limits<double>::infinity());
}

// Above the traffic the loss keeps the value of the first count whose loss falls below 1e-7, wherever the
// loss comes from: the cut order found from the long-double recurrence gives the same count and value.
TEST(PoissonLoss, TheCutFallsAtTheFirstCountBelowItsThreshold) {
    for (const double U : {999.9, 5000.0, 1e6}) {
        long double b = erlang_b(static_cast<int>(U), U);
        int kc = static_cast<int>(U);
        while (b >= 1e-7L) {
            ++kc;
            b = U * b / (kc + U * b);
        }
        EXPECT_GE(POISSONLOSS(kc - 1, U), 1e-7) << U;
        EXPECT_LT(POISSONLOSS(kc, U), 1e-7) << U;
        EXPECT_NEAR(POISSONLOSS(kc, U), static_cast<double>(b), 1e-13 * static_cast<double>(b)) << U;
        EXPECT_EQ(POISSONLOSS(kc + 1, U), POISSONLOSS(kc, U)) << U;
        EXPECT_EQ(POISSONLOSS(2 * kc, U), POISSONLOSS(kc, U)) << U;
    }
}

TEST(PoissonRatioPlus, StateProbabilitiesOfASmallQueue) {
    double ratio, p0, pm;
    POISSONRATIOPLUS(1.0 / 60, 180, 5, ratio, p0, pm);  // 3 erlangs, 5 agents
    EXPECT_NEAR(ratio, POISSONRATIO(5, 3.0), 1e-15);
    EXPECT_NEAR(p0, 0.0466, 0.00005);
    EXPECT_NEAR(pm, 0.0945, 0.00005);
}

TEST(PoissonRatioPlus, WorksFarBeyondSevenHundredErlangs) {
    for (double a : {700.0, 5000.0, 100000.0}) {
        const int m = static_cast<int>(a * 1.01) + 10;
        double ratio, p0, pm;
        POISSONRATIOPLUS(a / 100, 100, m, ratio, p0, pm);
        // 1 - ratio is formed from a ratio near 1: a few ulps of 1 are its floor.
        EXPECT_NEAR(1 - ratio, static_cast<double>(erlang_b(m, a)), 1e-12 * static_cast<double>(erlang_b(m, a)) + 1e-15) << a;
        EXPECT_TRUE(std::isfinite(p0) && std::isfinite(pm)) << a;
        EXPECT_GT(pm, 0) << a;
        EXPECT_LT(pm, 1) << a;
    }
}

}  // namespace
}  // namespace keln
