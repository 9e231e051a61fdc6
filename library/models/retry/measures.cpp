/*
 * Builds the retry model's performance record from planning inputs and serves every whole-agent
 * routine from it. EbexRecordOf runs the fixed-point blocking through EBEX_CALC and scales its
 * probabilities to percentages. checked_record puts the input rules in front of it, and the single
 * rates pick one field from its result. The agent searches check their own inputs and hand
 * fractional targets to the retry formulas.
 */
#include "models/retry/measures.h"

#include <algorithm>

#include "codes/codes.h"
#include "numerics/traffic.h"
#include "models/retry/formulas.h"
#include "models/retry/rules.h"
#include "numerics/numerics.h"

namespace keln {

EbexRecord EbexRecordOf(double CDUR, double CRTE, double ITVL, double H, int32_t TGAT, int32_t AGTS) {
    EbexRecord r;
    // When StartRecord returns false, r is returned as StartRecord left it, and no blocking is
    // computed.
    if (!StartRecord(r, CDUR, CRTE, ITVL, AGTS)) return r;
    EbexState S;
    // The arrival rate per time unit is CRTE / ITVL and the service time is CDUR, so the traffic
    // is CDUR CRTE / ITVL erlangs.
    EBEX_CALC(CRTE / ITVL, CDUR, AGTS, H, S);
    r.ECDE = S.ECODE;
    if (S.ECODE != OK) return r;
    // Probabilities become percentages, so a blocking of 0.2 gives CBLK 20; ATMP stays a count of
    // attempts.
    r.COFU = 100 * S.RHOF;
    r.CUTL = 100 * S.RHO;
    r.CIMD = 100 * S.PIMED;
    r.CBLK = 100 * S.PBLOCK;
    r.CABN = 100 * S.PABND;
    r.RTRT = 100 * S.RETRYRATIO;
    r.ATMP = S.AVGATTEMPTS;
    // CSLV sums the answers over the first TGAT attempts: with PBLOCK 0.2 and H 0.5, THETA is 0.1,
    // and TGAT 2 gives (1 + 0.1) times 0.8 = 0.88, so 88 %.
    r.CSLV = 100 * RTCM_ANSWERCDF(TGAT, S.PBLOCK, H);
    // Within target, later and never add up to 100; rounding must not make the middle share negative.
    r.CLTE = std::max(0.0, 100 - r.CABN - r.CSLV);
    return r;
}

namespace {

EbexRecord checked_record(const Rules& rules, double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT,
                          int32_t AGTS) {
    // An input outside the rules gives the default record, with ATMP 1, every other measure 0 and
    // INVALID_INPUT.
    if (!Admits(rules, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA},
                        {In::TGAT, static_cast<double>(TGAT)}, {In::AGTS, static_cast<double>(AGTS)}})) {
        EbexRecord r;
        r.ECDE = INVALID_INPUT;
        return r;
    }
    // RABA becomes the retry probability H here; with RABA 4, H = 1 - 1/4 = 0.75.
    return EbexRecordOf(CDUR, CRTE, ITVL, AttemptsToFactor(RABA), TGAT, AGTS);
}

// The single rates report 0 with their code when the record has none.
double rate(const EbexRecord& r, double EbexRecord::*field, int32_t* ECDE) {
    *ECDE = r.ECDE;
    // r.*field reads whichever member the caller names, so one helper serves every single rate.
    return r.ECDE == OK ? r.*field : 0;
}

}  // namespace

void EbexPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP,
              double* CBLK, double* RTRT, int32_t* ECDE) {
    const EbexRecord r = checked_record(kEbexWhole, CDUR, CRTE, ITVL, RABA, TGAT, AGTS);
    *ELGS = r.ELGS;
    *COFU = r.COFU;
    *CUTL = r.CUTL;
    *CIMD = r.CIMD;
    *CSLV = r.CSLV;
    *CLTE = r.CLTE;
    *CABN = r.CABN;
    *ATMP = r.ATMP;
    *CBLK = r.CBLK;
    *RTRT = r.RTRT;
    *ECDE = r.ECDE;
}

double EbexBlocking(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE) {
    // TGAT only shapes CSLV, so the blocking and abandonment pass 1 and are checked under the
    // whole-agent rules.
    return rate(checked_record(kEbexWhole, CDUR, CRTE, ITVL, RABA, 1, AGTS), &EbexRecord::CBLK, ECDE);
}

double EbexAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE) {
    return rate(checked_record(kEbexWhole, CDUR, CRTE, ITVL, RABA, 1, AGTS), &EbexRecord::CABN, ECDE);
}

double EbexSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, int32_t* ECDE) {
    // The service level uses the level rules, which need a TGAT of at least 1.
    return rate(checked_record(kEbexLevel, CDUR, CRTE, ITVL, RABA, TGAT, AGTS), &EbexRecord::CSLV, ECDE);
}

int32_t EbexAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kEbexWhole, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA}, {In::TGAB, TGAB}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (OfferedTraffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    int32_t code;
    // TGAB is a percentage and the search takes a fraction, so 5 becomes 0.05; a failed search
    // reports 0 agents with its code.
    const int32_t agents = EBEX_AGTSFORABANDON(TGAB / 100, CRTE / ITVL, CDUR, AttemptsToFactor(RABA), code);
    *ECDE = code;
    return code == OK ? agents : 0;
}

int32_t EbexAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, int32_t* ECDE) {
    *ECDE = OK;
    // The service-level search has its own rules, which admit RABA down to 0.5.
    if (!Admits(kEbexLevelSearch, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA},
                                   {In::TGPC, TGPC}, {In::TGAT, static_cast<double>(TGAT)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (OfferedTraffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    int32_t code;
    const int32_t agents = EBEX_AGTSFORSLVL(TGPC / 100, TGAT, CRTE / ITVL, CDUR, AttemptsToFactor(RABA), code);
    *ECDE = code;
    return code == OK ? agents : 0;
}

}  // namespace keln
