/*
 * Shrinkage versions of the Erlang C routines. Each one turns the lost minutes UMPH into a virtual
 * call rate with VirtualTarget, then passes real plus virtual calls to the whole-agent routine.
 * The performance and service-level routines check only the real-call inputs in kElgcShrk and
 * leave the rest to the whole-agent checks. The agent search checks its own full table, starts
 * from the unshrunk agent count and climbs until the shrunk service level meets TGPC.
 */
#include "models/erlang_c/shrk.h"

#include "codes/codes.h"
#include "models/erlang_c/measures.h"
#include "models/erlang_c/rules.h"
#include "variants/shrinkage.h"

namespace keln {

// Every call is answered in this queue, so the virtual calls to offer are exactly those that must be carried.
double ElgcShrkFindVrte(double CDUR, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE) {
    const VirtualRate v = VirtualTarget(CDUR, ITVL, AGTS, UMPH);
    *ECDE = v.code;
    return v.rate;
}

namespace {

// The shrunk service level for valid inputs; the whole-agent routine checks real plus virtual calls.
double shrk_svclevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t* ECDE) {
    const VirtualRate v = VirtualTarget(CDUR, ITVL, AGTS, UMPH);
    // A failed virtual target ends here with its own code, before any queue evaluation, so no rate
    // is ever added to CRTE.
    if (v.code != OK) {
        *ECDE = v.code;
        return 0;
    }
    return ElgcSvcLevel(CDUR, CRTE + v.rate, ITVL, TGTM, AGTS, ECDE);
}

}  // namespace

void ElgcShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double* ELGS,
                  double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, ATME, DLAY, QSZE};
    if (!Admits(kElgcShrk,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM}, {In::UMPH, UMPH}})) {
        // All ten outputs are zeroed on refused input, so none of them keeps an earlier value.
        for (double* p : all) *p = 0;
        *ECDE = INVALID_INPUT;
        return;
    }
    *ECDE = ShrunkRecord(
        VirtualTarget(CDUR, ITVL, AGTS, UMPH), CRTE, UMPH, CADH, all, {ELGS, QSZE}, {COFU, CUTL}, [&](double VRTE) {
            // The whole-agent code stays local, and whatever ShrunkRecord returns becomes ECDE.
            int32_t code;
            ElgcPerf(CDUR, CRTE + VRTE, ITVL, TGTM, AGTS, ELGS, COFU, CUTL, CIMD, CSLV, CLTE, ATME, DLAY, QSZE, &code);
            return code;
        });
}

double ElgcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t* ECDE) {
    if (!Admits(kElgcShrk,
                {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM}, {In::UMPH, UMPH}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return shrk_svclevel(CDUR, CRTE, ITVL, TGTM, AGTS, UMPH, ECDE);
}

int32_t ElgcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kElgcShrkSearch, {{In::CDUR, CDUR},
                                  {In::CRTE, CRTE},
                                  {In::ITVL, ITVL},
                                  {In::TGPC, TGPC},
                                  {In::TGTM, TGTM},
                                  {In::UMPH, UMPH}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // With no calls, or calls of zero duration, no agents are needed: the result is 0 and ECDE
    // stays OK.
    if (CRTE <= 0 || CDUR <= 0) return 0;
    int32_t code;
    // The count without shrinkage is where the climb starts.
    const int32_t unshrunk = ElgcAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, &code);
    if (code != OK) {
        *ECDE = code;
        return 0;
    }
    const AgentSearchResult r = ShrinkageClimb(unshrunk, UMPH, [&](int32_t n) {
        int32_t err;
        // err is not read here; the predicate only compares the shrunk level with TGPC.
        return shrk_svclevel(CDUR, CRTE, ITVL, TGTM, n, UMPH, &err) >= TGPC;
    });
    *ECDE = r.code;
    // The count is returned only when the climb succeeds; otherwise the result is 0 and ECDE holds
    // the climb's code.
    return r.code == OK ? r.agents : 0;
}

}  // namespace keln
