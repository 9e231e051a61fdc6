// The probability that a balking caller is answered within X (wait_cdf): the sum over the service completions i
// by X of their Poisson weight times the partial sum SP(i) of the queue terms, over the states the sum behind
// p(M) and the joiners takes in (to JSTOP, its stop) and no others. Every weight that counts is added: the
// partial sums walked (PartialSums, skipped ahead in closed form over long runs) until they freeze at JSTOP, the
// Poisson tail past that in closed form; over long runs the smooth form (smooth_answer_sum), which samples every
// h-th count. So the share answered within X rises with X from those answered at once to those who join, and
// reaches them; no path stops on a small change, which far above a few hundred completions ends the sum in the
// middle of its weights.
#include <algorithm>
#include <cmath>

#include "models/nomek/balking.h"
#include "models/nomek/terms.h"
#include "numerics/poisson.h"

namespace keln::nomek {

namespace {

// PZW + PM / RHOF (E - 1) for the weighted partial sums E of the queue terms (scaled by e^-L), between those
// answered at once and those who join: E lies between the first term and TFS, to rounding (and to the terms
// under 1e-20 of the largest that no sum counts).
double answered_by(const BalkProb& B, const QueueTerms& Q, double E) {
    return std::clamp(B.PZW + (E - std::exp(-Q.L)) / (B.DEN * B.RHOF), B.PZW, B.PJOIN);
}

// The sum over the completions i of their Poisson(Z) weight w(i) times the partial sum SP(i), where both vary
// slowly from count to count: w over the square root of Z, SP over the run's spread 1 / sqrt(-ln SIGMA), at
// least 100 states on a run the closed form serves. Extended to real counts
// (w through the Gamma function, SP through the closed form), their product is smooth on the smaller scale s,
// so the sum over the integers equals the sum over every h-th count times h up to about e^(-2 pi^2 (s / h)^2),
// e^-79 at h = s / 2: a few dozen evaluations in place of walking the counts where both overlap. False,
// leaving S alone, where the walk is as cheap or the run's end lies beyond the bound on terms.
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

double wait_cdf(double X, double TS, int32_t M, const BalkProb& B, const QueueTerms& Q, int32_t& code) {
    if (!B.QUEUE) return B.PZW;
    // The Poisson weights of the service completions by X peak at Z with spread sqrt(Z); below
    // Z - 10 sqrt(Z) they are negligible, and the partial sums SP(i) they weight only grow with i.
    const double Z = (1 / TS) * M * X;
    // So many service completions by X that every partial sum that counts is complete (JSTOP lies within
    // NMKC_MAX_TERMS states, the weights below it are nothing): every caller who joins.
    if (!(Z < 1e15)) return B.PJOIN;
    // The smooth form samples partial sums that grow to the run's end: it serves where JSTOP lies beyond every
    // weight that counts. Where JSTOP lies among the weights, the walk below crosses them up to JSTOP (24 sqrt(Z)
    // counts at most, within the bound wherever the state sum itself was); below them, it freezes at once.
    if (Z > EXP_LIMIT && static_cast<double>(B.JSTOP) > Z + 12 * std::sqrt(Z) && closed_form_serves(Q)) {
        double S = 0;
        if (smooth_answer_sum(Q, Z, S)) return answered_by(B, Q, S);
    }
    const double ilo_d = Z > 100 ? std::floor(Z - SPREAD * std::sqrt(Z)) : 0;
    int64_t i = static_cast<int64_t>(ilo_d);
    bool ok = true;
    PartialSums ps = skips_ahead(Q, i) ? skipped_sums(Q, B.JSTOP, B.TFS, i, ok) : PartialSums(Q, B.JSTOP, B.TFS);
    if (!ok || !ps.advance(i)) {
        code = ITERATIONS_EXCEEDED;
        return 0;
    }
    // Below the run's first state the partial sums are 0 and no weight counts: start the weights there.
    if (Q.JLO - 1 > i) i = Q.JLO - 1;
    // From the Poisson probability formed without cancelling its large logarithms (Z ln Z against ln i!).
    double w = std::exp(LOGPOISSON(i, Z));
    double S = w * ps.SP;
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
    return answered_by(B, Q, S);
}

}  // namespace keln::nomek
