// The maximum-wait queue's routines, as the export table's rows name them: each checks its family's rules once
// and composes the model's raw evaluations (below) with the shared variant techniques. Every routine writes all
// of its outputs and its code.
#include "codes/codes.h"
#include "models/timeout/formulas.h"
#include "models/timeout/model.h"
#include "numerics/numerics.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"
#include "variants/measures.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

Result LimitedWait::loss(const Query& q, int32_t M) {
    return {100 * CTOF_LOSS(q.CRTE / q.ITVL, q.CDUR, M, q.MXWT), OK};
}

Result LimitedWait::level(const Query& q, int32_t M) {
    return {100 * CTOF_WAITCDF(q.TGTM, q.CRTE / q.ITVL, q.CDUR, M, q.MXWT), OK};
}

Record LimitedWait::record(const Query& q, int32_t M) {
    Record r;
    if (!StartRecord(r, q.CDUR, q.CRTE, q.ITVL, M)) return r;
    const double LAMBDA = q.CRTE / q.ITVL;
    CtofState S;
    CTOF_CALC(LAMBDA, q.CDUR, M, q.MXWT, q.TGTM, S);
    // The share answered, 1 - PC, is formed from its parts: far above the traffic PC rounds to 1 or a hair above.
    const double answered = S.PZW + S.PWAIT;
    r.COFU = 100 * S.RHOF;
    r.CIMD = 100 * S.PZW;
    r.CSLV = 100 * S.CDF;
    r.CBSY = 100 * S.PC;
    r.CUTL = answered * r.COFU;
    r.ATME = S.TW;
    const double CANS = 100 * answered;
    // Rounding may leave the difference a few ulps below 0 when nearly every answered call is in time.
    r.CLTE = Max(CANS - r.CSLV, 0);
    // The mean wait of the calls answered after a wait. While every agent is busy the wait a caller would face
    // has the density e^(-(M MU - LAMBDA) t) on (0, MXWT) (each caller who joins adds an exponential service
    // at rate M MU to it, and all of them are answered), so the answered waits are that exponential cut at
    // MXWT, whatever the share that waits. Nobody waits without agents: DLAY is then 0.
    r.DLAY = M > 0 ? q.MXWT * TruncatedExponentialMean((M / q.CDUR - LAMBDA) * q.MXWT) : 0;
    // The time-average number waiting, Little's law on the time every call spends in the queue (ATME counts
    // the overflowing calls' MXWT already). Without agents every call waits MXWT out, though ATME reads 0.
    r.QSZE = M > 0 ? LAMBDA * r.ATME : LAMBDA * q.MXWT;
    return r;
}

// The formulas' searches leave the case of no traffic to their callers: it needs no agents.
Result LimitedWait::agents_for_loss(const Query& q) {
    return AgentsAtTraffic(q, [&] { return CTOF_AGTSFORLOSS(q.CRTE / q.ITVL, q.CDUR, q.MXWT, q.TGLS / 100); });
}

Result LimitedWait::agents_for_level(const Query& q) {
    return AgentsAtTraffic(q,
                           [&] { return CTOF_AGTSFORCDF(q.TGTM, q.CRTE / q.ITVL, q.CDUR, q.MXWT, q.TGPC / 100); });
}

Result LimitedWait::virtual_rate(const Query& q, int32_t AGTS) {
    return LostCallsVirtualRate<LimitedWait>(q, AGTS, loss);
}

namespace {

using M = LimitedWait;

// The rates in each variant, composed from the raw evaluations by the shared techniques.
Result whole_loss(const Query& q, int32_t AGTS) { return WholeMeasure<M>(q, AGTS, M::loss); }
Result whole_level(const Query& q, int32_t AGTS) { return WholeMeasure<M>(q, AGTS, M::level); }
Result frac_loss(const Query& q, double AGFR) { return FracMeasureAt<M>(q, AGFR, M::loss); }
Result frac_level(const Query& q, double AGFR) { return FracMeasureAt<M>(q, AGFR, M::level); }
Result shrunk_loss(const Query& q, int32_t AGTS) {
    return ShrunkMeasureAt<M>(q, AGTS, {In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::AGTS}, M::loss);
}
Result shrunk_level(const Query& q, int32_t AGTS) {
    return ShrunkMeasureAt<M>(q, AGTS, {In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGTM, In::AGTS}, M::level);
}

// A record's outputs in the order of the table's Lwtm records.
void put(const Record& r, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE,
         double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE) {
    *ELGS = r.ELGS, *COFU = r.COFU, *CUTL = r.CUTL, *CIMD = r.CIMD, *CSLV = r.CSLV, *CLTE = r.CLTE;
    *CBSY = r.CBSY, *ATME = r.ATME, *DLAY = r.DLAY, *QSZE = r.QSZE, *ECDE = r.ECDE;
}

// The whole-agent record after the whole-agent rules.
Record checked_record(const Query& q, int32_t AGTS) { return CheckedRecord<M>(q, AGTS, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGTM, In::AGTS); }

}  // namespace

// Whole agents.

void LwtmPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
              double* DLAY, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .MXWT = MXWT, .AGTS = AGTS};
    put(checked_record(q, AGTS), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE, ECDE);
}

double LwtmSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .MXWT = MXWT, .AGTS = AGTS};
    // A negative target time would give a negative share answered, which a caller reads as an error code.
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGTM, In::AGTS))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(whole_level(q, AGTS), ECDE);
}

double LwtmLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .MXWT = MXWT, .AGTS = AGTS};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::AGTS))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(whole_loss(q, AGTS), ECDE);
}

