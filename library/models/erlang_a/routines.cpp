// Erlang A's routines, as the export table's rows name them: one exact evaluation of the queue (formulas.h)
// composed with the shared routines of an abandoning queue (variants/abandoning.h).
#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "models/erlang_a/formulas.h"
#include "models/erlang_a/model.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "numerics/search.h"
#include "variants/abandoning.h"

namespace keln {

using M = ErlangA;
using Family = AbandoningFamily<ErlangA>;

namespace {

// The queue at AGTS >= 1 agents for checked inputs.
ErlangAState state(const Query& q, int32_t AGTS) {
    const double LAMBDA = q.CRTE / q.ITVL, U = q.CDUR * LAMBDA;
    if (U <= 0) {
        // No calls: every agent idle, nothing to answer late or lose.
        ErlangAState idle;
        idle.PIMD = idle.PSLV = idle.PANS = 1;
        return idle;
    }
    return ERLA_STATE(LAMBDA, q.CDUR, AGTS, q.TLCE, q.TGTM, LNPOISSONHAZARD(AGTS, U));
}

// The shares a search aims at, at AGTS >= 1 agents for checked inputs; `walk`, when given, shares the Erlang B
// losses of a search.
ErlangAShares shares(const Query& q, int32_t AGTS, PoissonWalk* walk = nullptr) {
    const double LAMBDA = q.CRTE / q.ITVL, U = q.CDUR * LAMBDA;
    if (U <= 0) return {1, 0, OK};  // no calls: nothing to answer late or lose
    const double LNB = walk ? LNHAZARDAT(*walk, AGTS) : LNPOISSONHAZARD(AGTS, U);
    return ERLA_SHARES(LAMBDA, q.CDUR, AGTS, q.TLCE, q.TGTM, LNB);
}

Result share(const ErlangAShares& e, double p) { return e.code == OK ? Result{100 * p, OK} : Fail(e.code); }

}  // namespace

Result ErlangA::level(const Query& q, int32_t AGTS) {
    const ErlangAShares e = shares(q, AGTS);
    return share(e, e.PSLV);
}

Result ErlangA::abandoned(const Query& q, int32_t AGTS) {
    const ErlangAShares e = shares(q, AGTS);
    return share(e, e.PAB);
}

Record ErlangA::record(const Query& q, int32_t AGTS) {
    Record r;
    const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
    if (!offered.ok()) {
        r.ECDE = INTERNAL_ERROR;
        return r;
    }
    const double U = offered.value, LAMBDA = q.CRTE / q.ITVL;
    r.ELGS = U;
    if (U <= 0) return r;  // no calls: every measure 0
    if (AGTS <= 0) {
        // Every caller abandons, each after her own patience: those within TGTM follow its distribution.
        r.CABN = 100;
        r.CABW = q.TLCE > 0 ? -100 * std::expm1(-q.TGTM / q.TLCE) : 100;
        r.TABD = r.WALL = q.TLCE;
        r.QSZE = LAMBDA * q.TLCE;
        return r;
    }
    const ErlangAState e = state(q, AGTS);
    if (e.code != OK) {
        r.ECDE = e.code;
        return r;
    }
    r.COFU = 100 * U / AGTS;
    r.CUTL = Percent(100 * U * e.PANS / AGTS);
    r.CIMD = 100 * e.PIMD;
    r.CSLV = 100 * e.PSLV;
    r.CABN = 100 * e.PAB;
    r.CLTE = Percent(100 * (e.PANS - e.PSLV));
    r.CABW = 100 * e.PABW;
    r.QSZE = e.LQ;
    r.WALL = e.WANS + e.WAB;
    if (e.PANS > 0) r.ATME = e.WANS / e.PANS;
    if (e.PANS - e.PIMD > 0) r.DLAY = e.WANS / (e.PANS - e.PIMD);
    if (e.PAB > 0) r.TABD = e.WAB / e.PAB;
    if (!finite_all(r.ATME, r.DLAY, r.TABD, r.CUTL)) {
        Record f;
        f.ECDE = INTERNAL_ERROR;
        return f;
    }
    return r;
}

namespace {

// Every count costs the same, so the search closes in by false position on a log-share (AgentSearchAround):
// a handful of probes at any traffic, sharing one walk of the Erlang B losses. It starts a square root of the
// traffic above the count the queue's fluid limit names (`share` of the traffic), and at most at the traffic:
// far above the agents' capacity the callers who stay are answered at the agents' rate, and those that the
// patience lets wait longest wait its mean times ln(traffic / agents); nearer it, the square-root rule. The first probe that fails ends the search with its code; the probes after it only
// close the bracket.
template <class Gap>
Result search(const Query& q, double share, Gap gap) {
    const double U = q.CDUR * (q.CRTE / q.ITVL);
    if (U <= 0) return {0, OK};
    if (!(U + 0.01 < static_cast<double>(INT32_MAX))) return Fail(ITERATIONS_EXCEEDED);
    PoissonWalk walk;
    LNHAZARDSTART(walk, U);
    int32_t failed = OK;
    const Result found = AgentSearchAround(U, [&](int32_t m) -> GapProbe {
        if (failed != OK) return {true, 0};
        const ErlangAShares e = shares(q, m, &walk);
        if (e.code != OK) {
            failed = e.code;
            return {true, 0};
        }
        return gap(e);
    }, std::min(U, share * U + std::sqrt(U)));
    return failed != OK ? Fail(failed) : found;
}

}  // namespace

Result ErlangA::level_agents(const Query& q) {
    // In the fluid limit the answered share is agents / traffic, and the answered callers wait at most
    // TLCE ln(traffic / agents): both must reach the target.
    const double fluid = std::max(q.TGPC / 100, q.TLCE > 0 ? std::exp(-q.TGTM / q.TLCE) : 0.0);
    return search(q, fluid, [&](const ErlangAShares& e) { return AtLeast(e.PSLV, q.TGPC / 100); });
}

Result ErlangA::abandon_agents(const Query& q) {
    // In the fluid limit the abandoned share is 1 - agents / traffic.
    return search(q, 1 - q.TGAB / 100, [&](const ErlangAShares& e) { return AtMost(e.PAB, q.TGAB / 100); });
}

KELN_DEFINE_ABANDONING_ROUTINES(Erla, ErlangA)

double ErlaFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL,
                            double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {
    return Family::FracAgtsSlvlLmts({.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE},
                                    {MNAF, MXAF, MNAU, MXAU}, RCDE, ECDE);
}

double ErlaFracAgtsAbndLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL,
                            double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE) {
    return Family::FracAgtsAbndLmts({.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE},
                                    {MNAF, MXAF, MNAU, MXAU}, RCDE, ECDE);
}

// The single measures: the selectors read the full record, which holds the mean wait of every caller (WALL)
// that the exported records have no place for.
namespace {
constexpr Selects kErlaSelects{
    {RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL, RCOFUT, RCABND, RCAWTH, RCTABD, RCWALL}};
}  // namespace

double ErlaCalc(int32_t SEL, const Query& in) {
    return Select(SEL, Family::checked_record(in, in.AGTS), kErlaSelects, ZERO_ZERO);
}
double ErlaFracCalc(int32_t SEL, const Query& in) {
    return Select(SEL, Family::checked_frac_record(in), kErlaSelects, ZERO_ZERO);
}
double ErlaShrkCalc(int32_t SEL, const Query& in) {
    return Select(SEL, Family::shrunk_record(in), kErlaSelects, ZERO_ZERO);
}

}  // namespace keln
