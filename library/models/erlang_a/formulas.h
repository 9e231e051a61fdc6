// The exact abandonment queue (Erlang A, M/M/M+M): Poisson arrivals at LAMBDA calls a time unit, exponential
// calls of mean TS, M agents, and callers who hang up after an exponential patience of mean TLCE, first come
// first served. Its birth-death chain is solved exactly: with s = M TS-rates over the patience rate
// (M TLCE / TS) and x = LAMBDA TLCE, every measure is the Erlang B loss of the agents and one-dimensional
// integrals over the dimensionless wait y = wait / TLCE of
//     f(y) = exp(x (1 - e^-y) - s y),
// weighted by e^-y (the caller is answered), 1 - e^-y (she abandons), y e^-y and 1 - (1 + y) e^-y (her wait if
// answered or abandoned). A caller who finds j others waiting is answered with probability s / (s + j + 1), and
// her answer time is the (j + 1)-th order statistic of exponentials; summed over the queue's states, the
// probabilities of the chain fold into these integrals (an incomplete-gamma form with a real order: x^-s e^x
// gamma(s, x) = integral of f / s), which no state-by-state walk is needed for at any traffic.
#pragma once

#include <cstdint>

#include "codes/codes.h"

namespace keln {

// Every measure of the queue at M >= 1 agents, as fractions and time units, for LAMBDA > 0, TS > 0, TLCE >= 0,
// TGTM >= 0. LNB is ln of the Erlang B loss of M agents offered LAMBDA TS erlangs (the caller has it, often from
// a walk shared by a search). TLCE = 0 is the loss system: whoever finds every agent busy leaves at once.
struct ErlangAState {
    double PIMD = 0;  // answered at once
    double PSLV = 0;  // answered within TGTM (at once included)
    double PANS = 0;  // answered at all
    double PAB = 0;   // abandoned
    double PABW = 0;  // abandoned within TGTM
    double WANS = 0;  // mean of wait x [answered]: the answered callers' mean wait times PANS
    double WAB = 0;   // mean of wait x [abandoned]
    double LQ = 0;    // mean number waiting
    int32_t code = OK;
};
// Regime: M >= 1, any finite LAMBDA > 0, TS > 0, TLCE >= 0, TGTM >= 0 whose s and x are finite;
// INTERNAL_ERROR otherwise. Accuracy: 1e-12 absolute in the shares, 1e-11 relative in the waits and the queue.
ErlangAState ERLA_STATE(double LAMBDA, double TS, int32_t M, double TLCE, double TGTM, double LNB);

// The two shares the searches aim at, answered within TGTM and abandoned, for the same inputs as ERLA_STATE.
// Up to kStateSumTraffic callers per mean patience (x) they are summed over the queue's states, each answered
// within TGTM with a probability carried from the last (a negative binomial tail): far fewer operations than
// the integrals at the small traffic where most searches run. From 1,000 callers per patience within TGTM
// (x e^-T) on, closed forms through the incomplete gamma function at a fixed cost; between, the integrals.
// Regime and accuracy: as ERLA_STATE.
inline constexpr double kStateSumTraffic = 1000;
struct ErlangAShares {
    double PSLV = 0, PAB = 0;
    int32_t code = OK;
};
ErlangAShares ERLA_SHARES(double LAMBDA, double TS, int32_t M, double TLCE, double TGTM, double LNB);

// The integrals themselves, normalised by the largest value of f, for tests and the waits' reference: with
// y <= T "in time" and y > T "late".
struct ErlangAIntegrals {
    double lnscale = 0;  // ln of the largest value of f
    double J_in = 0, J_late = 0;  // of f e^-y
    double K_in = 0, K_late = 0;  // of f (1 - e^-y)
    double Y_ans = 0;             // of f y e^-y
    double Y_ab = 0;              // of f (1 - (1 + y) e^-y)
};
// Regime: finite s > 0, x >= 0, T >= 0 (infinity allowed); accuracy: 1e-13 relative for each integral.
ErlangAIntegrals ERLA_INTEGRALS(double s, double x, double T);

}  // namespace keln
