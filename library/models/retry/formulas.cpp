#include "models/retry/formulas.h"

#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "models/erlang_b/formulas.h"
#include "numerics/numerics.h"
#include "numerics/search.h"

namespace keln {

namespace {

// From the second pass on the blocking only rises, toward the fixed point. The passes stop once a pass changes
// it by less than the tolerance while each change is at most half the one before (the changes still to come
// are then smaller than the last). Where the changes shrink more slowly (callers who almost never give up, at
// agents about the traffic) a small change does not mean a near fixed point, and the passes could take
// millions of steps: the fixed point is then bracketed and bisected instead.
constexpr double TOLERANCE = 1e-6;
constexpr int kMaxPasses = 10000;

// The fixed point above `lo` (a blocking that the next pass would raise), when the last change was `step`.
Result settle(double LAMBDA, double TS, int32_t M, double H, double lo, double step) {
    // Whether a blocking lies above the fixed point: its attempt rate would lower it.
    const auto above = [&](double B) {
        const double free = 1 - H * B;
        return !(free > 0) || ELGB_LOSS(LAMBDA / free, TS, M) < B;
    };
    double hi = lo + step;
    for (int i = 0; hi < 1 && !above(hi); ++i) {
        if (i == 64) return Fail(ITERATIONS_EXCEEDED);
        lo = hi;
        step *= 2;
        hi = lo + step;
    }
    hi = std::min(hi, 1.0);  // below 1 for any finite attempt rate: 1 is above the fixed point
    for (int i = 0; i < 200; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        (above(mid) ? hi : lo) = mid;
    }
    return {lo, OK};
}

}  // namespace

Result EBEX_PROBBLOCK(double LAMBDA, double TS, int32_t M, double H) {
    if (H >= 1 && LAMBDA * TS >= M) return {1, OVERLOADED};
    if (M <= 0) return {1, OK};
    double LOLD = LAMBDA, BOLD = 0, DOLD = 0;
    // The first pass sees the fresh calls alone; comparing it with a guessed starting value could stop the
    // iteration before the retries have been counted at all, so at least two passes always run.
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        const double BNEW = ELGB_LOSS(LOLD, TS, M);
        const double D = std::fabs(BNEW - BOLD);
        if (pass >= 3) {
            const double q = DOLD > 0 ? D / DOLD : 0;
            if (D < TOLERANCE && q <= 0.5) return {BNEW, OK};
            if (q > 0.5 && q < 1 && (D < TOLERANCE || q > 0.9)) return settle(LAMBDA, TS, M, H, BNEW, 2 * D * q / (1 - q));
        } else if (pass == 2 && D < TOLERANCE) {
            return {BNEW, OK};
        }
        LOLD = LAMBDA / (1 - H * BNEW);
        BOLD = BNEW;
        DOLD = D;
    }
    return Fail(ITERATIONS_EXCEEDED);
}

int32_t EBEX_CALC(double LAMBDA, double TS, int32_t M, double H, EbexState& S) {
    const Result b = EBEX_PROBBLOCK(LAMBDA, TS, M, H);
    S = EbexState{};
    if (!b.ok()) return b.code;
    const double B = b.value;
    const double free = 1 - H * B;  // the share of attempts that are not retried
    S.PBLOCK = B;
    S.AVGATTEMPTS = 1 / free;
    S.RETRYRATIO = H * B / free;
    S.PIMED = 1 - B;
    S.PABND = (1 - H) * B / free;
    if (M > 0) {
        S.RHOF = LAMBDA * TS / M;
        S.RHO = (1 - S.PABND) * S.RHOF;
    }
    return OK;
}

Result EBEX_PROBABANDON(double LAMBDA, double TS, int32_t M, double H) {
    const Result b = EBEX_PROBBLOCK(LAMBDA, TS, M, H);
    if (b.code == OVERLOADED) return {1, OVERLOADED};
    if (!b.ok()) return b;
    return {(1 - H) * b.value / (1 - H * b.value), OK};
}

