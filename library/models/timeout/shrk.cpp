/*
 * Checked routines for the maximum-wait queue with shrinkage. Each one tests its inputs against
 * kLwtmShrk, then finds the virtual call rate for the unaccounted time. It then runs the plain
 * Lwtm routine with CRTE raised by that rate. The staffing searches hand ShrunkAgents two things:
 * the plain model's agent search, and a test that a candidate count meets its target with
 * shrinkage applied.
 */
#include "models/timeout/shrk.h"

#include "codes/codes.h"
#include "models/timeout/measures.h"
#include "models/timeout/rules.h"
#include "variants/shrinkage.h"

namespace keln {

namespace {

// LossyVirtualRate is given the lost fraction at a trial virtual rate. This is LwtmLossRate's
// percentage for real plus virtual calls, divided by 100. The inner error code is not read.
Result virtual_rate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT) {
    return LossyVirtualRate(CDUR, ITVL, AGTS, UMPH, [&](double rate) {
        int32_t code;
        return LwtmLossRate(CDUR, CRTE + rate, ITVL, AGTS, MXWT, &code) / 100;
    });
}

// The fixed inputs and a routine's own extra ones (TGTM, TGPC or TGLS) are checked against the
// same table, and any value outside its range gives false.
bool admitted(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT,
              std::initializer_list<Given> more) {
    return Admits(kLwtmShrk, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::UMPH, UMPH},
                              {In::AGTS, static_cast<double>(AGTS)}, {In::MXWT, MXWT}}) &&
           Admits(kLwtmShrk, more);
}

}  // namespace

double LwtmShrkFindVrte(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, AGTS, UMPH, MXWT, {})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const Result v = virtual_rate(CDUR, CRTE, ITVL, AGTS, UMPH, MXWT);
    *ECDE = v.code;
    return v.value;
}

void LwtmShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE) {
    // Every output is listed so that invalid input can zero each of them.
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    if (!admitted(CDUR, CRTE, ITVL, AGTS, UMPH, MXWT, {{In::TGTM, TGTM}})) {
        for (double* p : all) *p = 0;
        *ECDE = INVALID_INPUT;
        return;
    }
    *ECDE = ShrunkRecord(virtual_rate(CDUR, CRTE, ITVL, AGTS, UMPH, MXWT), CRTE, UMPH, CADH, all, {ELGS, QSZE},
                         {COFU, CUTL}, [&](double VRTE) {
                             int32_t code;
                             // Each evaluation runs the plain record with the virtual rate added
                             // to the real one, and its code goes back to ShrunkRecord.
                             LwtmPerf(CDUR, CRTE + VRTE, ITVL, TGTM, AGTS, MXWT, ELGS, COFU, CUTL, CIMD, CSLV, CLTE,
                                      CBSY, ATME, DLAY, QSZE, &code);
                             return code;
                         });
}

double LwtmShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT,
                        int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, AGTS, UMPH, MXWT, {{In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // TGTM was checked just above because LwtmShrkFindVrte does not check it. LwtmShrkFindVrte
    // repeats the other checks and sets ECDE.
    const double VRTE = LwtmShrkFindVrte(CDUR, CRTE, ITVL, AGTS, UMPH, MXWT, ECDE);
    if (*ECDE != OK) return 0;
    return LwtmSvcLevel(CDUR, CRTE + VRTE, ITVL, TGTM, AGTS, MXWT, ECDE);
}

// No extra input here, so LwtmShrkFindVrte's own check covers every argument.
double LwtmShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT, int32_t* ECDE) {
    const double VRTE = LwtmShrkFindVrte(CDUR, CRTE, ITVL, AGTS, UMPH, MXWT, ECDE);
    if (*ECDE != OK) return 0;
    return LwtmLossRate(CDUR, CRTE + VRTE, ITVL, AGTS, MXWT, ECDE);
}

int32_t LwtmShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, double MXWT,
                         int32_t* ECDE) {
    // The agent count is the answer, so zero stands in the check, and AtLeast(0) admits it.
    if (!admitted(CDUR, CRTE, ITVL, 0, UMPH, MXWT, {{In::TGPC, TGPC}, {In::TGTM, TGTM}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return ShrunkAgents(
        UMPH, ECDE, [&](int32_t* code) { return LwtmAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, MXWT, code); },
        [&](int32_t n) {
            int32_t code;
            const double level = LwtmShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, n, UMPH, MXWT, &code);
            // A count passes only when its level computes without error and reaches TGPC.
            return code == OK && level >= TGPC;
        });
}

int32_t LwtmShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, double MXWT, int32_t* ECDE) {
    if (!admitted(CDUR, CRTE, ITVL, 0, UMPH, MXWT, {{In::TGLS, TGLS}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return ShrunkAgents(
        UMPH, ECDE, [&](int32_t* code) { return LwtmAgtsLoss(CDUR, CRTE, ITVL, TGLS, MXWT, code); },
        [&](int32_t n) {
            int32_t code;
            const double loss = LwtmShrkLossRate(CDUR, CRTE, ITVL, n, UMPH, MXWT, &code);
            // A count passes only when its loss computes without error and is at most TGLS.
            return code == OK && loss <= TGLS;
        });
}

}  // namespace keln
