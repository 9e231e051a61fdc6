#include "numerics/poisson.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keln {

namespace {

constexpr double CUT = 1e-7;

// r(K) summed downward from K, for 0 <= K <= U. The terms relative to order K fall as the order falls, so the
// sum stops once they no longer change it; at most K terms, and about 9 sqrt(U) when K is near U.
double hazard_down(int64_t K, double U) {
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

// The term-by-term sum over the orders 1 .. last, cut at CUT, expressed as the hazard where it stopped.
Hazard cut_hazard(int64_t last, double U) {
    if (last <= 0) return {1.0, 0};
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

}  // namespace

// Without the shared state of std::lgamma.
double LnFactorial(int64_t K) {
    if (K < 20) {
        double f = 1;
        for (int64_t k = 2; k <= K; ++k) f *= static_cast<double>(k);
        return std::log(f);
    }
    const double n = static_cast<double>(K);
    const double n2 = n * n;
    return n * std::log(n) - n + 0.5 * std::log(2 * std::numbers::pi * n) +
           (1.0 / 12 - (1.0 / 360 - (1.0 / 1260 - 1.0 / (1680 * n2)) / n2) / n2) / n;
}

double POISSONRATIO(int32_t M, double MEAN) {
    if (MEAN == 0) return 1;
    if (M <= 0) return 0;
    return 1 - cut_hazard(M, MEAN).r;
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
    int64_t K = std::min<int64_t>(M, static_cast<int64_t>(std::min(U, 4.0e18)));
    double r = K > 0 ? hazard_down(K, U) : 1.0;
    // Above the order U the hazard falls like a Gaussian tail: below 1e-30 within about 12 sqrt(U) orders (at
    // once for traffic too small for the recurrence's quotient).
    // From there P(N <= K) is 1 to within that share, so the hazard is P(N = K) / P(N <= K_then) and moves on
    // by the Poisson term ratio alone, U / K per order, summed in logarithms.
    while (K < M && r > 1e-30 && U * r > 1e-250) {
        ++K;
        r = 1 / (1 + static_cast<double>(K) / (U * r));
    }
    const double ln_r = std::log(r);
    if (K == M) return ln_r;
    return ln_r + static_cast<double>(M - K) * std::log(U) - (LnFactorial(M) - LnFactorial(K));
}

}  // namespace keln
