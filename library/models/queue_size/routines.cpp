// The limited queue's routines, as the export table's rows name them: each checks its family's rules once and
// composes the model's raw evaluations (below) with the shared variant techniques. Every routine writes all of
// its outputs and its code.
#include "codes/codes.h"
#include "models/queue_size/formulas.h"
#include "models/queue_size/model.h"
#include "numerics/numerics.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"
#include "variants/measures.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

Result LimitedQueue::loss(const Query& q, int32_t M) {
    return {100 * LQSZ_LOSS(q.CRTE / q.ITVL, q.CDUR, M, q.MXQZ), OK};
}

Result LimitedQueue::level(const Query& q, int32_t M) {
    LqszWait W;
    LQSZ_WAITCDF(M, q.MXQZ, q.CRTE / q.ITVL, q.CDUR, q.TGTM, W);
    return {100 * W.CDF, OK};
}

Record LimitedQueue::record(const Query& q, int32_t M) {
    Record r;
    // Without traffic the formulas still run for any agents: they give every measure its idle value.
    StartRecord(r, q.CDUR, q.CRTE, q.ITVL, M);
    if (IsFault(r.ECDE) || r.ECDE == ZERO_ZERO) return r;
    if (M == 0) {
        // Nobody to answer: every call finds the room full behind MXQZ waiting calls.
        r.CBSY = 100;
        r.QSZE = q.MXQZ;
        return r;
    }
    r.COFU = r.ELGS * 100 / M;
    const double LAMBDA = q.CRTE / q.ITVL;
    LqszWait W;
    LQSZ_WAITCDF(M, q.MXQZ, LAMBDA, q.CDUR, q.TGTM, W);
    r.CSLV = 100 * W.CDF;
    r.CBSY = 100 * W.PLOSS;
    r.CIMD = 100 * W.PZW;
    // Rounding may leave the difference a few ulps below 0 when nearly every accepted call is in time.
    r.CLTE = Max(100 - r.CSLV - r.CBSY, 0);
    LqszState S;
    LQSZ_CALC(LAMBDA, q.CDUR, M, q.MXQZ, S);
    r.QSZE = S.LW;
    r.ATME = S.TW;
    r.CUTL = 100 * S.RHO;
    // The answer time of the answered calls spread over those that waited: (100 - CBSY) ATME / (100 - CBSY -
    // CIMD), formed from the probability of waiting itself rather than from that difference, which cancels
    // when hardly anybody waits.
    r.DLAY = S.TWD;
    return r;
}

Result LimitedQueue::agents_for_loss(const Query& q) {
    return AgentsAtTraffic(q, [&] { return LQSZ_AGTSFORLOSS(q.TGLS / 100, q.CRTE / q.ITVL, q.CDUR, q.MXQZ); });
}

Result LimitedQueue::agents_for_level(const Query& q) {
    return AgentsAtTraffic(q,
                           [&] { return LQSZ_AGTSFORCDF(q.TGPC / 100, q.TGTM, q.CRTE / q.ITVL, q.CDUR, q.MXQZ); });
}

Result LimitedQueue::virtual_rate(const Query& q, int32_t AGTS) {
    return LostCallsVirtualRate<LimitedQueue>(q, AGTS, loss);
}

namespace {

using M = LimitedQueue;

// The rates in each variant, composed from the raw evaluations by the shared techniques.
Result whole_loss(const Query& q, int32_t AGTS) { return WholeMeasure<M>(q, AGTS, M::loss); }
Result whole_level(const Query& q, int32_t AGTS) { return WholeMeasure<M>(q, AGTS, M::level); }
Result frac_loss(const Query& q, double AGFR) { return FracMeasureAt<M>(q, AGFR, M::loss); }
Result frac_level(const Query& q, double AGFR) { return FracMeasureAt<M>(q, AGFR, M::level); }
Result shrunk_loss(const Query& q, int32_t AGTS) {
    return ShrunkMeasureAt<M>(q, AGTS, {In::CDUR, In::CRTE, In::ITVL, In::MXQZ, In::AGTS}, M::loss);
}
Result shrunk_level(const Query& q, int32_t AGTS) {
    return ShrunkMeasureAt<M>(q, AGTS, {In::CDUR, In::CRTE, In::ITVL, In::MXQZ, In::TGTM, In::AGTS}, M::level);
}

// A record's outputs in the order of the table's Lqsz records.
void put(const Record& r, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE,
         double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE) {
    *ELGS = r.ELGS, *COFU = r.COFU, *CUTL = r.CUTL, *CIMD = r.CIMD, *CSLV = r.CSLV, *CLTE = r.CLTE;
    *CBSY = r.CBSY, *ATME = r.ATME, *DLAY = r.DLAY, *QSZE = r.QSZE, *ECDE = r.ECDE;
}

// The whole-agent record after the whole-agent rules.
Record checked_record(const Query& q, int32_t AGTS) { return CheckedRecord<M>(q, AGTS, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGTS, In::MXQZ); }

}  // namespace

