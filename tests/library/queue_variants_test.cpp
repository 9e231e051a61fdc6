// The limited queue and the maximum-wait queue at fractional agents and with shrinkage, and their selectors.
// Expected values: the worked examples (20 erlangs: 200 calls of 180 s in 1,800 s, 20 s target, five waiting
// places or a 60 s maximum wait), and the whole-agent routines themselves where a variant must reduce to them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "codes/codes.h"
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
Record lwtm_shrk(int32_t agts, double umph, double crte = CRTE) {
    Record r;
    LwtmShrkPerf(CDUR, crte, ITVL, TGTM, agts, umph, MXWT, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH, &r.CIMD, &r.CSLV,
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
    const double want[] = {20, 87.0, 81.8, 10, 44.6, 62.1, 32.0, 5.88, 17.9, 34.1, 2.27};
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
