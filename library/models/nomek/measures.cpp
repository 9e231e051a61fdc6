#include "models/nomek/measures.h"

#include <cmath>

#include "frame/codes.h"
#include "models/nomek/formulas.h"
#include "numerics/numerics.h"

namespace keln {

namespace {

// The checks of the performance record, shared by the measures at given agents; every comparison fails for NaN.
bool traffic_bad(double CDUR, double CRTE, double ITVL, double TLCE) {
    return !finite_all(CDUR, CRTE, ITVL, TLCE) || !(ITVL >= 1) || !(CDUR >= 1) || !(CRTE >= 0) || !(TLCE >= 0);
}

bool time_bad(double T) { return !std::isfinite(T) || !(T >= 0); }

// Patience shorter than 10 time units is taken as 10.
double local_tolerance(double TLCE) { return TLCE < 10 ? 10 : TLCE; }

// The traffic, or a negative number when it (or a percentage of it) leaves the double range.
double traffic(double CDUR, double LAMBDA) {
    const double ELGS = CDUR * LAMBDA;
    return std::isfinite(ELGS * 100) ? ELGS : -1;
}

// A % of the calls that a single flag can leave at 0.
constexpr double NO_QUEUE_PCT = 1e-4 * 100;

}  // namespace

void NmkcPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW,
              double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CABN = *CABW = *ATME = *DLAY = *TABD = *QSZE = 0;
    if (traffic_bad(CDUR, CRTE, ITVL, TLCE) || time_bad(TGTM) || AGTS < 0) {
        *ECDE = INVALID_INPUT;
        return;
    }
    const double LAMBDA = CRTE / ITVL;
    const double U = traffic(CDUR, LAMBDA);
    if (U < 0) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = U;
    const double LOCTLCE = local_tolerance(TLCE);
    int32_t code = OK;
    if (AGTS > 0 && U > 0) {
        *COFU = 100 * U / AGTS;
        BalkProb B;
        BALK_BALKPROB(LAMBDA, CDUR, AGTS, LOCTLCE, B);
        if (B.code != OK) {
            *ECDE = B.code;
            return;
        }
        *CUTL = 100 * B.UTIL;
        *CIMD = 100 * B.PZW;
        *CABN = 100 * B.PBALK;
        *CSLV = 100 * BALK_WAITCDF(TGTM, LAMBDA, CDUR, AGTS, LOCTLCE, B, code);
        double CDFA = 0, TA = 0;
        BALK_BALKABTME(TGTM, LAMBDA, CDUR, AGTS, LOCTLCE, B, CDFA, TA, code);
        if (code != OK) {
            *ECDE = code;
            return;
        }
        *CABW = 100 * CDFA;
        *TABD = TA;
        *CLTE = 100 - *CSLV - *CABN;
    }
    if (AGTS == 0 && U > 0) {
        // Every caller abandons; those who do so within TGTM follow the patience distribution.
        *CABN = 100;
        *CABW = -100 * std::expm1(-TGTM / LOCTLCE);
    }
    RnegCalc R;
    if (AGTS > 0) {
        RNEG_CALC(LAMBDA, CDUR, AGTS, LOCTLCE, R, code);
        if (code != OK) {
            *ECDE = code;
            return;
        }
        *ATME = R.TW;
        *QSZE = R.LW;
    } else {
        *ATME = TLCE;
        *QSZE = LAMBDA * TLCE;
    }
    // The mean wait comes from the reneging evaluation and the share of delayed answers from the balking one.
    // Where the balking evaluation sees next to no queue the two disagree by orders of magnitude in that share,
    // and the delay is the reneging evaluation's own mean wait of the callers who find every agent busy.
    // Without traffic nobody is delayed, whatever the patience.
    const double delayed = 100 - *CABN - *CIMD;
    if (U <= 0) return;
    if (AGTS > 0 && delayed < NO_QUEUE_PCT)
        *DLAY = R.TWD;
    else if (delayed > 0)
        *DLAY = (100 - *CABN) * *ATME / delayed;
}

double NmkcSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, int32_t* ECDE) {
    *ECDE = OK;
    if (traffic_bad(CDUR, CRTE, ITVL, TLCE) || time_bad(TGTM) || AGTS < 0) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    const double U = traffic(CDUR, LAMBDA);
    if (U < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (AGTS <= 0 && U <= 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    if (AGTS <= 0) return 0;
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
    if (traffic_bad(CDUR, CRTE, ITVL, TLCE) || AGTS < 0) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    const double U = traffic(CDUR, LAMBDA);
    if (U < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (AGTS <= 0 && U <= 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    if (AGTS <= 0) return 100;
    BalkProb B;
    BALK_BALKPROB(LAMBDA, CDUR, AGTS, local_tolerance(TLCE), B);
    *ECDE = B.code;
    return B.code == OK ? 100 * B.PBALK : 0;
}

int32_t NmkcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE) {
    *ECDE = OK;
    if (traffic_bad(CDUR, CRTE, ITVL, TLCE) || time_bad(TGTM) || !std::isfinite(TGPC) || !(TGPC <= 99.9)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    const double U = traffic(CDUR, LAMBDA);
    if (U < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (U <= 0) return 0;
    return BALK_AGTSFORWAITCDF(TGTM, LAMBDA, CDUR, local_tolerance(TLCE), TGPC / 100, *ECDE);
}

int32_t NmkcAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE) {
    *ECDE = OK;
    if (traffic_bad(CDUR, CRTE, ITVL, TLCE) || !std::isfinite(TGAB) || !(TGAB > 0) || !(TGAB <= 99.9)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    const double U = traffic(CDUR, LAMBDA);
    if (U < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (U <= 0) return 0;
    return BALK_AGTSFORABNDRATE(LAMBDA, CDUR, local_tolerance(TLCE), TGAB / 100, *ECDE);
}

bool nmkc_limits_valid(const NmkcLimits& lim, int32_t* RCDE, int32_t* ECDE) {
    *RCDE = NO_LIMIT_PROBLEM;
    *ECDE = OK;
    const auto bad = [&](int32_t rc) {
        *RCDE = rc;
        *ECDE = INVALID_INPUT;
        return false;
    };
    if (!finite_all(lim.MNAU, lim.MXAU)) {
        *ECDE = INVALID_INPUT;
        return false;
    }
    if (lim.MNAG < 0 || lim.MXAG < 0 || lim.MNAU < 0 || lim.MXAU < 0) return bad(NEGATIVE_LIMIT);
    if (lim.MNAU > 100) return bad(MINPCT_GT_100);
    if (lim.MNAG > lim.MXAG) return bad(MINAG_GT_MAXAG);
    if (lim.MNAU > lim.MXAU) return bad(MINAU_GT_MAXAU);
    return true;
}

int32_t nmkc_clamp(const NmkcLimits& lim, int32_t AGTS, double ELGSDASH, bool shrunk, int32_t* RCDE,
                   int32_t* ECDE) {
    const auto infeasible = [&](int32_t rc) {
        *RCDE = rc;
        *ECDE = INFEASIBLE_CASE;
        return 0;
    };
    if (lim.MNAG > 0 && lim.MNAU > 0 && lim.MNAU > 100 * ELGSDASH / lim.MNAG)
        return infeasible(MINAG_CONFLICT_MINAU);
    if (lim.MXAG > 0 && lim.MXAU > 0 && lim.MXAU < 100 * ELGSDASH / lim.MXAG)
        return infeasible(MAXAG_CONFLICT_MAXAU);
    // With no traffic there is no utilisation to hold: no agents are needed.
    if (AGTS <= 0) return 0;
    const int32_t found = AGTS;
    int64_t n = AGTS;
    if (lim.MNAG > 0 && n < lim.MNAG) n = lim.MNAG;
    if (lim.MXAG > 0 && n > lim.MXAG) n = lim.MXAG;
    const auto util_at = [&] { return 100 * ELGSDASH / static_cast<double>(shrunk ? found : n); };
    const auto whole = [&](double x) -> bool {
        if (!(x < static_cast<double>(INT32_MAX))) return false;
        n = static_cast<int64_t>(x);
        return true;
    };
    if (n > 0 && lim.MNAU > 0 && lim.MNAU > util_at() && !whole(Ceil(100 * ELGSDASH / lim.MNAU))) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (n > 0 && lim.MXAU > 0 && lim.MXAU < util_at()) {
        const double q = 100 * ELGSDASH / lim.MXAU;
        if (!whole(shrunk ? Ceil(q) : Floor(q))) {
            *ECDE = INTERNAL_ERROR;
            return 0;
        }
    }
    return static_cast<int32_t>(n);
}

namespace {

// The whole-agent limits procedure; `search` runs the agent search into ECDE.
template <class Search>
int32_t whole_limits(const NmkcLimits& lim, double CDUR, double CRTE, double ITVL, double TLCE, Search search,
                     int32_t* RCDE, int32_t* ECDE) {
    const int32_t AGTS = search(ECDE);
    if (*ECDE != OK) return 0;
    int32_t code;
    const double ABRATE = NmkcAbndRate(CDUR, CRTE, ITVL, TLCE, AGTS, &code);
    const double ELGSDASH = (1 - ABRATE / 100) * CRTE * CDUR / ITVL;
    return nmkc_clamp(lim, AGTS, ELGSDASH, false, RCDE, ECDE);
}

bool model_inputs_bad(double CDUR, double CRTE, double ITVL, double TLCE) {
    return !finite_all(CDUR, CRTE, ITVL, TLCE) || !(CDUR >= 0) || !(CRTE >= 0) || !(ITVL >= 1) || !(TLCE >= 0);
}

}  // namespace

int32_t NmkcAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {
    const NmkcLimits lim{MNAG, MXAG, MNAU, MXAU};
    if (!nmkc_limits_valid(lim, RCDE, ECDE)) return 0;
    if (model_inputs_bad(CDUR, CRTE, ITVL, TLCE) || !std::isfinite(TGPC) || !(TGPC >= 0) || !(TGPC <= 100) ||
        time_bad(TGTM)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return whole_limits(
        lim, CDUR, CRTE, ITVL, TLCE, [&](int32_t* e) { return NmkcAgtsSlvl(CDUR, CRTE, ITVL, TLCE, TGPC, TGTM, e); },
        RCDE, ECDE);
}

int32_t NmkcAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE) {
    const NmkcLimits lim{MNAG, MXAG, MNAU, MXAU};
    if (!nmkc_limits_valid(lim, RCDE, ECDE)) return 0;
    if (model_inputs_bad(CDUR, CRTE, ITVL, TLCE) || !std::isfinite(TGAB) || !(TGAB >= 0)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return whole_limits(
        lim, CDUR, CRTE, ITVL, TLCE, [&](int32_t* e) { return NmkcAgtsAbnd(CDUR, CRTE, ITVL, TLCE, TGAB, e); }, RCDE,
        ECDE);
}

}  // namespace keln
