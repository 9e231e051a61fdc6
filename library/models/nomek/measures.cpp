#include "models/nomek/measures.h"

#include <cmath>

#include "codes/codes.h"
#include "models/nomek/formulas.h"
#include "models/nomek/rules.h"
#include "numerics/numerics.h"
#include "variants/fractional.h"

namespace keln {

namespace {

// Patience shorter than 10 time units is taken as 10.
double local_tolerance(double TLCE) { return TLCE < 10 ? 10 : TLCE; }

// The traffic, or a negative number when it (or a percentage of it) leaves the double range.
double traffic(double CDUR, double LAMBDA) {
    const double ELGS = CDUR * LAMBDA;
    return std::isfinite(ELGS * 100) ? ELGS : -1;
}

// The common start of the measures at given agents: the arrival rate and the traffic, and the end of the routine
// where there are no agents (ZERO_ZERO without traffic, else `without_agents`).
struct Start {
    double LAMBDA = 0, U = 0;
    bool done = false;
    double result = 0;
};
Start measure_start(double CDUR, double CRTE, double ITVL, int32_t AGTS, double without_agents, int32_t* ECDE) {
    Start s;
    s.LAMBDA = CRTE / ITVL;
    s.U = traffic(CDUR, s.LAMBDA);
    s.done = true;
    if (s.U < 0)
        *ECDE = INTERNAL_ERROR;
    else if (AGTS <= 0 && s.U <= 0)
        *ECDE = ZERO_ZERO;
    else if (AGTS <= 0)
        s.result = without_agents;
    else
        s.done = false;
    return s;
}

// A % of the calls that a single flag can leave at 0.
constexpr double NO_QUEUE_PCT = 1e-4 * 100;

}  // namespace

void NmkcPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW,
              double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    const auto all = {ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE};
    *ECDE = FaultClearedRecord(all, [&]() -> int32_t {
        if (!Admits(kNmkcWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                                 {In::TGTM, TGTM}, {In::AGTS, static_cast<double>(AGTS)}}))
            return INVALID_INPUT;
        const double LAMBDA = CRTE / ITVL;
        const double U = traffic(CDUR, LAMBDA);
        if (U < 0) return INTERNAL_ERROR;
        *ELGS = U;
        const double LOCTLCE = local_tolerance(TLCE);
        int32_t code = OK;
        if (AGTS > 0 && U > 0) {
            *COFU = 100 * U / AGTS;
            BalkProb B;
            BALK_BALKPROB(LAMBDA, CDUR, AGTS, LOCTLCE, B);
            if (B.code != OK) return B.code;
            *CUTL = 100 * B.UTIL;
            *CIMD = 100 * B.PZW;
            *CABN = 100 * B.PBALK;
            *CSLV = 100 * BALK_WAITCDF(TGTM, LAMBDA, CDUR, AGTS, LOCTLCE, B, code);
            double CDFA = 0, TA = 0;
            BALK_BALKABTME(TGTM, LAMBDA, CDUR, AGTS, LOCTLCE, B, CDFA, TA, code);
            if (code != OK) return code;
            *CABW = 100 * CDFA;
            *TABD = TA;
            // The answer-time sum runs to its own accuracy, past that of the abandonment share: keep the
            // remainder within 0..100.
            *CLTE = Percent(100 - *CSLV - *CABN);
        }
        if (AGTS == 0 && U > 0) {
            // Every caller abandons; those who do so within TGTM follow the patience distribution.
            *CABN = 100;
            *CABW = -100 * std::expm1(-TGTM / LOCTLCE);
        }
        RnegCalc R;
        if (AGTS > 0) {
            RNEG_CALC(LAMBDA, CDUR, AGTS, LOCTLCE, R, code);
            if (code != OK) return code;
            *ATME = R.TW;
            *QSZE = R.LW;
        } else {
            *ATME = TLCE;
            *QSZE = LAMBDA * TLCE;
        }
        // The mean wait comes from the reneging evaluation and the share of delayed answers from the balking
        // one. Where the balking evaluation sees next to no queue the two disagree by orders of magnitude in that
        // share, and the delay is the reneging evaluation's own mean wait of the callers who find every agent
        // busy. Without traffic nobody is delayed, whatever the patience.
        const double delayed = 100 - *CABN - *CIMD;
        if (U <= 0) return OK;
        if (AGTS > 0 && delayed < NO_QUEUE_PCT)
            *DLAY = R.TWD;
        else if (delayed > 0)
            *DLAY = (100 - *CABN) * *ATME / delayed;
        return OK;
    });
}

double NmkcSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kNmkcWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                             {In::TGTM, TGTM}, {In::AGTS, static_cast<double>(AGTS)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Start s = measure_start(CDUR, CRTE, ITVL, AGTS, 0, ECDE);
    if (s.done) return s.result;
    const double LAMBDA = s.LAMBDA;
    const double LOCTLCE = local_tolerance(TLCE);
    BalkProb B;
    BALK_BALKPROB(LAMBDA, CDUR, AGTS, LOCTLCE, B);
    int32_t code = B.code;
    const double level = code == OK ? 100 * BALK_WAITCDF(TGTM, LAMBDA, CDUR, AGTS, LOCTLCE, B, code) : 0;
    *ECDE = code;
    return code == OK ? level : 0;
}

double NmkcAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kNmkcWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                             {In::AGTS, static_cast<double>(AGTS)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Start s = measure_start(CDUR, CRTE, ITVL, AGTS, 100, ECDE);
    if (s.done) return s.result;
    const double LAMBDA = s.LAMBDA;
    BalkProb B;
    BALK_BALKPROB(LAMBDA, CDUR, AGTS, local_tolerance(TLCE), B);
    *ECDE = B.code;
    return B.code == OK ? 100 * B.PBALK : 0;
}

int32_t NmkcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kNmkcWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                             {In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Start s = measure_start(CDUR, CRTE, ITVL, 1, 0, ECDE);
    if (s.done || s.U <= 0) return 0;
    const double LAMBDA = s.LAMBDA;
    return BALK_AGTSFORWAITCDF(TGTM, LAMBDA, CDUR, local_tolerance(TLCE), TGPC / 100, *ECDE);
}

int32_t NmkcAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kNmkcWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                             {In::TGAB, TGAB}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Start s = measure_start(CDUR, CRTE, ITVL, 1, 0, ECDE);
    if (s.done || s.U <= 0) return 0;
    const double LAMBDA = s.LAMBDA;
    return BALK_AGTSFORABNDRATE(LAMBDA, CDUR, local_tolerance(TLCE), TGAB / 100, *ECDE);
}

namespace {

// The whole-agent limits: a count moved to meet a minimum utilisation is rounded up, one moved to meet a
// maximum rounded down, each tested at the count the previous limit left.
constexpr LimitStyle kNmkcLimitStyle{.max_below_load_infeasible = false,
                                     .raise_to_min_util = Rounding::CEIL,
                                     .lower_to_max_util = Rounding::FLOOR,
                                     .util_tests_on_found = false,
                                     .zero_count_is_fault = false,
                                     .at_least_load = false};

}  // namespace

bool nmkc_limits_admitted(const AgentLimits& limits, std::initializer_list<Given> given, int32_t* RCDE,
                          int32_t* ECDE) {
    const LimitVerdict order = CheckLimitOrder(limits);
    *RCDE = order.rcde;
    *ECDE = order.code;
    if (order.code != OK) return false;
    if (Admits(kNmkcLimits, given)) return true;
    *ECDE = INVALID_INPUT;
    return false;
}

int32_t NmkcAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    if (!nmkc_limits_admitted(limits, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGPC, TGPC},
                                       {In::TGTM, TGTM}, {In::TLCE, TLCE}}, RCDE, ECDE))
        return 0;
    return nmkc_limits(
        limits, CDUR, CRTE, ITVL, kNmkcLimitStyle,
        [&](int32_t* e) { return NmkcAgtsSlvl(CDUR, CRTE, ITVL, TLCE, TGPC, TGTM, e); },
        [&](int32_t n) {
            int32_t e;
            return NmkcAbndRate(CDUR, CRTE, ITVL, TLCE, n, &e);
        },
        RCDE, ECDE);
}

int32_t NmkcAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE) {
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    if (!nmkc_limits_admitted(limits, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                                       {In::TGAB, TGAB}}, RCDE, ECDE))
        return 0;
    return nmkc_limits(
        limits, CDUR, CRTE, ITVL, kNmkcLimitStyle,
        [&](int32_t* e) { return NmkcAgtsAbnd(CDUR, CRTE, ITVL, TLCE, TGAB, e); },
        [&](int32_t n) {
            int32_t e;
            return NmkcAbndRate(CDUR, CRTE, ITVL, TLCE, n, &e);
        },
        RCDE, ECDE);
}

}  // namespace keln
