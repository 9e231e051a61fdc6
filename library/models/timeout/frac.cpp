#include "models/timeout/frac.h"

#include "codes/codes.h"
#include "models/timeout/measures.h"
#include "models/timeout/rules.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"

namespace keln {

namespace {

// A whole-agent rate interpolated at AGFR, for checked inputs.
template <class Rate>
double frac_rate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t* ECDE, Rate rate) {
    *ECDE = OK;
    const double ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
    if (ELGS < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (AGFR == 0 && ELGS == 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    FracTable<1> t;
    const bool filled = t.fill(FracWindowStart(AGFR, 0, 1), FRAC_POINTS, [&](int32_t M, double (&v)[1]) {
        int32_t code;
        v[0] = rate(M, &code);
        return code == OK;
    });
    if (!filled) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    return Percent(t.at(0, AGFR));
}

bool admitted(double CDUR, double CRTE, double ITVL, double MXWT, std::initializer_list<Given> more) {
    return Admits(kLwtmFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::MXWT, MXWT}}) &&
           Admits(kLwtmFrac, more);
}

}  // namespace

void LwtmFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CBSY = *ATME = *DLAY = *QSZE = 0;
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGTM, TGTM}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return;
    }
    if (CRTE == 0) return;
    const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
    if (traffic < 0) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    if (AGFR > 0) *COFU = 100 * traffic / AGFR;
    enum { UTIL, IMED, SLVL, BUSY, WAIT, QUEUE, DELAY, MEASURES };
    FracTable<MEASURES> t;
    int32_t code = OK;
    const bool filled = t.fill(FracWindowStart(AGFR, 1, 1), FRAC_POINTS, [&](int32_t M, double (&v)[MEASURES]) {
        double elgs, cofu, clte;
        LwtmPerf(CDUR, CRTE, ITVL, TGTM, M, MXWT, &elgs, &cofu, &v[UTIL], &v[IMED], &v[SLVL], &clte, &v[BUSY], &v[WAIT],
                 &v[DELAY], &v[QUEUE], &code);
        return code == OK;
    });
    if (!filled) {
        *ECDE = code != OK ? code : INTERNAL_ERROR;
        return;
    }
    *CUTL = Percent(t.at(UTIL, AGFR));
    *CIMD = Percent(t.at(IMED, AGFR));
    *CSLV = Percent(t.at(SLVL, AGFR));
    *CBSY = Percent(t.at(BUSY, AGFR));
    *CLTE = NonNegative(100 - *CSLV - *CBSY);
    *ATME = NonNegative(t.at(WAIT, AGFR));
    *QSZE = NonNegative(t.at(QUEUE, AGFR));
    *DLAY = NonNegative(t.at(DELAY, AGFR));
}

double LwtmFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGTM, TGTM}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return frac_rate(CDUR, CRTE, ITVL, AGFR, ECDE, [&](int32_t M, int32_t* code) {
        return LwtmSvcLevel(CDUR, CRTE, ITVL, TGTM, M, MXWT, code);
    });
}

double LwtmFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return frac_rate(CDUR, CRTE, ITVL, AGFR, ECDE, [&](int32_t M, int32_t* code) {
        return LwtmLossRate(CDUR, CRTE, ITVL, M, MXWT, code);
    });
}

double LwtmFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const int32_t M = LwtmAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, MXWT, ECDE);
    if (*ECDE != OK || M == 0) return 0;
    const BisectionResult r = FracAgentSearch(M, 0, TGPC, FRAC_ACC, Trend::RISING, [&](double X) {
        int32_t code;
        return Probe{LwtmFracSvcLevel(CDUR, CRTE, ITVL, TGTM, X, MXWT, &code)};
    });
    *ECDE = r.code;
    return r.x;
}

double LwtmFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, MXWT, {{In::TGLS, TGLS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // No traffic needs no agents (and would leave the bisection nothing to find).
    const int32_t M = LwtmAgtsLoss(CDUR, CRTE, ITVL, TGLS, MXWT, ECDE);
    if (*ECDE != OK || M == 0) return 0;
    const BisectionResult r = FracAgentSearch(M, 0, TGLS, FRAC_ACC, Trend::FALLING, [&](double X) {
        int32_t code;
        return Probe{LwtmFracLossRate(CDUR, CRTE, ITVL, X, MXWT, &code)};
    });
    *ECDE = r.code;
    return r.x;
}

}  // namespace keln
