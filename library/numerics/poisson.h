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

namespace keln {

// P(N <= M - 1) / P(N <= M) for N Poisson with mean MEAN: 1 when MEAN = 0, 0 when M <= 0 and MEAN > 0.
double POISSONRATIO(int32_t M, double MEAN);

// The same ratio with the cut applied to the orders 1 .. M - 1, plus the state probabilities of an M/M/M queue
// offered U = TS * LAMBDA erlangs: P0 (empty) and PM (exactly M calls present). M >= 1.
void POISSONRATIOPLUS(double LAMBDA, double TS, int32_t M, double& RATIO, double& P0, double& PM);

// ln of the reversed hazard r(M) = P(N = M) / P(N <= M) for N Poisson with mean U > 0, M >= 0, without the cut:
// the exact ratio behind sums of U^k / k! up to order M, for models whose formulas sum every term. Computed
// in logarithms because far above the traffic r(M) leaves the double range. A few square roots of U in cost.
double LNPOISSONHAZARD(int64_t M, double U);

// ln K! (Stirling's series from K = 20 on; exact products below).
double LnFactorial(int64_t K);

}  // namespace keln