int32_t LwtmAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .MXWT = MXWT};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGPC, In::TGTM))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents_for_level(q), ECDE);
}

int32_t LwtmAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS, .MXWT = MXWT};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGLS))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents_for_loss(q), ECDE);
}

// Fractional agents: each measure read off the polynomial through its whole-agent values at five consecutive
// counts; percentages kept within 0..100, times and queue sizes at or above 0.

// The record at AGFR agents over AGFR - 1 truncated (at least 1) and the four counts above; COFU is
// 100 ELGS / AGFR itself, not interpolated. A count whose record fails ends the record with that count's code.
void LwtmFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .MXWT = MXWT, .AGFR = AGFR};
    const auto all = {ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    *ECDE = FaultClearedRecord(all, [&]() -> int32_t {
        if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGTM, In::AGFR))
            return INVALID_INPUT;
        if (CRTE == 0) return OK;
        const Result offered = OfferedTraffic(CDUR, CRTE, ITVL);
        const double traffic = offered.value;
        if (!offered.ok()) return INTERNAL_ERROR;
        *ELGS = traffic;
        if (AGFR > 0) *COFU = 100 * traffic / AGFR;
        enum { UTIL, IMED, SLVL, BUSY, WAIT, QUEUE, DELAY, MEASURES };
        FracTable<MEASURES> t;
        int32_t code = OK;
        const bool filled = t.fill(FracWindowStart(AGFR, 1, 1), FRAC_POINTS, [&](int32_t n, double (&v)[MEASURES]) {
            const Record r = M::record(q, n);
            v[UTIL] = r.CUTL, v[IMED] = r.CIMD, v[SLVL] = r.CSLV, v[BUSY] = r.CBSY;
            v[WAIT] = r.ATME, v[DELAY] = r.DLAY, v[QUEUE] = r.QSZE;
            code = r.ECDE;
            return code == OK;
        });
        if (!filled) return code != OK ? code : INTERNAL_ERROR;
        *CUTL = Percent(t.at(UTIL, AGFR));
        *CIMD = Percent(t.at(IMED, AGFR));
        *CSLV = Percent(t.at(SLVL, AGFR));
        *CBSY = Percent(t.at(BUSY, AGFR));
        *CLTE = NonNegative(100 - *CSLV - *CBSY);
        *ATME = NonNegative(t.at(WAIT, AGFR));
        *QSZE = NonNegative(t.at(QUEUE, AGFR));
        *DLAY = NonNegative(t.at(DELAY, AGFR));
        return OK;
    });
}

// % answered within TGTM, and % overflowing, at AGFR agents, over trunc(AGFR) (at least 1) and the four above.

double LwtmFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .MXWT = MXWT, .AGFR = AGFR};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGTM, In::AGFR))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_level(q, AGFR), ECDE);
}

double LwtmFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .MXWT = MXWT, .AGFR = AGFR};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::AGFR))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_loss(q, AGFR), ECDE);
}

// The fractional count whose service level (overflow rate) is TGPC (TGLS) to within 0.0001 points; 0 without
// traffic, which needs no agents (and would leave the bisection nothing to find).

double LwtmFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .MXWT = MXWT};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGPC, In::TGTM))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(FracAgentsAround(M::agents_for_level(q), TGPC, Trend::RISING,
                                    [&](double x) { return frac_level(q, x); }),
                   ECDE);
}

double LwtmFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS, .MXWT = MXWT};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::MXWT, In::TGLS))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(FracAgentsAround(M::agents_for_loss(q), TGLS, Trend::FALLING,
                                    [&](double x) { return frac_loss(q, x); }),
                   ECDE);
}

// Agents with shrinkage: UMPH unaccounted minutes per agent hour are virtual calls of the same duration offered
// with the real ones; ELGS, COFU, CUTL and QSZE of the record are the real calls' share.

void LwtmShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .MXWT = MXWT, .UMPH = UMPH, .AGTS = AGTS};
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::AGTS, In::MXWT, In::TGTM)) {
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

double LwtmShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .MXWT = MXWT, .UMPH = UMPH, .AGTS = AGTS};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::AGTS, In::MXWT, In::TGTM))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(shrunk_level(q, AGTS), ECDE);
}

double LwtmShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .MXWT = MXWT, .UMPH = UMPH, .AGTS = AGTS};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::AGTS, In::MXWT))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(shrunk_loss(q, AGTS), ECDE);
}

int32_t LwtmShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, double MXWT,
                         int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .MXWT = MXWT, .UMPH = UMPH};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::MXWT, In::TGPC, In::TGTM))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(ShrunkAgentsFrom(M::agents_for_level(q), UMPH,
                                          [&](int32_t n) {
                                              const Result r = shrunk_level(q, n);
                                              return r.ok() && r.value >= TGPC;
                                          }),
                         ECDE);
}

int32_t LwtmShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, double MXWT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS, .MXWT = MXWT, .UMPH = UMPH};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::UMPH, In::MXWT, In::TGLS))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(ShrunkAgentsFrom(M::agents_for_loss(q), UMPH,
                                          [&](int32_t n) {
                                              const Result r = shrunk_loss(q, n);
                                              return r.ok() && r.value <= TGLS;
                                          }),
                         ECDE);
}

// The single measures: one selector per family over its performance records.
namespace {
constexpr Selects kLwtmSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCDLAY, RCUTIL, RCOFUT, RCBUSY, RCATME}};
}  // namespace

KELN_DEFINE_SELECTORS(Lwtm, kLwtmSelects, ZERO_ZERO)

}  // namespace keln
