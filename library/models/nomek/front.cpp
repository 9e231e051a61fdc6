// The balking front routines: BALK_BALKPROB, the state probabilities at M agents from TNNR_TNF and the Poisson
// hazard of the states below M; the measures built on it (BALK_BALKLWTW, BALK_WAITCDF, BALK_BALKABTME and all
// of them at once, BALK_CALC), which hand the sums to state_sums.cpp, answer_time.cpp and abandonment.cpp. The
// agent searches over them are the model's own (routines.cpp), whose probes share one Poisson walk.
#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "models/nomek/balking.h"
#include "models/nomek/formulas.h"
#include "models/nomek/terms.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "numerics/search.h"

namespace keln {

void BALK_BALKPROB(double LAMBDA, double TS, int32_t M, double TLCE, BalkProb& B, PoissonWalk* WALK) {
    B = BalkProb{};
    const double U = TS * LAMBDA;
    if (U <= 0) return;
    if (M <= 0) {
        B.PEMTY = 0;
        B.PJOIN = 0;
        B.PBALK = 1;
        B.PZW = 0;
        B.PDLAY = 1;
        B.W0 = 0;
        return;
    }
    B.RHOF = U / M;
    const QueueTerms Q = nomek::balk_terms(U, TS, M, TLCE);
    B.Q = Q;
    if (!Q.OK) {
        B.code = ITERATIONS_EXCEEDED;
        return;
    }
    const Scaled TF = nomek::tnf(Q, 1e-5);
    if (TF.code != OK) {
        B.code = TF.code;
        return;
    }
    B.TFS = TF.S;
    B.JSTOP = static_cast<int64_t>(TF.J);
    // P(N < M) / P(N = M) = 1 / r(M) - 1 for the reversed hazard r; scaled by e^-L like the queue terms.
    const double lnr = WALK ? LNHAZARDAT(*WALK, M) : LNPOISSONHAZARD(M, U);
    const double ln_below = -lnr - Q.L;
    const double eL = std::exp(-Q.L);
    if (ln_below > nomek::EXP_LIMIT) {
        // p(M) and every queue state are negligible against the states below M: nobody waits.
        B.DEN = HUGE_VAL;
        B.PJOIN = 1;
        B.UTIL = U / M;
        B.PEMTY = std::exp(-U);
        return;
    }
    const double below = std::exp(ln_below) * -std::expm1(lnr);
    B.DEN = B.TFS + below;
    B.QUEUE = true;
    B.PM = eL / B.DEN;
    B.PJOIN = ((B.TFS - eL) / B.RHOF + below) / B.DEN;
    B.PBALK = std::max(0.0, 1 - B.PJOIN);
    B.PZW = below / B.DEN;
    B.PDLAY = B.PJOIN - B.PZW;
    B.W0 = B.PJOIN > 0 ? B.PZW / B.PJOIN : 0;
    B.UTIL = U * B.PJOIN / M;
    // p(0) = e^-U / (P(N <= M) (1 + r (TF - 1))), in logarithms: P(N <= M) = P(N = M) / r.
    const double y = lnr + Q.L;
    const double grow = y < nomek::EXP_LIMIT ? std::log1p(std::exp(y) * B.TFS - std::exp(lnr)) : y + std::log(B.TFS);
    B.PEMTY = std::min(1.0, std::exp(LnFactorial(M) - M * std::log(U) + lnr - grow));
}

void BALK_BALKLWTW(double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, double& LW, double& TW,
                   int32_t& code) {
    (void)TS, (void)M, (void)TLCE;
    nomek::lw_tw(LAMBDA, B, B.Q, LW, TW, code);
}

double BALK_WAITCDF(double X, double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, int32_t& code) {
    (void)TLCE;
    if (TS * LAMBDA <= 0) return 1;
    if (M <= 0) return 0;
    return nomek::wait_cdf(X, TS, M, B, B.Q, code);
}

void BALK_BALKABTME(double WTME, double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, double& CDFA,
                    double& TA, int32_t& code) {
    CDFA = 0;
    TA = 0;
    if (B.PBALK < 1e-4) return;
    if (TS * LAMBDA <= 0) {
        TA = TLCE;
        return;
    }
    nomek::abandon_time(WTME, TS, M, TLCE, B, B.Q, 1e-4, CDFA, TA, code);
}

void BALK_CALC(double WTME, double LAMBDA, double TS, int32_t M, double TLCE, BalkCalc& C, int32_t& code) {
    C = BalkCalc{};
    BalkProb B;
    BALK_BALKPROB(LAMBDA, TS, M, TLCE, B);
    if (B.code != OK) {
        code = B.code;
        return;
    }
    C.PBALK = B.PBALK;
    C.PEMTY = B.PEMTY;
    C.PM = B.PM;
    C.PZW = B.PZW;
    C.UTIL = B.UTIL;
    if (TS * LAMBDA <= 0) return;
    C.CDF = nomek::wait_cdf(WTME, TS, M, B, B.Q, code);
    if (code != OK) return;
    nomek::lw_tw(LAMBDA, B, B.Q, C.LW, C.TW, code);
    if (code != OK) return;
    nomek::abandon_time(WTME, TS, M, TLCE, B, B.Q, 1e-5, C.CDFA, C.TA, code);
}

}  // namespace keln
