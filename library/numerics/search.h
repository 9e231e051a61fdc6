// The searches shared by every model. The agent search climbs from a count known to miss the target until a
// probe meets it, then bisects on whole agents for the fewest that do; a measure exactly at its target meets it.
// The target bisection halves a bracket on a continuous quantity (fractional agents, a virtual call rate) until
// a probe lands within a tolerance of its target, and gives up after a bounded number of halvings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "codes/codes.h"

namespace keln {

// How the climb grows its step: by the odd numbers 1, 3, 5, ... (probes at 1, 4, 9, 16, ... above the start),
// or by a fixed step that starts doubling after kFixedSteps probes, so a far target is still reached in a
// bounded number of probes.
enum class Climb { ODD_STEPS, FIXED_STEP };
inline constexpr int kFixedSteps = 32;

// Fewest agents in mlow + 1 .. mhgh that meet the target, given that mlow misses it and mhgh meets it.
// Regime: a measure monotone in the agents, 0 <= mlow < mhgh <= INT32_MAX; accuracy: exact.
template <class Meets>
int32_t AgentBisect(int64_t mlow, int64_t mhgh, Meets meets) {
    while (mhgh - mlow >= 2) {
        int64_t m = (mlow + mhgh) / 2;
        if (meets(static_cast<int32_t>(m)))
            mhgh = m;
        else
            mlow = m;
    }
    return static_cast<int32_t>(mhgh);
}

// Whether a probe met its target: a bare flag, or a GapProbe (below) that also tells by how much.
// Regime: any probe; accuracy: exact.
inline bool Met(bool meets) { return meets; }

// The climb of an agent search: from `mlow`, whose probe `plow` missed the target, up in steps (see Climb)
// until a probe meets it. The bracket [lo, hi] then has lo missing and hi meeting, with both probes; the code
// is ITERATIONS_EXCEEDED when no count up to INT32_MAX meets the target.
// Regime: a measure monotone in the agents, mlow in 0 .. INT32_MAX; accuracy: exact (whole counts).
template <class Result>
struct Climbed {
    int64_t lo, hi;
    Result plo, phi;
    int32_t code;
};
template <class Result, class ProbeFn>
Climbed<Result> AgentClimb(int64_t mlow, Result plow, ProbeFn probe, Climb climb, int64_t step) {
    int64_t inc = climb == Climb::ODD_STEPS ? 1 : (step < 1 ? 1 : step);
    for (int probes = 1;; ++probes) {
        // A step past the top of the range probes the top itself before the search gives up.
        const int64_t mhgh = mlow > INT32_MAX - inc ? INT32_MAX : mlow + inc;
        const Result phgh = probe(static_cast<int32_t>(mhgh));
        if (Met(phgh)) return {mlow, mhgh, plow, phgh, OK};
        if (mhgh == INT32_MAX) return {mlow, mhgh, plow, phgh, ITERATIONS_EXCEEDED};
        mlow = mhgh;
        plow = phgh;
        if (climb == Climb::ODD_STEPS)
            inc += 2;
        else if (probes >= kFixedSteps)
            inc *= 2;
    }
}

// The agent search: `meets(n)` is the measure at n agents compared with the target (true: target met); `mlow`
// is the start, `low_meets` whether it meets the target already. Counts never leave 0 .. INT32_MAX. The count
// found, or ITERATIONS_EXCEEDED when no count within the 32-bit range meets the target.
// Regime: a measure monotone in the agents; accuracy: exact (the fewest whole count that meets the target).
template <class Meets>
Result AgentSearch(int64_t mlow, bool low_meets, Meets meets, Climb climb = Climb::ODD_STEPS, int64_t step = 1) {
    if (low_meets) return {static_cast<double>(mlow), OK};
    const Climbed<bool> c = AgentClimb(mlow, false, meets, climb, step);
    if (c.code != OK) return Fail(c.code);
    return {static_cast<double>(AgentBisect(c.lo, c.hi, meets)), OK};
}

// A probe of a search by false position: whether the count meets the target, how far past it the measure lies
// on a scale where it moves smoothly with the count (at least 0 when met, below 0 when missed), and, where the
// probe can tell it cheaply, how much that gap grows to the next count (0 when unknown).
struct GapProbe {
    bool meets;
    double gap;
    double slope = 0;
};
inline bool Met(const GapProbe& p) { return p.meets; }

// Fewest count in lo + 1 .. hi that meets the target, given that lo misses it (gap glo < 0) and hi meets it
// (ghi >= 0), for a measure that rises with the count. Where each probe costs the same wherever it lands, a
// Newton step from the last probe (when it knows its slope and the step stays inside the bracket) or else
// false position on the gap (Illinois' variant, which halves the stale end's gap when one end moves twice)
// needs far fewer probes than a bisection; every third probe that does not shrink the bracket by half is
// followed by a halving, so 200 probes bound any range.
// `slo`, when known, is the gap's growth from lo to the next count, for a first Newton step from lo.
// Regime: a gap rising with the count, lo < hi; accuracy: exact (a whole count), within 200 probes.
template <class ProbeFn>
int64_t FalsePositionSearch(int64_t lo, double glo, int64_t hi, double ghi, ProbeFn probe, double slo = 0) {
    int last = 0;  // which end moved last: 1 the meeting one, -1 the missing one
    int64_t m = slo > 0 ? lo : -1;
    double gm = glo, sm = slo;  // the last probe's gap and slope
    int64_t width = hi - lo;
    for (int step = 0; hi - lo >= 2 && step < 200; ++step) {
        double x;
        const double newton = m >= 0 && sm > 0 ? static_cast<double>(m) - gm / sm : -1;
        if (step % 3 == 2 && 2 * (hi - lo) > width) {
            x = 0.5 * static_cast<double>(lo + hi);
        } else if (newton > static_cast<double>(lo) && newton < static_cast<double>(hi)) {
            // Past a probe that met, the answer lies at or below the Newton point; below one that missed, above.
            x = gm >= 0 ? std::floor(newton) : std::ceil(newton);
        } else if (std::isfinite(glo) && std::isfinite(ghi) && ghi - glo > 0) {
            x = static_cast<double>(lo) + static_cast<double>(hi - lo) * (-glo / (ghi - glo));
        } else {
            x = 0.5 * static_cast<double>(lo + hi);
        }
        if (step % 3 == 2) width = hi - lo;
        m = std::clamp<int64_t>(static_cast<int64_t>(x), lo + 1, hi - 1);
        const GapProbe p = probe(m);
        gm = p.gap;
        sm = p.slope;
        if (p.meets) {
            hi = m;
            ghi = p.gap;
            if (last == 1) glo *= 0.5;
            last = 1;
        } else {
            lo = m;
            glo = p.gap;
            if (last == -1) ghi *= 0.5;
            last = -1;
        }
    }
    return hi;
}

// Whether a measure meets its target, with the gap on a scale where it moves smoothly with the count: the
// logarithm of the share that the target allows over the share the count leaves (a loss or abandonment rate
// for AtMost, the share not served in time for AtLeast). Infinite where the count leaves nothing; a search
// then halves its bracket.
// Regime: any value, 0 < target < 1 for AtLeast; accuracy: exact flag, gap to a few ulps of its logarithm.
inline GapProbe AtMost(double value, double target) {
    return {value <= target, value > 0 ? std::log(target / value) : HUGE_VAL};
}
inline GapProbe AtLeast(double level, double target) {
    return {level >= target, level < 1 ? std::log((1 - target) / (1 - level)) : HUGE_VAL};
}

// The same answer when no count known to miss is at hand, for a measure that moves with the agents whatever
// the load (queues where calls are lost or leave): probe the whole traffic U (at least 1) first, then climb
// from it in steps that start near a quarter of sqrt(U) and double with every probe (upward while the target is
// missed, downward while it is met; 0 agents count as missing without being probed), then close in by false
// position on the probes' gaps. The answer lies a few square roots of U from U for any sensible target.
// `probe(m)` gives a GapProbe. A model that knows better where the answer lies (from 0 to U) names that
// count as `from`, and the climb starts there with the same steps.
// Regime: finite U >= 0, a measure monotone in the agents; accuracy: exact (the fewest whole count that meets it).
template <class ProbeFn>
Result AgentSearchAround(double U, ProbeFn probe, double from = -1) {
    if (!(U < static_cast<double>(INT32_MAX))) return Fail(ITERATIONS_EXCEEDED);
    const auto at = [&](int64_t m) { return probe(static_cast<int32_t>(m)); };
    const int64_t start = std::max<int64_t>(static_cast<int64_t>(from >= 0 && from <= U ? from : U), 1);
    int64_t step = std::max<int64_t>(static_cast<int64_t>(std::sqrt(U) / 4), 1);
    int64_t mlow, mhgh;
    GapProbe plow{false, -HUGE_VAL}, phgh = at(start);
    if (phgh.meets) {
        mhgh = start;
        for (;; step *= 2) {
            mlow = mhgh - step;
            if (mlow <= 0) {
                mlow = 0;
                plow = {false, -HUGE_VAL};
                break;
            }
            plow = at(mlow);
            if (!plow.meets) break;
            mhgh = mlow;
            phgh = plow;
        }
    } else {
        mlow = start;
        plow = phgh;
        for (;; step *= 2) {
            if (mlow > INT32_MAX - step) {
                if (mlow == INT32_MAX) return Fail(ITERATIONS_EXCEEDED);
                phgh = at(INT32_MAX);
                if (!phgh.meets) return Fail(ITERATIONS_EXCEEDED);
                mhgh = INT32_MAX;
                break;
            }
            mhgh = mlow + step;
            phgh = at(mhgh);
            if (phgh.meets) break;
            mlow = mhgh;
            plow = phgh;
        }
    }
    return {static_cast<double>(FalsePositionSearch(mlow, plow.gap, mhgh, phgh.gap, at)), OK};
}

// Which way a measure moves as its argument grows: service levels rise with agents, loss and abandon rates fall.
enum class Trend { RISING, FALLING };

// A probe of the target bisection: the measure there, and whether that value may be accepted as a hit (an
// overloaded count reports a level that is only a stand-in, good for steering but not for answering).
struct Probe {
    double value;
    bool acceptable = true;
};

// Far more halvings than a bracket of any double width can take before its midpoint stops moving.
inline constexpr int kMaxBisections = 200;

// Bisects [low, high] for an x whose measure `probe(x)` lies within `tol` of `target`. A probe short of the
// target (at or below it for a rising measure, at or above it for a falling one) moves the lower end. The x
// found, or ITERATIONS_EXCEEDED when no probe came within the tolerance.
// Regime: a measure monotone on [low, high]; accuracy: within tol of the target, or ITERATIONS_EXCEEDED.
template <class ProbeFn>
Result BisectToTarget(double low, double high, double target, double tol, Trend trend, ProbeFn probe) {
    for (int i = 0; i < kMaxBisections; ++i) {
        const double x = (low + high) * 0.5;
        const Probe p = probe(x);
        if (p.acceptable && std::fabs(p.value - target) < tol) return {x, OK};
        const bool short_of_target = trend == Trend::RISING ? p.value <= target : p.value >= target;
        if (short_of_target)
            low = x;
        else
            high = x;
    }
    return Fail(ITERATIONS_EXCEEDED);
}

// Searches whose probes can fail. A probe returns a Result: its code, when not OK, ends the search there with
// that code, and no count or point is probed after it. For the agent searches the value of an OK probe says
// whether the count meets the target: Meets(met), or Judged(probe, target, trend) for a probe that gives the
// measure itself.
inline constexpr Result Meets(bool met) { return {met ? 1.0 : 0.0, OK}; }

// Whether a measure meets its target: at or above it for one that rises with the agents (a service level), at
// or below it for one that falls (a loss or abandon rate).
inline bool MeetsTarget(double value, double target, Trend trend) {
    return trend == Trend::RISING ? value >= target : value <= target;
}

// A probe giving a measure as a Result, turned into one that says whether the count meets the target.
template <class ProbeFn>
auto Judged(ProbeFn probe, double target, Trend trend) {
    return [=](int32_t n) {
        const Result p = probe(n);
        return p.ok() ? Meets(MeetsTarget(p.value, target, trend)) : Fail(p.code);
    };
}

// A fallible probe as the climb sees it: the climb ends at a probe that meets the target or fails.
struct Ending {
    Result r;
};
inline bool Met(const Ending& p) { return !p.r.ok() || p.r.value != 0; }

// AgentBisect for probes that can fail: the fewest agents in mlow + 1 .. mhgh that meet the target, given that
// mlow misses it and mhgh meets it.
template <class ProbeFn>
Result FallibleAgentBisect(int64_t mlow, int64_t mhgh, ProbeFn probe) {
    while (mhgh - mlow >= 2) {
        const int64_t m = (mlow + mhgh) / 2;
        const Result p = probe(static_cast<int32_t>(m));
        if (!p.ok()) return Fail(p.code);
        (p.value != 0 ? mhgh : mlow) = m;
    }
    return {static_cast<double>(mhgh), OK};
}

// The agent search (AgentSearch) for probes that can fail: `low` is the probe of the start `mlow`.
template <class ProbeFn>
Result FallibleAgentSearch(int64_t mlow, Result low, ProbeFn probe, Climb climb = Climb::ODD_STEPS, int64_t step = 1) {
    if (!low.ok()) return Fail(low.code);
    if (low.value != 0) return {static_cast<double>(mlow), OK};
    const Climbed<Ending> c =
        AgentClimb(mlow, Ending{low}, [&](int32_t n) { return Ending{probe(n)}; }, climb, step);
    if (!c.phi.r.ok()) return Fail(c.phi.r.code);
    if (c.code != OK) return Fail(c.code);
    return FallibleAgentBisect(c.lo, c.hi, probe);
}

// A probe of a search by false position that can fail: the probe, or (code not OK) the code that ends the search.
struct FallibleGap {
    GapProbe probe;
    int32_t code = OK;
};
inline bool Met(const FallibleGap& p) { return p.code != OK || p.probe.meets; }

// The climb from `mlow` (AgentClimb; `plow` its probe, which missed) and false position on the probes' gaps
// (FalsePositionSearch), for probes that can fail: the first failing probe ends the search with its code.
// ITERATIONS_EXCEEDED when no count within the 32-bit range meets the target.
template <class ProbeFn>
Result FallibleClimbAndFalsePosition(int64_t mlow, GapProbe plow, ProbeFn probe, Climb climb, int64_t step) {
    const Climbed<FallibleGap> c = AgentClimb(mlow, FallibleGap{plow}, probe, climb, step);
    if (c.phi.code != OK) return Fail(c.phi.code);
    if (c.code != OK) return Fail(c.code);
    int32_t failed = OK;
    // FalsePositionSearch has no exit of its own: after a failing probe its remaining steps evaluate no count
    // and only close the bracket.
    const int64_t found = FalsePositionSearch(c.lo, c.plo.probe.gap, c.hi, c.phi.probe.gap, [&](int64_t m) {
        if (failed == OK) {
            const FallibleGap p = probe(static_cast<int32_t>(m));
            failed = p.code;
            if (p.code == OK) return p.probe;
        }
        return GapProbe{true, 0};
    });
    if (failed != OK) return Fail(failed);
    return {static_cast<double>(found), OK};
}

// The agent search for a queue that is stable at any load (callers leave), over probes that can fail: a start
// at the traffic U, a walk down in steps of a sixteenth of it while the target is met (the answer may lie below
// the traffic), else a climb in steps of a quarter of its square root (the answer lies a few square roots up
// for any sensible target, and hundreds of thousands of agents up for an absurd one); then bisection on whole
// agents. At least 1 agent; 0 without traffic.
template <class ProbeFn>
Result AgentSearchFromTraffic(double U, ProbeFn probe) {
    if (U <= 0) return {0, OK};
    if (!(U + 0.01 < static_cast<double>(INT32_MAX))) return Fail(ITERATIONS_EXCEEDED);
    int64_t mlow = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(U + 0.01)) - 1);
    int64_t mhgh = mlow;
    const int64_t minc = std::max<int64_t>(1, mlow / 16);
    bool high_seen = false;
    Result low;
    // Bounded: the walk ends at 1 agent, at most 16 steps and a few more down.
    for (;;) {
        low = probe(static_cast<int32_t>(mlow));
        if (!low.ok()) return Fail(low.code);
        if (mlow == 1 || low.value == 0) break;
        mhgh = mlow;
        high_seen = true;
        mlow = std::max<int64_t>(1, mlow - minc);
    }
    if (!high_seen) {
        const auto step = std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(U) / 4));
        return FallibleAgentSearch(mlow, low, probe, Climb::FIXED_STEP, step);
    }
    if (low.value != 0) return {static_cast<double>(mlow), OK};
    return FallibleAgentBisect(mlow, mhgh, probe);
}

// BisectToTarget for probes that can fail: every value a probe gives may be accepted.
template <class ProbeFn>
Result FallibleBisectToTarget(double low, double high, double target, double tol, Trend trend, ProbeFn probe) {
    for (int i = 0; i < kMaxBisections; ++i) {
        const double x = (low + high) * 0.5;
        const Result p = probe(x);
        if (!p.ok()) return Fail(p.code);
        if (std::fabs(p.value - target) < tol) return {x, OK};
        const bool short_of_target = trend == Trend::RISING ? p.value <= target : p.value >= target;
        if (short_of_target)
            low = x;
        else
            high = x;
    }
    return Fail(ITERATIONS_EXCEEDED);
}

}  // namespace keln
