#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "codes/codes.h"
#include "numerics/numerics.h"

namespace keln {
namespace {

TEST(Rounding, FloorCeilAndSafeDivision) {
    struct Row { double x, floor, ceil; };
    const Row rows[] = {
        {2.0, 2, 2}, {2.1, 2, 3}, {2.9, 2, 3}, {-2.1, -3, -2}, {-2.0, -2, -2}, {0.0, 0, 0},
        {3000000000.5, 3000000000, 3000000001},  // beyond the 32-bit range, not yet whole
        {-3000000000.5, -3000000001, -3000000000},
        {1e300, 1e300, 1e300},  // beyond 2^63: already whole, and must not overflow the conversion
        {-4503599627370497.0, -4503599627370497.0, -4503599627370497.0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Floor(r.x), r.floor) << r.x;
        EXPECT_EQ(Ceil(r.x), r.ceil) << r.x;
    }
    EXPECT_EQ(SafeDiv(1, 0), 0);
    EXPECT_EQ(SafeDiv(1, -2), 0);
    EXPECT_EQ(SafeDiv(3, 4), 0.75);
    EXPECT_EQ(Max(1, 2), 2);
    EXPECT_EQ(Max(2, NAN), 2);  // unordered: the first argument
}

TEST(SmallHelpers, AttemptsToFactorAndUpper) {
    EXPECT_EQ(AttemptsToFactor(1), 0);
    EXPECT_EQ(AttemptsToFactor(4), 0.75);
    EXPECT_EQ(AttemptsToFactor(0.5), 1);
    EXPECT_STREQ(Upper("Elgc-c 1ä").s, "ELGC-C 1ä");
    EXPECT_EQ(std::string(Upper(std::string(300, 'a').c_str()).s), std::string(255, 'A'));
}

TEST(LogAddExp, BeyondTheDoubleRangeOfItsExponentials) {
    // ln(e^a + e^b) in long double, whose exponentials reach e^11356: every row but the infinite one.
    struct Row { double a, b; };
    const Row rows[] = {{0, 0}, {1, -1}, {-1, 1}, {1000, 1000}, {1000, 999}, {-1000, -1001},
                        {800, 0}, {5000, -5000}, {1e-300, -1e-300}, {3.5, 3.5 - 40}};
    for (const Row& r : rows) {
        const long double a = r.a, b = r.b;
        const double ref = static_cast<double>(std::log(std::exp(a) + std::exp(b)));
        EXPECT_NEAR(LogAddExp(r.a, r.b), ref, 4e-16 * std::max(1.0, std::fabs(ref))) << r.a << " " << r.b;
    }
    EXPECT_EQ(LogAddExp(-HUGE_VAL, 2.5), 2.5);
}

TEST(Neville, ReproducesAPolynomialOfDegreeFourAnywhere) {
    const auto p = [](double x) { return 3 - 2 * x + 0.5 * x * x - 0.25 * x * x * x + 0.01 * x * x * x * x; };
    TNEVILLEARRAY xa, ya;
    for (int i = 1; i <= 5; ++i) {
        xa[i] = 20 + i;
        ya[i] = p(xa[i]);
    }
    for (double x : {18.0, 21.0, 22.5, 24.999, 30.0}) {
        const Result y = Neville(xa, ya, 5, x);
        EXPECT_EQ(y.code, OK);
        EXPECT_NEAR(y.value, p(x), 1e-9 * std::fabs(p(x))) << x;
    }
    // Through a cubic the last correction, from degree three to four, is the error estimate: nothing but
    // rounding. Through the quartic it is the quartic's own share, 0.01 (x - 21)(x - 22)(x - 23)(x - 24).
    TNEVILLEARRAY cubic;
    for (int i = 1; i <= 5; ++i) cubic[i] = p(xa[i]) - 0.01 * std::pow(xa[i], 4);
    double dy = -1;
    EXPECT_EQ(Neville(xa, cubic, 5, 22.5, &dy).code, OK);
    EXPECT_NEAR(dy, 0, 1e-9);
    EXPECT_EQ(Neville(xa, ya, 5, 22.5, &dy).code, OK);
    EXPECT_NEAR(std::fabs(dy), 0.01 * 1.5 * 0.5 * 0.5 * 1.5, 1e-9);
}

TEST(Neville, CoincidentAbscissaeAndBadCountsAreFaults) {
    TNEVILLEARRAY xa = {0, 1, 2, 2, 3}, ya = {0, 1, 4, 4, 9};
    for (int32_t n : {4, 0, MAXNEVILLE + 1}) {
        const Result y = Neville(xa, ya, n, 2.5);
        EXPECT_EQ(y.code, INTERNAL_ERROR) << n;
        EXPECT_EQ(y.value, 0) << n;
    }
    // The same table without the repeated point interpolates.
    EXPECT_EQ(Neville(xa, ya, 2, 0.5).code, OK);
}

TEST(Gamma, LnGammaAgainstTheStandardLibrary) {
    // The six-term Lanczos series is good to about ten significant digits.
    for (double x : {0.5, 1.0, 2.5, 7.0, 30.0, 171.0}) EXPECT_NEAR(LnGamma(x), std::lgamma(x), 1e-9 * std::max(1.0, std::fabs(std::lgamma(x)))) << x;
}

TEST(Gamma, IncompleteGammaRows) {
    struct Row { double a, x, expected; int32_t code; };
    // P(1, x) = 1 - e^-x; P(2, x) = 1 - (1 + x) e^-x; both sides of the series / fraction switch at x = a + 1.
    const Row rows[] = {
        {1, 0.5, 1 - std::exp(-0.5), 0}, {1, 1.99, 1 - std::exp(-1.99), 0}, {1, 2.01, 1 - std::exp(-2.01), 0},
        {1, 20, 1 - std::exp(-20.0), 0}, {2, 1, 1 - 2 * std::exp(-1.0), 0}, {2, 6, 1 - 7 * std::exp(-6.0), 0},
        {1, 0, 0, OK}, {0, 1, 0, INVALID_INPUT}, {1, -1, 0, INVALID_INPUT},
    };
    for (const Row& r : rows) {
        const Result p = IncompleteGamma(r.a, r.x);
        EXPECT_EQ(p.code, r.code) << r.a << "," << r.x;
        EXPECT_NEAR(p.value, r.expected, 2e-7) << r.a << "," << r.x;  // the series stop at a relative 3e-7
    }
}

// For whole A, P(A, X) is the chance that a Poisson variable of mean X reaches A. Summed here in long double
// from its terms around the mean, independently of both expansions.
long double poisson_at_least(long double a, long double x) {
    long double below = 0;
    const long double lo = std::max(0.0L, std::floor(x - 40 * std::sqrt(x)));
    for (long double i = lo; i < a; ++i) below += std::exp(-x + i * std::log(x) - std::lgamma(i + 1));
    return 1 - below;
}

TEST(Gamma, IncompleteGammaConvergesForLargeShapes) {
    // Near X = A + 1 the continued fraction needs more than 100 passes from A of about 10,000 and the series
    // more than 1,000 from about 60,000: a failure here was reported as P = 0 or a truncated sum.
    for (double a : {2e4, 1e5, 1e6}) {
        for (double x : {a + 1, a + 1 + std::sqrt(a), a - std::sqrt(a), a + 0.5}) {
            const Result p = IncompleteGamma(a, x);
            EXPECT_EQ(p.code, OK) << a << "," << x;
            // The series stops on a term below 3e-7 of the sum, leaving a tail of about sqrt(A) such terms.
            EXPECT_NEAR(p.value, static_cast<double>(poisson_at_least(a, x)), 3e-7 * std::sqrt(a)) << a << "," << x;
        }
    }
}

}  // namespace
}  // namespace keln
