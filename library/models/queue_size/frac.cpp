#include "models/queue_size/frac.h"

#include "codes/codes.h"
#include "models/queue_size/measures.h"
#include "models/queue_size/rules.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"

namespace keln {

namespace {

// A whole-agent rate interpolated at AGFR over trunc(AGFR) .. + 4; `at_zero` is its value with no agents.
template <class Rate>
double frac_rate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t* ECDE, double at_zero, Rate rate) {
    *ECDE = OK;
    const double ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
    if (ELGS < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (ELGS == 0) {
        if (AGFR == 0) *ECDE = ZERO_ZERO;
        return 0;
    }
    FracTable<1> t;
    const bool filled = t.fill(FracWindowStart(AGFR, 0, 0), FRAC_POINTS, [&](int32_t M, double (&v)[1]) {
        int32_t code;
        v[0] = M == 0 ? at_zero : rate(M, &code);
        return M == 0 || code == OK;
    });
    if (!filled) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    return Percent(t.at(0, AGFR));
}

}  // namespace

double LqszFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t MXQZ, int32_t* ECDE) {
    if (!Admits(kLqszFracRates, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::AGFR, AGFR},
                                 {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return frac_rate(CDUR, CRTE, ITVL, AGFR, ECDE, 100, [&](int32_t M, int32_t* code) {
        return LqszLossRate(CDUR, CRTE, ITVL, M, MXQZ, code);
    });
}

double LqszFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, int32_t* ECDE) {
    if (!Admits(kLqszFracRates, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM},
                                 {In::AGFR, AGFR}, {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return frac_rate(CDUR, CRTE, ITVL, AGFR, ECDE, 0, [&](int32_t M, int32_t* code) {
        return LqszSvcLevel(CDUR, CRTE, ITVL, TGTM, M, MXQZ, code);
    });
}

void LqszFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CBSY = *ATME = *DLAY = *QSZE = 0;
    if (!Admits(kLqszFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM}, {In::AGFR, AGFR},
                            {In::MXQZ, static_cast<double>(MXQZ)}})) {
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
    if (AGFR > 0) *COFU = traffic * 100 / AGFR;
    // The answered and lost shares are known at 0 agents and take that point; the times and the queue are
    // not defined there, and their window starts at 1.
    enum { IMED, SLVL, BUSY };
    enum { WAIT, QUEUE, DELAY };
    FracTable<3> shares, times;
    const double first = FracWindowStart(AGFR, 1, 0);
    if (!(first + FRAC_POINTS <= static_cast<double>(INT32_MAX))) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    for (int32_t M = static_cast<int32_t>(first); times.n < FRAC_POINTS; ++M) {
        if (M == 0) {
            shares.add(0, {0.0, 0.0, 100.0});
            continue;
        }
        double elgs, cofu, cutl, cimd, cslv, clte, cbsy, atme, dlay, qsze;
        int32_t code;
        LqszPerf(CDUR, CRTE, ITVL, TGTM, M, MXQZ, &elgs, &cofu, &cutl, &cimd, &cslv, &clte, &cbsy, &atme, &dlay, &qsze,
                 &code);
        if (code != OK) {
            *ECDE = code;
            return;
        }
        shares.add(M, {cimd, cslv, cbsy});
        times.add(M, {atme, qsze, dlay});
    }
    *CIMD = Percent(shares.at(IMED, AGFR));
    *CSLV = Percent(shares.at(SLVL, AGFR));
    *CBSY = Percent(shares.at(BUSY, AGFR));
    *ATME = NonNegative(times.at(WAIT, AGFR));
    *QSZE = NonNegative(times.at(QUEUE, AGFR));
    *DLAY = NonNegative(times.at(DELAY, AGFR));
    *CLTE = NonNegative(100 - *CSLV - *CBSY);
    *CUTL = (100 - *CBSY) / 100 * *COFU;
}

double LqszFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE) {
    if (!Admits(kLqszFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGLS, TGLS},
                            {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const int32_t M = LqszAgtsLoss(CDUR, CRTE, ITVL, TGLS, MXQZ, ECDE);
    if (*ECDE != OK || M == 0) return 0;
    const BisectionResult r = FracAgentSearch(M, 0, TGLS, FRAC_ACC, Trend::FALLING, [&](double X) {
        int32_t code;
        return Probe{LqszFracLossRate(CDUR, CRTE, ITVL, X, MXQZ, &code)};
    });
    *ECDE = r.code;
    return r.x;
}

double LqszFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE) {
    if (!Admits(kLqszFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGPC, TGPC}, {In::TGTM, TGTM},
                            {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const int32_t M = LqszAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, MXQZ, ECDE);
    if (*ECDE != OK || M == 0) return 0;
    const BisectionResult r = FracAgentSearch(M, 0, TGPC, FRAC_ACC, Trend::RISING, [&](double X) {
        int32_t code;
        return Probe{LqszFracSvcLevel(CDUR, CRTE, ITVL, TGTM, X, MXQZ, &code)};
    });
    *ECDE = r.code;
    return r.x;
}

}  // namespace keln
