/*
 * Evaluates the maximum-wait queue at fractional agent counts by running the whole-agent routines
 * at consecutive counts and interpolating between them. The record routine fills a FracTable from
 * LwtmPerf records over a window that starts at FracWindowStart(AGFR, 1, 1). The rate routines
 * wrap the whole-agent rate in InterpolatedRate, called through MeasureAtAgents. The agent
 * searches give FracAgents the whole-agent answer and a fractional-rate probe to search over.
 * Every routine first checks its inputs against kLwtmFrac through admitted.
 */
#include "models/timeout/frac.h"

#include "codes/codes.h"
#include "models/timeout/measures.h"
#include "models/timeout/rules.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"

namespace keln {

namespace {

// Checks the traffic inputs and then the routine's own extra inputs against the fractional rules;
// if either Admits call fails, the inputs are rejected.
bool admitted(double CDUR, double CRTE, double ITVL, double MXWT, std::initializer_list<Given> more) {
    return Admits(kLwtmFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::MXWT, MXWT}}) &&
           Admits(kLwtmFrac, more);
}

}  // namespace

void LwtmFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    const auto all = {ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    *ECDE = FaultClearedRecord(all, [&]() -> int32_t {
        if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGTM, TGTM}, {In::AGFR, AGFR}})) return INVALID_INPUT;
        // With no calls, OK is returned before any output is set here.
        if (CRTE == 0) return OK;
        const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
        if (traffic < 0) return INTERNAL_ERROR;
        *ELGS = traffic;
        // COFU is taken from AGFR itself rather than interpolated, and it is left unset here when
        // AGFR is 0.
        if (AGFR > 0) *COFU = 100 * traffic / AGFR;
        enum { UTIL, IMED, SLVL, BUSY, WAIT, QUEUE, DELAY, MEASURES };
        FracTable<MEASURES> t;
        int32_t code = OK;
        // Each count's measures come from a full LwtmPerf. Its ELGS, COFU and CLTE are dropped;
        // CLTE is rebuilt below from the interpolated CSLV and CBSY.
        const bool filled = t.fill(FracWindowStart(AGFR, 1, 1), FRAC_POINTS, [&](int32_t M, double (&v)[MEASURES]) {
            double elgs, cofu, clte;
            LwtmPerf(CDUR, CRTE, ITVL, TGTM, M, MXWT, &elgs, &cofu, &v[UTIL], &v[IMED], &v[SLVL], &clte, &v[BUSY],
                     &v[WAIT], &v[DELAY], &v[QUEUE], &code);
            return code == OK;
        });
        // The fill stops at the first count whose code is not OK, and that code is returned. If
        // the fill failed while the code was still OK, INTERNAL_ERROR is returned instead.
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

double LwtmFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGTM, TGTM}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // The traffic rate passed in is ignored; the interpolation calls the whole-agent rate with the
    // raw inputs at each count.
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGFR, ECDE, [&](double) {
        return InterpolatedRate(AGFR, 1, ECDE, [&](int32_t M, int32_t* code) {
            return LwtmSvcLevel(CDUR, CRTE, ITVL, TGTM, M, MXWT, code);
        });
    });
}

double LwtmFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGFR, ECDE, [&](double) {
        return InterpolatedRate(AGFR, 1, ECDE, [&](int32_t M, int32_t* code) {
            return LwtmLossRate(CDUR, CRTE, ITVL, M, MXWT, code);
        });
    });
}

double LwtmFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return FracAgents(
        ECDE, TGPC, Trend::RISING,
        [&](int32_t* code) { return LwtmAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, MXWT, code); },
        [&](double X) {
            // The probe drops each evaluation's code, so the search sees only the returned rate,
            // which is 0 on a failure.
            int32_t code;
            return LwtmFracSvcLevel(CDUR, CRTE, ITVL, TGTM, X, MXWT, &code);
        });
}

double LwtmFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGLS, TGLS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // No traffic needs no agents (and would leave the bisection nothing to find).
    return FracAgents(
        ECDE, TGLS, Trend::FALLING, [&](int32_t* code) { return LwtmAgtsLoss(CDUR, CRTE, ITVL, TGLS, MXWT, code); },
        [&](double X) {
            int32_t code;
            return LwtmFracLossRate(CDUR, CRTE, ITVL, X, MXWT, &code);
        });
}

}  // namespace keln
