// Partial sums of long, smooth runs of terms without walking them, by the Euler-Maclaurin formula: the sum of
// F over the whole points from A to J is the integral of F from A to J, plus (F(A) + F(J)) / 2, plus the
// corrections B_2k / (2k)! F^(2k-1) taken from A to J (k = 1 .. 4 here). Where F changes slowly from point
// to point the corrections fall off fast and four of them leave only rounding.
//
// The runs are those whose logarithm is a concave parabola (a discrete Gaussian, cut at its first point):
//     t(x) = e^(d (R0 - B (1 + d) / 2)),  d = x - P,
// with curvature B > 0, a whole peak point P (t(P) = 1) and R0 = ln(t(P) / t(P - 1)), the log-ratio that
// leads into the peak; its vertex lies R0 / B - 1/2 past P. LogQuadraticRun sums t alone, the integral in
// closed form through erfcx; SmoothPartials sums t times a smooth weight v (the weights below), the integral
// by Gauss-Legendre panels. Either serves one run for as many partial sums as its caller asks for, at a fixed
// cost each. Nothing here knows what the terms stand for.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/numerics.h"
#include "numerics/quadrature.h"

namespace keln {

// Runs of at most this curvature spread over 100 points and more on each side of their peak: smooth enough for
// four corrections to leave only rounding.
inline constexpr double EM_MAX_CURVATURE = 1e-4;

// ln t at d points past the peak of a run of curvature B: d (R0 - B (1 + d) / 2).
// Regime: any finite d, B, R0; accuracy: a few ulps of the larger product (exact form, no series).
inline double LogQuadraticTerm(double d, double B, double R0) { return d * (R0 - B * (1 + d) / 2); }

class LogQuadraticRun {
public:
    // A run of curvature B from its first point A, with peak P and lead-in R0 (see above).
    LogQuadraticRun(double B, double P, double A, double R0) : B_(B), P_(P), A_(A), R0_(R0) {
        CP_ = R0_ / B_ - 0.5;
        TA_ = t(A_);
        UA_ = u(A_);
        endA_ = ends(A_, TA_);
    }
    // Whether the partial sums S below hold to rounding for this run: curvature in (0, EM_MAX_CURVATURE], and
    // the log-slope at the first point at most 0.1 (a run that starts far down its falling side changes too
    // fast from point to point).
    // Regime: any finite arguments; accuracy: exact (a test).
    static bool serves(double B, double P, double A, double R0) {
        if (!(B > 0 && B <= EM_MAX_CURVATURE)) return false;
        const double slope_a = -B * (A - P - (R0 / B - 0.5));
        return std::fabs(slope_a) <= 0.1;
    }
    double B() const { return B_; }
    double P() const { return P_; }
    double A() const { return A_; }
    double R0() const { return R0_; }
    // The term at a real point.
    // Regime: any x; accuracy: a few ulps relative where the exponent is small, growing with it (e^q to q ulps).
    double t(double x) const { return std::exp(LogQuadraticTerm(x - P_, B_, R0_)); }
    // The point past the vertex where the term falls to `share` of the whole run (HUGE_VAL when even the
    // vertex's term is below that share).
    // Regime: 0 < share < 1, a run that serves; accuracy: t there is share times the whole to 1e-10 (the sum
    // to 12 spreads past the vertex stands for the whole). A sum's stop, a term under share of the sum so far,
    // lies at or a little past it: a guess to bracket from.
    double fall_to(double share) const {
        const double vertex = P_ + CP_;
        const double whole = S(std::max(A_, vertex) + 12 / std::sqrt(B_));
        const double drop = LogQuadraticTerm(CP_, B_, R0_) - std::log(share * whole);
        return drop > 0 ? vertex + std::sqrt(2 * drop / B_) : HUGE_VAL;
    }
    // t(A) + t(A + 1) + ... + t(j), j >= A whole.
    // Regime: a run that serves; accuracy: about 1e-14 relative from a spread past A on (the next correction is
    // below 1e-16 of the end terms), 1e-12 nearer A, where the integral's two parts nearly cancel.
    double S(double j) const {
        const double tj = t(j);
        return integral(j, tj) + (TA_ + tj) / 2 + ends(j, tj) - endA_;
    }

private:
    double B_, P_, A_, R0_, CP_ = 0, TA_ = 0, UA_ = 0, endA_ = 0;

