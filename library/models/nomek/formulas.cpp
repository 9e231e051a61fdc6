#include "models/nomek/formulas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "codes/codes.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "numerics/search.h"

namespace keln {

namespace {

// Terms under this share of the largest are skipped; past the largest, a term under it ends a partial sum.
constexpr double NEGLIGIBLE = 1e-20;
// Half-widths, in standard deviations of a Gaussian-shaped run of terms, beyond which its terms are below
// NEGLIGIBLE (e^-50 < 1e-21).
constexpr double SPREAD = 10;
// e^x for x above this leaves the double range, e^-x rounds to 0 against anything of order 1.
constexpr double EXP_LIMIT = 700;

// ln T(j) = j ln RHO + j (j + 1) / 2 ln SIGMA peaks where the step ratio RHO SIGMA^(j+1) falls to 1; around the
// peak it is a parabola of curvature ln SIGMA, so the terms spread over about 1 / sqrt(-ln SIGMA) states.
QueueTerms queue_terms(double RHO, double SIGMA, double LNS) {
    QueueTerms Q;
    Q.RHO = RHO;
    Q.SIGMA = SIGMA;
    // Traffic so slight against the agents that RHO underflows to 0 leaves every term past the first 0, as
    // ln RHO = -746 does; -infinity would turn the exact exponents of a long run into NaN.
    Q.LNR = RHO > 0 ? std::log(RHO) : -746;
    Q.LNS = LNS;
    if (!(Q.LNR + LNS > 0)) {
        // Falling from the first term, at least as fast as RHO^j and as SIGMA^(j^2 / 2): when neither brings the
        // terms down within the bound (patience so long that SIGMA rounds to 1, with RHO near 1), give up now.
        const double by_rho = Q.LNR < 0 ? 50 / -Q.LNR : HUGE_VAL;
        const double by_sigma = LNS < 0 ? SPREAD / std::sqrt(-LNS) : HUGE_VAL;
        Q.OK = std::min(by_rho, by_sigma) < static_cast<double>(NMKC_MAX_TERMS);
        return Q;
    }
    const double jp = std::floor(Q.LNR / -LNS);
    if (!(jp < static_cast<double>(NMKC_MAX_TERMS))) {
        Q.OK = false;
        return Q;
    }
    Q.JPEAK = static_cast<int64_t>(jp);
    Q.L = jp * Q.LNR + jp * (jp + 1) / 2 * LNS;
    const double jlo = jp - std::ceil(SPREAD / std::sqrt(-LNS)) - 2;
    Q.JLO = jlo > 0 ? static_cast<int64_t>(jlo) : 0;
    return Q;
}

// Runs whose log-curvature -ln SIGMA is at most this spread over 100 states and more on each side of their
// peak: long enough for the product below to drift, and smooth enough for the closed form of their sum.
constexpr double LONG_RUN_CURVATURE = 1e-4;

// The scaled terms t(j) = T(j) e^-L, built by the product T(j) = T(j-1) RHO SIGMA^j from their first state.
// The product alone drifts: SIGMA's rounding, repeated j times in the step ratio and summed again in the term,
// grows to j^2 ulps, 1e-9 over the 10^5 states of a long patience, and would part the walked sums from the
// closed-form one. So on a long run, every ANCHOR states the term and its step ratio are taken afresh from
// the exact form around the peak P,
//     ln t(j) = d (R0 - B (1 + d) / 2),  ln (t(j) / t(j - 1)) = R0 - B d,  d = j - P, B = -ln SIGMA,
// R0 = ln RHO - B P (between 0 and B), whose exponents stay small wherever the terms count; between anchors
// the drift stays within ANCHOR^2 / 2 ulps, 1e-12. Short runs drift less than that and walk as they always did.
struct Fresh {
    double t, mult;
};
// ln t at d states past the peak.
double log_term(double d, double B, double R0) { return d * (R0 - B * (1 + d) / 2); }
// Out of line, and free of the walk's own storage, so that the walks' loops keep their values in registers.
[[gnu::noinline]] Fresh fresh_terms(double d, double B, double R0) {
    return {std::exp(log_term(d, B, R0)), std::exp(R0 - B * d)};
}

struct Walk {
    static constexpr int64_t ANCHOR = 128;
    double t, mult, sigma, P, B, R0;
    int64_t j, anchor_at;
    Walk(const QueueTerms& Q, int64_t j0)
        : sigma(Q.SIGMA), P(static_cast<double>(Q.JPEAK)), B(-Q.LNS), R0(std::fma(Q.LNS, P, Q.LNR)), j(j0) {
        if (B <= LONG_RUN_CURVATURE) {
            const Fresh f = fresh_terms(static_cast<double>(j) - P, B, R0);
            t = f.t;
            mult = f.mult;
            anchor_at = j + ANCHOR;
            return;
        }
        anchor_at = INT64_MAX;
        if (j0 == 0) {
            t = std::exp(-Q.L);
            mult = Q.RHO;
        } else {
            const double jd = static_cast<double>(j0);
            t = std::exp(jd * Q.LNR + jd * (jd + 1) / 2 * Q.LNS - Q.L);
            mult = Q.RHO * std::exp(jd * Q.LNS);
        }
    }
    [[gnu::always_inline]] void next() {
        mult *= sigma;
        t *= mult;
        if (++j == anchor_at) [[unlikely]] {
            const Fresh f = fresh_terms(static_cast<double>(j) - P, B, R0);
            t = f.t;
            mult = f.mult;
            anchor_at += ANCHOR;
        }
    }
};

// From this many states past JLO on, partial sums over a long run skip ahead in closed form.
constexpr int64_t SKIP_FROM = 4096;
// From this many counts to walk on, the answer-time sum over a long run is taken by its smooth form; from this
// many states, the weighted state sums.
constexpr double SMOOTH_FROM = 4096;
constexpr double SMOOTH_SUMS_FROM = 16384;

// Partial sums SP(i) of t(j) over JLO <= j <= i for rising i, frozen once the remaining terms are negligible.
struct PartialSums {
    Walk w;
    double SP = 0;
    bool frozen = false;
    int64_t JPEAK;
    int64_t added = 0;
    explicit PartialSums(const QueueTerms& Q) : w(Q, Q.JLO), JPEAK(Q.JPEAK) {}
    // false when the bound on terms is reached
    [[gnu::always_inline]] bool advance(int64_t i) {
        while (!frozen && w.j <= i) {
            SP += w.t;
            if (w.j > JPEAK && !(w.t >= NEGLIGIBLE * SP)) frozen = true;
            w.next();
            if (++added > NMKC_MAX_TERMS) return false;
        }
        return true;
    }
};

bool stops(double S, double OLD, double ACC) { return std::fabs(S - OLD) / S < ACC; }

double mu_m_plus_delta(double TS, int32_t M, double TLCE) { return M / TS + 1 / TLCE; }

QueueTerms balk_terms(double U, double TS, int32_t M, double TLCE) {
    const double MU = 1 / TS;
    const double DELTA = 1 / TLCE;
    const double SIGMA = M * MU / (M * MU + DELTA);
    return queue_terms(U / M, SIGMA, -std::log1p(DELTA / (M * MU)));
}

// Sum over j >= JLO of t(j) weight(j), one term at a time until a term changes the sum by less than ACC
// relative: the stop rule of every series over the queue states. `weight(j, value)` is called for j = JLO,
// JLO + 1, ... in turn; false ends the sum (the weight has set the code).
template <class Weight>
double state_sum(const QueueTerms& Q, double ACC, int32_t& code, Weight weight) {
    Walk w(Q, Q.JLO);
    double v = 0;
    if (!weight(w.j, v)) return 0;
    double S = v * w.t;
    for (int64_t n = 0;; ++n) {
        if (n > NMKC_MAX_TERMS) {
            code = ITERATIONS_EXCEEDED;
            return 0;
        }
        w.next();
        if (!weight(w.j, v)) return 0;
        const double OLD = S;
        S = S + v * w.t;
        if (stops(S, OLD, ACC)) break;
    }
    return S;
}

// The run of scaled terms t(x) = T(x) e^-L in closed form. ln t is exactly quadratic: with d = x - JPEAK,
//     ln t(x) = d (R0 - B (1 + d) / 2),  B = -ln SIGMA,  R0 = ln RHO - B JPEAK,
// a parabola of curvature -B with its vertex CP = R0 / B - 1/2 states past JPEAK. Where the terms change
// slowly from state to state (the slope of ln t at most 0.1 where the run starts, the curvature at most 1e-4),
// the Euler-Maclaurin formula gives every partial sum from the integral of t, an error function, and four
// corrections at each end, to rounding: its next correction is below 1e-16 of the end terms. The walks over
// the same runs anchor to the same exponents, so that their sums and this one agree to rounding.
class TermRun {
public:
    explicit TermRun(const QueueTerms& Q)
        : B_(-Q.LNS), P_(static_cast<double>(Q.JPEAK)), A_(static_cast<double>(Q.JLO)) {
        R0_ = std::fma(Q.LNS, P_, Q.LNR);
        CP_ = R0_ / B_ - 0.5;
        TA_ = t(A_);
        UA_ = u(A_);
        endA_ = ends(A_, TA_);
    }
    // Whether the run is one the formula serves, and long enough to gain from it.
    static bool serves(const QueueTerms& Q) {
        const double B = -Q.LNS;
        if (!(B > 0 && B <= LONG_RUN_CURVATURE)) return false;
        const double P = static_cast<double>(Q.JPEAK), A = static_cast<double>(Q.JLO);
        const double slope_a = -B * (A - P - (std::fma(Q.LNS, P, Q.LNR) / B - 0.5));
        return std::fabs(slope_a) <= 0.1;
    }
    double t(double x) const { return std::exp(log_term(x - P_, B_, R0_)); }
    // The state past the vertex where the term falls to `share` of the whole run (HUGE_VAL when even the
    // vertex's term is below that share).
    double fall_to(double share) const {
        const double vertex = P_ + CP_;
        const double whole = S(std::max(A_, vertex) + 12 / std::sqrt(B_));
        const double drop = log_term(CP_, B_, R0_) - std::log(share * whole);
        return drop > 0 ? vertex + std::sqrt(2 * drop / B_) : HUGE_VAL;
    }
    // t(JLO) + ... + t(j), j >= JLO
    double S(double j) const {
        const double tj = t(j);
        return integral(j, tj) + (TA_ + tj) / 2 + ends(j, tj) - endA_;
    }

private:
    double B_, P_, A_, R0_ = 0, CP_ = 0, TA_ = 0, UA_ = 0, endA_ = 0;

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
    // The integral of t from JLO to x, through erfcx on whichever side of the vertex keeps it free of cancelling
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

// The first state J past JLO whose term changes the sum by less than ACC relative (the stop rule of
// state_sum), and the sum up to it. The terms are log-concave, so t(j) / S(j) only falls: the rule holds
// from J on. The Gaussian puts J within a state or two of where the term falls to ACC of the whole run; a
// bracket of four states around that guess is checked, and where it fails (a run cut short at JLO, or
// ending before its vertex), the distance from JLO is doubled and then halved instead.
struct Stop {
    double J;        // the state
    bool beyond;     // no such state within NMKC_MAX_TERMS of JLO
};
Stop stop_state(const TermRun& run, const QueueTerms& Q, double ACC) {
    const double a = static_cast<double>(Q.JLO);
    const auto stopped = [&](double j) { return run.t(j) < ACC * run.S(j); };
    double lo = a, hi = a + 1;
    const double guess = run.fall_to(ACC);
    if (guess - 2 > a && guess < a + static_cast<double>(NMKC_MAX_TERMS) && !stopped(std::floor(guess) - 2)) {
        lo = std::floor(guess) - 2;
        hi = lo + 4;
    }
    while (!stopped(hi)) {
        const double step = hi - lo;
        lo = hi;
        hi = lo + 2 * step;
        if (hi - a > static_cast<double>(2 * NMKC_MAX_TERMS)) break;
    }
    while (hi - lo > 1) {
        const double mid = std::floor(lo + (hi - lo) / 2);
        (stopped(mid) ? hi : lo) = mid;
    }
    return {hi, hi - a > static_cast<double>(NMKC_MAX_TERMS) + 1};
}

Scaled tnf_closed(const QueueTerms& Q, double ACC) {
    const TermRun run(Q);
    const Stop stop = stop_state(run, Q, ACC);
    Scaled r;
    r.L = Q.L;
    if (stop.beyond) {
        r.code = ITERATIONS_EXCEEDED;
        return r;
    }
    r.S = run.S(stop.J);
    return r;
}

// Whether partial sums from JLO to `to` are better taken in closed form: a run the closed form serves, and
// `to` at least SKIP_FROM past its first state.
bool skips_ahead(const QueueTerms& Q, int64_t to) { return to - Q.JLO >= SKIP_FROM && TermRun::serves(Q); }

// Partial sums advanced to `to` at once, for skips_ahead: the state where the sums freeze is the closed form's
// stop state for NEGLIGIBLE (the same rule), and the walk resumes past `to` when that lies beyond it. `ok`
// false, as from advance, when the walk would pass the bound on terms on its way. Returned by value, so that
// the caller's sums never have their address taken and its walk keeps them in registers.
PartialSums skipped_sums(const QueueTerms& Q, int64_t to, bool& ok) {
    PartialSums ps(Q);
    const TermRun run(Q);
    const Stop stop = stop_state(run, Q, NEGLIGIBLE);
    const double a = static_cast<double>(Q.JLO), end = static_cast<double>(to);
    ok = !((stop.beyond || stop.J > end) ? end - a + 1 > static_cast<double>(NMKC_MAX_TERMS)
                                          : stop.J - a + 1 > static_cast<double>(NMKC_MAX_TERMS));
    if (!ok) return ps;
    if (!stop.beyond && stop.J <= end) {
        ps.SP = run.S(stop.J);
        ps.frozen = true;
        ps.added = static_cast<int64_t>(stop.J - a) + 1;
        return ps;
    }
    ps.SP = run.S(end);
    ps.w = Walk(Q, to + 1);
    ps.added = to - Q.JLO + 1;
    return ps;
}

// The partial sums S(J) of t(j) v(j) from JLO to J of a long run, for a weight v smooth at real states (a line,
// a geometric series in SIGMA, or its first moment), without walking the run. With F = t v, every partial sum
// comes from Euler-Maclaurin,
//     S(J) = integral of F from JLO to J + (F(JLO) + F(J)) / 2 + [sum of B_2k / (2k)! F^(2k-1), k <= 4],
//            the last taken from JLO to J,
// the derivatives exact (t's from its parabola, v's from the weight), the integral by 8-point Gauss-Legendre
// over panels of half the scale on which F changes (the run's spread, or, on a run that starts past its
// vertex, the inverse of the log-slope there), kept as they are first needed. On a spread of 100 states and
// more the next correction and the quadrature's error lie below 1e-16 of the sum. NaN past the panels kept.
constexpr int SMOOTH_PANELS = 64;
constexpr double GL_X[4] = {0.18343464249564980, 0.52553240991632899, 0.79666647741362674, 0.96028985649753623};
constexpr double GL_W[4] = {0.36268378337836198, 0.31370664587788729, 0.22238103445337447, 0.10122853629037626};

// Weights for SmoothPartials: the value at a real state, and the value with its first seven derivatives.
struct LineWeight {
    double at(double x) const { return x; }
    void derivs(double x, double d[8]) const {
        for (int k = 0; k < 8; ++k) d[k] = k == 0 ? x : k == 1 ? 1 : 0;
    }
};
// A(r) = sum over k <= r of SIGMA^k = (e^(L (r + 1)) - 1) / (e^L - 1), L = ln SIGMA.
struct GeometricWeight {
    double L;
    double at(double x) const { return GeometricSum(x + 1, L); }
    void derivs(double x, double d[8]) const {
        double e = std::exp(L * (x + 1)) / std::expm1(L);
        d[0] = at(x);
        for (int k = 1; k < 8; ++k) d[k] = e *= L;
    }
};

// Whether a weighted sum over the run gains from SmoothPartials: a run the closed form serves, which a walk
// would take SMOOTH_SUMS_FROM states or more to cross (its first state to its peak, and six spreads on).
bool sums_smoothly(const QueueTerms& Q) {
    return TermRun::serves(Q) && static_cast<double>(Q.JPEAK - Q.JLO) + 6 / std::sqrt(-Q.LNS) >= SMOOTH_SUMS_FROM;
}

template <class V>
class SmoothPartials {
public:
    SmoothPartials(const QueueTerms& Q, const V& v)
        : run_(Q), v_(v), a_(static_cast<double>(Q.JLO)), B_(-Q.LNS),
          vertex_(static_cast<double>(Q.JPEAK) + std::fma(Q.LNS, static_cast<double>(Q.JPEAK), Q.LNR) / B_ - 0.5) {
        const double slope = a_ > vertex_ ? B_ * (a_ - vertex_) : 0;
        const double scale = std::min(1 / std::sqrt(B_), slope > 0 ? 1 / slope : HUGE_VAL);
        width_ = std::max(1.0, std::floor(0.5 * scale));
        lower_ = term(a_) / 2 - ends(a_);
    }
    double width() const { return width_; }
    double term(double x) const { return run_.t(x) * v_.at(x); }
    // S(J); NaN beyond the panels
    double operator()(double J) {
        const int p = static_cast<int>((J - a_) / width_);
        if (p >= SMOOTH_PANELS) return std::numeric_limits<double>::quiet_NaN();
        for (; kept_ < p; ++kept_) cum_[kept_ + 1] = cum_[kept_] + gauss(a_ + kept_ * width_, a_ + (kept_ + 1) * width_);
        const double start = a_ + p * width_;
        return cum_[p] + (J > start ? gauss(start, J) : 0.0) + lower_ + term(J) / 2 + ends(J);
    }

private:
    TermRun run_;
    V v_;
    double a_, B_, vertex_, width_ = 1, lower_ = 0;
    double cum_[SMOOTH_PANELS + 1] = {0};  // the integral from JLO to the end of each panel kept so far
    int kept_ = 0;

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
    double gauss(double lo, double hi) const {
        const double c = (lo + hi) / 2, w = (hi - lo) / 2;
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += GL_W[k] * (term(c - w * GL_X[k]) + term(c + w * GL_X[k]));
        return w * sum;
    }
};

// The stop state of a state sum whose partial sums are known in closed form: the first J past `from` at which
// stopped(J, S) holds, S(J) set by it, for a rule that holds from its first state on (a log-concave sum's
// last term's share only falls). Bracketed by steps from `step` on, doubled each time, then halved down; a
// predicate that turns true on a NaN sum (past what its closed form covers) ends the bracketing there, and the
// NaN comes back.
struct StopAt {
    double J, S;
};
template <class Stopped>
StopAt first_stop(double from, double step, Stopped stopped) {
    double lo = from, hi = from + 1, Shi;
    for (; !stopped(hi, Shi); step *= 2) {
        lo = hi;
        hi = lo + step;
    }
    if (std::isnan(Shi)) return {hi, Shi};
    while (hi - lo > 1) {
        const double mid = std::floor(lo + (hi - lo) / 2);
        double Smid;
        if (stopped(mid, Smid)) {
            hi = mid;
            Shi = Smid;
        } else {
            lo = mid;
        }
    }
    return {hi, Shi};
}

// A weighted state sum over a long run without walking it: the sum over j >= JLO of t(j) v(j), ended by
// state_sum's own rule at the first term under ACC of the sum so far. With t v log-concave, the share of the
// last term only falls once it falls. False, leaving S alone, where the stop lies beyond the panels kept.
template <class V>
bool smooth_state_sum(const QueueTerms& Q, double ACC, const V& v, double& S, int32_t& code) {
    SmoothPartials<V> partial(Q, v);
    const double a = static_cast<double>(Q.JLO);
    const StopAt stop = first_stop(a, std::max(1.0, partial.width() / 4), [&](double J, double& SJ) {
        SJ = partial(J);
        return !(partial.term(J) >= ACC * SJ);
    });
    if (std::isnan(stop.S)) return false;
    if (stop.J - a > static_cast<double>(NMKC_MAX_TERMS)) {
        code = ITERATIONS_EXCEEDED;
        S = 0;
        return true;
    }
    S = stop.S;
    return true;
}

Scaled tnf(const QueueTerms& Q, double ACC) {
    // A run the closed form serves spreads over at least 100 states on each side of its peak: the product
    // would take hundreds of steps, the closed form a few dozen evaluations.
    if (TermRun::serves(Q)) return tnf_closed(Q, ACC);
    Scaled r;
    r.L = Q.L;
    r.S = state_sum(Q, ACC, r.code, [](int64_t, double& v) {
        v = 1;
        return true;
    });
    return r;
}

// PZW + PM / RHOF (E - 1) for the weighted partial sums E of the queue terms (scaled by e^-L), kept a
// probability: where the queue is all but empty and E falls short of 1 by its stop rule, it can round below 0.
double answered_by(const BalkProb& B, const QueueTerms& Q, double E) {
    return std::clamp(B.PZW + (E - std::exp(-Q.L)) / (B.DEN * B.RHOF), 0.0, 1.0);
}

// The answer-time sum past Z = 700, the sum over the completions i of their Poisson(Z) weight w(i) times the
// partial sum SP(i), where both vary slowly from count to count: w over the square root of Z, SP over the run's
// spread 1 / sqrt(-ln SIGMA), at least 100 states on a run the closed form serves. Extended to real counts
// (w through the Gamma function, SP through the closed form, constant past the freeze to 1e-20 and e^-50
// below the run), their product is smooth on the smaller scale s, so the sum over the integers equals the
// sum over every h-th count times h up to about e^(-2 pi^2 (s / h)^2), e^-79 at h = s / 2: a few dozen
// evaluations in place of walking the counts where both overlap. False, leaving S alone, where the walk is
// as cheap or the partial sums would pass the bound on terms before they freeze (the walk then reports it).
bool smooth_answer_sum(const QueueTerms& Q, double Z, double& S) {
    const double sd = std::sqrt(Z), spread = 1 / std::sqrt(-Q.LNS);
    const double h = std::floor(std::min(sd, spread) / 2);
    const double from = std::max(static_cast<double>(Q.JLO), Z - SPREAD * sd);
    const double to = std::min(static_cast<double>(Q.JPEAK) + SPREAD * spread, Z + 38 * sd);
    if (!(h >= 16) || !(to - from > SMOOTH_FROM)) return false;
    const TermRun run(Q);
    if (stop_state(run, Q, NEGLIGIBLE).beyond) return false;
    // Past 12 standard deviations on either side the weights are under e^-72 of their peak.
    const double lo = std::floor(Z - 12 * sd), n = std::ceil(24 * sd / h);
    double sum = 0;
    for (double k = 0; k <= n; ++k) {
        const double x = lo + k * h;
        sum += std::exp(LOGPOISSONREAL(x, Z)) * run.S(x);
    }
    S = h * sum;
    return true;
}

// The probability of answer within X, with the stop rule of the inline sum (relative to the previous sum) or
// of TNNR_TNFEXP (relative to the new one).
double wait_cdf(double X, double TS, int32_t M, const BalkProb& B, const QueueTerms& Q, double ACC, bool to_new,
                int32_t& code) {
    if (!B.QUEUE) return B.PZW;
    // The Poisson weights of the service completions by X peak at Z with spread sqrt(Z); below
    // Z - 10 sqrt(Z) they are negligible, and the partial sums SP(i) they weight only grow with i.
    const double Z = (1 / TS) * M * X;
    if (!(Z < 1e15)) {
        // So many service completions by X that every partial sum that counts has all its terms: the queue
        // terms give out long before (within NMKC_MAX_TERMS), and the weights below them are nothing.
        const int64_t to = NMKC_MAX_TERMS + Q.JLO;
        bool ok = true;
        PartialSums all = skips_ahead(Q, to) ? skipped_sums(Q, to, ok) : PartialSums(Q);
        if (!ok || !all.advance(to) || !all.frozen) {
            code = ITERATIONS_EXCEEDED;
            return 0;
        }
        return answered_by(B, Q, all.SP);
    }
    if (Z > EXP_LIMIT && TermRun::serves(Q)) {
        double S = 0;
        if (smooth_answer_sum(Q, Z, S)) return answered_by(B, Q, S);
    }
    const double ilo_d = Z > 100 ? std::floor(Z - SPREAD * std::sqrt(Z)) : 0;
    const int64_t ilo = static_cast<int64_t>(ilo_d);
    // From the Poisson probability formed without cancelling its large logarithms (Z ln Z against ln ilo!).
    double w = std::exp(LOGPOISSON(ilo, Z));
    bool ok = true;
    PartialSums ps = skips_ahead(Q, ilo) ? skipped_sums(Q, ilo, ok) : PartialSums(Q);
    if (!ok || !ps.advance(ilo)) {
        code = ITERATIONS_EXCEEDED;
        return 0;
    }
    double S = w * ps.SP;
    if (Z > EXP_LIMIT) {
        // Beyond the reach of the plain sum its stop rule is no guide (from Z of about 10^6 it stops near the
        // middle of the weights): every weight counts. Once the partial sums stop growing, the weights left
        // add up to the Poisson tail P(N > i) = P(i + 1, Z).
        int64_t i = ilo;
        if (Q.JLO - 1 > ilo) {
            // Below the run's first state the partial sums are 0 and no weight counts: start the weights there.
            i = Q.JLO - 1;
            w = std::exp(LOGPOISSON(i, Z));
        }
        for (int64_t steps = 1; !ps.frozen; ++steps) {
            if (++i, steps > NMKC_MAX_TERMS || !ps.advance(i)) {
                code = ITERATIONS_EXCEEDED;
                return 0;
            }
            // Z / i apart, so that the division stays off the chain from one weight to the next.
            w = w * (Z / static_cast<double>(i));
            S = S + ps.SP * w;
            // Nothing left to add: past Z the weights only fall, and from here they sum to under 1e-290 of
            // partial sums that stay within the double range. (Waiting for 0 would wait for ever where Z / i
            // is so near 1 that a subnormal weight times it rounds back to itself.)
            if (w < 1e-300 && static_cast<double>(i) > Z) break;
        }
        // The tail to full precision: through a ten-digit ln Gamma the incomplete gamma routine's exponent was off
        // by 1e-4 at 10^5 completions.
        if (ps.frozen) S = S + ps.SP * std::exp(LNPOISSONUPPER(i + 1, Z));
    } else {
        for (int64_t i = ilo + 1;; ++i) {
            if (i - ilo > NMKC_MAX_TERMS) {
                code = ITERATIONS_EXCEEDED;
                return 0;
            }
            w = w * Z / static_cast<double>(i);
            if (!ps.advance(i)) {
                code = ITERATIONS_EXCEEDED;
                return 0;
            }
            const double OLD = S;
            S = S + ps.SP * w;
            if (OLD > 0 && (to_new ? stops(S, OLD, ACC) : std::fabs((S - OLD) / OLD) < ACC)) break;
            if (w == 0 && static_cast<double>(i) > Z) break;  // nothing left to add
        }
    }
    return answered_by(B, Q, S);
}

void lw_tw(double LAMBDA, const BalkProb& B, const QueueTerms& Q, double& LW, double& TW, int32_t& code) {
    LW = 0;
    TW = 0;
    if (!B.QUEUE) return;
    // Little probability of exactly M present means an empty queue only when the waiting states hold little
    // too: far below the traffic p(M) is small because the queue holds nearly everybody.
    const double waiting = (B.TFS - std::exp(-Q.L)) / B.DEN;
    if (B.PM < 1e-4 && waiting < 1e-4) return;
    // Sum over j >= 1 of j p(M + j) / p(M), stopping on a change below 1e-4 relative.
    double S = 0;
    if (!(sums_smoothly(Q) && smooth_state_sum(Q, 1e-4, LineWeight{}, S, code)))
        S = state_sum(Q, 1e-4, code, [](int64_t j, double& v) {
            v = static_cast<double>(j);
            return true;
        });
    if (code != OK) return;
    LW = S / B.DEN;
    TW = LW / (B.PJOIN * LAMBDA);
}

// The increments SIGMA^k P(k + 1, F) of A(r) below, added for k = 0, 1, ... in turn up to the order asked, until
// the rest is negligible (P(k + 1, F) and SIGMA^k only fall).
class AbandonWeights {
public:
    AbandonWeights(const QueueTerms& Q, double F) : SIGMA_(Q.SIGMA), LNS_(Q.LNS), STEP_(std::exp(Q.LNS)), F_(F) {
        // Below F - 10 sqrt(F) the chance of so few Poisson events is under e^-50, and P(k + 1, F) is 1 to the
        // last bit: those increments are a geometric series, summed at once. Nearer F the written routine
        // needs a number of passes that grows like sqrt(F) for each order, where the distribution function
        // moves on by one Poisson probability.
        if (F >= POISSON_UNIFORM_FROM) {
            const double ka = std::floor(F - 10 * std::sqrt(F));
            KA_ = ka < static_cast<double>(KA_CAP) ? static_cast<int64_t>(ka) : KA_CAP;
        }
    }
    double A() const { return A_; }
    // Whether every increment left is negligible: A() is final.
    bool full() const { return full_; }
    // The order below which every increment is a power of SIGMA (P(k + 1, F) = 1).
    int64_t geometric_below() const { return KA_; }
    // grow_to, with the step a state sum asks for most (one order below KA_) inline: the same operations.
    [[gnu::always_inline]] bool grow_one_to(int64_t r, int32_t& code) {
        if (full_) return true;
        if (k_ == r && r + 1 <= KA_) {
            step_one();
            return true;
        }
        return grow_to(r, code);
    }
    // false with the code set when the routine fails or the orders run past the bound
    bool grow_to(int64_t r, int32_t& code) {
        while (!full_ && k_ <= r) {
            if (k_ < KA_) {
                const int64_t n = std::min(r + 1, KA_) - k_;
                if (n == 1) {
                    step_one();
                    continue;
                }
                const double nd = static_cast<double>(n);
                A_ += MULT_ * GeometricSum(nd, LNS_);
                MULT_ *= std::exp(nd * LNS_);
                k_ += n;
                if (!(MULT_ >= 1e-22 * A_)) full_ = true;
                continue;
            }
            double P;
            if (KA_ > 0) {
                if (!band_) start_band();
                P = std::clamp(1 - cdf_, 0.0, 1.0);
            } else {
                int32_t ec = 0;
                P = IncompleteGamma(static_cast<double>(k_ + 1), F_, ec);
                if (ec != 0) {
                    code = INTERNAL_ERROR;
                    return false;
                }
            }
            A_ = A_ + P * MULT_;
            // Strictly above: at a sum below 1e-302 its share 1e-22 A underflows to 0, and a share of 0 would
            // never count as negligible, walking every order to the bound.
            if (A_ > 0 && !(negligible_from_here(P) > 1e-22 * A_)) full_ = true;
            MULT_ = MULT_ * SIGMA_;
            ++k_;
            if (band_) {
                pmf_ *= F_ / static_cast<double>(k_);
                cdf_ += pmf_;
            }
            if (++steps_ > NMKC_MAX_TERMS) {
                code = ITERATIONS_EXCEEDED;
                return false;
            }
        }
        return true;
    }

private:
    static constexpr int64_t KA_CAP = int64_t{1} << 62;
    double SIGMA_, LNS_, STEP_, F_;  // STEP_ = e^LNS, SIGMA_ to within its rounding
    int64_t KA_ = 0;  // P(k + 1, F) = 1 below this order; 0 when the written routine serves every order
    double A_ = 0, MULT_ = 1;
    int64_t k_ = 0, steps_ = 0;
    bool full_ = false;
    bool band_ = false;
    double pmf_ = 0, cdf_ = 0;  // P(N = k) and P(N <= k) for N Poisson with mean F

