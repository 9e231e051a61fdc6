#include "models/erlang_b/frac.h"

#include <cmath>

#include "codes/codes.h"
#include "models/erlang_b/formulas.h"
#include "models/erlang_b/measures.h"
#include "models/erlang_b/rules.h"
#include "variants/fractional.h"

namespace keln {

namespace {

// The loss rate for valid inputs whose traffic is finite. Counts below 1 are no points of the window: with
// traffic every call is lost there, whatever the curve through the higher counts says.
double frac_loss(double LAMBDA, double CDUR, double AGFR) {
    FracTable<1> t;
    t.fill(FracWindowStart(AGFR, 0, 1), FRAC_POINTS, [&](int32_t M, double (&v)[1]) {
        v[0] = 100 * ELGB_LOSS(LAMBDA, CDUR, M);
        return true;
    });
    return Percent(t.at(0, AGFR));
}

}  // namespace

double ElgbFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kElgbFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
    if (ELGS < 0 || AGFR > INT32_MAX - FRAC_POINTS) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (AGFR == 0 && ELGS == 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    return frac_loss(CRTE / ITVL, CDUR, AGFR);
}

void ElgbFracPerf(double CDUR, double CRTE, double ITVL, double AGFR, double* ELGS, double* COFU, double* CUTL,
                  double* CBSY, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CBSY = 0;
    if (!Admits(kElgbFracPerf, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return;
    }
    if (CRTE == 0) return;
    const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
    if (traffic < 0 || AGFR > INT32_MAX - FRAC_POINTS) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    if (AGFR > 0) *COFU = traffic * 100 / AGFR;
    enum { UTIL, LOSS, MEASURES };
    FracTable<MEASURES> t;
    t.fill(FracWindowStart(AGFR, 1, 1), FRAC_POINTS, [&](int32_t M, double (&v)[MEASURES]) {
        const ElgbRecord r = ElgbRecordOf(CDUR, CRTE, ITVL, M);
        v[UTIL] = r.CUTL;
        v[LOSS] = r.CBSY;
        return true;
    });
    *CUTL = Percent(t.at(UTIL, AGFR));
    *CBSY = Percent(t.at(LOSS, AGFR));
}

double ElgbFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kElgbFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGLS, TGLS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
    if (ELGS < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (ELGS == 0) return 0;
    const double LAMBDA = CRTE / ITVL;
    int32_t code;
    const int32_t whole = ELGB_AGTSFORLOSS(TGLS / 100, LAMBDA, CDUR, code);
    if (code != OK || whole > INT32_MAX - FRAC_POINTS - 1) {
        *ECDE = code != OK ? code : ITERATIONS_EXCEEDED;
        return 0;
    }
    // Where one agent already meets the target, the curve through the counts 1..5 need not climb back to the
    // target below one agent (for traffic under about TGLS / 500 erlangs it stays far below it all the way to
    // 0). The loss falls from 100 % at no agents to its value at one agent: the answer lies on that line.
    if (whole == 1 && frac_loss(LAMBDA, CDUR, 0) <= TGLS) {
        const double L1 = 100 * ELGB_LOSS(LAMBDA, CDUR, 1);
        return (100 - TGLS) / (100 - L1);
    }
    const Result r = FracAgentSearch(whole, 0, TGLS, FRAC_ACC, Trend::FALLING,
                                              [&](double X) { return Probe{frac_loss(LAMBDA, CDUR, X)}; });
    *ECDE = r.code;
    return r.value;
}

}  // namespace keln
