// The queue with a maximum wait (M/M/M+D): M agents, an unlimited line, and a call still waiting after TAU
// leaves it (it overflows). Raw quantities in, fractions and times out; nothing is validated (callers pass
// TS > 0, TAU > 0). The queue is stable at any load, so M may be below the traffic.
//
// The closed forms hold the factor e^-X, X = TAU (M - U) / TS, whose written form overflows once the agents
// fall far enough below the traffic, and the differences 1 - e^-X over M - U, which are 0 / 0 when arrivals
// balance the service rate. Here every term is scaled by e^min(X, 0) and the differences are taken through
// expm1 and series, so one continuous form covers both sides of balance and balance itself, for any traffic
// and maximum wait. The sums over the states below M are the exact Erlang B hazard, summed where its terms
// carry weight.
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "numerics/poisson.h"

namespace keln {

struct CtofState {
    double RHOF = 0;  // offered load per agent
    double P0 = 0;    // system empty
    double PC = 0;    // a call overflows: it waits TAU without being answered
    double TW = 0;    // mean wait over all calls, overflowing calls counted with TAU
    double PZW = 0;   // a call is answered at once
    double CDF = 0;   // a call is answered within TGTATME
    double PWAIT = 0; // a call waits and is answered (within CTOFTME): 1 - PC - PZW without the cancellation
    double TWAITED = 0;  // TW / PWAIT: finite wherever there are agents, even where both underflow
    double LS = 0;    // mean number of busy agents
};

// No traffic: PZW = CDF = P0 = 1. No agents: RHOF = PC = 1, the rest 0.
void CTOF_CALC(double LAMBDA, double TS, int32_t M, double CTOFTME, double TGTATME, CtofState& S);

// Overflow probability: 0 without traffic, 1 with traffic and no agents.
double CTOF_LOSS(double LAMBDA, double TS, int32_t M, double TAU);

// Probability of answer within WTME.
double CTOF_WAITCDF(double WTME, double LAMBDA, double TS, int32_t M, double TAU);

// Fewest whole agents (at least 1) whose probability of answer within WTME reaches TGTCDF; ITERATIONS_EXCEEDED
// when no 32-bit count does. Callers handle the case of no traffic.
Result CTOF_AGTSFORCDF(double WTME, double LAMBDA, double TS, double TAU, double TGTCDF);

// Fewest whole agents (at least 1) whose overflow probability is at most TGTCTOF.
Result CTOF_AGTSFORLOSS(double LAMBDA, double TS, double TAU, double TGTCTOF);

}  // namespace keln
