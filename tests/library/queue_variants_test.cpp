// The limited queue and the maximum-wait queue at fractional agents and with shrinkage, and their selectors;
// and the delay identity of every fractional record that reports waits. Expected values: the worked examples
// (20 erlangs: 200 calls of 180 s in 1,800 s, 20 s target, five waiting places or a 60 s maximum wait), and the
// whole-agent routines themselves where a variant must reduce to them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "codes/codes.h"
#include "models/erlang_c/model.h"
#include "models/nomek/model.h"
#include "models/queue_size/model.h"
#include "models/timeout/model.h"

namespace keln {
namespace {

constexpr double CDUR = 180, CRTE = 200, ITVL = 1800, TGTM = 20, MXWT = 60;
constexpr int32_t MXQZ = 5;

struct Record {
    double ELGS = 0, COFU = 0, CUTL = 0, CADH = 0, CIMD = 0, CSLV = 0, CLTE = 0, CBSY = 0, ATME = 0, DLAY = 0, QSZE = 0;
    int32_t ECDE = -1;
};

Record lqsz_frac(double agfr, int32_t mxqz = MXQZ, double crte = CRTE) {
    Record r;
    LqszFracPerf(CDUR, crte, ITVL, TGTM, agfr, mxqz, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY,
                 &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}
Record lwtm_frac(double agfr, double crte = CRTE) {
    Record r;
    LwtmFracPerf(CDUR, crte, ITVL, TGTM, agfr, MXWT, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY,
                 &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}
Record lqsz_shrk(int32_t agts, double umph, double crte = CRTE) {
    Record r;
    LqszShrkPerf(CDUR, crte, ITVL, TGTM, agts, umph, MXQZ, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH, &r.CIMD, &r.CSLV,
                 &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}
Record lwtm_shrk(int32_t agts, double umph, double crte = CRTE, double tgtm = TGTM, double mxwt = MXWT) {
    Record r;
    LwtmShrkPerf(CDUR, crte, ITVL, tgtm, agts, umph, mxwt, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH, &r.CIMD, &r.CSLV,
                 &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}
Record lqsz_whole(int32_t agts, double crte) {
    Record r;
    LqszPerf(CDUR, crte, ITVL, TGTM, agts, MXQZ, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY, &r.ATME,
             &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}
Record lwtm_whole(int32_t agts, double crte) {
    Record r;
    LwtmPerf(CDUR, crte, ITVL, TGTM, agts, MXWT, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY, &r.ATME,
             &r.DLAY, &r.QSZE, &r.ECDE);
    return r;
}

TEST(LqszFrac, WorkedExampleBetweenTwentyTwoAndTwentyThreeAgents) {
    int32_t e;
    EXPECT_NEAR(LqszFracLossRate(CDUR, CRTE, ITVL, 22.5, MXQZ, &e), 3.95, 0.005);
    EXPECT_NEAR(LqszFracSvcLevel(CDUR, CRTE, ITVL, TGTM, 22.5, MXQZ, &e), 82.8, 0.05);
    const Record r = lqsz_frac(22.5);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_NEAR(r.COFU, 88.9, 0.05);
    EXPECT_NEAR(r.CIMD, 67.5, 0.05);
    EXPECT_NEAR(r.CSLV, 82.8, 0.05);
    EXPECT_NEAR(r.CBSY, 3.95, 0.005);
    EXPECT_NEAR(r.CLTE, 13.2, 0.05);
    EXPECT_NEAR(r.CUTL, 85.4, 0.05);
    EXPECT_NEAR(r.ATME, 6.58, 0.01);  // 6.575: the example's figure is one unit high in its last digit
    EXPECT_NEAR(r.QSZE, 0.702, 0.0005);
    EXPECT_NEAR(r.DLAY, 22.1, 0.05);
    EXPECT_NEAR(LqszFracAgtsLoss(CDUR, CRTE, ITVL, 1, MXQZ, &e), 25.8, 0.05);
    EXPECT_NEAR(LqszFracAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, MXQZ, &e), 22.0, 0.05);
    EXPECT_EQ(e, OK);
    // At a whole count the interpolation returns the whole-agent record.
    const Record whole = lqsz_whole(23, CRTE), at = lqsz_frac(23);
    EXPECT_NEAR(at.CSLV, whole.CSLV, 1e-9);
    EXPECT_NEAR(at.CBSY, whole.CBSY, 1e-9);
    EXPECT_NEAR(at.ATME, whole.ATME, 1e-9);
    EXPECT_NEAR(at.DLAY, whole.DLAY, 1e-9);
}

TEST(LqszFrac, EdgesOfTheWindowAndOfTheInputs) {
    int32_t e;
    // No waiting room: the rates interpolate the lost-calls values; the record wants a room.
    EXPECT_NEAR(LqszFracLossRate(CDUR, CRTE, ITVL, 20, 0, &e), 15.9, 0.05);
    EXPECT_EQ(lqsz_frac(22.5, 0).ECDE, INVALID_INPUT);
    // Below 2 agents the shares take 0 agents (everything lost) as a point; the results stay percentages.
    const Record low = lqsz_frac(0.5);
    EXPECT_EQ(low.ECDE, OK);
    EXPECT_GE(low.CBSY, 90);
    EXPECT_LE(low.CBSY, 100);
    EXPECT_GE(low.CLTE, 0);
    // No calls: an empty record, even without agents; the rates report no agents and no traffic.
    const Record idle = lqsz_frac(0, MXQZ, 0);
    EXPECT_EQ(idle.ECDE, OK);
    EXPECT_EQ(idle.ELGS + idle.CSLV + idle.CBSY, 0);
    EXPECT_EQ(LqszFracSvcLevel(CDUR, 0, ITVL, TGTM, 0, MXQZ, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    EXPECT_EQ(LqszFracAgtsLoss(CDUR, 0, ITVL, 1, MXQZ, &e), 0);
    EXPECT_EQ(e, OK);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(LqszFracLossRate(CDUR, CRTE, ITVL, nan, MXQZ, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    EXPECT_EQ(LqszFracAgtsSlvl(CDUR, CRTE, ITVL, 99.95, TGTM, MXQZ, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    EXPECT_EQ(LqszFracAgtsLoss(CDUR, CRTE, ITVL, -1, MXQZ, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
}

TEST(LqszShrk, WorkedExampleWithSixMinutesAnHour) {
    int32_t e;
    const Query lqsz{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .UMPH = 6, .MXQZ = MXQZ};
    EXPECT_NEAR(LimitedQueue::virtual_rate(lqsz, 25).value, 26.1, 0.05);
    EXPECT_NEAR(LqszShrkLossRate(CDUR, CRTE, ITVL, 25, 6, MXQZ, &e), 4.27, 0.005);
    EXPECT_NEAR(LqszShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, 25, 6, MXQZ, &e), 83.4, 0.05);
    const Record r = lqsz_shrk(25, 6);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_NEAR(r.ELGS, 20, 1e-9);
    EXPECT_NEAR(r.COFU, 80, 1e-9);
    EXPECT_NEAR(r.CUTL, 76.6, 0.05);
    EXPECT_NEAR(r.QSZE, 0.652, 0.001);  // 0.6525, which the example gives as 0.652
    EXPECT_EQ(r.CADH, 10);
    EXPECT_EQ(LqszShrkAgtsLoss(CDUR, CRTE, ITVL, 1, 6, MXQZ, &e), 30);
    EXPECT_EQ(LqszShrkAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, 6, MXQZ, &e), 25);
    EXPECT_EQ(e, OK);
}

TEST(LwtmFrac, WorkedExamples) {
    int32_t e;
    const Record r = lwtm_frac(23);
    EXPECT_EQ(r.ECDE, OK);
    EXPECT_NEAR(r.CSLV, 81.0, 0.05);
    EXPECT_NEAR(r.CBSY, 2.30, 0.005);
    EXPECT_NEAR(r.ATME, 8.98, 0.005);
    EXPECT_NEAR(r.COFU, 87.0, 0.05);
    EXPECT_NEAR(LwtmFracSvcLevel(CDUR, CRTE, ITVL, TGTM, 23, MXWT, &e), 81.0, 0.05);
    EXPECT_NEAR(LwtmFracSvcLevel(CDUR, CRTE, ITVL, TGTM, 22.5, MXWT, &e), 77.7, 0.05);
    EXPECT_NEAR(LwtmFracLossRate(CDUR, CRTE, ITVL, 22.5, MXWT, &e), 2.90, 0.005);
    EXPECT_NEAR(LwtmFracAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, MXWT, &e), 22.8, 0.05);
    EXPECT_NEAR(LwtmFracAgtsLoss(CDUR, CRTE, ITVL, 2, MXWT, &e), 23.3, 0.05);
    EXPECT_EQ(e, OK);
    // Half an agent: the window starts at 1 agent; no calls: an empty record even without agents.
    EXPECT_EQ(lwtm_frac(0.5).ECDE, OK);
    const Record idle = lwtm_frac(0, 0);
    EXPECT_EQ(idle.ECDE, OK);
    EXPECT_EQ(idle.ELGS + idle.CSLV, 0);
    EXPECT_EQ(LwtmFracSvcLevel(CDUR, 0, ITVL, TGTM, 0, MXWT, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    // No calls need no agents: the loss search ends at once instead of bisecting for ever.
    EXPECT_EQ(LwtmFracAgtsLoss(CDUR, 0, ITVL, 2, MXWT, &e), 0);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(LwtmFracAgtsLoss(CDUR, CRTE, ITVL, 100, MXWT, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
}

TEST(LwtmFrac, TargetBeyondTheMaximumWait) {
    // From MXWT on the target no longer counts: the level is the share answered, 100 - the overflow %, at
    // fractional counts and with shrinkage as for whole agents. Expected: the polynomial through the five
    // counts from the one under AGFR of the textbook closed form in 40 digits, and the count where it meets
    // the target (tests/library/references/queue_references.py).
    struct Level { double erlangs, agfr, mxwt, level; };
    const Level levels[] = {{20, 21.5, 60, 95.5631431340684}, {20, 18.25, 60, 86.9641623799806},
                            {2, 3.5, 10, 86.9380339527695},   {200, 204.7, 30, 99.0409883111353}};
    for (const Level& w : levels) {
        const double crte = w.erlangs * ITVL / CDUR;
        for (double tgtm : {w.mxwt, 3 * w.mxwt}) {
            SCOPED_TRACE(testing::Message() << w.erlangs << " erlangs, " << w.agfr << " agents, maximum wait "
                                            << w.mxwt << ", target " << tgtm);
            int32_t e = -1;
            const double level = LwtmFracSvcLevel(CDUR, crte, ITVL, tgtm, w.agfr, w.mxwt, &e);
            EXPECT_EQ(e, OK);
            EXPECT_NEAR(level, w.level, 1e-8);
            EXPECT_NEAR(level, 100 - LwtmFracLossRate(CDUR, crte, ITVL, w.agfr, w.mxwt, &e), 1e-9);
            // The record's window starts one count lower, so its level differs a little; its shares still close.
            Record r;
            LwtmFracPerf(CDUR, crte, ITVL, tgtm, w.agfr, w.mxwt, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
                         &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
            ASSERT_EQ(r.ECDE, OK);
            EXPECT_NEAR(r.CSLV + r.CBSY, 100, 1e-9);
            EXPECT_NEAR(r.CLTE, 0, 1e-9);
        }
    }
    // The searches stop within 0.0001 percentage points of the target; the flattest slope here is 0.16 points
    // an agent (at 204 agents), so within 1e-3 agents of the count where the polynomial meets it.
    struct Search { double erlangs, mxwt, tgpc, agents; };
    const Search searches[] = {{20, 60, 95, 21.1982607656}, {2, 10, 90, 3.8110539004}, {200, 30, 99, 204.445589494}};
    for (const Search& s : searches) {
        SCOPED_TRACE(testing::Message() << s.erlangs << " erlangs, maximum wait " << s.mxwt << ", " << s.tgpc << " %");
        const double crte = s.erlangs * ITVL / CDUR;
        int32_t e = -1;
        const double x = LwtmFracAgtsSlvl(CDUR, crte, ITVL, s.tgpc, 2 * s.mxwt, s.mxwt, &e);
        ASSERT_EQ(e, OK);
        EXPECT_NEAR(x, s.agents, 1e-3);
        EXPECT_NEAR(LwtmFracSvcLevel(CDUR, crte, ITVL, 2 * s.mxwt, x, s.mxwt, &e), s.tgpc, 1e-4);
        EXPECT_NEAR(LwtmFracAgtsLoss(CDUR, crte, ITVL, 100 - s.tgpc, s.mxwt, &e), s.agents, 1e-3);
    }
    // With shrinkage: the same virtual calls for both rates, so the level is the complement of the loss, and
    // the search for a level the search for the complementary loss.
    struct Shrunk { double erlangs, mxwt; int32_t agts; double umph, tgpc; };
    const Shrunk shrunk[] = {{20, 60, 23, 6, 95}, {200, 30, 205, 3, 99}, {2, 10, 4, 12, 90}};
    for (const Shrunk& s : shrunk) {
        SCOPED_TRACE(testing::Message() << s.erlangs << " erlangs, maximum wait " << s.mxwt << ", " << s.agts
                                        << " agents, " << s.umph << " min/h");
        const double crte = s.erlangs * ITVL / CDUR;
        int32_t e = -1;
        const double level = LwtmShrkSvcLevel(CDUR, crte, ITVL, 2 * s.mxwt, s.agts, s.umph, s.mxwt, &e);
        EXPECT_EQ(e, OK);
        EXPECT_NEAR(level, 100 - LwtmShrkLossRate(CDUR, crte, ITVL, s.agts, s.umph, s.mxwt, &e), 1e-9);
        EXPECT_LT(level, LwtmSvcLevel(CDUR, crte, ITVL, 2 * s.mxwt, s.agts, s.mxwt, &e));  // virtual calls cost
        const Record r = lwtm_shrk(s.agts, s.umph, crte, 2 * s.mxwt, s.mxwt);
        ASSERT_EQ(r.ECDE, OK);
        EXPECT_NEAR(r.CSLV, level, 1e-9);
        EXPECT_NEAR(r.CLTE, 0, 1e-9);
        const int32_t agents = LwtmShrkAgtsSlvl(CDUR, crte, ITVL, s.tgpc, 2 * s.mxwt, s.umph, s.mxwt, &e);
        EXPECT_EQ(e, OK);
        EXPECT_EQ(agents, LwtmShrkAgtsLoss(CDUR, crte, ITVL, 100 - s.tgpc, s.umph, s.mxwt, &e));
        EXPECT_GE(LwtmShrkSvcLevel(CDUR, crte, ITVL, 2 * s.mxwt, agents, s.umph, s.mxwt, &e), s.tgpc);
        EXPECT_LT(LwtmShrkSvcLevel(CDUR, crte, ITVL, 2 * s.mxwt, agents - 1, s.umph, s.mxwt, &e), s.tgpc);
    }
}

// ---- The delay identity of the fractional records ----
//
// Each whole-agent record that reports a mean wait ATME, a mean delay DLAY of the calls that wait, and the %
// answered at once CIMD forms them so that DLAY (100 - L - CIMD) = (100 - L) ATME, L being the % of calls that
// leave unanswered (CBSY, CABN; none in Erlang C): ATME is the mean over the calls answered (the limited queue,
// Nomek-C's fractional record) or over all calls with the leavers at their wait (the maximum wait, Erlang C).

struct Delays {
    double atme, dlay, cimd, lost;
    int32_t ecde;
};
constexpr double TLCE = 120;

Delays elgc_delays(double crte, double agents, bool frac) {
    double o[9];
    int32_t e;
    if (frac)
        ElgcFracPerf(CDUR, crte, ITVL, TGTM, agents, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    else
        ElgcPerf(CDUR, crte, ITVL, TGTM, static_cast<int32_t>(agents), &o[0], &o[1], &o[2], &o[3], &o[4], &o[5],
                 &o[6], &o[7], &o[8], &e);
    return {o[6], o[7], o[3], 0, e};
}
Delays lqsz_delays(double crte, double agents, bool frac) {
    const Record r = frac ? lqsz_frac(agents, MXQZ, crte) : lqsz_whole(static_cast<int32_t>(agents), crte);
    return {r.ATME, r.DLAY, r.CIMD, r.CBSY, r.ECDE};
}
Delays nmkc_delays(double crte, double agents, bool) {
    double o[12];
    int32_t e;
    NmkcFracPerf(CDUR, crte, ITVL, TLCE, TGTM, agents, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                 &o[9], &o[10], &o[11], &e);
    return {o[8], o[9], o[3], o[6], e};
}

TEST(FracRecords, DelayIdentityHoldsOnTheirOwnNumbers) {
    struct Family {
        const char* name;
        Delays (*at)(double crte, double agents, bool frac);
    };
    // (The maximum-wait queue's delay is the mean of its answered waits, not formed from ATME: no identity.)
    const Family families[] = {{"Erlang C", elgc_delays}, {"limited queue", lqsz_delays}, {"Nomek-C", nmkc_delays}};
    // Calls (2, 20 or 200 erlangs), agents, and the first of the five counts the record reads its polynomials
    // from: at whole counts, just above the traffic, below it where calls leave, and far above it.
    struct Row {
        int family;
        double crte, agfr, first;
    };
    const Row rows[] = {
        {0, 200, 22, 0},     {0, 200, 22.5, 21},  {0, 200, 24.75, 23}, {0, 20, 3.5, 3},    {0, 2000, 205.5, 204},
        {0, 200, 33.5, 32},  {1, 200, 22, 0},     {1, 200, 22.5, 21},  {1, 200, 20.7, 19}, {1, 20, 3.5, 2},
        {1, 200, 10.5, 9},   {1, 200, 33.5, 32},  {2, 200, 22, 0},     {2, 200, 22.5, 22}, {2, 200, 20.7, 20},
        {2, 20, 1.5, 1},     {2, 2000, 205.5, 205}, {2, 200, 33.5, 33},
    };
    for (const Row& row : rows) {
        const Family& f = families[row.family];
        SCOPED_TRACE(testing::Message() << f.name << ", " << row.crte << " calls, " << row.agfr << " agents");
        const Delays d = f.at(row.crte, row.agfr, true);
        ASSERT_EQ(d.ecde, OK);
        const double residual = d.dlay * (100 - d.lost - d.cimd) - (100 - d.lost) * d.atme;
        const double scale = (100 - d.lost) * d.atme + 1e-12;
        if (row.agfr == std::trunc(row.agfr)) {
            // At a whole count every polynomial returns its node, the whole-agent record's own value.
            EXPECT_NEAR(residual, 0, 1e-9 * scale);
            continue;
        }
        // Between counts ATME, DLAY, CIMD and L are read off four polynomials, and the identity holds to their
        // interpolation errors. The textbook error of the polynomial through five unit-spaced counts is
        // f^(5)(xi) w(x) / 5!, w(x) the product of the distances to the counts; the fifth difference over six
        // counts from the first stands for f^(5). It varies across the window most near the traffic (up to
        // twice seen there), so the identity may miss by four times the errors carried through it.
        double w = 1;
        for (int k = 0; k < 5; ++k) w *= row.agfr - (row.first + k);
        double v[4][6];
        for (int k = 0; k < 6; ++k) {
            const Delays node = f.at(row.crte, row.first + k, false);
            ASSERT_EQ(node.ecde, OK);
            v[0][k] = node.atme, v[1][k] = node.dlay, v[2][k] = node.cimd, v[3][k] = node.lost;
        }
        double err[4];
        for (int m = 0; m < 4; ++m) {
            const double* y = v[m];
            const double fifth = y[5] - 5 * y[4] + 10 * y[3] - 10 * y[2] + 5 * y[1] - y[0];
            err[m] = std::fabs(w * fifth) / 120;
        }
        const double carried = (100 - d.lost - d.cimd) * err[1] + d.dlay * (err[3] + err[2]) +
                               (100 - d.lost) * err[0] + d.atme * err[3];
        EXPECT_NEAR(residual, 0, 4 * carried + 1e-9 * scale);
    }
}

TEST(QueueFrac, AFaultClearsEveryOutput) {
    // 3e9 agents lie beyond the whole counts an interpolation window can hold: INTERNAL_ERROR, found after the
    // traffic is known, and every output 0, the traffic too.
    for (const Record& r : {lqsz_frac(3e9), lwtm_frac(3e9)}) {
        EXPECT_EQ(r.ECDE, INTERNAL_ERROR);
        for (double v : {r.ELGS, r.COFU, r.CUTL, r.CIMD, r.CSLV, r.CLTE, r.CBSY, r.ATME, r.DLAY, r.QSZE})
            EXPECT_EQ(v, 0);
    }
}

TEST(LwtmShrk, WorkedExampleWithSixMinutesAnHour) {
    const Query lwtm{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .MXWT = MXWT, .UMPH = 6};
    EXPECT_NEAR(LimitedWait::virtual_rate(lwtm, 23).value, 24.4, 0.05);
    const Record r = lwtm_shrk(23, 6);
    EXPECT_EQ(r.ECDE, OK);
    const double want[] = {20, 87.0, 81.8, 10, 44.6, 62.1, 32.0, 5.88, 17.9, 29.1, 1.99};
    const double got[] = {r.ELGS, r.COFU, r.CUTL, r.CADH, r.CIMD, r.CSLV, r.CLTE, r.CBSY, r.ATME, r.DLAY, r.QSZE};
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(got[i], want[i], want[i] < 10 ? 0.005 : 0.05) << i;
}

// Without unaccounted time the shrinkage record is the whole-agent record (CADH 0), for either model, and with
// UMPH of an hour or more no virtual rate can fill it.
TEST(QueueShrk, NoShrinkageIsTheWholeAgentRecordAndAWholeHourIsRefused) {
    for (double crte : {CRTE, 0.0}) {
        const Record q = lqsz_shrk(23, 0, crte), qw = lqsz_whole(23, crte);
        const Record t = lwtm_shrk(23, 0, crte), tw = lwtm_whole(23, crte);
        EXPECT_EQ(q.ECDE, qw.ECDE);
        EXPECT_EQ(t.ECDE, tw.ECDE);
        EXPECT_EQ(q.CADH + t.CADH, 0);
        EXPECT_EQ(q.ELGS, qw.ELGS);
        EXPECT_EQ(q.CSLV, qw.CSLV);
        EXPECT_EQ(q.QSZE, qw.QSZE);
        EXPECT_EQ(t.ELGS, tw.ELGS);
        EXPECT_EQ(t.CSLV, tw.CSLV);
        EXPECT_EQ(t.QSZE, tw.QSZE);
    }
    EXPECT_EQ(lqsz_shrk(0, 6, 0).ECDE, ZERO_ZERO);
    int32_t e;
    for (double umph : {60.0, -1.0}) {
        EXPECT_EQ(lqsz_shrk(23, umph).ECDE, INVALID_INPUT);
        EXPECT_EQ(lwtm_shrk(23, umph).ECDE, INVALID_INPUT);
        EXPECT_EQ(LwtmShrkAgtsSlvl(CDUR, CRTE, ITVL, 80, TGTM, umph, MXWT, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT);
    }
}

// The selectors of all six families: the record's fields under the model's codes, RCWAIT names nothing, a
// failure is its negated code and ZERO_ZERO the measure.
TEST(QueueSelectors, FieldsCodesAndFailures) {
    using Calc = double (*)(int32_t, const Query&);
    struct Family {
        Calc calc;
        bool frac;
    };
    const Family families[] = {{&LqszCalc, false}, {&LqszFracCalc, true}, {&LqszShrkCalc, false},
                               {&LwtmCalc, false}, {&LwtmFracCalc, true}, {&LwtmShrkCalc, false}};
    for (const Family& f : families) {
        Query in;
        in.CDUR = CDUR, in.CRTE = CRTE, in.ITVL = ITVL, in.TGTM = TGTM, in.MXQZ = MXQZ, in.MXWT = MXWT;
        in.AGTS = 23, in.AGFR = 23;
        EXPECT_EQ(f.calc(RCWAIT, in), -4.0);
        EXPECT_EQ(f.calc(RCLOSS, in), -4.0);
        EXPECT_GT(f.calc(RCBUSY, in), 0);
        EXPECT_GT(f.calc(RCATME, in), 0);
        EXPECT_NEAR(f.calc(RCSLVL, in) + f.calc(RCLATE, in) + f.calc(RCBUSY, in), 100, 1e-9);
        EXPECT_NEAR(f.calc(RCOFUT, in), 2000.0 / 23, 1e-9);
        EXPECT_LT(f.calc(RCUTIL, in), f.calc(RCOFUT, in));
        in.CDUR = 0.5;
        EXPECT_EQ(f.calc(RCSLVL, in), -3.0);
        in.CDUR = CDUR, in.CRTE = 0, in.AGTS = 0, in.AGFR = 0;
        EXPECT_EQ(f.calc(RCSLVL, in), 0.0);
    }
    Query in;
    in.CDUR = CDUR, in.CRTE = CRTE, in.ITVL = ITVL, in.TGTM = TGTM, in.MXQZ = MXQZ, in.AGTS = 22;
    EXPECT_NEAR(LqszCalc(RCBUSY, in), 4.72, 0.005);
    EXPECT_NEAR(LqszCalc(RCUTIL, in), 86.6, 0.05);
    in.MXWT = MXWT;
    EXPECT_NEAR(LwtmCalc(RCATME, in), 12.2, 0.05);
    EXPECT_NEAR(LwtmCalc(RCBUSY, in), 3.61, 0.005);
}

}  // namespace
}  // namespace keln
