// The searches shared by every model. The agent search climbs from a count known to miss the target until a
// probe meets it, then bisects on whole agents for the fewest that do; a measure exactly at its target meets it.
// The target bisection halves a bracket on a continuous quantity (fractional agents, a virtual call rate) until
// a probe lands within a tolerance of its target, and gives up after a bounded number of halvings.
#pragma once

#include <cmath>
#include <cstdint>

#include "codes/codes.h"

namespace keln {

struct AgentSearchResult {
    int32_t agents;
    int32_t code;  // OK, or ITERATIONS_EXCEEDED when no count within the 32-bit range meets the target
};

// How the climb grows its step: by the odd numbers 1, 3, 5, ... (probes at 1, 4, 9, 16, ... above the start),
// or by a fixed step that starts doubling after kFixedSteps probes, so a far target is still reached in a
// bounded number of probes.
enum class Climb { ODD_STEPS, FIXED_STEP };
inline constexpr int kFixedSteps = 32;

// `meets(n)` is the measure at n agents compared with the target (true: target met); `mlow` is the start,
// `low_meets` whether it meets the target already. Counts never leave 0 .. INT32_MAX.
template <class Meets>
AgentSearchResult AgentSearch(int64_t mlow, bool low_meets, Meets meets, Climb climb = Climb::ODD_STEPS,
                              int64_t step = 1) {
    if (low_meets) return {static_cast<int32_t>(mlow), OK};
    int64_t mhgh = mlow;
    int64_t inc = climb == Climb::ODD_STEPS ? 1 : (step < 1 ? 1 : step);
    for (int probes = 1;; ++probes) {
        // A step past the top of the range probes the top itself before the search gives up.
        mhgh = mlow > INT32_MAX - inc ? INT32_MAX : mlow + inc;
        if (meets(static_cast<int32_t>(mhgh))) break;
        if (mhgh == INT32_MAX) return {0, ITERATIONS_EXCEEDED};
        mlow = mhgh;
        if (climb == Climb::ODD_STEPS)
            inc += 2;
        else if (probes >= kFixedSteps)
            inc *= 2;
    }
    while (mhgh - mlow >= 2) {
        int64_t m = (mlow + mhgh) / 2;
        if (meets(static_cast<int32_t>(m)))
            mhgh = m;
        else
            mlow = m;
    }
    return {static_cast<int32_t>(mhgh), OK};
}

// Which way a measure moves as its argument grows: service levels rise with agents, loss and abandon rates fall.
enum class Trend { RISING, FALLING };

// A probe of the target bisection: the measure there, and whether that value may be accepted as a hit (an
// overloaded count reports a level that is only a stand-in, good for steering but not for answering).
struct Probe {
    double value;
    bool acceptable = true;
};

struct BisectionResult {
    double x;
    int32_t code;  // OK, or ITERATIONS_EXCEEDED when no probe came within the tolerance
};

// Far more halvings than a bracket of any double width can take before its midpoint stops moving.
inline constexpr int kMaxBisections = 200;

// Bisects [low, high] for an x whose measure `probe(x)` lies within `tol` of `target`. A probe short of the
// target (at or below it for a rising measure, at or above it for a falling one) moves the lower end.
template <class ProbeFn>
BisectionResult BisectToTarget(double low, double high, double target, double tol, Trend trend, ProbeFn probe) {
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
    return {0, ITERATIONS_EXCEEDED};
}

}  // namespace keln
