// The routines of a model whose callers abandon (Nomek-C, Erlang A), written once over the model's description:
// the whole-agent measures and searches, their limits, the fractional window and the shrinkage climb. Such a
// queue is stable at any load, a measure with no agents is that of callers who all abandon, and a count's
// utilisation is measured against the traffic it carries.
//
// How a model uses this: its description M (model.h) gives the family's input rules (kWhole, kLimits, kFrac,
// kShrk) and its raw whole-agent evaluations for checked inputs at M >= 1 agents — level(q, n) (% answered within
// TGTM), abandoned(q, n) (% abandoned), record(q, n) (the performance Record, every field the model has) and the
// searches level_agents(q) and abandon_agents(q). Its routines.cpp expands KELN_DEFINE_ABANDONING_ROUTINES(prefix,
// M), which defines the table's ROUTINE rows of the three families as short calls into AbandoningFamily<M>.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "codes/codes.h"
#include "measures/select.h"
#include "numerics/inputs.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "numerics/search.h"
#include "variants/fractional.h"
#include "variants/limits.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

// The agent search of an abandoning queue from the traffic, sharing one walk of the Poisson hazard among its
// probes: `probe(m, walk)` is the measure at m agents, as a Result. Outside the search's range of traffic it
// answers before any probe.
template <class ProbeFn>
Result AbandonSearchFromTraffic(const Query& q, double target, Trend trend, ProbeFn probe) {
    const double U = q.CDUR * (q.CRTE / q.ITVL);
    PoissonWalk walk;
    if (U > 0 && U + 0.01 < static_cast<double>(INT32_MAX)) LNHAZARDSTART(walk, U);
    return AgentSearchFromTraffic(U, Judged([&](int32_t m) { return probe(m, walk); }, target, trend));
}

template <class M>
struct AbandoningFamily {
    // Tolerances of the fractional searches, in percentage points.
    static constexpr double SLVL_ACC = 0.01;
    static constexpr double ABND_ACC = 0.001;

    // The start of every whole-agent measure. Unlike the shared start (AtAgents), the formulas answer for a
    // queue without traffic (a service level of 100, not 0), and with no agents every caller abandons, so a
    // measure takes its own value there (`without_agents`).
    template <class Measure>
    static Result at_agents(const Query& q, int32_t AGTS, double without_agents, Measure measure) {
        const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
        const double U = offered.value;
        if (!offered.ok()) return Fail(INTERNAL_ERROR);
        if (AGTS <= 0 && U <= 0) return Fail(ZERO_ZERO);
        if (AGTS <= 0) return {without_agents, OK};
        return measure(q, AGTS);
    }

