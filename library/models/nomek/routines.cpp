// Nomek-C's routines, as the export table's rows name them: each checks its family's rules once and composes
// the model's raw evaluations (below) with the shared variant techniques.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "codes/codes.h"
#include "models/nomek/formulas.h"
#include "models/nomek/model.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "numerics/search.h"
#include "variants/fractional.h"
#include "variants/limits.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

using M = NomekC;

namespace {

// A % of the calls that a single flag can leave at 0.
constexpr double NO_QUEUE_PCT = 1e-4 * 100;

// The start of every whole-agent measure. Unlike the shared start (AtAgents), the formulas answer for a queue
// without traffic (a service level of 100, not 0), and with no agents every caller abandons, so a measure takes
// its own value there (`without_agents`).
template <class Measure>
Result at_agents(const Query& q, int32_t AGTS, double without_agents, Measure measure) {
    const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
    const double U = offered.value;
    if (!offered.ok()) return Fail(INTERNAL_ERROR);
    if (AGTS <= 0 && U <= 0) return Fail(ZERO_ZERO);
    if (AGTS <= 0) return {without_agents, OK};
    return measure(q, AGTS);
}

// The whole-agent search `search` for checked inputs, after the traffic has been found within the double range.
template <class Search>
Result whole_agents(const Query& q, Search search) {
    if (!OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).ok()) return Fail(INTERNAL_ERROR);
    return search(q);
}

// The shared walk of the search's Poisson ratios needs traffic within the search's range: outside it the search
// answers before any probe. `probe(m, walk)` is the measure at m agents.
template <class ProbeFn>
Result search_from_traffic(const Query& q, double target, Trend trend, ProbeFn probe) {
    const double U = q.CDUR * (q.CRTE / q.ITVL);
    PoissonWalk walk;
    if (U > 0 && U + 0.01 < static_cast<double>(INT32_MAX)) LNHAZARDSTART(walk, U);
    return AgentSearchFromTraffic(U, Judged([&](int32_t m) { return probe(m, walk); }, target, trend));
}

}  // namespace

Result NomekC::level(const Query& q, int32_t AGTS) {
    const double LAMBDA = q.CRTE / q.ITVL, TLCE = patience(q.TLCE);
    BalkProb B;
    BALK_BALKPROB(LAMBDA, q.CDUR, AGTS, TLCE, B);
    if (B.code != OK) return Fail(B.code);
    int32_t code = OK;
    const double cdf = BALK_WAITCDF(q.TGTM, LAMBDA, q.CDUR, AGTS, TLCE, B, code);
    if (code != OK) return Fail(code);
    return {100 * cdf, OK};
}

Result NomekC::abandoned(const Query& q, int32_t AGTS) {
    BalkProb B;
    BALK_BALKPROB(q.CRTE / q.ITVL, q.CDUR, AGTS, patience(q.TLCE), B);
    if (B.code != OK) return Fail(B.code);
    return {100 * B.PBALK, OK};
}

Record NomekC::record(const Query& q, int32_t AGTS) {
    Record r;
    r.ECDE = [&]() -> int32_t {
        const double LAMBDA = q.CRTE / q.ITVL;
        const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
        const double U = offered.value;
        if (!offered.ok()) return INTERNAL_ERROR;
        r.ELGS = U;
        const double TLCE = patience(q.TLCE);
        int32_t code = OK;
        if (AGTS > 0 && U > 0) {
            r.COFU = 100 * U / AGTS;
            BalkProb B;
            BALK_BALKPROB(LAMBDA, q.CDUR, AGTS, TLCE, B);
            if (B.code != OK) return B.code;
            r.CUTL = 100 * B.UTIL;
            r.CIMD = 100 * B.PZW;
            r.CABN = 100 * B.PBALK;
            r.CSLV = 100 * BALK_WAITCDF(q.TGTM, LAMBDA, q.CDUR, AGTS, TLCE, B, code);
            double CDFA = 0, TA = 0;
            BALK_BALKABTME(q.TGTM, LAMBDA, q.CDUR, AGTS, TLCE, B, CDFA, TA, code);
            if (code != OK) return code;
            r.CABW = 100 * CDFA;
            r.TABD = TA;
            // The answer-time sum runs to its own accuracy, past that of the abandonment share: keep the
            // remainder within 0..100.
            r.CLTE = Percent(100 - r.CSLV - r.CABN);
        }
        if (AGTS == 0 && U > 0) {
            // Every caller abandons; those who do so within TGTM follow the patience distribution.
            r.CABN = 100;
            r.CABW = -100 * std::expm1(-q.TGTM / TLCE);
        }
        RnegCalc R;
        if (AGTS > 0) {
            RNEG_CALC(LAMBDA, q.CDUR, AGTS, TLCE, R, code);
            if (code != OK) return code;
            r.ATME = R.TW;
            r.QSZE = R.LW;
        } else {
            // The patience as given: nobody is answered, so every caller waits it out.
            r.ATME = q.TLCE;
            r.QSZE = LAMBDA * q.TLCE;
        }
        // The mean wait comes from the reneging evaluation and the share of delayed answers from the balking
        // one. Where the balking evaluation sees next to no queue the two disagree by orders of magnitude in that
        // share, and the delay is the reneging evaluation's own mean wait of the callers who find every agent
        // busy. Without traffic nobody is delayed, whatever the patience.
        const double delayed = 100 - r.CABN - r.CIMD;
        if (U <= 0) return OK;
        if (AGTS > 0 && delayed < NO_QUEUE_PCT)
            r.DLAY = R.TWD;
        else if (delayed > 0)
            r.DLAY = (100 - r.CABN) * r.ATME / delayed;
        return OK;
    }();
    return r;
}

