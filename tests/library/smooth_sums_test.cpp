#include <gtest/gtest.h>

#include <cmath>

#include "numerics/smooth_sums.h"

namespace keln {
namespace {

// Every expected value here is summed term by term in long double from the definitions, independently of the
// Euler-Maclaurin form: the terms t(x) = e^(d (R0 - B (1 + d) / 2)), d = x - P, and the weights at whole points.
long double term_ld(long double x, long double B, long double P, long double R0) {
    const long double d = x - P;
    return std::exp(d * (R0 - B * (1 + d) / 2));
}
template <class Weight>
long double direct_sum(double B, double P, double A, double R0, double J, Weight w) {
    long double s = 0;
    for (double x = A; x <= J; ++x) s += term_ld(x, B, P, R0) * w(x);
    return s;
}
const auto one = [](double) { return 1.0L; };

// Runs as long queues make them: curvature B, peak P, a lead-in R0 between 0 and B, and a first point A ten
// spreads below the peak, or past the vertex on a run's falling side.
struct Shape {
    double B, P, A, R0;
};
constexpr Shape RUNS[] = {
    {1e-4, 5000, 5000 - 990, 0.5e-4},
    {1e-5, 50000, 50000 - 3165, 0.9e-5},
    {1e-6, 200000, 200000 - 10002, 0},
    {1e-4, 0, 500, 0},  // begins 500 points past its vertex, log-slope 0.05
};

TEST(LogQuadraticRun, PartialSumsMatchTheTermByTermSum) {
    for (const Shape& r : RUNS) {
        ASSERT_TRUE(LogQuadraticRun::serves(r.B, r.P, r.A, r.R0)) << r.B;
        const LogQuadraticRun run(r.B, r.P, r.A, r.R0);
        const double spread = 1 / std::sqrt(r.B);
        for (const double J : {r.A, r.A + 1, r.A + 37, std::max(r.A, r.P), std::max(r.A, r.P) + 3 * spread,
                               std::max(r.A, r.P) + 12 * spread}) {
            const double j = std::floor(J);
            const long double expected = direct_sum(r.B, r.P, r.A, r.R0, j, one);
            // Within a spread of the first point the integral is a difference of nearly equal parts.
            const double rel = j - r.A < spread ? 1e-12 : 1e-14;
            EXPECT_NEAR(run.S(j), static_cast<double>(expected), rel * static_cast<double>(expected))
                << r.B << " " << j;
        }
        const double tA = static_cast<double>(term_ld(r.A, r.B, r.P, r.R0));
        EXPECT_NEAR(run.t(r.A), tA, 1e-13 * tA);
    }
}

TEST(LogQuadraticRun, ServesOnlySmoothRuns) {
    struct Row { double B, P, A, R0; bool serves; };
    const Row rows[] = {
        {1e-4, 5000, 4010, 0.5e-4, true},   // log-slope 0.099 at its first point
        {1e-4, 5000, 3998, 0.5e-4, false},  // and 0.1002
        {2e-4, 5000, 4010, 0.5e-4, false},  // too curved for four corrections
        {0, 5000, 4010, 0, false},          // not a run: flat
        {1e-4, 0, 1100, 0, false},          // starts where the log-slope is 0.11
        {1e-4, 0, 990, 0, true},            // and where it is 0.099
    };
    for (const Row& r : rows) EXPECT_EQ(LogQuadraticRun::serves(r.B, r.P, r.A, r.R0), r.serves) << r.B << " " << r.A;
}

TEST(LogQuadraticRun, FallToIsWhereTheTermFallsToItsShareOfTheWhole) {
    for (const Shape& r : RUNS) {
        const LogQuadraticRun run(r.B, r.P, r.A, r.R0);
        long double whole = 0;
        for (double x = r.A;; ++x) {
            const long double t = term_ld(x, r.B, r.P, r.R0);
            whole += t;
            if (x > r.P && t < 1e-40L * whole) break;
        }
        for (const double share : {1e-4, 1e-5, 1e-20}) {
            const double x = run.fall_to(share);
            EXPECT_GT(x, r.P) << r.B << " " << share;
            EXPECT_NEAR(run.t(x) / static_cast<double>(whole), share, 1e-10 * share) << r.B << " " << share;
        }
        // No point past the vertex has a term of half the whole, where the run holds its vertex.
        if (r.A < r.P) {
            EXPECT_EQ(run.fall_to(0.5), HUGE_VAL);
        }
    }
}

TEST(SmoothPartials, WeightedSumsMatchTheTermByTermSum) {
    // A line, a geometric partial sum and a first-moment partial sum as weights, each carried along at whole
    // points from its definition.
    for (const Shape& r : RUNS) {
        const LogQuadraticRun run(r.B, r.P, r.A, r.R0);
        const double L = -0.3 * r.B, y = 2 * r.B;
        SmoothPartials<LineWeight> line(run, LineWeight{});
        SmoothPartials<GeometricWeight> geo(run, GeometricWeight{L});
        SmoothPartials<MomentWeight> mom(run, MomentWeight{y});
        const double end = std::floor(std::min(r.A + 60 * line.width(), std::max(r.A, r.P) + 8 / std::sqrt(r.B)));
        const double checks[] = {r.A + 3, std::floor((r.A + end) / 2), end};
        long double g = 0, m = 0, e_line = 0, e_geo = 0, e_mom = 0;
        for (double k = 0; k < r.A; ++k) {
            g += std::exp(static_cast<long double>(L) * k);
            m += (k + 1) * std::exp(-static_cast<long double>(y) * k);
        }
        int next = 0;
        for (double x = r.A; x <= end; ++x) {
            g += std::exp(static_cast<long double>(L) * x);
            m += (x + 1) * std::exp(-static_cast<long double>(y) * x);
            const long double t = term_ld(x, r.B, r.P, r.R0);
            e_line += t * x;
            e_geo += t * g;
            e_mom += t * m;
            if (x != checks[next]) continue;
            ++next;
            EXPECT_NEAR(line(x), static_cast<double>(e_line), 1e-13 * static_cast<double>(e_line)) << r.B << " " << x;
            EXPECT_NEAR(geo(x), static_cast<double>(e_geo), 1e-13 * static_cast<double>(e_geo)) << r.B << " " << x;
            EXPECT_NEAR(mom(x), static_cast<double>(e_mom), 1e-13 * static_cast<double>(e_mom)) << r.B << " " << x;
        }
        EXPECT_EQ(next, 3);
    }
}

TEST(SmoothPartials, NaNPastItsPanels) {
    const Shape& r = RUNS[0];
    SmoothPartials<LineWeight> line(LogQuadraticRun(r.B, r.P, r.A, r.R0), LineWeight{});
    EXPECT_EQ(line.width(), 50);  // half the spread 1 / sqrt(1e-4)
    EXPECT_TRUE(std::isfinite(line(r.A + SMOOTH_PANELS * 50 - 1)));
    EXPECT_TRUE(std::isnan(line(r.A + SMOOTH_PANELS * 50)));
}

TEST(SmoothWeights, ValuesMatchTheirDefiningSums) {
    // sum over k <= r of e^(L k), and of (k + 1) e^(-y k), term by term in long double; the first-moment weight's
    // series (y n below 0.5) and closed form (above) both.
    struct Row { double y, r; };
    const Row rows[] = {{1e-7, 0}, {1e-7, 10}, {1e-7, 100000}, {1e-3, 10}, {1e-3, 499}, {1e-3, 501},
                        {1e-3, 20000}, {0.3, 1}, {0.7, 0}, {2, 40}};
    for (const Row& row : rows) {
        long double geo = 0, mom = 0;
        for (double k = 0; k <= row.r; ++k) {
            geo += std::exp(-static_cast<long double>(row.y) * k);
            mom += (k + 1) * std::exp(-static_cast<long double>(row.y) * k);
        }
        EXPECT_NEAR(GeometricWeight{-row.y}.at(row.r), static_cast<double>(geo), 4e-15 * static_cast<double>(geo))
            << row.y << " " << row.r;
        EXPECT_NEAR(MomentWeight{row.y}.at(row.r), static_cast<double>(mom), 4e-15 * static_cast<double>(mom))
            << row.y << " " << row.r;
    }
}

}  // namespace
}  // namespace keln
