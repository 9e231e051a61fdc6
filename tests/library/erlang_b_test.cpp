#include <gtest/gtest.h>

#include <cmath>

#include "codes/codes.h"
#include "models/erlang_b/formulas.h"
#include "models/erlang_b/model.h"
#include "numerics/poisson.h"

namespace keln {
namespace {

// The worked example: 200 calls of 180 s in 1,800 s, i.e. 20 erlangs.
constexpr double CDUR = 180, CRTE = 200, ITVL = 1800;
constexpr double LAMBDA = CRTE / ITVL;

// Erlang B by its recurrence B(k) = A B(k-1) / (k + A B(k-1)) in long double: independent of the library's sums.
long double erlang_b(int64_t m, long double a) {
    long double b = 1;
    for (int64_t k = 1; k <= m; ++k) b = a * b / (k + a * b);
    return b;
}

TEST(ElgbFormulas, WorkedExamples) {
    ElgbState s;
    ELGB_CALC(LAMBDA, CDUR, 25, s);
    EXPECT_NEAR(s.PLOSS, 0.0502, 0.00005);
    EXPECT_DOUBLE_EQ(s.RHOF, 0.8);
    EXPECT_NEAR(s.RHO, 0.760, 0.0005);
    EXPECT_NEAR(s.ARVRTE, LAMBDA * (1 - s.PLOSS), 1e-15);
    EXPECT_NEAR(ELGB_LOSS(LAMBDA, CDUR, 30), 0.00846, 0.000005);
    EXPECT_NEAR(ELGB_LOSS(10.0 / 180, CDUR, 17), 0.0129, 0.00005);
    EXPECT_NEAR(ELGB_LOSS(10.0 / 180, CDUR, 18), 0.00714, 0.000005);
    EXPECT_EQ(ELGB_LOSS(0, CDUR, 5), 0);   // no traffic, no loss
    EXPECT_EQ(ELGB_LOSS(LAMBDA, CDUR, 0), 1);  // no agents lose everything
}

TEST(ElgbFormulas, LossAgainstTheRecurrenceFromATenthToHundredThousandErlangs) {
    for (double a : {0.1, 0.5, 3.7, 20.0, 99.5, 700.0, 2500.0, 10000.0, 100000.0}) {
        const int64_t spread = static_cast<int64_t>(6 * std::sqrt(a)) + 6;
        const int64_t first = std::max<int64_t>(1, static_cast<int64_t>(a) - spread);
        for (int64_t m = first; m <= static_cast<int64_t>(a) + spread; m += std::max<int64_t>(1, spread / 8)) {
            const long double ref = erlang_b(m, a);
            if (ref < 1e-7) continue;  // beyond the cut the sums stop resolving the loss
            EXPECT_NEAR(ELGB_LOSS(a / 180, 180, static_cast<int32_t>(m)), static_cast<double>(ref),
                        1e-12 * static_cast<double>(ref))
                << a << " erlangs, " << m << " agents";
        }
    }
}

TEST(ElgbFormulas, AgentSearchRows) {
    struct Row { double target, lambda, ts; int32_t agents; };
    const Row rows[] = {
        {0.01, 10.0 / 180, 180, 18},   // 0.0129 at 17 agents, 0.00714 at 18
        {0.1, 0.5 / 180, 180, 2},      // 1 agent loses 0.333, 2 agents 0.0769
        {0.01, LAMBDA, CDUR, 30},
        {0.0503, LAMBDA, CDUR, 25},    // 0.0502 at 25 agents, 0.0892 at 24
        {0.01, 0, 180, 0},             // no traffic
        {0.01, LAMBDA, 0, 0},
        {1, LAMBDA, CDUR, 0},          // a target of 1 is met by no agents at all
    };
    for (const Row& r : rows) {
        const Result found = ELGB_AGTSFORLOSS(r.target, r.lambda, r.ts);
        EXPECT_EQ(found.value, r.agents) << r.target << " " << r.lambda;
        EXPECT_EQ(found.code, OK);
    }
}

TEST(ElgbFormulas, AgentSearchIsTheFewestCountMeetingTheTarget) {
    // Targets from almost everything lost to the finest the sums resolve, traffic both sides of every branch
    // of the search (answer above or below the traffic, near it or far from it). The answer must meet the
    // target by the library's own loss and by the recurrence, and one agent fewer must miss it by both.
    for (double a : {0.1, 1.0, 7.3, 20.0, 250.5, 2000.0, 20000.0, 100000.0}) {
        for (double p : {0.9, 0.5, 0.2, 0.05, 0.01, 1e-3, 1e-5, 2e-7}) {
            const Result found = ELGB_AGTSFORLOSS(p, a / 100, 100);
            ASSERT_EQ(found.code, OK) << a << " " << p;
            const auto m = static_cast<int32_t>(found.value);
            ASSERT_GE(m, 1);
            EXPECT_LE(ELGB_LOSS(a / 100, 100, m), p) << a << " erlangs, target " << p;
            EXPECT_GT(ELGB_LOSS(a / 100, 100, m - 1), p) << a << " erlangs, target " << p;
            EXPECT_LE(erlang_b(m, a), p * (1 + 1e-10)) << a << " " << p;
            EXPECT_GT(erlang_b(m - 1, a), p * (1 - 1e-10)) << a << " " << p;
        }
    }
}

TEST(ElgbFormulas, TargetsBelowTheResolvedLossEndTheSearch) {
    const Result fine = ELGB_AGTSFORLOSS(1e-12, LAMBDA, CDUR);
    EXPECT_EQ(fine.value, 0);
    EXPECT_EQ(fine.code, ITERATIONS_EXCEEDED);
    // A traffic beyond the 32-bit agent range, with a target only counts beyond it could meet.
    const Result beyond = ELGB_AGTSFORLOSS(1e-3, 1e10, 1);
    EXPECT_EQ(beyond.value, 0);
    EXPECT_EQ(beyond.code, ITERATIONS_EXCEEDED);
    // ... while a loose target there is met within it: M agents offered U erlangs lose at least 1 - M / U.
    const Result loose = ELGB_AGTSFORLOSS(0.9, 4e9, 1);
    EXPECT_EQ(loose.code, OK);
    const auto m = static_cast<int32_t>(loose.value);
    EXPECT_NEAR(m, 4e8, 2);
    EXPECT_LE(ELGB_LOSS(4e9, 1, m), 0.9);
    EXPECT_GT(ELGB_LOSS(4e9, 1, m - 1), 0.9);
}

// Expected values: the worked example, or Erlang B by the recurrence (python, double) to the digits shown.
struct PerfRow {
    double cdur, crte, itvl;
    int32_t agts;
    int32_t ecde;
    double elgs, cofu, cutl, cbsy;
};

TEST(ElgbPerf, Rows) {
    const PerfRow rows[] = {
        {180, 200, 1800, 25, OK, 20, 80, 75.98, 5.02},
        {180, 200, 1800, 30, OK, 20, 66.67, 66.10, 0.846},
        {180, 200, 1800, 10, OK, 20, 200, 92.41, 53.80},    // offered utilisation is not capped at 100
        {180, 200, 1800, 0, OK, 20, 0, 0, 100},             // traffic and no agents: every call lost
        {180, 0, 1800, 5, OK, 0, 0, 0, 0},                  // agents and no traffic
        {180, 0, 1800, 0, ZERO_ZERO, 0, 0, 0, 0},
        {180, 200, 0.5, 25, INVALID_INPUT, 0, 0, 0, 0},
        {-1, 200, 1800, 25, INVALID_INPUT, 0, 0, 0, 0},
        {180, -1, 1800, 25, INVALID_INPUT, 0, 0, 0, 0},
        {180, 200, 1800, -1, INVALID_INPUT, 0, 0, 0, 0},
        {NAN, 200, 1800, 25, INVALID_INPUT, 0, 0, 0, 0},
        {180, INFINITY, 1800, 25, INVALID_INPUT, 0, 0, 0, 0},
        {1e300, 1e300, 1, 25, INTERNAL_ERROR, 0, 0, 0, 0},  // the traffic leaves the double range
    };
    for (const PerfRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cdur << " " << r.crte << " " << r.itvl << " " << r.agts);
        double o[4] = {-7, -7, -7, -7};
        int32_t e = -1;
        ElgbPerf(r.cdur, r.crte, r.itvl, r.agts, &o[0], &o[1], &o[2], &o[3], &e);
        EXPECT_EQ(e, r.ecde);
        EXPECT_NEAR(o[0], r.elgs, 1e-9);
        EXPECT_NEAR(o[1], r.cofu, 0.005);
        EXPECT_NEAR(o[2], r.cutl, 0.005);
        EXPECT_NEAR(o[3], r.cbsy, 0.0005 * std::max(1.0, r.cbsy));
        int32_t e2 = -1;
        const double rate = ElgbLossRate(r.cdur, r.crte, r.itvl, r.agts, &e2);
        EXPECT_EQ(e2, r.ecde);
        EXPECT_EQ(rate, o[3]);
    }
}

TEST(ElgbAgtsLoss, TargetsAndCodes) {
    struct Row { double crte, itvl, tgls; int32_t agents, ecde; };
    const Row rows[] = {
        {200, 1800, 1, 30, OK},
        {200, 1800, 99.9, 1, OK},  // the loosest target accepted
        {0, 1800, 1, 0, OK},       // no traffic: no agents, and no ZERO_ZERO here
        {200, 1800, 100, 0, INVALID_INPUT},
        {200, 1800, 0, 0, INVALID_INPUT},
        {200, 1800, -1, 0, INVALID_INPUT},
        {200, 1800, NAN, 0, INVALID_INPUT},
        {200, 0.5, 1, 0, INVALID_INPUT},
        {200, 1800, 1e-10, 0, ITERATIONS_EXCEEDED},  // finer than the loss sums resolve
    };
    for (const Row& r : rows) {
        int32_t e = -1;
        EXPECT_EQ(ElgbAgtsLoss(CDUR, r.crte, r.itvl, r.tgls, &e), r.agents) << r.tgls;
        EXPECT_EQ(e, r.ecde) << r.tgls;
    }
}

TEST(ElgbAgtsLoss, ALossExactlyAtTheTargetMeetsIt) {
    // Each whole count's own loss rate, fed back as the target, must give that count.
    for (double crte : {5.0, 200.0, 20000.0}) {
        for (int32_t m : {static_cast<int32_t>(crte * 0.08), static_cast<int32_t>(crte * 0.1) + 3}) {
            if (m < 1) continue;
            int32_t e;
            const double rate = ElgbLossRate(CDUR, crte, ITVL, m, &e);
            ASSERT_EQ(e, OK);
            if (rate > 99.9) continue;
            EXPECT_EQ(ElgbAgtsLoss(CDUR, crte, ITVL, rate, &e), m) << crte << " calls, " << m << " agents";
        }
    }
}

// Expected values of the variants: the worked examples, to the digits shown.
TEST(ElgbFrac, InterpolatesTheWholeAgentLoss) {
    int32_t e = -1;
    EXPECT_NEAR(ElgbFracLossRate(CDUR, CRTE, ITVL, 22.5, &e), 9.55, 0.005);
    EXPECT_EQ(e, OK);
    double o[4];
    ElgbFracPerf(CDUR, CRTE, ITVL, 22.5, &o[0], &o[1], &o[2], &o[3], &e);
    EXPECT_EQ(e, OK);
    EXPECT_DOUBLE_EQ(o[0], 20);
    EXPECT_NEAR(o[1], 88.9, 0.05);
    EXPECT_NEAR(o[2], 80.4, 0.05);
    EXPECT_NEAR(o[3], 9.55, 0.005);
    // The record's window starts one count lower: its loss differs in the fifth figure.
    EXPECT_NE(o[3], ElgbFracLossRate(CDUR, CRTE, ITVL, 22.5, &e));
    // At whole counts both reproduce the whole-agent values.
    for (int32_t m : {1, 3, 22, 40}) {
        double w[4];
        ElgbPerf(CDUR, CRTE, ITVL, m, &w[0], &w[1], &w[2], &w[3], &e);
        ElgbFracPerf(CDUR, CRTE, ITVL, m, &o[0], &o[1], &o[2], &o[3], &e);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(o[i], w[i], 1e-9 * std::max(1.0, w[i])) << m << " " << i;
        EXPECT_NEAR(ElgbFracLossRate(CDUR, CRTE, ITVL, m, &e), w[3], 1e-9 * std::max(1.0, w[3])) << m;
    }
}

TEST(ElgbFrac, CodesAndRanges) {
    struct Row { double cdur, crte, agfr; int32_t rate_code, perf_code; };
    const Row rows[] = {
        {180, 0, 0, ZERO_ZERO, OK},        // the record returns before looking at the agents
        {180, 0, 3, OK, OK},
        {0.5, 200, 3, OK, INVALID_INPUT},  // the record needs calls of at least one time unit
        {180, 200, -1, INVALID_INPUT, INVALID_INPUT},
        {180, NAN, 3, INVALID_INPUT, INVALID_INPUT},
        {180, 200, 3e9, INTERNAL_ERROR, INTERNAL_ERROR},  // a window beyond the 32-bit counts
    };
    for (const Row& r : rows) {
        int32_t e = -1;
        ElgbFracLossRate(r.cdur, r.crte, ITVL, r.agfr, &e);
        EXPECT_EQ(e, r.rate_code) << r.cdur << " " << r.crte << " " << r.agfr;
        double o[4] = {-7, -7, -7, -7};
        ElgbFracPerf(r.cdur, r.crte, ITVL, r.agfr, &o[0], &o[1], &o[2], &o[3], &e);
        EXPECT_EQ(e, r.perf_code) << r.cdur << " " << r.crte << " " << r.agfr;
        if (e != OK) {
            for (double x : o) EXPECT_EQ(x, 0);
        }
    }
}

TEST(ElgbFrac, AgentSearch) {
    struct Row { double crte, tgls, agents, tol; int32_t ecde; };
    const Row rows[] = {
        {200, 5, 25.0, 0.05, OK}, {200, 1, 29.6, 0.05, OK},  // whole agents: 25 and 30
        {0, 1, 0, 0, OK},
        {200, 0, 0, 0, INVALID_INPUT}, {200, 100, 0, 0, INVALID_INPUT}, {200, NAN, 0, 0, INVALID_INPUT},
        {200, 1e-10, 0, 0, ITERATIONS_EXCEEDED},
    };
    for (const Row& r : rows) {
        int32_t e = -1;
        const double x = ElgbFracAgtsLoss(CDUR, r.crte, ITVL, r.tgls, &e);
        EXPECT_EQ(e, r.ecde) << r.tgls;
        EXPECT_NEAR(x, r.agents, r.tol) << r.tgls;
        if (e == OK && r.crte > 0) {
            EXPECT_NEAR(ElgbFracLossRate(CDUR, r.crte, ITVL, x, &e), r.tgls, 1e-4);
        }
    }
    // Traffic so small that one agent meets the target with room to spare (0.001 erlangs, 1 %): the curve
    // through 1..5 agents stays below 1 % all the way down to no agents, and the search used never to end.
    // The answer lies on the line from 100 % lost at no agents to the loss at one agent.
    int32_t e = -1;
    const double x = ElgbFracAgtsLoss(CDUR, 0.01, ITVL, 1, &e);
    EXPECT_EQ(e, OK);
    const double loss1 = 100 * 0.001 / 1.001;
    EXPECT_NEAR(x, 99 / (100 - loss1), 1e-12);
}

TEST(ElgbShrk, VirtualCallsThatAreLostToo) {
    int32_t e = -1;
    const Result found = ErlangB::virtual_rate({.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .UMPH = 6}, 25);
    EXPECT_EQ(found.code, OK);
    const double vrte = found.value;
    EXPECT_NEAR(vrte, 27.7, 0.05);  // 25 would do if none were lost
    // The part carried fills 6 minutes an hour of 25 agents: 25 calls per interval, to the search's 0.1 %.
    const double carried = (1 - ElgbLossRate(CDUR, CRTE + vrte, ITVL, 25, &e) / 100) * vrte;
    EXPECT_NEAR(carried, 25, 25 * 0.001);
    EXPECT_NEAR(ElgbShrkLossRate(CDUR, CRTE, ITVL, 25, 6, &e), 9.88, 0.005);
    double o[5];
    ElgbShrkPerf(CDUR, CRTE, ITVL, 25, 6, &o[0], &o[1], &o[2], &o[3], &o[4], &e);
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(o[0], 20, 1e-12);
    EXPECT_NEAR(o[1], 80, 1e-9);
    EXPECT_NEAR(o[2], 72.1, 0.05);
    EXPECT_NEAR(o[3], 10, 1e-12);
    EXPECT_NEAR(o[4], 9.88, 0.005);
    EXPECT_EQ(ElgbShrkAgtsLoss(CDUR, CRTE, ITVL, 1, 6, &e), 34);
    EXPECT_EQ(e, OK);
}

TEST(ElgbShrk, NoShrinkageIsTheWholeAgentModel) {
    int32_t e = -1, e2 = -1;
    for (int32_t m : {0, 5, 25, 31}) {
        EXPECT_EQ(ElgbShrkLossRate(CDUR, CRTE, ITVL, m, 0, &e), ElgbLossRate(CDUR, CRTE, ITVL, m, &e2)) << m;
        EXPECT_EQ(e, OK);
    }
    EXPECT_EQ(ElgbShrkAgtsLoss(CDUR, CRTE, ITVL, 1, 0, &e), 30);
}

TEST(ElgbShrk, Codes) {
    struct Row { double crte; int32_t agts; double umph, tgls; int32_t rate_code, search_code; };
    const Row rows[] = {
        {0, 0, 6, 1, ZERO_ZERO, OK},           // no calls and no agents, as without shrinkage
        {200, 25, 60, 1, INVALID_INPUT, INVALID_INPUT},  // no agent time left
        {200, 25, -6, 1, INVALID_INPUT, INVALID_INPUT},
        {200, 25, NAN, 1, INVALID_INPUT, INVALID_INPUT},
        {200, -1, 6, 1, INVALID_INPUT, OK},
        {-200, 25, 6, 1, INVALID_INPUT, INVALID_INPUT},
        {200, 25, 6, 1e-10, OK, ITERATIONS_EXCEEDED},  // a target finer than the loss sums resolve
        {200, 25, 6, 100, OK, INVALID_INPUT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.crte << " " << r.agts << " " << r.umph << " " << r.tgls);
        int32_t e = -1;
        ElgbShrkLossRate(CDUR, r.crte, ITVL, r.agts, r.umph, &e);
        EXPECT_EQ(e, r.rate_code);
        double o[5] = {-7, -7, -7, -7, -7};
        ElgbShrkPerf(CDUR, r.crte, ITVL, r.agts, r.umph, &o[0], &o[1], &o[2], &o[3], &o[4], &e);
        EXPECT_EQ(e, r.rate_code);
        // A fault clears every output; no calls and no agents leave only the unaccounted share (CADH, 10 %), as
        // in the other models' shrinkage records.
        if (e != OK) {
            for (int i = 0; i < 5; ++i) EXPECT_EQ(o[i], e == ZERO_ZERO && i == 3 ? 10 : 0) << "output " << i;
        }
        ElgbShrkAgtsLoss(CDUR, r.crte, ITVL, r.tgls, r.umph, &e);
        EXPECT_EQ(e, r.search_code);
    }
}

}  // namespace
}  // namespace keln
