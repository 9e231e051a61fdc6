#include "models/timeout/measures.h"

#include "codes/codes.h"
#include "models/timeout/formulas.h"
#include "models/timeout/rules.h"
#include "numerics/numerics.h"
#include "numerics/traffic.h"

namespace keln {

namespace {

bool traffic_admitted(double CDUR, double CRTE, double ITVL, double MXWT) {
    return Admits(kLwtmWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::MXWT, MXWT}});
}

}  // namespace

void LwtmPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
              double* DLAY, double* QSZE, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CBSY = *ATME = *DLAY = *QSZE = 0;
    if (!traffic_admitted(CDUR, CRTE, ITVL, MXWT) ||
        !Admits(kLwtmWhole, {{In::TGTM, TGTM}, {In::AGTS, static_cast<double>(AGTS)}})) {
        *ECDE = INVALID_INPUT;
        return;
    }
    const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
    if (traffic < 0) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    if (AGTS == 0 && traffic == 0) {
        *ECDE = ZERO_ZERO;
        return;
    }
    if (traffic == 0) return;
    const double LAMBDA = CRTE / ITVL;
    CtofState S;
    CTOF_CALC(LAMBDA, CDUR, AGTS, MXWT, TGTM, S);
    // The share answered, 1 - PC, is formed from its parts: far above the traffic PC rounds to 1 or a hair above.
    const double answered = S.PZW + S.PWAIT;
    *COFU = 100 * S.RHOF;
    *CIMD = 100 * S.PZW;
    *CSLV = 100 * S.CDF;
    *CBSY = 100 * S.PC;
    *CUTL = answered * *COFU;
    *ATME = S.TW;
    const double CANS = 100 * answered;
    // Rounding may leave the difference a few ulps below 0 when nearly every answered call is in time.
    *CLTE = Max(CANS - *CSLV, 0);
    // CANS ATME / (CANS - CIMD) with CANS - CIMD = 100 PWAIT, the % answered after waiting: formed as
    // CANS / 100 times TW / PWAIT, it stays meaningful far above the traffic, where the difference cancels and
    // both underflow. Nobody waits without agents: DLAY is then 0.
    *DLAY = AGTS > 0 ? CANS / 100 * S.TWAITED : 0;
    *QSZE = CANS / 100 * LAMBDA * *ATME + *CBSY / 100 * LAMBDA * MXWT;
}

double LwtmSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, int32_t* ECDE) {
    // A negative target time would give a negative share answered, which a caller reads as an error code.
    if (!traffic_admitted(CDUR, CRTE, ITVL, MXWT) ||
        !Admits(kLwtmWhole, {{In::TGTM, TGTM}, {In::AGTS, static_cast<double>(AGTS)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGTS, ECDE,
                           [&](double LAMBDA) { return 100 * CTOF_WAITCDF(TGTM, LAMBDA, CDUR, AGTS, MXWT); });
}

double LwtmLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double MXWT, int32_t* ECDE) {
    if (!traffic_admitted(CDUR, CRTE, ITVL, MXWT) || !Admits(kLwtmWhole, {{In::AGTS, static_cast<double>(AGTS)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGTS, ECDE,
                           [&](double LAMBDA) { return 100 * CTOF_LOSS(LAMBDA, CDUR, AGTS, MXWT); });
}

int32_t LwtmAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE) {
    if (!traffic_admitted(CDUR, CRTE, ITVL, MXWT) || !Admits(kLwtmWhole, {{In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return AgentsForTraffic(CDUR, CRTE, ITVL, ECDE, [&](double LAMBDA, int32_t& code) {
        return CTOF_AGTSFORCDF(TGTM, LAMBDA, CDUR, MXWT, TGPC / 100, code);
    });
}

int32_t LwtmAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE) {
    if (!traffic_admitted(CDUR, CRTE, ITVL, MXWT) || !Admits(kLwtmWhole, {{In::TGLS, TGLS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return AgentsForTraffic(CDUR, CRTE, ITVL, ECDE, [&](double LAMBDA, int32_t& code) {
        return CTOF_AGTSFORLOSS(LAMBDA, CDUR, MXWT, TGLS / 100, code);
    });
}

}  // namespace keln
