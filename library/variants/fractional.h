// Fractional agents, for any model. The queue formulas exist only for whole agents; a measure at a fractional
// count is read off the polynomial through its values at five consecutive whole counts around it (Neville).
//
// How a model uses this:
//   1. Place the window: FracWindowStart(AGFR, below, lowest) is trunc(AGFR - below) raised to `lowest`.
//      A model picks `below` (0: the window starts at the count under AGFR; 1: one further down, so AGFR
//      lies between the second and third points) and `lowest` (the first count its formulas can evaluate:
//      0, 1, or the first count above the traffic for a queue that must be stable).
//   2. Optionally anchor the curve at the traffic (FracTable::anchor), where a stable-queue measure takes a
//      known limit value; the window then starts one count higher.
//   3. Fill the table with FracTable::fill, passing the model's whole-agent evaluation as a callable
//      `bool eval(int32_t count, double (&values)[K])` (false: the count has no usable value and is skipped).
//      The walk covers at most `span` counts and fails when five points are not in by then or a count would
//      leave the 32-bit range: the model reports that as INTERNAL_ERROR.
//   4. Interpolate each measure with FracTable::at, clamping percentages with Percent and times and sizes
//      with NonNegative, since the polynomial overshoots where a measure bends sharply (near the traffic).
//   5. Agent searches on the interpolated measure: FracAgentSearch brackets the whole-agent answer by one
//      agent either side and bisects with the shared BisectToTarget.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "codes/codes.h"
#include "numerics/numerics.h"
#include "numerics/search.h"

namespace keln {

inline constexpr int32_t FRAC_POINTS = 5;

// Tolerance of the fractional agent searches on a percentage measure, in percentage points.
inline constexpr double FRAC_ACC = 0.0001;

inline double Percent(double x) { return std::clamp(x, 0.0, 100.0); }
inline double NonNegative(double x) { return std::max(x, 0.0); }

// First count of the window: trunc(agfr - below), raised to `lowest` when below it.
inline double FracWindowStart(double agfr, int32_t below, double lowest) {
    const double first = std::trunc(agfr - below);
    return first < lowest ? lowest : first;
}

// Interpolation tables of K measures over the same counts, indexed from 1 as Neville takes them.
template <int K>
struct FracTable {
    TNEVILLEARRAY x;
    TNEVILLEARRAY y[K];
    int32_t n = 0;

    void add(double count, const double (&values)[K]) {
        ++n;
        x[n] = count;
        for (int k = 0; k < K; ++k) y[k][n] = values[k];
    }

    // When `first` lies below the traffic, the curve starts at the traffic itself with the values the
    // measures take there; the counts then start one higher. Returns the first count to walk from.
    double anchor(double first, double traffic, const double (&at_traffic)[K]) {
        if (!(first < traffic)) return first;
        add(traffic, at_traffic);
        return first + 1;
    }

    // Adds the points of the counts first, first + 1, ... (at most `span` of them) that `eval` can evaluate,
    // until FRAC_POINTS are in. False when they are not, or when a count would not fit in 32 bits.
    template <class Eval>
    bool fill(double first, int32_t span, Eval eval) {
        if (!(first >= 0 && first + span - 1 <= static_cast<double>(INT32_MAX))) return false;
        const int64_t start = static_cast<int64_t>(first);
        for (int64_t m = start; n < FRAC_POINTS && m < start + span; ++m) {
            double values[K];
            if (eval(static_cast<int32_t>(m), values)) add(static_cast<double>(m), values);
        }
        return n == FRAC_POINTS;
    }

