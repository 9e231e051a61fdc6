// Agents with shrinkage, for any model. Each agent loses UMPH minutes an hour to unaccounted work; the library
// models that as virtual calls of the same mean duration that arrive with the real ones and keep exactly that
// share of the agents busy, evaluates the model's whole-agent routines for real plus virtual calls, and reports
// volumes and utilisations for the real calls alone.
//
// How a model uses this:
//   1. The virtual rate for AGTS agents. VirtualTarget is the rate of virtual calls that must be carried. In a
//      queue where every call is answered that is the rate to offer; where calls can be lost, overflow or
//      abandon, VirtualRateSearch finds the offered rate whose carried part meets the target, given the
//      model's `carried(rate)`: the virtual calls carried per interval when `rate` are offered on top of the
//      real ones (for example (1 - loss / 100) * rate).
//   2. The record: ShrunkRecord runs the model's whole-agent record at CRTE + VRTE, then scales the combined
//      stream's volumes and utilisations to the real calls' share (RealShare, ScaleToReal) and sets CADH
//      (UnaccountedPercent). Service measures (waits, service levels) stay those of the combined stream: real
//      and virtual calls wait alike. Every output is cleared on a fault.
//   3. The agent search: ShrinkageClimb starts at the whole-agent answer without shrinkage (a lower bound) and
//      climbs by the agents lost to shrinkage there, given the model's `meets(n)`: the shrunk measure at n
//      agents, with the virtual rate found for n, compared with the target.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "codes/codes.h"
#include "numerics/numerics.h"
#include "numerics/search.h"
#include "variants/model.h"

