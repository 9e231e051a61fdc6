// The basic retry queue on raw quantities: like Erlang B, an attempt that finds all M agents busy is not
// queued, but its caller tries again with probability H (at random, like a fresh call) or gives up. Retries
// raise the attempt rate, which raises the blocking, which causes more retries: the blocking is the fixed
// point of the Erlang B loss under the attempt rate it causes. Probabilities are fractions; nothing is
// validated (callers pass LAMBDA >= 0, TS >= 0, M >= 0, 0 <= H <= 1).
#pragma once

#include <cstdint>

#include "codes/codes.h"

namespace keln {

struct EbexState {
    double RHOF = 0;         // offered load per agent, fresh calls only (0 for no agents)
    double RHO = 0;          // carried load per agent
    double PBLOCK = 0;       // probability that an attempt is blocked
    double PABND = 0;        // probability that a fresh call is never answered
    double AVGATTEMPTS = 1;  // attempts per fresh call
    double RETRYRATIO = 0;   // retries per fresh call
    double PIMED = 0;        // probability of an answer at the first attempt
};

// The probability that an attempt, fresh or retried, is blocked. OVERLOADED, with the blocking 1, when H = 1
// and the agents do not exceed the traffic (nobody gives up and not everybody can be served, so the attempts
// grow without bound); ITERATIONS_EXCEEDED when the fixed point does not settle within its bound of passes.
Result EBEX_PROBBLOCK(double LAMBDA, double TS, int32_t M, double H);

// Every quantity of the retry queue, and the code of its blocking (S stays as constructed unless OK). With no
// agents every attempt is blocked and every caller eventually gives up: PBLOCK = PABND = 1 and 1 / (1 - H)
// attempts each.
int32_t EBEX_CALC(double LAMBDA, double TS, int32_t M, double H, EbexState& S);

// Probability that a fresh call is never answered; codes as for the blocking, OVERLOADED again with 1.
Result EBEX_PROBABANDON(double LAMBDA, double TS, int32_t M, double H);

// Probability that a fresh call is answered within K attempts: the sum over j = 1..K of THETA^(j-1) (1 - PBLOCK)
// with THETA = H PBLOCK, the chance that an attempt is blocked and followed by another.
double RTCM_ANSWERCDF(int32_t K, double PBLOCK, double H);

// Fewest agents whose abandon probability is at most TGTPABND; 0 without traffic. ITERATIONS_EXCEEDED when no
// count within the 32-bit range meets it, or a fixed point does not settle.
Result EBEX_AGTSFORABANDON(double TGTPABND, double LAMBDA, double TS, double H);

// Fewest agents that answer at least TGTAPRB of the fresh calls within TGTTRYS attempts; 0 without traffic.
// Codes as for EBEX_AGTSFORABANDON.
Result EBEX_AGTSFORSLVL(double TGTAPRB, int32_t TGTTRYS, double LAMBDA, double TS, double H);

}  // namespace keln
