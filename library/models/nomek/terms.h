// The balking state terms and the machinery every Nomek-C sum over them shares (internal to the model).
//
// Map:
// - queue_terms / balk_terms: the run of terms T(j) = RHO^j SIGMA^(j(j+1)/2) = e^L t(j) of a queue: its peak
//   JPEAK, scale L and first state JLO that counts (QueueTerms, formulas.h).
// - Walk: t(j) for rising j, by the product of step ratios, re-anchored to the exact exponent on long runs.
// - state_sum: the sum of t(j) v(j) over j >= JLO for a weight v, with the stop rule of every series over the
//   queue states (stops: a term that changes the sum by less than ACC relative ends it). The sums in
//   state_sums.cpp, answer_time.cpp and abandonment.cpp are built on it or reproduce its stop.
// - PartialSums: the running sums SP(i) of t(j) up to i, frozen once the rest is negligible (for the answer
//   time, which weights every SP(i)).
// - run_of / closed_form_serves / stop_state / skipped_sums: a long run in closed form (LogQuadraticRun,
//   numerics/smooth_sums.h): partial sums without walking, and the state where a walk would stop.
// - sums_smoothly / smooth_state_sum: a weighted state_sum over a long run by SmoothPartials and FirstStop,
//   ending at the state where state_sum would.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "codes/codes.h"
#include "models/nomek/formulas.h"
#include "numerics/bracket.h"
#include "numerics/smooth_sums.h"