Result NomekC::level_agents(const Query& q) {
    const double LAMBDA = q.CRTE / q.ITVL, TLCE = patience(q.TLCE);
    return search_from_traffic(q, q.TGPC / 100, Trend::RISING, [&](int32_t m, PoissonWalk& walk) {
        BalkProb B;
        BALK_BALKPROB(LAMBDA, q.CDUR, m, TLCE, B, &walk);
        if (B.code != OK) return Fail(B.code);
        int32_t code = OK;
        const double cdf = BALK_WAITCDF(q.TGTM, LAMBDA, q.CDUR, m, TLCE, B, code);
        return Result{cdf, code};
    });
}

Result NomekC::abandon_agents(const Query& q) {
    const double LAMBDA = q.CRTE / q.ITVL, TLCE = patience(q.TLCE);
    return search_from_traffic(q, q.TGAB / 100, Trend::FALLING, [&](int32_t m, PoissonWalk& walk) {
        BalkProb B;
        BALK_BALKPROB(LAMBDA, q.CDUR, m, TLCE, B, &walk);
        return Result{B.PBALK, B.code};
    });
}

Result NomekC::virtual_rate(const Query& q, int32_t AGTS) {
    if (AGTS <= 0 || !(q.UMPH > 0)) return {0, OK};
    const Result target = VirtualTarget(q.CDUR, q.ITVL, AGTS, q.UMPH);
    if (!target.ok()) return target;
    return FallibleVirtualRateSearch(target.value, [&](double rate) -> Result {
        const Query s = WithCalls(q, rate);
        // The whole-agent rules hold the real plus virtual calls; only the calls change from probe to probe.
        if (!Admits(kWhole, s, In::CRTE)) return Fail(INVALID_INPUT);
        const Result lost = at_agents(s, AGTS, 100, abandoned);
        if (!lost.ok()) return lost;
        return {(1 - lost.value / 100) * rate, OK};
    });
}

