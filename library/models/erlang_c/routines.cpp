// Erlang C's routines, as the export table's rows name them: each checks its family's rules once and composes
// the model's raw evaluations (below) with the shared variant techniques.
#include <cmath>

#include "codes/codes.h"
#include "models/erlang_c/formulas.h"
#include "models/erlang_c/model.h"
#include "numerics/numerics.h"
#include "variants/fractional.h"
#include "variants/limits.h"
#include "variants/measures.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

Result ErlangC::level(const Query& q, int32_t M) {
    const Result w = ELGC_WAITCDF(q.TGTM, q.CRTE / q.ITVL, q.CDUR, M);
    return {100 * w.value, w.code};
}

Record ErlangC::record(const Query& q, int32_t M) {
    Record r;
    const bool traffic = StartRecord(r, q.CDUR, q.CRTE, q.ITVL, M);
    if (IsFault(r.ECDE) || r.ECDE == ZERO_ZERO) return r;
    if (M > 0) r.COFU = r.ELGS * 100 / M;
    if (M <= r.ELGS + TRAFFIC_DELTA) {
        r.ECDE = OVERLOADED;
        return r;
    }
    if (!traffic) return r;
    queue_measures(q, M, r);
    return r;
}

int32_t ErlangC::queue_measures(const Query& q, int32_t M, Record& r) {
    const double LAMBDA = q.CRTE / q.ITVL;
    ElgcState S;
    if (ELGC_CALC(LAMBDA, q.CDUR, M, S) != OK) return OVERLOADED;
    r.CUTL = S.RHOF * 100;
    r.CIMD = S.PZW * 100;
    r.QSZE = S.LW;
    r.ATME = S.TW;
    r.DLAY = S.TWD;
    r.CSLV = ELGC_WAITCDF(q.TGTM, LAMBDA, q.CDUR, M).value * 100;
    r.CLTE = 100 - r.CSLV;
    return OK;
}

Result ErlangC::agents(const Query& q) {
    const double LAMBDA = q.CRTE / q.ITVL;
    if (q.CDUR * LAMBDA <= 0) return {0, OK};
    return ELGC_AGTSFORSLVL(q.TGPC, q.TGTM, LAMBDA, q.CDUR);
}

namespace {

using M = ErlangC;

// The service level at AGFR, anchored at the traffic, where no call is answered in time, so that the curve
// bends down to 0 there rather than being extrapolated from stable counts. Unlike the whole-agent start it
// calls a count overloaded only at the traffic itself: the interpolation needs no margin.
Result frac_level(const Query& q, double AGFR) {
    const double LAMBDA = q.CRTE / q.ITVL;
    const double ELGS = q.CDUR * LAMBDA;
    if (!std::isfinite(ELGS)) return Fail(INTERNAL_ERROR);
    if (AGFR <= 0 && ELGS <= 0) return Fail(ZERO_ZERO);
    if (AGFR <= ELGS) return Fail(OVERLOADED);
    if (ELGS <= 0) return {0, OK};
    FracTable<1> t;
    const double first = t.anchor(FracWindowStart(AGFR, 1, -INFINITY), ELGS, {0.0});
    // AGFR > ELGS >= first - 1, so the walk passes at most two unstable counts before five points are in.
    const bool filled = t.fill(first, FRAC_POINTS + 2, [&](int32_t n, double (&v)[1]) {
        const Result r = M::level(q, n);
        v[0] = r.value;
        return r.ok() && n > ELGS;
    });
    if (!filled) return Fail(INTERNAL_ERROR);
    return {Percent(t.at(0, AGFR)), OK};
}

Result frac_agents(const Query& q) {
    const Result whole = M::agents(q);
    if (!whole.ok() || q.CDUR * (q.CRTE / q.ITVL) <= 0) return whole;
    return FracAgentSearch(static_cast<int32_t>(whole.value), 0, q.TGPC, FRAC_ACC, Trend::RISING, [&](double x) {
        const Result r = frac_level(q, x);
        return Probe{r.value, r.code != OVERLOADED};
    });
}

// The service level with shrinkage at AGTS agents, for inputs that passed the shrinkage search's rules: every
// call is answered in this queue, so the virtual calls to offer are exactly those that must be carried.
Result shrunk_level(const Query& q, int32_t AGTS) {
    const Result vrte = VirtualTarget(q.CDUR, q.ITVL, AGTS, q.UMPH);
    if (!vrte.ok()) return vrte;
    const Query s = WithCalls(q, vrte.value);
    return AtAgents(s, AGTS, M::kStability, [&] { return M::level(s, AGTS); });
}

// A record's outputs in the order of the table's Elgc records.
void put(const Record& r, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE,
         double* ATME, double* DLAY, double* QSZE, int32_t* ECDE) {
    *ELGS = r.ELGS, *COFU = r.COFU, *CUTL = r.CUTL, *CIMD = r.CIMD, *CSLV = r.CSLV, *CLTE = r.CLTE;
    *ATME = r.ATME, *DLAY = r.DLAY, *QSZE = r.QSZE, *ECDE = r.ECDE;
}

// The whole-agent record after the whole-agent rules.
Record checked_record(const Query& q, int32_t AGTS) { return CheckedRecord<M>(q, AGTS, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGTS); }

// Erlang C's limits: the agents must carry the traffic with the stability margin, and a count moved to meet a
// utilisation limit is the exact count at that utilisation.
constexpr LimitStyle kLimitStyle{.max_below_load_infeasible = true,
                                 .raise_to_min_util = Rounding::NONE,
                                 .lower_to_max_util = Rounding::NONE,
                                 .util_tests_on_found = false,
                                 .zero_count_is_fault = true,
                                 .at_least_load = true};

// Erlang C's record reports the offered utilisation as its agent utilisation.
constexpr Selects kSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL}, &Record::COFU};

}  // namespace

