/*
 * Erlang C at fractional agents: whole-count measures are tabulated over a window of consecutive
 * counts and interpolated at the fractional count. The service level anchors its table at the
 * traffic with value 0, while the performance record starts its window above the traffic plus its
 * margin. The agent search seeds its search with the whole-agent answer and probes the anchored
 * level; the limits routine moves that result into agent and utilisation limits.
 */
#include "models/erlang_c/frac.h"

#include <cmath>

#include "codes/codes.h"
#include "models/erlang_c/formulas.h"
#include "models/erlang_c/rules.h"
#include "numerics/numerics.h"
#include "variants/fractional.h"
#include "variants/limits.h"

namespace keln {

namespace {

// The service level at AGFR for valid inputs: anchored at the traffic, where no call is answered in time, so
// that the curve bends down to 0 there rather than being extrapolated from stable counts.
double frac_svclevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t* ECDE) {
    *ECDE = OK;
    const double LAMBDA = CRTE / ITVL;
    const double ELGS = CDUR * LAMBDA;
    if (!std::isfinite(ELGS)) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    // ZERO_ZERO is tested before overload, since no agents and no traffic would otherwise count as
    // overloaded. AGFR = 0 at ELGS = 0 gives ZERO_ZERO, while AGFR = 0 at ELGS = 2 gives
    // OVERLOADED.
    if (AGFR <= 0 && ELGS <= 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    // There is no margin here: any count just above the traffic is evaluated, unlike in the record
    // below, which also requires TRAFFIC_DELTA.
    if (AGFR <= ELGS) {
        *ECDE = OVERLOADED;
        return 0;
    }
    if (ELGS <= 0) return 0;
    FracTable<1> t;
    const double first = t.anchor(FracWindowStart(AGFR, 1, -INFINITY), ELGS, {0.0});
    // AGFR > ELGS >= first - 1, so the walk passes at most two unstable counts before five points are in.
    const bool filled = t.fill(first, FRAC_POINTS + 2, [&](int32_t M, double(&v)[1]) {
        bool valid;
        v[0] = 100 * ELGC_WAITCDF(TGTM, LAMBDA, CDUR, M, valid);
        // A count yields a point only when its evaluation is valid and it lies above the traffic,
        // so counts at or below the traffic are passed over.
        return valid && M > ELGS;
    });
    if (!filled) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    return Percent(t.at(0, AGFR));
}

double frac_agents(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE) {
    *ECDE = OK;
    const double LAMBDA = CRTE / ITVL;
    // No traffic needs no agents, returned as 0 with OK before any search.
    if (CDUR * LAMBDA <= 0) return 0;
    int32_t code;
    const int32_t M = ELGC_AGTSFORSLVL(TGPC, TGTM, LAMBDA, CDUR, code);
    if (code != OK) {
        *ECDE = code;
        return 0;
    }
    // The whole-agent answer M seeds the search for the fractional count whose level reaches TGPC
    // within FRAC_ACC. The level rises with the agents, and only an OVERLOADED probe is marked
    // unusable.
    const BisectionResult r = FracAgentSearch(M, 0, TGPC, FRAC_ACC, Trend::RISING, [&](double X) {
        int32_t err;
        const double S = frac_svclevel(CDUR, CRTE, ITVL, TGTM, X, &err);
        return Probe{S, err != OVERLOADED};
    });
    *ECDE = r.code;
    return r.x;
}

// Erlang C's limits: the agents must carry the traffic with the stability margin, and a count moved to meet a
// utilisation limit is the exact count at that utilisation.
constexpr LimitStyle kElgcLimitStyle{.max_below_load_infeasible = true,
                                     .raise_to_min_util = Rounding::NONE,
                                     .lower_to_max_util = Rounding::NONE,
                                     .util_tests_on_found = false,
                                     .zero_count_is_fault = true,
                                     .at_least_load = true};

}  // namespace

void ElgcFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double* ELGS, double* COFU,
                  double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE,
                  int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *ATME = *DLAY = *QSZE = 0;
    if (!Admits(kElgcFrac,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return;
    }
    if (CRTE == 0) return;
    const double LAMBDA = CRTE / ITVL;
    const double traffic = CDUR * LAMBDA;
    // The guard is on traffic * 100 because the offered utilisation below multiplies the traffic
    // by 100.
    if (!std::isfinite(traffic * 100)) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    if (AGFR <= *ELGS + TRAFFIC_DELTA) {
        *ECDE = OVERLOADED;
        return;
    }
    if (AGFR > 0) *COFU = Percent(*ELGS * 100 / AGFR);
    enum { UTIL, IMED, SLVL, WAIT, QUEUE, DELAY, MEASURES };
    FracTable<MEASURES> t;
    // Every count of the window is stable: it starts at the first count above the traffic and its margin.
    const double first = FracWindowStart(AGFR, 1, Ceil(*ELGS + TRAFFIC_DELTA));
    const bool filled = t.fill(first, FRAC_POINTS, [&](int32_t M, double(&v)[MEASURES]) {
        ElgcState S;
        ELGC_CALC(LAMBDA, CDUR, M, S);
        if (!S.VALID) return false;
        bool valid;
        v[UTIL] = S.RHOF * 100;
        v[IMED] = S.PZW * 100;
        v[SLVL] = ELGC_WAITCDF(TGTM, LAMBDA, CDUR, M, valid) * 100;
        v[WAIT] = S.TW;
        v[QUEUE] = S.LW;
        v[DELAY] = S.TWD;
        return true;
    });
    if (!filled) {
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
    if (!Admits(kElgcFrac,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return frac_svclevel(CDUR, CRTE, ITVL, TGTM, AGFR, ECDE);
}

double ElgcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE) {
    if (!Admits(kElgcFrac,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return frac_agents(CDUR, CRTE, ITVL, TGPC, TGTM, ECDE);
}

double ElgcFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL,
                            double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {
    const AgentLimits limits{MNAF, MXAF, MNAU, MXAU};
    const LimitVerdict order = CheckLimitOrder(limits);
    *RCDE = order.rcde;
    *ECDE = order.code;
    // Limit-order problems are reported before any input is checked, with RCDE taken from the
    // limit verdict.
    if (order.code != OK) return 0;
    // These rules run before the fractional ones inside ElgcFracAgtsSlvl, so a target of exactly
    // 100 or a call under one time unit passes here and is refused there.
    if (!Admits(kElgcLimits,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double R = ElgcFracAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, ECDE);
    if (*ECDE != OK) return 0;
    // The load floor given to the limits is the traffic plus TRAFFIC_DELTA, the same margin the
    // record requires for stability.
    const LimitedAgents limited = ApplyLimits(R, CDUR * CRTE / ITVL + TRAFFIC_DELTA, limits, kElgcLimitStyle);
    *RCDE = limited.verdict.rcde;
    *ECDE = limited.verdict.code;
    return limited.agents;
}

}  // namespace keln
