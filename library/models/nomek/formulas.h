// The abandoned-calls queue (M/M/M with exponential patience) on raw quantities: arrival rate LAMBDA, mean
// holding time TS, whole agents M, mean patience TLCE. Probabilities are fractions, times in the caller's unit;
// nothing is validated (callers pass TS > 0, TLCE > 0 and finite values).
//
// Two evaluations of the same queue:
// - balking: a caller who would abandon leaves on arrival. One who finds j callers waiting joins with
//   probability SIGMA^(j+1), SIGMA = M MU / (M MU + DELTA) the chance that an agent frees up before the
//   caller's patience runs out; joiners are always answered. State probabilities p(M + j) = p(M) T(j) with
//   T(j) = RHOF^j SIGMA^(j(j+1)/2).
// - reneging: the exact birth-death chain in which every waiting caller leaves at rate DELTA = 1 / TLCE.
//
// Far above the agents' capacity (many more calls than agents, patient callers) the state terms grow by
// hundreds of orders of magnitude before they fall, and the Poisson sums below M do the same for large
// traffic. Every sum here therefore starts near its largest term and carries the scale e^L of that term
// apart: probabilities are formed as quotients of scaled sums and never leave the double range. Terms below
// 1e-20 of the largest are skipped; every other term is added in the order and with the stop rule of the
// plain sums, so where those do not overflow the results agree with them to rounding.
//
// Where each part lives (each file opens with its own map):
//   terms.{h,cpp}     the state terms T(j), their walks, state_sum and its stop rule, the closed-form runs
//   state_sums.cpp    TNNR_TNF and the mean queue (lw_tw)
//   answer_time.cpp   the probability of answer within X (wait_cdf)
//   abandonment.cpp   the abandonment sums tnfmoda and tnfmodb (abandon_time)
//   reneging.cpp      WSERIES and RNEG_CALC
//   front.cpp         BALK_BALKPROB, the other BALK_ measures and BALK_CALC
//   balking.h         the sums front.cpp calls
// The model-free pieces (closed-form and smooth partial sums, Gauss-Legendre panels, the stop-state
// bracketing) are in numerics/smooth_sums.h, numerics/quadrature.h and numerics/bracket.h.
//
// Glossary of the names the formulas keep:
//   BALK_, balking   the evaluation in which a caller who would abandon leaves on arrival (see above)
//   RNEG_, reneging  the evaluation in which waiting callers leave at rate DELTA (see above)
//   LAMBDA, TS, U    arrival rate, mean holding time, offered traffic U = TS LAMBDA (erlangs)
//   M, MU            whole agents, service rate 1 / TS; RHOF = U / M, the load per agent
//   TLCE, DELTA      mean patience and the abandonment rate 1 / TLCE (MEANTLCE for the reneging chain)
//   SIGMA            M MU / (M MU + DELTA): an agent frees up before the caller's patience runs out
//   MMUD             M MU + DELTA, the rate at which a waiting caller's wait ends either way
//   THETA            M MU / DELTA, the reneging chain's service-to-abandonment ratio
//   T(j)             RHOF^j SIGMA^(j(j+1)/2) = p(M + j) / p(M), the balking state terms; t(j) = T(j) e^-L
//   JPEAK, JLO, L    the largest term's state, the first state that counts (1e-20 of the largest), ln T(JPEAK)
//   TNNR_TNF         T(0) + T(1) + ...: the states at and above M relative to p(M)
//   TNNR_TNFEXP      the same sum with its stop rule taken relative to the new sum (BALK_CALC's answer time)
//   tnfmoda          sum of T(r) A(r), A(r) = sum over k <= r of SIGMA^k P(k + 1, F): the callers who
//                    abandon within WTME, F = MMUD WTME the events by then
//   tnfmodb, CALCB   sum of T(r) CALCB(r), CALCB(r) = sum over i <= r of (i + 1) SIGMA^i: the mean time to abandon
//   WSERIES          sum over r of the products X THETA / (THETA + k), k = 1 .. r: the reneging chain's states
//                    above M relative to p(M)
//   PEMTY, P0        p(0), nobody present;  PM: p(M), exactly M present
//   PJOIN, PBALK     a caller joins (and is answered), a caller balks: PBALK = 1 - PJOIN
//   PZW, PDLAY, W0   answered at once, answered after a wait, the joiners' share answered at once
//   UTIL             the agents' utilisation, U PJOIN / M
//   CDF, CDFA, TA    answered within WTME; abandoned within WTME (of all callers); mean time to abandon
//   LW, TW           mean number waiting, mean wait (of answered callers in BALK_, of all in RNEG_)
//   PA, ED, LS, TWD  reneging: abandoned, delayed (all agents busy), agents busy, mean wait of the delayed
//   TFS, DEN         TNNR_TNF, and TNNR_TNF plus the states below M over p(M), both scaled by e^-L
#pragma once

