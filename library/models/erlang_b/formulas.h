// The Erlang B queue (M/M/M/M: a call that finds every agent busy is lost at once) on raw quantities: arrival
// rate LAMBDA, mean holding time TS, whole agents M. Probabilities are fractions; nothing is validated
// (callers pass LAMBDA >= 0, TS >= 0, M >= 0).
#pragma once

#include <cstdint>

#include "codes/codes.h"

namespace keln {

struct ElgbState {
    double RHOF = 0;    // offered load per agent
    double RHO = 0;     // carried load per agent (occupancy)
    double PLOSS = 0;   // probability that a call is lost
    double ARVRTE = 0;  // rate of the calls that reach an agent
};

// Steady state of M >= 1 agents.
void ELGB_CALC(double LAMBDA, double TS, int32_t M, ElgbState& S);

// Probability that a call is lost: 0 without traffic, 1 with traffic and no agents. Resolved down to about
// 1e-7: far above the traffic the loss stays at the value where the Poisson sum stops.
double ELGB_LOSS(double LAMBDA, double TS, int32_t M);

// Fewest whole agents whose loss is at most TGTPLOSS (a loss exactly at the target meets it); 0 without traffic
// or for a target of 1 or more. ITERATIONS_EXCEEDED when no count within the 32-bit range meets it (a target
// below the smallest loss the sums resolve).
Result ELGB_AGTSFORLOSS(double TGTPLOSS, double LAMBDA, double TS);

}  // namespace keln
