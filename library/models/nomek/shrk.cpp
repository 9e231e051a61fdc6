/*
 * Evaluates the Nomek-C measures and agent searches when agents lose UMPH minutes an hour, by
 * adding a virtual call rate to the real one. NmkcShrkFindVrte finds that rate for a given agent
 * count, since virtual calls abandon too and only their answered part fills the lost time. Each
 * single measure and the record evaluate the unshrunk routine at CRTE plus that rate. The agent
 * searches first solve without shrinkage and then climb from that count, testing the shrunk
 * measure. The limits searches wrap those searches with kNmkcShrkLimitStyle.
 */
#include "models/nomek/shrk.h"

#include <cmath>

#include "codes/codes.h"
#include "models/nomek/measures.h"
#include "models/nomek/rules.h"
#include "variants/shrinkage.h"

namespace keln {

namespace {

// Only the shrinkage inputs are tested here: CRTE at least 0 and UMPH below 60, so lost time never
// fills the whole hour; the whole-agent rules apply inside, to real plus virtual calls.
bool shrk_admits(double CRTE, double UMPH) { return Admits(kNmkcShrk, {{In::CRTE, CRTE}, {In::UMPH, UMPH}}); }

// A whole-agent measure at real plus virtual calls; its ZERO_ZERO (no agents, no calls) is not passed on.
template <class Measure>
double shrunk(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH, int32_t* ECDE,
              Measure measure) {
    *ECDE = OK;
    if (!shrk_admits(CRTE, UMPH)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // A failed rate search ends here with its code and a value of 0, before any measure is
    // evaluated.
    const double VRTE = NmkcShrkFindVrte(CDUR, CRTE, ITVL, TLCE, AGTS, UMPH, ECDE);
    if (*ECDE != OK) return 0;
    const double value = measure(CRTE + VRTE, ECDE);
    // Once virtual calls are added, a zero answer from no agents and no calls is reported as a
    // plain 0 with OK.
    if (*ECDE == ZERO_ZERO) *ECDE = OK;
    return *ECDE == OK ? value : 0;
}

// The fewest agents whose shrunk measure meets the target, climbing from the answer without shrinkage.
template <class Meets>
int32_t shrunk_search(int32_t unshrunk, int32_t code, double UMPH, int32_t* ECDE, Meets meets) {
    *ECDE = code;
    // A failed unshrunk search leaves its code in ECDE and skips the climb.
    if (code != OK) return 0;
    int32_t err = OK;
    const Result r = ShrinkageClimb(unshrunk, UMPH, [&](int32_t n) {
        if (err != OK) return true;  // ends the search; the code is reported below
        // A count meets the target only if its measure was computed without error, so a count that
        // fails is never taken as the answer.
        return meets(n, &err) && err == OK;
    });
    *ECDE = err != OK ? err : r.code;
    return *ECDE == OK ? static_cast<int32_t>(r.value) : 0;
}

// The shrinkage limits: a count moved to meet either utilisation limit is rounded up, and utilisation is tested
// at the count the search found.
constexpr LimitStyle kNmkcShrkLimitStyle{.max_below_load_infeasible = false,
                                         .raise_to_min_util = Rounding::CEIL,
                                         .lower_to_max_util = Rounding::CEIL,
                                         .util_tests_on_found = true,
                                         .zero_count_is_fault = false,
                                         .at_least_load = false};

}  // namespace

double NmkcShrkFindVrte(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    *ECDE = OK;
    // No agents, or no lost time, need no virtual calls and give 0 with OK. A NaN UMPH fails the
    // test and is treated the same way.
    if (AGTS <= 0 || !(UMPH > 0)) return 0;
    const Result target = VirtualTarget(CDUR, ITVL, AGTS, UMPH);
    if (target.code != OK) {
        *ECDE = target.code;
        return 0;
    }
    int32_t inner = OK;
    // The search seeks the offered virtual rate whose answered part equals the target. For
    // example, at 20 % abandoned, offering 10 virtual calls answers 8.
    const Result v = VirtualRateSearch(target.value, [&](double rate) {
        if (inner != OK) return HUGE_VAL;  // ends the bracket; the bisection then runs out and the code is reported
        int32_t e;
        const double abandoned = NmkcAbndRate(CDUR, CRTE + rate, ITVL, TLCE, AGTS, &e);
        // ZERO_ZERO from the abandon routine is not an error here; any other code stops the
        // search.
        if (e != OK && e != ZERO_ZERO) inner = e;
        return (1 - abandoned / 100) * rate;
    });
    *ECDE = inner != OK ? inner : v.code;
    return *ECDE == OK ? v.value : 0;
}

void NmkcShrkPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH,
                  double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN,
                  double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CABN = *CABW = *ATME = *DLAY = *TABD = *QSZE = 0;
    if (!shrk_admits(CRTE, UMPH)) {
        *ECDE = INVALID_INPUT;
        return;
    }
    int32_t vcode;
    // The rate search's code is handed to ShrunkRecord together with the rate instead of ending
    // here, so ShrunkRecord decides what a failed search leaves in the outputs.
    const double VRTE = NmkcShrkFindVrte(CDUR, CRTE, ITVL, TLCE, AGTS, UMPH, &vcode);
    double CADH = 0;  // the exported record has no place for it
    *ECDE = ShrunkRecord({VRTE, vcode}, CRTE, UMPH, &CADH,
                         {ELGS, COFU, CUTL, &CADH, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE}, {ELGS, QSZE},
                         {COFU, CUTL}, [&](double rate) {
                             int32_t code;
                             // The unshrunk record is computed at real plus virtual calls straight
                             // into the caller's outputs. The pointer groups passed above let
                             // ShrunkRecord handle the volumes and the utilisations apart from the
                             // rest.
                             NmkcPerf(CDUR, CRTE + rate, ITVL, TLCE, TGTM, AGTS, ELGS, COFU, CUTL, CIMD, CSLV, CLTE,
                                      CABN, CABW, ATME, DLAY, TABD, QSZE, &code);
                             return code;
                         });
}

double NmkcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    return shrunk(CDUR, CRTE, ITVL, TLCE, AGTS, UMPH, ECDE, [&](double calls, int32_t* e) {
        return NmkcSvcLevel(CDUR, calls, ITVL, TLCE, TGTM, AGTS, e);
    });
}

double NmkcShrkAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    return shrunk(CDUR, CRTE, ITVL, TLCE, AGTS, UMPH, ECDE,
                  [&](double calls, int32_t* e) { return NmkcAbndRate(CDUR, calls, ITVL, TLCE, AGTS, e); });
}

int32_t NmkcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH,
                         int32_t* ECDE) {
    *ECDE = OK;
    if (!shrk_admits(CRTE, UMPH)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    int32_t code;
    const int32_t unshrunk = NmkcAgtsSlvl(CDUR, CRTE, ITVL, TLCE, TGPC, TGTM, &code);
    // OK with 0 agents means there is no traffic, so no climb is needed.
    if (code == OK && unshrunk == 0) return 0;  // no traffic
    return shrunk_search(unshrunk, code, UMPH, ECDE, [&](int32_t n, int32_t* e) {
        return NmkcShrkSvcLevel(CDUR, CRTE, ITVL, TLCE, TGTM, n, UMPH, e) >= TGPC;
    });
}

int32_t NmkcShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH,
                         int32_t* ECDE) {
    *ECDE = OK;
    if (!shrk_admits(CRTE, UMPH)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    int32_t code;
    const int32_t unshrunk = NmkcAgtsAbnd(CDUR, CRTE, ITVL, TLCE, TGAB, &code);
    if (code == OK && unshrunk == 0) return 0;
    return shrunk_search(unshrunk, code, UMPH, ECDE, [&](int32_t n, int32_t* e) {
        return NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, n, UMPH, e) <= TGAB;
    });
}

int32_t NmkcShrkAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                             double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* RCDE,
                             int32_t* ECDE) {
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    // Only the model inputs are checked here. CRTE and UMPH are tested by shrk_admits inside each
    // search and each abandon rate.
    if (!nmkc_limits_admitted(limits, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGPC, TGPC},
                                       {In::TGTM, TGTM}, {In::TLCE, TLCE}}, RCDE, ECDE))
        return 0;
    // The first callback runs the shrunk agent search. The second gives the shrunk abandon rate at
    // a count, which the limits use when they move the count to meet a utilisation bound.
    return nmkc_limits(
        limits, CDUR, CRTE, ITVL, kNmkcShrkLimitStyle,
        [&](int32_t* e) { return NmkcShrkAgtsSlvl(CDUR, CRTE, ITVL, TLCE, TGPC, TGTM, UMPH, e); },
        [&](int32_t n) {
            int32_t e;
            return NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, n, UMPH, &e);
        },
        RCDE, ECDE);
}

int32_t NmkcShrkAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                             double ITVL, double TLCE, double TGAB, double UMPH, int32_t* RCDE, int32_t* ECDE) {
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    if (!nmkc_limits_admitted(limits, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TLCE, TLCE},
                                       {In::TGAB, TGAB}}, RCDE, ECDE))
        return 0;
    // Same as the service-level limits, with the abandon-rate search as the count to limit.
    return nmkc_limits(
        limits, CDUR, CRTE, ITVL, kNmkcShrkLimitStyle,
        [&](int32_t* e) { return NmkcShrkAgtsAbnd(CDUR, CRTE, ITVL, TLCE, TGAB, UMPH, e); },
        [&](int32_t n) {
            int32_t e;
            return NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, n, UMPH, &e);
        },
        RCDE, ECDE);
}

}  // namespace keln
