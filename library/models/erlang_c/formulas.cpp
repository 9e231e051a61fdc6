#include "models/erlang_c/formulas.h"

#include <cmath>

#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "numerics/search.h"

namespace keln {

int32_t ELGC_CALC(double LAMBDA, double TS, int32_t M, ElgcState& S) {
    S.U = TS * LAMBDA;
    S.RHOF = S.U / M;
    if (!(S.RHOF < 1)) return OVERLOADED;
    double R;
    POISSONRATIOPLUS(LAMBDA, TS, M, R, S.P0, S.PM);
    const double C = (1 - R) / (1 - R * S.RHOF);
    S.PDLY = C;
    S.PZW = 1 - C;
    S.TW = TS * C / ((1 - S.RHOF) * M);
    // When nobody has to wait (C rounds to 0 for a nearly idle queue) the delay of a waiting call is still
    // defined, by continuity: the same TS / (M - U) that TW / PDLY gives whenever C > 0.
    S.TWD = S.PDLY > 0 ? S.TW / S.PDLY : TS / ((1 - S.RHOF) * M);
    S.LW = C * S.RHOF / (1 - S.RHOF);
    return OK;
}

namespace {

// The probability of waiting in a stable queue (U < M), given the ratio R = POISSONRATIO(M, U).
double delay_probability(double U, int32_t M, double R) { return (1 - R) / (1 - R * (U / M)); }

// The wait distribution at T of a stable queue (U < M), given the ratio R = POISSONRATIO(M, U).
double wait_cdf(double T, double U, double TS, int32_t M, double R) {
    return 1 - delay_probability(U, M, R) * std::exp(-(M - U) * T / TS);
}

}  // namespace

Result ELGC_WAITCDF(double T, double LAMBDA, double TS, int32_t M) {
    if (M == 0) return {0, OK};
    const double U = TS * LAMBDA;
    if (U / M >= 1) return Fail(OVERLOADED);
    return {wait_cdf(T, U, TS, M, POISSONRATIO(M, U)), OK};
}

Result ELGC_AGTSFORSLVL(double TGTAPCT, double TGTATME, double LAMBDA, double TS) {
    const double TGTP = TGTAPCT / 100;
    const double U = TS * LAMBDA;
    if (U <= 0) return {0, OK};
    // No whole count above the traffic fits in 32 bits.
    if (!(U + 0.001 < static_cast<double>(INT32_MAX))) return Fail(ITERATIONS_EXCEEDED);
    // Every count probed lies at or above the traffic, where the ratios of all counts share one downward sum:
    // the walk forms it once for the whole search, and each level is the one ELGC_WAITCDF gives to the bit.
    PoissonWalk walk;
    CUTWALKSTART(walk, U);
    const auto level = [&](int32_t m) {
        if (U / m >= 1) return 0.0;
        return wait_cdf(TGTATME, U, TS, m, 1 - CUTLOSSAT(walk, m));
    };
    const int64_t MLOW = static_cast<int64_t>(Ceil(U + 0.001)) - 1;
    const double PLOW = MLOW == 0 ? 0.0 : level(static_cast<int32_t>(MLOW));
    if (U < POISSON_UNIFORM_FROM || PLOW >= TGTP || !(TGTP < 1)) {
        // Nearby counts share the walk's sums, so small steps from the traffic cost little.
        return AgentSearch(MLOW, PLOW >= TGTP, [&](int32_t m) { return level(m) >= TGTP; });
    }
    // Every count costs the same: bracket the answer in steps of sqrt(U), which it lies a few of above the
    // traffic, then close in by false position on ln(1 - level), which moves almost linearly with the agents.
    // Whether a count meets the target is judged by the level itself, as everywhere.
    const double lnmiss = std::log(1 - TGTP);
    const auto probe = [&](int64_t m) {
        const auto M = static_cast<int32_t>(m);
        const double R = 1 - CUTLOSSAT(walk, M);
        const double gap = lnmiss - (std::log(delay_probability(U, M, R)) - (M - U) * TGTATME / TS);
        return GapProbe{wait_cdf(TGTATME, U, TS, M, R) >= TGTP, gap};
    };
    int64_t lo = MLOW;
    GapProbe plo{false, lnmiss};  // at the traffic every call waits: ln(1 - level) = 0
    const auto step0 = std::max<int64_t>(static_cast<int64_t>(std::sqrt(U)), 1);
    for (int64_t step = step0;; step *= 2) {
        if (lo >= INT32_MAX) return Fail(ITERATIONS_EXCEEDED);
        const int64_t hi = std::min<int64_t>(lo + step, INT32_MAX);
        const GapProbe phi = probe(hi);
        if (phi.meets) return {static_cast<double>(FalsePositionSearch(lo, plo.gap, hi, phi.gap, probe)), OK};
        lo = hi;
        plo = phi;
    }
}

}  // namespace keln
