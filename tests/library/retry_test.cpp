#include <gtest/gtest.h>

#include <cmath>

#include "codes/codes.h"
#include "models/erlang_b/model.h"
#include "models/retry/formulas.h"
#include "models/retry/model.h"

namespace keln {
namespace {

// The worked example: 200 fresh calls of 180 s in 1,800 s (20 erlangs); callers make 3 attempts on average
// before giving up, so a blocked caller retries with probability 2/3.
constexpr double CDUR = 180, CRTE = 200, ITVL = 1800, RABA = 3;
constexpr double LAMBDA = CRTE / ITVL, H = 2.0 / 3;

// The blocking solved independently: the root of E(M, U / (1 - H B)) = B by bisection in long double, with the
// Erlang B loss E by its recurrence.
long double erlang_b(int m, long double a) {
    long double b = 1;
    for (int k = 1; k <= m; ++k) b = a * b / (k + a * b);
    return b;
}
long double blocking(int m, long double u, long double h) {
    long double lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const long double b = (lo + hi) / 2;
        (erlang_b(m, u / (1 - h * b)) > b ? lo : hi) = b;
    }
    return (lo + hi) / 2;
}

TEST(EbexFormulas, WorkedExamples) {
    struct Row { int32_t m; double pblock, pabnd, attempts, retries, rho, within3; };
    const Row rows[] = {
        {18, 0.380, 0.169, 1.34, 0.339, 0.923, 0.817},
        {20, 0.263, 0.106, 1.21, 0.212, 0.894, 0.889},
        {25, 0.0646, 0.0225, 1.05, 0.0450, 0.782, 0.977},
    };
    for (const Row& r : rows) {
        EbexState s;
        const int32_t code = EBEX_CALC(LAMBDA, CDUR, r.m, H, s);
        SCOPED_TRACE(r.m);
        EXPECT_EQ(code, OK);
        EXPECT_NEAR(s.PBLOCK, r.pblock, 0.0005 * r.pblock / 0.1);
        EXPECT_NEAR(s.PABND, r.pabnd, 0.0005 * r.pabnd / 0.1);
        EXPECT_NEAR(s.AVGATTEMPTS, r.attempts, 0.005);
        EXPECT_NEAR(s.RETRYRATIO, r.retries, 0.0005 * r.retries / 0.1);
        EXPECT_NEAR(s.RHO, r.rho, 0.0005);
        EXPECT_NEAR(RTCM_ANSWERCDF(3, s.PBLOCK, H), r.within3, 0.0005);
        EXPECT_NEAR(RTCM_ANSWERCDF(1, s.PBLOCK, H), s.PIMED, 1e-15);
        EXPECT_NEAR(s.PBLOCK, static_cast<double>(blocking(r.m, 20, H)), 5e-6);
    }
}

TEST(EbexFormulas, BlockingAgainstAnIndependentSolution) {
    // One agent has the closed form H B^2 - (1 + U) B + U = 0. The first pass alone gives the plain loss
    // U / (1 + U); for 1 erlang that is exactly 0.5, the old starting guess, which must not end the iteration.
    for (double u : {0.3, 1.0, 1.0001, 4.0}) {
        for (double h : {0.0, 0.3, 2.0 / 3, 0.95}) {
            const double closed = h == 0 ? u / (1 + u) : ((1 + u) - std::sqrt((1 + u) * (1 + u) - 4 * h * u)) / (2 * h);
            const Result b = EBEX_PROBBLOCK(u / 60, 60, 1, h);
            EXPECT_EQ(b.code, OK);
            EXPECT_NEAR(b.value, closed, 2e-5) << u << " erlangs, retry " << h;
        }
    }
    for (int m : {2, 7, 30, 60}) {
        for (double u : {0.4 * m, 0.9 * m, 1.0 * m, 1.6 * m}) {
            for (double h : {0.1, 0.5, 0.9}) {
                const Result b = EBEX_PROBBLOCK(u / 100, 100, m, h);
                EXPECT_EQ(b.code, OK);
                EXPECT_NEAR(b.value, static_cast<double>(blocking(m, u, h)), 2e-5) << m << " " << u << " " << h;
            }
        }
    }
}

TEST(EbexFormulas, NoRetriesIsErlangB) {
    EbexState s;
    EBEX_CALC(LAMBDA, CDUR, 20, 0, s);
    EXPECT_NEAR(s.PBLOCK, 0.159, 0.0005);
    EXPECT_NEAR(s.PBLOCK, static_cast<double>(erlang_b(20, 20)), 1e-12);
    EXPECT_EQ(s.AVGATTEMPTS, 1);
    EXPECT_EQ(s.RETRYRATIO, 0);
    EXPECT_EQ(s.PABND, s.PBLOCK);
}

TEST(EbexFormulas, EveryRetryProbabilityEnds) {
    // Callers who (almost) never give up, at agent counts around the traffic: the fixed point settles, or
    // reports that it does not, and says so when there is no steady state at all.
    for (double h : {0.999, 1 - 1e-9, 1.0}) {
        for (int m : {19, 20, 21, 25}) {
            const Result b = EBEX_PROBBLOCK(LAMBDA, CDUR, m, h);
            EXPECT_TRUE(b.code == OK || b.code == ITERATIONS_EXCEEDED || b.code == OVERLOADED) << h << " " << m;
            EXPECT_TRUE(b.value >= 0 && b.value <= 1) << h << " " << m;
            if (h == 1 && m <= 20) {
                EXPECT_EQ(b.code, OVERLOADED);
                EXPECT_EQ(b.value, 1);  // every attempt blocked
            }
            if (b.code == OK) {
                EXPECT_NEAR(b.value, static_cast<double>(blocking(m, 20, h)), 1e-4) << h << " " << m;
            }
        }
    }
    EXPECT_EQ(EBEX_PROBBLOCK(LAMBDA, CDUR, 0, 0.5).value, 1);
}

TEST(EbexFormulas, AnswerWithinAttemptsIsTheSumOfItsAttempts) {
    // Directly summed: the j-th attempt answers with probability THETA^(j-1) (1 - PBLOCK).
    for (double pb : {0.0, 1e-9, 0.3, 0.999999, 1.0}) {
        for (double h : {0.0, 1e-7, 0.5, 1.0}) {
            for (int32_t k : {0, 1, 3, 40}) {
                double sum = 0, term = 1 - pb;
                for (int32_t j = 1; j <= k; ++j, term *= h * pb) sum += term;
                EXPECT_NEAR(RTCM_ANSWERCDF(k, pb, h), sum, 1e-13 * std::max(1.0, sum)) << pb << " " << h << " " << k;
            }
        }
    }
}

TEST(EbexFormulas, AgentSearchRows) {
    struct Row { double target; int32_t tries; double h; int32_t agents; };
    const Result abandon = EBEX_AGTSFORABANDON(0.01, LAMBDA, CDUR, H);
    EXPECT_EQ(abandon.value, 28);
    EXPECT_EQ(abandon.code, OK);
    EXPECT_EQ(EBEX_AGTSFORABANDON(0.01, 0, CDUR, H).value, 0);
    EXPECT_EQ(EBEX_AGTSFORABANDON(1, LAMBDA, CDUR, H).value, 0);
    const Row rows[] = {{0.95, 3, H, 23}, {0.90, 2, H, 21}, {0.5, 3, 1.0, 21}};  // 21: just above 20 erlangs
    for (const Row& r : rows) {
        const Result found = EBEX_AGTSFORSLVL(r.target, r.tries, LAMBDA, CDUR, r.h);
        EXPECT_EQ(found.value, r.agents) << r.target;
        EXPECT_EQ(found.code, OK);
    }
}

TEST(EbexFormulas, AgentSearchesAreTheFewestCountsMeetingTheTarget) {
    for (double u : {0.4, 6.5, 90.0, 2000.0}) {
        for (double h : {0.0, 0.5, 0.9}) {
            const Result abandon = EBEX_AGTSFORABANDON(0.02, u / 100, 100, h);
            ASSERT_EQ(abandon.code, OK);
            const auto a = static_cast<int32_t>(abandon.value);
            EXPECT_LE(EBEX_PROBABANDON(u / 100, 100, a, h).value, 0.02) << u << " " << h;
            EXPECT_GT(EBEX_PROBABANDON(u / 100, 100, a - 1, h).value, 0.02) << u << " " << h;
            const Result level = EBEX_AGTSFORSLVL(0.9, 2, u / 100, 100, h);
            ASSERT_EQ(level.code, OK);
            const auto s = static_cast<int32_t>(level.value);
            EXPECT_GE(RTCM_ANSWERCDF(2, EBEX_PROBBLOCK(u / 100, 100, s, h).value, h), 0.9) << u << " " << h;
            EXPECT_LT(RTCM_ANSWERCDF(2, EBEX_PROBBLOCK(u / 100, 100, s - 1, h).value, h), 0.9) << u << " " << h;
        }
    }
}

TEST(EbexFormulas, UnreachableTargetsEndTheSearches) {
    const Result level = EBEX_AGTSFORSLVL(1.0, 3, LAMBDA, CDUR, H);  // some attempt is always blocked
    EXPECT_EQ(level.value, 0);
    EXPECT_EQ(level.code, ITERATIONS_EXCEEDED);
    const Result abandon = EBEX_AGTSFORABANDON(1e-14, LAMBDA, CDUR, H);
    EXPECT_EQ(abandon.value, 0);
    EXPECT_EQ(abandon.code, ITERATIONS_EXCEEDED);
}

// Output order of EbexPerf: ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, ATMP, CBLK, RTRT.
struct Record {
    double o[10];
    int32_t e = -1;
};
Record perf(double cdur, double crte, double itvl, double raba, int32_t tgat, int32_t agts) {
    Record r;
    for (double& x : r.o) x = -7;
    EbexPerf(cdur, crte, itvl, raba, tgat, agts, &r.o[0], &r.o[1], &r.o[2], &r.o[3], &r.o[4], &r.o[5], &r.o[6],
             &r.o[7], &r.o[8], &r.o[9], &r.e);
    return r;
}

TEST(EbexPerf, Rows) {
    constexpr double X = NAN;  // not checked
    // tol: half a unit in the last digit shown.
    struct Row { double crte, itvl, raba; int32_t tgat, agts, ecde; double o[10]; double tol = 1e-9; };
    const Row rows[] = {
        // The worked example.
        {200, 1800, 3, 3, 20, OK, {20, 100, 89.4, 73.7, 88.9, X, 10.6, 1.21, 26.3, 21.2}, 0.05},
        {200, 1800, 3, 3, 20, OK, {X, X, X, X, X, 0.481, X, X, X, X}, 0.0005},
        // No agents: every attempt blocked, every caller gives up after RABA attempts.
        {200, 1800, 3, 3, 0, OK, {20, 0, 0, 0, 0, 0, 100, 3, 100, 200}},
        // No calls: one attempt a call, nothing else.
        {0, 1800, 3, 3, 5, OK, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {0, 1800, 3, 3, 0, ZERO_ZERO, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        // No retries: Erlang B, every blocked call abandoned.
        {200, 1800, 1, 3, 20, OK, {20, 100, X, X, X, 0, 15.9, 1, 15.9, 0}, 0.05},
        // Every output cleared, the traffic too, on invalid input.
        {200, 1800, 0.8, 3, 20, INVALID_INPUT, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {200, 1800, 3, -3, 20, INVALID_INPUT, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {200, 0.5, 3, 3, 20, INVALID_INPUT, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {NAN, 1800, 3, 3, 20, INVALID_INPUT, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {200, 1800, INFINITY, 3, 20, INVALID_INPUT, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        // Callers who never give up (RABA so large that the retry probability is 1) and no more agents than
        // traffic: no steady state.
        {200, 1800, 1e17, 3, 20, OVERLOADED, {20, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.crte << " " << row.itvl << " " << row.raba << " " << row.tgat << " "
                                        << row.agts);
        const Record r = perf(CDUR, row.crte, row.itvl, row.raba, row.tgat, row.agts);
        EXPECT_EQ(r.e, row.ecde);
        for (int i = 0; i < 10; ++i) {
            if (!std::isnan(row.o[i])) {
                EXPECT_NEAR(r.o[i], row.o[i], row.tol) << i;
            }
        }
    }
    // CDUR below 1 is a valid call duration for the record, not for the service-level search.
    EXPECT_EQ(perf(0.5, CRTE, ITVL, RABA, 3, 1).e, OK);
}

TEST(EbexPerf, InvariantsOverAGrid) {
    for (double crte : {5.0, 50.0, 200.0, 1500.0}) {
        for (double raba : {1.0, 1.5, 3.0, 10.0}) {
            for (int32_t tgat : {1, 3}) {
                const double u = CDUR * crte / ITVL;
                Record prev = perf(CDUR, crte, ITVL, raba, tgat, 0);
                for (int32_t m = 1; m <= 2 * u + 5; m += std::max(1, static_cast<int32_t>(u / 15))) {
                    const Record r = perf(CDUR, crte, ITVL, raba, tgat, m);
                    SCOPED_TRACE(testing::Message() << u << " erlangs, RABA " << raba << ", TGAT " << tgat << ", " << m);
                    ASSERT_EQ(r.e, OK);
                    const double *o = r.o, *p = prev.o;
                    EXPECT_NEAR(o[7], 1 + o[9] / 100, 1e-12 * o[7]);  // attempts = 1 + retries
                    EXPECT_LE(o[6], o[8] + 1e-12);                     // abandoned <= blocked
                    EXPECT_GE(o[5], 0);                                // answered late
                    EXPECT_LE(o[3], o[4] + 1e-9);                      // immediately <= within target
                    EXPECT_LE(o[4], 100 - o[6] + 1e-9);                // within target <= answered at all
                    EXPECT_NEAR(o[4] + o[5] + o[6], 100, 1e-9);
                    EXPECT_LE(o[2], 100 + 1e-9);                       // carried utilisation
                    // More agents block, lose and retry less and answer more.
                    EXPECT_LE(o[8], p[8] + 1e-9);
                    EXPECT_LE(o[6], p[6] + 1e-9);
                    EXPECT_LE(o[7], p[7] + 1e-9);
                    EXPECT_GE(o[4], p[4] - 1e-9);
                    prev = r;
                }
            }
        }
    }
}

TEST(EbexRates, MatchTheRecordAndErlangB) {
    int32_t e = -1;
    const Record r = perf(CDUR, CRTE, ITVL, RABA, 3, 20);
    EXPECT_EQ(EbexBlocking(CDUR, CRTE, ITVL, RABA, 20, &e), r.o[8]);
    EXPECT_EQ(EbexAbndRate(CDUR, CRTE, ITVL, RABA, 20, &e), r.o[6]);
    EXPECT_EQ(EbexSvcLevel(CDUR, CRTE, ITVL, RABA, 3, 20, &e), r.o[4]);
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(EbexBlocking(CDUR, CRTE, ITVL, 1, 23, &e), ElgbLossRate(CDUR, CRTE, ITVL, 23, &e), 1e-12);
    struct Row { double crte, raba; int32_t tgat, agts; double blocking, abandon, within; int32_t ecde; };
    const Row rows[] = {
        {200, 3, 3, 0, 100, 100, 0, OK},  // no agents
        {0, 3, 3, 4, 0, 0, 0, OK},
        {0, 3, 3, 0, 0, 0, 0, ZERO_ZERO},
        {200, 0.8, 3, 20, 0, 0, 0, INVALID_INPUT},
        {200, 3, 3, -1, 0, 0, 0, INVALID_INPUT},
        {-200, 3, 3, 20, 0, 0, 0, INVALID_INPUT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.crte << " " << row.raba << " " << row.agts);
        EXPECT_EQ(EbexBlocking(CDUR, row.crte, ITVL, row.raba, row.agts, &e), row.blocking);
        EXPECT_EQ(e, row.ecde);
        EXPECT_EQ(EbexAbndRate(CDUR, row.crte, ITVL, row.raba, row.agts, &e), row.abandon);
        EXPECT_EQ(e, row.ecde);
        EXPECT_EQ(EbexSvcLevel(CDUR, row.crte, ITVL, row.raba, row.tgat, row.agts, &e), row.within);
        EXPECT_EQ(e, row.ecde);
    }
    EXPECT_EQ(EbexSvcLevel(CDUR, CRTE, ITVL, RABA, 0, 20, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
}

TEST(EbexAgentSearches, TargetsAndCodes) {
    struct Row { double cdur, raba, target; int32_t tgat, agents, ecde; };
    const Row abandon[] = {
        {180, 3, 1, 3, 28, OK}, {180, 3, 0, 3, 0, INVALID_INPUT}, {180, 3, -1, 3, 0, INVALID_INPUT},
        {180, 0.8, 1, 3, 0, INVALID_INPUT}, {180, 3, 150, 3, 0, OK},  // 150 %: met by no agents at all
        {180, 3, 1e-12, 3, 0, ITERATIONS_EXCEEDED},
    };
    for (const Row& r : abandon) {
        int32_t e = -1;
        EXPECT_EQ(EbexAgtsAbnd(r.cdur, CRTE, ITVL, r.raba, r.target, &e), r.agents) << r.target;
        EXPECT_EQ(e, r.ecde) << r.target;
    }
    const Row level[] = {
        {180, 3, 95, 3, 23, OK}, {180, 3, 90, 2, 21, OK},
        // RABA below 1: every blocked caller retries, and 1 - B^3 answer within 3 attempts; B solved
        // independently (bisection on the fixed point, python): 0.891 at 21 agents, 0.977 at 22.
        {180, 0.8, 95, 3, 22, OK},
        {180, 3, 100, 3, 0, ITERATIONS_EXCEEDED}, {180, 3, 100.5, 3, 0, INVALID_INPUT},
        {180, 3, 0, 3, 0, INVALID_INPUT}, {180, 3, 95, 0, 0, INVALID_INPUT}, {180, 0.4, 95, 3, 0, INVALID_INPUT},
        {0.5, 3, 95, 3, 0, INVALID_INPUT},  // calls shorter than 1
    };
    for (const Row& r : level) {
        int32_t e = -1;
        EXPECT_EQ(EbexAgtsSlvl(r.cdur, CRTE, ITVL, r.raba, r.target, r.tgat, &e), r.agents) << r.target;
        EXPECT_EQ(e, r.ecde) << r.target;
    }
    int32_t e = -1;
    EXPECT_EQ(EbexAgtsSlvl(CDUR, 0, ITVL, RABA, 95, 3, &e), 0);
    EXPECT_EQ(e, OK);
}

// Expected values of the variants: the worked examples (20 erlangs, RABA 3, TGAT 3), to the digits shown.
TEST(EbexFrac, WorkedExamples) {
    int32_t e = -1;
    EXPECT_NEAR(EbexFracBlocking(CDUR, CRTE, ITVL, RABA, 20.5, &e), 23.5, 0.05);
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(EbexFracAbndRate(CDUR, CRTE, ITVL, RABA, 20.5, &e), 9.31, 0.005);
    EXPECT_NEAR(EbexFracSvcLevel(CDUR, CRTE, ITVL, RABA, 3, 20.5, &e), 90.3, 0.05);
    double o[10];
    EbexFracPerf(CDUR, CRTE, ITVL, RABA, 3, 20.5, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &e);
    EXPECT_EQ(e, OK);
    const double expected[10] = {20, 97.6, 88.5, 76.5, 90.3, 0.351, 9.31, 1.19, 23.5, 18.6};
    const double tol[10] = {1e-12, 0.05, 0.05, 0.05, 0.05, 0.0005, 0.005, 0.005, 0.05, 0.05};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(o[i], expected[i], tol[i]) << i;
    EXPECT_NEAR(EbexFracAgtsAbnd(CDUR, CRTE, ITVL, RABA, 1, &e), 27.2, 0.05);  // whole agents: 28
    EXPECT_EQ(e, OK);
    const double x = EbexFracAgtsSlvl(CDUR, CRTE, ITVL, RABA, 95, 3, &e);    // whole agents: 23
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(x, 22.7, 0.05);
    EXPECT_NEAR(EbexFracSvcLevel(CDUR, CRTE, ITVL, RABA, 3, x, &e), 95, 1e-4);
}

TEST(EbexFrac, WholeCountsAndTheEnds) {
    int32_t e = -1, e2 = -1;
    for (int32_t m : {1, 4, 21, 30}) {
        const Record w = perf(CDUR, CRTE, ITVL, RABA, 3, m);
        double o[10];
        EbexFracPerf(CDUR, CRTE, ITVL, RABA, 3, m, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &e);
        for (int i = 0; i < 10; ++i) EXPECT_NEAR(o[i], w.o[i], 1e-9 * std::max(1.0, w.o[i])) << m << " " << i;
        EXPECT_NEAR(EbexFracBlocking(CDUR, CRTE, ITVL, RABA, m, &e), EbexBlocking(CDUR, CRTE, ITVL, RABA, m, &e2), 1e-9);
    }
    // Below one agent the curve runs to its point at no agents: everything blocked and lost, nobody answered.
    EXPECT_NEAR(EbexFracBlocking(CDUR, CRTE, ITVL, RABA, 0, &e), 100, 1e-9);
    EXPECT_NEAR(EbexFracAbndRate(CDUR, CRTE, ITVL, RABA, 0, &e), 100, 1e-9);
    EXPECT_NEAR(EbexFracSvcLevel(CDUR, CRTE, ITVL, RABA, 3, 0, &e), 0, 1e-9);
    // No calls: nothing blocked, whatever the agents.
    EXPECT_EQ(EbexFracBlocking(CDUR, 0, ITVL, RABA, 0.5, &e), 0);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(EbexFracBlocking(CDUR, 0, ITVL, RABA, 0, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
}

TEST(EbexFrac, Codes) {
    struct Row { double cdur, raba, agfr; int32_t tgat; double target; int32_t rate_code, perf_code, search_code; };
    const Row rows[] = {
        {0.5, 3, 20.5, 3, 95, OK, INVALID_INPUT, OK},  // the record needs calls of at least one time unit
        {180, 0.8, 20.5, 3, 95, INVALID_INPUT, INVALID_INPUT, INVALID_INPUT},
        {180, 3, -1, 3, 95, INVALID_INPUT, INVALID_INPUT, OK},
        {180, 3, 20.5, 0, 95, INVALID_INPUT, OK, INVALID_INPUT},
        {180, 3, 20.5, -1, 95, INVALID_INPUT, INVALID_INPUT, INVALID_INPUT},
        {180, 3, 20.5, 3, 100.5, OK, OK, INVALID_INPUT},
        {180, 3, 20.5, 3, 100, OK, OK, ITERATIONS_EXCEEDED},  // some attempt is always blocked
        {180, NAN, 20.5, 3, 95, INVALID_INPUT, INVALID_INPUT, INVALID_INPUT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cdur << " " << r.raba << " " << r.agfr << " " << r.tgat << " " << r.target);
        int32_t e = -1;
        EbexFracSvcLevel(r.cdur, CRTE, ITVL, r.raba, r.tgat, r.agfr, &e);
        EXPECT_EQ(e, r.rate_code);
        double o[10];
        for (double& x : o) x = -7;
        EbexFracPerf(r.cdur, CRTE, ITVL, r.raba, r.tgat, r.agfr, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                     &o[8], &o[9], &e);
        EXPECT_EQ(e, r.perf_code);
        if (e != OK) {
            for (double x : o) EXPECT_EQ(x, 0);
        }
        EbexFracAgtsSlvl(r.cdur, CRTE, ITVL, r.raba, r.target, r.tgat, &e);
        EXPECT_EQ(e, r.search_code);
    }
}

TEST(EbexShrk, WorkedExamples) {
    int32_t e = -1;
    EXPECT_NEAR(EbexShrkBlocking(CDUR, CRTE, ITVL, RABA, 25, 6, &e), 14.5, 0.05);
    EXPECT_EQ(e, OK);
    const double abandon = EbexShrkAbndRate(CDUR, CRTE, ITVL, RABA, 25, 6, &e);
    EXPECT_NEAR(abandon, 5.36, 0.005);
    double o[11];
    EbexShrkPerf(CDUR, CRTE, ITVL, RABA, 3, 25, 6, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                 &o[9], &o[10], &e);
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(o[0], 20, 1e-12);   // ELGS: the real calls
    EXPECT_NEAR(o[1], 80, 1e-9);    // COFU
    EXPECT_NEAR(o[2], 75.7, 0.05);  // CUTL
    EXPECT_NEAR(o[3], 10, 1e-12);   // CADH
    EXPECT_NEAR(o[5], 94.6, 0.05);  // CSLV
    EXPECT_EQ(o[7], abandon);
    EXPECT_EQ(EbexShrkAgtsAbnd(CDUR, CRTE, ITVL, RABA, 1, 6, &e), 31);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(EbexShrkAgtsSlvl(CDUR, CRTE, ITVL, RABA, 95, 3, 6, &e), 26);
    EXPECT_EQ(e, OK);
}

TEST(EbexShrk, NoShrinkageIsTheWholeAgentModel) {
    int32_t e = -1, e2 = -1;
    for (int32_t m : {0, 5, 20, 31}) {
        EXPECT_EQ(EbexShrkBlocking(CDUR, CRTE, ITVL, RABA, m, 0, &e), EbexBlocking(CDUR, CRTE, ITVL, RABA, m, &e2)) << m;
        EXPECT_EQ(e, OK);
    }
    EXPECT_EQ(EbexShrkAgtsAbnd(CDUR, CRTE, ITVL, RABA, 1, 0, &e), 28);
    EXPECT_EQ(EbexShrkAgtsSlvl(CDUR, CRTE, ITVL, RABA, 95, 3, 0, &e), 23);
    // Callers who never give up: every virtual call is carried in the end.
    EXPECT_EQ(EbexShrkAgtsSlvl(CDUR, CRTE, ITVL, 0.8, 95, 3, 0, &e), 22);
    EXPECT_EQ(e, OK);
    EXPECT_GE(EbexShrkAgtsSlvl(CDUR, CRTE, ITVL, 0.8, 95, 3, 6, &e), 22);
    EXPECT_EQ(e, OK);
}

TEST(EbexShrk, CallersWhoNeverGiveUpOverloadTheAgents) {
    // RABA so large that the retry probability is 1: every call, real or virtual, is carried in the end, and 20
    // agents cannot carry 20 erlangs and 2 more of unaccounted time. The record reports OVERLOADED with the
    // traffic of the real calls alone, as the whole-agent record does, and the unaccounted share.
    double o[11];
    int32_t e = -1;
    EbexShrkPerf(CDUR, CRTE, ITVL, 1e17, 3, 20, 6, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                 &o[9], &o[10], &e);
    EXPECT_EQ(e, OVERLOADED);
    const Record whole = perf(CDUR, CRTE, ITVL, 1e17, 3, 20);
    ASSERT_EQ(whole.e, OVERLOADED);
    EXPECT_EQ(o[0], whole.o[0]);  // ELGS: 20
    EXPECT_EQ(o[3], 10);          // CADH
}

TEST(EbexShrk, Codes) {
    struct Row { double crte; int32_t agts; double umph, raba; int32_t rate_code, search_code; };
    const Row rows[] = {
        {0, 0, 6, 3, ZERO_ZERO, OK},
        {200, 25, 60, 3, INVALID_INPUT, INVALID_INPUT},
        {200, 25, -1, 3, INVALID_INPUT, INVALID_INPUT},
        {200, 25, 6, 0.8, INVALID_INPUT, INVALID_INPUT},
        {200, -1, 6, 3, INVALID_INPUT, OK},
        {200, 25, INFINITY, 3, INVALID_INPUT, INVALID_INPUT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.crte << " " << r.agts << " " << r.umph << " " << r.raba);
        int32_t e = -1;
        EbexShrkAbndRate(CDUR, r.crte, ITVL, r.raba, r.agts, r.umph, &e);
        EXPECT_EQ(e, r.rate_code);
        double o[11];
        for (double& x : o) x = -7;
        EbexShrkPerf(CDUR, r.crte, ITVL, r.raba, 3, r.agts, r.umph, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                     &o[7], &o[8], &o[9], &o[10], &e);
        EXPECT_EQ(e, r.rate_code);
        // A fault clears every output. No calls and no agents leave the unaccounted share (CADH, 10 %), as in
        // the other models' shrinkage records, and one attempt a call (ATMP), as the whole-agent record has.
        for (int i = 0; i < 11; ++i) {
            const double expected = e != ZERO_ZERO ? 0 : i == 3 ? 10 : i == 8 ? 1 : 0;
            EXPECT_EQ(o[i], expected) << "output " << i;
        }
        EbexShrkAgtsAbnd(CDUR, r.crte, ITVL, r.raba, 1, r.umph, &e);
        EXPECT_EQ(e, r.search_code);
    }
}

}  // namespace
}  // namespace keln
