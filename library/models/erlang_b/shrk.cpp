/*
 * Erlang B with shrinkage at whole agents. Inputs pass one shared check. A virtual call rate is
 * then found whose carried part fills the unaccounted minutes, and Erlang B is evaluated at real
 * plus virtual calls. The loss rate is read off the performance record, and the agent search
 * climbs from the unshrunk Erlang B count until the shrunk loss meets the target.
 */
#include "models/erlang_b/shrk.h"

#include "codes/codes.h"
#include "models/erlang_b/formulas.h"
#include "models/erlang_b/measures.h"
#include "models/erlang_b/rules.h"
#include "variants/shrinkage.h"

namespace keln {

namespace {

// The virtual rate for valid inputs with a finite traffic: virtual calls are lost like the real ones.
Result find_vrte(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH) {
    // The loss is computed for the combined rate, so each candidate virtual rate changes the loss
    // that both kinds of call see.
    return LossyVirtualRate(CDUR, ITVL, AGTS, UMPH,
                            [&](double rate) { return ELGB_LOSS((CRTE + rate) / ITVL, CDUR, AGTS); });
}

// The code of the checks: INVALID_INPUT for inputs out of range, INTERNAL_ERROR for a traffic out of range.
int32_t check(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH) {
    if (!Admits(kElgbShrk, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL},
                            {In::AGTS, static_cast<double>(AGTS)}, {In::UMPH, UMPH}}))
        return INVALID_INPUT;
    // Range checks come first, so an out-of-range input reports INVALID_INPUT even when its
    // traffic would also be out of range.
    return OfferedTraffic(CDUR, CRTE, ITVL) < 0 ? INTERNAL_ERROR : OK;
}

}  // namespace

double ElgbShrkFindVrte(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE) {
    *ECDE = check(CDUR, CRTE, ITVL, AGTS, UMPH);
    if (*ECDE != OK) return 0;
    const Result v = find_vrte(CDUR, CRTE, ITVL, AGTS, UMPH);
    *ECDE = v.code;
    return v.value;
}

double ElgbShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE) {
    double ELGS, COFU, CUTL, CADH, CBSY;
    ElgbShrkPerf(CDUR, CRTE, ITVL, AGTS, UMPH, &ELGS, &COFU, &CUTL, &CADH, &CBSY, ECDE);
    // The loss rate is only the CBSY output of the full record, so it shares that record's checks
    // and code.
    return CBSY;
}

void ElgbShrkPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double* ELGS, double* COFU,
                  double* CUTL, double* CADH, double* CBSY, int32_t* ECDE) {
    const auto all = {ELGS, COFU, CUTL, CADH, CBSY};
    *ECDE = check(CDUR, CRTE, ITVL, AGTS, UMPH);
    if (*ECDE != OK) {
        for (double* p : all) *p = 0;
        return;
    }
    // ELGS is the real calls' own traffic, CDUR * CRTE / ITVL; the utilisations are scaled to their share.
    *ECDE = ShrunkRecord(find_vrte(CDUR, CRTE, ITVL, AGTS, UMPH), CRTE, UMPH, CADH, all, {}, {COFU, CUTL},
                         [&](double VRTE) {
                             // The record is evaluated at the combined rate, so CBSY is the loss
                             // that real and virtual calls share.
                             const ElgbRecord r = ElgbRecordOf(CDUR, CRTE + VRTE, ITVL, AGTS);
                             *ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
                             *COFU = r.COFU;
                             *CUTL = r.CUTL;
                             *CBSY = r.CBSY;
                             return r.ECDE;
                         });
}

int32_t ElgbShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kElgbShrk, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGLS, TGLS}, {In::UMPH, UMPH}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (OfferedTraffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (CRTE == 0 || CDUR == 0) return 0;
    int32_t code;
    const int32_t unshrunk = ELGB_AGTSFORLOSS(TGLS / 100, CRTE / ITVL, CDUR, code);
    if (code != OK) {
        *ECDE = code;
        return 0;
    }
    // A failing probe is latched here, and from then on the predicate answers true. The latched
    // code then replaces the climb's own, and any failure yields 0 agents.
    int32_t failure = OK;
    const Result r = ShrinkageClimb(unshrunk, UMPH, [&](int32_t n) {
        const Result v = find_vrte(CDUR, CRTE, ITVL, n, UMPH);
        if (v.code != OK) failure = v.code;
        return failure != OK || 100 * ELGB_LOSS((CRTE + v.value) / ITVL, CDUR, n) <= TGLS;
    });
    *ECDE = failure != OK ? failure : r.code;
    return *ECDE == OK ? static_cast<int32_t>(r.value) : 0;
}

}  // namespace keln
