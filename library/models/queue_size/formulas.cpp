#include "models/queue_size/formulas.h"

#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "numerics/numerics.h"
#include "numerics/search.h"

namespace keln {

namespace {

// 1 / (e^x - 1) - 1 / x, continuous through 0 (its Bernoulli series near 0, where the difference cancels).
double bernoulli_rest(double x) {
    if (std::fabs(x) < 0.25) {
        const double x2 = x * x;
        return -0.5 +
               x * (1.0 / 12 + x2 * (-1.0 / 720 + x2 * (1.0 / 30240 + x2 * (-1.0 / 1209600 + x2 / 47900160))));
    }
    return 1 / std::expm1(x) - 1 / x;
}

// Mean of j over j = 0 .. n with weights e^(-t j), of either sign of t: the 1/t parts of the two closed-form
// terms cancel exactly, so nothing is lost near t = 0 (rho near 1).
double truncated_geometric_mean(double n, double t) { return bernoulli_rest(t) - (n + 1) * bernoulli_rest((n + 1) * t); }

// The states with all M agents busy, as weights relative to p(M) = 1 scaled by e^-s, where s is the log of the
// largest of them (the last when the offered load per agent exceeds 1, else p(M) itself); the states below M
// together weigh (1 - B) / B times p(M), B being the Erlang B loss of M agents.
struct Queue {
    double rho = 0, lrho = 0;  // offered load per agent and its log
    double s = 0;
    double B = 0;  // Erlang B loss of M agents
    double norm = 0;
    double PZW = 0, PM = 0, PDLY = 0, PLOSS = 0, LW = 0;
    double waiting = 0;   // scaled weight of the states M .. M + MXW - 1 (times B / norm: PDLY)
    double all_busy = 0;  // scaled weight of the states M .. M + MXW
    double mean = 0;      // mean number waiting when all agents are busy
};

Queue queue_states(double U, int32_t M, int32_t MXW, double B) {
    Queue q;
    const double n = MXW;
    q.B = B;
    q.rho = U / M;
    q.lrho = std::log1p((U - M) / M);
    double scale, below_top, top;  // e^-s; waiting states 0 .. n - 1; the full state n
    if (q.lrho <= 0) {
        scale = 1;
        below_top = GeometricSum(n, q.lrho);
        top = std::exp(n * q.lrho);
    } else {
        q.s = n * q.lrho;
        scale = std::exp(-q.s);
        below_top = MXW > 0 ? std::exp(-q.lrho) * GeometricSum(n, -q.lrho) : 0;
        top = 1;
    }
    q.norm = (1 - B) * scale + B * (below_top + top);
    q.PZW = (1 - B) * scale / q.norm;
    q.PM = B * scale / q.norm;
    q.PDLY = B * below_top / q.norm;
    q.PLOSS = B * top / q.norm;
    q.waiting = below_top;
    q.all_busy = below_top + top;
    q.mean = truncated_geometric_mean(n, -q.lrho);
    q.LW = B * q.all_busy * q.mean / q.norm;
    return q;
}

// e^-s times the sum of rho^j over j = 0 .. m - 1 (0 <= m <= MXW).
double waiting_weight(const Queue& q, double m, double n) {
    if (q.lrho <= 0) return GeometricSum(m, q.lrho);
    return m > 0 ? std::exp((m - 1 - n) * q.lrho) * GeometricSum(m, -q.lrho) : 0;
}

// From this many completion counts on, the window of counts that carry weight is summed in closed form rather
// than walked: about 40,000 completions within the target time.
constexpr int64_t WALK_AT_MOST = 4096;

// The sum over the Poisson(X) completions i of p(i) Q(min(i, N)) at once, for windows too wide to walk. With
// Q(m) = e^-s (rho^m - 1) / (rho - 1) it splits into Q(N) P(i >= N) and
//     A = sum over i < N of p(i) Q(i) = e^-s (sum over i < N of p(i) rho^i - P(i < N)) / (rho - 1),
// where sum p(i) rho^i = rho^(N - 1) p(N - 1) / r(N - 1), r being the hazard of Poisson(X rho): two Poisson
// distribution functions, each to full relative precision. The difference cancels when X (rho - 1) is small;
// there the binomial expansion of rho^i gives instead
//     A = X e^-s (sum over k >= 1 of delta^(k - 1) / k! P(i <= N - 1 - k)),  delta = X (rho - 1),
// whose terms fall at least as fast as 1 / k!.
double completions_closed(const Queue& q, double X, int64_t N) {
    const double n = static_cast<double>(N);
    const double d = std::expm1(q.lrho);  // rho - 1
    const double delta = X * d;
    const double full = waiting_weight(q, n, n) * std::exp(LNPOISSONUPPER(N, X));
    if (std::fabs(delta) > 1) {
        // rho^(N - 1) e^-s, which for rho > 1 is 1 / rho: formed so, since N ln rho and s would cancel.
        const double lead = q.lrho > 0 ? -q.lrho : (n - 1) * q.lrho;
        const double shifted = LNPOISSONHAZARD(N - 1, std::min(X * q.rho, 1e300));
        const double below = std::exp(lead + LOGPOISSON(N - 1, X) - shifted);
        return full + (below - std::exp(LNPOISSONCDF(N - 1, X) - q.s)) / d;
    }
    // P(i <= K) from K = N - 2 down, the hazard r(K) = p(K) / P(i <= K) carried down with it.
    int64_t K = N - 2;
    double F = K >= 0 ? std::exp(LNPOISSONCDF(K, X)) : 0;
    double r = K >= 0 ? std::exp(LNPOISSONHAZARD(K, X)) : 0;
    double coef = 1, sum = 0;  // delta^(k - 1) / k!
    for (int k = 1; k <= 40 && K >= 0; ++k) {
        const double term = coef * F;
        sum += term;
        if (!(std::fabs(term) > 1e-17 * std::fabs(sum)) || !(r < 1)) break;
        coef *= delta / (k + 1);
        F *= 1 - r;
        r *= static_cast<double>(K) / (X * (1 - r));
        --K;
    }
    return full + X * std::exp(-q.s) * sum;
}

// Probability that a call waits and is answered within a time in which an agent-busy system completes X
// calls on average (X = T M / TS): a call finding j waiting is answered within T when at least j + 1
// completions come, so the sum over j of p(M + j) P(j + 1, X) is, reordered, the sum over the Poisson(X)
// completions i of p(i) times the probability of fewer than min(i, MXW) calls waiting. Only the completions
// that carry weight are summed; the far sides are closed forms.
double answered_after_wait(const Queue& q, double U, int32_t M, int32_t MXW, double X) {
    if (MXW == 0 || X <= 0 || q.B == 0) return 0;
    const double n = MXW;
    const double sx = std::sqrt(X);
    // Every call in the waiting room is reached within T (a time so long that X leaves the double range
    // included).
    if (!std::isfinite(X) || n <= X - 10 * sx - 40) return q.PDLY;
    const double BT = q.B / q.norm;
    if (q.lrho <= 0 && n >= X + 10 * sx + 40) {
        // An unlimited waiting room as far as T can tell: the Erlang C form.
        const double d = (M - U) / M;
        return BT * (d == 0 ? X : -std::expm1(-X * d) / d);
    }
    const double c = q.lrho <= 0 ? X : std::min(std::max(X, n), X * q.rho);
    const double sc = std::sqrt(c);
    if (q.lrho > 0 && n >= c + 10 * sc + 40) {
        const double d = (U - M) / M;
        return BT * (X * d < 1 ? std::exp(-q.s) * std::expm1(X * d) / d
                                : (std::exp(X * d - q.s) - std::exp(-q.s)) / d);
    }
    const int64_t ilo = std::max<int64_t>(1, static_cast<int64_t>(c - 10 * sc - 40));
    const int64_t ihi = static_cast<int64_t>(c + 10 * sc + 40) + 1;
    // Each term is a Poisson probability times BT Q <= 1. Where even the largest of those probabilities, times
    // the count of terms, is below the least subnormal, so is the sum: the window lies so far from the X
    // completions (a waiting room of billions before a few agents) that walking it would only add zeros.
    const double nearest = std::clamp(X, static_cast<double>(ilo), static_cast<double>(ihi));
    if (LOGPOISSON(static_cast<int64_t>(nearest), X) + std::log(static_cast<double>(ihi - ilo + 1)) < -746)
        return 0;
    if (ihi - ilo > WALK_AT_MOST) return BT * completions_closed(q, X, MXW);
    double pi = std::exp(LOGPOISSON(ilo, X));
    const int64_t N = MXW;
    double Q = waiting_weight(q, static_cast<double>(std::min<int64_t>(ilo, N)), n);
    // e^-s rho^i, with i - N formed first when s = N ln rho: the two products would cancel to a few bits.
    const auto weight_at = [&](int64_t i) {
        return std::exp(static_cast<double>(q.lrho > 0 ? i - N : i) * q.lrho);
    };
    double g = ilo < N ? weight_at(ilo) : 0;
    double sum = 0;
    for (int64_t i = ilo; i <= ihi; ++i) {
        sum += pi * Q;
        if (i < N) {
            Q += g;
            // Grown from a subnormal start it would carry that start's few bits: take it afresh until normal.
            // A falling one only shrinks further beside Q >= 1.
            g = g > 1e-290 || q.lrho <= 0 ? g * q.rho : weight_at(i + 1);
        }
        pi *= X / static_cast<double>(i + 1);
    }
    return BT * sum;
}

}  // namespace

void LQSZ_CALC(double LAMBDA, double TS, int32_t M, int32_t MXW, LqszState& S) {
    S = LqszState{};
    S.U = TS * LAMBDA;
    S.RHOF = M > 0 ? S.U / M : 0;
    if (!(S.U > 0)) {
        S.P0 = 1;
        return;
    }
    if (M <= 0) {
        S.PLOSS = 1;
        S.P0 = 1;
        S.PDLY = 1;
        S.LW = MXW;
        return;
    }
    HazardWalk w;
    HAZARDSTART(w, S.U);
    const Queue q = queue_states(S.U, M, MXW, HAZARDAT(w, M));
    S.PZW = q.PZW;
    S.PM = q.PM;
    S.PDLY = q.PDLY;
    S.PLOSS = q.PLOSS;
    S.LW = q.LW;
    // P0 = p(M) / w(M) with w(M) = U^M / M!; the loss B is p(M) relative to the states up to M.
    const double log_empty = q.B > 0 ? std::log(q.B) - LOGPOISSON(M, S.U) - S.U : -S.U;
    S.P0 = std::exp(log_empty - q.s) / q.norm;
    const double accepted = q.PZW + q.PDLY;  // 1 - PLOSS, without cancelling when nearly all are lost
    S.PALLBUSY = q.PLOSS + q.PDLY;
    S.W0 = SafeDiv(q.PZW, accepted);
    S.TW = SafeDiv(q.LW, LAMBDA * accepted);
    // TW (1 + PZW / PDLY) = LW / (LAMBDA PDLY), in which the loss B cancels: the delay of the calls that wait
    // stays defined far above the traffic, where B and with it PDLY and LW underflow.
    S.TWD = MXW > 0 ? q.all_busy * q.mean / (LAMBDA * q.waiting) : S.TW;
    S.LS = accepted * S.U;
    S.RHO = S.LS / M;
}

double LQSZ_LOSS(double LAMBDA, double TS, int32_t M, int32_t MXW) {
    const double U = TS * LAMBDA;
    if (!(U > 0)) return 0;
    if (M <= 0) return 1;
    HazardWalk w;
    HAZARDSTART(w, U);
    return queue_states(U, M, MXW, HAZARDAT(w, M)).PLOSS;
}

namespace {

void wait_cdf(HazardWalk& w, int32_t M, int32_t MXW, double LAMBDA, double TS, double T, LqszWait& W) {
    W = LqszWait{};
    const double U = TS * LAMBDA;
    if (!(U > 0)) {
        W.CDF = W.W0 = W.WT = 1;
        return;
    }
    if (M <= 0) {
        W.PLOSS = 1;
        return;
    }
    const Queue q = queue_states(U, M, MXW, HAZARDAT(w, M));
    W.PLOSS = q.PLOSS;
    W.PZW = q.PZW;
    if (MXW == 0) {
        W.CDF = q.PZW;
        W.W0 = W.WT = 1;
        return;
    }
    const double accepted = q.PZW + q.PDLY;
    W.W0 = SafeDiv(q.PZW, accepted);
    W.CDF = q.PZW + answered_after_wait(q, U, M, MXW, T * M / TS);
    W.WT = SafeDiv(W.CDF, accepted);
}

}  // namespace

void LQSZ_WAITCDF(int32_t M, int32_t MXW, double LAMBDA, double TS, double T, LqszWait& W) {
    HazardWalk w;
    HAZARDSTART(w, TS * LAMBDA);
    wait_cdf(w, M, MXW, LAMBDA, TS, T, W);
}

Result LQSZ_AGTSFORLOSS(double TGTPL, double LAMBDA, double TS, int32_t MXW) {
    const double U = TS * LAMBDA;
    // The search starts at no agents, where every call is lost: that meets a target of losing them all.
    if (!(U > 0) || TGTPL >= 1) return {0, OK};
    return HazardAgentSearch(U, [&](HazardWalk& w, int32_t m) {
        return AtMost(queue_states(U, m, MXW, HAZARDAT(w, m)).PLOSS, TGTPL);
    });
}

Result LQSZ_AGTSFORCDF(double TGTCDF, double T, double LAMBDA, double TS, int32_t MXW) {
    const double U = TS * LAMBDA;
    // The search starts at no agents, where no call is answered: that meets a target of none in time.
    if (!(U > 0) || TGTCDF <= 0) return {0, OK};
    return HazardAgentSearch(U, [&](HazardWalk& w, int32_t m) {
        LqszWait W;
        wait_cdf(w, m, MXW, LAMBDA, TS, T, W);
        return AtLeast(W.CDF, TGTCDF);
    });
}

}  // namespace keln
