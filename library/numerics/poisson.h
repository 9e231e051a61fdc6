// Poisson ratios: the sums behind the Erlang loss and delay formulas.
//
// For N Poisson-distributed with mean U, both routines work with the reversed hazard r(K) = P(N = K) / P(N <= K),
// which is 1 minus the Erlang B loss of K servers offered U erlangs. Their sums are cut as soon as a term falls
// below 1e-7 of the running sum: from then on the last computed term stands for the term of the order asked.
//
// The sums are not formed term by term from order 0, whose terms overflow the double range beyond about 700
// erlangs and whose cost grows with the traffic. The hazard is instead summed downward from the order
// min(K, U), where the terms only fall, and carried upward by the recurrence 1/r(K) = 1 + K / (U r(K-1)) to the
// order asked or to the cut. Below the order U the ratio stays far above the cut, so the cut lands where the
// term-by-term sum would put it; the cost is a few square roots of U rather than U, and any traffic works.
#pragma once

#include <cstdint>

#include "numerics/search.h"

namespace keln {

// From this traffic on, the ratios near the traffic come from an asymptotic expansion at the same fixed cost
// for every count, rather than from sums a search shares between nearby counts: there a search gains by
// probing as few counts as it can, wherever they lie.
inline constexpr double POISSON_UNIFORM_FROM = 1000;

// P(N <= M - 1) / P(N <= M) for N Poisson with mean MEAN: 1 when MEAN = 0, 0 when M <= 0 and MEAN > 0.
// Regime: any M, finite MEAN >= 0; accuracy: 1 - ratio to 1e-12 relative, frozen past the cut (within 1e-7 of 1).
double POISSONRATIO(int32_t M, double MEAN);

// 1 - POISSONRATIO(M, MEAN) without the cancellation: the Erlang B loss P(N = M) / P(N <= M) itself, to full
// relative precision however small it is. 0 when MEAN = 0, 1 when M <= 0 and MEAN > 0.
// Regime: any M, finite MEAN >= 0; accuracy: 1e-13 relative, frozen at the first count whose loss is below 1e-7.
double POISSONLOSS(int32_t M, double MEAN);

// The fewest M >= 0 whose POISSONLOSS(M, MEAN) is at most P (0 < P < 1, MEAN > 0), or ITERATIONS_EXCEEDED when
// no count up to INT32_MAX has it (P lies below the loss at which the cut freezes the sum). Rather than one sum per count
// tried, the loss is carried from count to count by the recurrence, so the search costs about as much as two
// or three single losses.
// Regime: 0 < P < 1, finite MEAN > 0; accuracy: exact (the count the single losses give).
Result POISSONLOSS_FEWEST(double P, double MEAN);

// The ratios of the many counts one search probes, bit for bit as the single calls give them, without forming
// the downward sum once per count: for every count at or above the traffic that sum is the same one, at the
// order floor(MEAN), so the walk forms it once and carries each ratio upward from the nearest order it has
// already reached (up to WALK_MEMO of them), or answers at once past the order where its sum stopped. One walk
// serves one kind of ratio: POISSONLOSS (cut at 1e-7) or LNPOISSONHAZARD (stopped deep in the tail).
inline constexpr int WALK_MEMO = 16;
struct PoissonWalk {
    double MEAN = 0;
    bool ln_tail = false;  // the rule of LNPOISSONHAZARD rather than the cut
    int64_t base = 0;      // floor(MEAN)
    int64_t K[WALK_MEMO] = {};
    double r[WALK_MEMO] = {};
    int n = 0, next = 0;
    int64_t stopK = -1;  // the order where the sum stopped, once reached
    double rstop = 0;
};
// A walk for one traffic: the shared downward sum, formed at once.
// Regime: MEAN > 0 and finite; accuracy: as the ratios it serves.
void CUTWALKSTART(PoissonWalk& w, double MEAN);
void LNHAZARDSTART(PoissonWalk& w, double MEAN);
// POISSONLOSS(M, w.MEAN), for a walk begun by CUTWALKSTART.
// Regime: M >= 0 on a walk begun by CUTWALKSTART; accuracy: bit for bit POISSONLOSS.
double CUTLOSSAT(PoissonWalk& w, int32_t M);
// LNPOISSONHAZARD(M, w.MEAN), for a walk begun by LNHAZARDSTART.
// Regime: M >= 0 on a walk begun by LNHAZARDSTART; accuracy: bit for bit LNPOISSONHAZARD.
double LNHAZARDAT(PoissonWalk& w, int64_t M);

// The same ratio with the cut applied to the orders 1 .. M - 1, plus the state probabilities of an M/M/M queue
// offered U = TS * LAMBDA erlangs: P0 (empty) and PM (exactly M calls present). M >= 1.
// Regime: M >= 1, finite U >= 0; accuracy: RATIO as POISSONRATIO, P0 and PM to a few ulps of ln M! relative.
void POISSONRATIOPLUS(double LAMBDA, double TS, int32_t M, double& RATIO, double& P0, double& PM);

// The reversed hazard r(K) = P(N = K) / P(N <= K) with no cut: the Erlang B loss of K servers offered MEAN
// erlangs, to full precision however small. Below the traffic it is summed downward as above; just above it,
// carried upward by the recurrence from the order floor(MEAN), which the walk keeps, together with up to
// HAZARD_MEMO orders it has already reached, so that a search that probes many counts walks each stretch
// about once; from ten standard deviations above the traffic on, where P(N <= K) is 1 to double precision, it
// is the Poisson probability itself. No call costs more than a few square roots of the traffic.
inline constexpr int HAZARD_MEMO = 16;
struct HazardWalk {
    double MEAN = 0;
    int64_t base = 0;  // floor(MEAN), where the upward walks start
    double rbase = 1;
    int64_t K[HAZARD_MEMO] = {};
    double r[HAZARD_MEMO] = {};
    int n = 0, next = 0;
};
// Regime: MEAN > 0 and finite; accuracy: as HAZARDAT.
void HAZARDSTART(HazardWalk& w, double MEAN);
// r(K) for K >= 0 (r(0) = 1).
// Regime: K >= 0 on a started walk; accuracy: 1e-13 relative, however small.
double HAZARDAT(HazardWalk& w, int64_t K);

// The agent search of a model built on the hazard (AgentSearchAround from the traffic U > 0), with one walk
// shared by all its probes: `probe(walk, m)` gives a GapProbe. The count found, or ITERATIONS_EXCEEDED when
// none in the 32-bit range meets the target.
// Regime: U > 0, a measure that rises with the agents; accuracy: exact (the fewest whole count that meets it).
template <class ProbeFn>
Result HazardAgentSearch(double U, ProbeFn probe) {
    HazardWalk w;
    HAZARDSTART(w, U);
    return AgentSearchAround(U, [&](int32_t m) { return probe(w, m); });
}

// ln P(N = K) for N Poisson with mean MEAN > 0, K >= 0, to a few ulps of the larger of K and MEAN.
// Regime: MEAN > 0, K >= 0; accuracy: a few ulps of max(K, MEAN), absolute.
double LOGPOISSON(int64_t K, double MEAN);

// ln of the reversed hazard r(M) = P(N = M) / P(N <= M) for N Poisson with mean U > 0, M >= 0, without the cut:
// the exact ratio behind sums of U^k / k! up to order M, for models whose formulas sum every term. Computed
// in logarithms because far above the traffic r(M) leaves the double range. A few square roots of U in cost.
// Regime: M >= 0, finite U > 0; accuracy: 1e-12 absolute (relative to 1 + |ln r|).
double LNPOISSONHAZARD(int64_t M, double U);

// ln P(N <= K) for N Poisson with mean U > 0 (-infinity for K < 0), to full relative precision of the
// probability however deep in the lower tail; a few square roots of U in cost at most.
// Regime: any K, finite U > 0; accuracy: 5e-14 relative in the logarithm (full precision of the probability).
double LNPOISSONCDF(int64_t K, double U);

// ln P(N >= K) for N Poisson with mean U > 0 (0 for K <= 0), to full relative precision of the probability
// however far above the mean K lies; a fixed cost above 1,000 erlangs.
// Regime: any K, finite U > 0; accuracy: 5e-14 relative in the logarithm (full precision of the probability).
double LNPOISSONUPPER(int64_t K, double U);

// ln(X^B e^-X / Gamma(B + 1)) for real B >= 20 and X > 0: the Poisson probability at a real order.
// Regime: B >= 20, X > 0; accuracy: a few ulps of B where X lies near B (the weights that count), else 5e-13 relative.
double LOGPOISSONREAL(double B, double X);

// ln P(B, X), the regularised lower incomplete gamma (for integral B the chance of B or more Poisson(X) events),
// for real B > 0 and X >= 1,000, to full relative precision however small; a fixed cost.
// Regime: B > 0, X >= 1,000; accuracy: full relative precision of P, a few ulps of the logarithm's size.
double LNGAMMAP(double B, double X);

// ln(P(B, X) / (X^B e^-X / Gamma(B + 1))) for real B >= X >= 1,000: the incomplete gamma over its leading
// term, small where both are tiny.
// Regime: B >= X >= 1,000; accuracy: a few ulps of the ratio, relative.
double LNGAMMAPOVERTERM(double B, double X);

// ln of the Poisson probability at the real order B + M over that at B (B, B + M >= 20), given LNXB = ln(X / B):
// the sum of ln(X / (B + j)) for j = 1 .. M, without forming either large logarithm.
// Regime: B, B + M >= 20; accuracy: a few ulps of max(1, |result|), absolute.
double LOGPOISSONSHIFT(double B, double M, double LNXB);

// ln K! (Stirling's series from K = 20 on; exact products below).
// Regime: K >= 0; accuracy: a few ulps of ln K!.
double LnFactorial(int64_t K);

}  // namespace keln