namespace keln::nomek {

// Terms under this share of the largest are skipped; past the largest, a term under it ends a partial sum.
inline constexpr double NEGLIGIBLE = 1e-20;
// Half-widths, in standard deviations of a Gaussian-shaped run of terms, beyond which its terms are below
// NEGLIGIBLE (e^-50 < 1e-21).
inline constexpr double SPREAD = 10;
// e^x for x above this leaves the double range, e^-x rounds to 0 against anything of order 1.
inline constexpr double EXP_LIMIT = 700;

// The terms of a queue whose step ratio is RHO SIGMA^(j+1), LNS = ln SIGMA (passed apart, so that each caller
// forms it the way its formula does).
QueueTerms queue_terms(double RHO, double SIGMA, double LNS);

inline double mu_m_plus_delta(double TS, int32_t M, double TLCE) { return M / TS + 1 / TLCE; }

// The balking terms at M agents offered U erlangs: RHO = U / M, SIGMA = M MU / (M MU + DELTA).
inline QueueTerms balk_terms(double U, double TS, int32_t M, double TLCE) {
    const double MU = 1 / TS;
    const double DELTA = 1 / TLCE;
    const double SIGMA = M * MU / (M * MU + DELTA);
    return queue_terms(U / M, SIGMA, -std::log1p(DELTA / (M * MU)));
}

// Runs whose log-curvature -ln SIGMA is at most this spread over 100 states and more on each side of their
// peak: long enough for the product below to drift, and smooth enough for the closed form of their sum (the
// same bound as the closed form's own, so that a walk anchors wherever the closed form may take over).
inline constexpr double LONG_RUN_CURVATURE = EM_MAX_CURVATURE;

// The scaled terms t(j) = T(j) e^-L, built by the product T(j) = T(j-1) RHO SIGMA^j from their first state.
// The product alone drifts: SIGMA's rounding, repeated j times in the step ratio and summed again in the term,
// grows to j^2 ulps, 1e-9 over the 10^5 states of a long patience, and would part the walked sums from the
// closed-form one. So on a long run, every ANCHOR states the term and its step ratio are taken afresh from
// the exact form around the peak P,
//     ln t(j) = d (R0 - B (1 + d) / 2),  ln (t(j) / t(j - 1)) = R0 - B d,  d = j - P, B = -ln SIGMA,
// R0 = ln RHO - B P (between 0 and B), whose exponents stay small wherever the terms count; between anchors
// the drift stays within ANCHOR^2 / 2 ulps, 1e-12. Short runs drift less than that and walk as they always did.
struct Fresh {
    double t, mult;
};
// Out of line, and free of the walk's own storage, so that the walks' loops keep their values in registers;
// static, so that every file has its own copy and the compiler knows which registers a call really clobbers (a
// shared inline copy could be any file's, and a call to it would have every loop value saved around it).
[[gnu::noinline, maybe_unused]] static Fresh fresh_terms(double d, double B, double R0) {
    return {std::exp(LogQuadraticTerm(d, B, R0)), std::exp(R0 - B * d)};
}

struct Walk {
    static constexpr int64_t ANCHOR = 128;
    double t, mult, sigma, P, B, R0;
    int64_t j, anchor_at;
    Walk(const QueueTerms& Q, int64_t j0)
        : sigma(Q.SIGMA), P(static_cast<double>(Q.JPEAK)), B(-Q.LNS), R0(std::fma(Q.LNS, P, Q.LNR)), j(j0) {
        if (B <= LONG_RUN_CURVATURE) {
            const Fresh f = fresh_terms(static_cast<double>(j) - P, B, R0);
            t = f.t;
            mult = f.mult;
            anchor_at = j + ANCHOR;
            return;
        }
        anchor_at = INT64_MAX;
        if (j0 == 0) {
            t = std::exp(-Q.L);
            mult = Q.RHO;
        } else {
            const double jd = static_cast<double>(j0);
            t = std::exp(jd * Q.LNR + jd * (jd + 1) / 2 * Q.LNS - Q.L);
            mult = Q.RHO * std::exp(jd * Q.LNS);
        }
    }
    [[gnu::always_inline]] void next() {
        mult *= sigma;
        t *= mult;
        if (++j == anchor_at) [[unlikely]] {
            const Fresh f = fresh_terms(static_cast<double>(j) - P, B, R0);
            t = f.t;
            mult = f.mult;
            anchor_at += ANCHOR;
        }
    }
};

// From this many states past JLO on, partial sums over a long run skip ahead in closed form.
inline constexpr int64_t SKIP_FROM = 4096;
// From this many counts to walk on, the answer-time sum over a long run is taken by its smooth form; from this
// many states, the weighted state sums.
inline constexpr double SMOOTH_FROM = 4096;
inline constexpr double SMOOTH_SUMS_FROM = 16384;

// Partial sums SP(i) of t(j) over JLO <= j <= min(i, JSTOP) for rising i: past the last state of the sum over
// the queue states (TNNR_TNF, whose stop rule ends it at JSTOP) they are frozen at that sum, TFS.
struct PartialSums {
    Walk w;
    double SP = 0;
    bool frozen = false;
    int64_t JSTOP;
    double TFS;
    int64_t added = 0;
    PartialSums(const QueueTerms& Q, int64_t jstop, double tfs) : w(Q, Q.JLO), JSTOP(jstop), TFS(tfs) {
        if (JSTOP < Q.JLO) freeze();
    }
    void freeze() {
        frozen = true;
        SP = TFS;
    }
    // false when the bound on terms is reached
    [[gnu::always_inline]] bool advance(int64_t i) {
        while (!frozen && w.j <= i) {
            SP += w.t;
            // The walked sum and TFS agree to rounding; TFS itself, so that the limit is exactly the joiners.
            if (w.j >= JSTOP) freeze();
            w.next();
            if (++added > NMKC_MAX_TERMS) return false;
        }
        return true;
    }
};

// The stop rule of the series over the queue states: the sum S moved by less than ACC relative from OLD.
inline bool stops(double S, double OLD, double ACC) { return std::fabs(S - OLD) / S < ACC; }

// Sum over j >= JLO of t(j) weight(j), one term at a time until a term changes the sum by less than ACC
// relative: the stop rule of every series over the queue states. `weight(j, value)` is called for j = JLO,
// JLO + 1, ... in turn; false ends the sum (the weight has set the code).
template <class Weight>
double state_sum(const QueueTerms& Q, double ACC, int32_t& code, Weight weight, int64_t* last = nullptr) {
    Walk w(Q, Q.JLO);
    double v = 0;
    if (!weight(w.j, v)) return 0;
    double S = v * w.t;
    for (int64_t n = 0;; ++n) {
        if (n > NMKC_MAX_TERMS) {
            code = ITERATIONS_EXCEEDED;
            return 0;
        }
        w.next();
        if (!weight(w.j, v)) return 0;
        const double OLD = S;
        S = S + v * w.t;
        if (stops(S, OLD, ACC)) break;
    }
    if (last) *last = w.j;
    return S;
}

// The run of scaled terms in closed form: ln t is exactly quadratic, with curvature B = -ln SIGMA, its peak at
// JPEAK and R0 = ln RHO - B JPEAK. The walks over the same runs anchor to the same exponents, so that their
// sums and the closed form's agree to rounding.
inline double lead_in(const QueueTerms& Q) { return std::fma(Q.LNS, static_cast<double>(Q.JPEAK), Q.LNR); }
inline LogQuadraticRun run_of(const QueueTerms& Q) {
    return LogQuadraticRun(-Q.LNS, static_cast<double>(Q.JPEAK), static_cast<double>(Q.JLO), lead_in(Q));
}
// Whether the run is one the closed form serves, and long enough to gain from it.
inline bool closed_form_serves(const QueueTerms& Q) {
    return LogQuadraticRun::serves(-Q.LNS, static_cast<double>(Q.JPEAK), static_cast<double>(Q.JLO), lead_in(Q));
}

// The first state J past JLO whose term changes the sum by less than ACC relative (the stop rule of
// state_sum), by the closed form; `beyond` when no such state lies within NMKC_MAX_TERMS of JLO.
struct Stop {
    double J;
    bool beyond;
};
Stop stop_state(const LogQuadraticRun& run, const QueueTerms& Q, double ACC);

// Whether partial sums from JLO to `to` are better taken in closed form: a run the closed form serves, and
// `to` at least SKIP_FROM past its first state.
inline bool skips_ahead(const QueueTerms& Q, int64_t to) { return to - Q.JLO >= SKIP_FROM && closed_form_serves(Q); }

// Partial sums advanced to `to` at once, for skips_ahead: frozen when JSTOP lies at or before `to`, else the
// closed form's sum to `to`, the walk resuming past it. `ok` false, as from advance, when the walk would pass
// the bound on terms on its way. Returned by value, so that the caller's sums never have their address taken
// and its walk keeps them in registers.
PartialSums skipped_sums(const QueueTerms& Q, int64_t JSTOP, double TFS, int64_t to, bool& ok);

// Whether a weighted sum over the run gains from SmoothPartials: a run the closed form serves, which a walk
// would take SMOOTH_SUMS_FROM states or more to cross (its first state to its peak, and six spreads on).
inline bool sums_smoothly(const QueueTerms& Q) {
    return closed_form_serves(Q) && static_cast<double>(Q.JPEAK - Q.JLO) + 6 / std::sqrt(-Q.LNS) >= SMOOTH_SUMS_FROM;
}

// A weighted state sum over a long run without walking it: the sum over j >= JLO of t(j) v(j), ended by
// state_sum's own rule at the first term under ACC of the sum so far. With t v log-concave, the share of the
// last term only falls once it falls. False, leaving S alone, where the stop lies beyond the panels kept.
template <class V>
bool smooth_state_sum(const QueueTerms& Q, double ACC, const V& v, double& S, int32_t& code) {
    SmoothPartials<V> partial(run_of(Q), v);
    const double a = static_cast<double>(Q.JLO);
    const StopAt stop = FirstStop(a, std::max(1.0, partial.width() / 4), [&](double J, double& SJ) {
        SJ = partial(J);
        return !(partial.term(J) >= ACC * SJ);
    });
    if (std::isnan(stop.S)) return false;
    if (stop.J - a > static_cast<double>(NMKC_MAX_TERMS)) {
        code = ITERATIONS_EXCEEDED;
        S = 0;
        return true;
    }
    S = stop.S;
    return true;
}

}  // namespace keln::nomek
