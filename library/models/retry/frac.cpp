/*
 * Turns the whole-agent retry record into values at fractional agent counts. Each measure is
 * filled into a FracTable over a window of consecutive whole counts near AGFR, with each count
 * evaluated by EbexRecordOf, and is then read off at AGFR. The single rates share checked_rate and
 * frac_rate, and the record fills one table with eight interpolated measures. The two searches
 * first find the whole-agent answer with the retry formulas, then search fractional counts near it
 * through frac_rate. A count whose blocking fails stops the filling, and its code turns the result
 * into 0.
 */
#include "models/retry/frac.h"

#include <cmath>

#include "codes/codes.h"
#include "numerics/traffic.h"
#include "models/retry/formulas.h"
#include "models/retry/measures.h"
#include "models/retry/rules.h"
#include "numerics/numerics.h"
#include "variants/fractional.h"

namespace keln {

namespace {

// One measure of the record at a fractional count, for valid inputs with a finite traffic above 0; `at_zero`
// is its value without agents. Any count whose blocking has no value ends it with that code.
double frac_rate(double CDUR, double CRTE, double ITVL, double H, int32_t TGAT, double AGFR,
                 double EbexRecord::*field, double at_zero, int32_t* ECDE) {
    *ECDE = OK;
    FracTable<1> t;
    t.fill(FracWindowStart(AGFR, 0, 0), FRAC_POINTS, [&](int32_t M, double (&v)[1]) {
        // No agents take at_zero without building a record: 100 for blocking and abandonment, 0
        // for the service level. This test comes before the code check, so a zero count never
        // stops the fill.
        if (M == 0) {
            v[0] = at_zero;
            return true;
        }
        // Once any count has failed, returning false stops the filling; the result will be 0 with
        // that code, so later counts are not needed.
        if (*ECDE != OK) return false;
        const EbexRecord r = EbexRecordOf(CDUR, CRTE, ITVL, H, TGAT, M);
        // The failing count's value is still stored, but the code set here makes the next call
        // stop the fill and the final read return 0.
        if (r.ECDE != OK) *ECDE = r.ECDE;
        v[0] = r.*field;
        return true;
    });
    // Percent keeps the interpolated value within 0..100, since the polynomial can overshoot where
    // the measure bends sharply.
    return *ECDE == OK ? Percent(t.at(0, AGFR)) : 0;
}

// The checks and the cases without traffic of the single rates, then the rate.
double checked_rate(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR,
                    double EbexRecord::*field, double at_zero, int32_t* ECDE) {
    *ECDE = OK;
    if (!Admits(kEbexFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA},
                            {In::TGAT, static_cast<double>(TGAT)}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
    // The window reaches FRAC_POINTS counts above AGFR, so an AGFR this close to INT32_MAX would
    // not fit an int32_t count; a negative traffic is reported the same way.
    if (ELGS < 0 || AGFR > INT32_MAX - FRAC_POINTS) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    // No agents and no calls: ZERO_ZERO is set, yet the value is still 0 from the next line, as
    // with any zero traffic.
    if (AGFR == 0 && ELGS == 0) *ECDE = ZERO_ZERO;
    if (ELGS == 0) return 0;  // no calls: nothing blocked, lost or answered
    // RABA is turned into the retry probability once here, and every count in the window uses the
    // same H.
    return frac_rate(CDUR, CRTE, ITVL, AttemptsToFactor(RABA), TGAT, AGFR, field, at_zero, ECDE);
}

}  // namespace

double EbexFracBlocking(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE) {
    // TGAT does not enter the blocking or the abandonment, so 1 is passed; at no agents, 100 % is
    // blocked or lost.
    return checked_rate(CDUR, CRTE, ITVL, RABA, 1, AGFR, &EbexRecord::CBLK, 100, ECDE);
}

double EbexFracAbndRate(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE) {
    return checked_rate(CDUR, CRTE, ITVL, RABA, 1, AGFR, &EbexRecord::CABN, 100, ECDE);
}

double EbexFracSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR,
                        int32_t* ECDE) {
    // With no agents nobody is answered, so the service level's value at zero is 0.
    return checked_rate(CDUR, CRTE, ITVL, RABA, TGAT, AGFR, &EbexRecord::CSLV, 0, ECDE);
}

void EbexFracPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP,
                  double* CBLK, double* RTRT, int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CABN = *ATMP = *CBLK = *RTRT = 0;
    if (!Admits(kEbexFracPerf, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA},
                                {In::TGAT, static_cast<double>(TGAT)}, {In::AGFR, AGFR}})) {
        *ECDE = INVALID_INPUT;
        return;
    }
    // No calls: every output stays 0 and the code stays OK, and the traffic is not checked.
    if (CRTE == 0) return;
    const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
    if (traffic < 0 || AGFR > INT32_MAX - FRAC_POINTS) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    const double H = AttemptsToFactor(RABA);
    enum { UTIL, IMED, SLVL, LATE, ABND, ATMPS, BLCK, RTRTS, MEASURES };
    FracTable<MEASURES> t;
    int32_t code = OK;
    // One fill gives every measure, so all of them rest on the same counts. This window starts at
    // 1 at the lowest, so the fill has no zero-agent case and no at_zero value.
    t.fill(FracWindowStart(AGFR, 1, 1), FRAC_POINTS, [&](int32_t M, double (&v)[MEASURES]) {
        if (code != OK) return false;
        const EbexRecord r = EbexRecordOf(CDUR, CRTE, ITVL, H, TGAT, M);
        if (r.ECDE != OK) code = r.ECDE;
        v[UTIL] = r.CUTL;
        v[IMED] = r.CIMD;
        v[SLVL] = r.CSLV;
        v[LATE] = r.CLTE;
        v[ABND] = r.CABN;
        v[ATMPS] = r.ATMP;
        v[BLCK] = r.CBLK;
        v[RTRTS] = r.RTRT;
        return true;
    });
    *ELGS = traffic;
    *ECDE = code;
    // ELGS is still reported along with the failing code, but every other output stays 0.
    if (code != OK) return;
    // COFU is the traffic per fractional agent, not interpolated: 10 erlangs at 12.5 agents give
    // 80 %. At no agents it stays 0.
    if (AGFR > 0) *COFU = traffic * 100 / AGFR;
    *CUTL = Percent(t.at(UTIL, AGFR));
    *CIMD = Percent(t.at(IMED, AGFR));
    *CSLV = Percent(t.at(SLVL, AGFR));
    *CLTE = Percent(t.at(LATE, AGFR));
    *CABN = Percent(t.at(ABND, AGFR));
    *ATMP = std::max(t.at(ATMPS, AGFR), 1.0);
    *CBLK = Percent(t.at(BLCK, AGFR));
    *RTRT = NonNegative(t.at(RTRTS, AGFR));
}

