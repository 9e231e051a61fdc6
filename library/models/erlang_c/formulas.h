// The Erlang C queue (M/M/M, unlimited queue, nobody leaves) on raw quantities: arrival rate LAMBDA, mean
// holding time TS, whole agents M. Probabilities are fractions; nothing is validated (callers pass TS > 0 and,
// to ELGC_CALC, M >= 1); an unstable queue is reported as OVERLOADED.
#pragma once

#include <cstdint>

#include "codes/codes.h"

namespace keln {

struct ElgcState {
    double U = 0;     // offered traffic, erlangs
    double RHOF = 0;  // load per agent
    double P0 = 0;    // probability that the system is empty
    double PM = 0;    // probability that exactly M calls are present
    double PZW = 0;   // probability of no wait
    double PDLY = 0;  // probability of waiting (Erlang C)
    double LW = 0;    // mean number of calls waiting
    double TW = 0;    // mean wait over all calls
    double TWD = 0;   // mean wait of the calls that wait
};

// Steady-state quantities: OK, or OVERLOADED (with only U and RHOF set) for an unstable queue.
int32_t ELGC_CALC(double LAMBDA, double TS, int32_t M, ElgcState& S);

// Probability that a call waits no longer than T. M = 0 gives 0; an unstable queue gives OVERLOADED.
Result ELGC_WAITCDF(double T, double LAMBDA, double TS, int32_t M);

// Fewest whole agents whose ELGC_WAITCDF at TGTATME reaches TGTAPCT % (a count exactly at the target meets
// it); 0 for no traffic. ITERATIONS_EXCEEDED when no count within the 32-bit range does.
Result ELGC_AGTSFORSLVL(double TGTAPCT, double TGTATME, double LAMBDA, double TS);

}  // namespace keln
