// The limited queue (M/M/M/M+MXW): M agents and at most MXW calls waiting in order of arrival; a call that
// finds the waiting room full is lost. Raw quantities in, fractions out; nothing is validated (callers pass
// TS > 0, MXW >= 0).
//
// The state probabilities are formed from the Erlang B loss of M agents (the exact Poisson hazard, summed
// only where its terms carry weight) and closed geometric sums over the waiting states, each scaled by its
// largest weight. No weight is ever formed unscaled, so any traffic and any queue limit work, in a few square
// roots of the traffic; below about 700 erlangs the values are those of the term-by-term sums.
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "numerics/poisson.h"

namespace keln {

struct LqszState {
    double U = 0;         // offered traffic, erlangs
    double RHOF = 0;      // offered load per agent
    double RHO = 0;       // carried load per agent
    double P0 = 0;        // system empty
    double PM = 0;        // exactly M calls: all agents busy, nobody waiting
    double PLOSS = 0;     // a call is lost: the waiting room is full
    double PZW = 0;       // a call is answered at once
    double PDLY = 0;      // a call waits
    double PALLBUSY = 0;  // all agents busy
    double W0 = 0;        // share of accepted calls answered at once
    double LW = 0;        // mean number of calls waiting
    double LS = 0;        // mean number of busy agents
    double TW = 0;        // mean wait of accepted calls
    double TWD = 0;       // mean wait of the calls that wait
};

// No traffic: PZW = 0 and P0 = 1 (nothing was offered); no agents: every call lost, LW = MXW.
void LQSZ_CALC(double LAMBDA, double TS, int32_t M, int32_t MXW, LqszState& S);

// Loss probability: 0 without traffic, 1 without agents.
double LQSZ_LOSS(double LAMBDA, double TS, int32_t M, int32_t MXW);

struct LqszWait {
    double PLOSS = 0, PZW = 0;
    double CDF = 0;  // answered within T, as a share of all calls (lost calls are not answered)
    double W0 = 0;
    double WT = 0;  // answered within T, as a share of accepted calls
};
// The wait distribution at T. Without traffic CDF = 1 but PZW = 0.
void LQSZ_WAITCDF(int32_t M, int32_t MXW, double LAMBDA, double TS, double T, LqszWait& W);

// Fewest whole agents (at least 1) whose loss is at most TGTPL; 0 without traffic. ITERATIONS_EXCEEDED when
// no 32-bit count meets it.
Result LQSZ_AGTSFORLOSS(double TGTPL, double LAMBDA, double TS, int32_t MXW);

// Fewest whole agents (at least 1) whose CDF at T reaches TGTCDF; 0 without traffic.
Result LQSZ_AGTSFORCDF(double TGTCDF, double T, double LAMBDA, double TS, int32_t MXW);

}  // namespace keln
