// The abandonment sums of the balking queue (abandon_time): the share of callers who abandon within WTME,
// tnfmoda, the sum over the states r of T(r) A(r) with A(r) the sum over k <= r of SIGMA^k P(k + 1, F), F the
// service and abandonment events by WTME; and the mean time to abandon, tnfmodb, the sum of T(r) CALCB(r) with
// CALCB(r) the sum over i <= r of (i + 1) SIGMA^i.
// - AbandonWeights grows A(r) order by order: a geometric series below F - 10 sqrt(F), where P(k + 1, F) is 1,
//   the Poisson distribution function carried along above it (or the incomplete gamma routine below 1,000
//   events), until the increments left are negligible.
// - tnfmoda sums by state_sum with those weights, by smooth_state_sum with the geometric weight where every
//   order that counts lies below F, or, over a long run that F reaches, by abandoned_sum_around: smooth sums
//   below the orders where P leaves 1, a walk across them, the closed form of the run above.
// - tnfmodb sums by smooth_state_sum with the first-moment weight over long runs, else by state_sum with
//   CALCB carried along (started in closed form at a high first state).
#include <algorithm>
#include <cmath>

#include "models/nomek/balking.h"
#include "models/nomek/terms.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"

namespace keln::nomek {

namespace {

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
                // The ten-digit incomplete gamma is a stop rule's input here and stays: both the weights' end
                // (an increment under 1e-22 of A) and the abandoned sum's (a term under ACC of the sum) read
                // these values, so an exact P(k + 1, F), 3e-7 away, would move where the sums stop.
                const Result G = IncompleteGamma(static_cast<double>(k_ + 1), F_);
                if (!G.ok()) {
                    code = INTERNAL_ERROR;
                    return false;
                }
                P = G.value;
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
        SmoothPartials<GeometricWeight> below(run_of(Q), GeometricWeight{Q.LNS});
        const double last = static_cast<double>(k0 - 1);
        const StopAt stop = FirstStop(a, std::max(1.0, below.width() / 4), [&](double J, double& SJ) {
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
    const LogQuadraticRun run = run_of(Q);
    const double A = weights.A(), S0 = S, j0 = static_cast<double>(w.j), base = run.S(j0);
    const StopAt stop = FirstStop(j0, std::max(1.0, std::floor(0.25 / std::sqrt(-Q.LNS))), [&](double J, double& SJ) {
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

}  // namespace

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

}  // namespace keln::nomek