    // The whole-agent search `search` for checked inputs, after the traffic has been found within the double
    // range.
    template <class Search>
    static Result whole_agents(const Query& q, Search search) {
        if (!OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).ok()) return Fail(INTERNAL_ERROR);
        return search(q);
    }

    // Virtual calls per interval to offer at AGTS agents so that those answered keep UMPH / 60 of the agents'
    // time (0 when no time is lost or there are no agents): virtual calls abandon like real ones. For inputs
    // whose whole-agent rules hold, the calls aside.
    static Result virtual_rate(const Query& q, int32_t AGTS) {
        if (AGTS <= 0 || !(q.UMPH > 0)) return {0, OK};
        const Result target = VirtualTarget(q.CDUR, q.ITVL, AGTS, q.UMPH);
        if (!target.ok()) return target;
        return FallibleVirtualRateSearch(target.value, [&](double rate) -> Result {
            const Query s = WithCalls(q, rate);
            // The whole-agent rules hold the real plus virtual calls; only the calls change from probe to probe.
            if (!Admits(M::kWhole, s, In::CRTE)) return Fail(INVALID_INPUT);
            const Result lost = at_agents(s, AGTS, 100, M::abandoned);
            if (!lost.ok()) return lost;
            return {(1 - lost.value / 100) * rate, OK};
        });
    }

    // A fractional measure, for checked inputs: the whole-agent `measure` at the five counts from the one under
    // AGFR (at least 1; no count is ever skipped, the queue being stable at any load), interpolated.
    template <class Measure>
    static Result frac_measure(const Query& q, double AGFR, Measure measure) {
        return AtAgents(q, AGFR, Stability::ANY_LOAD,
                        [&] { return FracMeasure(AGFR, 1, [&](int32_t n) { return measure(q, n); }); });
    }

    // The fractional count whose interpolated measure meets the target within `tol`, bisecting one agent either
    // side of the whole-agent answer (from 0 up: the polynomial through the counts 1 to 5 is extrapolated below
    // 1). A probe that fails steers the bisection with its 0 but is never the answer.
    template <class Measure>
    static Result frac_agents(const Query& q, Result whole, double target, double tol, Trend trend, Measure measure) {
        if (!whole.ok() || whole.value == 0) return whole;
        return FracAgentSearch(static_cast<int32_t>(whole.value), 0, target, tol, trend, [&](double x) {
            const Result r = frac_measure(q, x, measure);
            return Probe{r.value, r.ok()};
        });
    }

    // The fractional performance record, for checked inputs.
    static Record frac_record(const Query& q) {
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
            enum { ABND, ABWT, IMED, SLVL, UTIL, QUEUE, WAIT, DELAY, TABND, WALL, MEASURES };
            static constexpr double Record::* kFields[MEASURES] = {
                &Record::CABN, &Record::CABW, &Record::CIMD, &Record::CSLV, &Record::CUTL,
                &Record::QSZE, &Record::ATME, &Record::DLAY, &Record::TABD, &Record::WALL};
            FracTable<MEASURES> t;
            // The record's code is the first failing count's; the fill stops there.
            const int32_t code = FallibleFillFromRecords(t, FracWindowStart(AGFR, 0, 1), kFields,
                                                         [&](int32_t n) { return M::record(q, n); });
            if (code != OK || t.n != FRAC_POINTS) return code != OK ? code : INTERNAL_ERROR;
            r.CABN = Percent(t.at(ABND, AGFR));
            r.CABW = std::min(Percent(t.at(ABWT, AGFR)), r.CABN);
            // Each share is interpolated on its own, and far above the agents' capacity the curves through five
            // counts can cross: kept in the order every whole count has them, answered at once <= answered
            // within the target <= answered at all.
            r.CIMD = std::min(Percent(t.at(IMED, AGFR)), 100 - r.CABN);
            r.CSLV = std::clamp(Percent(t.at(SLVL, AGFR)), r.CIMD, 100 - r.CABN);
            r.CUTL = Percent(t.at(UTIL, AGFR));
            r.QSZE = NonNegative(t.at(QUEUE, AGFR));
            r.ATME = NonNegative(t.at(WAIT, AGFR));
            r.DLAY = NonNegative(t.at(DELAY, AGFR));
            r.TABD = NonNegative(t.at(TABND, AGFR));
            r.WALL = NonNegative(t.at(WALL, AGFR));
            r.CLTE = Percent(100 - r.CSLV - r.CABN);
            return OK;
        }();
        return r;
    }

    // A record with every output 0 after a fault, whichever step found it.
    static Record cleared(Record r) {
        if (!IsFault(r.ECDE)) return r;
        Record f;
        f.ECDE = r.ECDE;
        return f;
    }

    // The whole-agent record after the whole-agent rules.
    static Record checked_record(const Query& q, int32_t AGTS) {
        if (Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGTS))
            return cleared(M::record(q, AGTS));
        Record r;
        r.ECDE = INVALID_INPUT;
        return r;
    }

    // The fractional record after the fractional rules.
    static Record checked_frac_record(const Query& q) {
        if (Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGFR))
            return cleared(frac_record(q));
        Record r;
        r.ECDE = INVALID_INPUT;
        return r;
    }

    // The virtual rate at AGTS agents for a routine that has not met the whole-agent rules yet: they hold the
    // real plus virtual calls, and were met at the rate search's first probe, after the target rate's own faults.
    static Result checked_virtual_rate(const Query& q, int32_t AGTS) {
        if (AGTS > 0 && q.UMPH > 0) {
            const Result target = VirtualTarget(q.CDUR, q.ITVL, AGTS, q.UMPH);
            if (!target.ok()) return target;
            if (!(target.value > 0)) return Fail(INTERNAL_ERROR);
            if (!Admits(M::kWhole, q, In::CDUR, In::ITVL, In::TLCE)) return Fail(INVALID_INPUT);
        }
        return virtual_rate(q, AGTS);
    }

    // The shrunk record: the whole-agent record for real plus virtual calls, volumes and utilisations scaled to
    // the real calls; CADH has no place in the exported record.
    static Record shrunk_record(const Query& q) {
        Record r;
        if (!Admits(M::kShrk, q, In::CRTE, In::UMPH)) {
            r.ECDE = INVALID_INPUT;
            return r;
        }
        double CADH = 0;
        r.ECDE = ShrunkRecord(checked_virtual_rate(q, q.AGTS), q.CRTE, q.UMPH, &CADH,
                              {&r.ELGS, &r.COFU, &r.CUTL, &CADH, &r.CIMD, &r.CSLV, &r.CLTE, &r.CABN, &r.CABW,
                               &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.WALL},
                              {&r.ELGS, &r.QSZE, &r.COFU}, {&r.CUTL}, [&](double VRTE) {
                                  // The whole-agent rules hold the real plus virtual calls.
                                  r = checked_record(WithCalls(q, VRTE), q.AGTS);
                                  return r.ECDE;
                              });
        return r;
    }

    // A whole-agent measure at AGTS agents for real plus virtual calls at the rate `vrte`, after the whole-agent
    // rules on `inputs` of the calls together. No agents and no calls at all is ZERO_ZERO, as without shrinkage.
    template <class Measure>
    static Result shrunk(const Query& q, Result vrte, int32_t AGTS, std::initializer_list<In> inputs,
                         double without_agents, Measure measure) {
        if (!vrte.ok()) return vrte;
        const Query s = WithCalls(q, vrte.value);
        if (!AdmitsAll(M::kWhole, s, inputs)) return Fail(INVALID_INPUT);
        return at_agents(s, AGTS, without_agents, measure);
    }

    // The shrunk agent search for checked inputs: a climb from the answer without shrinkage `unshrunk` (none
    // needed without traffic), each probe with the virtual rate found for its count.
    template <class Measure>
    static Result shrunk_agents(const Query& q, Result unshrunk, double target, Trend trend, Measure measure) {
        if (!unshrunk.ok() || unshrunk.value == 0) return unshrunk;
        return FallibleShrinkageClimb(static_cast<int32_t>(unshrunk.value), q.UMPH, Judged([&](int32_t n) {
            return shrunk(q, virtual_rate(q, n), n, {In::CRTE}, 0, measure);
        }, target, trend));
    }

    // The limits around the shared procedure: utilisation is measured against the traffic carried at the count
    // found, no traffic needs no agents whatever the limits on agents say, and a whole count must stay a whole
    // agent count. `abandoned(n)` is the % abandoned at n agents.
    template <class AdmitsFn, class Search, class Abandoned>
    static Result limited(const Query& q, const AgentLimits& limits, const LimitStyle& style, int32_t* RCDE,
                          AdmitsFn admits, Search search, Abandoned abandoned) {
        Result found;
        const Result r = SearchWithinLimits(
            limits, style, RCDE, admits, [&] { return found = search(); },
            [&](double n) { return (1 - abandoned(n) / 100) * q.CRTE * q.CDUR / q.ITVL; });
        if (r.ok() && found.value == 0) return {0, OK};
        return r;
    }
    template <class AdmitsFn, class Search, class Abandoned>
    static int32_t whole_limited(const Query& q, const AgentLimits& limits, const LimitStyle& style, int32_t* RCDE,
                                 int32_t* ECDE, AdmitsFn admits, Search search, Abandoned abandoned) {
        const Result r = limited(q, limits, style, RCDE, admits, search,
                                 [&](double n) { return abandoned(static_cast<int32_t>(n)); });
        if (r.ok() && !(r.value <= static_cast<double>(INT32_MAX))) return DeliverAgents(Fail(INTERNAL_ERROR), ECDE);
        return DeliverAgents(r, ECDE);
    }

    // The whole-agent limits: a count moved to meet a minimum utilisation is rounded up, one moved to meet a
    // maximum rounded down, each tested at the count the previous limit left.
    static constexpr LimitStyle kLimitStyle{.max_below_load_infeasible = false,
                                            .raise_to_min_util = Rounding::CEIL,
                                            .lower_to_max_util = Rounding::FLOOR,
                                            .util_tests_on_found = false,
                                            .zero_count_is_fault = false,
                                            .at_least_load = false};
    // The fractional limits: counts stay where the limits put them.
    static constexpr LimitStyle kFracLimitStyle{.max_below_load_infeasible = false,
                                                .raise_to_min_util = Rounding::NONE,
                                                .lower_to_max_util = Rounding::NONE,
                                                .util_tests_on_found = false,
                                                .zero_count_is_fault = false,
                                                .at_least_load = false};
    // The shrinkage limits: a count moved to meet either utilisation limit is rounded up, and utilisation is
    // tested at the count the search found.
    static constexpr LimitStyle kShrkLimitStyle{.max_below_load_infeasible = false,
                                                .raise_to_min_util = Rounding::CEIL,
                                                .lower_to_max_util = Rounding::CEIL,
                                                .util_tests_on_found = true,
                                                .zero_count_is_fault = false,
                                                .at_least_load = false};

    // ---- The routines, over queries built from the rows' arguments. ----

    static double SvcLevel(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGTS))
            return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(at_agents(q, q.AGTS, 0, M::level), ECDE);
    }
    static double AbndRate(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::AGTS))
            return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(at_agents(q, q.AGTS, 100, M::abandoned), ECDE);
    }
    static int32_t AgtsSlvl(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM))
            return DeliverAgents(Fail(INVALID_INPUT), ECDE);
        return DeliverAgents(whole_agents(q, M::level_agents), ECDE);
    }
    static int32_t AgtsAbnd(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB))
            return DeliverAgents(Fail(INVALID_INPUT), ECDE);
        return DeliverAgents(whole_agents(q, M::abandon_agents), ECDE);
    }
    static int32_t AgtsSlvlLmts(const Query& q, const AgentLimits& limits, int32_t* RCDE, int32_t* ECDE) {
        return whole_limited(
            q, limits, kLimitStyle, RCDE, ECDE,
            [&] {
                return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM, In::TLCE) &&
                       Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM);
            },
            [&] { return whole_agents(q, M::level_agents); },
            [&](int32_t n) { return at_agents(q, n, 100, M::abandoned).value; });
    }
    static int32_t AgtsAbndLmts(const Query& q, const AgentLimits& limits, int32_t* RCDE, int32_t* ECDE) {
        return whole_limited(
            q, limits, kLimitStyle, RCDE, ECDE,
            [&] {
                return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB) &&
                       Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB);
            },
            [&] { return whole_agents(q, M::abandon_agents); },
            [&](int32_t n) { return at_agents(q, n, 100, M::abandoned).value; });
    }

    static double FracSvcLevel(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGFR))
            return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(frac_measure(q, q.AGFR, M::level), ECDE);
    }
    static double FracAbndRate(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::AGFR))
            return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(frac_measure(q, q.AGFR, M::abandoned), ECDE);
    }
    static Result frac_level_agents(const Query& q) {
        return frac_agents(q, M::level_agents(q), q.TGPC, SLVL_ACC, Trend::RISING, M::level);
    }
    static Result frac_abandon_agents(const Query& q) {
        return frac_agents(q, M::abandon_agents(q), q.TGAB, ABND_ACC, Trend::FALLING, M::abandoned);
    }
    static double FracAgtsSlvl(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM))
            return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(frac_level_agents(q), ECDE);
    }
    static double FracAgtsAbnd(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB))
            return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(frac_abandon_agents(q), ECDE);
    }
    static double FracAgtsSlvlLmts(const Query& q, const AgentLimits& limits, int32_t* RCDE, int32_t* ECDE) {
        return Deliver(limited(
                           q, limits, kFracLimitStyle, RCDE,
                           [&] {
                               return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM,
                                             In::TLCE) &&
                                      Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM);
                           },
                           [&] { return frac_level_agents(q); },
                           [&](double n) { return frac_measure(q, n, M::abandoned).value; }),
                       ECDE);
    }
    static double FracAgtsAbndLmts(const Query& q, const AgentLimits& limits, int32_t* RCDE, int32_t* ECDE) {
        return Deliver(limited(
                           q, limits, kFracLimitStyle, RCDE,
                           [&] {
                               return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB) &&
                                      Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB);
                           },
                           [&] { return frac_abandon_agents(q); },
                           [&](double n) { return frac_measure(q, n, M::abandoned).value; }),
                       ECDE);
    }

    static double ShrkSvcLevel(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kShrk, q, In::CRTE, In::UMPH)) return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(shrunk(q, checked_virtual_rate(q, q.AGTS), q.AGTS,
                              {In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGTM, In::AGTS}, 0, M::level),
                       ECDE);
    }
    static double ShrkAbndRate(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kShrk, q, In::CRTE, In::UMPH)) return Deliver(Fail(INVALID_INPUT), ECDE);
        return Deliver(shrunk(q, checked_virtual_rate(q, q.AGTS), q.AGTS,
                              {In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::AGTS}, 100, M::abandoned),
                       ECDE);
    }
    static Result shrunk_level_agents(const Query& q) {
        return shrunk_agents(q, whole_agents(q, M::level_agents), q.TGPC, Trend::RISING, M::level);
    }
    static Result shrunk_abandon_agents(const Query& q) {
        return shrunk_agents(q, whole_agents(q, M::abandon_agents), q.TGAB, Trend::FALLING, M::abandoned);
    }
    static int32_t ShrkAgtsSlvl(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kShrk, q, In::CRTE, In::UMPH) ||
            !Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM))
            return DeliverAgents(Fail(INVALID_INPUT), ECDE);
        return DeliverAgents(shrunk_level_agents(q), ECDE);
    }
    static int32_t ShrkAgtsAbnd(const Query& q, int32_t* ECDE) {
        if (!Admits(M::kShrk, q, In::CRTE, In::UMPH) ||
            !Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB))
            return DeliverAgents(Fail(INVALID_INPUT), ECDE);
        return DeliverAgents(shrunk_abandon_agents(q), ECDE);
    }
    static int32_t ShrkAgtsSlvlLmts(const Query& q, const AgentLimits& limits, int32_t* RCDE, int32_t* ECDE) {
        return whole_limited(
            q, limits, kShrkLimitStyle, RCDE, ECDE,
            [&] {
                return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TGPC, In::TGTM, In::TLCE) &&
                       Admits(M::kShrk, q, In::CRTE, In::UMPH) &&
                       Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGPC, In::TGTM);
            },
            [&] { return shrunk_level_agents(q); },
            [&](int32_t n) { return shrunk(q, virtual_rate(q, n), n, {In::CRTE}, 100, M::abandoned).value; });
    }
    static int32_t ShrkAgtsAbndLmts(const Query& q, const AgentLimits& limits, int32_t* RCDE, int32_t* ECDE) {
        return whole_limited(
            q, limits, kShrkLimitStyle, RCDE, ECDE,
            [&] {
                return Admits(M::kLimits, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB) &&
                       Admits(M::kShrk, q, In::CRTE, In::UMPH) &&
                       Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::TLCE, In::TGAB);
            },
            [&] { return shrunk_abandon_agents(q); },
            [&](int32_t n) { return shrunk(q, virtual_rate(q, n), n, {In::CRTE}, 100, M::abandoned).value; });
    }
};

