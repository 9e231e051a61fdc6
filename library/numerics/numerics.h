// The numerical toolkit: small pure routines shared by the queueing models. They validate only what their
// comments say; the model routines guarantee the rest.
#pragma once

#include <cmath>
#include <cstdint>

namespace keln {

// Largest agent count a whole-agent routine can represent.
inline constexpr int32_t MAX_AGENTS = INT32_MAX;

inline bool finite_all() { return true; }
template <class... T>
bool finite_all(double x, T... rest) {
    return std::isfinite(x) && finite_all(rest...);
}

// Sum of e^(j l) over j = 0 .. n - 1, without cancellation near l = 0 (a geometric series of ratio e^l).
inline double GeometricSum(double n, double l) { return l == 0 ? n : std::expm1(n * l) / std::expm1(l); }

// B if B > A, otherwise A (equal or unordered arguments give A).
double Max(double A, double B);
// Integral floor and ceiling; exact for every finite double (beyond 2^52 every double is integral).
double Floor(double X);
double Ceil(double X);
// A / B when B > 0, 0 otherwise.
double SafeDiv(double A, double B);
// Text of at most 255 characters, held in place: the library allocates nothing.
struct ShortText {
    char s[256];
};
// ASCII upper case; other characters unchanged; longer text is cut to 255 characters.
ShortText Upper(const char* S);
// Probability that a blocked caller tries again, from the average number of attempts before abandoning.
double AttemptsToFactor(double AVGATMP);

inline constexpr int32_t MAXNEVILLE = 200;
// Tables for Neville, indexed from 1; entry 0 is unused.
using TNEVILLEARRAY = double[MAXNEVILLE + 1];

// Value Y at X of the polynomial through (XA[i], YA[i]), i = 1..N (N <= MAXNEVILLE), and the last correction
// DY as an error estimate. ECODE = 1 when two abscissae coincide (Y then holds its partial value).
void Neville(const TNEVILLEARRAY& XA, const TNEVILLEARRAY& YA, int32_t N, double X, double& Y, double& DY,
             int32_t& ECODE);

// ln Γ(XX) for XX > 0 (Lanczos series, six terms; about ten significant digits).
double LnGamma(double XX);
// Regularised lower incomplete gamma by its series (X >= 0); its pass limit grows with sqrt(A), enough to
// converge for X < A + 1.
void Gser(double A, double X, double& GAMSER, double& GLN);
// Regularised upper incomplete gamma by its continued fraction (X >= A + 1; the pass limit grows with
// sqrt(A)); ECODE = 1 when it does not converge.
void Gcf(double A, double X, double& GAMMCF, double& GLN, int32_t& ECODE);
// P(A, X); ECODE 9 for X < 0 or A <= 0, 1 when the continued fraction does not converge.
double IncompleteGamma(double A, double X, int32_t& ECODE);

// exp(y^2) erfc(y) to a few ulps, without overflow or underflow, for y >= -8.
double Erfcx(double y);

}  // namespace keln
