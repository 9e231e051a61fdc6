// The Erlang A integrals by Gauss-Legendre quadrature on panels placed where the integrand falls.
//
// ln f is concave, so f has one peak: at y = ln(x / s) when x > s (more traffic than the agents carry at the
// rate patience allows), at y = 0 otherwise. In the offset d from the peak, ln f falls by
//     drop(d) = a d + b g(d),   g(d) = e^-d - 1 + d >= 0,
// with a = 0, b = s at an inner peak and a = s - x, b = x at y = 0. Panels end where the drop reaches 2, 8, 18,
// 32 and 50 on either side: a Gaussian peak gets panels 2 standard deviations wide, an exponential fall panels
// whose error, relative to the whole, stays below 1e-16, and what lies past a fall of 50 (2e-22) is left out.
// Where the peak is wide (more than 3 in y, small s), the integrands weighted by e^-y peak elsewhere; the
// panels of f e^-y, placed the same way around its own peak, are merged in. From y = ln x + 42 on, x e^-y is below 1e-18 and f is e^(x - s y)
// to double precision: the rest is integrated in closed form.
#include "models/erlang_a/formulas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/numerics.h"
#include "numerics/poisson.h"

namespace keln {

namespace {

// The 16-point Gauss-Legendre rule on [-1, 1]: nodes +-GL16_X[k], each with weight GL16_W[k].
constexpr double GL16_X[8] = {0.09501250983763745, 0.2816035507792589, 0.45801677765722737, 0.6178762444026438,
                              0.755404408355003,   0.8656312023878318, 0.9445750230732326,  0.9894009349916499};
constexpr double GL16_W[8] = {0.18945061045506859, 0.1826034150449236,  0.16915651939500262, 0.14959598881657676,
                              0.12462897125553403, 0.09515851168249259, 0.062253523938647706, 0.027152459411754037};

constexpr double kDrops[] = {2, 8, 18, 32, 50};
// Beyond ln x + this, x e^-y < 1e-18.
constexpr double kTailFrom = 42;

// 1 / k! for k = 0 .. 19: the series below run on constants, a node costs no division.
constexpr double kInvFact[20] = {
    1.0,           1.0,        0.5,          1.0 / 6,         1.0 / 24,        1.0 / 120,       1.0 / 720,
    1.0 / 5040,    1.0 / 40320, 1.0 / 362880, 1.0 / 3628800,  1.0 / 39916800,  1.0 / 479001600, 1.0 / 6227020800.0,
    1.0 / 87178291200.0,       1.0 / 1307674368000.0,        1.0 / 20922789888000.0,       1.0 / 355687428096000.0,
    1.0 / 6402373705728000.0,  1.0 / 121645100408832000.0};

// g(d) = e^-d - 1 + d, to full relative precision near 0 (where the two parts cancel) by its series, the sum
// of (-d)^k / k! for k >= 2: for |d| < 0.5 the terms past k = 17 are below 1e-18 of the sum.
double G(double d) {
    if (std::fabs(d) < 0.5) {
        const double u = -d;
        double sum = kInvFact[17];
        for (int k = 16; k >= 2; --k) sum = sum * u + kInvFact[k];
        return sum * u * u;
    }
    return std::expm1(-d) + d;
}

// 1 - (1 + y) e^-y for y < 0.5 by its series, the sum of (-1)^k (k - 1) y^k / k! for k >= 2, where the two
// parts cancel; the caller forms it from e^-y above.
double AbandonWeightNearZero(double y) {
    const double u = -y;
    double sum = 16 * kInvFact[17];
    for (int k = 16; k >= 2; --k) sum = sum * u + (k - 1) * kInvFact[k];
    return sum * u * u;
}

// The falls of ln f around one peak: drop(d) = a d + b g(d) for d >= 0, and b g(d) for d < 0 (an inner peak).
struct Fall {
    double a, b;
    double at(double d) const { return a * d + b * G(d); }
    double slope(double d) const { return a + b * -std::expm1(-d); }
};

// The offset d > 0 where the fall reaches D (to a few per cent: only panel edges depend on it). Newton from the
// lower bound sqrt(2 D / b) (g(d) <= d^2 / 2 for d >= 0) capped by the upper bounds D / a and D / b + 1; the fall
// is convex, so the steps close in from above after the first.
double RightEdge(const Fall& f, double D) {
    double d = std::numeric_limits<double>::infinity();
    if (f.a > 0) d = D / f.a;
    if (f.b > 0) d = std::min({d, D / f.b + 1, std::sqrt(2 * D / f.b)});
    for (int i = 0; i < 40 && std::isfinite(d); ++i) {
        const double step = (f.at(d) - D) / f.slope(d);
        d -= step;
        if (!(d > 0)) d = 1e-300;
        if (std::fabs(step) < 1e-3 * d) break;
    }
    return d;
}
// The offset d < 0, no further than -span (y = 0), where b g(d) reaches D: -span when it does not reach it
// there, else Newton from |d| = min(sqrt(2 D / b), span), above the root (g(d) >= d^2 / 2 for d < 0).
double LeftEdge(double b, double D, double span) {
    if (b * G(-span) <= D) return -span;
    double e = std::min(std::sqrt(2 * D / b), span);
    for (int i = 0; i < 40; ++i) {
        const double step = (b * G(-e) - D) / (b * std::expm1(e));
        e -= step;
        if (std::fabs(step) < 1e-3 * e) break;
    }
    return -e;
}

// 1 / (1 + e^-L), the share a weight e^L takes of e^L + 1, at any L.
double Logistic(double L) {
    if (L > 0) return 1 / (1 + std::exp(-L));
    const double e = std::exp(L);
    return e / (1 + e);
}

// Panel edges in y, sorted: the ends, two peaks with their falls on both sides, and the target.
struct Edges {
    double y[32];
    int n = 0;
    void add(double v) {
        if (n < 32) y[n++] = v;
    }
};

// The edges around one peak: the peak at ymode (>= 0) and the falls on both sides, within [0, ycap].
void PeakEdges(Edges& e, double ymode, const Fall& fall, double ycap) {
    e.add(std::min(ymode, ycap));
    for (double D : kDrops) {
        const double r = ymode + RightEdge(fall, D);
        e.add(std::min(r, ycap));
        if (r >= ycap) break;
    }
    if (ymode > 0) {
        for (double D : kDrops) {
            const double l = ymode + LeftEdge(fall.b, D, ymode);
            e.add(std::max(l, 0.0));
            if (l <= 0) break;
        }
    }
}

// The peak of exp(x (1 - e^-y) - c y) and its fall, for c > 0: at ln(x / c) with a = 0, b = c, or at 0 with
// a = c - x, b = x. ln of the peak value: c g(-ln(x / c)) at an inner peak, 0 at y = 0.
struct Peak {
    double y, lnvalue;
    Fall fall;
};
Peak PeakOf(double c, double x) {
    if (x > c) {
        const double ym = std::log(x / c);
        return {ym, c * G(-ym), {0, c}};
    }
    return {0, 0, {c - x, x}};
}

}  // namespace

ErlangAIntegrals ERLA_INTEGRALS(double s, double x, double T) {
    ErlangAIntegrals r;
    const Peak p0 = PeakOf(s, x);
    r.lnscale = p0.lnvalue;
    // Past ytail the integrands are exponentials: closed forms from there.
    const double ytail = (x > 0 ? std::max(std::log(x), -700.0) : -700.0) + kTailFrom;
    const double ycap = std::max(ytail, 0.0);
    Edges e;
    e.add(0);
    PeakEdges(e, std::min(p0.y, ycap), p0.fall, ycap);
    double lo = e.y[0], hi = e.y[0];
    for (int i = 0; i < e.n; ++i) lo = std::min(lo, e.y[i]), hi = std::max(hi, e.y[i]);
    if (hi - lo > 3 || p0.y > ycap) {
        const Peak p1 = PeakOf(s + 1, x);
        PeakEdges(e, std::min(p1.y, ycap), p1.fall, ycap);
    }
    if (T < ycap) e.add(T);
    std::sort(e.y, e.y + e.n);
    // ln f(y) - ln f(peak) = -(a d + b g(d)) with d = y - peak, written from the peak so that nothing cancels;
    // away from the peak, e^-d is e^-y e^peak, so a node costs two exponentials.
    const double epeak = std::exp(p0.y);
    for (int i = 0; i + 1 < e.n; ++i) {
        const double a = e.y[i], b = e.y[i + 1];
        if (!(b > a)) continue;
        const bool in_time = b <= T;
        const double c = (a + b) / 2, w = (b - a) / 2;
        double J = 0, K = 0, YA = 0, YB = 0;
        for (int k = 0; k < 8; ++k) {
            for (double y : {c - w * GL16_X[k], c + w * GL16_X[k]}) {
                const double em = std::expm1(-y), ey = 1 + em, d = y - p0.y;
                const double g = std::fabs(d) < 0.5 ? G(d) : ey * epeak - 1 + d;
                const double f = std::exp(-(p0.fall.a * d + p0.fall.b * g)) * GL16_W[k];
                J += f * ey;
                K -= f * em;
                YA += f * y * ey;
                YB += f * (y < 0.5 ? AbandonWeightNearZero(y) : -em - y * ey);
            }
        }
        (in_time ? r.J_in : r.J_late) += w * J;
        (in_time ? r.K_in : r.K_late) += w * K;
        r.Y_ans += w * YA;
        r.Y_ab += w * YB;
    }
    // The closed-form part from ycap, when the fall had not reached 50 there: f / peak = e^(x - lnscale - s y).
    // Each integral from A on, with m = 1 - e^-A and w = 1 - (1 + A) e^-A, in a form of positive terms only
    // (x may be so small that ycap is 0, where the plain differences of exponentials would cancel):
    //   f:                 e^(-s A) / s
    //   f e^-y:            e^(-(s + 1) A) / (s + 1)
    //   f (1 - e^-y):      e^(-s A) (1 + s m) / (s (s + 1))
    //   f y e^-y:          e^(-(s + 1) A) (A / (s + 1) + 1 / (s + 1)^2)
    //   f (1 - (1+y)e^-y): e^(-s A) (1 + s m + s (s + 1) w) / (s (s + 1)^2)
    if (hi >= ycap || p0.y >= ycap) {
        const double ln0 = x - r.lnscale, s1 = s + 1;
        struct Tail {
            double J, K, Y, YB;
        };
        const auto tail = [&](double A) {
            const double m = -std::expm1(-A), w = A < 0.5 ? AbandonWeightNearZero(A) : m - A * std::exp(-A);
            const double es = std::exp(ln0 - s * A), es1 = std::exp(ln0 - s1 * A);
            return Tail{es1 / s1, es * (1 + s * m) / (s * s1), es1 * (A / s1 + 1 / (s1 * s1)),
                        es * (1 + s * m + s * s1 * w) / (s * s1 * s1)};
        };
        const Tail from = tail(ycap);
        const Tail late = T > ycap ? (std::isinf(T) ? Tail{0, 0, 0, 0} : tail(T)) : from;
        r.J_in += from.J - late.J, r.J_late += late.J;
        r.K_in += from.K - late.K, r.K_late += late.K;
        r.Y_ans += from.Y;
        r.Y_ab += from.YB;
    }
    return r;
}

ErlangAState ERLA_STATE(double LAMBDA, double TS, int32_t M, double TLCE, double TGTM, double LNB) {
    ErlangAState r;
    // ln(1 / B - 1): the chain's weight below M agents over its weight at M.
    const double ln_below = std::log(-std::expm1(LNB)) - LNB;
    if (TLCE == 0) {
        // The loss system: every caller who finds the agents busy leaves at once.
        r.PAB = r.PABW = std::exp(LNB);
        r.PIMD = r.PSLV = r.PANS = -std::expm1(LNB);
        return r;
    }
    const double s = M * (TLCE / TS), x = LAMBDA * TLCE, T = TGTM / TLCE;
    if (!finite_all(s, x) || !(s > 0) || std::isnan(T)) {
        r.code = INTERNAL_ERROR;
        return r;
    }
    const ErlangAIntegrals I = ERLA_INTEGRALS(s, x, T);
    const double queued = I.J_in + I.J_late + I.K_in + I.K_late;
    // Weights relative to the state with M calls present: ln(1 / B - 1) below it, s e^lnscale (J + K) at and above.
    // Both taken relative to the queue's part, whose scale can be large: their difference is not.
    const double below = ln_below - (std::log(s) + I.lnscale);
    const double lnD = LogAddExp(below, std::log(queued));
    const double w = std::exp(-lnD);
    r.PIMD = std::exp(below - lnD);
    r.PSLV = r.PIMD + w * I.J_in;
    r.PANS = r.PIMD + w * (I.J_in + I.J_late);
    r.PAB = w * (I.K_in + I.K_late);
    r.PABW = w * (I.K_in + -std::expm1(-T) * (I.J_late + I.K_late));
    r.WANS = TLCE * w * I.Y_ans;
    r.WAB = TLCE * w * I.Y_ab;
    r.LQ = LAMBDA * (r.WANS + r.WAB);
    if (!finite_all(r.PIMD, r.PSLV, r.PANS, r.PAB, r.PABW, r.WANS, r.WAB, r.LQ)) r = ErlangAState{.code = INTERNAL_ERROR};
    return r;
}

ErlangAShares ERLA_SHARES(double LAMBDA, double TS, int32_t M, double TLCE, double TGTM, double LNB) {
    const double s = M * (TLCE / TS), x = LAMBDA * TLCE, T = TGTM / TLCE;
    const double xT = x * std::exp(-T);
    if (TLCE > 0 && finite_all(s, x) && s >= 20 && xT >= 1000) {
        // From 1,000 callers per patience on, in closed form through regularised incomplete gammas at real
        // orders, at a fixed cost (uniform expansions): relative to the queue's weight S = P(s, x) / p(s, x)
        // (p the Poisson term at the real order s), those answered from the queue weigh
        // (s / x) P(s + 1, x) / P(s, x), those answered within TGTM that times 1 - P(s + 1, x e^-T) / P(s + 1, x),
        // and those who abandon the rest.
        const double lnP = LNGAMMAP(s, x), lnP1 = LNGAMMAP(s + 1, x);
        const double answered = s / x * std::exp(lnP1 - lnP);
        const double in_time = answered * -std::expm1(LNGAMMAP(s + 1, xT) - lnP1);
        // The queue's weight over the states' below M, (1 / B - 1), and the share of arrivals that find the
        // agents busy, which it makes; far above the traffic it underflows to 0, as it should.
        const double busy = Logistic(lnP - LOGPOISSONREAL(s, x) - std::log(-std::expm1(LNB)) + LNB);
        return {1 - busy + busy * in_time, busy * std::max(0.0, 1 - answered), OK};
    }
    if (!(TLCE > 0) || !(x <= kStateSumTraffic) || !finite_all(s) || !(s > 0) || std::isnan(T)) {
        const ErlangAState e = ERLA_STATE(LAMBDA, TS, M, TLCE, TGTM, LNB);
        return {e.PSLV, e.PAB, e.code};
    }
    // Queue states k = 0, 1, ... (k callers waiting ahead of an arrival), weights t_k = x^k / (s + 1)_k relative
    // to the state with M calls present. An arrival there is answered with probability s / (s + k + 1), within
    // TGTM with I_p(k + 1, s + 1), p = 1 - e^-T, which is 1 minus the head of a negative binomial sum.
    const double b = s + 1, p = -std::expm1(-T);
    double t = 1, head_term = std::exp(-T * b), head = 0;
    double queued = 0, in_time = 0, abandoned = 0, ln_scale = 0;
    // The weights rise up to k = x - s and then fall faster than geometrically: x bounds the walk. Rising, they
    // are rescaled before they leave the double range (by at most e^x).
    for (int k = 0; k < 100000; ++k) {
        head += head_term;
        const double r = 1 / (s + k + 1), answered = s * r;
        queued += t;
        in_time += t * answered * std::max(0.0, 1 - head);
        abandoned += t * (1 - answered);
        if (k > x - s && t < 1e-18 * queued) break;
        t *= x * r;
        head_term *= (b + k) / (k + 1) * p;
        if (t > 1e250) {
            t *= 1e-250, queued *= 1e-250, in_time *= 1e-250, abandoned *= 1e-250;
            ln_scale += 250 * std::log(10.0);
        }
    }
    // The queue's weight over the states' below M, (1 / B - 1), and the share of arrivals that find the agents
    // busy, which it makes; far above the traffic it underflows to 0, as it should.
    const double busy = Logistic(std::log(queued) + ln_scale - std::log(-std::expm1(LNB)) + LNB);
    return {1 - busy + busy * (in_time / queued), busy * (abandoned / queued), OK};
}

}  // namespace keln