double RTCM_ANSWERCDF(int32_t K, double PBLOCK, double H) {
    if (K <= 0) return 0;
    const double THETA = H * PBLOCK;
    // 1 + THETA + ... + THETA^(K-1), written so that it loses nothing as THETA approaches 0 or 1.
    double terms;
    if (THETA <= 0) {
        terms = 1;
    } else if (THETA >= 1) {
        terms = K;
    } else {
        terms = -std::expm1(K * std::log(THETA)) / (1 - THETA);
        terms = std::max(terms, 1.0);
    }
    return terms * (1 - PBLOCK);
}

namespace {

// The shared climb from `start`, a count below the answer, then false position on the probes' gaps (`gap(v)`
// gives a GapProbe for a value); `value(m)` is the measure at m, whose failure (a fixed point that does not
// settle) ends the search. Far above the traffic the loss sums are cut, the blocking stops changing, and a
// measure that still misses its target there never meets it: two probes above the traffic with the same
// missing value end the search too.
template <class Value, class Gap>
Result retry_search(int64_t start, double U, Value value, Gap gap) {
    bool seen = false;
    double last = 0;
    const auto probe = [&](int32_t m) -> FallibleGap {
        const Result v = value(m);
        if (!v.ok()) return {{}, v.code};
        const GapProbe p = gap(v.value);
        if (p.meets) return {p};
        if (m > U) {
            if (seen && v.value == last) return {{}, ITERATIONS_EXCEEDED};
            seen = true;
            last = v.value;
        }
        return {p};
    };
    start = std::clamp<int64_t>(start, 0, INT32_MAX);
    GapProbe pstart{false, -HUGE_VAL};  // no agents answer nobody: a miss, by as much as can be
    if (start > 0) {
        const FallibleGap s = probe(static_cast<int32_t>(start));
        if (Met(s)) {
            // The bound did not hold to rounding, or its count did not settle: start from no agents.
            start = 0;
            seen = false;
        } else {
            pstart = s.probe;
        }
    }
    // The answers lie within a few standard deviations of the traffic's Poisson spread, and so does the cut:
    // steps of half a standard deviation reach either in a dozen probes at any traffic.
    const double step = std::max(1.0, std::floor(std::sqrt(std::min(U, 4.0e18)) / 2));
    return FallibleClimbAndFalsePosition(start, pstart, probe, Climb::FIXED_STEP, static_cast<int64_t>(step));
}

}  // namespace

Result EBEX_AGTSFORABANDON(double TGTPABND, double LAMBDA, double TS, double H) {
    const double U = TS * LAMBDA;
    if (!(U > 0) || TGTPABND >= 1) return {0, OK};
    // The agents carry (1 - PABND) U erlangs, at most one each: fewer than U (1 - TGTPABND) agents miss.
    const double bound = Ceil(U * (1 - TGTPABND) * (1 - 1e-9)) - 1;
    const auto value = [&](int32_t m) {
        const Result p = EBEX_PROBABANDON(LAMBDA, TS, m, H);
        // No steady state: everybody counts as lost, far from the target.
        return p.code == OVERLOADED ? Result{p.value, OK} : p;
    };
    return retry_search(static_cast<int64_t>(std::min(bound, 4.0e18)), U, value,
                        [&](double p) { return AtMost(p, TGTPABND); });
}

Result EBEX_AGTSFORSLVL(double TGTAPRB, int32_t TGTTRYS, double LAMBDA, double TS, double H) {
    const double U = TS * LAMBDA;
    if (!(U > 0) || TGTAPRB <= 0) return {0, OK};
    // Calls answered at all are at most M / U of the fresh ones: fewer than TGTAPRB U agents miss.
    const double bound = Ceil(U * TGTAPRB * (1 - 1e-9)) - 1;
    const auto value = [&](int32_t m) {
        const Result b = EBEX_PROBBLOCK(LAMBDA, TS, m, H);
        if (!b.ok() && b.code != OVERLOADED) return b;
        // Overloaded, every attempt is blocked: nobody is answered in any number of attempts.
        return Result{RTCM_ANSWERCDF(TGTTRYS, b.value, H), OK};
    };
    return retry_search(static_cast<int64_t>(std::min(bound, 4.0e18)), U, value,
                        [&](double p) { return AtLeast(p, TGTAPRB); });
}

}  // namespace keln
