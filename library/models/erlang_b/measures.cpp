#include "models/erlang_b/measures.h"

#include <cmath>

#include "frame/codes.h"
#include "models/erlang_b/formulas.h"
#include "numerics/numerics.h"

namespace keln {

namespace {

// The comparisons are written so that NaN fails them.
bool inputs_bad(double CDUR, double CRTE, double ITVL, int32_t AGTS) {
    return !finite_all(CDUR, CRTE, ITVL) || !(CDUR >= 0) || !(CRTE >= 0) || !(ITVL >= 1) || AGTS < 0;
}

// Offered traffic, or a negative number when it (or a percentage of it) leaves the double range.
double offered_traffic(double CDUR, double CRTE, double ITVL) {
    const double ELGS = CDUR * (CRTE / ITVL);
    return std::isfinite(ELGS * 100) ? ELGS : -1;
}

}  // namespace

void ElgbPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double* ELGS, double* COFU, double* CUTL,
              double* CBSY, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CBSY = 0;
    if (inputs_bad(CDUR, CRTE, ITVL, AGTS)) {
        *ECDE = INVALID_INPUT;
        return;
    }
    const double traffic = offered_traffic(CDUR, CRTE, ITVL);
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
    if (AGTS == 0) {
        *CBSY = 100;
        return;
    }
    ElgbState S;
    ELGB_CALC(CRTE / ITVL, CDUR, AGTS, S);
    *CBSY = 100 * S.PLOSS;
    *COFU = 100 * S.RHOF;
    *CUTL = 100 * S.RHO;
}

double ElgbLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t* ECDE) {
    *ECDE = OK;
    if (inputs_bad(CDUR, CRTE, ITVL, AGTS)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double traffic = offered_traffic(CDUR, CRTE, ITVL);
    if (traffic < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (AGTS == 0 && traffic == 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    return 100 * ELGB_LOSS(CRTE / ITVL, CDUR, AGTS);
}

int32_t ElgbAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE) {
    *ECDE = OK;
    if (inputs_bad(CDUR, CRTE, ITVL, 0) || !std::isfinite(TGLS) || !(TGLS > 0) || TGLS > 99.9) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (offered_traffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    int32_t code;
    const int32_t agents = ELGB_AGTSFORLOSS(TGLS / 100, CRTE / ITVL, CDUR, code);
    *ECDE = code;
    return code == OK ? agents : 0;
}

}  // namespace keln