    // (x - vertex) sqrt(B / 2): the error function's argument
    double u(double x) const { return (x - P_ - CP_) * std::sqrt(B_ / 2); }
    // The Euler-Maclaurin corrections at x: sum of B_2k / (2k)! t^(2k-1)(x), k = 1 .. 4, with t^(n) = t P_n(q', q'').
    double ends(double x, double tx) const {
        const double g = -B_ * (x - P_ - CP_), h = -B_;  // q' and q''
        const double g2 = g * g;
        const double d1 = g;
        const double d3 = g * (g2 + 3 * h);
        const double d5 = g * (g2 * g2 + 10 * g2 * h + 15 * h * h);
        const double d7 = g * (g2 * g2 * g2 + 21 * g2 * g2 * h + 105 * g2 * h * h + 105 * h * h * h);
        return tx * (d1 / 12 - d3 / 720 + d5 / 30240 - d7 / 1209600);
    }
    // The integral of t from A to x, through erfcx on whichever side of the vertex keeps it free of cancelling
    // exponentials.
    double integral(double x, double tx) const {
        const double k = std::sqrt(std::numbers::pi / (2 * B_));
        const double ux = u(x);
        if (UA_ >= 0) return k * (TA_ * Erfcx(UA_) - tx * Erfcx(ux));
        if (ux <= 0) return k * (tx * Erfcx(-ux) - TA_ * Erfcx(-UA_));
        const double peak = std::exp(B_ / 2 * CP_ * CP_);
        return k * (2 * peak - tx * Erfcx(ux) - TA_ * Erfcx(-UA_));
    }
};

// Weights for SmoothPartials: `at(x)`, the weight at a real point, and `derivs(x, d)`, the weight with its first
// seven derivatives there.

// v(x) = x.
// Regime: any x; accuracy: exact.
struct LineWeight {
    double at(double x) const { return x; }
    void derivs(double x, double d[8]) const {
        for (int k = 0; k < 8; ++k) d[k] = k == 0 ? x : k == 1 ? 1 : 0;
    }
};

// The geometric partial sum v(r) = sum over k <= r of e^(L k) = (e^(L (r + 1)) - 1) / (e^L - 1).
// Regime: L < 0, r >= -1; accuracy: a few ulps (GeometricSum, without cancellation near L = 0).
struct GeometricWeight {
    double L;
    double at(double x) const { return GeometricSum(x + 1, L); }
    void derivs(double x, double d[8]) const {
        double e = std::exp(L * (x + 1)) / std::expm1(L);
        d[0] = at(x);
        for (int k = 1; k < 8; ++k) d[k] = e *= L;
    }
};

// h(y) = 1 - (1 - e^-y) / y: y/2 - y^2/6 + y^3/24 - ... while the terms fall fast.
// Regime: y > 0; accuracy: a few ulps (the series below 0.5, 24 terms past 1e-24 of the first; the closed form
// above, where it does not cancel).
inline double RestOfMean(double y) {
    if (y >= 0.5) return (y + std::expm1(-y)) / y;
    double term = 1, sum = 0;  // term = (-y)^(k-2) / k! times y for k = 2, 3, ...
    for (int k = 2; k <= 24; ++k) {
        term = k == 2 ? 0.5 : -term * y / k;
        sum += term;
    }
    return y * sum;
}

// g(t) = (1 - e^-t) / t - e^-t = (1 - e^-t (1 + t)) / t, the sum over k >= 2 of (-1)^k (k - 1) t^(k-1) / k!.
// Regime: t >= 0; accuracy: a few ulps (as RestOfMean).
inline double RestOfFirstMoment(double t) {
    if (t >= 0.5) return (-std::expm1(-t) - t * std::exp(-t)) / t;
    double power = t, fact = 2, sum = 0;  // t^(k-1) and k!
    for (int k = 2; k <= 24; ++k) {
        sum += (k % 2 == 0 ? 1 : -1) * (k - 1) * power / fact;
        power *= t;
        fact *= k + 1;
    }
    return sum;
}

// The first-moment partial sum v(r) = sum over i <= r of (i + 1) e^(-y i) at real r. With n = r + 1 and
// D = 1 - e^-y, free of the cancellation of its closed form ((1 - e^-yn) - n D e^-yn) / D^2 where y n is small:
//     v = n (g(y n) + e^(-y n) h(y)) / (y f^2),  f = D / y,
// every part of one sign; and its derivatives in n,
//     v^(k) = y e^(-y n) (a_k + b_k n) / D^2,  a_1 = h(y), b_1 = D,  a_(k+1) = b_k - y a_k,  b_(k+1) = -y b_k,
// with y h(y) = y - D, so that no difference of near-equal parts is formed (a_2 = 2 D - y).
// Regime: y > 0, r >= -1; accuracy: a few ulps.
struct MomentWeight {
    double y;
    // Parts that depend on y alone, formed once: the sums ask for the weight at hundreds of points.
    double h = RestOfMean(y), D = -std::expm1(-y);
    double at(double x) const {
        const double n = x + 1, t = n * y, f = D / y;
        return n * (RestOfFirstMoment(t) + std::exp(-t) * h) / (y * f * f);
    }
    void derivs(double x, double d[8]) const {
        const double n = x + 1, e = y * std::exp(-y * n) / (D * D);
        double ak = h, bk = D;
        d[0] = at(x);
        for (int k = 1; k < 8; ++k) {
            d[k] = e * (ak + bk * n);
            const double next = bk - y * ak;
            bk = -y * bk;
            ak = next;
        }
    }
};

// The partial sums S(J) of F = t v from the run's first point A to J, for a weight v smooth at real points. The
// derivatives in the corrections are exact (t's from its parabola, v's from the weight, combined by Leibniz);
// the integral is taken by GaussLegendre8 over panels of half the scale on which F changes (the run's spread
// 1 / sqrt(B), or, on a run that starts past its vertex, the inverse of its log-slope there), kept as they are
// first needed, so that rising J costs one panel more at most. NaN past SMOOTH_PANELS panels.
inline constexpr int SMOOTH_PANELS = 64;

template <class V>
class SmoothPartials {
public:
    SmoothPartials(const LogQuadraticRun& run, const V& v)
        : run_(run), v_(v), a_(run.A()), B_(run.B()), vertex_(run.P() + run.R0() / B_ - 0.5) {
        const double slope = a_ > vertex_ ? B_ * (a_ - vertex_) : 0;
        const double scale = std::min(1 / std::sqrt(B_), slope > 0 ? 1 / slope : HUGE_VAL);
        width_ = std::max(1.0, std::floor(0.5 * scale));
        lower_ = term(a_) / 2 - ends(a_);
    }
    // The panels' width in points.
    double width() const { return width_; }
    double term(double x) const { return run_.t(x) * v_.at(x); }
    // S(J), J >= A whole; NaN beyond the panels.
    // Regime: a run that serves (LogQuadraticRun::serves) and spreads over 100 points or more, v smooth on that
    // scale; accuracy: the next correction and the quadrature's error below 1e-16 of the sum.
    double operator()(double J) {
        const int p = static_cast<int>((J - a_) / width_);
        if (p >= SMOOTH_PANELS) return std::numeric_limits<double>::quiet_NaN();
        for (; kept_ < p; ++kept_)
            cum_[kept_ + 1] = cum_[kept_] + GaussLegendre8(a_ + kept_ * width_, a_ + (kept_ + 1) * width_, F());
        const double start = a_ + p * width_;
        return cum_[p] + (J > start ? GaussLegendre8(start, J, F()) : 0.0) + lower_ + term(J) / 2 + ends(J);
    }

private:
    LogQuadraticRun run_;
    V v_;
    double a_, B_, vertex_, width_ = 1, lower_ = 0;
    double cum_[SMOOTH_PANELS + 1] = {0};  // the integral from A to the end of each panel kept so far
    int kept_ = 0;

