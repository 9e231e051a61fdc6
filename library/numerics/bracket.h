// Searches for the first whole point at which a rule holds, for rules that hold from their first point on (a
// sum's stop rule over log-concave terms: once the last term's share falls below the threshold, it stays
// below). The rule is tested only at the points the search probes; the searches step up from a point known
// to fail with steps that double, then halve the bracket down to adjacent points.
//
// A rule is `stopped(J, S)`: whether it holds at J, setting S to whatever value the rule computed there (a
// partial sum), so that the answer comes with the value at the point found and nothing is computed twice.
#pragma once

#include <cmath>
#include <limits>

namespace keln {

// Past this many doublings any step has left the double range; past this many halvings any bracket of doubles
// has closed. Neither is reached by a search that can end: the bounds only keep every loop finite.
inline constexpr int kMaxDoublings = 1100;
inline constexpr int kMaxHalvings = 1100;

// A bracket [lo, hi]: the rule fails at lo; `met` when it holds at hi, with S its value there. When the search
// gave up (`met` false), hi is the point past the limit, not probed, and S is NaN.
struct Bracket {
    double lo, hi, S;
    bool met;
};

// Steps up from [lo, hi] (the rule failing at lo) until the rule holds at hi: lo moves to hi and hi on by
// `step`, which doubles each time. Gives up once hi passes `limit`.
// Regime: whole points below 2^53, step >= 1; accuracy: exact (whole points, no rounding).
template <class Stopped>
Bracket BracketUp(double lo, double hi, double step, double limit, Stopped stopped) {
    double S = 0;
    for (int n = 0; !stopped(hi, S); ++n, step *= 2) {
        lo = hi;
        hi = lo + step;
        if (hi > limit || n == kMaxDoublings) return {lo, hi, std::numeric_limits<double>::quiet_NaN(), false};
    }
    return {lo, hi, S, true};
}

// The first point J and its value S.
struct StopAt {
    double J, S;
};

// Halves a bracket down to adjacent points, probing at floor((lo + hi) / 2): the first point in lo + 1 .. hi at
// which the rule holds, and its value (the bracket's own S when that is hi). A bracket whose ends are not whole
// can close on a point that is not whole either, or stop narrowing (a whole lo with hi less than two past it:
// the midpoint is lo again); the latter comes back with S NaN, unresolved.
// Regime: whole points below 2^53; accuracy: exact.
template <class Stopped>
StopAt HalveDown(const Bracket& b, Stopped stopped) {
    double lo = b.lo, hi = b.hi, Shi = b.S;
    for (int n = 0; hi - lo > 1; ++n) {
        const double mid = std::floor(lo + (hi - lo) / 2);
        if (!(mid > lo) || n == kMaxHalvings) return {hi, std::numeric_limits<double>::quiet_NaN()};
        double Smid = 0;
        if (stopped(mid, Smid)) {
            hi = mid;
            Shi = Smid;
        } else {
            lo = mid;
        }
    }
    return {hi, Shi};
}

// The first point past `from` at which the rule holds, and its value: probes from + 1, then steps from `step`
// on, doubled each time, then halves down. A rule that holds on a NaN value (past what the caller can compute)
// ends the search there, and the NaN comes back for the caller to see; so does a bracket that HalveDown cannot
// narrow (a step that is not whole).
// Regime: whole points below 2^53, step >= 1 (whole, for whole answers); accuracy: exact.
template <class Stopped>
StopAt FirstStop(double from, double step, Stopped stopped) {
    const Bracket b = BracketUp(from, from + 1, step, HUGE_VAL, stopped);
    if (std::isnan(b.S)) return {b.hi, b.S};
    return HalveDown(b, stopped);
}

}  // namespace keln
