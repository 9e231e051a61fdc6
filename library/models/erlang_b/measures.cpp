/*
 * Erlang B's whole-agent planning routines with checked inputs. ElgbPerf checks its inputs against
 * kElgbWhole and then has ElgbRecordOf build the record from the steady state. ElgbLossRate reads
 * the loss off that record. ElgbAgtsLoss checks its own inputs and asks the loss routines for the
 * fewest agents.
 */
#include "models/erlang_b/measures.h"

#include <cmath>

#include "codes/codes.h"
#include "models/erlang_b/formulas.h"
#include "models/erlang_b/rules.h"

namespace keln {

ElgbRecord ElgbRecordOf(double CDUR, double CRTE, double ITVL, int32_t AGTS) {
    ElgbRecord r;
    if (!StartRecord(r, CDUR, CRTE, ITVL, AGTS)) return r;
    if (AGTS == 0) {
        r.CBSY = 100;  // traffic and no agents: every call lost
        return r;
    }
    ElgbState S;
    // ELGB_CALC needs M >= 1, which is why the zero-agent case returns above.
    ELGB_CALC(CRTE / ITVL, CDUR, AGTS, S);
    r.CBSY = 100 * S.PLOSS;
    r.COFU = 100 * S.RHOF;
    r.CUTL = 100 * S.RHO;
    return r;
}

void ElgbPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double* ELGS, double* COFU, double* CUTL,
              double* CBSY, int32_t* ECDE) {
    ElgbRecord r;
    if (Admits(kElgbWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::AGTS, static_cast<double>(AGTS)}}))
        r = ElgbRecordOf(CDUR, CRTE, ITVL, AGTS);
    else
        r.ECDE = INVALID_INPUT;
    *ELGS = r.ELGS;
    *COFU = r.COFU;
    *CUTL = r.CUTL;
    *CBSY = r.CBSY;
    *ECDE = r.ECDE;
}

double ElgbLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t* ECDE) {
    double ELGS, COFU, CUTL, CBSY;
    // Only CBSY is kept. For invalid input it is 0 with INVALID_INPUT, because the record's fields
    // start at 0.
    ElgbPerf(CDUR, CRTE, ITVL, AGTS, &ELGS, &COFU, &CUTL, &CBSY, ECDE);
    return CBSY;
}

int32_t ElgbAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kElgbWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGLS, TGLS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (OfferedTraffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    int32_t code;
    const int32_t agents = ELGB_AGTSFORLOSS(TGLS / 100, CRTE / ITVL, CDUR, code);
    *ECDE = code;
    // A count is reported only with OK; any other code yields 0 agents.
    return code == OK ? agents : 0;
}

}  // namespace keln