    auto F() const {
        return [this](double x) { return term(x); };
    }
    double ends(double x) const {  // the sum of B_2k / (2k)! F^(2k-1), k = 1 .. 4
        const double g = -B_ * (x - vertex_), h = -B_, g2 = g * g;
        double d[8];
        v_.derivs(x, d);
        const double tk[8] = {1,  // t^(k) / t
                              g,
                              g2 + h,
                              g * (g2 + 3 * h),
                              g2 * g2 + 6 * g2 * h + 3 * h * h,
                              g * (g2 * g2 + 10 * g2 * h + 15 * h * h),
                              g2 * g2 * g2 + 15 * g2 * g2 * h + 45 * g2 * h * h + 15 * h * h * h,
                              g * (g2 * g2 * g2 + 21 * g2 * g2 * h + 105 * g2 * h * h + 105 * h * h * h)};
        const auto deriv = [&](int n) {  // F^(n) / t by Leibniz
            double sum = 0, binom = 1;
            for (int k = 0; k <= n; ++k) {
                sum += binom * tk[n - k] * d[k];
                binom = binom * (n - k) / (k + 1);
            }
            return sum;
        };
        return run_.t(x) * (deriv(1) / 12 - deriv(3) / 720 + deriv(5) / 30240 - deriv(7) / 1209600);
    }
};

}  // namespace keln
