#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "codes/codes.h"
#include "models/erlang_a/formulas.h"
#include "models/erlang_a/model.h"
#include "numerics/poisson.h"

namespace keln {
namespace {

// The queue's birth-death chain summed state by state in long double: the reference every measure is held to.
// Weights in logarithms (pi_n for n <= M from the Poisson terms, then lambda / (M mu + k theta) per caller
// waiting); a caller who finds k others waiting is answered with probability s / (s + k + 1), and her answer
// time is a sum of exponentials at rates theta (s + j + 1), j = 0..k, whose distribution is the regularised
// incomplete beta I_p(k + 1, s + 1) at p = 1 - e^(-theta TGTM), summed here as a negative binomial tail.
struct Chain {
    long double PIMD = 0, PSLV = 0, PANS = 0, PAB = 0, WANS = 0, WAB = 0, LQ = 0;
};
Chain ChainReference(double LAMBDA, double TS, int M, double TLCE, double TGTM) {
    using L = long double;
    const L a = static_cast<L>(LAMBDA) * TS, theta = 1.0L / TLCE, s = M * static_cast<L>(TLCE) / TS;
    std::vector<L> lw{0};
    L cur = 0, top = 0;
    for (int n = 1; n <= M; ++n) lw.push_back(cur += std::log(a / n)), top = std::max(top, cur);
    for (int k = 1; k < 50'000'000; ++k) {
        lw.push_back(cur += std::log(static_cast<L>(LAMBDA) / (M / static_cast<L>(TS) + k * theta)));
        top = std::max(top, cur);
        if (cur < top - 60 && k > 10) break;
    }
    L Z = 0;
    for (L v : lw) Z += std::exp(v - top);
    Chain r;
    const L p = -std::expm1(-static_cast<L>(TGTM) / TLCE), b = s + 1;
    L H = 0, G = 0, term = std::pow(1 - p, b), head = 0;  // running sums over k
    for (size_t n = 0; n < lw.size(); ++n) {
        const L pi = std::exp(lw[n] - top) / Z;
        if (static_cast<int>(n) < M) {
            r.PIMD += pi, r.PSLV += pi, r.PANS += pi;
            continue;
        }
        const int k = static_cast<int>(n) - M;
        H += 1 / (s + k + 1), G += (k + 1) / (s + k + 1);
        head += term, term *= (b + k) / (k + 1) * p;
        const L answered = s / (s + k + 1);
        r.PANS += pi * answered, r.PAB += pi * (1 - answered);
        r.PSLV += pi * answered * std::max<L>(0, 1 - head);
        r.WANS += pi * answered * H / theta;
        r.WAB += pi * G / (s + k + 1) / theta;
        r.LQ += pi * k;
    }
    return r;
}

struct Case {
    double erlangs, ts;
    int agents;
    double tlce, tgtm;
};

std::string Describe(const Case& c) {
    return std::to_string(c.erlangs) + " E, " + std::to_string(c.agents) + " agents, calls " + std::to_string(c.ts) +
           ", patience " + std::to_string(c.tlce) + ", target " + std::to_string(c.tgtm);
}

ErlangAState Evaluate(const Case& c) {
    return ERLA_STATE(c.erlangs / c.ts, c.ts, c.agents, c.tlce, c.tgtm, LNPOISSONHAZARD(c.agents, c.erlangs));
}

void ExpectMatchesChain(const Case& c) {
    const ErlangAState e = Evaluate(c);
    const Chain r = ChainReference(c.erlangs / c.ts, c.ts, c.agents, c.tlce, c.tgtm);
    ASSERT_EQ(e.code, OK) << Describe(c);
    const auto share = [&](const char* what, double v, long double ref) {
        EXPECT_NEAR(v, static_cast<double>(ref), 1e-12) << what << ", " << Describe(c);
    };
    const auto wait = [&](const char* what, double v, long double ref) {
        EXPECT_NEAR(v, static_cast<double>(ref), 1e-10 * static_cast<double>(ref) + 1e-300) << what << ", "
                                                                                            << Describe(c);
    };
    share("answered at once", e.PIMD, r.PIMD);
    share("answered in time", e.PSLV, r.PSLV);
    share("answered", e.PANS, r.PANS);
    share("abandoned", e.PAB, r.PAB);
    wait("wait of the answered", e.WANS, r.WANS);
    wait("wait of those who abandon", e.WAB, r.WAB);
    wait("queue", e.LQ, r.LQ);
    // The searches' shares, summed over the states at small traffic, the integrals above.
    const ErlangAShares f = ERLA_SHARES(c.erlangs / c.ts, c.ts, c.agents, c.tlce, c.tgtm,
                                        LNPOISSONHAZARD(c.agents, c.erlangs));
    ASSERT_EQ(f.code, OK) << Describe(c);
    share("answered in time, searched", f.PSLV, r.PSLV);
    share("abandoned, searched", f.PAB, r.PAB);
}

// Small and large queues, patience from a second to a day, agents far below, at and far above the traffic.
TEST(ErlangA, EveryMeasureIsTheChainsOwn) {
    const Case cases[] = {
        {20, 180, 20, 120, 20},      {20, 180, 15, 120, 20},     {20, 180, 30, 120, 20},    {200, 180, 200, 120, 20},
        {1000, 180, 1000, 60, 20},   {1000, 180, 815, 60, 20},   {0.1, 180, 1, 1, 20},      {5, 180, 1, 60, 20},
        {50, 180, 60, 3600, 20},     {100, 180, 50, 10, 20},     {1, 3600, 1, 1, 20},       {20, 180, 20, 86400, 20},
        {2000, 180, 1000, 600, 20},  {20, 180, 2, 120, 0},       {20, 180, 60, 120, 3600},  {0.5, 30, 3, 1, 0.5},
        {10000, 180, 9900, 120, 20}, {30000, 60, 30500, 30, 10}, {100000, 180, 99800, 120, 20},
        {100000, 180, 101000, 5, 2}, {40, 600, 10, 86400, 60},   {300, 20, 290, 2, 100},
        // patience a thousandth of a second: next to no queue, the peak of the integrand far out
        {4.2, 405, 2, 0.0014, 2700}, {1.4, 2800, 1, 0.002, 0.1},
        // next to no calls a patience: the integrals in closed form from the start
        {1e-20, 180, 3, 3600, 20}, {1e-12, 180, 1, 1e6, 20},
    };
    for (const Case& c : cases) ExpectMatchesChain(c);
}

// What the integrals add up to whatever the inputs: every caller answered or abandoned, answered in time between
// answered at once and answered at all, abandoned in time no more than abandoned, and the queue by Little's law.
TEST(ErlangA, SharesAddUpAndWaitsObeyLittlesLaw) {
    std::mt19937_64 rng(20261214);
    const auto log_uniform = [&](double lo, double hi) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng));
    };
    for (int i = 0; i < 2000; ++i) {
        const double erlangs = log_uniform(0.1, 1e6), ts = log_uniform(1, 3600);
        const Case c{erlangs, ts, static_cast<int>(std::max(1.0, std::round(erlangs * log_uniform(0.05, 20)))),
                     log_uniform(1e-3, 86400), log_uniform(1e-3, 7200)};
        const ErlangAState e = Evaluate(c);
        ASSERT_EQ(e.code, OK) << Describe(c);
        EXPECT_NEAR(e.PANS + e.PAB, 1, 1e-14) << Describe(c);
        EXPECT_LE(e.PIMD, e.PSLV + 1e-15) << Describe(c);
        EXPECT_LE(e.PSLV, e.PANS + 1e-15) << Describe(c);
        EXPECT_LE(e.PABW, e.PAB + 1e-15) << Describe(c);
        EXPECT_NEAR(e.LQ, c.erlangs / c.ts * (e.WANS + e.WAB), 1e-13 * e.LQ) << Describe(c);
        // An abandoning caller waits her patience unless she is answered first: the abandonment flow is the
        // queue over the mean patience.
        EXPECT_NEAR(e.PAB * c.erlangs / c.ts, e.LQ / c.tlce, 1e-9 * e.LQ / c.tlce + 1e-300) << Describe(c);
        // The searches' shares, by state sums, closed forms or the integrals as the traffic goes: the same.
        const ErlangAShares f = ERLA_SHARES(c.erlangs / c.ts, c.ts, c.agents, c.tlce, c.tgtm,
                                            LNPOISSONHAZARD(c.agents, c.erlangs));
        ASSERT_EQ(f.code, OK) << Describe(c);
        EXPECT_NEAR(f.PSLV, e.PSLV, 1e-11) << Describe(c);
        EXPECT_NEAR(f.PAB, e.PAB, 1e-11) << Describe(c);
    }
}

