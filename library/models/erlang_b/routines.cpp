// Erlang B's routines, as the export table's rows name them: each checks its family's rules once and composes
// the model's raw evaluations (below) with the shared variant techniques.
#include <cmath>

#include "codes/codes.h"
#include "models/erlang_b/formulas.h"
#include "models/erlang_b/model.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

Result ErlangB::loss(const Query& q, int32_t M) { return {100 * ELGB_LOSS(q.CRTE / q.ITVL, q.CDUR, M), OK}; }

Record ErlangB::record(const Query& q, int32_t M) {
    Record r;
    if (!StartRecord(r, q.CDUR, q.CRTE, q.ITVL, M)) return r;
    if (M == 0) {
        r.CBSY = 100;  // traffic and no agents: every call lost
        return r;
    }
    ElgbState S;
    ELGB_CALC(q.CRTE / q.ITVL, q.CDUR, M, S);
    r.CBSY = 100 * S.PLOSS;
    r.COFU = 100 * S.RHOF;
    r.CUTL = 100 * S.RHO;
    return r;
}

Result ErlangB::agents(const Query& q) {
    if (!OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).ok()) return Fail(INTERNAL_ERROR);
    return ELGB_AGTSFORLOSS(q.TGLS / 100, q.CRTE / q.ITVL, q.CDUR);
}

Result ErlangB::virtual_rate(const Query& q, int32_t AGTS) {
    return LossyVirtualRate(q.CDUR, q.ITVL, AGTS, q.UMPH,
                            [&](double rate) { return ELGB_LOSS((q.CRTE + rate) / q.ITVL, q.CDUR, AGTS); });
}

namespace {

using M = ErlangB;

// The loss rate for checked inputs whose traffic is finite, with AGFR inside the 32-bit counts. Counts below 1
// are no points of the window: with traffic every call is lost there, whatever the curve through the higher
// counts says.
double frac_loss(const Query& q, double AGFR) {
    FracTable<1> t;
    t.fill(FracWindowStart(AGFR, 0, 1), FRAC_POINTS, [&](int32_t n, double (&v)[1]) {
        v[0] = M::loss(q, n).value;
        return true;
    });
    return Percent(t.at(0, AGFR));
}

// A record's outputs in the order of the table's Elgb records.
void put(const Record& r, double* ELGS, double* COFU, double* CUTL, double* CBSY, int32_t* ECDE) {
    *ELGS = r.ELGS, *COFU = r.COFU, *CUTL = r.CUTL, *CBSY = r.CBSY, *ECDE = r.ECDE;
}

// The shrunk record at q.AGTS agents after the shrinkage rules; every output is 0 on a fault. ELGS is the real
// calls' own traffic, CDUR * CRTE / ITVL; the utilisations are scaled to their share.
int32_t shrunk_record(const Query& q, double* ELGS, double* COFU, double* CUTL, double* CADH, double* CBSY) {
    const auto all = {ELGS, COFU, CUTL, CADH, CBSY};
    int32_t code = OK;
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::AGTS, In::UMPH))
        code = INVALID_INPUT;
    else if (!OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).ok())
        code = INTERNAL_ERROR;
    if (code != OK) {
        for (double* p : all) *p = 0;
        return code;
    }
    return ShrunkRecord(M::virtual_rate(q, q.AGTS), q.CRTE, q.UMPH, CADH, all, {COFU}, {CUTL}, [&](double VRTE) {
        const Record r = M::record(WithCalls(q, VRTE), q.AGTS);
        *ELGS = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).value;
        *COFU = r.COFU;
        *CUTL = r.CUTL;
        *CBSY = r.CBSY;
        return r.ECDE;
    });
}

}  // namespace

// Whole agents.

void ElgbPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double* ELGS, double* COFU, double* CUTL,
              double* CBSY, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .AGTS = AGTS};
    Record r;
    if (Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::AGTS))
        r = M::record(q, AGTS);
    else
        r.ECDE = INVALID_INPUT;
    put(r, ELGS, COFU, CUTL, CBSY, ECDE);
}

double ElgbLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .AGTS = AGTS};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::AGTS)) return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(AtAgents(q, AGTS, M::kStability, [&] { return M::loss(q, AGTS); }), ECDE);
}

int32_t ElgbAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TGLS)) return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents(q), ECDE);
}

// Fractional agents: the loss at five consecutive whole counts around the fractional count, interpolated.
// Percentages are kept within 0..100, since the polynomial overshoots where the loss bends sharply.

// The window starts at the count under AGFR (at 1 below one agent).
double ElgbFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .AGFR = AGFR};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::AGFR)) return Deliver(Fail(INVALID_INPUT), ECDE);
    const Result offered = OfferedTraffic(CDUR, CRTE, ITVL);
    const double ELGS = offered.value;
    if (!offered.ok() || AGFR > INT32_MAX - FRAC_POINTS) return Deliver(Fail(INTERNAL_ERROR), ECDE);
    if (AGFR == 0 && ELGS == 0) return Deliver(Fail(ZERO_ZERO), ECDE);
    // Without traffic the window is walked all the same: its losses are 0.
    return Deliver({frac_loss(q, AGFR), OK}, ECDE);
}

