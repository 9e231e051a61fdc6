/*
 * Whole-agent routines of the limited queue. Each one checks the traffic inputs and then its own
 * inputs against kLqszWhole, and returns 0 with INVALID_INPUT on refusal. Otherwise it hands a
 * closure over the queue formulas to a shared helper: MeasureAtAgents for a rate at a given count,
 * or AgentsForTraffic for an agent search. The closures take the arrival rate from the helper and
 * turn the formulas' fractions into percentages. LqszPerf alone calls the formulas directly,
 * LQSZ_WAITCDF for the shares and LQSZ_CALC for the queue and the times.
 */
#include "models/queue_size/measures.h"

#include "codes/codes.h"
#include "models/queue_size/formulas.h"
#include "models/queue_size/rules.h"
#include "numerics/numerics.h"
#include "numerics/traffic.h"

namespace keln {

namespace {

// Only the three traffic inputs are checked here; every routine adds its own inputs in a second
// Admits call.
bool traffic_admitted(double CDUR, double CRTE, double ITVL) {
    return Admits(kLqszWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}});
}

}  // namespace

double LqszLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t MXQZ, int32_t* ECDE) {
    if (!traffic_admitted(CDUR, CRTE, ITVL) || !Admits(kLqszWhole, {{In::AGTS, static_cast<double>(AGTS)},
                                                                    {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // LQSZ_LOSS gives the lost share as a fraction, so 0.02 becomes 2 %.
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGTS, ECDE,
                           [&](double LAMBDA) { return 100 * LQSZ_LOSS(LAMBDA, CDUR, AGTS, MXQZ); });
}

double LqszSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, int32_t* ECDE) {
    if (!traffic_admitted(CDUR, CRTE, ITVL) ||
        !Admits(kLqszWhole, {{In::TGTM, TGTM}, {In::AGTS, static_cast<double>(AGTS)},
                             {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGTS, ECDE, [&](double LAMBDA) {
        LqszWait W;
        LQSZ_WAITCDF(AGTS, MXQZ, LAMBDA, CDUR, TGTM, W);
        return 100 * W.CDF;
    });
}

int32_t LqszAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE) {
    if (!traffic_admitted(CDUR, CRTE, ITVL) ||
        !Admits(kLqszWhole, {{In::TGLS, TGLS}, {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return AgentsForTraffic(CDUR, CRTE, ITVL, ECDE, [&](double LAMBDA, int32_t& code) {
        // Targets arrive as percentages and the formula takes a fraction, so a TGLS of 5 is passed
        // as 0.05; the search writes its own code into code.
        return LQSZ_AGTSFORLOSS(TGLS / 100, LAMBDA, CDUR, MXQZ, code);
    });
}

int32_t LqszAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE) {
    if (!traffic_admitted(CDUR, CRTE, ITVL) ||
        !Admits(kLqszWhole, {{In::TGPC, TGPC}, {In::TGTM, TGTM}, {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return AgentsForTraffic(CDUR, CRTE, ITVL, ECDE, [&](double LAMBDA, int32_t& code) {
        return LQSZ_AGTSFORCDF(TGPC / 100, TGTM, LAMBDA, CDUR, MXQZ, code);
    });
}

void LqszPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
              double* DLAY, double* QSZE, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CBSY = *ATME = *DLAY = *QSZE = 0;
    // The outputs are zeroed and the code set to OK before any check, so every early return below
    // leaves a complete record.
    if (!traffic_admitted(CDUR, CRTE, ITVL) ||
        !Admits(kLqszWhole, {{In::TGTM, TGTM}, {In::AGTS, static_cast<double>(AGTS)},
                             {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return;
    }
    const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
    if (traffic < 0) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    // With no agents and no traffic every output stays 0 under ZERO_ZERO; with traffic only CBSY
    // and QSZE change, and COFU stays 0 instead of dividing by zero.
    if (AGTS == 0) {
        if (traffic == 0) {
            *ECDE = ZERO_ZERO;
        } else {
            // Nobody to answer: every call finds the room full behind MXQZ waiting calls.
            *CBSY = 100;
            *QSZE = MXQZ;
        }
        return;
    }
    *COFU = traffic * 100 / AGTS;
    // LAMBDA is calls per time unit: 120 calls over an ITVL of 60 give 2. COFU above is traffic
    // per agent as a percentage, so 8 erlangs over 10 agents give 80.
    const double LAMBDA = CRTE / ITVL;
    LqszWait W;
    LQSZ_WAITCDF(AGTS, MXQZ, LAMBDA, CDUR, TGTM, W);
    *CSLV = 100 * W.CDF;
    *CBSY = 100 * W.PLOSS;
    *CIMD = 100 * W.PZW;
    // Rounding may leave the difference a few ulps below 0 when nearly every accepted call is in time.
    *CLTE = Max(100 - *CSLV - *CBSY, 0);
    // A second formula call gives the mean queue length, the mean wait of accepted calls and RHO,
    // which is scaled to a percentage for CUTL.
    LqszState S;
    LQSZ_CALC(LAMBDA, CDUR, AGTS, MXQZ, S);
    *QSZE = S.LW;
    *ATME = S.TW;
    *CUTL = 100 * S.RHO;
    // The answer time of the answered calls spread over those that waited: (100 - CBSY) ATME / (100 - CBSY -
    // CIMD), formed from the probability of waiting itself rather than from that difference, which cancels
    // when hardly anybody waits.
    *DLAY = S.TWD;
}

}  // namespace keln