namespace {

// Tolerances of the fractional searches, in percentage points.
constexpr double SLVL_ACC = 0.01;
constexpr double ABND_ACC = 0.001;

// A fractional measure, for checked inputs: the whole-agent `measure` at the five counts from the one under
// AGFR (at least 1; no count is ever skipped, the queue being stable at any load), interpolated.
template <class Measure>
Result frac_measure(const Query& q, double AGFR, Measure measure) {
    return AtAgents(q, AGFR, M::kStability,
                    [&] { return FracMeasure(AGFR, 1, [&](int32_t n) { return measure(q, n); }); });
}

// The fractional count whose interpolated measure meets the target within `tol`, bisecting one agent either
// side of the whole-agent answer (from 0 up: the polynomial through the counts 1 to 5 is extrapolated below 1).
// A probe that fails steers the bisection with its 0 but is never the answer.
template <class Measure>
Result frac_agents(const Query& q, Result whole, double target, double tol, Trend trend, Measure measure) {
    if (!whole.ok() || whole.value == 0) return whole;
    return FracAgentSearch(static_cast<int32_t>(whole.value), 0, target, tol, trend, [&](double x) {
        const Result r = frac_measure(q, x, measure);
        return Probe{r.value, r.ok()};
    });
}

// The fractional performance record, for checked inputs.
Record frac_record(const Query& q) {
    Record r;
    r.ECDE = [&]() -> int32_t {
        const double AGFR = q.AGFR;
        const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
        const double traffic = offered.value;
        if (!offered.ok()) return INTERNAL_ERROR;
        r.ELGS = traffic;
        if (AGFR > 0) r.COFU = r.ELGS * 100 / AGFR;
        if (AGFR <= 0 && traffic <= 0) return ZERO_ZERO;
        // No traffic: every measure is 0, as for whole agents.
        if (traffic <= 0) return OK;
        // Every measure is the whole-agent record's at the five counts, interpolated: at a whole count the
        // fractional record is the whole-agent one, and between counts it moves as that record does.
        enum { ABND, ABWT, IMED, SLVL, UTIL, QUEUE, WAIT, DELAY, TABND, MEASURES };
        static constexpr double Record::* kFields[MEASURES] = {&Record::CABN, &Record::CABW, &Record::CIMD,
                                                               &Record::CSLV, &Record::CUTL, &Record::QSZE,
                                                               &Record::ATME, &Record::DLAY, &Record::TABD};
        FracTable<MEASURES> t;
        // The record's code is the first failing count's; the fill stops there.
        const int32_t code = FallibleFillFromRecords(t, FracWindowStart(AGFR, 0, 1), kFields,
                                                     [&](int32_t n) { return M::record(q, n); });
        if (code != OK || t.n != FRAC_POINTS) return code != OK ? code : INTERNAL_ERROR;
        r.CABN = Percent(t.at(ABND, AGFR));
        r.CABW = std::min(Percent(t.at(ABWT, AGFR)), r.CABN);
        // Each share is interpolated on its own, and far above the agents' capacity the curves through five
        // counts can cross: kept in the order every whole count has them, answered at once <= answered within
        // the target <= answered at all.
        r.CIMD = std::min(Percent(t.at(IMED, AGFR)), 100 - r.CABN);
        r.CSLV = std::clamp(Percent(t.at(SLVL, AGFR)), r.CIMD, 100 - r.CABN);
        r.CUTL = Percent(t.at(UTIL, AGFR));
        r.QSZE = NonNegative(t.at(QUEUE, AGFR));
        r.ATME = NonNegative(t.at(WAIT, AGFR));
        r.DLAY = NonNegative(t.at(DELAY, AGFR));
        r.TABD = NonNegative(t.at(TABND, AGFR));
        r.CLTE = Percent(100 - r.CSLV - r.CABN);
        return OK;
    }();
    return r;
}

// A record with every output 0 after a fault, whichever step found it.
Record cleared(Record r) {
    if (!IsFault(r.ECDE)) return r;
    Record f;
    f.ECDE = r.ECDE;
    return f;
}

// The whole-agent record after the whole-agent rules.
Record checked_record(const Query& q, int32_t AGTS) {
    if (Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGTS))
        return cleared(M::record(q, AGTS));
    Record r;
    r.ECDE = INVALID_INPUT;
    return r;
}

// A record's outputs in the order of the table's Nmkc records.
void put(const Record& r, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE,
         double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    *ELGS = r.ELGS, *COFU = r.COFU, *CUTL = r.CUTL, *CIMD = r.CIMD, *CSLV = r.CSLV, *CLTE = r.CLTE;
    *CABN = r.CABN, *CABW = r.CABW, *ATME = r.ATME, *DLAY = r.DLAY, *TABD = r.TABD, *QSZE = r.QSZE, *ECDE = r.ECDE;
}

// The virtual rate at AGTS agents for a routine that has not met the whole-agent rules yet: they hold the real
// plus virtual calls, and were met at the rate search's first probe, after the target rate's own faults.
Result checked_virtual_rate(const Query& q, int32_t AGTS) {
    if (AGTS > 0 && q.UMPH > 0) {
        const Result target = VirtualTarget(q.CDUR, q.ITVL, AGTS, q.UMPH);
        if (!target.ok()) return target;
        if (!(target.value > 0)) return Fail(INTERNAL_ERROR);
        if (!Admits(M::kWhole, q, In::CDUR, In::ITVL, In::TLCE)) return Fail(INVALID_INPUT);
    }
    return M::virtual_rate(q, AGTS);
}

// A whole-agent measure at AGTS agents for real plus virtual calls at the rate `vrte`, after the whole-agent
// rules on `inputs` of the calls together. No agents and no calls at all is ZERO_ZERO, as without shrinkage.
template <class Measure>
Result shrunk(const Query& q, Result vrte, int32_t AGTS, std::initializer_list<In> inputs, double without_agents,
              Measure measure) {
    if (!vrte.ok()) return vrte;
    const Query s = WithCalls(q, vrte.value);
    if (!AdmitsAll(M::kWhole, s, inputs)) return Fail(INVALID_INPUT);
    return at_agents(s, AGTS, without_agents, measure);
}

