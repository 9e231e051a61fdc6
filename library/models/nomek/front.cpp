// The balking front routines: BALK_BALKPROB, the state probabilities at M agents from TNNR_TNF and the Poisson
// hazard of the states below M; the measures built on it (BALK_BALKLWTW, BALK_WAITCDF, BALK_BALKABTME and all
// of them at once, BALK_CALC), which hand the sums to state_sums.cpp, answer_time.cpp and abandonment.cpp; and
// the agent searches for a service level or an abandonment rate (BALK_AGTSFORWAITCDF, BALK_AGTSFORABNDRATE),
// whose probes share one Poisson walk.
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
    return nomek::wait_cdf(X, TS, M, B, B.Q, 1e-4, false, code);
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
    C.CDF = nomek::wait_cdf(WTME, TS, M, B, B.Q, 1e-5, true, code);
    if (code != OK) return;
    nomek::lw_tw(LAMBDA, B, B.Q, C.LW, C.TW, code);
    if (code != OK) return;
    nomek::abandon_time(WTME, TS, M, TLCE, B, B.Q, 1e-5, C.CDFA, C.TA, code);
}

namespace {

// The search shared by both targets: a start at the traffic, a walk down in steps of a sixteenth of it while
// the target is met (abandonment keeps the queue stable, so the answer may lie below the traffic), else a
// climb with growing steps; then bisection on whole agents.
// `meets(m, walk, err)` gets the walk the search shares among its probes.
template <class Meets>
int32_t nomek_search(double U, Meets meets, int32_t& code) {
    code = OK;
    if (U <= 0) return 0;
    if (!(U + 0.01 < static_cast<double>(INT32_MAX))) {
        code = ITERATIONS_EXCEEDED;
        return 0;
    }
    int32_t err = OK;
    PoissonWalk walk;
    LNHAZARDSTART(walk, U);
    const auto met = [&](int32_t m) {
        if (err != OK) return true;  // ends the search at once; the code is reported below
        return meets(m, walk, err) && err == OK;
    };
    int64_t mlow = std::max<int64_t>(1, static_cast<int64_t>(Ceil(U + 0.01)) - 1);
    int64_t mhgh = mlow;
    const int64_t minc = std::max<int64_t>(1, mlow / 16);
    bool high_seen = false, low_met;
    for (;;) {
        low_met = met(static_cast<int32_t>(mlow));
        if (mlow == 1 || !low_met) break;
        mhgh = mlow;
        high_seen = true;
        mlow = std::max<int64_t>(1, mlow - minc);
    }
    int32_t agents;
    if (!high_seen) {
        // Above the traffic, in steps of a quarter of its square root: the answer lies a few square roots up
        // for any sensible target, and hundreds of thousands of agents up for an absurd one.
        const auto step = std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(U) / 4));
        const AgentSearchResult r = AgentSearch(mlow, low_met, met, Climb::FIXED_STEP, step);
        agents = r.agents;
        if (err == OK) err = r.code;
    } else {
        agents = low_met ? static_cast<int32_t>(mlow) : AgentBisect(mlow, mhgh, met);
    }
    code = err;
    return err == OK ? agents : 0;
}

}  // namespace

int32_t BALK_AGTSFORWAITCDF(double TGTATME, double LAMBDA, double TS, double TLCE, double TGTCDF, int32_t& code) {
    return nomek_search(
        TS * LAMBDA,
        [&](int32_t m, PoissonWalk& walk, int32_t& err) {
            BalkProb B;
            BALK_BALKPROB(LAMBDA, TS, m, TLCE, B, &walk);
            err = B.code;
            if (err != OK) return true;
            return BALK_WAITCDF(TGTATME, LAMBDA, TS, m, TLCE, B, err) >= TGTCDF;
        },
        code);
}

int32_t BALK_AGTSFORABNDRATE(double LAMBDA, double TS, double TLCE, double TGTABND, int32_t& code) {
    return nomek_search(
        TS * LAMBDA,
        [&](int32_t m, PoissonWalk& walk, int32_t& err) {
            BalkProb B;
            BALK_BALKPROB(LAMBDA, TS, m, TLCE, B, &walk);
            err = B.code;
            return B.PBALK <= TGTABND;
        },
        code);
}

}  // namespace keln
