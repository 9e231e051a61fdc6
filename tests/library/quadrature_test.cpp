#include <gtest/gtest.h>

#include <cmath>

#include "numerics/quadrature.h"

namespace keln {
namespace {

TEST(GaussLegendre8, ExactForEveryPowerUpToFifteen) {
    // The integral of x^k over [a, b] is (b^(k+1) - a^(k+1)) / (k + 1); an off node or weight shows first in the
    // highest powers.
    const double a = -0.75, b = 1.25;
    for (int k = 0; k <= 15; ++k) {
        const double exact = (std::pow(b, k + 1) - std::pow(a, k + 1)) / (k + 1);
        const double q = GaussLegendre8(a, b, [k](double x) { return std::pow(x, k); });
        EXPECT_NEAR(q, exact, 4e-16 * std::max(1.0, std::fabs(exact)) * 4) << k;
    }
}

TEST(GaussLegendre8, ErrorOnTheFirstPowerItMissesIsTheRulesOwn) {
    // For x^16 on [-1, 1] the error of the n = 8 rule is 2^17 (8!)^4 / (17 (16!)^2) exactly (f^(16) = 16! is
    // constant): the integral 2/17 less 4.6553e-5. Any other rule, or a perturbed one, misses it.
    const double f8 = 40320, f16 = 20922789888000;
    const double error = std::pow(2.0, 17) * std::pow(f8, 4) / (17 * f16 * f16);
    const double q = GaussLegendre8(-1, 1, [](double x) { return std::pow(x, 16); });
    EXPECT_NEAR(2.0 / 17 - q, error, 5e-16);  // a few ulps of the integral itself
}

TEST(GaussLegendre8, SmoothIntegrandsOnAPanelOfTheirScale) {
    // Closed forms: e^x on [0, 1] is e - 1; a Gaussian of spread s over one panel of half its spread, from its
    // centre, is s sqrt(pi / 2) erf(0.5 / sqrt(2)). Reversed limits change the sign.
    EXPECT_NEAR(GaussLegendre8(0, 1, [](double x) { return std::exp(x); }), std::exp(1.0) - 1, 2e-16 * 4);
    const double s = 300;
    const auto gauss = [s](double x) { return std::exp(-x * x / (2 * s * s)); };
    const double exact = s * std::sqrt(std::acos(-1.0) / 2) * std::erf(0.5 / std::sqrt(2.0));
    EXPECT_NEAR(GaussLegendre8(0, s / 2, gauss), exact, 1e-15 * exact * 4);
    EXPECT_NEAR(GaussLegendre8(s / 2, 0, gauss), -exact, 1e-15 * exact * 4);
}

}  // namespace
}  // namespace keln
