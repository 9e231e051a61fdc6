// The numerical toolkit: small pure routines shared by the queueing models. They validate only what their
// comments say; the model routines guarantee the rest.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "codes/codes.h"

namespace keln {

// Largest agent count a whole-agent routine can represent.
inline constexpr int32_t MAX_AGENTS = INT32_MAX;

// Whether every argument is finite.
// Regime: any doubles; accuracy: exact (a test).
inline bool finite_all() { return true; }
template <class... T>
bool finite_all(double x, T... rest) {
    return std::isfinite(x) && finite_all(rest...);
}

// Sum of e^(j l) over j = 0 .. n - 1, without cancellation near l = 0 (a geometric series of ratio e^l).
// Regime: any finite n, l (n e^l not overflowing); accuracy: a few ulps (expm1 over expm1).
inline double GeometricSum(double n, double l) { return l == 0 ? n : std::expm1(n * l) / std::expm1(l); }

// ln(e^a + e^b), without leaving the double range however large a and b are.
// Regime: a, b not both infinite; accuracy: a few ulps.
inline double LogAddExp(double a, double b) {
    const double hi = std::max(a, b), lo = std::min(a, b);
    return hi + std::log1p(std::exp(lo - hi));
}

// Mean of the density proportional to e^(-y s) on 0 < s < 1: 1 / y - 1 / (e^y - 1), 1/2 at y = 0; near 0
// by its series (the two parts cancel there), towards 1 for y far below 0 and towards 0 far above.
// Regime: any y but NaN (infinities give the limits 0 and 1); accuracy: 1e-13 relative.
inline double TruncatedExponentialMean(double y) {
    if (std::fabs(y) < 1e-2) return 0.5 + y * (-1.0 / 12 + y * y * (1.0 / 720 - y * y / 30240));
    return 1 / y - 1 / std::expm1(y);
}

// B if B > A, otherwise A (equal or unordered arguments give A).
// Regime: any doubles; accuracy: exact.
double Max(double A, double B);
// Integral floor and ceiling; exact for every finite double (beyond 2^52 every double is integral).
// Regime: any double (NaN and infinities come back as they are); accuracy: exact.
double Floor(double X);
double Ceil(double X);
// A / B when B > 0, 0 otherwise.
// Regime: any doubles; accuracy: one rounding.
double SafeDiv(double A, double B);
// Text of at most 255 characters, held in place: the library allocates nothing.
struct ShortText {
    char s[256];
};
// ASCII upper case; other characters unchanged; longer text is cut to 255 characters.
// Regime: any NUL-terminated text or null (empty); accuracy: exact.
ShortText Upper(const char* S);
// Probability that a blocked caller tries again, from the average number of attempts before abandoning.
// Regime: any AVGATMP (below 1 counts as never abandoning); accuracy: one rounding.
double AttemptsToFactor(double AVGATMP);

inline constexpr int32_t MAXNEVILLE = 200;
// Tables for Neville, indexed from 1; entry 0 is unused.
using TNEVILLEARRAY = double[MAXNEVILLE + 1];

// Value at X of the polynomial through (XA[i], YA[i]), i = 1..N, by Neville's scheme; DY, when given, receives
// the last correction as an error estimate. INTERNAL_ERROR when N is outside 1 .. MAXNEVILLE or two abscissae
// coincide.
// Regime: distinct abscissae, X within or near their span; accuracy: the interpolant to rounding (a few ulps
// of the largest term for N <= 5), however far the data lie from a polynomial.
Result Neville(const TNEVILLEARRAY& XA, const TNEVILLEARRAY& YA, int32_t N, double X, double* DY = nullptr);

// ln Γ(XX) for XX > 0 (Lanczos series, six terms).
// Regime: XX > 0; accuracy: 2e-10 absolute (ten significant digits of Γ), or two ulps of ln Γ when larger.
double LnGamma(double XX);
// Regularised lower incomplete gamma P(A, X) by its series; its pass limit grows with sqrt(A), enough to
// converge for X < A + 1. 0 for X <= 0.
// Regime: A > 0, X < A + 1; accuracy: the series stops at a term below 3e-7 of the sum (a relative error of
// about 3e-7 sqrt(A) at worst), plus LnGamma's 2e-10 in the prefactor.
double Gser(double A, double X);
// Regularised upper incomplete gamma Q(A, X) by its continued fraction (the pass limit grows with sqrt(A));
// ITERATIONS_EXCEEDED when it does not converge.
// Regime: A > 0, X >= A + 1; accuracy: about 3e-7 relative (the fraction's stop), plus LnGamma's 2e-10.
Result Gcf(double A, double X);
// P(A, X) by Gser below X = A + 1 and 1 - Gcf above; INVALID_INPUT for X < 0 or A <= 0, ITERATIONS_EXCEEDED
// when the continued fraction does not converge.
// Regime: A > 0, X >= 0; accuracy: about 3e-7 (relative below X = A + 1, absolute above).
Result IncompleteGamma(double A, double X);

// exp(y^2) erfc(y), without overflow or underflow.
// Regime: y >= -8 (beyond, exp(y^2) nears the double range); accuracy: a few ulps.
double Erfcx(double y);

}  // namespace keln