namespace {

// The fractional count around the whole-agent answer `whole` (found with `code`) at which the interpolated
// measure reaches `target`.
double frac_agents(double CDUR, double CRTE, double ITVL, double H, int32_t TGAT, int32_t whole, int32_t code,
                   double target, Trend trend, double EbexRecord::*field, double at_zero, int32_t* ECDE) {
    *ECDE = code;
    if (code != OK || whole == 0) return 0;  // no agents meet a target of 100 % lost or more
    // The search reads windows up to FRAC_POINTS counts above whole, and those counts must stay
    // inside int32_t.
    if (whole > INT32_MAX - FRAC_POINTS - 1) {
        *ECDE = ITERATIONS_EXCEEDED;
        return 0;
    }
    int32_t failure = OK;
    // The search starts from the whole-agent answer, follows the measure's falling or rising
    // trend, and ends once it is within FRAC_ACC of the target.
    const Result r = FracAgentSearch(whole, 0, target, FRAC_ACC, trend, [&](double X) {
        int32_t c;
        // Each probe fills a fresh window at X; its own code goes into c, and any failure is kept
        // in failure.
        const double p = frac_rate(CDUR, CRTE, ITVL, H, TGAT, X, field, at_zero, &c);
        if (c != OK) failure = c;
        return Probe{failure != OK ? target : p};  // a count without a value ends the bisection at once
    });
    *ECDE = failure != OK ? failure : r.code;
    return *ECDE == OK ? r.value : 0;
}

// The checks of the fractional searches; false (with the code set) when they end the search.
bool search_start(double CDUR, double CRTE, double ITVL, double RABA, std::initializer_list<Given> target,
                  int32_t* ECDE) {
    *ECDE = OK;
    // The target inputs are checked separately under the same rules, so each search passes only
    // its own targets.
    bool valid = Admits(kEbexFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::RABA, RABA}});
    valid = valid && Admits(kEbexFrac, target);
    if (!valid) {
        *ECDE = INVALID_INPUT;
        return false;
    }
    const double ELGS = OfferedTraffic(CDUR, CRTE, ITVL);
    if (ELGS < 0) *ECDE = INTERNAL_ERROR;
    // Zero traffic returns false with OK, and the caller reports 0 agents; a negative traffic
    // returns false with INTERNAL_ERROR.
    return ELGS > 0;  // no calls need no agents
}

}  // namespace

double EbexFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE) {
    if (!search_start(CDUR, CRTE, ITVL, RABA, {{In::TGAB, TGAB}}, ECDE)) return 0;
    const double H = AttemptsToFactor(RABA);
    int32_t code;
    // Targets are percentages here but fractions in the formulas, so TGAB 5 becomes 0.05; the
    // arrival rate per time unit is CRTE / ITVL.
    const int32_t whole = EBEX_AGTSFORABANDON(TGAB / 100, CRTE / ITVL, CDUR, H, code);
    // Abandonment falls as agents are added, so the search uses the falling trend; TGAT does not
    // affect CABN and is passed as 1.
    return frac_agents(CDUR, CRTE, ITVL, H, 1, whole, code, TGAB, Trend::FALLING, &EbexRecord::CABN, 100, ECDE);
}

double EbexFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT,
                        int32_t* ECDE) {
    if (!search_start(CDUR, CRTE, ITVL, RABA, {{In::TGPC, TGPC}, {In::TGAT, static_cast<double>(TGAT)}}, ECDE))
        return 0;
    const double H = AttemptsToFactor(RABA);
    int32_t code;
    const int32_t whole = EBEX_AGTSFORSLVL(TGPC / 100, TGAT, CRTE / ITVL, CDUR, H, code);
    // The service level rises with agents and is 0 at no agents, so the zero count of its window
    // takes 0.
    return frac_agents(CDUR, CRTE, ITVL, H, TGAT, whole, code, TGPC, Trend::RISING, &EbexRecord::CSLV, 0, ECDE);
}

}  // namespace keln