namespace keln {

// A virtual rate is a Result: the calls per interval, or INTERNAL_ERROR when the rate is not a finite number,
// or ITERATIONS_EXCEEDED from a search.

// Virtual calls per interval that keep AGTS agents busy for UMPH / 60 of the interval (a call duration of 0
// leaves it undefined). No shrinkage, or no agents to shrink, needs none, whatever the call duration.
inline Result VirtualTarget(double CDUR, double ITVL, int32_t AGTS, double UMPH) {
    if (UMPH == 0 || AGTS == 0) return {0, OK};
    if (CDUR == 0) return Fail(INTERNAL_ERROR);
    const double rate = UMPH / 60 * AGTS * ITVL / CDUR;
    if (!std::isfinite(rate)) return Fail(INTERNAL_ERROR);
    return {rate, OK};
}

// Relative tolerance of the virtual-rate search and the bound on its bracket doublings (enough to pass the
// largest double from any positive start).
inline constexpr double VIRTUAL_RATE_TOL = 0.001;
inline constexpr int kMaxDoublings = 2100;

// The offered virtual rate whose carried part, `carried(rate)`, is within a relative VIRTUAL_RATE_TOL of the
// target rate. The search starts at the target (nothing lost) and doubles until the carried part reaches it,
// then bisects. A target of 0 has no relative tolerance: that, like a target that is not a positive finite
// number, is INTERNAL_ERROR with rate 0.
template <class Carried>
Result VirtualRateSearch(double target, Carried carried) {
    if (!(target > 0) || !std::isfinite(target)) return Fail(INTERNAL_ERROR);
    double low = target;
    double high = 2 * low;
    for (int i = 0; carried(high) < target; ++i) {
        if (i == kMaxDoublings || !std::isfinite(2 * high)) return Fail(ITERATIONS_EXCEEDED);
        low = high;
        high = 2 * high;
    }
    return BisectToTarget(low, high, 0.0, VIRTUAL_RATE_TOL, Trend::RISING,
                          [&](double rate) { return Probe{(carried(rate) - target) / target}; });
}

// The real calls' share of the offered calls, CRTE / (CRTE + VRTE); `defined` is false when no call is offered.
struct Share {
    double z;
    bool defined;
};
inline Share RealShare(double CRTE, double VRTE) {
    if (CRTE + VRTE == 0) return {0, false};
    return {CRTE / (CRTE + VRTE), true};
}

// Scales the combined stream's volumes (traffic, queue size) and utilisations to the real calls' share z.
// Utilisations stay at most 100: a negative UMPH shows the model less load than the real calls bring. An
// offered load is a volume where the model stays stable above its agents' capacity (calls lost, overflowing
// or abandoning keep the queue finite), so that it reads as the whole-agent record does, above 100 when the
// calls bring more work than the agents can do; only Erlang C, with no steady state there, lists it as a
// utilisation. False, with every one of these outputs 0, when a scaled value is not finite.
inline bool ScaleToReal(double z, std::initializer_list<double*> volumes, std::initializer_list<double*> utilisations) {
    bool finite = true;
    for (double* v : volumes) finite = std::isfinite(*v = z * *v) && finite;
    for (double* u : utilisations) finite = std::isfinite(*u = std::min(z * *u, 100.0)) && finite;
    if (finite) return true;
    for (double* v : volumes) *v = 0;
    for (double* u : utilisations) *u = 0;
    return false;
}

// % of agent time unaccounted for, within 0..100.
inline double UnaccountedPercent(double UMPH) { return std::clamp(UMPH * 100 / 60, 0.0, 100.0); }

// The shrunk performance record. `whole(rate)` writes the model's whole-agent record at CRTE + rate into the
// outputs and returns its code (or OK, for a model that does not pass that code on); `all` lists every double
// output of the record, CADH included. The volumes and utilisations are then scaled to the real calls; with no
// call offered at all the share is 0 (an idle queue, or ZERO_ZERO from the whole-agent record when there are
// no agents either). A model that reports the real calls' traffic as it is (CDUR * CRTE / ITVL) writes it in
// `whole` and leaves it out of the volumes. On a fault (a virtual rate that could not be found, a fault of the
// whole-agent record at CRTE + rate, a scaled value out of range) every output is 0. Returns the record's code.
template <class Whole>
int32_t ShrunkRecord(Result vrte, double CRTE, double UMPH, double* CADH, std::initializer_list<double*> all,
                     std::initializer_list<double*> volumes, std::initializer_list<double*> utilisations,
                     Whole whole) {
    const auto fail = [&](int32_t code) {
        for (double* p : all) *p = 0;
        return code;
    };
    if (vrte.code != OK) return fail(vrte.code);
    const int32_t code = whole(vrte.value);
    if (IsFault(code)) return fail(code);
    *CADH = UnaccountedPercent(UMPH);
    const Share share = RealShare(CRTE, vrte.value);
    if (!ScaleToReal(share.defined ? share.z : 0, volumes, utilisations)) return fail(INTERNAL_ERROR);
    return code;
}

// The climb's step: the agents lost to shrinkage at the answer without shrinkage, at least 1.
inline int64_t ShrinkageStep(int32_t unshrunk, double UMPH) {
    double step = Ceil(UMPH * unshrunk / 60);
    if (!(step >= 1)) step = 1;
    step = std::min(step, static_cast<double>(INT32_MAX));
    return static_cast<int64_t>(step);
}

// The fewest whole agents whose shrunk measure meets the target: a climb from the answer without shrinkage
// (`unshrunk`) in steps of the agents lost to shrinkage there (at least 1), then a bisection.
template <class Meets>
Result ShrinkageClimb(int32_t unshrunk, double UMPH, Meets meets) {
    return AgentSearch(unshrunk, meets(unshrunk), meets, Climb::FIXED_STEP, ShrinkageStep(unshrunk, UMPH));
}

// Where calls can be lost, overflow or abandon: the offered virtual rate whose carried part, (1 - lost) times
// the rate, fills the target, `lost(rate)` being the model's share of calls lost (a fraction, 0..1) with `rate`
// virtual calls offered on top of the real ones. Without unaccounted time (UMPH = 0 or no agents) no virtual
// call is needed: rate 0 and OK.
template <class Lost>
Result LossyVirtualRate(double CDUR, double ITVL, int32_t AGTS, double UMPH, Lost lost) {
    const Result target = VirtualTarget(CDUR, ITVL, AGTS, UMPH);
    if (target.code != OK || target.value == 0) return target;
    return VirtualRateSearch(target.value, [&](double rate) { return (1 - lost(rate)) * rate; });
}

// ShrinkageClimb for a `meets(n)` that can fail (its value Meets(...) or a code: see FallibleAgentSearch): the
// first failing count ends the climb with its code.
template <class Meets>
Result FallibleShrinkageClimb(int32_t unshrunk, double UMPH, Meets meets) {
    return FallibleAgentSearch(unshrunk, meets(unshrunk), meets, Climb::FIXED_STEP, ShrinkageStep(unshrunk, UMPH));
}

// VirtualRateSearch and LossyVirtualRate for a `carried(rate)` or `lost(rate)` that can fail (a Result): the
// first failing probe ends the search with its code; the probes are those of the searches above.
template <class Carried>
Result FallibleVirtualRateSearch(double target, Carried carried) {
    if (!(target > 0) || !std::isfinite(target)) return Fail(INTERNAL_ERROR);
    double low = target;
    double high = 2 * low;
    for (int i = 0;; ++i) {
        const Result c = carried(high);
        if (!c.ok()) return Fail(c.code);
        if (!(c.value < target)) break;
        if (i == kMaxDoublings || !std::isfinite(2 * high)) return Fail(ITERATIONS_EXCEEDED);
        low = high;
        high = 2 * high;
    }
    return FallibleBisectToTarget(low, high, 0.0, VIRTUAL_RATE_TOL, Trend::RISING, [&](double rate) {
        const Result c = carried(rate);
        return c.ok() ? Result{(c.value - target) / target, OK} : c;
    });
}
template <class Lost>
Result FallibleLossyVirtualRate(double CDUR, double ITVL, int32_t AGTS, double UMPH, Lost lost) {
    const Result target = VirtualTarget(CDUR, ITVL, AGTS, UMPH);
    if (target.code != OK || target.value == 0) return target;
    return FallibleVirtualRateSearch(target.value, [&](double rate) {
        const Result l = lost(rate);
        return l.ok() ? Result{(1 - l.value) * rate, OK} : l;
    });
}

// LossyVirtualRate over a query: `lost(s)` is the model's raw % of calls lost for the query s, which carries
// the virtual calls on top of the real ones (a Result; one that failed counts with its 0: nothing lost).
template <class Lost>
Result LossyVirtualRateAt(const Query& q, int32_t AGTS, Lost lost) {
    return LossyVirtualRate(q.CDUR, q.ITVL, AGTS, q.UMPH,
                            [&](double rate) { return lost(WithCalls(q, rate)).value / 100; });
}

// A measure with shrinkage, for inputs that passed the family's shrinkage rules: the virtual rate `vrte` (a
// failure ends here), the whole-agent rules for the real plus virtual calls (`admitted(s)`: enough virtual
// calls carry the rate out of the double range), then `measure(s)` for those calls.
template <class Admitted, class Measure>
Result ShrunkMeasure(const Query& q, Result vrte, Admitted admitted, Measure measure) {
    if (!vrte.ok()) return vrte;
    const Query s = WithCalls(q, vrte.value);
    if (!admitted(s)) return Fail(INVALID_INPUT);
    return measure(s);
}

// A shrunk agent search on a model's raw pieces: `unshrunk` is its whole-agent search without shrinkage (a
// failure, or 0 agents without calls, is the answer as it stands), ShrinkageClimb goes on from there.
template <class Meets>
Result ShrunkAgentsFrom(Result unshrunk, double UMPH, Meets meets) {
    if (!unshrunk.ok() || unshrunk.value == 0) return unshrunk;
    return ShrinkageClimb(static_cast<int32_t>(unshrunk.value), UMPH, meets);
}

}  // namespace keln
