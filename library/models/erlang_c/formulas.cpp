#include "models/erlang_c/formulas.h"

#include <cmath>

#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "numerics/search.h"

namespace keln {

void ELGC_CALC(double LAMBDA, double TS, int32_t M, ElgcState& S) {
    S.U = TS * LAMBDA;
    S.RHOF = S.U / M;
    S.VALID = S.RHOF < 1;
    if (!S.VALID) return;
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
}

namespace {

// The wait distribution at T of a stable queue (U < M), given the ratio R = POISSONRATIO(M, U).
double wait_cdf(double T, double U, double TS, int32_t M, double R) {
    const double RHO = U / M;
    const double C = (1 - R) / (1 - R * RHO);
    return 1 - C * std::exp(-(M - U) * T / TS);
}

}  // namespace

double ELGC_WAITCDF(double T, double LAMBDA, double TS, int32_t M, bool& VALID) {
    VALID = false;
    if (M == 0) {
        VALID = true;
        return 0;
    }
    const double U = TS * LAMBDA;
    if (U / M >= 1) return 0;
    VALID = true;
    return wait_cdf(T, U, TS, M, POISSONRATIO(M, U));
}

int32_t ELGC_AGTSFORSLVL(double TGTAPCT, double TGTATME, double LAMBDA, double TS, int32_t& code) {
    code = OK;
    const double TGTP = TGTAPCT / 100;
    const double U = TS * LAMBDA;
    if (U <= 0) return 0;
    // No whole count above the traffic fits in 32 bits.
    if (!(U + 0.001 < static_cast<double>(INT32_MAX))) {
        code = ITERATIONS_EXCEEDED;
        return 0;
    }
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
    AgentSearchResult r = AgentSearch(MLOW, PLOW >= TGTP, [&](int32_t m) { return level(m) >= TGTP; });
    code = r.code;
    return r.agents;
}

}  // namespace keln
