#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "codes/codes.h"
#include "models/queue_size/formulas.h"
#include "models/queue_size/model.h"

namespace keln {
namespace {

// The worked example: 200 calls of 180 s in 1,800 s (20 erlangs), 20 s target, five waiting places.
constexpr double CDUR = 180, CRTE = 200, ITVL = 1800, TGTM = 20;
constexpr double LAMBDA = CRTE / ITVL;
constexpr int32_t MXW = 5;

// The M/M/M/M+MXW queue summed state by state in long double, weights U^k / k! up to M and times U / M beyond:
// the textbook form, independent of the library's hazards and geometric sums. Long double holds the weights
// up to about 11,000 erlangs.
struct Mmck {
    long double p0 = 0, pm = 0, ploss = 0, pzw = 0, pdly = 0, lw = 0;
};
Mmck mmck(long double u, int m, int mxw) {
    std::vector<long double> w(static_cast<size_t>(m + mxw) + 1);
    w[0] = 1;
    for (int k = 1; k <= m + mxw; ++k) w[k] = w[k - 1] * u / (k <= m ? k : m);
    long double sum = 0;
    for (long double x : w) sum += x;
    Mmck r;
    r.p0 = 1 / sum;
    r.pm = w[m] / sum;
    r.ploss = w[m + mxw] / sum;
    for (int k = 0; k < m; ++k) r.pzw += w[k] / sum;
    for (int k = m; k < m + mxw; ++k) r.pdly += w[k] / sum;
    for (int k = m; k <= m + mxw; ++k) r.lw += (k - m) * w[k] / sum;
    return r;
}

// The share answered within T, term by term: a call finding j waiting needs j + 1 completions at rate M / TS,
// with probability P(Poisson(x) > j), x = T M / TS, summed from the top so that tiny tails keep their digits.
long double cdf_by_terms(long double u, int m, int mxw, long double t, long double ts) {
    const Mmck s = mmck(u, m, mxw);
    const long double x = t * m / ts;
    const int top = mxw + static_cast<int>(x + 20 * std::sqrt(x)) + 60;
    std::vector<long double> pois(static_cast<size_t>(top) + 1);
    pois[0] = std::exp(-x);
    for (int i = 1; i <= top; ++i) pois[i] = pois[i - 1] * x / i;
    std::vector<long double> above(static_cast<size_t>(top) + 2, 0);  // above[j] = P(Poisson(x) >= j)
    for (int i = top; i >= 0; --i) above[i] = above[i + 1] + pois[i];
    long double sum = 0, rho_j = 1;
    for (int j = 0; j < mxw; ++j) {
        sum += rho_j * above[j + 1];
        rho_j *= u / m;
    }
    return s.pzw + s.pm * sum;
}

long double erlang_b(int m, long double a) {
    long double b = 1;
    for (int k = 1; k <= m; ++k) b = a * b / (k + a * b);
    return b;
}

void expect_rel(double got, long double want, double rel, const char* what) {
    EXPECT_NEAR(got, static_cast<double>(want), rel * std::fabs(static_cast<double>(want)) + 1e-300) << what;
}

TEST(LqszFormulas, WorkedExampleRows) {
    struct Row {
        int32_t m;
        double ploss, pzw, pdly, w0, lw, tw, twd, cdf, wt;
    };
    const Row rows[] = {
        {22, 0.0472, 0.636, 0.317, 0.667, 0.809, 7.65, 23.0, 0.79997, 0.840},
        {25, 0.0145, 0.837, 0.149, 0.849, 0.305, 2.79, 18.5, 0.930, 0.943},
    };
    for (const Row& r : rows) {
        LqszState s;
        LQSZ_CALC(LAMBDA, CDUR, r.m, MXW, s);
        LqszWait w;
        LQSZ_WAITCDF(r.m, MXW, LAMBDA, CDUR, TGTM, w);
        EXPECT_NEAR(s.PLOSS, r.ploss, 0.00005) << r.m;
        EXPECT_NEAR(s.PZW, r.pzw, 0.0005) << r.m;
        EXPECT_NEAR(s.PDLY, r.pdly, 0.0005) << r.m;
        EXPECT_NEAR(s.W0, r.w0, 0.0005) << r.m;
        EXPECT_NEAR(s.LW, r.lw, 0.0005) << r.m;
        EXPECT_NEAR(s.TW, r.tw, 0.005) << r.m;
        EXPECT_NEAR(s.TWD, r.twd, 0.05) << r.m;
        EXPECT_NEAR(w.CDF, r.cdf, 0.0005) << r.m;
        EXPECT_NEAR(w.WT, r.wt, 0.0005) << r.m;
        EXPECT_EQ(w.PLOSS, s.PLOSS);
        EXPECT_NEAR(s.LS, (1 - s.PLOSS) * 20, 1e-12);
    }
    // 22 agents fall just short of 80 % within 20 s: the searches below turn on it.
    LqszWait w;
    LQSZ_WAITCDF(22, MXW, LAMBDA, CDUR, TGTM, w);
    EXPECT_LT(w.CDF, 0.8);
}

TEST(LqszFormulas, StateProbabilitiesMatchTheTextbookSums) {
    // Traffic from 0.1 to 10,000 erlangs, agents well below, at and above it, queue limits 0 (Erlang B) to 1,000.
    const double traffic[] = {0.1, 1, 20, 200, 700, 2000, 10000};
    const int32_t limits[] = {0, 1, 5, 100, 1000};
    for (double u : traffic) {
        const double su = std::sqrt(u);
        const double counts[] = {u / 2, u - su, u, u + su, u + 4 * su + 3};
        for (double mc : counts) {
            const int32_t m = std::max<int32_t>(1, static_cast<int32_t>(mc));
            for (int32_t mxw : limits) {
                const Mmck ref = mmck(u, m, mxw);
                LqszState s;
                LQSZ_CALC(u / 100, 100, m, mxw, s);
                SCOPED_TRACE(::testing::Message() << u << " erlangs, " << m << " agents, " << mxw << " places");
                expect_rel(s.PLOSS, ref.ploss, 1e-11, "PLOSS");
                expect_rel(s.PZW, ref.pzw, 1e-11, "PZW");
                expect_rel(s.PDLY, ref.pdly, 1e-11, "PDLY");
                expect_rel(s.PM, ref.pm, 1e-11, "PM");
                expect_rel(s.LW, ref.lw, 1e-11, "LW");
                expect_rel(s.P0, ref.p0, 1e-9, "P0");
                expect_rel(LQSZ_LOSS(u / 100, 100, m, mxw), ref.ploss, 1e-11, "LQSZ_LOSS");
            }
        }
    }
}

TEST(LqszFormulas, WaitDistributionMatchesTheTermByTermSum) {
    // Queue limits around the number of completions within T, where no closed form stands in for the sum,
    // below and above one erlang per agent; and the far sides, where the closed forms do.
    struct Row {
        double u;
        int32_t m, mxw;
        double t;
    };
    const Row rows[] = {{20, 22, 30, 245}, {20, 15, 30, 360}, {20, 25, 5, 20},  {20, 22, 400, 20},
                        {20, 18, 400, 20}, {200, 190, 60, 50}, {0.5, 1, 40, 2000}, {20, 20, 50, 400}};
    for (const Row& r : rows) {
        LqszWait w;
        LQSZ_WAITCDF(r.m, r.mxw, r.u / 180, 180, r.t, w);
        expect_rel(w.CDF, cdf_by_terms(r.u, r.m, r.mxw, r.t, 180), 1e-11, "CDF");
    }
}

// The same term-by-term sum for waiting rooms and completion counts far beyond what long double holds as
// plain weights: each waiting state's probability relative to the library's own P(M) (or, above one erlang
// per agent, P(M + MXW), the largest), and P(Poisson(x) > j) accumulated downward from its far upper tail.
long double wide_cdf_by_terms(double u, int32_t m, int32_t mxw, double t, double ts) {
    LqszState s;
    LQSZ_CALC(u / ts, ts, m, mxw, s);
    const long double x = static_cast<long double>(t) * m / ts;
    const long double lrho = std::log(static_cast<long double>(u) / m);
    const auto top = static_cast<int64_t>(std::max<long double>(mxw, x) + 40 * std::sqrt(x) + 100);
    long double p = std::exp(-x + top * std::log(x) - std::lgamma(static_cast<long double>(top) + 1));
    long double above = 0, sum = 0;  // above = P(Poisson(x) >= i)
    for (int64_t i = top; i >= 1; --i) {
        above += p;
        p *= i / x;
        if (i <= mxw) {
            const int64_t j = i - 1;  // calls found waiting
            sum += (lrho > 0 ? s.PLOSS * std::exp((j - mxw) * lrho) : s.PM * std::exp(j * lrho)) * above;
        }
    }
    return s.PZW + sum;
}

TEST(LqszFormulas, WaitDistributionOverManyCompletionsMatchesTheTermByTermSum) {
    // 10^5 to 2*10^6 completions within T, the queue limit among them: below, at and just around one erlang
    // per agent, and well above it, where the limit lies so far above the completions' mean that the share
    // answered in time is e^-45; and where the limit's scale N ln(rho) reaches 10^6, with the queue's weight
    // shared between the full room and the states below it; and 15,000 completions at 17 erlangs per agent.
    struct Row {
        double u;
        int32_t m, mxw;
        double t;  // with a 100 s call, t m / 100 completions
    };
    const Row rows[] = {
        {9e4, 100000, 150200, 150},     {99999.6, 100000, 99500, 100},   {1e5, 100000, 100300, 100},
        {100000.7, 100000, 101000, 100}, {100200, 100000, 100100, 100},   {105000, 100000, 103000, 100},
        {5e4, 100000, 197000, 200},      {1998000, 2000000, 2002000, 100}, {3e5, 100000, 1000500, 1000},
        {1e7, 10, 44000, 400000},        {659387876.8470076, 38599841, 15789, 0.039998385682323424},
    };
    for (const Row& r : rows) {
        LqszWait w;
        LQSZ_WAITCDF(r.m, r.mxw, r.u / 100, 100, r.t, w);
        expect_rel(w.CDF, wide_cdf_by_terms(r.u, r.m, r.mxw, r.t, 100), 1e-12, "CDF");
    }
}

TEST(LqszFormulas, LimitsTowardsErlangBAndErlangC) {
    // No waiting room: the Erlang B loss (15.9 % for 20 erlangs on 20 agents), no wait.
    LqszState s;
    LQSZ_CALC(LAMBDA, CDUR, 20, 0, s);
    EXPECT_NEAR(s.PLOSS, 0.159, 0.0005);
    expect_rel(s.PLOSS, erlang_b(20, 20), 1e-13, "Erlang B");
    EXPECT_EQ(s.TW, 0);
    EXPECT_EQ(s.TWD, 0);
    EXPECT_EQ(s.LW, 0);
    EXPECT_EQ(s.W0, 1);
    // A room as large as a 32-bit count allows: Erlang C, C = M B / (M - U (1 - B)).
    for (int32_t m : {21, 25, 40}) {
        const long double b = erlang_b(m, 20);
        const long double c = m * b / (m - 20 * (1 - b));
        LQSZ_CALC(LAMBDA, CDUR, m, INT32_MAX, s);
        expect_rel(s.PDLY, c, 1e-12, "C");
        expect_rel(s.LW, c * 20 / (m - 20), 1e-11, "LW");
        expect_rel(s.TWD, 180.0L / (m - 20), 1e-11, "TWD");
        EXPECT_EQ(s.PLOSS, 0);
        LqszWait w;
        LQSZ_WAITCDF(m, INT32_MAX, LAMBDA, CDUR, TGTM, w);
        expect_rel(w.CDF, 1 - c * std::exp(-(m - 20) * 20.0L / 180), 1e-12, "service level");
    }
}

TEST(LqszFormulas, NoTrafficOrNoAgents) {
    EXPECT_EQ(LQSZ_LOSS(LAMBDA, CDUR, 0, MXW), 1);
    EXPECT_EQ(LQSZ_LOSS(0, CDUR, 7, MXW), 0);
    LqszWait w;
    LQSZ_WAITCDF(7, MXW, 0, CDUR, TGTM, w);
    EXPECT_EQ(w.CDF, 1);
    EXPECT_EQ(w.PZW, 0);
    LQSZ_WAITCDF(0, MXW, LAMBDA, CDUR, TGTM, w);
    EXPECT_EQ(w.CDF, 0);
    EXPECT_EQ(w.PLOSS, 1);
    LqszState s;
    LQSZ_CALC(LAMBDA, CDUR, 0, MXW, s);
    EXPECT_EQ(s.PLOSS, 1);
    EXPECT_EQ(s.LW, MXW);
}

TEST(LqszFormulas, AnyTrafficAndAnyQueueLimit) {
    // Far beyond the range of the unscaled sums: every probability finite, the states add up to 1, and the
    // carried traffic is what the busy agents carry. Agents below the traffic with an endless room: every
    // agent busy, the room always full.
    const double traffic[] = {1e5, 1e7};
    const int32_t limits[] = {0, 10, 1000000, INT32_MAX};
    for (double u : traffic) {
        const double su = std::sqrt(u);
        for (double mc : {u / 2, u - su, u, u + 3 * su, 2 * u}) {
            for (int32_t mxw : limits) {
                const int32_t m = static_cast<int32_t>(mc);
                LqszState s;
                LQSZ_CALC(u / 100, 100, m, mxw, s);
                SCOPED_TRACE(::testing::Message() << u << " erlangs, " << m << " agents, " << mxw << " places");
                for (double p : {s.PLOSS, s.PZW, s.PDLY, s.LW, s.TW, s.TWD, s.P0}) EXPECT_TRUE(std::isfinite(p));
                EXPECT_NEAR(s.PLOSS + s.PZW + s.PDLY, 1, 1e-12);
                EXPECT_LE(s.LW, mxw);
                LqszWait w;
                LQSZ_WAITCDF(m, mxw, u / 100, 100, 20, w);
                EXPECT_GE(w.CDF, s.PZW * (1 - 1e-12));
                EXPECT_LE(w.CDF, 1 - s.PLOSS + 1e-12);
                if (mc < u && mxw == INT32_MAX) {
                    EXPECT_NEAR(s.LS, m, 1e-9 * m);
                    EXPECT_NEAR(s.PLOSS, 1 - m / u, 1e-9);
                }
            }
        }
    }
}

TEST(LqszFormulas, TargetTimeBeyondTheRangeOfCompletions) {
    // T M / TS leaves the double range: every call that waits is answered in time, nothing is NaN.
    LqszWait w;
    LqszState s;
    LQSZ_WAITCDF(1000000, 10, 5, 100, 1e306, w);
    LQSZ_CALC(5, 100, 1000000, 10, s);
    EXPECT_NEAR(w.CDF, s.PZW + s.PDLY, 1e-15);
    EXPECT_NEAR(w.WT, 1, 1e-15);
}

// The searches return the fewest agents that meet the target: the count found meets it, one fewer does not.
TEST(LqszSearches, FewestAgentsThatMeetTheTarget) {
    const Result loss = LQSZ_AGTSFORLOSS(0.01, LAMBDA, CDUR, MXW);
    EXPECT_EQ(loss.value, 26);
    EXPECT_EQ(loss.code, OK);
    EXPECT_EQ(LQSZ_AGTSFORCDF(0.80, TGTM, LAMBDA, CDUR, MXW).value, 23);
    EXPECT_EQ(LQSZ_AGTSFORCDF(0.90, TGTM, LAMBDA, CDUR, MXW).value, 25);
    struct Row {
        double u, target;
        int32_t mxw;
    };
    // Targets met only well above the traffic, near it, and below it (a loss of 40 % needs fewer agents than
    // erlangs); a loss of 0 is met once the loss underflows.
    const Row rows[] = {{0.3, 0.001, 3}, {20, 0.4, 5}, {200, 0.02, 10}, {2000, 0.001, 50}, {20000, 0.01, 5},
                        {20000, 0.5, 1000}, {100000, 0.001, 20}, {50, 0.0, 2}};
    for (const Row& r : rows) {
        const Result found = LQSZ_AGTSFORLOSS(r.target, r.u / 100, 100, r.mxw);
        ASSERT_EQ(found.code, OK) << r.u;
        const int32_t m = static_cast<int32_t>(found.value);
        EXPECT_LE(LQSZ_LOSS(r.u / 100, 100, m, r.mxw), r.target) << r.u;
        if (m > 1) {
            EXPECT_GT(LQSZ_LOSS(r.u / 100, 100, m - 1, r.mxw), r.target) << r.u;
        }
        const double level = 1 - r.target;
        const Result reached = LQSZ_AGTSFORCDF(level, 20, r.u / 100, 100, r.mxw);
        ASSERT_EQ(reached.code, OK) << r.u;
        const int32_t n = static_cast<int32_t>(reached.value);
        LqszWait w;
        LQSZ_WAITCDF(n, r.mxw, r.u / 100, 100, 20, w);
        EXPECT_GE(w.CDF, level) << r.u;
        if (n > 1) {
            LQSZ_WAITCDF(n - 1, r.mxw, r.u / 100, 100, 20, w);
            EXPECT_LT(w.CDF, level) << r.u;
        }
    }
}

TEST(LqszSearches, TargetsNoCountCanMeet) {
    for (const Result& r :
         {LQSZ_AGTSFORCDF(1.01, TGTM, LAMBDA, CDUR, MXW), LQSZ_AGTSFORLOSS(-0.01, LAMBDA, CDUR, MXW)}) {
        EXPECT_EQ(r.value, 0);
        EXPECT_EQ(r.code, ITERATIONS_EXCEEDED);
    }
    // Every call answered in time is reachable: the share reaches 1 exactly once the loss underflows.
    const Result all = LQSZ_AGTSFORCDF(1.0, TGTM, LAMBDA, CDUR, MXW);
    EXPECT_GT(all.value, 22);
    EXPECT_EQ(all.code, OK);
}

struct Record {
    double ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE;
    int32_t ECDE;
};
Record perf(double crte, double tgtm, int32_t agts, int32_t mxqz, double cdur = CDUR) {
    Record r{};
    LqszPerf(cdur, crte, ITVL, tgtm, agts, mxqz, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY,
             &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}

TEST(LqszMeasures, PerformanceRecords) {
    Record r = perf(CRTE, TGTM, 22, MXW);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_EQ(r.ELGS, 20);
    EXPECT_NEAR(r.COFU, 90.9, 0.05);
    EXPECT_NEAR(r.CUTL, 86.6, 0.05);
    EXPECT_NEAR(r.CIMD, 63.6, 0.05);
    EXPECT_LT(r.CSLV, 80);
    EXPECT_GT(r.CSLV, 79.99);
    EXPECT_NEAR(r.CLTE, 15.3, 0.05);
    EXPECT_NEAR(r.CBSY, 4.72, 0.005);
    EXPECT_NEAR(r.ATME, 7.65, 0.005);
    EXPECT_NEAR(r.DLAY, 23.0, 0.05);
    EXPECT_NEAR(r.QSZE, 0.809, 0.0005);
    EXPECT_NEAR(r.DLAY, (100 - r.CBSY) * r.ATME / (100 - r.CBSY - r.CIMD), 1e-9);
    // No waiting room on 20 agents: Erlang B.
    r = perf(CRTE, TGTM, 20, 0);
    EXPECT_NEAR(r.CBSY, 15.9, 0.05);
    EXPECT_NEAR(r.CIMD, 84.1, 0.05);
    EXPECT_EQ(r.CIMD, r.CSLV);
    EXPECT_EQ(r.ATME, 0);
    EXPECT_EQ(r.DLAY, 0);
    EXPECT_EQ(r.QSZE, 0);
    // Traffic and no agents: every call lost behind a full room.
    r = perf(CRTE, TGTM, 0, MXW);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_EQ(r.CBSY, 100);
    EXPECT_EQ(r.QSZE, MXW);
    EXPECT_EQ(r.CSLV + r.CIMD + r.CLTE + r.ATME + r.DLAY + r.COFU + r.CUTL, 0);
    // Agents and no calls: all (none) answered in time; the single measure says 0.
    r = perf(0, TGTM, 5, MXW);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_EQ(r.CSLV, 100);
    EXPECT_EQ(r.CBSY + r.CIMD + r.CLTE + r.ATME + r.DLAY + r.QSZE + r.CUTL, 0);
    int32_t e;
    EXPECT_EQ(LqszSvcLevel(CDUR, 0, ITVL, TGTM, 5, MXW, &e), 0);
    EXPECT_EQ(perf(0, TGTM, 0, MXW).ECDE, ZERO_ZERO);
    // Far above the traffic hardly anybody waits, and 100 - CBSY - CIMD cancels to rounding noise; the delay of
    // those who do wait is still (1 + the mean number ahead of them) service completions at rate 90 / 180 s.
    // At 400 agents the loss itself underflows.
    for (int32_t agts : {90, 400}) {
        r = perf(CRTE, TGTM, agts, MXW);
        double ahead = 0, weight = 0;
        for (int j = 0; j < MXW; ++j) {
            ahead += j * std::pow(20.0 / agts, j);
            weight += std::pow(20.0 / agts, j);
        }
        EXPECT_NEAR(r.DLAY, (1 + ahead / weight) * 180 / agts, 1e-9) << agts;
    }
}

TEST(LqszMeasures, RatesSearchesAndTheirCodes) {
    int32_t e;
    EXPECT_NEAR(LqszLossRate(CDUR, CRTE, ITVL, 22, MXW, &e), 4.72, 0.005);
    EXPECT_NEAR(LqszSvcLevel(CDUR, CRTE, ITVL, TGTM, 25, MXW, &e), 93.0, 0.05);
    EXPECT_EQ(LqszLossRate(CDUR, CRTE, ITVL, 0, MXW, &e), 100);
    EXPECT_EQ(LqszSvcLevel(CDUR, CRTE, ITVL, TGTM, 0, MXW, &e), 0);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(LqszLossRate(CDUR, 0, ITVL, 0, MXW, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    EXPECT_EQ(LqszAgtsLoss(CDUR, CRTE, ITVL, 1, MXW, &e), 26);
    EXPECT_EQ(LqszAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, MXW, &e), 23);
    EXPECT_EQ(LqszAgtsSlvl(CDUR, CRTE, ITVL, 90, TGTM, MXW, &e), 25);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(LqszAgtsLoss(CDUR, 0, ITVL, 1, MXW, &e), 0);
    EXPECT_EQ(e, OK);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Bad {
        double cdur, crte, tgtm, target;
        int32_t agts, mxqz;
    };
    // Calls shorter than one time unit, negative or non-finite inputs, targets outside 0..100.
    const Bad bad[] = {{0.5, CRTE, TGTM, 1, 22, MXW}, {CDUR, -1, TGTM, 1, 22, MXW}, {CDUR, CRTE, -1, 1, 22, MXW},
                       {CDUR, CRTE, TGTM, 1, -1, MXW}, {CDUR, CRTE, TGTM, 1, 22, -1}, {nan, CRTE, TGTM, 1, 22, MXW},
                       {CDUR, CRTE, nan, 1, 22, MXW}};
    for (const Bad& b : bad) {
        Record r = perf(b.crte, b.tgtm, b.agts, b.mxqz, b.cdur);
        EXPECT_EQ(r.ECDE, INVALID_INPUT);
        EXPECT_EQ(r.ELGS, 0);
        EXPECT_EQ(LqszSvcLevel(b.cdur, b.crte, ITVL, b.tgtm, b.agts, b.mxqz, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT);
    }
    for (double t : {-1.0, 100.5, nan}) {
        EXPECT_EQ(LqszAgtsLoss(CDUR, CRTE, ITVL, t, MXW, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT) << t;
        EXPECT_EQ(LqszAgtsSlvl(CDUR, CRTE, ITVL, t, TGTM, MXW, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT) << t;
    }
    EXPECT_EQ(LqszAgtsLoss(CDUR, CRTE, ITVL, 1, -1, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    // Traffic beyond the double range is a fault, not a number.
    EXPECT_EQ(LqszLossRate(1e300, 1e300, ITVL, 5, MXW, &e), 0);
    EXPECT_EQ(e, INTERNAL_ERROR);
}

}  // namespace
}  // namespace keln
