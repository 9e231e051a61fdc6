#include "models/erlang_b/formulas.h"

#include "codes/codes.h"
#include "numerics/poisson.h"

namespace keln {

void ELGB_CALC(double LAMBDA, double TS, int32_t M, ElgbState& S) {
    const double U = LAMBDA * TS;
    S.PLOSS = POISSONLOSS(M, U);
    S.ARVRTE = (1 - S.PLOSS) * LAMBDA;
    S.RHOF = U / M;
    S.RHO = (1 - S.PLOSS) * S.RHOF;
}

double ELGB_LOSS(double LAMBDA, double TS, int32_t M) { return POISSONLOSS(M, LAMBDA * TS); }

int32_t ELGB_AGTSFORLOSS(double TGTPLOSS, double LAMBDA, double TS, int32_t& code) {
    code = OK;
    const double U = TS * LAMBDA;
    if (!(U > 0) || TGTPLOSS >= 1) return 0;
    const int64_t m = POISSONLOSS_FEWEST(TGTPLOSS, U);
    if (m < 0) {
        code = ITERATIONS_EXCEEDED;
        return 0;
    }
    return static_cast<int32_t>(m);
}

}  // namespace keln
