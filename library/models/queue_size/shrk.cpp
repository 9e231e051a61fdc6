/*
 * Shrinkage routines of the limited queue: unaccounted agent time (UMPH) is modelled as virtual
 * calls added to the real rate, and each measure is the whole-agent routine rerun at CRTE + VRTE.
 * virtual_rate finds VRTE through LossyVirtualRate and feeds it the lost fraction at each trial
 * rate, since virtual calls are lost like real ones when the room is full. Every routine checks
 * kLqszShrk first and returns 0 with INVALID_INPUT on refusal. The agent searches hand
 * ShrunkAgents the whole-agent search without shrinkage and a test of each count under shrinkage.
 */
#include "models/queue_size/shrk.h"

#include "codes/codes.h"
#include "models/queue_size/measures.h"
#include "models/queue_size/rules.h"
#include "variants/shrinkage.h"

namespace keln {

namespace {

// Gives the loss at the trial rate as a fraction from 0 to 1: LqszLossRate gives a percentage, so
// 3 % lost becomes 0.03.
Result virtual_rate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ) {
    return LossyVirtualRate(CDUR, ITVL, AGTS, UMPH, [&](double rate) {
        int32_t code;
        return LqszLossRate(CDUR, CRTE + rate, ITVL, AGTS, MXQZ, &code) / 100;
    });
}

// AGTS is checked too; the searches pass 0, which AtLeast(0) admits, because they have no count
// yet. UMPH must lie from 0 up to but not including 60.
bool admitted(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ) {
    return Admits(kLqszShrk, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::UMPH, UMPH},
                              {In::AGTS, static_cast<double>(AGTS)}, {In::MXQZ, static_cast<double>(MXQZ)}});
}

}  // namespace

// Returns the searched virtual rate together with the search's own code.
double LqszShrkFindVrte(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Result v = virtual_rate(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ);
    *ECDE = v.code;
    return v.value;
}

double LqszShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Result v = virtual_rate(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ);
    const double VRTE = v.value;
    *ECDE = v.code;
    // A failed search returns 0 with its code, without evaluating the queue.
    if (*ECDE != OK) return 0;
    // ECDE is passed on, so the code of the whole-agent routine replaces the search's OK.
    return LqszLossRate(CDUR, CRTE + VRTE, ITVL, AGTS, MXQZ, ECDE);
}

double LqszShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ,
                        int32_t* ECDE) {
    // admitted does not cover TGTM, so it is checked on its own.
    if (!admitted(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ) || !Admits(kLqszShrk, {{In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Result v = virtual_rate(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ);
    const double VRTE = v.value;
    *ECDE = v.code;
    if (*ECDE != OK) return 0;
    return LqszSvcLevel(CDUR, CRTE + VRTE, ITVL, TGTM, AGTS, MXQZ, ECDE);
}

void LqszShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE) {
    // Listed so that a refusal can zero every output, CADH included.
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    if (!admitted(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ) || !Admits(kLqszShrk, {{In::TGTM, TGTM}})) {
        for (double* p : all) *p = 0;
        *ECDE = INVALID_INPUT;
        return;
    }
    *ECDE = ShrunkRecord(virtual_rate(CDUR, CRTE, ITVL, AGTS, UMPH, MXQZ), CRTE, UMPH, CADH, all, {ELGS, QSZE},
                         {COFU, CUTL}, [&](double VRTE) {
                             int32_t code;
                             // LqszPerf writes every record output and its own code at the real
                             // plus virtual rate; the lambda returns that code to ShrunkRecord.
                             LqszPerf(CDUR, CRTE + VRTE, ITVL, TGTM, AGTS, MXQZ, ELGS, COFU, CUTL, CIMD, CSLV, CLTE,
                                      CBSY, ATME, DLAY, QSZE, &code);
                             return code;
                         });
}

int32_t LqszShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t MXQZ, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, 0, UMPH, MXQZ) || !Admits(kLqszShrk, {{In::TGLS, TGLS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // A count n passes the test only when its shrunk loss comes back with OK and is at most TGLS.
    return ShrunkAgents(
        UMPH, ECDE, [&](int32_t* code) { return LqszAgtsLoss(CDUR, CRTE, ITVL, TGLS, MXQZ, code); },
        [&](int32_t n) {
            int32_t code;
            const double loss = LqszShrkLossRate(CDUR, CRTE, ITVL, n, UMPH, MXQZ, &code);
            return code == OK && loss <= TGLS;
        });
}

int32_t LqszShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t MXQZ,
                         int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, 0, UMPH, MXQZ) || !Admits(kLqszShrk, {{In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // This matches the loss search, except that a count passes when its shrunk service level is at
    // least TGPC.
    return ShrunkAgents(
        UMPH, ECDE, [&](int32_t* code) { return LqszAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, MXQZ, code); },
        [&](int32_t n) {
            int32_t code;
            const double level = LqszShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, n, UMPH, MXQZ, &code);
            return code == OK && level >= TGPC;
        });
}

}  // namespace keln