#include <cstdint>

namespace keln {

struct PoissonWalk;

// Terms a series may add before it gives up with ITERATIONS_EXCEEDED (patience so long, or agents so many,
// that the queue spreads over millions of states).
inline constexpr int64_t NMKC_MAX_TERMS = int64_t{1} << 20;

// The balking state terms T(j) = RHO^j SIGMA^(j(j+1)/2) = e^L t(j), t(JPEAK) = 1; terms below JLO are
// negligible (under 1e-20 of the largest).
struct QueueTerms {
    double RHO = 0, SIGMA = 0, LNR = 0, LNS = 0, L = 0;
    int64_t JPEAK = 0, JLO = 0;
    bool OK = true;  // false when the queue spreads beyond NMKC_MAX_TERMS states
};

// Outputs of the balking evaluation at M agents; PM = e^-Q.L / DEN, the scaled quantities serve the series.
struct BalkProb {
    double PEMTY = 1, PM = 0, PJOIN = 1, PBALK = 0, PZW = 1, PDLAY = 0, W0 = 1, RHOF = 0, UTIL = 0;
    QueueTerms Q;
    double TFS = 0;  // TNNR_TNF scaled by e^-L
    double DEN = 1;  // (TNNR_TNF + P(N < M) / P(N = M)) scaled by e^-L
    // The last state TNNR_TNF took in. The answer-time sum counts the same states and no others, so that the
    // share answered within any time stays below the share that joins (answered at all).
    int64_t JSTOP = 0;
    bool QUEUE = false;  // traffic and agents: the series below have something to sum
    int32_t code = 0;    // OK, or ITERATIONS_EXCEEDED
};

// A sum S e^L held apart from its scale.
struct Scaled {
    double S = 0, L = 0;
    double TAIL = 0;   // the sum without its term of order 0, scaled alike (none of it is lost to rounding)
    double J = 0;      // the last state the sum took in: where its stop rule ended it
    // WSERIES: the chain's abandonment flow, the sum of T(r) (r + 1) THETA / (THETA + r + 1) over the whole
    // series, scaled alike; for the whole series X times it is THETA (X S - TAIL). With patience far beyond the
    // service times THETA multiplies that difference's rounding, and the terms the stop rule leaves off, past
    // any bound: where it would, the flow is summed term by term (reneging.cpp, flow_of).
    double MOMENT = 0;
    int32_t code = 0;  // OK, or ITERATIONS_EXCEEDED
};

// Sum over j >= 0 of RHO^j SIGMA^(j(j+1)/2): the queue states above M relative to p(M). Stops after the term
// that changes the sum by less than ACC relative.
Scaled TNNR_TNF(double RHO, double SIGMA, double ACC);
// Sum over r >= 0 of the products over k = 1 .. r of X THETA / (THETA + k): the reneging chain's states above M
// relative to p(M), for RHOF = X and THETA = M MU / DELTA. Stops after a term below ACC of the sum.
Scaled WSERIES(double X, double THETA, double ACC);

// WALK, when given, is a walk begun by LNHAZARDSTART at the traffic TS * LAMBDA, shared by a search's probes.
void BALK_BALKPROB(double LAMBDA, double TS, int32_t M, double TLCE, BalkProb& B, PoissonWalk* WALK = nullptr);

// Mean number waiting and mean wait of answered callers (Little's law on the joiners).
void BALK_BALKLWTW(double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, double& LW, double& TW,
                   int32_t& code);

// Probability that a caller is answered within X.
double BALK_WAITCDF(double X, double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, int32_t& code);

// Share of all callers who abandon within WTME, and the mean time to abandon of those who abandon. code: OK,
// INTERNAL_ERROR (the incomplete gamma function failed) or ITERATIONS_EXCEEDED.
void BALK_BALKABTME(double WTME, double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, double& CDFA,
                    double& TA, int32_t& code);

// Every balking output for M >= 1 agents at the series accuracy 1e-5.
struct BalkCalc {
    double PBALK = 0, CDF = 1, CDFA = 0, TA = 0, TW = 0, LW = 0, PEMTY = 1, PM = 0, PZW = 1, UTIL = 0;
};
void BALK_CALC(double WTME, double LAMBDA, double TS, int32_t M, double TLCE, BalkCalc& C, int32_t& code);

struct RnegCalc {
    double PA = 0, ED = 0, LS = 0, LW = 0, TW = 0, P0 = 1;
    double TWD = 0;  // mean wait of the callers who find every agent busy
};
void RNEG_CALC(double LAMBDA, double TS, int32_t M, double MEANTLCE, RnegCalc& R, int32_t& code);


}  // namespace keln