// Whole agents.

double LqszLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .AGTS = AGTS, .MXQZ = MXQZ};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::AGTS, In::MXQZ))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(whole_loss(q, AGTS), ECDE);
}

double LqszSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGTS = AGTS, .MXQZ = MXQZ};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGTS, In::MXQZ))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(whole_level(q, AGTS), ECDE);
}

int32_t LqszAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS, .MXQZ = MXQZ};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TGLS, In::MXQZ))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents_for_loss(q), ECDE);
}

int32_t LqszAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .MXQZ = MXQZ};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM, In::MXQZ))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents_for_level(q), ECDE);
}

void LqszPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
              double* DLAY, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGTS = AGTS, .MXQZ = MXQZ};
    put(checked_record(q, AGTS), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE, ECDE);
}

// Fractional agents: each measure read off the polynomial through its whole-agent values at five consecutive
// counts; percentages kept within 0..100, times and queue sizes at or above 0.

double LqszFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .AGFR = AGFR, .MXQZ = MXQZ};
    if (!Admits(M::kFracRates, q, In::CDUR, In::CRTE, In::ITVL, In::AGFR, In::MXQZ))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_loss(q, AGFR), ECDE);
}

double LqszFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGFR = AGFR, .MXQZ = MXQZ};
    if (!Admits(M::kFracRates, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGFR, In::MXQZ))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_level(q, AGFR), ECDE);
}

// The record at AGFR agents (MXQZ >= 1): CIMD, CSLV and CBSY over counts from trunc(AGFR - 1), 0 included;
// ATME, QSZE and DLAY over the first five counts of 1 or more; CUTL = (100 - CBSY) / 100 * COFU. Its own
// windows, unlike the other models' records: the shares take the point at 0 agents, the times cannot.
void LqszFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGFR = AGFR, .MXQZ = MXQZ};
    const auto all = {ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    *ECDE = FaultClearedRecord(all, [&]() -> int32_t {
        if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGFR, In::MXQZ))
            return INVALID_INPUT;
        if (CRTE == 0) {
            // An idle queue, as the whole-agent record has it at any count: every call (none) answered at once.
            if (AGFR > 0) {
                const Record idle = M::record(q, 1);
                *CIMD = idle.CIMD, *CSLV = idle.CSLV, *CLTE = idle.CLTE, *CBSY = idle.CBSY;
            }
            return OK;
        }
        const Result offered = OfferedTraffic(CDUR, CRTE, ITVL);
        const double traffic = offered.value;
        if (!offered.ok()) return INTERNAL_ERROR;
        *ELGS = traffic;
        if (AGFR > 0) *COFU = traffic * 100 / AGFR;
        // The answered and lost shares are known at 0 agents and take that point; the times and the queue are
        // not defined there, and their window starts at 1.
        enum { IMED, SLVL, BUSY };
        enum { WAIT, QUEUE, DELAY };
        FracTable<3> shares, times;
        const double first = FracWindowStart(AGFR, 1, 0);
        if (!(first + FRAC_POINTS <= static_cast<double>(INT32_MAX))) return INTERNAL_ERROR;
        // At most FRAC_POINTS + 1 counts: 0 adds to the shares only.
        const int32_t start = static_cast<int32_t>(first);
        for (int32_t n = start; n <= start + FRAC_POINTS && times.n < FRAC_POINTS; ++n) {
            if (n == 0) {
                shares.add(0, {0.0, 0.0, 100.0});
                continue;
            }
            const Record r = M::record(q, n);
            if (r.ECDE != OK) return r.ECDE;
            shares.add(n, {r.CIMD, r.CSLV, r.CBSY});
            times.add(n, {r.ATME, r.QSZE, r.DLAY});
        }
        *CIMD = Percent(shares.at(IMED, AGFR));
        *CSLV = Percent(shares.at(SLVL, AGFR));
        *CBSY = Percent(shares.at(BUSY, AGFR));
        *ATME = NonNegative(times.at(WAIT, AGFR));
        *QSZE = NonNegative(times.at(QUEUE, AGFR));
        *DLAY = NonNegative(times.at(DELAY, AGFR));
        *CLTE = NonNegative(100 - *CSLV - *CBSY);
        *CUTL = (100 - *CBSY) / 100 * *COFU;
        return OK;
    });
}