// The single measures: one selector per family over its performance records.
KELN_DEFINE_SELECTORS(Elgc, kSelects, OK)

// Whole agents.

void ElgcPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double* ELGS, double* COFU,
              double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE,
              int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGTS = AGTS};
    put(checked_record(q, AGTS), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, ATME, DLAY, QSZE, ECDE);
}

double ElgcSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGTS = AGTS};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGTS)) return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(AtAgents(q, AGTS, M::kStability, [&] { return M::level(q, AGTS); }), ECDE);
}

int32_t ElgcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents(q), ECDE);
}

// Fractional agents: each measure at five consecutive whole counts around the fractional count, interpolated.

void ElgcFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double* ELGS, double* COFU,
                  double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE,
                  int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGFR = AGFR};
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *ATME = *DLAY = *QSZE = 0;
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGFR)) {
        *ECDE = INVALID_INPUT;
        return;
    }
    if (CRTE == 0) return;
    const double traffic = CDUR * (CRTE / ITVL);
    if (!std::isfinite(traffic * 100)) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    // The offered load as the whole-agent record reports it, overloaded or not.
    if (AGFR > 0) *COFU = *ELGS * 100 / AGFR;
    if (AGFR <= *ELGS + TRAFFIC_DELTA) {
        *ECDE = OVERLOADED;
        return;
    }
    enum { UTIL, IMED, SLVL, WAIT, QUEUE, DELAY, MEASURES };
    FracTable<MEASURES> t;
    // Every count of the window is stable: it starts at the first count above the traffic and its margin.
    const double first = FracWindowStart(AGFR, 1, Ceil(*ELGS + TRAFFIC_DELTA));
    const bool filled = t.fill(first, FRAC_POINTS, [&](int32_t n, double (&v)[MEASURES]) {
        Record r;
        if (M::queue_measures(q, n, r) != OK) return false;
        v[UTIL] = r.CUTL;
        v[IMED] = r.CIMD;
        v[SLVL] = r.CSLV;
        v[WAIT] = r.ATME;
        v[QUEUE] = r.QSZE;
        v[DELAY] = r.DLAY;
        return true;
    });
    if (!filled) {
        *ELGS = *COFU = 0;  // a fault clears every output
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *CUTL = Percent(t.at(UTIL, AGFR));
    *CIMD = Percent(t.at(IMED, AGFR));
    *CSLV = Percent(t.at(SLVL, AGFR));
    *CLTE = 100 - *CSLV;
    *ATME = NonNegative(t.at(WAIT, AGFR));
    *QSZE = NonNegative(t.at(QUEUE, AGFR));
    *DLAY = NonNegative(t.at(DELAY, AGFR));
}

double ElgcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .AGFR = AGFR};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGFR)) return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_level(q, AGFR), ECDE);
}

double ElgcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM)) return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_agents(q), ECDE);
}

double ElgcFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL,
                            double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC};
    return Deliver(SearchWithinLimits(
                       {MNAF, MXAF, MNAU, MXAU}, kLimitStyle, RCDE,
                       [&] {
                           return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM) &&
                                  Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM);
                       },
                       [&] { return frac_agents(q); }, [&](double) { return CDUR * CRTE / ITVL + TRAFFIC_DELTA; }),
                   ECDE);
}

// Agents with shrinkage: the queue evaluated for real plus virtual calls; volumes and utilisations reported
// for the real calls.

void ElgcShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double* ELGS,
                  double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .UMPH = UMPH, .AGTS = AGTS};
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, ATME, DLAY, QSZE};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::UMPH)) {
        for (double* p : all) *p = 0;
        *ECDE = INVALID_INPUT;
        return;
    }
    *ECDE = ShrunkRecord(VirtualTarget(CDUR, ITVL, AGTS, UMPH), CRTE, UMPH, CADH, all, {ELGS, QSZE}, {COFU, CUTL},
                         [&](double VRTE) {
                             // The whole-agent rules hold the real plus virtual calls.
                             int32_t code;
                             put(checked_record(WithCalls(q, VRTE), AGTS), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, ATME,
                                 DLAY, QSZE, &code);
                             return code;
                         });
}

double ElgcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .UMPH = UMPH, .AGTS = AGTS};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::UMPH)) return Deliver(Fail(INVALID_INPUT), ECDE);
    const Result vrte = VirtualTarget(CDUR, ITVL, AGTS, UMPH);
    if (!vrte.ok()) return Deliver(vrte, ECDE);
    // The whole-agent rules hold the real plus virtual calls.
    const Query s = WithCalls(q, vrte.value);
    if (!Admits(M::kWhole, s, In::CDUR, In::CRTE, In::ITVL, In::TGTM, In::AGTS)) return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(AtAgents(s, AGTS, M::kStability, [&] { return M::level(s, AGTS); }), ECDE);
}

int32_t ElgcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .UMPH = UMPH};
    if (!Admits(M::kShrkSearch, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM, In::UMPH))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    if (CRTE <= 0 || CDUR <= 0) return DeliverAgents({0, OK}, ECDE);
    const Result unshrunk = M::agents(q);
    if (!unshrunk.ok()) return DeliverAgents(unshrunk, ECDE);
    return DeliverAgents(ShrinkageClimb(static_cast<int32_t>(unshrunk.value), UMPH,
                                        [&](int32_t n) { return shrunk_level(q, n).value >= TGPC; }),
                         ECDE);
}

}  // namespace keln