    // Measure k at the fractional count agfr; the interpolation's own error estimate is not needed.
    double at(int k, double agfr) const {
        return Neville(x, y[k], n, agfr).value;
    }
};

// The fractional count whose measure `probe(x)` lies within `tol` of `target`, bracketed by one agent either
// side of the whole-agent answer `whole` (the lower end not below `lowest`, when given).
template <class ProbeFn>
Result FracAgentSearch(int32_t whole, double lowest, double target, double tol, Trend trend, ProbeFn probe) {
    double low = std::max(static_cast<double>(whole) - 1, lowest);
    double high = static_cast<double>(whole) + 1;
    if (high <= low) high = low + 1;
    return BisectToTarget(low, high, target, tol, trend, probe);
}

// FracTable::fill for evaluations that can fail: `eval(count, values)` returns OK or a code, and the first count
// that fails ends the walk. OK (the table's n tells whether FRAC_POINTS are in) or the failing count's code.
template <int K, class Eval>
int32_t FallibleFill(FracTable<K>& t, double first, int32_t span, Eval eval) {
    int32_t code = OK;
    t.fill(first, span, [&](int32_t m, double (&values)[K]) {
        if (code != OK) return false;
        code = eval(m, values);
        return code == OK;
    });
    return code;
}

// FallibleFill from whole-agent records: `record_at(count)` gives the record (with its code in ECDE), and the
// table's K measures are its `fields`, in the table's order.
template <class Record, int K, class RecordAt>
int32_t FallibleFillFromRecords(FracTable<K>& t, double first, double Record::* const (&fields)[K],
                                RecordAt record_at) {
    return FallibleFill(t, first, FRAC_POINTS, [&](int32_t n, double (&values)[K]) -> int32_t {
        const Record r = record_at(n);
        if (r.ECDE != OK) return r.ECDE;
        for (int k = 0; k < K; ++k) values[k] = r.*fields[k];
        return OK;
    });
}

// FracAgentSearch for a `probe(x)` that can fail (a Result): the first failing probe ends it with its code.
template <class ProbeFn>
Result FallibleFracAgentSearch(int32_t whole, double lowest, double target, double tol, Trend trend, ProbeFn probe) {
    double low = std::max(static_cast<double>(whole) - 1, lowest);
    double high = static_cast<double>(whole) + 1;
    if (high <= low) high = low + 1;
    return FallibleBisectToTarget(low, high, target, tol, trend, probe);
}

// A rate (a percentage) at AGFR agents interpolated over the FRAC_POINTS counts from trunc(AGFR), raised to
// `lowest`, for a model whose measure takes the same form at every count: `rate(M)` is its raw whole-agent
// evaluation, a Result. The first count it cannot evaluate ends the routine with that count's code; a window
// beyond the 32-bit range is INTERNAL_ERROR.
template <class Rate>
Result FracMeasure(double AGFR, double lowest, Rate rate) {
    const double first = FracWindowStart(AGFR, 0, lowest);
    if (!(first >= 0 && first + FRAC_POINTS - 1 <= static_cast<double>(INT32_MAX))) return Fail(INTERNAL_ERROR);
    FracTable<1> t;
    const int64_t start = static_cast<int64_t>(first);
    for (int64_t m = start; m < start + FRAC_POINTS; ++m) {
        const Result r = rate(static_cast<int32_t>(m));
        if (!r.ok()) return Fail(r.code);
        t.add(static_cast<double>(m), {r.value});
    }
    return {Percent(t.at(0, AGFR)), OK};
}

// FracMeasure for a model that reports any count it cannot evaluate as INTERNAL_ERROR.
template <class Rate>
Result FracRate(double AGFR, double lowest, Rate rate) {
    const Result r = FracMeasure(AGFR, lowest, rate);
    return r.ok() ? r : Fail(INTERNAL_ERROR);
}

// A fractional agent search on a model's raw pieces: `whole` is its whole-agent search (a failure, or 0 agents
// without calls, is the answer as it stands), FracAgentSearch bisects around it on `measure(x)`, the
// fractional measure at x as a Result. The bisection steers by the value alone: a probe that failed steers
// with its 0.
template <class Measure>
Result FracAgentsAround(Result whole, double target, Trend trend, Measure measure) {
    if (!whole.ok() || whole.value == 0) return whole;
    return FracAgentSearch(static_cast<int32_t>(whole.value), 0, target, FRAC_ACC, trend,
                           [&](double x) { return Probe{measure(x).value}; });
}

}  // namespace keln
