/*
 * Erlang C at whole agents with checked inputs. Each routine checks the whole-agent rules and
 * computes the offered traffic. It then reports ZERO_ZERO, OVERLOADED or a zero result before
 * handing stable cases to the queue formulas. The record, the service level and the agent count
 * share that order of checks.
 */
#include "models/erlang_c/measures.h"

#include "codes/codes.h"
#include "models/erlang_c/formulas.h"
#include "models/erlang_c/rules.h"
#include "numerics/numerics.h"
#include "numerics/traffic.h"

namespace keln {

void ElgcPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double* ELGS, double* COFU,
              double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE,
              int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *ATME = *DLAY = *QSZE = 0;
    if (!Admits(kElgcWhole,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM}, {In::AGTS, AGTS}})) {
        *ECDE = INVALID_INPUT;
        return;
    }
    const double LAMBDA = CRTE / ITVL;
    const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
    if (traffic < 0) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    // COFU is set before the overload test, so an overloaded record still reports the traffic and
    // offered utilisation; for AGTS = 8 at traffic 10 that is 125 %.
    if (AGTS > 0) *COFU = *ELGS * 100 / AGTS;
    if (AGTS <= 0 && *ELGS <= 0) {
        *ECDE = ZERO_ZERO;
        return;
    }
    // The margin makes a count equal to the traffic overloaded: AGTS = 5 at traffic 5 gives
    // OVERLOADED.
    if (AGTS <= *ELGS + TRAFFIC_DELTA) {
        *ECDE = OVERLOADED;
        return;
    }
    if (*ELGS <= 0) return;
    ElgcState S;
    ELGC_CALC(LAMBDA, CDUR, AGTS, S);
    *CUTL = S.RHOF * 100;
    *CIMD = S.PZW * 100;
    *QSZE = S.LW;
    *ATME = S.TW;
    *DLAY = S.TWD;
    bool valid;
    *CSLV = ELGC_WAITCDF(TGTM, LAMBDA, CDUR, AGTS, valid) * 100;
    *CLTE = 100 - *CSLV;
}

double ElgcSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kElgcWhole,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM}, {In::AGTS, AGTS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    const double ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
    if (ELGS < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (AGTS <= 0 && ELGS <= 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    if (AGTS <= ELGS + TRAFFIC_DELTA) {
        *ECDE = OVERLOADED;
        return 0;
    }
    // Agents without traffic get level 0 with OK, after the ZERO_ZERO and overload tests.
    if (ELGS <= 0) return 0;
    bool valid;
    return ELGC_WAITCDF(TGTM, LAMBDA, CDUR, AGTS, valid) * 100;
}

int32_t ElgcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kElgcWhole,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    // No traffic gives 0 agents with OK, skipping the search.
    if (CDUR * LAMBDA <= 0) return 0;
    int32_t code;
    const int32_t agents = ELGC_AGTSFORSLVL(TGPC, TGTM, LAMBDA, CDUR, code);
    *ECDE = code;
    return code == OK ? agents : 0;
}

}  // namespace keln
