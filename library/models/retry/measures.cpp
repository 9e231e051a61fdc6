#include "models/retry/measures.h"

#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "models/retry/formulas.h"
#include "numerics/numerics.h"

namespace keln {

namespace {

// The comparisons are written so that NaN fails them.
bool inputs_bad(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS) {
    return !finite_all(CDUR, CRTE, ITVL, RABA) || !(CDUR >= 0) || !(CRTE >= 0) || !(ITVL >= 1) || !(RABA >= 1) ||
           AGTS < 0;
}

// Offered traffic, or a negative number when it (or a percentage of it) leaves the double range.
double offered_traffic(double CDUR, double CRTE, double ITVL) {
    const double ELGS = CDUR * (CRTE / ITVL);
    return std::isfinite(ELGS * 100) ? ELGS : -1;
}

// The checks and the zero cases shared by the rates at whole agents: the code to stop with (or OK to go on),
// with the traffic in `ELGS`. No traffic is ZERO_ZERO without agents and a rate of 0 with them.
int32_t rate_start(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double& ELGS, bool& idle) {
    idle = false;
    if (inputs_bad(CDUR, CRTE, ITVL, RABA, AGTS)) return INVALID_INPUT;
    ELGS = offered_traffic(CDUR, CRTE, ITVL);
    if (ELGS < 0) return INTERNAL_ERROR;
    if (AGTS == 0 && ELGS == 0) return ZERO_ZERO;
    idle = ELGS == 0;
    return OK;
}

}  // namespace

double EbexBlocking(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE) {
    double ELGS;
    bool idle;
    *ECDE = rate_start(CDUR, CRTE, ITVL, RABA, AGTS, ELGS, idle);
    if (*ECDE != OK || idle) return 0;
    const Blocking b = EBEX_PROBBLOCK(CRTE / ITVL, CDUR, AGTS, AttemptsToFactor(RABA));
    *ECDE = b.code;
    return b.code == OK ? 100 * b.PBLOCK : 0;
}

double EbexAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE) {
    double ELGS;
    bool idle;
    *ECDE = rate_start(CDUR, CRTE, ITVL, RABA, AGTS, ELGS, idle);
    if (*ECDE != OK || idle) return 0;
    const double p = EBEX_PROBABANDON(CRTE / ITVL, CDUR, AGTS, AttemptsToFactor(RABA), *ECDE);
    return *ECDE == OK ? 100 * p : 0;
}

double EbexSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, int32_t* ECDE) {
    double ELGS;
    bool idle;
    *ECDE = TGAT < 1 ? INVALID_INPUT : rate_start(CDUR, CRTE, ITVL, RABA, AGTS, ELGS, idle);
    if (*ECDE != OK || idle) return 0;
    const double H = AttemptsToFactor(RABA);
    const Blocking b = EBEX_PROBBLOCK(CRTE / ITVL, CDUR, AGTS, H);
    *ECDE = b.code;
    return b.code == OK ? 100 * RTCM_ANSWERCDF(TGAT, b.PBLOCK, H) : 0;
}

void EbexPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP,
              double* CBLK, double* RTRT, int32_t* ECDE) {
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CABN = *CBLK = *RTRT = 0;
    *ATMP = 1;  // no calls, no retries: one attempt a call
    double traffic;
    bool idle;
    *ECDE = TGAT < 0 ? INVALID_INPUT : rate_start(CDUR, CRTE, ITVL, RABA, AGTS, traffic, idle);
    if (*ECDE == INVALID_INPUT || *ECDE == INTERNAL_ERROR) return;
    *ELGS = traffic;
    if (*ECDE != OK || idle) return;
    const double H = AttemptsToFactor(RABA);
    EbexState S;
    EBEX_CALC(CRTE / ITVL, CDUR, AGTS, H, S);
    *ECDE = S.ECODE;
    if (S.ECODE != OK) return;
    *COFU = 100 * S.RHOF;
    *CUTL = 100 * S.RHO;
    *CIMD = 100 * S.PIMED;
    *CBLK = 100 * S.PBLOCK;
    *CABN = 100 * S.PABND;
    *RTRT = 100 * S.RETRYRATIO;
    *ATMP = S.AVGATTEMPTS;
    *CSLV = 100 * RTCM_ANSWERCDF(TGAT, S.PBLOCK, H);
    // Within target, later and never add up to 100; rounding must not make the middle share negative.
    *CLTE = std::max(0.0, 100 - *CABN - *CSLV);
}

int32_t EbexAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE) {
    *ECDE = OK;
    if (inputs_bad(CDUR, CRTE, ITVL, RABA, 0) || !std::isfinite(TGAB) || !(TGAB > 0)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (offered_traffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    int32_t code;
    const int32_t agents = EBEX_AGTSFORABANDON(TGAB / 100, CRTE / ITVL, CDUR, AttemptsToFactor(RABA), code);
    *ECDE = code;
    return code == OK ? agents : 0;
}

int32_t EbexAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, int32_t* ECDE) {
    *ECDE = OK;
    // A call duration of at least 1 here, and RABA down to 0.5, where every blocked caller retries.
    if (!finite_all(CDUR, CRTE, ITVL, RABA, TGPC) || !(CDUR >= 1) || !(CRTE >= 0) || !(ITVL >= 1) ||
        !(RABA >= 0.5) || TGAT < 1 || !(TGPC > 0) || TGPC > 100) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (offered_traffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    int32_t code;
    const int32_t agents =
        EBEX_AGTSFORSLVL(TGPC / 100, TGAT, CRTE / ITVL, CDUR, AttemptsToFactor(RABA), code);
    *ECDE = code;
    return code == OK ? agents : 0;
}

}  // namespace keln