// The limits of the model: callers who leave at once are the Erlang B queue; patience far beyond any wait is
// Erlang C's (there the abandoned share is the wait over the patience).
TEST(ErlangA, NoPatienceIsErlangBAndEndlessPatienceIsErlangC) {
    for (const Case& c : {Case{20, 180, 22, 0, 20}, Case{500, 60, 480, 0, 5}}) {
        const ErlangAState e = Evaluate(c);
        const double B = std::exp(LNPOISSONHAZARD(c.agents, c.erlangs));
        EXPECT_NEAR(e.PAB, B, 1e-15 * B) << Describe(c);
        EXPECT_EQ(e.PSLV, e.PANS);
        EXPECT_EQ(e.WANS + e.WAB + e.LQ, 0);
    }
    // Erlang C at 20 E on 25 agents of 180 s: P(wait) and the mean wait from the textbook formulas.
    const double U = 20;
    const int N = 25;
    double term = 1, sum = 1;
    for (int k = 1; k < N; ++k) sum += term *= U / k;
    term *= U / N;
    const double pw = term * N / (N - U) / (sum + term * N / (N - U));
    const double wait = pw * 180 / (N - U);
    for (const double tlce : {1e9, 1e12, 1e100}) {
        const ErlangAState e = Evaluate({U, 180, N, tlce, 20});
        ASSERT_EQ(e.code, OK) << tlce;
        EXPECT_NEAR(1 - e.PIMD, pw, 1e-12 + 1e3 / tlce) << tlce;
        EXPECT_NEAR(e.WANS + e.WAB, wait, 1e-9 * wait + 1e4 / tlce) << tlce;
        EXPECT_NEAR(e.PSLV, 1 - pw * std::exp(-(N - U) * 20 / 180), 1e-12 + 1e3 / tlce) << tlce;
    }
}

