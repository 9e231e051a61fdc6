/*
 * Evaluates the abandoning-queue measures at a fractional agent count AGFR. It fills a FracTable
 * from whole-agent balking (and, for the full record, reneging) evaluations over a window of
 * counts and reads each measure off at AGFR. NmkcFracPerf fills every measure in one pass.
 * svc_level and abnd_rate fill one measure each and also serve as the probes of the fractional
 * agent searches, which bisect around the whole-agent answer. Each public routine checks its
 * inputs with Admits before evaluating, and codes leave through ECDE.
 */
#include "models/nomek/frac.h"

#include <cmath>

#include "codes/codes.h"
#include "models/nomek/formulas.h"
#include "models/nomek/rules.h"
#include "numerics/numerics.h"
#include "variants/fractional.h"

namespace keln {

namespace {

// Patience below 10 time units is raised to 10, e.g. 4 gives 10 and 25 stays 25.
double local_tolerance(double TLCE) { return Max(10, TLCE); }

// Tolerances of the fractional searches, in percentage points.
constexpr double SLVL_ACC = 0.01;
constexpr double ABND_ACC = 0.001;

// One interpolated measure at AGFR from the whole counts trunc(AGFR), ... (at least 1), for valid inputs with
// traffic; `measure(M, B, code)` gives it at M agents from the balking evaluation B.
template <class Measure>
double frac_measure(double LAMBDA, double CDUR, double LOCTLCE, double AGFR, int32_t* ECDE, Measure measure) {
    FracTable<1> t;
    // Each window count gets its own balking evaluation; a failing count leaves its code in ECDE
    // and returns false, so the table reports itself unfilled.
    const bool filled = t.fill(FracWindowStart(AGFR, 0, 1), FRAC_POINTS, [&](int32_t M, double (&v)[1]) {
        BalkProb B;
        BALK_BALKPROB(LAMBDA, CDUR, M, LOCTLCE, B);
        int32_t code = B.code;
        if (code == OK) v[0] = measure(M, B, code);
        if (code != OK) *ECDE = code;
        return code == OK;
    });
    // The evaluation's own code is checked before `filled`, so a real failure is reported instead
    // of the generic INTERNAL_ERROR.
    if (*ECDE != OK) return 0;
    if (!filled) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    // The interpolating polynomial can overshoot between counts, so Percent keeps the reading
    // within 0..100.
    return Percent(t.at(0, AGFR));
}

// The traffic for valid inputs; ZERO_ZERO with neither agents nor traffic, INTERNAL_ERROR when it leaves the
// double range.
double frac_traffic(double CDUR, double CRTE, double ITVL, double AGFR, int32_t* ECDE) {
    const double ELGS = CDUR * (CRTE / ITVL);
    // The traffic times 100 must stay finite too, since callers turn shares of it into
    // percentages; INTERNAL_ERROR takes precedence over ZERO_ZERO.
    if (!std::isfinite(ELGS * 100)) *ECDE = INTERNAL_ERROR;
    else if (AGFR <= 0 && ELGS <= 0) *ECDE = ZERO_ZERO;
    return ELGS;
}

double svc_level(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, int32_t* ECDE) {
    *ECDE = OK;
    const double ELGS = frac_traffic(CDUR, CRTE, ITVL, AGFR, ECDE);
    // Zero traffic with agents returns 0 while ECDE stays OK.
    if (*ECDE != OK || ELGS <= 0) return 0;
    const double LAMBDA = CRTE / ITVL, LOCTLCE = local_tolerance(TLCE);
    // The wait CDF reuses the balking evaluation B already made for the same count rather than
    // repeating it.
    return frac_measure(LAMBDA, CDUR, LOCTLCE, AGFR, ECDE, [&](int32_t M, const BalkProb& B, int32_t& code) {
        return 100 * BALK_WAITCDF(TGTM, LAMBDA, CDUR, M, LOCTLCE, B, code);
    });
}

double abnd_rate(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR, int32_t* ECDE) {
    *ECDE = OK;
    const double ELGS = frac_traffic(CDUR, CRTE, ITVL, AGFR, ECDE);
    if (*ECDE != OK || ELGS <= 0) return 0;
    return frac_measure(CRTE / ITVL, CDUR, local_tolerance(TLCE), AGFR, ECDE,
                        [](int32_t, const BalkProb& B, int32_t&) { return 100 * B.PBALK; });
}

// Bisects the bracket of one agent either side of the whole-agent answer `whole` (from 0 up: the polynomial
// through the counts 1 to 5 is extrapolated below 1).
template <class Level>
double frac_search(int32_t whole, int32_t code, double target, double tol, Trend trend, int32_t* ECDE, Level level) {
    *ECDE = code;
    if (code != OK) return 0;
    // A probe whose evaluation fails is marked invalid instead of ending the search here; the
    // search's own code becomes ECDE.
    const Result r = FracAgentSearch(whole, 0, target, tol, trend, [&](double X) {
        int32_t err;
        const double value = level(X, &err);
        return Probe{value, err == OK};
    });
    *ECDE = r.code;
    return r.value;
}

}  // namespace

void NmkcFracPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW,
                  double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    const auto all = {ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE};
    *ECDE = FaultClearedRecord(all, [&]() -> int32_t {
        if (!Admits(kNmkcFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                                {In::TGTM, TGTM}, {In::AGFR, AGFR}}))
            return INVALID_INPUT;
        int32_t code = OK;
        const double traffic = frac_traffic(CDUR, CRTE, ITVL, AGFR, &code);
        if (code == INTERNAL_ERROR) return code;
        *ELGS = traffic;
        // The offered load per agent, e.g. traffic 8 on 10 agents gives 80; left as cleared when
        // AGFR is 0.
        if (AGFR > 0) *COFU = *ELGS * 100 / AGFR;
        // No traffic: every measure is 0, as for whole agents.
        if (code != OK || traffic <= 0) return code;
        const double LAMBDA = CRTE / ITVL, LOCTLCE = local_tolerance(TLCE);
        enum { ABND, ABWT, IMED, SLVL, UTIL, QUEUE, WAIT, TABND, MEASURES };
        FracTable<MEASURES> t;
        const bool filled = t.fill(FracWindowStart(AGFR, 0, 1), FRAC_POINTS, [&](int32_t M, double (&v)[MEASURES]) {
            BalkCalc C;
            BALK_CALC(TGTM, LAMBDA, CDUR, M, LOCTLCE, C, code);
            RnegCalc R;
            // The reneging evaluation runs only after a successful balking one; the shared `code`
            // carries either failure out past the fill.
            if (code == OK) RNEG_CALC(LAMBDA, CDUR, M, LOCTLCE, R, code);
            if (code != OK) return false;
            v[ABND] = 100 * C.PBALK;
            v[ABWT] = 100 * C.CDFA;
            v[IMED] = 100 * C.PZW;
            v[SLVL] = 100 * C.CDF;
            v[UTIL] = 100 * C.UTIL;
            v[QUEUE] = R.LW;
            v[WAIT] = C.TW;
            v[TABND] = C.TA;
            return true;
        });
        // As in frac_measure, an evaluation code outranks the unfilled table.
        if (code != OK || !filled) return code != OK ? code : INTERNAL_ERROR;
        *CABN = Percent(t.at(ABND, AGFR));
        *CABW = Percent(t.at(ABWT, AGFR));
        *CIMD = Percent(t.at(IMED, AGFR));
        *CSLV = Percent(t.at(SLVL, AGFR));
        *CUTL = Percent(t.at(UTIL, AGFR));
        *QSZE = NonNegative(t.at(QUEUE, AGFR));
        *ATME = NonNegative(t.at(WAIT, AGFR));
        *TABD = NonNegative(t.at(TABND, AGFR));
        *CLTE = Percent(100 - *CSLV - *CABN);
        // The mean wait of delayed calls spreads the answered calls' mean wait over those who
        // waited, e.g. CABN 5, CIMD 45, ATME 10 gives 95 * 10 / 50 = 19; with no delayed share
        // DLAY stays cleared.
        if (100 - *CABN - *CIMD > 0) *DLAY = (100 - *CABN) * *ATME / (100 - *CABN - *CIMD);
        return OK;
    });
}

double NmkcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, int32_t* ECDE) {
    if (!Admits(kNmkcFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                            {In::TGTM, TGTM}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return svc_level(CDUR, CRTE, ITVL, TLCE, TGTM, AGFR, ECDE);
}

double NmkcFracAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR, int32_t* ECDE) {
    if (!Admits(kNmkcFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                            {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return abnd_rate(CDUR, CRTE, ITVL, TLCE, AGFR, ECDE);
}

double NmkcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kNmkcFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                            {In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    // No traffic (or a NaN product) needs no agents: 0 with ECDE OK.
    if (!(CDUR * LAMBDA > 0)) return 0;
    int32_t code;
    // The whole-agent answer seeds the search bracket; the balking search takes the target as a
    // fraction, so TGPC is divided by 100.
    const int32_t M = BALK_AGTSFORWAITCDF(TGTM, LAMBDA, CDUR, local_tolerance(TLCE), TGPC / 100, code);
    // Service level rises with agents, so the search uses RISING; the abandonment search below
    // uses FALLING.
    return frac_search(M, code, TGPC, SLVL_ACC, Trend::RISING, ECDE, [&](double X, int32_t* err) {
        return svc_level(CDUR, CRTE, ITVL, TLCE, TGTM, X, err);
    });
}

double NmkcFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kNmkcFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                            {In::TGAB, TGAB}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    if (!(CDUR * LAMBDA > 0)) return 0;
    int32_t code;
    const int32_t M = BALK_AGTSFORABNDRATE(LAMBDA, CDUR, local_tolerance(TLCE), TGAB / 100, code);
    return frac_search(M, code, TGAB, ABND_ACC, Trend::FALLING, ECDE, [&](double X, int32_t* err) {
        return abnd_rate(CDUR, CRTE, ITVL, TLCE, X, err);
    });
}

}  // namespace keln
