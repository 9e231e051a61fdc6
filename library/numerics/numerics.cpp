#include "numerics/numerics.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

namespace keln {

double Max(double A, double B) { return B > A ? B : A; }

namespace {
// Truncation toward zero. Past 2^52 every double is already whole, and the cast would overflow past 2^63.
double trunc_whole(double X) {
    if (!(std::fabs(X) < 4503599627370496.0)) return X;
    return static_cast<double>(static_cast<int64_t>(X));
}
}  // namespace

double Floor(double X) {
    double Z = trunc_whole(X);
    return (X != Z && X < 0) ? Z - 1 : Z;
}

double Ceil(double X) {
    double Z = trunc_whole(X);
    return (X != Z && X >= 0) ? Z + 1 : Z;
}

double SafeDiv(double A, double B) { return B > 0 ? A / B : 0.0; }

ShortText Upper(const char* S) {
    ShortText out{};
    for (size_t i = 0; S && S[i] && i < sizeof out.s - 1; ++i) {
        const char c = S[i];
        out.s[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

double AttemptsToFactor(double AVGATMP) { return AVGATMP >= 1 ? 1 - 1 / AVGATMP : 1.0; }

Result Neville(const TNEVILLEARRAY& XA, const TNEVILLEARRAY& YA, int32_t N, double X, double* DY) {
    double dy = 0;
    if (DY) *DY = 0;
    if (N < 1 || N > MAXNEVILLE) return Fail(INTERNAL_ERROR);
    double C[MAXNEVILLE + 1];
    double D[MAXNEVILLE + 1];
    int32_t NS = 1;
    double DIF = std::fabs(X - XA[1]);
    for (int32_t I = 1; I <= N; ++I) {
        double DIFT = std::fabs(X - XA[I]);
        if (DIFT < DIF) {
            NS = I;
            DIF = DIFT;
        }
        C[I] = YA[I];
        D[I] = YA[I];
    }
    double Y = YA[NS];
    NS = NS - 1;
    for (int32_t M = 1; M <= N - 1; ++M) {
        for (int32_t I = 1; I <= N - M; ++I) {
            double HO = XA[I] - X;
            double HP = XA[I + M] - X;
            double W = C[I + 1] - D[I];
            double DEN = HO - HP;
            if (DEN == 0) return Fail(INTERNAL_ERROR);
            DEN = W / DEN;
            D[I] = HP * DEN;
            C[I] = HO * DEN;
        }
        if (2 * NS < N - M) {
            dy = C[NS + 1];
        } else {
            dy = D[NS];
            NS = NS - 1;
        }
        Y = Y + dy;
    }
    if (DY) *DY = dy;
    return {Y, OK};
}

double LnGamma(double XX) {
    double X = XX - 1;
    double TMP = X + 5.5;
    TMP = (X + 0.5) * std::log(TMP) - TMP;
    double SER = 1 + 76.18009173 / (X + 1) - 86.50532033 / (X + 2) + 24.01409822 / (X + 3) -
                 1.231739516 / (X + 4) + 0.00120858003 / (X + 5) - 0.00000536382 / (X + 6);
    return TMP + std::log(2.50662827465 * SER);
}

namespace {
constexpr double EPS = 3e-7;

// Both expansions need a number of passes that grows like sqrt(A) near X = A + 1 (about 4.5 sqrt(A) for the
// series, under sqrt(A) for the continued fraction once A passes 1,000); the fixed limits of 1,000 and 100 run
// out from A of about 60,000 and 10,000. Ten passes per sqrt(A) more than the fixed limits leaves every
// converged value as it was.
int64_t passes(int64_t fixed, double A) {
    return fixed + static_cast<int64_t>(10 * std::ceil(std::sqrt(std::min(std::fabs(A), 1e12))));
}
}  // namespace

double Gser(double A, double X) {
    if (X <= 0) return 0;
    const int64_t ITMAX = passes(1000, A);
    const double GLN = LnGamma(A);
    double AP = A;
    double SUM = 1 / A;
    double DEL = SUM;
    for (int64_t N = 1; N <= ITMAX; ++N) {
        AP = AP + 1;
        DEL = DEL * X / AP;
        SUM = SUM + DEL;
        if (std::fabs(DEL) < std::fabs(SUM) * EPS) break;
    }
    return SUM * std::exp(-X + A * std::log(X) - GLN);
}

Result Gcf(double A, double X) {
    const int64_t ITMAX = passes(100, A);
    const double GLN = LnGamma(A);
    double GOLD = 0, A0 = 1, A1 = X, B0 = 0, B1 = 1, FAC = 1;
    for (int64_t N = 1; N <= ITMAX; ++N) {
        double AN = static_cast<double>(N);
        double ANA = AN - A;
        A0 = (A1 + A0 * ANA) * FAC;
        B0 = (B1 + B0 * ANA) * FAC;
        double ANF = AN * FAC;
        A1 = X * A0 + ANF * A1;
        B1 = X * B0 + ANF * B1;
        if (A1 != 0) {
            FAC = 1 / A1;
            double G = B1 * FAC;
            if (std::fabs((G - GOLD) / G) < EPS) return {std::exp(-X + A * std::log(X) - GLN) * G, OK};
            GOLD = G;
        }
    }
    return Fail(ITERATIONS_EXCEEDED);
}

Result IncompleteGamma(double A, double X) {
    if (X < 0 || A <= 0) return Fail(INVALID_INPUT);
    if (X < A + 1) return {Gser(A, X), OK};
    const Result Q = Gcf(A, X);
    if (!Q.ok()) return Q;
    return {1 - Q.value, OK};
}

double Erfcx(double y) {
    if (y < 12) {
        // y^2 split exactly into p + e: exp(y^2) = exp(p) (1 + e) to a rounding.
        const double p = y * y, e = std::fma(y, y, -p);
        return std::exp(p) * (1 + e) * std::erfc(y);
    }
    // The asymptotic series; at y >= 12 its terms fall below 1e-17 within a dozen.
    const double t = 1 / (2 * y * y);
    double s = 1, term = 1;
    for (int n = 1; n < 30; ++n) {
        term *= -(2 * n - 1) * t;
        s += term;
        if (std::fabs(term) < 1e-17) break;
    }
    return s / (y * std::sqrt(std::numbers::pi));
}

}  // namespace keln
