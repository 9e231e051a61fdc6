#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "codes/codes.h"
#include "models/timeout/formulas.h"
#include "models/timeout/model.h"

namespace keln {
namespace {

// The worked example: 200 calls of 180 s in 1,800 s (20 erlangs), 20 s target, 60 s maximum wait.
constexpr double CDUR = 180, CRTE = 200, ITVL = 1800, TGTM = 20, MXWT = 60;
constexpr double LAMBDA = CRTE / ITVL;

// The closed forms as the textbook writes them away from balance, with the sums over the states below M
// formed term by term in long double (the weights fit up to about 11,000 erlangs): independent of the
// library's scaled, balance-free forms.
struct Written {
    long double pc, pzw, cdf, tw, ls;
};
Written written(long double lambda, long double ts, int m, long double tau, long double t) {
    const long double u = ts * lambda, mu = 1 / ts;
    long double a = 0, s = 0, term = 1;
    for (int k = 0; k < m; ++k) {
        a += term;
        s += k * term;
        term *= u / (k + 1);
    }
    const long double b = term;  // U^M / M!
    const long double d = m * mu - lambda;
    const long double z = a + b * (lambda * std::exp(-d * tau) - m * mu) / (lambda - m * mu);
    const long double pi = b / z;
    Written w;
    w.pc = pi * std::exp(-d * tau);
    w.pzw = a / z;
    w.cdf = t >= tau ? 1 - w.pc : w.pzw + pi * m * (1 - std::exp(-(m - u) * mu * t)) / (m - u);
    w.tw = pi * (m * mu - (m * mu + d * tau * lambda) * std::exp(-d * tau)) / (d * d);
    w.ls = (1 - w.pzw) * m + s / z;
    return w;
}

long double erlang_c(int m, long double a) {
    long double b = 1;
    for (int k = 1; k <= m; ++k) b = a * b / (k + a * b);
    return m * b / (m - a * (1 - b));
}

void expect_rel(double got, long double want, double rel, const char* what) {
    EXPECT_NEAR(got, static_cast<double>(want), rel * std::fabs(static_cast<double>(want)) + 1e-300) << what;
}

TEST(CtofFormulas, WorkedExampleRows) {
    struct Row {
        double crte;
        int32_t m;
        double rhof, pc, pzw, cdf, tw, ls;
    };
    // 20 agents balance the arrivals exactly.
    const Row rows[] = {{200, 22, 0.909, 0.0361, 0.588, 0.742, 12.2, 19.3},
                        {200, 20, 1.0, 0.0772, 0.408, 0.580, 20.1, 18.5},
                        {200, 24, 0.833, 0.0140, 0.751, 0.866, 6.37, 19.7}};
    for (const Row& r : rows) {
        CtofState s;
        CTOF_CALC(r.crte / ITVL, CDUR, r.m, MXWT, TGTM, s);
        SCOPED_TRACE(::testing::Message() << r.crte << " calls, " << r.m << " agents");
        EXPECT_NEAR(s.RHOF, r.rhof, 0.0005);
        EXPECT_NEAR(s.PC, r.pc, 0.0005);
        EXPECT_NEAR(s.PZW, r.pzw, 0.0005);
        EXPECT_NEAR(s.CDF, r.cdf, 0.0005);
        EXPECT_NEAR(s.TW, r.tw, 0.05);
        EXPECT_NEAR(s.LS, r.ls, 0.05);
        EXPECT_NEAR(s.PZW + s.PWAIT + s.PC, 1, 1e-14);
        EXPECT_NEAR(CTOF_LOSS(r.crte / ITVL, CDUR, r.m, MXWT), s.PC, 1e-15);
        EXPECT_NEAR(CTOF_WAITCDF(TGTM, r.crte / ITVL, CDUR, r.m, MXWT), s.CDF, 1e-15);
    }
    // 201 calls leave them just short of balance, close to the balanced values.
    CtofState near;
    CTOF_CALC(201 / ITVL, CDUR, 20, MXWT, TGTM, near);
    EXPECT_NEAR(near.CDF, 0.571, 0.0005);
    EXPECT_NEAR(near.TW, 20.5, 0.05);
    // Balance: the limits of the closed forms, pi (1 + LAMBDA TAU) in the normaliser and TAU (1 + LAMBDA TAU / 2)
    // for the wait, as the textbook gives them.
    CtofState s;
    CTOF_CALC(LAMBDA, CDUR, 20, MXWT, TGTM, s);
    long double a = 0, term = 1;
    for (int k = 0; k < 20; ++k) {
        a += term;
        term *= 20.0L / (k + 1);
    }
    const long double pi = term / (a + term * (MXWT * LAMBDA + 1));
    expect_rel(s.PC, pi, 1e-13, "PC at balance");
    expect_rel(s.CDF, a / (a + term * (MXWT * LAMBDA + 1)) + pi * 20 * TGTM / CDUR, 1e-13, "CDF at balance");
    expect_rel(s.TW, pi * MXWT * (MXWT * LAMBDA * 0.5L + 1), 1e-13, "TW at balance");
    // Target times at and beyond the maximum wait, and 0.
    CTOF_CALC(LAMBDA, CDUR, 22, MXWT, MXWT, s);
    EXPECT_NEAR(s.CDF, 1 - s.PC, 1e-15);
    CTOF_CALC(LAMBDA, CDUR, 22, MXWT, 0, s);
    EXPECT_EQ(s.CDF, s.PZW);
}

TEST(CtofFormulas, MatchTheWrittenFormsAwayFromBalance) {
    struct Row {
        double u;
        int32_t m;
        double tau, t;
    };
    const Row rows[] = {{0.5, 1, 60, 20},   {0.5, 3, 600, 20},    {20, 8, 60, 20},      {20, 16, 600, 100},
                        {20, 22, 60, 20},   {20, 32, 3600, 20},   {200, 180, 60, 20},   {200, 215, 600, 30},
                        {2000, 1990, 30, 10}, {2000, 2100, 60, 20}, {9000, 8990, 60, 20}};
    for (const Row& r : rows) {
        const Written w = written(r.u / 180, 180, r.m, r.tau, r.t);
        CtofState s;
        CTOF_CALC(r.u / 180, 180, r.m, r.tau, r.t, s);
        SCOPED_TRACE(::testing::Message() << r.u << " erlangs, " << r.m << " agents, " << r.tau << " s");
        expect_rel(s.PC, w.pc, 1e-11, "PC");
        expect_rel(s.PZW, w.pzw, 1e-11, "PZW");
        expect_rel(s.CDF, w.cdf, 1e-11, "CDF");
        expect_rel(s.TW, w.tw, 1e-10, "TW");
        expect_rel(s.LS, w.ls, 1e-11, "LS");
    }
}

TEST(CtofFormulas, ContinuousThroughBalance) {
    // Within 1e-4 of balance the textbook switches to the limit forms; the library's one form passes through
    // balance smoothly: rates a hair either side give the balanced values to within that hair.
    CtofState at, below, above;
    CTOF_CALC(0.1, 200, 20, 600, 20, at);
    CTOF_CALC(0.1 * (1 - 1e-9), 200, 20, 600, 20, below);
    CTOF_CALC(0.1 * (1 + 1e-9), 200, 20, 600, 20, above);
    for (auto f : {&CtofState::PC, &CtofState::PZW, &CtofState::CDF, &CtofState::TW, &CtofState::LS}) {
        EXPECT_NEAR(below.*f, at.*f, 1e-6 * at.*f);
        EXPECT_NEAR(above.*f, at.*f, 1e-6 * at.*f);
    }
}

TEST(CtofFormulas, FarBelowTheTrafficAndAtAnyMaximumWait) {
    // The written e^-X overflows once (U - M) TAU / TS passes about 709; here it reaches millions. The carried
    // traffic, (1 - PC) U, is what the busy agents carry, and the shares add up to 1.
    const double traffic[] = {20, 20000, 100000};
    const double waits[] = {60, 600, 1e6};
    for (double u : traffic) {
        for (double mc : {u / 2, u - std::sqrt(u), u, u + 3 * std::sqrt(u)}) {
            for (double tau : waits) {
                const int32_t m = static_cast<int32_t>(mc);
                CtofState s;
                CTOF_CALC(u / 180, 180, m, tau, 20, s);
                SCOPED_TRACE(::testing::Message() << u << " erlangs, " << m << " agents, " << tau << " s");
                for (double v : {s.PC, s.PZW, s.CDF, s.TW, s.LS, s.P0, s.PWAIT}) EXPECT_TRUE(std::isfinite(v));
                EXPECT_NEAR(s.PZW + s.PWAIT + s.PC, 1, 1e-12);
                EXPECT_NEAR(s.LS, (1 - s.PC) * u, 1e-9 * u);
                EXPECT_LE(s.TW, tau * (1 + 1e-12));
            }
        }
    }
}

TEST(CtofFormulas, LongMaximumWaitApproachesErlangC) {
    for (int32_t m : {21, 25, 30}) {
        const long double c = erlang_c(m, 20);
        CtofState s;
        CTOF_CALC(LAMBDA, CDUR, m, 1e9, TGTM, s);
        expect_rel(s.PZW, 1 - c, 1e-12, "PZW");
        expect_rel(s.CDF, 1 - c * std::exp(-(m - 20) * TGTM / CDUR), 1e-12, "CDF");
        expect_rel(s.TW, c * CDUR / (m - 20), 1e-10, "TW");
        EXPECT_LT(s.PC, 1e-300);
    }
}

TEST(CtofFormulas, NoTrafficOrNoAgents) {
    CtofState s;
    CTOF_CALC(0, CDUR, 5, MXWT, TGTM, s);
    EXPECT_EQ(s.PZW, 1);
    EXPECT_EQ(s.CDF, 1);
    EXPECT_EQ(s.PC, 0);
    CTOF_CALC(LAMBDA, CDUR, 0, MXWT, TGTM, s);
    EXPECT_EQ(s.PC, 1);
    EXPECT_EQ(s.RHOF, 1);
    EXPECT_EQ(s.CDF, 0);
    EXPECT_EQ(CTOF_LOSS(0, CDUR, 0, MXWT), 0);
    EXPECT_EQ(CTOF_LOSS(0, CDUR, 7, MXWT), 0);
    EXPECT_EQ(CTOF_LOSS(LAMBDA, CDUR, 0, MXWT), 1);
}

TEST(CtofSearches, FewestAgentsThatMeetTheTarget) {
    EXPECT_EQ(CTOF_AGTSFORLOSS(LAMBDA, CDUR, MXWT, 0.02).value, 24);
    const Result level80 = CTOF_AGTSFORCDF(TGTM, LAMBDA, CDUR, MXWT, 0.80);
    EXPECT_EQ(level80.value, 23);
    EXPECT_EQ(level80.code, OK);
    // Up to 20,000 erlangs and beyond, with maximum waits short and long; loss targets met below the traffic.
    struct Row {
        double u, tau, target;
    };
    const Row rows[] = {{0.2, 60, 0.01}, {20, 600, 0.3},    {200, 60, 0.02},   {2000, 600, 0.01},
                        {20000, 60, 0.02}, {20000, 600, 0.05}, {20000, 36000, 0.001}, {100000, 600, 0.01}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.u << " erlangs, " << r.tau << " s");
        const double lambda = r.u / 180;
        const Result found = CTOF_AGTSFORLOSS(lambda, 180, r.tau, r.target);
        ASSERT_EQ(found.code, OK);
        const int32_t m = static_cast<int32_t>(found.value);
        EXPECT_LE(CTOF_LOSS(lambda, 180, m, r.tau), r.target);
        if (m > 1) {
            EXPECT_GT(CTOF_LOSS(lambda, 180, m - 1, r.tau), r.target);
        }
        const double level = 1 - r.target;
        const Result reached = CTOF_AGTSFORCDF(20, lambda, 180, r.tau, level);
        ASSERT_EQ(reached.code, OK);
        const int32_t n = static_cast<int32_t>(reached.value);
        EXPECT_GE(CTOF_WAITCDF(20, lambda, 180, n, r.tau), level);
        if (n > 1) {
            EXPECT_LT(CTOF_WAITCDF(20, lambda, 180, n - 1, r.tau), level);
        }
    }
    // A share above 1 is met by no count.
    const Result none = CTOF_AGTSFORCDF(TGTM, LAMBDA, CDUR, MXWT, 1.5);
    EXPECT_EQ(none.value, 0);
    EXPECT_EQ(none.code, ITERATIONS_EXCEEDED);
}

struct Record {
    double ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE;
    int32_t ECDE;
};
Record perf(double crte, int32_t agts, double mxwt = MXWT, double tgtm = TGTM) {
    Record r{};
    LwtmPerf(CDUR, crte, ITVL, tgtm, agts, mxwt, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY,
             &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}

TEST(LwtmMeasures, PerformanceRecords) {
    struct Row {
        int32_t agts;
        double cofu, cutl, cimd, cslv, clte, cbsy, atme, dlay, qsze;
    };
    // DLAY is the mean of the answered waits, an exponential at rate M / TS - LAMBDA cut at MXWT: at 20 agents
    // on 20 erlangs the rate is 0 and the waits are uniform, MXWT / 2. QSZE is LAMBDA ATME (Little's law).
    const Row rows[] = {{22, 90.9, 87.6, 58.8, 74.2, 22.2, 3.61, 12.2, 26.7, 1.36},
                        {20, 100, 92.3, 40.8, 58.0, 34.3, 7.72, 20.1, 30.0, 2.23}};
    for (const Row& w : rows) {
        const Record r = perf(CRTE, w.agts);
        SCOPED_TRACE(w.agts);
        EXPECT_EQ(r.ECDE, OK);
        EXPECT_EQ(r.ELGS, 20);
        EXPECT_NEAR(r.COFU, w.cofu, 0.05);
        EXPECT_NEAR(r.CUTL, w.cutl, 0.05);
        EXPECT_NEAR(r.CIMD, w.cimd, 0.05);
        EXPECT_NEAR(r.CSLV, w.cslv, 0.05);
        EXPECT_NEAR(r.CLTE, w.clte, 0.05);
        EXPECT_NEAR(r.CBSY, w.cbsy, 0.005);
        EXPECT_NEAR(r.ATME, w.atme, 0.05);
        EXPECT_NEAR(r.DLAY, w.dlay, 0.05);
        EXPECT_NEAR(r.QSZE, w.qsze, 0.005);
        EXPECT_NEAR(r.QSZE, LAMBDA * r.ATME, 1e-12);
    }
    // Traffic and no agents: everything overflows after the whole maximum wait; nobody is delayed and answered.
    Record r = perf(CRTE, 0);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_EQ(r.COFU, 100);
    EXPECT_EQ(r.CBSY, 100);
    EXPECT_NEAR(r.QSZE, LAMBDA * MXWT, 1e-12);
    EXPECT_EQ(r.CUTL + r.CIMD + r.CSLV + r.CLTE + r.ATME + r.DLAY, 0);
    EXPECT_EQ(perf(0, 0).ECDE, ZERO_ZERO);
    r = perf(0, 5);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_EQ(r.COFU + r.CSLV + r.CBSY + r.QSZE, 0);
    // Far above the traffic 100 - CBSY - CIMD cancels to nothing; the delay of those who wait is still the
    // mean of a wait at rate b = M / TS - LAMBDA cut at MXWT, 1 / b - MXWT / (e^(b MXWT) - 1).
    for (int32_t agts : {68, 90, 400}) {
        r = perf(CRTE, agts);
        const double b = (agts - 20) / CDUR;
        EXPECT_NEAR(r.DLAY, 1 / b - MXWT / std::expm1(b * MXWT), 1e-12 / b) << agts;
    }
}

// The queue as it runs: Poisson arrivals, exponential service, first come first served, and a caller who cannot
// start within MXWT leaves then. In arrival order each caller takes the agent that frees first, or leaves; the
// queue's time-average length is the time spent waiting by every caller (the leavers' MXWT included) over the
// time run, and the delay the mean wait of those answered after a wait.
struct Simulated {
    double queue, delay, overflow;
};
Simulated simulate(double erlangs, int agents, double mxwt, int calls, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::exponential_distribution<double> gap(erlangs / CDUR), service(1 / CDUR);
    std::priority_queue<double, std::vector<double>, std::greater<>> free_at;
    for (int k = 0; k < agents; ++k) free_at.push(0);
    double t = 0, waited = 0, delayed_wait = 0;
    long delayed = 0, overflowed = 0;
    for (int n = 0; n < calls; ++n) {
        t += gap(rng);
        const double start = std::max(t, free_at.top());
        if (start - t > mxwt) {
            waited += mxwt;
            ++overflowed;
            continue;
        }
        free_at.pop();
        free_at.push(start + service(rng));
        waited += start - t;
        if (start > t) delayed_wait += start - t, ++delayed;
    }
    return {waited / t, delayed_wait / static_cast<double>(delayed), 100.0 * static_cast<double>(overflowed) / calls};
}

TEST(LwtmMeasures, QueueAndDelayAgreeWithTheQueueAsItRuns) {
    // Below, at and above the agents' capacity, with short and long maximum waits; 2*10^6 calls each, so the
    // simulated figures hold to about 1 % (the overflow share checks the run itself).
    struct Row {
        double erlangs;
        int agents;
        double mxwt;
    };
    const Row rows[] = {{20, 25, 10}, {20, 18, 10}, {20, 22, 60}, {20, 20, 60}, {200, 190, 30}};
    for (const Row& row : rows) {
        const Record r = perf(row.erlangs * ITVL / CDUR, row.agents, row.mxwt);
        ASSERT_EQ(r.ECDE, OK);
        const Simulated s = simulate(row.erlangs, row.agents, row.mxwt, 2000000, 20261213);
        const std::string at = std::to_string(row.erlangs) + " E on " + std::to_string(row.agents) + ", MXWT " +
                               std::to_string(row.mxwt);
        EXPECT_NEAR(r.CBSY, s.overflow, 0.03 * s.overflow + 0.02) << at;
        EXPECT_NEAR(r.QSZE, s.queue, 0.03 * s.queue) << at;
        EXPECT_NEAR(r.DLAY, s.delay, 0.03 * s.delay) << at;
    }
}

TEST(LwtmMeasures, TargetAtOrBeyondTheMaximumWait) {
    // No call waits longer than MXWT, so every answered call is answered within any target from MXWT on: the
    // level is the share answered, 100 - the overflow %, and nobody is late. Expected: the textbook closed form
    // of the overflow probability in 40 digits (tests/library/references/queue_references.py).
    struct Row { double erlangs; int32_t agts; double mxwt, level; };
    const Row rows[] = {
        {20, 21, 60, 94.6034729072033},   {20, 22, 60, 96.3932557761799},   {20, 18, 60, 86.0845358248507},
        {200, 204, 30, 98.9251112929743}, {200, 205, 30, 99.087697144163},  {2, 3, 10, 80.5281250601237},
        {2, 4, 10, 91.5622276404248},     {2000, 1998, 120, 99.8668147371882}, {2000, 1999, 120, 99.9001769661527},
    };
    for (const Row& w : rows) {
        const double crte = w.erlangs * ITVL / CDUR;
        int32_t e = -1;
        // Short of the maximum wait the target still counts: fewer calls are in time.
        EXPECT_LT(LwtmSvcLevel(CDUR, crte, ITVL, w.mxwt / 2, w.agts, w.mxwt, &e), w.level - 0.01) << w.erlangs;
        for (double tgtm : {w.mxwt, 2 * w.mxwt, 1e6}) {
            SCOPED_TRACE(testing::Message() << w.erlangs << " erlangs, " << w.agts << " agents, maximum wait "
                                            << w.mxwt << ", target " << tgtm);
            EXPECT_NEAR(LwtmSvcLevel(CDUR, crte, ITVL, tgtm, w.agts, w.mxwt, &e), w.level, 1e-9);
            EXPECT_EQ(e, OK);
            const Record r = perf(crte, w.agts, w.mxwt, tgtm);
            ASSERT_EQ(r.ECDE, OK);
            EXPECT_NEAR(r.CSLV, w.level, 1e-9);
            EXPECT_NEAR(r.CBSY, 100 - w.level, 1e-9);
            EXPECT_NEAR(r.CLTE, 0, 1e-9);
        }
    }
    // The fewest agents for a level at such a target are the fewest whose share answered reaches it, and so
    // those of the overflow search for the rest: the levels above put the answer between the two counts given.
    struct Search { double erlangs, mxwt, tgtm, tgpc; int32_t agents; };
    const Search searches[] = {
        {20, 60, 120, 95, 22},     {20, 60, 60, 95, 22},   {200, 30, 45, 99, 205},
        {2, 10, 300, 90, 4},       {2000, 120, 600, 99.9, 1999},
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(testing::Message() << s.erlangs << " erlangs, maximum wait " << s.mxwt << ", target " << s.tgtm
                                        << ", " << s.tgpc << " %");
        const double crte = s.erlangs * ITVL / CDUR;
        int32_t e = -1;
        EXPECT_EQ(LwtmAgtsSlvl(CDUR, crte, ITVL, s.tgpc, s.tgtm, s.mxwt, &e), s.agents);
        EXPECT_EQ(e, OK);
        EXPECT_EQ(LwtmAgtsLoss(CDUR, crte, ITVL, 100 - s.tgpc, s.mxwt, &e), s.agents);
    }
}

TEST(LwtmMeasures, RatesSearchesAndTheirCodes) {
    int32_t e;
    EXPECT_NEAR(LwtmSvcLevel(CDUR, CRTE, ITVL, TGTM, 22, MXWT, &e), 74.2, 0.05);
    EXPECT_NEAR(LwtmLossRate(CDUR, CRTE, ITVL, 22, MXWT, &e), 3.61, 0.005);
    EXPECT_EQ(LwtmLossRate(CDUR, CRTE, ITVL, 0, MXWT, &e), 100);
    EXPECT_EQ(LwtmSvcLevel(CDUR, CRTE, ITVL, TGTM, 0, MXWT, &e), 0);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(LwtmSvcLevel(CDUR, 0, ITVL, TGTM, 0, MXWT, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    EXPECT_EQ(LwtmAgtsLoss(CDUR, CRTE, ITVL, 2, MXWT, &e), 24);
    EXPECT_EQ(LwtmAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, MXWT, &e), 23);
    EXPECT_EQ(e, OK);
    EXPECT_GT(LwtmAgtsLoss(CDUR, CRTE, ITVL, 0, MXWT, &e), 24);  // a loss of 0 is a valid target
    EXPECT_EQ(e, OK);
    EXPECT_EQ(LwtmAgtsSlvl(CDUR, 0, ITVL, 80, TGTM, MXWT, &e), 0);
    EXPECT_EQ(e, OK);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No maximum wait, calls under one time unit, negative or non-finite inputs, out-of-range targets.
    for (double mxwt : {0.0, -1.0, nan}) {
        EXPECT_EQ(perf(CRTE, 22, mxwt).ECDE, INVALID_INPUT);
        EXPECT_EQ(LwtmLossRate(CDUR, CRTE, ITVL, 22, mxwt, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT);
    }
    EXPECT_EQ(perf(CRTE, -1).ECDE, INVALID_INPUT);
    EXPECT_EQ(perf(CRTE, 22, MXWT, -1).ECDE, INVALID_INPUT);
    EXPECT_EQ(LwtmSvcLevel(CDUR, CRTE, ITVL, -1, 22, MXWT, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    EXPECT_EQ(LwtmSvcLevel(0.5, CRTE, ITVL, TGTM, 22, MXWT, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    for (double t : {-0.5, 100.0, nan}) {
        EXPECT_EQ(LwtmAgtsLoss(CDUR, CRTE, ITVL, t, MXWT, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT) << t;
        EXPECT_EQ(LwtmAgtsSlvl(CDUR, CRTE, ITVL, t, TGTM, MXWT, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT) << t;
    }
}

}  // namespace
}  // namespace keln