// Inputs whose dimensionless patience or traffic leave the double range are a fault, never a non-number.
TEST(ErlangA, OutOfRangeIsAFault) {
    EXPECT_EQ(ERLA_STATE(1, 180, 10, 1e308, 20, LNPOISSONHAZARD(10, 180)).code, INTERNAL_ERROR);
    EXPECT_EQ(ERLA_STATE(1e300, 1e10, 10, 1e10, 20, -1).code, INTERNAL_ERROR);
}

// The searches: the fewest agents whose measure meets the target, the count below misses it.
TEST(ErlangA, SearchesFindTheFewestAgents) {
    struct Row {
        double cdur, crte, itvl, tlce, tgpc, tgtm, tgab;
    };
    const Row rows[] = {{180, 200, 1800, 120, 80, 20, 5},  {180, 10000, 1800, 60, 80, 20, 2},
                        {30, 50, 3600, 10, 95, 5, 1},      {600, 1e6, 1800, 300, 90, 30, 3},
                        {180, 200, 1800, 0, 80, 20, 5}};
    for (const Row& r : rows) {
        Query q{.CDUR = r.cdur, .CRTE = r.crte, .ITVL = r.itvl, .TGTM = r.tgtm, .TGPC = r.tgpc, .TGAB = r.tgab,
                .TLCE = r.tlce};
        const Result level = ErlangA::level_agents(q);
        ASSERT_EQ(level.code, OK);
        const auto n = static_cast<int32_t>(level.value);
        EXPECT_GE(ErlangA::level(q, n).value, r.tgpc) << r.crte;
        EXPECT_LT(ErlangA::level(q, n - 1).value, r.tgpc) << r.crte;
        const Result abandon = ErlangA::abandon_agents(q);
        ASSERT_EQ(abandon.code, OK);
        const auto m = static_cast<int32_t>(abandon.value);
        EXPECT_LE(ErlangA::abandoned(q, m).value, r.tgab) << r.crte;
        EXPECT_GT(ErlangA::abandoned(q, m - 1).value, r.tgab) << r.crte;
    }
    // 1,000 erlangs, patience 60 s, 80 % in 20 s: a simulation of the queue at 815 agents gives 80.41 +- 0.51 %.
    const Query q{.CDUR = 180, .CRTE = 10000, .ITVL = 1800, .TGTM = 20, .TGPC = 80, .TLCE = 60};
    EXPECT_EQ(ErlangA::level_agents(q).value, 815);
}

}  // namespace
}  // namespace keln