    // One order below KA_, as a state sum asks for them: the same sum and power as the geometric series
    // without its three exponentials.
    [[gnu::always_inline]] void step_one() {
        A_ += MULT_;
        MULT_ *= STEP_;
        ++k_;
        if (!(MULT_ >= 1e-22 * A_)) full_ = true;
    }

    void start_band() {
        const double lp = LOGPOISSON(k_, F_);
        pmf_ = std::exp(lp);
        cdf_ = std::exp(lp - LNPOISSONHAZARD(k_, F_));
        band_ = true;
    }
    // A bound on this increment's share of what is left: the increment itself, or past F, where one minus the
    // distribution function keeps only its rounding, the Poisson tail's own bound P(N = k + 1) / (1 - F / (k + 2)).
    double negligible_from_here(double P) const {
        const double next = static_cast<double>(k_ + 2);
        if (!band_ || !(next > F_)) return P * MULT_;
        return std::min(P, pmf_ * F_ / (next - 1) * next / (next - F_)) * MULT_;
    }
};

// tnfmoda over a long run that the completion counts by the target reach, without walking the whole run. A(r)
// is the geometric series below the orders where P(k + 1, F) leaves 1 (F - 10 sqrt(F) on), and final once the
// weights are full (about F + 10 sqrt(F) on): only the states between those two are walked. Below, the partial
// sums are SmoothPartials' with the geometric weight; above, A(r) is a constant times the run's own partial
// sums. The terms t(r) A(r) are log-concave (A sums log-concave increments), so the stop rule, once met, holds
// from there on, and the stop state is found by bracketing on either side of the walk. False where the sums
// below lie beyond SmoothPartials' panels.
bool abandoned_sum_around(const QueueTerms& Q, double F, double ACC, double& result, int32_t& code) {
    AbandonWeights weights(Q, F);
    const int64_t k0 = std::max(Q.JLO, weights.geometric_below());
    const double a = static_cast<double>(Q.JLO);
    const auto failed = [&] {  // with the code set
        result = 0;
        return true;
    };
    const auto too_far = [&](double J) {
        if (J - a <= static_cast<double>(NMKC_MAX_TERMS)) return false;
        code = ITERATIONS_EXCEEDED;
        return failed();
    };
    double S = 0;
    if (k0 > Q.JLO) {
        // Past the geometric orders the rule is taken to hold, so that a stop found at or below them is the
        // sum's own, and one found past them says the walk begins with the sums still running.
        SmoothPartials<GeometricWeight> below(Q, GeometricWeight{Q.LNS});
        const double last = static_cast<double>(k0 - 1);
        const StopAt stop = first_stop(a, std::max(1.0, below.width() / 4), [&](double J, double& SJ) {
            if (J > last) {
                SJ = 0;
                return true;
            }
            SJ = below(J);
            return !(below.term(J) >= ACC * SJ);
        });
        if (std::isnan(stop.S)) return false;
        if (stop.J <= last) {
            if (!too_far(stop.J)) result = stop.S;
            return true;
        }
        S = below(last);
        if (std::isnan(S)) return false;
    }
    // The window, walked as state_sum walks: the run's first state never ends the sum.
    Walk w(Q, k0);
    if (!weights.grow_to(k0, code)) return failed();
    for (bool first = k0 == Q.JLO;; first = false) {
        const double OLD = S;
        S = S + weights.A() * w.t;
        if (!first && stops(S, OLD, ACC)) {
            result = S;
            return true;
        }
        if (weights.full()) break;
        if (too_far(static_cast<double>(w.j + 1))) return true;
        w.next();
        if (!weights.grow_one_to(w.j, code)) return failed();
    }
    const TermRun run(Q);
    const double A = weights.A(), S0 = S, j0 = static_cast<double>(w.j), base = run.S(j0);
    const StopAt stop = first_stop(j0, std::max(1.0, std::floor(0.25 / std::sqrt(-Q.LNS))), [&](double J, double& SJ) {
        SJ = S0 + A * (run.S(J) - base);
        return !(run.t(J) * A >= ACC * SJ);
    });
    if (!too_far(stop.J)) result = stop.S;
    return true;
}

// Sum over r of T(r) A(r), A(r) = sum over k <= r of SIGMA^k P(k + 1, F), scaled by e^-L.
double tnfmoda(const QueueTerms& Q, double F, double ACC, int32_t& code) {
    // At F = 0 nobody has abandoned yet: every P(k + 1, 0) is 0.
    if (!(F > 0)) return 0;
    if (sums_smoothly(Q)) {
        // Where every order that counts lies well below F, P(k + 1, F) is 1 and A(r) the geometric series.
        const double spread = 1 / std::sqrt(-Q.LNS);
        double S = 0;
        if (static_cast<double>(Q.JPEAK) + 40 * spread < F - 10 * std::sqrt(F) - 1 &&
            smooth_state_sum(Q, ACC, GeometricWeight{Q.LNS}, S, code))
            return S;
        if (abandoned_sum_around(Q, F, ACC, S, code)) return S;
    }
    AbandonWeights weights(Q, F);
    return state_sum(Q, ACC, code, [&](int64_t r, double& v) {
        if (!weights.grow_one_to(r, code)) return false;
        v = weights.A();
        return true;
    });
}

// h(y) = 1 - (1 - e^-y) / y, y > 0: y/2 - y^2/6 + y^3/24 - ... while the terms fall fast.
double rest_of_mean(double y) {
    if (y >= 0.5) return (y + std::expm1(-y)) / y;
    double term = 1, sum = 0;  // term = (-y)^(k-2) / k! times y for k = 2, 3, ...
    for (int k = 2; k <= 24; ++k) {
        term = k == 2 ? 0.5 : -term * y / k;
        sum += term;
    }
    return y * sum;
}

// g(t) = (1 - e^-t) / t - e^-t, t >= 0: (1 - e^-t (1 + t)) / t, the sum over k >= 2 of (-1)^k (k - 1) t^(k-1) / k!.
double rest_of_first_moment(double t) {
    if (t >= 0.5) return (-std::expm1(-t) - t * std::exp(-t)) / t;
    double power = t, fact = 2, sum = 0;  // t^(k-1) and k!
    for (int k = 2; k <= 24; ++k) {
        sum += (k % 2 == 0 ? 1 : -1) * (k - 1) * power / fact;
        power *= t;
        fact *= k + 1;
    }
    return sum;
}

// CALCB(r) = sum over i <= r of (i + 1) SIGMA^i at real r, SIGMA = e^-y, n = r + 1, D = 1 - SIGMA: the value in
// the cancellation-free form set out in tnfmodb, and its derivatives in n,
//     C^(k) = y e^(-y n) (a_k + b_k n) / D^2,  a_1 = h(y), b_1 = D,  a_(k+1) = b_k - y a_k,  b_(k+1) = -y b_k,
// with y h(y) = y - D, so that no difference of near-equal parts is formed where y n is small (a_2 = 2 D - y).
struct MomentWeight {
    double y;
    // Parts that depend on y alone, formed once: the sums ask for the weight at hundreds of states.
    double h = rest_of_mean(y), D = -std::expm1(-y);
    double at(double x) const {
        const double n = x + 1, t = n * y, f = D / y;
        return n * (rest_of_first_moment(t) + std::exp(-t) * h) / (y * f * f);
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

// Sum over r of T(r) CALCB(r), CALCB(r) = sum over i <= r of (i + 1) SIGMA^i, scaled by e^-L.
double tnfmodb(const QueueTerms& Q, double ACC, int32_t& code) {
    const double y = -Q.LNS;
    if (sums_smoothly(Q)) {
        double S = 0;
        if (smooth_state_sum(Q, ACC, MomentWeight{y}, S, code)) return S;
    }
    double C = 0, P = 1;
    int64_t i = 0;
    // A run that starts thousands of states up (a long patience before few agents) would otherwise spend its
    // time adding the weights below its first state one by one. Their sum has a closed form,
    //     sum over k = 1 .. n of k SIGMA^(k-1) = ((1 - SIGMA^n) - n (1 - SIGMA) SIGMA^n) / (1 - SIGMA)^2,
    // free of cancellation once n (1 - SIGMA) is at least 1 (each power from -ln SIGMA, each 1 - e^-x by expm1).
    // Nearer 1 the two parts of the numerator cancel; there, with t = n y,
    //     C = n (g(t) + e^-t h(y)) / (y f(y)^2),  f(y) = (1 - e^-y) / y,  g(t) = f(t) - e^-t,  h(y) = 1 - f(y),
    // whose parts are all of one sign, g and h from their Taylor series where the closed forms would cancel
    // (MomentWeight's value).
    const double n = static_cast<double>(Q.JLO);
    if (Q.JLO >= 1024 && n * y >= 1) {
        const double xn = std::exp(-n * y), one_minus_x = -std::expm1(-y);
        C = (-std::expm1(-n * y) - n * one_minus_x * xn) / (one_minus_x * one_minus_x);
        P = xn;
        i = Q.JLO;
    } else if (Q.JLO >= 1024 && y > 0) {
        C = MomentWeight{y}.at(n - 1);
        P = std::exp(-n * y);
        i = Q.JLO;
    }
    return state_sum(Q, ACC, code, [&](int64_t r, double& v) {
        for (; i <= r; ++i) {
            C += static_cast<double>(i + 1) * P;
            P *= Q.SIGMA;
        }
        v = C;
        return true;
    });
}

void abandon_time(double WTME, double TS, int32_t M, double TLCE, const BalkProb& B, const QueueTerms& Q, double ACC,
                  double& CDFA, double& TA, int32_t& code) {
    CDFA = 0;
    TA = 0;
    if (!(B.PBALK >= 1e-4) || !B.QUEUE) return;
    const double MMUD = mu_m_plus_delta(TS, M, TLCE);
    const double one_minus_sigma = (1 / TLCE) / MMUD;
    int32_t ec = OK;
    const double A = tnfmoda(Q, MMUD * WTME, ACC, ec);
    if (ec != OK) {
        code = ec;
        return;
    }
    const double Bsum = tnfmodb(Q, ACC, ec);
    if (ec != OK) {
        code = ec;
        return;
    }
    CDFA = one_minus_sigma * A / B.DEN;
    TA = Bsum * one_minus_sigma / (B.DEN * MMUD * B.PBALK);
}

// ln(e^a + e^b)
double log_add(double a, double b) {
    const double hi = std::max(a, b), lo = std::min(a, b);
    return hi + std::log1p(std::exp(lo - hi));
}

}  // namespace

Scaled TNNR_TNF(double RHO, double SIGMA, double ACC) {
    const QueueTerms Q = queue_terms(RHO, SIGMA, std::log(SIGMA));
    if (!Q.OK) return {0, 0, ITERATIONS_EXCEEDED};
    return tnf(Q, ACC);
}

namespace {

// Series whose terms spread over more states than this are summed in closed form rather than walked.
constexpr double LONG_SERIES = 2048;

// WSERIES over a long run at once. With x = X THETA and a = THETA its terms are
//     T(r) = x^r Gamma(a + 1) / Gamma(a + r + 1) = p(a + r) / p(a),  p(b) = x^b e^-x / Gamma(b + 1),
// so every partial sum is a difference of regularised incomplete gammas,
//     T(0) + ... + T(R) = (P(a, x) - P(a + R + 1, x)) / p(a),
// each to full relative precision, and all of it is taken relative to the peak term p(b), b = a + rpk, so that
// no large logarithm is formed. The stop rule is the walk's own: the sum ends at the first term under ACC of
// the sum so far. Such terms lie past the peak (before it every term is at least 1 / sqrt(x) of the sum, and the
// run's checks keep x below 10^10), where the ratio only falls; the stop is bracketed by doubling from the
// peak and then halved down. Terms below the walk's first state are included: they are under e^-50.
void wseries_closed(double X, double THETA, double ACC, int64_t rpk, int64_t rlo, Scaled& r) {
    const double x = X * THETA, a = THETA, peak = static_cast<double>(rpk), b = a + peak;
    const double ln_xb = std::log(X) - std::log1p(peak / a);  // ln(x / b)
    // ln(P(a, x) / p(b)): below the peak P(a, x) is most of 1, at it the term over p(a) is small
    const double head = rpk == 0 ? LNGAMMAPOVERTERM(a, x) : LNGAMMAP(a, x) - LOGPOISSONREAL(b, x);
    // The sum up to k over p(b), past the peak.
    const auto sum_to = [&](double k) {
        return std::exp(head) - std::exp(LOGPOISSONSHIFT(b, k + 1 - peak, ln_xb) + LNGAMMAPOVERTERM(a + k + 1, x));
    };
    const double lnACC = std::log(ACC);
    const auto stopped = [&](double k) { return LOGPOISSONSHIFT(b, k - peak, ln_xb) < lnACC + std::log(sum_to(k)); };
    const double start = static_cast<double>(std::max(rpk, rlo + 1));
    const double last = static_cast<double>(rlo + NMKC_MAX_TERMS);
    const double width = X < 1 ? std::min(std::sqrt(x), 1 / -std::log(X)) : std::sqrt(x);
    double lo = start, step = std::max(1.0, std::floor(width / 4)), hi = std::min(lo + step, last);
    while (!stopped(hi)) {
        if (hi >= last) {
            r.code = ITERATIONS_EXCEEDED;
            return;
        }
        lo = hi;
        step *= 2;
        hi = std::min(lo + step, last);
    }
    if (lo == start && stopped(lo)) hi = lo;
    while (hi - lo > 1) {
        const double mid = std::floor(lo + (hi - lo) / 2);
        (stopped(mid) ? hi : lo) = mid;
    }
    r.L = rpk == 0 ? 0 : LOGPOISSONSHIFT(a, peak, std::log(X));
    r.S = sum_to(hi);
    r.TAIL = r.S - std::exp(-r.L);
}

}  // namespace

Scaled WSERIES(double X, double THETA, double ACC) {
    Scaled r;
    // The step ratio X THETA / (THETA + k) is at least 1 up to k = THETA (X - 1); around that peak the terms
    // spread over about sqrt(X THETA) states.
    const double rstar = X * THETA / (THETA + 1) > 1 ? std::floor(THETA * (X - 1)) : 0;
    if (!(rstar < static_cast<double>(NMKC_MAX_TERMS))) {
        r.code = ITERATIONS_EXCEEDED;
        return r;
    }
    // Past the peak the terms fall at least as fast as X^r (and as a Gaussian of width sqrt(X THETA)).
    const double fall = std::min(X < 1 ? 50 / -std::log(X) : HUGE_VAL, SPREAD * std::sqrt(X * THETA));
    if (!(fall < static_cast<double>(NMKC_MAX_TERMS))) {
        r.code = ITERATIONS_EXCEEDED;
        return r;
    }
    const double rlo_d = std::max(0.0, rstar - std::ceil(SPREAD * std::sqrt(X * THETA)) - 2);
    const int64_t rlo = static_cast<int64_t>(rlo_d), rpk = static_cast<int64_t>(rstar);
    if (THETA >= 20 && X * THETA >= POISSON_UNIFORM_FROM && rstar - rlo_d + fall >= LONG_SERIES) {
        wseries_closed(X, THETA, ACC, rpk, rlo, r);
        return r;
    }
    // ln of the term at the peak over the term at rlo, then the term at rlo itself.
    double rise = 0;
    for (int64_t k = rlo + 1; k <= rpk; ++k) rise += std::log(X * THETA / (THETA + static_cast<double>(k)));
    r.L = rise;
    if (rlo > 0) r.L += rlo_d * std::log(X * THETA) - (LnGamma(THETA + rlo_d + 1) - LnGamma(THETA + 1));
    double T = std::exp(-rise);
    double S = T, TAIL = rlo > 0 ? T : 0;
    for (int64_t k = rlo + 1;; ++k) {
        if (k - rlo > NMKC_MAX_TERMS) {
            r.code = ITERATIONS_EXCEEDED;
            return r;
        }
        T = X * T * THETA / (static_cast<double>(k) + THETA);
        S = S + T;
        TAIL = TAIL + T;
        if (std::fabs(T / S) < ACC) break;
    }
    r.S = S;
    r.TAIL = TAIL;
    return r;
}

void BALK_BALKPROB(double LAMBDA, double TS, int32_t M, double TLCE, BalkProb& B, PoissonWalk* WALK) {
    B = BalkProb{};
    const double U = TS * LAMBDA;
    if (U <= 0) return;
    if (M <= 0) {
        B.PEMTY = 0;
        B.PJOIN = 0;
        B.PBALK = 1;
        B.PZW = 0;
        B.PDLAY = 1;
        B.W0 = 0;
        return;
    }
    B.RHOF = U / M;
    const QueueTerms Q = balk_terms(U, TS, M, TLCE);
    B.Q = Q;
    if (!Q.OK) {
        B.code = ITERATIONS_EXCEEDED;
        return;
    }
    const Scaled TF = tnf(Q, 1e-5);
    if (TF.code != OK) {
        B.code = TF.code;
        return;
    }
    B.TFS = TF.S;
    // P(N < M) / P(N = M) = 1 / r(M) - 1 for the reversed hazard r; scaled by e^-L like the queue terms.
    const double lnr = WALK ? LNHAZARDAT(*WALK, M) : LNPOISSONHAZARD(M, U);
    const double ln_below = -lnr - Q.L;
    const double eL = std::exp(-Q.L);
    if (ln_below > EXP_LIMIT) {
        // p(M) and every queue state are negligible against the states below M: nobody waits.
        B.DEN = HUGE_VAL;
        B.PJOIN = 1;
        B.UTIL = U / M;
        B.PEMTY = std::exp(-U);
        return;
    }
    const double below = std::exp(ln_below) * -std::expm1(lnr);
    B.DEN = B.TFS + below;
    B.QUEUE = true;
    B.PM = eL / B.DEN;
    B.PJOIN = ((B.TFS - eL) / B.RHOF + below) / B.DEN;
    B.PBALK = std::max(0.0, 1 - B.PJOIN);
    B.PZW = below / B.DEN;
    B.PDLAY = B.PJOIN - B.PZW;
    B.W0 = B.PJOIN > 0 ? B.PZW / B.PJOIN : 0;
    B.UTIL = U * B.PJOIN / M;
    // p(0) = e^-U / (P(N <= M) (1 + r (TF - 1))), in logarithms: P(N <= M) = P(N = M) / r.
    const double y = lnr + Q.L;
    const double grow = y < EXP_LIMIT ? std::log1p(std::exp(y) * B.TFS - std::exp(lnr)) : y + std::log(B.TFS);
    B.PEMTY = std::min(1.0, std::exp(LnFactorial(M) - M * std::log(U) + lnr - grow));
}

void BALK_BALKLWTW(double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, double& LW, double& TW,
                   int32_t& code) {
    (void)TS, (void)M, (void)TLCE;
    lw_tw(LAMBDA, B, B.Q, LW, TW, code);
}

double BALK_WAITCDF(double X, double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, int32_t& code) {
    (void)TLCE;
    if (TS * LAMBDA <= 0) return 1;
    if (M <= 0) return 0;
    return wait_cdf(X, TS, M, B, B.Q, 1e-4, false, code);
}

void BALK_BALKABTME(double WTME, double LAMBDA, double TS, int32_t M, double TLCE, const BalkProb& B, double& CDFA,
                    double& TA, int32_t& code) {
    CDFA = 0;
    TA = 0;
    if (B.PBALK < 1e-4) return;
    if (TS * LAMBDA <= 0) {
        TA = TLCE;
        return;
    }
    abandon_time(WTME, TS, M, TLCE, B, B.Q, 1e-4, CDFA, TA, code);
}

void BALK_CALC(double WTME, double LAMBDA, double TS, int32_t M, double TLCE, BalkCalc& C, int32_t& code) {
    C = BalkCalc{};
    BalkProb B;
    BALK_BALKPROB(LAMBDA, TS, M, TLCE, B);
    if (B.code != OK) {
        code = B.code;
        return;
    }
    C.PBALK = B.PBALK;
    C.PEMTY = B.PEMTY;
    C.PM = B.PM;
    C.PZW = B.PZW;
    C.UTIL = B.UTIL;
    if (TS * LAMBDA <= 0) return;
    C.CDF = wait_cdf(WTME, TS, M, B, B.Q, 1e-5, true, code);
    if (code != OK) return;
    lw_tw(LAMBDA, B, B.Q, C.LW, C.TW, code);
    if (code != OK) return;
    abandon_time(WTME, TS, M, TLCE, B, B.Q, 1e-5, C.CDFA, C.TA, code);
}

void RNEG_CALC(double LAMBDA, double TS, int32_t M, double MEANTLCE, RnegCalc& R, int32_t& code) {
    R = RnegCalc{};
    const double U = TS * LAMBDA;
    if (U <= 0) return;
    if (M <= 0) {
        // Nobody is answered: every caller waits out its patience, and the waiting callers are Poisson.
        R.PA = 1;
        R.ED = 1;
        R.LW = LAMBDA * MEANTLCE;
        R.TW = MEANTLCE;
        R.TWD = MEANTLCE;
        R.P0 = std::exp(-R.LW);
        return;
    }
    const double RHOF = U / M;
    const double THETA = MEANTLCE * M / TS;
    if (!std::isfinite(THETA)) {  // patience beyond the double range: the states spread beyond any bound
        code = ITERATIONS_EXCEEDED;
        return;
    }
    const double B = 1 - POISSONRATIO(M, U);
    const Scaled W = WSERIES(RHOF, THETA, 1e-7);
    if (W.code != OK) {
        code = W.code;
        return;
    }
    // 1 / W and 1 - 1 / W, each without cancellation; Z = RHOF - (1 - 1 / W) is RHOF times the chance that a
    // delayed caller abandons, at least RHOF / (THETA + 1).
    const double invW = W.L > EXP_LIMIT ? 0 : std::exp(-W.L) / W.S;
    const double one_minus_invW = W.TAIL / W.S;
    const double Z = std::max(0.0, RHOF - one_minus_invW);
    R.ED = B / (one_minus_invW * B + invW);
    R.LS = U - M * Z * R.ED;
    R.PA = 1 - R.LS / U;
    R.LW = Z * THETA * R.ED;
    R.TW = R.LW / LAMBDA;
    // Where RHOF underflows to 0, so does Z; their ratio tends to 1 / (THETA + 1), the chance that the one
    // caller in the queue abandons before an agent frees up.
    R.TWD = RHOF > 0 ? Z * THETA / LAMBDA : TS * THETA / (M * (THETA + 1));
    // 1 / p(0) = (U^M / M!) (P(N < M) / P(N = M) + W), in logarithms.
    const double lnr = LNPOISSONHAZARD(M, U);
    const double ln_below = -lnr + std::log(-std::expm1(lnr));
    R.P0 = std::min(1.0, std::exp(LnFactorial(M) - M * std::log(U) - log_add(ln_below, std::log(W.S) + W.L)));
}

namespace {

// The search shared by both targets: a start at the traffic, a walk down in steps of a sixteenth of it while
// the target is met (abandonment keeps the queue stable, so the answer may lie below the traffic), else a
// climb with growing steps; then bisection on whole agents.
// `meets(m, walk, err)` gets the walk the search shares among its probes.
template <class Meets>
int32_t nomek_search(double U, Meets meets, int32_t& code) {
    code = OK;
    if (U <= 0) return 0;
    if (!(U + 0.01 < static_cast<double>(INT32_MAX))) {
        code = ITERATIONS_EXCEEDED;
        return 0;
    }
    int32_t err = OK;
    PoissonWalk walk;
    LNHAZARDSTART(walk, U);
    const auto met = [&](int32_t m) {
        if (err != OK) return true;  // ends the search at once; the code is reported below
        return meets(m, walk, err) && err == OK;
    };
    int64_t mlow = std::max<int64_t>(1, static_cast<int64_t>(Ceil(U + 0.01)) - 1);
    int64_t mhgh = mlow;
    const int64_t minc = std::max<int64_t>(1, mlow / 16);
    bool high_seen = false, low_met;
    for (;;) {
        low_met = met(static_cast<int32_t>(mlow));
        if (mlow == 1 || !low_met) break;
        mhgh = mlow;
        high_seen = true;
        mlow = std::max<int64_t>(1, mlow - minc);
    }
    int32_t agents;
    if (!high_seen) {
        // Above the traffic, in steps of a quarter of its square root: the answer lies a few square roots up
        // for any sensible target, and hundreds of thousands of agents up for an absurd one.
        const auto step = std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(U) / 4));
        const Result r = AgentSearch(mlow, low_met, met, Climb::FIXED_STEP, step);
        agents = static_cast<int32_t>(r.value);
        if (err == OK) err = r.code;
    } else {
        agents = low_met ? static_cast<int32_t>(mlow) : AgentBisect(mlow, mhgh, met);
    }
    code = err;
    return err == OK ? agents : 0;
}

}  // namespace

int32_t BALK_AGTSFORWAITCDF(double TGTATME, double LAMBDA, double TS, double TLCE, double TGTCDF, int32_t& code) {
    return nomek_search(
        TS * LAMBDA,
        [&](int32_t m, PoissonWalk& walk, int32_t& err) {
            BalkProb B;
            BALK_BALKPROB(LAMBDA, TS, m, TLCE, B, &walk);
            err = B.code;
            if (err != OK) return true;
            return BALK_WAITCDF(TGTATME, LAMBDA, TS, m, TLCE, B, err) >= TGTCDF;
        },
        code);
}

int32_t BALK_AGTSFORABNDRATE(double LAMBDA, double TS, double TLCE, double TGTABND, int32_t& code) {
    return nomek_search(
        TS * LAMBDA,
        [&](int32_t m, PoissonWalk& walk, int32_t& err) {
            BalkProb B;
            BALK_BALKPROB(LAMBDA, TS, m, TLCE, B, &walk);
            err = B.code;
            return B.PBALK <= TGTABND;
        },
        code);
}

}  // namespace keln
