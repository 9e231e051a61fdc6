/*
 * Erlang B's raw evaluations: the offered traffic U = LAMBDA * TS feeds the Poisson loss routines,
 * and the steady state derives the carried rate and loads from that loss.
 */
#include "models/erlang_b/formulas.h"

#include "codes/codes.h"
#include "numerics/poisson.h"

namespace keln {

void ELGB_CALC(double LAMBDA, double TS, int32_t M, ElgbState& S) {
    const double U = LAMBDA * TS;
    S.PLOSS = POISSONLOSS(M, U);
    S.ARVRTE = (1 - S.PLOSS) * LAMBDA;
    S.RHOF = U / M;
    // Only the calls that are not lost occupy agents: with U = 2, M = 2 and PLOSS = 0.4, RHOF is 1
    // and RHO is 0.6.
    S.RHO = (1 - S.PLOSS) * S.RHOF;
}

double ELGB_LOSS(double LAMBDA, double TS, int32_t M) { return POISSONLOSS(M, LAMBDA * TS); }

Result ELGB_AGTSFORLOSS(double TGTPLOSS, double LAMBDA, double TS) {
    const double U = TS * LAMBDA;
    if (!(U > 0) || TGTPLOSS >= 1) return {0, OK};
    return POISSONLOSS_FEWEST(TGTPLOSS, U);
}

}  // namespace keln
