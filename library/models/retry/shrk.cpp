#include "models/retry/shrk.h"

#include "codes/codes.h"
#include "numerics/traffic.h"
#include "models/retry/formulas.h"
#include "models/retry/measures.h"
#include "models/retry/rules.h"
#include "numerics/numerics.h"
#include "variants/shrinkage.h"

namespace keln {

namespace {

// The virtual rate for valid inputs with a finite traffic, with the retry probability H: the virtual calls
// lost are those that abandon.
Result find_vrte(double CDUR, double CRTE, double ITVL, double H, int32_t AGTS, double UMPH) {
    // Callers who never give up are all carried in the end, the virtual ones too.
    if (H >= 1) return VirtualTarget(CDUR, ITVL, AGTS, UMPH);
    int32_t failure = OK;
    const Result v = LossyVirtualRate(CDUR, ITVL, AGTS, UMPH, [&](double rate) {
        int32_t code;
        const double abandon = EBEX_PROBABANDON((CRTE + rate) / ITVL, CDUR, AGTS, H, code);
        if (code != OK) failure = code;
        return abandon;
    });
    return failure != OK ? Fail(failure) : v;
}

// The record of real plus virtual calls at AGTS agents, for valid inputs, or the virtual rate's code when that
// could not be found.
EbexRecord combined(double CDUR, double CRTE, double ITVL, double H, int32_t TGAT, int32_t AGTS, double UMPH) {
    const Result v = find_vrte(CDUR, CRTE, ITVL, H, AGTS, UMPH);
    if (v.code != OK) {
        EbexRecord r;
        r.ECDE = v.code;
        return r;
    }
    return EbexRecordOf(CDUR, CRTE + v.value, ITVL, H, TGAT, AGTS);
}

// INVALID_INPUT for inputs out of range, INTERNAL_ERROR for a traffic out of range, else OK.
int32_t check(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double UMPH) {
    if (!Admits(kEbexShrk, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA},
                            {In::TGAT, static_cast<double>(TGAT)}, {In::AGTS, static_cast<double>(AGTS)},
                            {In::UMPH, UMPH}}))
        return INVALID_INPUT;
    return OfferedTraffic(CDUR, CRTE, ITVL) < 0 ? INTERNAL_ERROR : OK;
}

// One rate of the combined record at AGTS agents, 0 with the code when the record has none.
double rate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH, double EbexRecord::*field,
            int32_t* ECDE) {
    *ECDE = check(CDUR, CRTE, ITVL, RABA, 1, AGTS, UMPH);
    if (*ECDE != OK) return 0;
    const EbexRecord r = combined(CDUR, CRTE, ITVL, AttemptsToFactor(RABA), 1, AGTS, UMPH);
    *ECDE = r.ECDE;
    return r.ECDE == OK ? r.*field : 0;
}

// The climb from the whole-agent answer without shrinkage (`unshrunk`, found with `code`); `meets(r)` compares
// the shrunk record at a count with the target.
template <class Meets>
int32_t shrunk_agents(double CDUR, double CRTE, double ITVL, double H, int32_t TGAT, double UMPH, int32_t unshrunk,
                      int32_t code, Meets meets, int32_t* ECDE) {
    *ECDE = code;
    if (code != OK) return 0;
    int32_t failure = OK;
    const Result r = ShrinkageClimb(unshrunk, UMPH, [&](int32_t n) {
        const EbexRecord rec = combined(CDUR, CRTE, ITVL, H, TGAT, n, UMPH);
        // A count without a steady state (callers who never give up) is short of any target.
        if (IsFault(rec.ECDE)) failure = rec.ECDE;
        return failure != OK || (rec.ECDE != OVERLOADED && meets(rec));
    });
    *ECDE = failure != OK ? failure : r.code;
    return *ECDE == OK ? static_cast<int32_t>(r.value) : 0;
}

}  // namespace

double EbexShrkBlocking(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    return rate(CDUR, CRTE, ITVL, RABA, AGTS, UMPH, &EbexRecord::CBLK, ECDE);
}

double EbexShrkAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    return rate(CDUR, CRTE, ITVL, RABA, AGTS, UMPH, &EbexRecord::CABN, ECDE);
}

void EbexShrkPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double UMPH,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CABN, double* ATMP, double* CBLK, double* RTRT, int32_t* ECDE) {
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, CABN, ATMP, CBLK, RTRT};
    *ECDE = check(CDUR, CRTE, ITVL, RABA, TGAT, AGTS, UMPH);
    if (*ECDE != OK) {
        for (double* p : all) *p = 0;
        return;
    }
    const double H = AttemptsToFactor(RABA);
    // ELGS is the real calls' own traffic, CDUR * CRTE / ITVL; the utilisations are scaled to their share.
    *ECDE = ShrunkRecord(find_vrte(CDUR, CRTE, ITVL, H, AGTS, UMPH), CRTE, UMPH, CADH, all, {}, {COFU, CUTL},
                         [&](double VRTE) {
                             const EbexRecord r = EbexRecordOf(CDUR, CRTE + VRTE, ITVL, H, TGAT, AGTS);
                             *ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
                             *COFU = r.COFU;
                             *CUTL = r.CUTL;
                             *CIMD = r.CIMD;
                             *CSLV = r.CSLV;
                             *CLTE = r.CLTE;
                             *CABN = r.CABN;
                             *ATMP = r.ATMP;
                             *CBLK = r.CBLK;
                             *RTRT = r.RTRT;
                             return r.ECDE;
                         });
}

int32_t EbexShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, double UMPH,
                         int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kEbexShrk, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA}, {In::TGAB, TGAB},
                            {In::UMPH, UMPH}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (OfferedTraffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (CRTE == 0 || CDUR == 0) return 0;
    const double H = AttemptsToFactor(RABA);
    int32_t code;
    const int32_t unshrunk = EBEX_AGTSFORABANDON(TGAB / 100, CRTE / ITVL, CDUR, H, code);
    return shrunk_agents(CDUR, CRTE, ITVL, H, 1, UMPH, unshrunk, code,
                         [&](const EbexRecord& r) { return r.CABN <= TGAB; }, ECDE);
}

int32_t EbexShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT,
                         double UMPH, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kEbexLevelSearch, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA},
                                   {In::TGPC, TGPC}, {In::TGAT, static_cast<double>(TGAT)}, {In::UMPH, UMPH}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (OfferedTraffic(CDUR, CRTE, ITVL) < 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (CRTE == 0) return 0;
    const double H = AttemptsToFactor(RABA);
    int32_t code;
    const int32_t unshrunk = EBEX_AGTSFORSLVL(TGPC / 100, TGAT, CRTE / ITVL, CDUR, H, code);
    return shrunk_agents(CDUR, CRTE, ITVL, H, TGAT, UMPH, unshrunk, code,
                         [&](const EbexRecord& r) { return r.CSLV >= TGPC; }, ECDE);
}

}  // namespace keln