// The fractional count whose loss rate (service level) is TGLS (TGPC) to within 0.0001 percentage points.

double LqszFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS, .MXQZ = MXQZ};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGLS, In::MXQZ))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(FracAgentsAround(M::agents_for_loss(q), TGLS, Trend::FALLING,
                                    [&](double x) { return frac_loss(q, x); }),
                   ECDE);
}

double LqszFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .MXQZ = MXQZ};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM, In::MXQZ))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(FracAgentsAround(M::agents_for_level(q), TGPC, Trend::RISING,
                                    [&](double x) { return frac_level(q, x); }),
                   ECDE);
}

// Agents with shrinkage: UMPH unaccounted minutes per agent hour are virtual calls of the same duration offered
// with the real ones; ELGS, COFU, CUTL and QSZE of the record are the real calls' share.

double LqszShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .UMPH = UMPH, .AGTS = AGTS, .MXQZ = MXQZ};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::AGTS, In::MXQZ))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(shrunk_loss(q, AGTS), ECDE);
}

double LqszShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .UMPH = UMPH, .AGTS = AGTS, .MXQZ = MXQZ};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::AGTS, In::MXQZ, In::TGTM))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(shrunk_level(q, AGTS), ECDE);
}

void LqszShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .UMPH = UMPH, .AGTS = AGTS, .MXQZ = MXQZ};
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::AGTS, In::MXQZ, In::TGTM)) {
        for (double* p : all) *p = 0;
        *ECDE = INVALID_INPUT;
        return;
    }
    *ECDE = ShrunkRecord(M::virtual_rate(q, AGTS), CRTE, UMPH, CADH, all, {ELGS, QSZE, COFU}, {CUTL},
                         [&](double VRTE) {
                             // The whole-agent rules hold the real plus virtual calls.
                             int32_t code;
                             put(checked_record(WithCalls(q, VRTE), AGTS), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY,
                                 ATME, DLAY, QSZE, &code);
                             return code;
                         });
}

int32_t LqszShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t MXQZ, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS, .UMPH = UMPH, .MXQZ = MXQZ};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::MXQZ, In::TGLS))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(ShrunkAgentsFrom(M::agents_for_loss(q), UMPH,
                                          [&](int32_t n) {
                                              const Result r = shrunk_loss(q, n);
                                              return r.ok() && r.value <= TGLS;
                                          }),
                         ECDE);
}

int32_t LqszShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t MXQZ,
                         int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .UMPH = UMPH, .MXQZ = MXQZ};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::MXQZ, In::TGPC, In::TGTM))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(ShrunkAgentsFrom(M::agents_for_level(q), UMPH,
                                          [&](int32_t n) {
                                              const Result r = shrunk_level(q, n);
                                              return r.ok() && r.value >= TGPC;
                                          }),
                         ECDE);
}

// The single measures: one selector per family over its performance records.
namespace {
constexpr Selects kLqszSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCDLAY, RCUTIL, RCOFUT, RCBUSY, RCATME}};
}  // namespace

KELN_DEFINE_SELECTORS(Lqsz, kLqszSelects, ZERO_ZERO)

}  // namespace keln
