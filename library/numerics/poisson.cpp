#include "numerics/poisson.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "numerics/numerics.h"

namespace keln {

namespace {

constexpr double CUT = 1e-7;

#include "numerics/gamma_uniform.inc"

// A sum costs about 9 sqrt(U) terms, the expansion a fixed few dozen operations. Below this traffic the sums
// are as cheap, and their results stay exactly what they have always been.
constexpr double UNIFORM_FROM = POISSON_UNIFORM_FROM;

// The orders the expansion serves at traffic U (at least UNIFORM_FROM): from U / 2.3, where |eta| reaches 1 and
// the series in eta stop converging fast, to ten standard deviations above U, past which P(N <= K) is 1 to
// double precision and the hazard is the Poisson probability itself. Below U / 2.3 the downward sum needs at
// most about 50 terms.
double uniform_top(double U) { return U + 10 * std::sqrt(U) + 40; }
bool uniform_serves(double K, double U) { return U >= UNIFORM_FROM && K * 2.3 >= U && K <= uniform_top(U); }

// eta(mu) of the expansion: sign(mu) sqrt(2 (mu - ln(1 + mu))), mu > -1, to a few ulps. Near 0 the closed
// form cancels, and the series keeps the relative precision.
double eta_of(double mu) {
    const double am = std::fabs(mu);
    if (am <= 0.3) {
        // Powers kept: until |mu|^n falls below 1e-17 (the coefficients are below 1 and fall slowly).
        const int degree = am <= 0.01 ? 9 : am <= 0.05 ? 13 : am <= 0.15 ? 21 : ETA_DEGREE;
        double s = 0;
        for (int i = degree; i >= 0; --i) s = s * mu + ETA_OF_MU[i];
        return mu * s;
    }
    return std::copysign(std::sqrt(2 * (mu - std::log1p(mu))), mu);
}

// ln(1 + d) - d for |d| <= 0.3 without the cancellation of the two: -eta(d)^2 / 2.
double log1pmx(double d) {
    const double e = eta_of(d);
    return -0.5 * e * e;
}

// r(K) = P(N = K) / P(N <= K) at a real order K through the regularised gamma function Q(K + 1, U), by Temme's
// uniform expansion. With a = K + 1, lambda = U / a and eta as in gamma_uniform.inc, the exponential factors of
// P(N = K) and Q cancel exactly, leaving
//     r = 1 / (lambda Gamma*(a) S),  S = sqrt(pi a / 2) erfcx(eta sqrt(a / 2)) + sum_k c_k(eta) a^-k,
// which holds no exponential of the traffic and so neither overflows nor underflows. Only for uniform_serves.
// sum_k c_k(eta) a^-k of the expansion: powers of eta enough for 1e-18 where |eta| is small (every probe near
// a large traffic), all tabulated ones up to |eta| = 1; rows until a^-k c_k is below 1e-18.
double temme_sum(double a, double eta) {
    const double ae = std::fabs(eta);
    const int degree = ae <= 0.05 ? 10 : ae <= 0.15 ? 14 : ae <= 0.4 ? 22 : TEMME_DEGREE[0];
    const int rows = a >= 1e5 ? 3 : a >= 1e4 ? 4 : 5;
    const double ia = 1 / a;
    double sum = 0;
    for (int k = rows - 1; k >= 0; --k) {
        double c = 0;
        for (int n = std::min(degree, TEMME_DEGREE[k]); n >= 0; --n) c = c * eta + TEMME_C[k][n];
        sum = sum * ia + c;
    }
    return sum;
}

double gamma_star(double a) {
    const double ia = 1 / a;
    double gstar = 0;
    for (int k = static_cast<int>(std::size(STIRLING_G)) - 1; k >= 0; --k) gstar = gstar * ia + STIRLING_G[k];
    return gstar;
}

double hazard_uniform(double K, double U) {
    const double a = K + 1;
    const double mu = (U - a) / a;  // U - a is exact: the two are within a factor of 2.3
    const double eta = eta_of(mu);
    const double S = std::sqrt(std::numbers::pi * a / 2) * Erfcx(eta * std::sqrt(a / 2)) + temme_sum(a, eta);
    return 1 / (U * (1 / a) * gamma_star(a) * S);
}

// r(K) summed downward from K, for 0 <= K <= U. The terms relative to order K fall as the order falls, so the
// sum stops once they no longer change it; at most K terms, and about 9 sqrt(U) when K is near U, which is
// where the uniform expansion takes over at large traffic.
double hazard_down(int64_t K, double U) {
    if (uniform_serves(static_cast<double>(K), U)) return hazard_uniform(static_cast<double>(K), U);
    const double inv = 1 / U;
    double t = 1, s = 1;
    for (int64_t k = K; k >= 1; --k) {
        t *= static_cast<double>(k) * inv;
        s += t;
        if (t < 1e-18 * s) break;
    }
    return 1 / s;
}

struct Hazard {
    double r;   // the reversed hazard at the order where the sum stopped
    int64_t K;  // that order
};

// r(K) at traffic U >= UNIFORM_FROM for 0 <= K <= uniform_top(U), each order on its own at a fixed cost.
double hazard_near(int64_t K, double U) {
    if (K <= 0) return 1;
    const double k = static_cast<double>(K);
    return k * 2.3 >= U ? hazard_uniform(k, U) : hazard_down(K, U);
}

// The growth of -ln r from order k to k + 1, by the recurrence: one division, for steering alone.
double hazard_slope(int64_t k, double r, double U) {
    const double next = 1 / (1 + static_cast<double>(k + 1) / (U * r));
    return std::log(r / next);
}

// The first order in (lo, hi] whose hazard is at or below T (below it when `strict`), given that lo's hazard
// rlo is above and hi's rhi is not: the hazard falls smoothly with the order, and its logarithm is the gap.
int64_t first_reaching(double U, int64_t lo, double rlo, int64_t hi, double rhi, double T, bool strict) {
    const double lnT = std::log(T);
    const auto probe = [&](int64_t k) {
        const double r = hazard_near(k, U);
        return GapProbe{strict ? r < T : r <= T, lnT - std::log(r), hazard_slope(k, r, U)};
    };
    return FalsePositionSearch(lo, lnT - std::log(rlo), hi, lnT - std::log(rhi), probe, hazard_slope(lo, rlo, U));
}

// Where the term-by-term sum over the orders above the traffic stops: the first order above floor(U) whose
// hazard is below the cut. Every traffic the expansion serves has floor(U) + 1 above the cut (the hazard there
// is about 0.8 / sqrt(U), and counts stop at 2^31) and ten standard deviations higher far below it.
int64_t cut_order(double U) {
    const auto lo = static_cast<int64_t>(U);
    const auto hi = static_cast<int64_t>(uniform_top(U));
    return first_reaching(U, lo, hazard_near(lo, U), hi, hazard_near(hi, U), CUT, true);
}

// The term-by-term sum over the orders 1 .. last, cut at CUT, expressed as the hazard where it stopped.
// `cut`, when given, holds the cut order once known (or -1), for a search that asks again.
Hazard cut_hazard(int64_t last, double U, int64_t* cut = nullptr) {
    if (last <= 0) return {1.0, 0};
    if (U >= UNIFORM_FROM && static_cast<double>(last) > U) {
        // The cut only falls above the traffic, where the expansion gives each order's hazard at once.
        if (static_cast<double>(last) <= uniform_top(U)) {
            const double r = hazard_uniform(static_cast<double>(last), U);
            if (r >= CUT) return {r, last};
        }
        int64_t kc = cut != nullptr && *cut >= 0 ? *cut : cut_order(U);
        if (cut != nullptr) *cut = kc;
        return {hazard_uniform(static_cast<double>(kc), U), kc};
    }
    int64_t K = std::min<int64_t>(last, static_cast<int64_t>(std::min(U, 4.0e18)));
    double r = K > 0 ? hazard_down(K, U) : 1.0;
    // Below the order U the hazard is at least about 1/sqrt(2 pi U), far above the cut for any traffic that
    // whole agents can serve; the cut can only fall above K. The loop is bounded by `last`, and in practice
    // ends within about 6 sqrt(U) + 20 orders of U.
    while (K < last) {
        ++K;
        r = 1 / (1 + static_cast<double>(K) / (U * r));
        if (r < CUT) break;
    }
    return {r, K};
}

// ln Gamma(n + 1) - (n ln n - n) for real n >= 20 by Stirling's series, to rounding.
double stirling_rest(double n) {
    const double n2 = n * n;
    return 0.5 * std::log(2 * std::numbers::pi * n) +
           (1.0 / 12 - (1.0 / 360 - (1.0 / 1260 - 1.0 / (1680 * n2)) / n2) / n2) / n;
}

// ln K! - (K ln K - K), the part of ln K! that stays small, without the shared state of std::lgamma.
double log_factorial_rest(int64_t K) {
    const double n = static_cast<double>(K);
    if (K < 20) {
        double f = 1;
        for (int64_t k = 2; k <= K; ++k) f *= static_cast<double>(k);
        return K == 0 ? 0 : std::log(f) - (n * std::log(n) - n);
    }
    return stirling_rest(n);
}

}  // namespace

double LnFactorial(int64_t K) {
    const double n = static_cast<double>(K);
    return (K == 0 ? 0 : n * std::log(n) - n) + log_factorial_rest(K);
}

namespace {

// ln r(M) from the hazard h where the walk stopped (at M itself, or below it deep in the tail, where the
// hazard moves on by the Poisson term ratio U / K per order).
double ln_hazard_from(Hazard h, int64_t M, double U) {
    const double ln_r = std::log(h.r);
    if (h.K == M) return ln_r;
    return ln_r + static_cast<double>(M - h.K) * std::log(U) - (LnFactorial(M) - LnFactorial(h.K));
}

}  // namespace

void HAZARDSTART(HazardWalk& w, double MEAN) {
    w = HazardWalk{};
    w.MEAN = MEAN;
    w.base = static_cast<int64_t>(std::min(MEAN, 4.0e18));
    w.rbase = -1;  // summed when first needed: counts below the traffic never need it
}

double HAZARDAT(HazardWalk& w, int64_t K) {
    if (K <= 0) return 1;
    const double U = w.MEAN;
    if (K < w.base) return hazard_down(K, U);
    // Beyond ten standard deviations (and 40 orders) above the traffic P(N <= K) is 1 to within e^-50: the
    // hazard is the Poisson probability itself, taken directly instead of walked to.
    if (static_cast<double>(K) > uniform_top(U)) return std::exp(LOGPOISSON(K, U));
    if (U >= UNIFORM_FROM) return hazard_uniform(static_cast<double>(K), U);
    if (w.rbase < 0) w.rbase = w.base > 0 ? hazard_down(w.base, U) : 1.0;
    // Start from the highest order already reached at or below K.
    int64_t k = w.base;
    double r = w.rbase;
    for (int i = 0; i < w.n; ++i)
        if (w.K[i] <= K && w.K[i] > k) {
            k = w.K[i];
            r = w.r[i];
        }
    while (k < K && r > 0) {
        ++k;
        r = 1 / (1 + static_cast<double>(k) / (U * r));
        if (r < 1e-300) r = 0;
    }
    w.K[w.next] = K;
    w.r[w.next] = r;
    w.next = (w.next + 1) % HAZARD_MEMO;
    if (w.n < HAZARD_MEMO) ++w.n;
    return r;
}

namespace {

// Where LNPOISSONHAZARD stops walking: P(N <= K) is 1 to within the hazard's share, or the recurrence's quotient
// would leave the double range.
bool ln_tail_reached(double r, double U) { return !(r > 1e-30 && U * r > 1e-250); }

void walk_start(PoissonWalk& w, double MEAN, bool ln_tail) {
    w = PoissonWalk{};
    w.MEAN = MEAN;
    w.ln_tail = ln_tail;
    w.base = static_cast<int64_t>(std::min(MEAN, 4.0e18));
    if (MEAN >= UNIFORM_FROM) return;  // every order is taken directly: nothing to walk from
    w.K[0] = w.base;
    w.r[0] = w.base > 0 ? hazard_down(w.base, MEAN) : 1.0;
    w.n = 1;
    w.next = 1;
    // The tail rule is checked before each step, the cut after it.
    if (ln_tail && ln_tail_reached(w.r[0], MEAN)) {
        w.stopK = w.base;
        w.rstop = w.r[0];
    }
}

// The order and hazard where the single call's upward walk from floor(MEAN) ends for M >= floor(MEAN): the same
// steps, resumed from the highest order already reached at or below M (entries hold orders the sum had not yet
// stopped at, so it goes on from each).
Hazard walk_to(PoissonWalk& w, int64_t M) {
    if (w.stopK >= 0 && M >= w.stopK) return {w.rstop, w.stopK};
    int64_t k = -1;
    double r = 1;
    for (int i = 0; i < w.n; ++i)
        if (w.K[i] <= M && w.K[i] > k) {
            k = w.K[i];
            r = w.r[i];
        }
    const double U = w.MEAN;
    while (k < M) {
        ++k;
        r = 1 / (1 + static_cast<double>(k) / (U * r));
        if (w.ln_tail ? ln_tail_reached(r, U) : r < CUT) {
            w.stopK = k;
            w.rstop = r;
            return {r, k};
        }
    }
    w.K[w.next] = k;
    w.r[w.next] = r;
    w.next = w.next + 1 == WALK_MEMO ? 1 : w.next + 1;  // entry 0, the start, is never overwritten
    if (w.n < WALK_MEMO) ++w.n;
    return {r, k};
}

}  // namespace

void CUTWALKSTART(PoissonWalk& w, double MEAN) { walk_start(w, MEAN, false); }

void LNHAZARDSTART(PoissonWalk& w, double MEAN) { walk_start(w, MEAN, true); }

double CUTLOSSAT(PoissonWalk& w, int32_t M) {
    if (M <= 0) return 1;
    if (M < w.base || w.MEAN >= UNIFORM_FROM) return cut_hazard(M, w.MEAN, &w.stopK).r;
    return walk_to(w, M).r;
}

double LNHAZARDAT(PoissonWalk& w, int64_t M) {
    if (M <= 0) return 0;
    if (M < w.base || w.MEAN >= UNIFORM_FROM) return LNPOISSONHAZARD(M, w.MEAN);
    const Hazard h = walk_to(w, M);
    return ln_hazard_from(h, M, w.MEAN);
}

namespace {

// ln(MEAN^k e^-MEAN / Gamma(k + 1)) given the rest of ln Gamma(k + 1), with k ln(MEAN / k) - (MEAN - k) formed
// without cancelling the large terms.
double log_poisson(double k, double MEAN, double rest) {
    const double d = (MEAN - k) / k;
    // Near the mean the two large terms of k ln(1 + d) - (MEAN - k) cancel; the series form does not.
    if (std::fabs(d) <= 0.3) return k * log1pmx(d) - rest;
    return k * std::log1p(d) - (MEAN - k) - rest;
}

}  // namespace

double LOGPOISSON(int64_t K, double MEAN) {
    if (K == 0) return -MEAN;
    return log_poisson(static_cast<double>(K), MEAN, log_factorial_rest(K));
}

double LOGPOISSONREAL(double B, double X) { return log_poisson(B, X, stirling_rest(B)); }

double POISSONRATIO(int32_t M, double MEAN) {
    if (MEAN == 0) return 1;
    if (M <= 0) return 0;
    return 1 - cut_hazard(M, MEAN).r;
}

double POISSONLOSS(int32_t M, double MEAN) {
    if (MEAN == 0) return 0;
    if (M <= 0) return 1;
    return cut_hazard(M, MEAN).r;
}

namespace {

// The fewest counts in 1 .. hi whose loss is at most P (MEAN = U), given that hi's is. A count below U (1 - P)
// carries less than the traffic it loses, so its loss exceeds P; 0 agents lose everything.
int64_t fewest_below(double P, double U, int64_t hi, int64_t reach) {
    const auto loss = [&](int64_t m) { return m > 0 ? hazard_down(m, U) : 1.0; };
    int64_t lo = std::clamp<int64_t>(static_cast<int64_t>(Ceil(U * (1 - P))) - 1, 0, hi - 1);
    const double rlo = lo > 0 ? loss(lo) : 1.0;
    if (lo > 0 && rlo <= P) lo = 0;
    // The answer lies a little above U (1 - P) however large the traffic. Carried up from there by the
    // recurrence (close to the sums but not bit for bit), the loss names a candidate within a few standard
    // deviations; the sums at it and just below it confirm it, so the answer is the one the sums give.
    if (lo > 0) {
        double r = rlo;
        for (int64_t K = lo + 1; K < hi && K - lo <= reach; ++K) {
            r = 1 / (1 + static_cast<double>(K) / (U * r));
            if (r > P) continue;
            if (loss(K) <= P && (K - 1 == lo || loss(K - 1) > P)) return K;
            break;
        }
    }
    // Otherwise steps that double from U (1 - P) close in on it, then halving.
    for (int64_t step = 1; lo + step < hi; step *= 2) {
        if (loss(lo + step) <= P) {
            hi = lo + step;
            break;
        }
        lo += step;
    }
    while (hi - lo >= 2) {
        const int64_t m = lo + (hi - lo) / 2;
        (loss(m) <= P ? hi : lo) = m;
    }
    return hi;
}

// The count U + b sqrt(U) at which the loss falls to P by the heavy-traffic (Halfin-Whitt) limit
//     loss(U + b sqrt(U)) = phi(b) / (sqrt(U) Phi(b)) (1 + O(1 / sqrt(U))),
// with phi / Phi = sqrt(2 / pi) / erfcx(-b / sqrt(2)): a count or two from the answer. Far into overload
// (U P^2 >= 16) the loss at K = a U is (1 - a) (1 + a / (U (1 - a)^2)) to O(1 / U^2) instead, whose root lies
// within a count of U (1 - e), e = (P + sqrt(P^2 - 4 (1 - P) / U)) / 2.
double loss_guess(double P, double U) {
    if (U * P * P >= 16) return U * (1 - (P + std::sqrt(P * P - 4 * (1 - P) / U)) / 2);
    const double v = std::sqrt(2 / std::numbers::pi) / (P * std::sqrt(U));  // erfcx(z) = v, z = -b / sqrt(2)
    // Started from erfcx's behaviour on either side (2 e^(z^2) far below 0, 1 / (z sqrt(pi)) far above, the
    // tangent at 0 between), Newton steps on ln erfcx, which is nearly straight, until z moves by less than a
    // tenth of a count (z sqrt(2 U) counts from the traffic).
    const double rpi = 1 / std::sqrt(std::numbers::pi);
    double z = v > 3 ? -std::sqrt(std::log(v / 2)) : v < 0.3 ? rpi / v : (1 - v) / (2 * rpi);
    const double settled = 0.1 / std::sqrt(2 * U);
    for (int i = 0; i < 8; ++i) {
        z = std::max(z, -7.9);
        const double e = Erfcx(z);
        const double step = std::log(e / v) / (2 * z - 2 * rpi / e);
        z -= step;
        if (std::fabs(step) < settled) break;
    }
    return U - std::numbers::sqrt2 * z * std::sqrt(U);
}

// POISSONLOSS_FEWEST where the expansion gives every order's loss at a fixed cost: a guessed count and searches
// on the loss itself instead of walks by the recurrence.
// A count found, as the searches below return it.
Result Count(int64_t m) { return {static_cast<double>(m), OK}; }

Result fewest_uniform(double P, double U) {
    const auto K0 = static_cast<int64_t>(U);
    if (P >= CUT && P < 1) {
        // A target at or above the cut is met short of it, by the first count whose own loss meets it; ten
        // standard deviations above the traffic (where the Poisson probability stands for the loss) surely
        // does. From the guess, one Newton step on ln(loss) by the recurrence's slope names the candidate;
        // the losses at it and just below it settle the answer, as the losses are monotone. Where they do
        // not, the bracketed search goes on from the counts they bound.
        const auto hi = static_cast<int64_t>(uniform_top(U));
        const double lnP = std::log(P);
        const double guess = loss_guess(P, U);
        const int64_t g = std::isfinite(guess) ? std::clamp<int64_t>(static_cast<int64_t>(guess), 1, hi - 1) : K0;
        const double rg = hazard_near(g, U);
        const double move = (std::log(rg) - lnP) / hazard_slope(g, rg, U);  // counts up to the crossing
        const int64_t c = std::clamp<int64_t>(g + static_cast<int64_t>(std::ceil(move)), 1, hi);
        const double rc = c == g ? rg : hazard_near(c, U);
        if (rc <= P) {
            const double below = c - 1 == g ? rg : c > 1 ? hazard_near(c - 1, U) : 1.0;
            if (below > P) return Count(c);
            // Past the answer: back to the guess when it lies below it, else to a count below U (1 - P), which
            // carries less than the traffic it loses, so that its loss exceeds P.
            if (rg > P) return Count(first_reaching(U, g, rg, c - 1, below, P, false));
            int64_t lo = std::clamp<int64_t>(static_cast<int64_t>(Ceil(U * (1 - P))) - 1, 0, c - 2);
            double rlo = hazard_near(lo, U);
            if (lo > 0 && rlo <= P) lo = 0, rlo = 1;
            return Count(first_reaching(U, lo, rlo, c - 1, below, P, false));
        }
        return Count(first_reaching(U, c, rc, hi, std::exp(LOGPOISSON(hi, U)), P, false));
    }
    const double r0 = hazard_uniform(static_cast<double>(K0), U);
    if (r0 > P) {
        // Above the traffic the losses fall until the cut, whose loss every higher count keeps: below the cut's
        // threshold only the cut order's own loss can meet the target.
        const int64_t kc = cut_order(U);
        return hazard_uniform(static_cast<double>(kc), U) <= P ? Count(kc) : Fail(ITERATIONS_EXCEEDED);
    }
    // A count below U (1 - P) carries less than the traffic it loses, so its loss exceeds P.
    int64_t lo = std::clamp<int64_t>(static_cast<int64_t>(Ceil(U * (1 - P))) - 1, 0, K0 - 1);
    double rlo = hazard_near(lo, U);
    if (lo > 0 && rlo <= P) {
        lo = 0;
        rlo = 1;
    }
    return Count(first_reaching(U, lo, rlo, K0, r0, P, false));
}

}  // namespace

Result POISSONLOSS_FEWEST(double P, double U) {
    if (U >= UNIFORM_FROM && U < static_cast<double>(INT32_MAX)) return fewest_uniform(P, U);
    const int64_t K0 = std::min<int64_t>(INT32_MAX, static_cast<int64_t>(std::min(U, 4.0e18)));
    const auto loss = [&](int64_t m) { return m > 0 ? hazard_down(m, U) : 1.0; };
    // Formed in doubles first: a hostile traffic (1e300 erlangs) must not overflow the integer counts.
    const double reach_d = std::min(4 * std::sqrt(U) + 32, 4.0e18);
    const int64_t reach = static_cast<int64_t>(reach_d);
    // A target that puts the answer well below the traffic is settled there, where each sum is short, without
    // the sum at U, which costs a few square roots of U: a count a few standard deviations above U (1 - P)
    // that meets the target bounds the search.
    if (K0 > 0) {
        const double bound_d = Ceil(U * (1 - P)) + reach_d;
        if (bound_d < static_cast<double>(K0 - reach)) {
            const int64_t bound = static_cast<int64_t>(bound_d);
            if (loss(bound) <= P) return Count(fewest_below(P, U, bound, reach));
        }
    }
    // Above the order K0 = min(trunc U, INT32_MAX) the loss of every count is the hazard at K0 carried upward,
    // exactly as cut_hazard forms it, so walking up gives each count's loss to the bit.
    const double r0 = K0 > 0 ? hazard_down(K0, U) : 1.0;
    if (r0 > P) {
        double r = r0;
        for (int64_t K = K0 + 1; K <= INT32_MAX; ++K) {
            r = 1 / (1 + static_cast<double>(K) / (U * r));
            if (r <= P) return Count(K);
            if (r < CUT) return Fail(ITERATIONS_EXCEEDED);  // every higher count has this same loss
        }
        return Fail(ITERATIONS_EXCEEDED);
    }
    // At or below K0 each count has a sum of its own. Walk down by the reversed recurrence (not bit-exact, and
    // only for a few standard deviations) to find where the loss first exceeds P, then confirm with the sums.
    int64_t K = K0;
    double r = r0;
    while (K > 0 && K0 - K < reach) {
        const double below = static_cast<double>(K) / (U * (1 / r - 1));
        if (!(below <= P)) break;
        r = below;
        --K;
    }
    if (K0 - K < reach) {
        if (K == K0 || loss(K) <= P) {
            if (loss(K - 1) > P) return Count(K);
        }
    }
    return Count(fewest_below(P, U, K0, reach));
}

void POISSONRATIOPLUS(double LAMBDA, double TS, int32_t M, double& RATIO, double& P0, double& PM) {
    const double U = TS * LAMBDA;
    if (U == 0) {
        RATIO = 1;
        P0 = 1;
        PM = 0;
        return;
    }
    const double RHO = U / M;
    const Hazard h = cut_hazard(static_cast<int64_t>(M) - 1, U);
    // With the sum S of the terms up to the cut and the last term T: PM / S = (U / M) (T / S).
    const double pm_over_s = U / M * h.r;
    RATIO = 1 / (1 + pm_over_s);
    // 1 / S = (T / S) * K! / U^K, taken through logarithms: it underflows to 0 long before it overflows.
    const double inv_s = h.r * std::exp(LnFactorial(h.K) - static_cast<double>(h.K) * std::log(U));
    // A stable queue adds the waiting states, PM / (1 - RHO), to the normalising sum.
    const double grow = 1 - RHO > 0 ? 1 + pm_over_s / (1 - RHO) : 1;
    P0 = inv_s / grow;
    PM = pm_over_s / grow;
}


double LNPOISSONHAZARD(int64_t M, double U) {
    if (M <= 0) return 0;
    if (U >= UNIFORM_FROM && static_cast<double>(M) > U) {
        // Past ten standard deviations P(N <= M) is 1 to within e^-50: the hazard is the Poisson probability.
        if (static_cast<double>(M) > uniform_top(U)) return LOGPOISSON(M, U);
        return std::log(hazard_uniform(static_cast<double>(M), U));
    }
    int64_t K = std::min<int64_t>(M, static_cast<int64_t>(std::min(U, 4.0e18)));
    double r = K > 0 ? hazard_down(K, U) : 1.0;
    // Above the order U the hazard falls like a Gaussian tail: below 1e-30 within about 12 sqrt(U) orders (at
    // once for traffic too small for the recurrence's quotient).
    // From there P(N <= K) is 1 to within that share, so the hazard is P(N = K) / P(N <= K_then) and moves on
    // by the Poisson term ratio alone, U / K per order, summed in logarithms.
    while (K < M && !ln_tail_reached(r, U)) {
        ++K;
        r = 1 / (1 + static_cast<double>(K) / (U * r));
    }
    return ln_hazard_from({r, K}, M, U);
}

namespace {

// ln P(N <= K) for K < U, through the hazard: deep in the lower tail it keeps its relative precision.
double ln_lower_tail(int64_t K, double U) { return LOGPOISSON(K, U) - LNPOISSONHAZARD(K, U); }

}  // namespace

double LNPOISSONCDF(int64_t K, double U) {
    if (K < 0) return -std::numeric_limits<double>::infinity();
    // Above the mean the distribution function is 1 less a small upper tail, formed directly.
    if (static_cast<double>(K) + 1 > U) return std::log1p(-std::exp(LNPOISSONUPPER(K + 1, U)));
    return ln_lower_tail(K, U);
}

namespace {

// ln P(b, x) - ln(x^b e^-x / Gamma(b + 1)) for b > x: the regularised lower incomplete gamma over its leading
// term, from the same expansion as the hazard where it serves (with eta < 0 both of its parts are small and
// formed directly, so far tails keep their relative precision), else the sum of the term ratios onward, which
// fall at least as fast as x / b: a few dozen terms above 2.5 x, and below 1,000 at most a few hundred.
double ln_lower_gamma_over_term(double b, double x) {
    if (x >= UNIFORM_FROM && b <= 2.5 * x) {
        const double eta = eta_of((x - b) / b);
        const double S = std::sqrt(std::numbers::pi * b / 2) * Erfcx(-eta * std::sqrt(b / 2)) - temme_sum(b, eta);
        return std::log(gamma_star(b) * S);
    }
    double t = 1, sum = 1;
    for (int j = 1; j <= 4096; ++j) {
        t *= x / (b + j);
        sum += t;
        if (t < 1e-18 * sum) break;
    }
    return std::log(sum);
}

}  // namespace

double LNPOISSONUPPER(int64_t K, double U) {
    if (K <= 0) return 0;
    const double k = static_cast<double>(K);
    // Up to the mean the upper tail holds at least about half the weight: 1 minus the lower tail loses nothing.
    if (k <= U) return std::log1p(-std::exp(ln_lower_tail(K - 1, U)));
    return LOGPOISSON(K, U) + ln_lower_gamma_over_term(k, U);
}

double LNGAMMAPOVERTERM(double B, double X) { return ln_lower_gamma_over_term(B, X); }

double LOGPOISSONSHIFT(double B, double M, double LNXB) {
    // ln(Gamma(B + M + 1) / Gamma(B + 1)) = M ln B + B ((1 + u) ln(1 + u) - u) + M + the rests' difference,
    // u = M / B, with (1 + u) ln(1 + u) - u = (1 + u) (ln(1 + u) - u) + u^2 free of the cancellation at small u.
    const double u = M / B;
    const double l1pmx = std::fabs(u) <= 0.3 ? log1pmx(u) : std::log1p(u) - u;
    return M * LNXB - B * ((1 + u) * l1pmx + u * u) - (stirling_rest(B + M) - stirling_rest(B));
}

double LNGAMMAP(double B, double X) {
    if (B > X) return LOGPOISSONREAL(B, X) + ln_lower_gamma_over_term(B, X);
    // Far below the mean the upper part Q(B, X) is under e^-46: P is 1 to rounding.
    if (X > 2.3 * B) return 0;
    // Q(B, X) = P(N = B - 1) / r(B - 1) in the hazard's terms, at a real order.
    return std::log1p(-std::exp(LOGPOISSONREAL(B - 1, X) - std::log(hazard_uniform(B - 1, X))));
}

}  // namespace keln