// A record's outputs in the order of the table's records of abandoning families.
inline void PutAbandoning(const Record& r, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV,
                          double* CLTE, double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD,
                          double* QSZE, int32_t* ECDE) {
    *ELGS = r.ELGS, *COFU = r.COFU, *CUTL = r.CUTL, *CIMD = r.CIMD, *CSLV = r.CSLV, *CLTE = r.CLTE;
    *CABN = r.CABN, *CABW = r.CABW, *ATME = r.ATME, *DLAY = r.DLAY, *TABD = r.TABD, *QSZE = r.QSZE, *ECDE = r.ECDE;
}

}  // namespace keln

// The table's ROUTINE rows of an abandoning model's three families, `P` its prefix and `Model` its description.
// Each builds the query from its arguments and calls AbandoningFamily<Model>; the declarations come from the
// table (models/routines.h), so a row and its definition cannot disagree.
#define KELN_ABANDONING_RECORD_OUT                                                                             \
    double *ELGS, double *COFU, double *CUTL, double *CIMD, double *CSLV, double *CLTE, double *CABN,          \
        double *CABW, double *ATME, double *DLAY, double *TABD, double *QSZE, int32_t *ECDE
#define KELN_ABANDONING_RECORD_ARGS ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE, ECDE
#define KELN_DEFINE_ABANDONING_ROUTINES(P, Model)                                                                 \
    void P##Perf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS,                 \
                 KELN_ABANDONING_RECORD_OUT) {                                                                  \
        const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGTS = AGTS};        \
        PutAbandoning(AbandoningFamily<Model>::checked_record(q, AGTS), KELN_ABANDONING_RECORD_ARGS);          \
    }                                                                                                           \
    double P##SvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS,          \
                       int32_t* ECDE) {                                                                         \
        return AbandoningFamily<Model>::SvcLevel(                                                               \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGTS = AGTS}, ECDE);          \
    }                                                                                                           \
    double P##AbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, int32_t* ECDE) {       \
        return AbandoningFamily<Model>::AbndRate(                                                               \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TLCE = TLCE, .AGTS = AGTS}, ECDE);                        \
    }                                                                                                           \
    int32_t P##AgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM,           \
                        int32_t* ECDE) {                                                                        \
        return AbandoningFamily<Model>::AgtsSlvl(                                                               \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE}, ECDE);          \
    }                                                                                                           \
    int32_t P##AgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE) {       \
        return AbandoningFamily<Model>::AgtsAbnd(                                                               \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE}, ECDE);                        \
    }                                                                                                           \
    int32_t P##AgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,     \
                            double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {  \
        return AbandoningFamily<Model>::AgtsSlvlLmts(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE},                 \
            {static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU}, RCDE, ECDE);                    \
    }                                                                                                           \
    int32_t P##AgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,     \
                            double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE) {               \
        return AbandoningFamily<Model>::AgtsAbndLmts(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE},                               \
            {static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU}, RCDE, ECDE);                    \
    }                                                                                                           \
    void P##FracPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR,             \
                     KELN_ABANDONING_RECORD_OUT) {                                                              \
        PutAbandoning(AbandoningFamily<Model>::checked_frac_record(                                             \
                          {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGFR = AGFR}),  \
                      KELN_ABANDONING_RECORD_ARGS);                                                             \
    }                                                                                                           \
    double P##FracSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR,       \
                           int32_t* ECDE) {                                                                     \
        return AbandoningFamily<Model>::FracSvcLevel(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TLCE = TLCE, .AGFR = AGFR}, ECDE);          \
    }                                                                                                           \
    double P##FracAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR, int32_t* ECDE) {    \
        return AbandoningFamily<Model>::FracAbndRate(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TLCE = TLCE, .AGFR = AGFR}, ECDE);                        \
    }                                                                                                           \
    double P##FracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM,       \
                           int32_t* ECDE) {                                                                     \
        return AbandoningFamily<Model>::FracAgtsSlvl(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE}, ECDE);          \
    }                                                                                                           \
    double P##FracAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE) {    \
        return AbandoningFamily<Model>::FracAgtsAbnd(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE}, ECDE);                        \
    }                                                                                                           \
    void P##ShrkPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH, \
                     KELN_ABANDONING_RECORD_OUT) {                                                              \
        PutAbandoning(AbandoningFamily<Model>::shrunk_record({.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL,          \
                                                              .TGTM = TGTM, .TLCE = TLCE, .UMPH = UMPH,          \
                                                              .AGTS = AGTS}),                                   \
                      KELN_ABANDONING_RECORD_ARGS);                                                             \
    }                                                                                                           \
    double P##ShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS,      \
                           double UMPH, int32_t* ECDE) {                                                        \
        return AbandoningFamily<Model>::ShrkSvcLevel({.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM,    \
                                                      .TLCE = TLCE, .UMPH = UMPH, .AGTS = AGTS},                 \
                                                     ECDE);                                                     \
    }                                                                                                           \
    double P##ShrkAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH,      \
                           int32_t* ECDE) {                                                                     \
        return AbandoningFamily<Model>::ShrkAbndRate(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TLCE = TLCE, .UMPH = UMPH, .AGTS = AGTS}, ECDE);          \
    }                                                                                                           \
    int32_t P##ShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM,      \
                            double UMPH, int32_t* ECDE) {                                                       \
        return AbandoningFamily<Model>::ShrkAgtsSlvl({.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM,    \
                                                      .TGPC = TGPC, .TLCE = TLCE, .UMPH = UMPH},                 \
                                                     ECDE);                                                     \
    }                                                                                                           \
    int32_t P##ShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH,      \
                            int32_t* ECDE) {                                                                    \
        return AbandoningFamily<Model>::ShrkAgtsAbnd(                                                           \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE, .UMPH = UMPH}, ECDE);          \
    }                                                                                                           \
    int32_t P##ShrkAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, \
                                double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* RCDE,  \
                                int32_t* ECDE) {                                                                \
        return AbandoningFamily<Model>::ShrkAgtsSlvlLmts(                                                       \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGTM = TGTM, .TGPC = TGPC, .TLCE = TLCE, .UMPH = UMPH},   \
            {static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU}, RCDE, ECDE);                    \
    }                                                                                                           \
    int32_t P##ShrkAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, \
                                double ITVL, double TLCE, double TGAB, double UMPH, int32_t* RCDE,              \
                                int32_t* ECDE) {                                                                \
        return AbandoningFamily<Model>::ShrkAgtsAbndLmts(                                                       \
            {.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .TLCE = TLCE, .UMPH = UMPH},                 \
            {static_cast<double>(MNAG), static_cast<double>(MXAG), MNAU, MXAU}, RCDE, ECDE);                    \
    }
