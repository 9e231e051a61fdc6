// The probability that a balking caller is answered within X (wait_cdf): the sum over the service completions i
// by X of their Poisson weight times the partial sum SP(i) of the queue terms (PartialSums, skipped ahead in
// closed form over long runs), the plain sum's stop rule where the weights are small enough to walk; every
// weight past Z = 700 completions, with the Poisson tail in closed form once the partial sums freeze; and the
// smooth form over long runs (smooth_answer_sum), which samples every h-th count.
#include <algorithm>
#include <cmath>

#include "models/nomek/balking.h"
#include "models/nomek/terms.h"
#include "numerics/poisson.h"

namespace keln::nomek {

namespace {

// PZW + PM / RHOF (E - 1) for the weighted partial sums E of the queue terms (scaled by e^-L), kept a
// probability: where the queue is all but empty and E falls short of 1 by its stop rule, it can round below 0.
double answered_by(const BalkProb& B, const QueueTerms& Q, double E) {
    return std::clamp(B.PZW + (E - std::exp(-Q.L)) / (B.DEN * B.RHOF), 0.0, 1.0);
}

// The answer-time sum past Z = 700, the sum over the completions i of their Poisson(Z) weight w(i) times the
// partial sum SP(i), where both vary slowly from count to count: w over the square root of Z, SP over the run's
// spread 1 / sqrt(-ln SIGMA), at least 100 states on a run the closed form serves. Extended to real counts
// (w through the Gamma function, SP through the closed form, constant past the freeze to 1e-20 and e^-50
// below the run), their product is smooth on the smaller scale s, so the sum over the integers equals the
// sum over every h-th count times h up to about e^(-2 pi^2 (s / h)^2), e^-79 at h = s / 2: a few dozen
// evaluations in place of walking the counts where both overlap. False, leaving S alone, where the walk is
// as cheap or the partial sums would pass the bound on terms before they freeze (the walk then reports it).
// Out of line: inlined into wait_cdf with the closed form's own inline routines, it crowds the walk below out
// of its registers (the running sum went to memory, half as slow again at 20,000 erlangs).
[[gnu::noinline]] bool smooth_answer_sum(const QueueTerms& Q, double Z, double& S) {
    const double sd = std::sqrt(Z), spread = 1 / std::sqrt(-Q.LNS);
    const double h = std::floor(std::min(sd, spread) / 2);
    const double from = std::max(static_cast<double>(Q.JLO), Z - SPREAD * sd);
    const double to = std::min(static_cast<double>(Q.JPEAK) + SPREAD * spread, Z + 38 * sd);
    if (!(h >= 16) || !(to - from > SMOOTH_FROM)) return false;
    const LogQuadraticRun run = run_of(Q);
    if (stop_state(run, Q, NEGLIGIBLE).beyond) return false;
    // Past 12 standard deviations on either side the weights are under e^-72 of their peak.
    const double lo = std::floor(Z - 12 * sd), n = std::ceil(24 * sd / h);
    double sum = 0;
    for (double k = 0; k <= n; ++k) {
        const double x = lo + k * h;
        sum += std::exp(LOGPOISSONREAL(x, Z)) * run.S(x);
    }
    S = h * sum;
    return true;
}

}  // namespace

double wait_cdf(double X, double TS, int32_t M, const BalkProb& B, const QueueTerms& Q, double ACC, bool to_new,
                int32_t& code) {
    if (!B.QUEUE) return B.PZW;
    // The Poisson weights of the service completions by X peak at Z with spread sqrt(Z); below
    // Z - 10 sqrt(Z) they are negligible, and the partial sums SP(i) they weight only grow with i.
    const double Z = (1 / TS) * M * X;
    if (!(Z < 1e15)) {
        // So many service completions by X that every partial sum that counts has all its terms: the queue
        // terms give out long before (within NMKC_MAX_TERMS), and the weights below them are nothing.
        const int64_t to = NMKC_MAX_TERMS + Q.JLO;
        bool ok = true;
        PartialSums all = skips_ahead(Q, to) ? skipped_sums(Q, to, ok) : PartialSums(Q);
        if (!ok || !all.advance(to) || !all.frozen) {
            code = ITERATIONS_EXCEEDED;
            return 0;
        }
        return answered_by(B, Q, all.SP);
    }
    if (Z > EXP_LIMIT && closed_form_serves(Q)) {
        double S = 0;
        if (smooth_answer_sum(Q, Z, S)) return answered_by(B, Q, S);
    }
    const double ilo_d = Z > 100 ? std::floor(Z - SPREAD * std::sqrt(Z)) : 0;
    const int64_t ilo = static_cast<int64_t>(ilo_d);
    // From the Poisson probability formed without cancelling its large logarithms (Z ln Z against ln ilo!).
    double w = std::exp(LOGPOISSON(ilo, Z));
    bool ok = true;
    PartialSums ps = skips_ahead(Q, ilo) ? skipped_sums(Q, ilo, ok) : PartialSums(Q);
    if (!ok || !ps.advance(ilo)) {
        code = ITERATIONS_EXCEEDED;
        return 0;
    }
    double S = w * ps.SP;
    if (Z > EXP_LIMIT) {
        // Beyond the reach of the plain sum its stop rule is no guide (from Z of about 10^6 it stops near the
        // middle of the weights): every weight counts. Once the partial sums stop growing, the weights left
        // add up to the Poisson tail P(N > i) = P(i + 1, Z).
        int64_t i = ilo;
        if (Q.JLO - 1 > ilo) {
            // Below the run's first state the partial sums are 0 and no weight counts: start the weights there.
            i = Q.JLO - 1;
            w = std::exp(LOGPOISSON(i, Z));
        }
        for (int64_t steps = 1; !ps.frozen; ++steps) {
            if (++i, steps > NMKC_MAX_TERMS || !ps.advance(i)) {
                code = ITERATIONS_EXCEEDED;
                return 0;
            }
            // Z / i apart, so that the division stays off the chain from one weight to the next.
            w = w * (Z / static_cast<double>(i));
            S = S + ps.SP * w;
            // Nothing left to add: past Z the weights only fall, and from here they sum to under 1e-290 of
            // partial sums that stay within the double range. (Waiting for 0 would wait for ever where Z / i
            // is so near 1 that a subnormal weight times it rounds back to itself.)
            if (w < 1e-300 && static_cast<double>(i) > Z) break;
        }
        // The tail to full precision: through a ten-digit ln Gamma the incomplete gamma routine's exponent was off
        // by 1e-4 at 10^5 completions.
        if (ps.frozen) S = S + ps.SP * std::exp(LNPOISSONUPPER(i + 1, Z));
    } else {
        for (int64_t i = ilo + 1;; ++i) {
            if (i - ilo > NMKC_MAX_TERMS) {
                code = ITERATIONS_EXCEEDED;
                return 0;
            }
            w = w * Z / static_cast<double>(i);
            if (!ps.advance(i)) {
                code = ITERATIONS_EXCEEDED;
                return 0;
            }
            const double OLD = S;
            S = S + ps.SP * w;
            if (OLD > 0 && (to_new ? stops(S, OLD, ACC) : std::fabs((S - OLD) / OLD) < ACC)) break;
            if (w == 0 && static_cast<double>(i) > Z) break;  // nothing left to add
        }
    }
    return answered_by(B, Q, S);
}

}  // namespace keln::nomek