// The shrunk agent search for checked inputs: a climb from the answer without shrinkage `unshrunk` (none
// needed without traffic), each probe with the virtual rate found for its count.
template <class Measure>
Result shrunk_agents(const Query& q, Result unshrunk, double target, Trend trend, Measure measure) {
    if (!unshrunk.ok() || unshrunk.value == 0) return unshrunk;
    return FallibleShrinkageClimb(static_cast<int32_t>(unshrunk.value), q.UMPH, Judged([&](int32_t n) {
        return shrunk(q, M::virtual_rate(q, n), n, {In::CRTE}, 0, measure);
    }, target, trend));
}

// The Nomek-C limits around the shared procedure: utilisation is measured against the traffic carried at the
// count found, no traffic needs no agents whatever the limits on agents say, and the count must stay a whole
// agent count. `abandoned(n)` is the % abandoned at n agents.
template <class AdmitsFn, class Search, class Abandoned>
int32_t nomek_limits(const Query& q, const AgentLimits& limits, const LimitStyle& style, int32_t* RCDE,
                     int32_t* ECDE, AdmitsFn admits, Search search, Abandoned abandoned) {
    Result found;
    const Result r = SearchWithinLimits(
        limits, style, RCDE, admits, [&] { return found = search(); },
        [&](double n) { return (1 - abandoned(static_cast<int32_t>(n)) / 100) * q.CRTE * q.CDUR / q.ITVL; });
    if (r.ok() && found.value == 0) return DeliverAgents({0, OK}, ECDE);
    if (r.ok() && !(r.value <= static_cast<double>(INT32_MAX))) return DeliverAgents(Fail(INTERNAL_ERROR), ECDE);
    return DeliverAgents(r, ECDE);
}

// The whole-agent limits: a count moved to meet a minimum utilisation is rounded up, one moved to meet a
// maximum rounded down, each tested at the count the previous limit left.
constexpr LimitStyle kLimitStyle{.max_below_load_infeasible = false,
                                 .raise_to_min_util = Rounding::CEIL,
                                 .lower_to_max_util = Rounding::FLOOR,
                                 .util_tests_on_found = false,
                                 .zero_count_is_fault = false,
                                 .at_least_load = false};

// The shrinkage limits: a count moved to meet either utilisation limit is rounded up, and utilisation is tested
// at the count the search found.
constexpr LimitStyle kShrkLimitStyle{.max_below_load_infeasible = false,
                                     .raise_to_min_util = Rounding::CEIL,
                                     .lower_to_max_util = Rounding::CEIL,
                                     .util_tests_on_found = true,
                                     .zero_count_is_fault = false,
                                     .at_least_load = false};

}  // namespace

// Whole agents.

void NmkcPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW,
              double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGTS = AGTS};
    put(checked_record(q, AGTS), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE, ECDE);
}

double NmkcSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGTS = AGTS};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGTS))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(at_agents(q, AGTS, 0, M::level), ECDE);
}

double NmkcAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TLCE = TLCE, .AGTS = AGTS};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::AGTS))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(at_agents(q, AGTS, 100, M::abandoned), ECDE);
}

int32_t NmkcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(whole_agents(q, M::level_agents), ECDE);
}

int32_t NmkcAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(whole_agents(q, M::abandon_agents), ECDE);
}

int32_t NmkcAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE};
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    return nomek_limits(
        q, limits, kLimitStyle, RCDE, ECDE,
        [&] {
            return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM, In::TLCE) &&
                   Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM);
        },
        [&] { return whole_agents(q, M::level_agents); },
        [&](int32_t n) { return at_agents(q, n, 100, M::abandoned).value; });
}

int32_t NmkcAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE};
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    return nomek_limits(
        q, limits, kLimitStyle, RCDE, ECDE,
        [&] {
            return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB) &&
                   Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB);
        },
        [&] { return whole_agents(q, M::abandon_agents); },
        [&](int32_t n) { return at_agents(q, n, 100, M::abandoned).value; });
}

// Fractional agents: each measure at five consecutive whole counts from the count under AGFR (at least 1),
// interpolated; percentages are kept within 0..100, times and queue sizes at or above 0.

void NmkcFracPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW,
                  double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGFR = AGFR};
    Record r;
    r.ECDE = INVALID_INPUT;
    if (Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGFR)) r = cleared(frac_record(q));
    put(r, ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE, ECDE);
}

double NmkcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGFR = AGFR};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGFR))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_measure(q, AGFR, M::level), ECDE);
}

double NmkcFracAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TLCE = TLCE, .AGFR = AGFR};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::AGFR))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_measure(q, AGFR, M::abandoned), ECDE);
}

double NmkcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_agents(q, M::level_agents(q), TGPC, SLVL_ACC, Trend::RISING, M::level), ECDE);
}

double NmkcFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE};
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB))
        return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(frac_agents(q, M::abandon_agents(q), TGAB, ABND_ACC, Trend::FALLING, M::abandoned), ECDE);
}

// Agents with shrinkage: the queue evaluated for real plus virtual calls; volumes and utilisations reported for
// the real calls.

void NmkcShrkPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH,
                  double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN,
                  double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .UMPH = UMPH, .AGTS = AGTS};
    double CADH = 0;  // the exported record has no place for it
    const auto all = {ELGS, COFU, CUTL, &CADH, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE};
    if (!Admits(M::kShrk, q, In::CRTE, In::UMPH)) {
        for (double* p : all) *p = 0;
        *ECDE = INVALID_INPUT;
        return;
    }
    *ECDE = ShrunkRecord(checked_virtual_rate(q, AGTS), CRTE, UMPH, &CADH, all, {ELGS, QSZE, COFU}, {CUTL},
                         [&](double VRTE) {
                             // The whole-agent rules hold the real plus virtual calls.
                             int32_t code;
                             put(checked_record(WithCalls(q, VRTE), AGTS), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN,
                                 CABW, ATME, DLAY, TABD, QSZE, &code);
                             return code;
                         });
}

double NmkcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .UMPH = UMPH, .AGTS = AGTS};
    if (!Admits(M::kShrk, q, In::CRTE, In::UMPH)) return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(shrunk(q, checked_virtual_rate(q, AGTS), AGTS,
                          {In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGTS}, 0, M::level),
                   ECDE);
}

double NmkcShrkAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TLCE = TLCE, .UMPH = UMPH, .AGTS = AGTS};
    if (!Admits(M::kShrk, q, In::CRTE, In::UMPH)) return Deliver(Fail(INVALID_INPUT), ECDE);
    return Deliver(shrunk(q, checked_virtual_rate(q, AGTS), AGTS, {In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::AGTS},
                          100, M::abandoned),
                   ECDE);
}

int32_t NmkcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH,
                         int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE, .UMPH = UMPH};
    if (!Admits(M::kShrk, q, In::CRTE, In::UMPH) ||
        !Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(shrunk_agents(q, whole_agents(q, M::level_agents), TGPC, Trend::RISING, M::level), ECDE);
}

int32_t NmkcShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH,
                         int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE, .UMPH = UMPH};
    if (!Admits(M::kShrk, q, In::CRTE, In::UMPH) ||
        !Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(shrunk_agents(q, whole_agents(q, M::abandon_agents), TGAB, Trend::FALLING, M::abandoned),
                         ECDE);
}

int32_t NmkcShrkAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                             double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* RCDE,
                             int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE, .UMPH = UMPH};
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    return nomek_limits(
        q, limits, kShrkLimitStyle, RCDE, ECDE,
        [&] {
            return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM, In::TLCE) &&
                   Admits(M::kShrk, q, In::CRTE, In::UMPH) &&
                   Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM);
        },
        [&] { return shrunk_agents(q, whole_agents(q, M::level_agents), TGPC, Trend::RISING, M::level); },
        [&](int32_t n) { return shrunk(q, M::virtual_rate(q, n), n, {In::CRTE}, 100, M::abandoned).value; });
}

int32_t NmkcShrkAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                             double ITVL, double TLCE, double TGAB, double UMPH, int32_t* RCDE, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE, .UMPH = UMPH};
    const AgentLimits limits{static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU};
    return nomek_limits(
        q, limits, kShrkLimitStyle, RCDE, ECDE,
        [&] {
            return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB) &&
                   Admits(M::kShrk, q, In::CRTE, In::UMPH) &&
                   Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB);
        },
        [&] { return shrunk_agents(q, whole_agents(q, M::abandon_agents), TGAB, Trend::FALLING, M::abandoned); },
        [&](int32_t n) { return shrunk(q, M::virtual_rate(q, n), n, {In::CRTE}, 100, M::abandoned).value; });
}

// The single measures: one selector per family over its performance records.
namespace {
// The same record for the three families, with the abandonment measures; RCUTIL is the actual utilisation.
constexpr Selects kNmkcSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL, RCOFUT, RCABND, RCAWTH, RCTABD}};
}  // namespace

KELN_DEFINE_SELECTORS(Nmkc, kNmkcSelects, ZERO_ZERO)

}  // namespace keln