// The record's window starts one count lower than the loss rate's, so the two losses differ slightly.
void ElgbFracPerf(double CDUR, double CRTE, double ITVL, double AGFR, double* ELGS, double* COFU, double* CUTL,
                  double* CBSY, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .AGFR = AGFR};
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CBSY = 0;
    if (!Admits(M::kFracPerf, q, In::CDUR, In::CRTE, In::ITVL, In::AGFR)) {
        *ECDE = INVALID_INPUT;
        return;
    }
    if (CRTE == 0) return;
    const Result offered = OfferedTraffic(CDUR, CRTE, ITVL);
    const double traffic = offered.value;
    if (!offered.ok() || AGFR > INT32_MAX - FRAC_POINTS) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    if (AGFR > 0) *COFU = traffic * 100 / AGFR;
    enum { UTIL, LOSS, MEASURES };
    FracTable<MEASURES> t;
    t.fill(FracWindowStart(AGFR, 1, 1), FRAC_POINTS, [&](int32_t n, double (&v)[MEASURES]) {
        const Record r = M::record(q, n);
        v[UTIL] = r.CUTL;
        v[LOSS] = r.CBSY;
        return true;
    });
    *CUTL = Percent(t.at(UTIL, AGFR));
    *CBSY = Percent(t.at(LOSS, AGFR));
}

// The fractional agents whose loss rate is TGLS % to within FRAC_ACC percentage points.
double ElgbFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TGLS)) return Deliver(Fail(INVALID_INPUT), ECDE);
    const Result offered = OfferedTraffic(CDUR, CRTE, ITVL);
    const double ELGS = offered.value;
    if (!offered.ok()) return Deliver(Fail(INTERNAL_ERROR), ECDE);
    if (ELGS == 0) return Deliver({0, OK}, ECDE);
    const Result found = M::agents(q);
    if (!found.ok()) return Deliver(found, ECDE);
    const auto whole = static_cast<int32_t>(found.value);
    if (whole > INT32_MAX - FRAC_POINTS - 1) return Deliver(Fail(ITERATIONS_EXCEEDED), ECDE);
    // Where one agent already meets the target, the curve through the counts 1..5 need not climb back to the
    // target below one agent (for traffic under about TGLS / 500 erlangs it stays far below it all the way to
    // 0). The loss falls from 100 % at no agents to its value at one agent: the answer lies on that line.
    if (whole == 1 && frac_loss(q, 0) <= TGLS) return Deliver({(100 - TGLS) / (100 - M::loss(q, 1).value), OK}, ECDE);
    return Deliver(FracAgentSearch(whole, 0, TGLS, FRAC_ACC, Trend::FALLING,
                                   [&](double x) { return Probe{frac_loss(q, x)}; }),
                   ECDE);
}

// Agents with shrinkage (0 <= UMPH < 60): virtual calls, lost like the real ones, fill the unaccounted time.
// Real and virtual calls see the same loss; volumes and utilisations are reported for the real calls.

double ElgbShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .UMPH = UMPH, .AGTS = AGTS};
    double ELGS, COFU, CUTL, CADH, CBSY;
    *ECDE = shrunk_record(q, &ELGS, &COFU, &CUTL, &CADH, &CBSY);
    return CBSY;
}

void ElgbShrkPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double* ELGS, double* COFU,
                  double* CUTL, double* CADH, double* CBSY, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .UMPH = UMPH, .AGTS = AGTS};
    *ECDE = shrunk_record(q, ELGS, COFU, CUTL, CADH, CBSY);
}

int32_t ElgbShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGLS = TGLS, .UMPH = UMPH};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::TGLS, In::UMPH))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    if (!OfferedTraffic(CDUR, CRTE, ITVL).ok()) return DeliverAgents(Fail(INTERNAL_ERROR), ECDE);
    if (CRTE == 0 || CDUR == 0) return DeliverAgents({0, OK}, ECDE);
    const Result unshrunk = M::agents(q);
    if (!unshrunk.ok()) return DeliverAgents(unshrunk, ECDE);
    return DeliverAgents(FallibleShrinkageClimb(static_cast<int32_t>(unshrunk.value), UMPH,
                                                [&](int32_t n) {
                                                    const Result vrte = M::virtual_rate(q, n);
                                                    if (!vrte.ok()) return vrte;
                                                    return Meets(M::loss(WithCalls(q, vrte.value), n).value <= TGLS);
                                                }),
                         ECDE);
}

// The single measures: one selector per family over its performance records.
namespace {
constexpr Selects kElgbSelects{{RCUTIL, RCOFUT, RCLOSS}};
}  // namespace

KELN_DEFINE_SELECTORS(Elgb, kElgbSelects, ZERO_ZERO)

}  // namespace keln
