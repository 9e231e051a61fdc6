#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST(Neville, ReproducesAPolynomialOfDegreeFourAnywhere) {
    const auto p = [](double x) { return 3 - 2 * x + 0.5 * x * x - 0.25 * x * x * x + 0.01 * x * x * x * x; };
    TNEVILLEARRAY xa, ya;
    for (int i = 1; i <= 5; ++i) {
        xa[i] = 20 + i;
        ya[i] = p(xa[i]);
    }
    for (double x : {18.0, 21.0, 22.5, 24.999, 30.0}) {
        double y, dy;
        int32_t code;
        Neville(xa, ya, 5, x, y, dy, code);
        EXPECT_EQ(code, 0);
        EXPECT_NEAR(y, p(x), 1e-9 * std::fabs(p(x))) << x;
    }
}

TEST(Neville, CoincidentAbscissaeAreReported) {
    TNEVILLEARRAY xa = {0, 1, 2, 2, 3}, ya = {0, 1, 4, 4, 9};
    double y = 0, dy = 0;
    int32_t code = 0;
    Neville(xa, ya, 4, 2.5, y, dy, code);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(std::isfinite(y));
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
        {1, 0, 0, 0}, {0, 1, 0, 9}, {1, -1, 0, 9},
    };
    for (const Row& r : rows) {
        int32_t code = -1;
        const double p = IncompleteGamma(r.a, r.x, code);
        EXPECT_EQ(code, r.code) << r.a << "," << r.x;
        EXPECT_NEAR(p, r.expected, 2e-7) << r.a << "," << r.x;  // the series stop at a relative 3e-7
    }
}

}  // namespace
}  // namespace keln
