// The reneging evaluation (RNEG_CALC): the exact birth-death chain in which every waiting caller leaves at rate
// DELTA. Its states above M relative to p(M) are WSERIES, the sum over r of the products X THETA / (THETA + k),
// k = 1 .. r (RHOF = X, THETA = M MU / DELTA): walked from the first term that counts, or over a long run in
// closed form as a difference of regularised incomplete gammas (wseries_closed). RNEG_CALC forms the chain's
// measures from it and the Poisson hazard of the states below M.
#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "models/nomek/formulas.h"
#include "models/nomek/terms.h"
#include "numerics/bracket.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"

namespace keln {

namespace nomek {

namespace {

// Series whose terms spread over more states than this are summed in closed form rather than walked.
constexpr double LONG_SERIES = 2048;

// (r + 1) THETA / (THETA + r + 1), the weight of the term of order r in the flow, without forming (r + 1) THETA,
// which patience near the double range would overflow.
double flow_weight(int64_t r, double THETA) {
    const double n = static_cast<double>(r) + 1;
    return n / (1 + n / THETA);
}

// The flow from the sums of a series stopped after order R, whose term T the stop rule took in last: `summed`,
// the flow of the orders it took in, or `difference`, THETA (X S - TAIL) / X. The difference is the flow
// balance of the chain cut at R, exact for it, and carries X T THETA in place of the orders left off: most of
// the flow where patience is long and few callers abandon, past any bound as the patience grows. The sum misses
// those orders, which past the peak fall nearly geometrically, by q = X THETA / (THETA + R + 1), with nearly
// the weight of order R: where that tail weighs less than the difference's stand-in for it, the sum and its
// tail serve; elsewhere (the callers abandon about as fast as they arrive) the difference does.
double flow_of(double X, double THETA, int64_t R, double T, double summed, double difference) {
    const double rest = static_cast<double>(R) + 1 + THETA * (1 - X);  // (THETA + R + 1) (1 - q)
    const double weight = flow_weight(R, THETA);
    if (!(rest > 0) || !(weight * X < rest)) return difference;
    return summed + T * weight * (X * THETA / rest);
}

// WSERIES over a long run at once. With x = X THETA and a = THETA its terms are
//     T(r) = x^r Gamma(a + 1) / Gamma(a + r + 1) = p(a + r) / p(a),  p(b) = x^b e^-x / Gamma(b + 1),
// so every partial sum is a difference of regularised incomplete gammas,
//     T(0) + ... + T(R) = (P(a, x) - P(a + R + 1, x)) / p(a),
// each to full relative precision, and all of it is taken relative to the peak term p(b), b = a + rpk, so that
// no large logarithm is formed. The stop rule is the walk's own: the sum ends at the first term under ACC of
// the sum so far. Such terms lie past the peak (before it every term is at least 1 / sqrt(x) of the sum, and
// WSERIES keeps x below 10^8 for X < 1), where the ratio only falls; the stop is bracketed by doubling from the
// peak and then halved down. Terms below the walk's first state are included: they are under e^-50.
void wseries_closed(double X, double THETA, double ACC, int64_t rpk, int64_t rlo, Scaled& r) {
    const double x = X * THETA, a = THETA, peak = static_cast<double>(rpk), b = a + peak;
    const double ln_xb = std::log(X) - std::log1p(peak / a);  // ln(x / b)
    // ln(P(a, x) / p(b)): below the peak P(a, x) is most of 1, at it the term over p(a) is small
    const double head = rpk == 0 ? LNGAMMAPOVERTERM(a, x) : LNGAMMAP(a, x) - LOGPOISSONREAL(b, x);
    // The sum up to k over p(b), past the peak.
    const auto sum_to = [&](double k) {
        return std::exp(head) - std::exp(LOGPOISSONSHIFT(b, k + 1 - peak, ln_xb) + LNGAMMAPOVERTERM(a + k + 1, x));
    };
    const double lnACC = std::log(ACC);
    const auto stopped = [&](double k) { return LOGPOISSONSHIFT(b, k - peak, ln_xb) < lnACC + std::log(sum_to(k)); };
    const double start = static_cast<double>(std::max(rpk, rlo + 1));
    const double last = static_cast<double>(rlo + NMKC_MAX_TERMS);
    const double width = X < 1 ? std::min(std::sqrt(x), 1 / -std::log(X)) : std::sqrt(x);
    double lo = start, step = std::max(1.0, std::floor(width / 4)), hi = std::min(lo + step, last);
    while (!stopped(hi)) {
        if (hi >= last) {
            r.code = ITERATIONS_EXCEEDED;
            return;
        }
        lo = hi;
        step *= 2;
        hi = std::min(lo + step, last);
    }
    if (lo == start && stopped(lo)) hi = lo;
    hi = HalveDown({lo, hi, 0, true}, [&](double k, double&) { return stopped(k); }).J;
    r.L = rpk == 0 ? 0 : LOGPOISSONSHIFT(a, peak, std::log(X));
    r.S = sum_to(hi);
    r.TAIL = r.S - std::exp(-r.L);
    // Only the difference is at hand here (where the flow is a small part of it, WSERIES keeps x below 10^8,
    // and its rounding stays below 1e-6 of the flow); less the last term's stand-in for the orders left off, it
    // is the flow of the orders taken in.
    const double last_term = std::exp(LOGPOISSONSHIFT(b, hi - peak, ln_xb));
    const double difference = std::max(0.0, THETA * (X * r.S - r.TAIL) / X);
    r.MOMENT = flow_of(X, THETA, static_cast<int64_t>(hi), last_term,
                       std::max(0.0, difference - THETA * last_term), difference);
}

}  // namespace

}  // namespace nomek

Scaled WSERIES(double X, double THETA, double ACC) {
    Scaled r;
    // The step ratio X THETA / (THETA + k) is at least 1 up to k = THETA (X - 1); around that peak the terms
    // spread over about sqrt(X THETA) states.
    const double rstar = X * THETA / (THETA + 1) > 1 ? std::floor(THETA * (X - 1)) : 0;
    if (!(rstar < static_cast<double>(NMKC_MAX_TERMS))) {
        r.code = ITERATIONS_EXCEEDED;
        return r;
    }
    // Past the peak the terms fall at least as fast as X^r (and as a Gaussian of width sqrt(X THETA)).
    const double fall = std::min(X < 1 ? 50 / -std::log(X) : HUGE_VAL, nomek::SPREAD * std::sqrt(X * THETA));
    if (!(fall < static_cast<double>(NMKC_MAX_TERMS))) {
        r.code = ITERATIONS_EXCEEDED;
        return r;
    }
    const double rlo_d = std::max(0.0, rstar - std::ceil(nomek::SPREAD * std::sqrt(X * THETA)) - 2);
    const int64_t rlo = static_cast<int64_t>(rlo_d), rpk = static_cast<int64_t>(rstar);
    // The closed form's flow is a difference that THETA multiplies. Below the agents' capacity (X < 1) the flow
    // is a small part of it, and from x = 10^8 on it would lose more than 1e-6 of the flow (3e-4 at 5*10^9): a
    // walk serves there (patience so long that the series is nearly X^r, cut off by X alone).
    if (THETA >= 20 && X * THETA >= POISSON_UNIFORM_FROM && (X >= 1 || X * THETA < 1e8) &&
        rstar - rlo_d + fall >= nomek::LONG_SERIES) {
        nomek::wseries_closed(X, THETA, ACC, rpk, rlo, r);
        return r;
    }
    // ln of the term at the peak over the term at rlo, then the term at rlo itself.
    double rise = 0;
    for (int64_t k = rlo + 1; k <= rpk; ++k) rise += std::log(X * THETA / (THETA + static_cast<double>(k)));
    r.L = rise;
    // The ten-digit ln Gamma sets only the scale of the sum here, never where it stops: its error of about 2e-10
    // reaches 1 / W and p(0) as such.
    if (rlo > 0) r.L += rlo_d * std::log(X * THETA) - (LnGamma(THETA + rlo_d + 1) - LnGamma(THETA + 1));
    double T = std::exp(-rise);
    double S = T, TAIL = rlo > 0 ? T : 0;
    // One division a term, off the chain of products: THETA / (THETA + k) is both the step's ratio over X and,
    // times k, the flow weight of the term before. With patience far beyond the service times a walk takes
    // 50 / (1 - X) terms, 10^5 and more near the agents' capacity.
    double MOMENT = 0;
    int64_t last = rlo;
    for (int64_t k = rlo + 1;; ++k) {
        if (k - rlo > NMKC_MAX_TERMS) {
            r.code = ITERATIONS_EXCEEDED;
            return r;
        }
        const double g = THETA / (static_cast<double>(k) + THETA);
        MOMENT = MOMENT + T * (static_cast<double>(k) * g);
        T = T * (X * g);
        S = S + T;
        TAIL = TAIL + T;
        last = k;
        if (T < ACC * S) break;
    }
    MOMENT = MOMENT + T * nomek::flow_weight(last, THETA);
    r.S = S;
    r.TAIL = TAIL;
    r.MOMENT = nomek::flow_of(X, THETA, last, T, MOMENT, std::max(0.0, THETA * (X * S - TAIL) / X));
    return r;
}

void RNEG_CALC(double LAMBDA, double TS, int32_t M, double MEANTLCE, RnegCalc& R, int32_t& code) {
    R = RnegCalc{};
    const double U = TS * LAMBDA;
    if (U <= 0) return;
    if (M <= 0) {
        // Nobody is answered: every caller waits out its patience, and the waiting callers are Poisson.
        R.PA = 1;
        R.ED = 1;
        R.LW = LAMBDA * MEANTLCE;
        R.TW = MEANTLCE;
        R.TWD = MEANTLCE;
        R.P0 = std::exp(-R.LW);
        return;
    }
    const double RHOF = U / M;
    const double THETA = MEANTLCE * M / TS;
    if (!std::isfinite(THETA)) {  // patience beyond the double range: the states spread beyond any bound
        code = ITERATIONS_EXCEEDED;
        return;
    }
    const double B = 1 - POISSONRATIO(M, U);
    const Scaled W = WSERIES(RHOF, THETA, 1e-7);
    if (W.code != OK) {
        code = W.code;
        return;
    }
    // 1 / W and 1 - 1 / W, each without cancellation. Z THETA = RHOF THETA - THETA (1 - 1 / W) is the mean
    // queue of the delayed states, taken from the series' own sum rather than that difference (Z is RHOF times
    // the chance that a delayed caller abandons, at least RHOF / (THETA + 1)).
    const double invW = W.L > nomek::EXP_LIMIT ? 0 : std::exp(-W.L) / W.S;
    const double one_minus_invW = W.TAIL / W.S;
    const double ZTHETA = RHOF * (W.MOMENT / W.S);
    const double Z = ZTHETA / THETA;
    R.ED = B / (one_minus_invW * B + invW);
    R.PA = M * Z * R.ED / U;
    R.LS = U * (1 - R.PA);
    R.LW = ZTHETA * R.ED;
    R.TW = R.LW / LAMBDA;
    // Where RHOF underflows to 0, so does Z; their ratio tends to 1 / (THETA + 1), the chance that the one
    // caller in the queue abandons before an agent frees up.
    R.TWD = RHOF > 0 ? ZTHETA / LAMBDA : TS * THETA / (M * (THETA + 1));
    // 1 / p(0) = (U^M / M!) (P(N < M) / P(N = M) + W), in logarithms.
    const double lnr = LNPOISSONHAZARD(M, U);
    const double ln_below = -lnr + std::log(-std::expm1(lnr));
    R.P0 = std::min(1.0, std::exp(LnFactorial(M) - M * std::log(U) - LogAddExp(ln_below, std::log(W.S) + W.L)));
}

}  // namespace keln
