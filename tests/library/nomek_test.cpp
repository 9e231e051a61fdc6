#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "codes/codes.h"
#include "models/nomek/formulas.h"
#include "models/nomek/model.h"
#include "variants/abandoning.h"

namespace keln {
namespace {

// The worked example: 200 calls of 180 s in 1,800 s (20 erlangs), patience 120 s, 20 s target.
constexpr double CDUR = 180, CRTE = 200, ITVL = 1800, TLCE = 120, TGTM = 20;
constexpr double LAMBDA = CRTE / ITVL;

// ---- Independent references in long double ----

// The reneging chain M/M/c+M by its birth-death balance: p(n + 1) / p(n) = LAMBDA / (min(n + 1, c) MU +
// max(0, n + 1 - c) DELTA), summed in logarithms over every state that carries weight.
struct ChainRef {
    long double PA, ED, LS, LW, TW;
};
ChainRef reneging_chain(long double lambda, long double ts, int c, long double tlce) {
    const long double mu = 1 / ts, delta = 1 / tlce;
    std::vector<long double> lp{0};
    long double peak = 0;
    for (int n = 0;; ++n) {
        const long double rate = std::min(n + 1, c) * mu + std::max(0, n + 1 - c) * delta;
        lp.push_back(lp.back() + std::log(lambda / rate));
        peak = std::max(peak, lp.back());
        if (n > c && lp.back() < peak - 80) break;
    }
    long double z = 0, ed = 0, ls = 0, lw = 0;
    for (size_t n = 0; n < lp.size(); ++n) {
        const long double p = std::exp(lp[n] - peak);
        z += p;
        if (static_cast<int>(n) >= c) ed += p;
        ls += std::min<long double>(n, c) * p;
        lw += std::max<long double>(0, static_cast<long double>(n) - c) * p;
    }
    ed /= z, ls /= z, lw /= z;
    return {lw * delta / lambda, ed, ls, lw, lw / lambda};
}

// The balking evaluation in its plain term-by-term form, in long double, whose range (about e^11356) holds the
// sums that overflow a double: Poisson terms from order 0, the state terms T(j) from j = 0, the answer-time sum
// from i = 0, each with its stop rule.
struct BalkRef {
    long double PM, PJOIN, PZW, CDF;
};
// The queue-state sum TF from j = 0 with its stop rule, and the Poisson terms from order 0: s = P(N < M) and
// trm = P(N = M), both times e^U.
struct PlainStates {
    long double u, rho, mu, delta, sigma, tf, s, trm;
    int jstop;  // the last state the sum tf takes in
};
PlainStates plain_states(long double lambda, long double ts, int m, long double tlce) {
    PlainStates p;
    p.u = ts * lambda, p.rho = p.u / m, p.mu = 1 / ts, p.delta = 1 / tlce;
    p.sigma = m * p.mu / (m * p.mu + p.delta);
    long double t = 1, mult = p.rho;
    p.tf = 1;
    for (p.jstop = 1;; ++p.jstop) {
        mult *= p.sigma, t *= mult;
        const long double old = p.tf;
        p.tf += t;
        if (std::fabs(p.tf - old) / p.tf < 1e-5L) break;
    }
    p.s = 1, p.trm = 1;
    for (int k = 1; k <= m; ++k) p.trm = p.u * p.trm / k, p.s += p.trm;
    p.s -= p.trm;
    return p;
}

BalkRef balking_plain(long double lambda, long double ts, int m, long double tlce, long double x) {
    const PlainStates p = plain_states(lambda, ts, m, tlce);
    const long double rho = p.rho, mu = p.mu, sigma = p.sigma, tf = p.tf, s = p.s, trm = p.trm;
    long double mult;
    const long double d = tf * trm + s;
    BalkRef r;
    r.PM = trm / d;
    r.PJOIN = ((tf - 1) * trm / rho + s) / d;
    r.PZW = s / d;
    const long double z = mu * m * x;
    // Every weight that counts, over the partial sums of the states tf takes in: a stop on a small change
    // cuts off a share of the order of 1e-3 past 700 completions (and half of it from about 10^6 on).
    long double a = 1, sp = 1, sum = 1, tt = 1;
    mult = rho;
    for (int i = 1; i <= z + 40 * std::sqrt(z) + 50; ++i) {
        mult *= sigma, tt *= mult, a = a * z / i;
        if (i <= p.jstop) sp += tt;
        sum += sp * a;
    }
    r.CDF = r.PZW + r.PM / rho * (sum / std::exp(z) - 1);
    return r;
}

// The share of all callers who abandon within X, (1 - SIGMA) sum over r of T(r) A(r) / (TF + P(N < M) / P(N = M)),
// A(r) = sum over k <= r of SIGMA^k P(k + 1, F), F = (M MU + DELTA) X, in plain long double: the Poisson
// distribution function by its recurrence from order 0, the outer sum from r = 0 with its stop rule.
long double abandoned_within_plain(long double lambda, long double ts, int m, long double tlce, long double x) {
    const PlainStates p = plain_states(lambda, ts, m, tlce);
    const long double rho = p.rho, mu = p.mu, delta = p.delta, sigma = p.sigma, tf = p.tf, s = p.s, trm = p.trm;
    long double t, mult;
    // Below k0 the distribution function is under e^-72: P(k + 1, F) is 1 there.
    const long double f = (m * mu + delta) * x;
    const int k0 = static_cast<int>(std::max(0.0L, f - 12 * std::sqrt(f)));
    long double pmf = std::exp(k0 * std::log(f) - f - std::lgamma(k0 + 1.0L)), cdf = k0 == 0 ? pmf : 0;
    long double a = 1 - cdf, sk = 1;
    long double sum = a;
    t = 1, mult = rho;
    for (int r = 1;; ++r) {
        if (r > k0) pmf = pmf * f / r, cdf += pmf;
        sk *= sigma;
        a += sk * std::max(0.0L, 1 - cdf);
        mult *= sigma, t *= mult;
        const long double old = sum;
        sum += t * a;
        if (std::fabs(sum - old) / sum < 1e-4L) break;
    }
    return (1 - sigma) * sum / (tf + s / trm);
}

// ---- Queue formulas ----

TEST(NmkcFormulas, WorkedExample) {
    BalkProb B;
    BALK_BALKPROB(LAMBDA, CDUR, 20, TLCE, B);
    ASSERT_EQ(B.code, OK);
    struct Row { const char* name; double value, expected, tol; };
    int32_t code = OK;
    double LW, TW, CDFA, TA, CDFA_LONG, TA_LONG;
    BALK_BALKLWTW(LAMBDA, CDUR, 20, TLCE, B, LW, TW, code);
    BALK_BALKABTME(TGTM, LAMBDA, CDUR, 20, TLCE, B, CDFA, TA, code);
    BALK_BALKABTME(1e6, LAMBDA, CDUR, 20, TLCE, B, CDFA_LONG, TA_LONG, code);
    RnegCalc R;
    RNEG_CALC(LAMBDA, CDUR, 20, TLCE, R, code);
    EXPECT_EQ(code, OK);
    // Expected: the worked example's figures to the digits given there.
    const Row rows[] = {
        {"PM", B.PM, 0.100, 5e-4},        {"PJOIN", B.PJOIN, 0.900, 5e-4},  {"PBALK", B.PBALK, 0.100, 5e-4},
        {"PZW", B.PZW, 0.530, 5e-4},      {"PDLAY", B.PDLAY, 0.370, 5e-4},  {"W0", B.W0, 0.588, 5e-4},
        {"UTIL", B.UTIL, 0.900, 5e-4},    {"PEMTY", B.PEMTY, 2.32e-9, 5e-12},
        {"CDF(20)", BALK_WAITCDF(20, LAMBDA, CDUR, 20, TLCE, B, code), 0.702, 5e-4},
        {"CDF(0)", BALK_WAITCDF(0, LAMBDA, CDUR, 20, TLCE, B, code), B.PZW, 1e-15},
        {"LW", LW, 1.16, 5e-3},           {"TW", TW, 11.6, 0.05},
        {"CDFA(20)", CDFA, 0.0568, 5e-5}, {"TA", TA, 22.5, 0.05},       {"CDFA(1e6)", CDFA_LONG, B.PBALK, 1e-4},
        {"PA", R.PA, 0.0977, 5e-5},       {"ED", R.ED, 0.483, 5e-4},      {"LS", R.LS, 18.0, 0.05},
        {"RLW", R.LW, 1.30, 5e-3},        {"RTW", R.TW, 11.7, 0.05},      {"P0", R.P0, 2.27e-9, 5e-12},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.value, r.expected, r.tol) << r.name;
    EXPECT_EQ(code, OK);
}

TEST(NmkcFormulas, SeriesValues) {
    // T(0) + T(1) + ... for RHO 0.9, SIGMA 0.5: 1 + 0.45 + 0.10125 + 0.0113906 + ... = 1.5633 (hand sum).
    const Scaled tf = TNNR_TNF(0.9, 0.5, 1e-5);
    EXPECT_NEAR(tf.S * std::exp(tf.L), 1.5633, 1e-4);
    // With X = THETA = 1 the products are 1 / r!, so the sum is e - 1.
    const Scaled w = WSERIES(1, 1, 1e-7);
    EXPECT_NEAR(w.S * std::exp(w.L), std::exp(1.0) - 1, 1e-7);
}

TEST(NmkcFormulas, SeriesBeyondTheBoundReportItsCode) {
    // RHO and SIGMA 1 never fall; RHO 2 with SIGMA a hair below 1 peaks some 6e14 states up. Either is a fault
    // with nothing in the sum, not a sum of 0 reported as OK.
    for (const double sigma : {1.0, 1 - 1e-15}) {
        const Scaled tf = TNNR_TNF(sigma == 1 ? 1.0 : 2.0, sigma, 1e-5);
        EXPECT_EQ(tf.code, ITERATIONS_EXCEEDED) << sigma;
        EXPECT_EQ(tf.S, 0) << sigma;
        EXPECT_EQ(tf.TAIL, 0) << sigma;
    }
}

TEST(NmkcFormulas, MeanQueueWhereTheSmoothSumCannotCloseItsBracket) {
    // Patience of 2^31 s before 10,349 agents: a run of curvature 7e-11 whose smooth sum brackets on half points
    // and once never returned. The mean queue is the sum of j T(j) over DEN, here in long double with the
    // series' own stop (a term under 1e-4 of the sum).
    const double lambda = 6.0958108960777269, ts = 1652.6070389562235, tlce = 2147483647;
    const int32_t m = 10349;
    BalkCalc C;
    int32_t code = OK;
    BALK_CALC(10, lambda, ts, m, tlce, C, code);
    ASSERT_EQ(code, OK);
    BalkProb B;
    BALK_BALKPROB(lambda, ts, m, tlce, B);
    const long double rho = B.Q.RHO, sigma = B.Q.SIGMA;
    long double s = 0, t = 1;
    for (int j = 1; j < 5000; ++j) {
        t *= rho * std::pow(sigma, static_cast<long double>(j));
        s += j * t;
        if (j * t < 1e-4L * s) break;
    }
    const double expected = static_cast<double>(s / (B.DEN * std::exp(static_cast<long double>(B.Q.L))));
    EXPECT_NEAR(C.LW, expected, 1e-12 * expected);
}

TEST(NmkcFormulas, NoTrafficAndNoAgents) {
    BalkProb B;
    BALK_BALKPROB(0, CDUR, 20, TLCE, B);
    EXPECT_EQ(B.PJOIN, 1);
    EXPECT_EQ(B.PZW, 1);
    EXPECT_EQ(B.W0, 1);
    EXPECT_EQ(B.PEMTY, 1);
    EXPECT_EQ(B.PBALK + B.PM + B.PDLAY + B.UTIL + B.RHOF, 0);
    int32_t code = OK;
    EXPECT_EQ(BALK_WAITCDF(20, 0, CDUR, 0, TLCE, B, code), 1);
    double CDFA, TA;
    BALK_BALKABTME(20, 0, CDUR, 20, TLCE, B, CDFA, TA, code);
    EXPECT_EQ(CDFA + TA, 0);  // no abandonment: the threshold on PBALK answers first
    BALK_BALKPROB(LAMBDA, CDUR, 0, TLCE, B);
    EXPECT_EQ(B.PBALK, 1);
    EXPECT_EQ(B.PDLAY, 1);
    EXPECT_EQ(B.PJOIN + B.PZW + B.PEMTY + B.W0 + B.UTIL, 0);
    EXPECT_EQ(BALK_WAITCDF(20, LAMBDA, CDUR, 0, TLCE, B, code), 0);
    RnegCalc R;
    RNEG_CALC(0, CDUR, 20, TLCE, R, code);
    EXPECT_EQ(R.P0, 1);
    EXPECT_EQ(R.PA + R.ED + R.LS + R.LW + R.TW, 0);
    EXPECT_EQ(code, OK);
}

TEST(NmkcFormulas, RenegingAgreesWithTheBirthDeathChain) {
    // Traffic, agents as a share of it, patience: staffed well, near the traffic, and far below it.
    for (double u : {2.0, 20.0, 200.0, 1000.0, 6500.0})
        for (double share : {0.1, 0.5, 0.9, 1.0, 1.2})
            for (double tlce : {10.0, 120.0, 240.0, 3600.0}) {
                const int m = std::max(1, static_cast<int>(std::lround(u * share)));
                const double lambda = u / CDUR;
                RnegCalc R;
                int32_t code = OK;
                RNEG_CALC(lambda, CDUR, m, tlce, R, code);
                ASSERT_EQ(code, OK) << u << " " << m << " " << tlce;
                const ChainRef ref = reneging_chain(lambda, CDUR, m, tlce);
                // The Erlang B ratio is cut where its terms fall below 1e-7, which far above the traffic leaves
                // an absolute error of that order in the delay probability; the state series stops on a term
                // below 1e-7 of the sum, which with very patient callers leaves a relative 1e-5.
                const auto near = [](double got, long double want, double scale) {
                    const double w = static_cast<double>(want);
                    return std::fabs(got - w) <= 1e-5 * std::fabs(w) + 1e-6 * scale;
                };
                const char* at = "traffic, agents, patience";
                EXPECT_TRUE(near(R.PA, ref.PA, 1)) << at << " " << u << " " << m << " " << tlce;
                EXPECT_TRUE(near(R.ED, ref.ED, 1)) << at << " " << u << " " << m << " " << tlce;
                EXPECT_TRUE(near(R.LS, ref.LS, m)) << at << " " << u << " " << m << " " << tlce;
                EXPECT_TRUE(near(R.LW, ref.LW, m)) << at << " " << u << " " << m << " " << tlce;
                EXPECT_TRUE(near(R.TW, ref.TW, tlce)) << at << " " << u << " " << m << " " << tlce;
            }
}

TEST(NmkcFormulas, BalkingAgreesWithThePlainSumsBeyondTheDoubleRange) {
    // The plain sums overflow a double from about 700 erlangs (Poisson terms), from M TGTM / TS of about 705
    // (answer-time sum) and far below the traffic with patient callers (state terms); in long double they
    // hold, and the scaled sums must give what they give.
    struct Case { double u; int m; double tlce, x; };
    const Case cases[] = {
        {20, 20, 120, 20},   {20, 15, 120, 20},    {20, 30, 120, 20},     {200, 190, 120, 20},
        {1000, 100, 240, 20}, {1000, 1000, 120, 20}, {6500, 6400, 120, 20}, {6500, 6600, 120, 60},
        {2, 18, 60, 20},     {500, 400, 3600, 20},  {9900, 9800, 120, 20},
        // The partial sums freeze 0.5 standard deviations above the 1,000 completions' mean: the weights
        // beyond carry a third of the sum.
        {201.4, 100, 1800, 1800},
    };
    for (const Case& c : cases) {
        const double lambda = c.u / CDUR;
        BalkProb B;
        BALK_BALKPROB(lambda, CDUR, c.m, c.tlce, B);
        int32_t code = B.code;
        const double cdf = BALK_WAITCDF(c.x, lambda, CDUR, c.m, c.tlce, B, code);
        ASSERT_EQ(code, OK) << c.u << " " << c.m;
        const BalkRef ref = balking_plain(lambda, CDUR, c.m, c.tlce, c.x);
        const auto near = [](double got, long double want) {
            return std::fabs(got - static_cast<double>(want)) <= 1e-9 * std::fabs(static_cast<double>(want)) + 1e-14;
        };
        EXPECT_TRUE(near(B.PM, ref.PM)) << c.u << " " << c.m << ": " << B.PM << " vs " << (double)ref.PM;
        EXPECT_TRUE(near(B.PJOIN, ref.PJOIN)) << c.u << " " << c.m << ": " << B.PJOIN << " vs " << (double)ref.PJOIN;
        EXPECT_TRUE(near(B.PZW, ref.PZW)) << c.u << " " << c.m << ": " << B.PZW << " vs " << (double)ref.PZW;
        EXPECT_TRUE(near(cdf, ref.CDF)) << c.u << " " << c.m << ": " << cdf << " vs " << (double)ref.CDF;
    }
}

// The abandonment measures at u erlangs of CDUR-second calls, m agents, patience tlce and target x.
struct Abandonment {
    BalkProb B;
    double cdfa = 0, ta = 0;
    int32_t code = OK;
};
Abandonment abandonment(double u, int m, double tlce, double x) {
    Abandonment a;
    BALK_BALKPROB(u / CDUR, CDUR, m, tlce, a.B);
    a.code = a.B.code;
    BALK_BALKABTME(x, u / CDUR, CDUR, m, tlce, a.B, a.cdfa, a.ta, a.code);
    return a;
}

TEST(NmkcFormulas, AbandonedWithinTheTargetAgreesWithThePoissonDistribution) {
    // Where F = (M MU + DELTA) X passes 1,000, the weights P(k + 1, F) come from the Poisson distribution
    // function itself; below, from the incomplete gamma routine, good to its own tolerance.
    // Overloaded rows put the queue's peak near F, where the weights move from 1 to 0.
    struct Case { double u; int m; double tlce, x, tol; };
    const Case cases[] = {
        {20, 20, 120, 20, 1e-6},         {600, 500, 1200, 220, 1e-6},       {1000, 1000, 120, 200, 1e-11},
        {6500, 6400, 120, 60, 1e-11},    {500, 400, 3600, 3600, 1e-11},     {9000, 8800, 1800, 600, 1e-11},
        {2000, 1800, 1800, 190, 1e-11},  {6000, 5000, 3600, 650, 1e-11},    {9500, 9000, 3600, 1200, 1e-11},
    };
    for (const Case& c : cases) {
        const Abandonment a = abandonment(c.u, c.m, c.tlce, c.x);
        ASSERT_EQ(a.code, OK) << c.u << " " << c.m;
        const double want = static_cast<double>(abandoned_within_plain(c.u / CDUR, CDUR, c.m, c.tlce, c.x));
        EXPECT_NEAR(a.cdfa, want, c.tol * want) << c.u << " " << c.m << " " << c.x;
    }
}

// A queue term t(j) = T(j) e^-L on its own, from the exact exponent in long double: no product from term to
// term to drift.
long double exact_term(const QueueTerms& Q, int64_t j) {
    const long double b = -static_cast<long double>(Q.LNS), p = static_cast<long double>(Q.JPEAK);
    const long double d = static_cast<long double>(j) - p;
    return std::exp(d * (Q.LNR - b * p - b * (1 + d) / 2));
}

TEST(NmkcFormulas, LongRunsSumEveryTermToRounding) {
    // Patience so long against the agents' service that the queue spreads over 10^3 to 10^5 states. Each
    // reference term comes on its own from the exact exponent in long double, with no product from term to term
    // to drift: the state sum with its stop rule, and the answer-time sum over the same states (X beyond every
    // completion count, and a target by which the completions stop inside the run), must agree with them to
    // rounding. Built term by term in double, they fall 1e-10 to 1e-9 short.
    struct Case { double u; int m; double tlce; };
    const Case cases[] = {{1e6, 1010000, 3600}, {5300, 5300, 600}, {200000, 190000, 1800}, {50000, 52000, 3600}};
    for (const Case& c : cases) {
        const double lambda = c.u / CDUR;
        BalkProb B;
        BALK_BALKPROB(lambda, CDUR, c.m, c.tlce, B);
        ASSERT_EQ(B.code, OK) << c.u;
        const QueueTerms& Q = B.Q;
        long double stopped = 0;
        std::vector<long double> terms;  // from JLO to the state sum's stop, the states every sum takes in
        for (int64_t j = Q.JLO; j < Q.JLO + (int64_t{1} << 22); ++j) {
            const long double t = exact_term(Q, j);
            terms.push_back(t);
            stopped += t;
            if (t < 1e-5L * stopped) break;
        }
        EXPECT_NEAR(B.TFS, static_cast<double>(stopped), 1e-12 * static_cast<double>(stopped)) << c.u << " " << c.m;
        int32_t code = OK;
        const double cdf = BALK_WAITCDF(1e20, lambda, CDUR, c.m, c.tlce, B, code);
        ASSERT_EQ(code, OK) << c.u;
        // Every caller who joins: the states the answer-time sum takes in are the state sum's.
        const long double want = B.PZW + (stopped - std::exp(-static_cast<long double>(Q.L))) / (B.DEN * B.RHOF);
        EXPECT_NEAR(cdf, B.PJOIN, 1e-12) << c.u << " " << c.m;
        EXPECT_NEAR(cdf, static_cast<double>(want), 1e-12 * static_cast<double>(want)) << c.u << " " << c.m;
        // A target by which the completions' count Z lies inside the run: the answer-time sum is then that of
        // the terms t(j) each weighted by the chance P(N >= j) of at least j completions, N Poisson(Z).
        const double z = std::floor(static_cast<double>(Q.JLO) + static_cast<double>(terms.size()) / 3) + 0.5;
        const auto top = static_cast<int64_t>(std::max<double>(Q.JLO + terms.size(), z + 40 * std::sqrt(z))) + 100;
        std::vector<long double> above(static_cast<size_t>(top) + 2, 0);
        for (int64_t i = top; i >= 0; --i)
            above[i] = above[i + 1] + std::exp(i * std::log(static_cast<long double>(z)) - z - std::lgamma(i + 1.0L));
        long double weighted = 0;
        for (size_t k = 0; k < terms.size(); ++k) weighted += terms[k] * above[static_cast<size_t>(Q.JLO) + k];
        const double cdf_mid = BALK_WAITCDF(z * CDUR / c.m, lambda, CDUR, c.m, c.tlce, B, code);
        ASSERT_EQ(code, OK) << c.u;
        const long double want_mid =
            B.PZW + (weighted - std::exp(-static_cast<long double>(Q.L))) / (B.DEN * B.RHOF);
        EXPECT_NEAR(cdf_mid, static_cast<double>(want_mid), 1e-12 * static_cast<double>(want_mid))
            << c.u << " " << c.m << " mid-run";
    }
}

// The patient queue's series W = sum over r of T(r), T(r) = X^r THETA^r / ((THETA + 1) ... (THETA + r)), term by
// term in long double with its stop rule (the first term under ACC of the sum so far): ln W, and the share of W
// past its term of order 0.
struct SeriesRef {
    long double lnW, tail;
};
SeriesRef series_by_terms(long double X, long double theta, long double acc) {
    const long double rstar = X * theta / (theta + 1) > 1 ? std::floor(theta * (X - 1)) : 0;
    long double lnpeak = 0;  // ln T(rstar), by the sum of the step ratios' logarithms
    for (long double k = 1; k <= rstar; ++k) lnpeak += std::log(X * theta / (theta + k));
    long double t = std::exp(-lnpeak), sum = t;  // terms relative to the peak, from order 0
    for (long double k = 1;; ++k) {
        t = t * X * theta / (theta + k);
        sum += t;
        if (t / sum < acc) break;
    }
    return {lnpeak + std::log(sum), 1 - std::exp(-lnpeak) / sum};
}

TEST(NmkcFormulas, PatientQueueSeriesOverLongRuns) {
    // Patience of hours to centuries against a fraction of a second of service per agent: the series spreads
    // over 10^3 to 10^6 orders, rising to a peak 5*10^5 orders up, flat from order 0, or falling from it.
    struct Case { double X, theta; };
    const Case cases[] = {{1.0002342119779855, 2867388824.339277}, {1.0044226754179546, 111727149.64878234},
                          {1.0, 5.5555555555555555e9},               {0.9767189324584966, 6007276671342.19},
                          {0.9999, 3e8}};
    for (const Case& c : cases) {
        const Scaled w = WSERIES(c.X, c.theta, 1e-7);
        ASSERT_EQ(w.code, OK) << c.X << " " << c.theta;
        const SeriesRef ref = series_by_terms(c.X, c.theta, 1e-7L);
        EXPECT_NEAR(std::log(w.S) + w.L, static_cast<double>(ref.lnW), 2e-12) << c.X << " " << c.theta;
        EXPECT_NEAR(w.TAIL / w.S, static_cast<double>(ref.tail), 1e-12) << c.X << " " << c.theta;
    }
}

TEST(NmkcFormulas, MeanTimeToAbandonFarAboveTheAgents) {
    // Three to five times the traffic the agents can carry, with patience of an hour or more: the queue's run
    // starts 2*10^4 to 3*10^5 states up, and every weight (i + 1) SIGMA^i below its first state counts in the
    // mean time to abandon. The reference adds them all in long double and takes each queue term on its own;
    // added one by one in double, the weights drift by 1e-11.
    struct Case { double u; int m; double tlce, x; };
    // Then a tenth and a quarter more traffic than agents with patience of hours: the run starts 7,000 and
    // 15,000 states up, where SIGMA^n is still 0.93 and 0.83, most of 1.
    const Case cases[] = {{3000, 1000, 36000, 600}, {100000, 20000, 1800, 5}, {5000, 1000, 3600, 60},
                          {2000, 1800, 10000, 600},  {5000, 4000, 3600, 60}};
    for (const Case& c : cases) {
        const Abandonment a = abandonment(c.u, c.m, c.tlce, c.x);
        ASSERT_EQ(a.code, OK) << c.u;
        const BalkProb& B = a.B;
        const QueueTerms& Q = B.Q;
        const long double x = std::exp(static_cast<long double>(Q.LNS));
        long double calcb = 0, power = 1;
        for (int64_t i = 0; i < Q.JLO; ++i) calcb += (i + 1) * power, power *= x;
        // The state sum with the stop rule of the abandonment measures, 1e-4 relative.
        long double sum = 0;
        for (int64_t r = Q.JLO; r < Q.JLO + (int64_t{1} << 22); ++r) {
            calcb += (r + 1) * power, power *= x;
            const long double add = exact_term(Q, r) * calcb;
            sum += add;
            if (r > Q.JLO && add < 1e-4L * sum) break;
        }
        const long double mmud = c.m / CDUR + 1 / c.tlce;
        const long double want = sum * (1 / c.tlce) / mmud / (B.DEN * mmud * B.PBALK);
        EXPECT_NEAR(a.ta, static_cast<double>(want), 2e-12 * static_cast<double>(want)) << c.u << " " << c.m;
    }
}

TEST(NmkcFormulas, AbandonmentSumsOverLongRunsMatchLongDouble) {
    // Patience of days against seconds of service per agent: the queue's weight spreads over 10^4 to 10^5
    // states, and the abandonment within the target, the mean time to abandon and the queue size are sums
    // over them, each ended by its own rule (1e-5, 1e-5, 1e-4 of the sum so far). The reference walks every
    // state in long double, each term from its exact exponent and each weight from its definition. The rows:
    // a tenth of a percent over the agents, whose run starts 2*10^5 states below its peak, with targets whose
    // completion counts lie beyond the run, within it (at its peak, and near its first state), and far below
    // it; the same at 10^8 agents, and with a run of 10^6 states; and five agents below five erlangs with
    // patience of 14 years, whose run starts at its steepest, on the far side of its vertex (so few abandon
    // there that only the queue size is formed).
    struct Case { double u; int m; double tlce, x; };
    const Case cases[] = {{1001000, 1000000, 100000, 1800}, {1001000, 1000000, 100000, 100},
                          {1001000, 1000000, 100000, 60},   {1001000, 1000000, 100000, 1},
                          {1.001e8, 100000000, 720, 0.72},  {1.0002e8, 100000000, 9000, 1.8},
                          {4.7274, 5, 437881880, 1383710.4}};
    for (const Case& c : cases) {
        const double lambda = c.u / CDUR;
        BalkCalc calc;
        int32_t code = OK;
        BALK_CALC(c.x, lambda, CDUR, c.m, c.tlce, calc, code);
        ASSERT_EQ(code, OK) << c.u;
        BalkProb B;
        BALK_BALKPROB(lambda, CDUR, c.m, c.tlce, B);
        const QueueTerms& Q = B.Q;
        const long double sigma = std::exp(static_cast<long double>(Q.LNS));
        // A(r) = sum SIGMA^k P(k + 1, F) and CALCB(r) = sum (i + 1) SIGMA^i over k, i <= r, from order 0, with
        // P(k + 1, F) = 1 - P(N <= k) by the Poisson recurrence from k0, below which it is 1 to within e^-72.
        const long double f = (c.m / CDUR + 1 / c.tlce) * static_cast<long double>(c.x);
        const int64_t k0 = static_cast<int64_t>(std::max(0.0L, f - 12 * std::sqrt(f)));
        long double pmf = std::exp(k0 * std::log(f) - f - std::lgamma(k0 + 1.0L)), cdf = 0;
        long double a_r = 0, c_r = 0, power = 1;
        const auto grow = [&](int64_t k) {
            if (k > k0) pmf *= f / k;
            if (k >= k0) cdf += pmf;
            a_r += power * std::max(0.0L, 1 - cdf), c_r += (k + 1) * power, power *= sigma;
        };
        for (int64_t i = 0; i < Q.JLO; ++i) grow(i);
        long double sa = 0, sb = 0, sw = 0;
        bool stop_a = false, stop_b = false, stop_w = false;
        for (int64_t r = Q.JLO; r < Q.JLO + (int64_t{1} << 22) && !(stop_a && stop_b && stop_w); ++r) {
            grow(r);
            const long double t = exact_term(Q, r);
            const auto add = [&](long double& sum, bool& stop, long double term, long double acc) {
                if (stop) return;
                sum += term;
                stop = r > Q.JLO && term / sum < acc;
            };
            add(sa, stop_a, t * a_r, 1e-5L);
            add(sb, stop_b, t * c_r, 1e-5L);
            add(sw, stop_w, t * r, 1e-4L);
        }
        const long double mmud = c.m / CDUR + 1 / c.tlce, share = (1 / c.tlce) / mmud;
        const long double cdfa = share * sa / B.DEN;
        const long double ta = sb * share / (B.DEN * mmud * B.PBALK);
        const long double lw = sw / B.DEN;
        EXPECT_NEAR(calc.LW, static_cast<double>(lw), 1e-12 * static_cast<double>(lw)) << c.u << " " << c.m;
        if (B.PBALK < 1e-4) continue;  // too few abandon for the abandonment measures to be formed
        EXPECT_NEAR(calc.CDFA, static_cast<double>(cdfa), 1e-12 * static_cast<double>(cdfa)) << c.u << " " << c.m;
        EXPECT_NEAR(calc.TA, static_cast<double>(ta), 1e-12 * static_cast<double>(ta)) << c.u << " " << c.m;
    }
}

// ---- Measures ----

struct Record {
    double ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE;
    int32_t ECDE;
};
Record perf(double crte, double tlce, int32_t agts, double tgtm = TGTM, double itvl = ITVL) {
    Record r{};
    NmkcPerf(CDUR, crte, itvl, tlce, tgtm, agts, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CABN,
             &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return r;
}

TEST(NmkcMeasures, PerformanceRecordWorkedExample) {
    // Expected: the worked example's figures at 20, 22 and 0 agents, to the digits given there.
    struct Row { int32_t agts; double COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE; };
    const Row rows[] = {
        {20, 100, 90.0, 53.0, 70.2, 19.8, 10.0, 5.68, 11.7, 28.5, 22.5, 1.30},
        {22, 90.9, 85.7, 68.1, 82.3, 12.0, 5.76, 3.60, 6.72, 24.2, 19.5, 0.747},
        {0, 0, 0, 0, 0, 0, 100, 15.4, 120, 0, 0, 13.3},
    };
    for (const Row& w : rows) {
        const Record r = perf(CRTE, TLCE, w.agts);
        EXPECT_EQ(r.ECDE, OK);
        EXPECT_EQ(r.ELGS, 20);
        const double got[] = {r.COFU, r.CUTL, r.CIMD, r.CSLV, r.CLTE, r.CABN, r.CABW, r.ATME, r.DLAY, r.TABD, r.QSZE};
        const double want[] = {w.COFU, w.CUTL, w.CIMD, w.CSLV, w.CLTE, w.CABN, w.CABW, w.ATME, w.DLAY, w.TABD, w.QSZE};
        for (int k = 0; k < 11; ++k) EXPECT_NEAR(got[k], want[k], 0.005 * std::fabs(want[k]) + 0.005) << w.agts << " output " << k;
    }
}

TEST(NmkcMeasures, AbandonmentWhenFewAbandon) {
    // Between 0.01 % and 1 % abandoned the records must still form the share abandoned within the target and
    // the mean time to abandon; below 0.01 % (the 36-agent row) the whole-agent record reports neither.
    // Expected: tests/library/references/queue_references.py, which takes both as integrals of the patience
    // density against the chance that the caller's turn has not yet come (PASTA on the balking chain), not as
    // the library's series over competing events. The records' sums stop on a relative change under 1e-4 (the
    // states under 1e-5); their terms fall off faster than geometrically, so what they leave off stays under
    // twice that: 2e-4 relative (8.5e-5 is the largest seen here).
    struct Row { double erlangs, tlce, tgtm; int32_t agts; double cabn, cabw, tabd; };
    const Row rows[] = {
        {20, 120, 20, 27, 0.9100216486, 0.6845299903, 14.14506047},
        {20, 120, 20, 31, 0.1267652467, 0.1049628434, 11.33515432},
        {20, 120, 20, 35, 0.01157902825, 0.01022558442, 9.347534163},
        {20, 120, 3600, 29, 0.3586600019, 0.3586600019, 12.61387515},  // a target long past any patience
        {100, 60, 30, 112, 0.9956073867, 0.994189067, 5.428567225},
        {100, 60, 30, 122, 0.1241109399, 0.124062171, 4.484474209},
        {100, 60, 30, 129, 0.01888169943, 0.01887880792, 3.964480896},
        {5, 300, 60, 9, 0.8004091153, 0.672411331, 32.70339249},
        {5, 300, 60, 12, 0.04149466445, 0.03881982727, 21.98972945},
        {5, 300, 60, 13, 0.01369470541, 0.01304942568, 19.74132708},
        {20, 5, 15, 30, 0.6125666409, 0.5893151864, 4.631482488},  // patience 5 s evaluated as 10 s
        {20, 5, 15, 36, 0.02350173026, 0.02291542834, 4.110843894},
        {20, 120, 20, 36, 0.005980653142, 0, 0},  // 0.0053 % and 8.94 s, not formed below 0.01 %
    };
    constexpr double REL = 2e-4;
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << w.erlangs << " erlangs, patience " << w.tlce << ", target " << w.tgtm
                                        << ", " << w.agts << " agents");
        const double crte = w.erlangs * ITVL / CDUR;
        const Record r = perf(crte, w.tlce, w.agts, w.tgtm);
        ASSERT_EQ(r.ECDE, OK);
        EXPECT_NEAR(r.CABN, w.cabn, REL * w.cabn);
        EXPECT_NEAR(r.CABW, w.cabw, REL * w.cabw);
        EXPECT_NEAR(r.TABD, w.tabd, REL * w.tabd);
        if (w.cabw == 0) continue;
        // The fractional record at a whole count is its own node, evaluated apart from the whole-agent record.
        Record f{};
        NmkcFracPerf(CDUR, crte, ITVL, w.tlce, w.tgtm, w.agts, &f.ELGS, &f.COFU, &f.CUTL, &f.CIMD, &f.CSLV, &f.CLTE,
                     &f.CABN, &f.CABW, &f.ATME, &f.DLAY, &f.TABD, &f.QSZE, &f.ECDE);
        ASSERT_EQ(f.ECDE, OK);
        EXPECT_NEAR(f.CABN, w.cabn, REL * w.cabn) << "fractional";
        EXPECT_NEAR(f.CABW, w.cabw, REL * w.cabw) << "fractional";
        EXPECT_NEAR(f.TABD, w.tabd, REL * w.tabd) << "fractional";
    }
}

TEST(NmkcMeasures, PatienceBelowTenCountsAsTen) {
    for (int32_t agts : {0, 20}) {
        const Record five = perf(CRTE, 5, agts), ten = perf(CRTE, 10, agts);
        EXPECT_EQ(five.CSLV, ten.CSLV);
        EXPECT_EQ(five.CABN, ten.CABN);
        EXPECT_EQ(five.CABW, ten.CABW);
        if (agts > 0) {
            EXPECT_EQ(five.ATME, ten.ATME);
        } else {
            EXPECT_EQ(five.ATME, 5);                   // the patience as given, not as raised
            EXPECT_NEAR(five.QSZE, LAMBDA * 5, 1e-12);
        }
    }
}

TEST(NmkcMeasures, NoTraffic) {
    for (int32_t agts : {0, 5}) {
        const Record r = perf(0, TLCE, agts);
        EXPECT_EQ(r.ECDE, OK);
        EXPECT_EQ(r.ATME, agts == 0 ? TLCE : 0);
        EXPECT_EQ(r.CSLV + r.CABN + r.CIMD + r.QSZE + r.DLAY + r.COFU, 0);
    }
    int32_t e;
    EXPECT_EQ(NmkcSvcLevel(CDUR, 0, ITVL, TLCE, TGTM, 5, &e), 100);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(NmkcAbndRate(CDUR, CRTE, ITVL, TLCE, 0, &e), 100);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(NmkcSvcLevel(CDUR, 0, ITVL, TLCE, TGTM, 0, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    EXPECT_EQ(NmkcAbndRate(CDUR, 0, ITVL, TLCE, 0, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
}

TEST(NmkcMeasures, InvalidInputs) {
    const double nan = std::nan("");
    int32_t e;
    // The measures at given agents take the performance record's checks (a zero interval would divide by 0).
    const Record bad[] = {perf(CRTE, TLCE, 20, TGTM, 0.5), perf(-1, TLCE, 20), perf(CRTE, -1, 20), perf(CRTE, TLCE, 20, -1),
                          perf(CRTE, TLCE, -1), perf(nan, TLCE, 20), perf(CRTE, TLCE, 20, HUGE_VAL)};
    for (const Record& r : bad) EXPECT_EQ(r.ECDE, INVALID_INPUT);
    EXPECT_EQ(NmkcSvcLevel(CDUR, CRTE, 0, TLCE, TGTM, 20, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    EXPECT_EQ(NmkcAbndRate(CDUR, CRTE, 0, TLCE, 20, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    EXPECT_EQ(NmkcAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 99.95, TGTM, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    for (double tgab : {0.0, 100.0, nan}) {
        EXPECT_EQ(NmkcAgtsAbnd(CDUR, CRTE, ITVL, TLCE, tgab, &e), 0);
        EXPECT_EQ(e, INVALID_INPUT) << tgab;
    }
}

TEST(NmkcMeasures, AgentSearches) {
    int32_t e;
    // Worked example: abandonment 10.0 % at 20, 7.68 at 21, 5.76 at 22, 4.20 at 23; service 76.7 % at 21, 82.3 at 22.
    EXPECT_EQ(NmkcAgtsAbnd(CDUR, CRTE, ITVL, TLCE, 5, &e), 23);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(NmkcAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 80, TGTM, &e), 22);
    EXPECT_EQ(e, OK);
    // 100 erlangs: the start meets 5 % (4.44 %), the walk steps down to 94, the answer 99 lies below the traffic.
    EXPECT_EQ(NmkcAgtsAbnd(CDUR, 1000, ITVL, TLCE, 5, &e), 99);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(NmkcAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 0, TGTM, &e), 1);
    EXPECT_EQ(NmkcAgtsSlvl(CDUR, 0, ITVL, TLCE, 80, TGTM, &e), 0);
    // Every answer is the fewest agents that meet the target, at any traffic.
    for (double crte : {2.0, 200.0, 10000.0, 200000.0}) {
        const int32_t n = NmkcAgtsSlvl(CDUR, crte, ITVL, TLCE, 80, TGTM, &e);
        ASSERT_EQ(e, OK) << crte;
        EXPECT_GE(NmkcSvcLevel(CDUR, crte, ITVL, TLCE, TGTM, n, &e), 80) << crte;
        if (n > 1) {
            EXPECT_LT(NmkcSvcLevel(CDUR, crte, ITVL, TLCE, TGTM, n - 1, &e), 80) << crte;
        }
        const int32_t a = NmkcAgtsAbnd(CDUR, crte, ITVL, TLCE, 3, &e);
        ASSERT_EQ(e, OK) << crte;
        EXPECT_LE(NmkcAbndRate(CDUR, crte, ITVL, TLCE, a, &e), 3) << crte;
        if (a > 1) {
            EXPECT_GT(NmkcAbndRate(CDUR, crte, ITVL, TLCE, a - 1, &e), 3) << crte;
        }
    }
}

TEST(NmkcMeasures, LimitsWorkedExample) {
    struct Row { int32_t MNAG, MXAG; double MNAU, MXAU; int32_t agents, rcde, ecde; };
    // Worked example: 22 agents carry about 18.8 erlangs (85.7 %); utilisation clamps round down for a maximum
    // and up for a minimum.
    const Row rows[] = {
        {0, 0, 0, 85, 22, NO_LIMIT_PROBLEM, OK},
        {0, 0, 0, 80, 23, NO_LIMIT_PROBLEM, OK},
        {0, 0, 90, 100, 21, NO_LIMIT_PROBLEM, OK},
        {25, 30, 80, 100, 0, MINAG_CONFLICT_MINAU, INFEASIBLE_CASE},
        {5, 0, 0, 0, 0, MINAG_GT_MAXAG, INVALID_INPUT},
        {0, 0, -1, 0, 0, NEGATIVE_LIMIT, INVALID_INPUT},
        {25, 30, 0, 0, 25, NO_LIMIT_PROBLEM, OK},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.MNAG << " " << r.MXAG << " " << r.MNAU << " " << r.MXAU);
        int32_t rc = -1, e = -1;
        EXPECT_EQ(NmkcAgtsSlvlLmts(r.MNAG, r.MXAG, r.MNAU, r.MXAU, CDUR, CRTE, ITVL, TLCE, 80, TGTM, &rc, &e), r.agents)
            << r.MNAG << " " << r.MXAG << " " << r.MNAU << " " << r.MXAU;
        EXPECT_EQ(rc, r.rcde);
        EXPECT_EQ(e, r.ecde);
    }
    int32_t rc = -1, e = -1;
    // No traffic: no agents, and no utilisation to divide.
    EXPECT_EQ(NmkcAgtsAbndLmts(0, 10, 50, 90, CDUR, 0, ITVL, TLCE, 5, &rc, &e), 0);
    EXPECT_EQ(e, OK);
    EXPECT_EQ(NmkcAgtsAbndLmts(0, 0, 0, 0, CDUR, CRTE, ITVL, TLCE, 5, &rc, &e), 23);
    EXPECT_EQ(NmkcAgtsSlvlLmts(0, 0, 0, 0, CDUR, CRTE, ITVL, TLCE, 99.95, TGTM, &rc, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);  // from the search's own, stricter check
    EXPECT_EQ(rc, NO_LIMIT_PROBLEM);
}

TEST(NmkcMeasures, LimitsWithAMaximumBelowTheCarriedLoad) {
    // Callers who abandon keep the queue stable at any staffing, so a maximum below the load is a count to
    // staff, not an infeasible case: this model never reports MAXAG_LT_REQDAG. Only a maximum utilisation that
    // the maximum count would break is infeasible. The worked example's searches find 22 (service level),
    // 23 (abandon rate), and with 6 minutes an hour 25 and 26; each carries over 18.8 erlangs.
    using Search = int32_t (*)(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, int32_t* rc, int32_t* e);
    struct Form { const char* name; Search search; int32_t (*found)(int32_t*); double (*abandon)(int32_t, int32_t*); };
    const Form forms[] = {
        {"service level",
         [](int32_t n, int32_t x, double nu, double xu, int32_t* rc, int32_t* e) {
             return NmkcAgtsSlvlLmts(n, x, nu, xu, CDUR, CRTE, ITVL, TLCE, 80, TGTM, rc, e);
         },
         [](int32_t* e) { return NmkcAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 80, TGTM, e); },
         [](int32_t n, int32_t* e) { return NmkcAbndRate(CDUR, CRTE, ITVL, TLCE, n, e); }},
        {"abandon rate",
         [](int32_t n, int32_t x, double nu, double xu, int32_t* rc, int32_t* e) {
             return NmkcAgtsAbndLmts(n, x, nu, xu, CDUR, CRTE, ITVL, TLCE, 5, rc, e);
         },
         [](int32_t* e) { return NmkcAgtsAbnd(CDUR, CRTE, ITVL, TLCE, 5, e); },
         [](int32_t n, int32_t* e) { return NmkcAbndRate(CDUR, CRTE, ITVL, TLCE, n, e); }},
        {"service level with shrinkage",
         [](int32_t n, int32_t x, double nu, double xu, int32_t* rc, int32_t* e) {
             return NmkcShrkAgtsSlvlLmts(n, x, nu, xu, CDUR, CRTE, ITVL, TLCE, 80, TGTM, 6, rc, e);
         },
         [](int32_t* e) { return NmkcShrkAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 80, TGTM, 6, e); },
         [](int32_t n, int32_t* e) { return NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, n, 6, e); }},
        {"abandon rate with shrinkage",
         [](int32_t n, int32_t x, double nu, double xu, int32_t* rc, int32_t* e) {
             return NmkcShrkAgtsAbndLmts(n, x, nu, xu, CDUR, CRTE, ITVL, TLCE, 5, 6, rc, e);
         },
         [](int32_t* e) { return NmkcShrkAgtsAbnd(CDUR, CRTE, ITVL, TLCE, 5, 6, e); },
         [](int32_t n, int32_t* e) { return NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, n, 6, e); }},
    };
    struct Row { int32_t MNAG, MXAG; double MNAU, MXAU; int32_t agents, rcde, ecde; };
    const Row rows[] = {
        {0, 18, 0, 0, 18, NO_LIMIT_PROBLEM, OK},
        {0, 15, 0, 0, 15, NO_LIMIT_PROBLEM, OK},
        {0, 1, 0, 0, 1, NO_LIMIT_PROBLEM, OK},
        {5, 15, 0, 0, 15, NO_LIMIT_PROBLEM, OK},
        // 15 agents would be about 126 % busy: a maximum of 130 % holds (a limit above 100 is only a number)...
        {0, 15, 0, 130, 15, NO_LIMIT_PROBLEM, OK},
        // ... one of 100 % cannot, with or without a minimum count.
        {0, 15, 0, 100, 0, MAXAG_CONFLICT_MAXAU, INFEASIBLE_CASE},
        {10, 15, 0, 100, 0, MAXAG_CONFLICT_MAXAU, INFEASIBLE_CASE},
    };
    for (const Form& f : forms) {
        int32_t e = -1;
        const int32_t found = f.found(&e);
        ASSERT_EQ(e, OK) << f.name;
        const double carried = (1 - f.abandon(found, &e) / 100) * 20;
        ASSERT_GT(carried, 18.8) << f.name;
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << f.name << ": " << r.MNAG << " " << r.MXAG << " " << r.MNAU << " "
                                            << r.MXAU);
            int32_t rc = -1;
            e = -1;
            EXPECT_EQ(f.search(r.MNAG, r.MXAG, r.MNAU, r.MXAU, &rc, &e), r.agents);
            EXPECT_EQ(rc, r.rcde);
            EXPECT_EQ(e, r.ecde);
        }
    }
}

TEST(NmkcMeasures, DelayFarAboveTheTraffic) {
    // 2 erlangs on 18 and 20 agents, patience 60 s. The balking evaluation sees almost no delayed answers, so
    // the reneging mean wait must not be divided by that share (it gave 5e4 s and 4e6 s). A caller who finds
    // every agent busy waits about 9 s: a little over 1 / (18/180 + 1/60) = 8.57 s, the wait of one alone in the
    // queue. Expected: the birth-death chain's mean wait of the callers who find every agent busy.
    for (int32_t agts : {18, 20}) {
        const Record r = perf(20, 60, agts);
        EXPECT_EQ(r.ECDE, OK);
        const ChainRef ref = reneging_chain(20 / ITVL, CDUR, agts, 60);
        const double want = static_cast<double>(ref.TW / ref.ED);
        EXPECT_NEAR(r.DLAY, want, 1e-4 * want) << agts;
    }
    // Where the queue is real the delay is formed as before (the worked example: 28.5 s at 20 agents).
    EXPECT_NEAR(perf(CRTE, TLCE, 20).DLAY, 28.5, 0.05);
    // Traffic so slight that traffic over agents underflows to 0 (1.8e-315 erlangs on 10^9 agents): still the
    // wait of one alone in the queue, 1 / (10^9 / 180 + 1 / 116.5) s, and no walk of the queue's states to
    // their bound (it reported Iterations exceeded).
    const Record slight = perf(1e-302, 116.5, 1000000000, TGTM, 1e15);
    EXPECT_EQ(slight.ECDE, OK);
    EXPECT_NEAR(slight.DLAY, 1 / (1e9 / 180 + 1 / 116.5), 1e-12 * slight.DLAY);
}

TEST(NmkcMeasures, LargeAndOverloadedTraffic) {
    // 20,000 erlangs staffed near the traffic, and 1,000 erlangs on 100 patient agents (the plain sums leave
    // the double range in both); 9 of 10 callers of the second must abandon (at most 100 of 1,000 erlangs are
    // carried), and both records stay within their ranges.
    struct Case { double crte, tlce; int32_t agts; };
    for (const Case c : {Case{200000, 120, 20000}, Case{10000, 240, 100}, Case{200000, 3600, 15000}}) {
        const Record r = perf(c.crte, c.tlce, c.agts);
        ASSERT_EQ(r.ECDE, OK) << c.crte;
        for (double pct : {r.CUTL, r.CIMD, r.CSLV, r.CABN, r.CABW}) {
            EXPECT_GE(pct, 0) << c.crte;
            EXPECT_LE(pct, 100) << c.crte;
        }
        EXPECT_NEAR(r.CUTL, 100 * (1 - r.CABN / 100) * r.ELGS / c.agts, 1e-6) << c.crte;
        EXPECT_TRUE(std::isfinite(r.ATME) && std::isfinite(r.TABD) && std::isfinite(r.QSZE) && std::isfinite(r.DLAY));
    }
    EXPECT_GT(perf(10000, 240, 100).CABN, 89.9);
}

// ---- Fractional agents ----

Record frac_perf(double crte, double agfr) {
    Record r{};
    NmkcFracPerf(CDUR, crte, ITVL, TLCE, TGTM, agfr, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CABN,
                 &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return r;
}

TEST(NmkcFrac, WholeCountIsTheWholeAgentRecord) {
    // At 22 agents every measure is the whole-agent record's (worked example: 5.76, 82.3, 3.60, 19.5, and the
    // mean wait 6.72 of the exact chain with abandonment, where the balking evaluation's answered callers wait
    // 6.56), and half an agent on it moves between the records at 22 and 23.
    const Record f = frac_perf(CRTE, 22), w = perf(CRTE, TLCE, 22), up = perf(CRTE, TLCE, 23);
    ASSERT_EQ(f.ECDE, OK);
    const double got[] = {f.CABN, f.CSLV, f.CABW, f.TABD, f.ATME, f.CIMD, f.CUTL, f.DLAY, f.QSZE};
    const double whole[] = {w.CABN, w.CSLV, w.CABW, w.TABD, w.ATME, w.CIMD, w.CUTL, w.DLAY, w.QSZE};
    const double worked[] = {5.76, 82.3, 3.60, 19.5, 6.72, 68.1, 85.7};
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(got[k], whole[k], 1e-9 * std::max(1.0, whole[k])) << k;
        if (k < 7) {
            EXPECT_NEAR(got[k], worked[k], 0.005 * worked[k] + 0.005) << k;
        }
    }
    const Record half = frac_perf(CRTE, 22.5);
    for (auto field : {&Record::CABN, &Record::CSLV, &Record::ATME, &Record::DLAY, &Record::QSZE})
        EXPECT_TRUE((half.*field - w.*field) * (half.*field - up.*field) < 0) << half.*field;
}

TEST(NmkcFrac, MeasuresAndSearchesWorkedExample) {
    int32_t e;
    // Points 21 to 25 interpolated at 21.5 (worked example: 79.6 % and 6.67 %).
    EXPECT_NEAR(NmkcFracSvcLevel(CDUR, CRTE, ITVL, TLCE, TGTM, 21.5, &e), 79.6, 0.05);
    EXPECT_NEAR(NmkcFracAbndRate(CDUR, CRTE, ITVL, TLCE, 21.5, &e), 6.67, 0.005);
    const double slvl = NmkcFracAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 80, TGTM, &e);
    ASSERT_EQ(e, OK);
    EXPECT_NEAR(slvl, 21.6, 0.05);
    EXPECT_NEAR(NmkcFracSvcLevel(CDUR, CRTE, ITVL, TLCE, TGTM, slvl, &e), 80, 0.01);
    const double abnd = NmkcFracAgtsAbnd(CDUR, CRTE, ITVL, TLCE, 5, &e);
    ASSERT_EQ(e, OK);
    EXPECT_NEAR(abnd, 22.5, 0.05);
    EXPECT_NEAR(NmkcFracAbndRate(CDUR, CRTE, ITVL, TLCE, abnd, &e), 5, 0.001);
}

TEST(NmkcFrac, EdgesOfTheWindow) {
    int32_t e;
    // No agents and no traffic; no traffic with agents (every measure 0, as for whole agents).
    EXPECT_EQ(frac_perf(0, 0).ECDE, ZERO_ZERO);
    EXPECT_EQ(NmkcFracSvcLevel(CDUR, 0, ITVL, TLCE, TGTM, 0, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    const Record idle = frac_perf(0, 3.5);
    EXPECT_EQ(idle.ECDE, OK);
    EXPECT_EQ(idle.CSLV + idle.CABN + idle.ATME + idle.QSZE + idle.DLAY, 0);
    // Half an agent for 20 erlangs: the points 1 to 5 are extrapolated, and stay in range.
    const Record half = frac_perf(CRTE, 0.5);
    EXPECT_EQ(half.ECDE, OK);
    for (double pct : {half.CUTL, half.CIMD, half.CSLV, half.CLTE, half.CABN, half.CABW}) {
        EXPECT_GE(pct, 0);
        EXPECT_LE(pct, 100);
    }
    // Whole-agent answer 1, so the bracket 0 .. 2 reaches below the first point, where the target may never
    // be met exactly: the searches end with an answer in the bracket or a code, never spin.
    struct Case { double crte, tgpc; };
    for (const Case c : {Case{200, 0}, Case{1.1, 80}}) {
        const double x = NmkcFracAgtsSlvl(CDUR, c.crte, ITVL, TLCE, c.tgpc, TGTM, &e);
        EXPECT_TRUE(e == OK || e == ITERATIONS_EXCEEDED) << c.crte << " " << c.tgpc;
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 2);
    }
    EXPECT_EQ(NmkcFracAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 100.5, TGTM, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
}

// ---- Shrinkage ----

Record shrk_perf(double crte, int32_t agts, double umph) {
    Record r{};
    NmkcShrkPerf(CDUR, crte, ITVL, TLCE, TGTM, agts, umph, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE,
                 &r.CABN, &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return r;
}

TEST(NmkcShrk, WorkedExample) {
    int32_t e;
    // 6 minutes an hour at 22 agents: 22 virtual calls must be answered, so about 24.6 must be offered.
    const Result v = AbandoningFamily<NomekC>::virtual_rate({.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TLCE = TLCE, .UMPH = 6}, 22);
    ASSERT_EQ(v.code, OK);
    const double vrte = v.value;
    EXPECT_NEAR(vrte, 24.6, 0.05);
    EXPECT_NEAR((1 - NmkcAbndRate(CDUR, CRTE + vrte, ITVL, TLCE, 22, &e) / 100) * vrte, 22, 22 * 0.001);
    const Record r = shrk_perf(CRTE, 22, 6);
    ASSERT_EQ(r.ECDE, OK);
    const double got[] = {r.ELGS, r.COFU, r.CUTL, r.CIMD, r.CSLV, r.CLTE, r.CABN, r.CABW, r.ATME, r.DLAY, r.TABD, r.QSZE};
    const double want[] = {20, 90.9, 81.4, 49.7, 68.4, 21.1, 10.5, 6.06, 12.3, 27.7, 21.9, 1.37};
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(got[k], want[k], 0.005 * want[k] + 0.005) << k;
    // Shrunk service levels 68.4, 74.4, 79.7, 84.3 % at 22 to 25 agents: 80 % needs 25 (22 without shrinkage).
    EXPECT_EQ(NmkcShrkAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 80, TGTM, 6, &e), 25);
    EXPECT_EQ(e, OK);
    EXPECT_NEAR(NmkcShrkSvcLevel(CDUR, CRTE, ITVL, TLCE, TGTM, 24, 6, &e), 79.7, 0.05);
    const int32_t a = NmkcShrkAgtsAbnd(CDUR, CRTE, ITVL, TLCE, 5, 6, &e);
    ASSERT_EQ(e, OK);
    EXPECT_LE(NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, a, 6, &e), 5);
    EXPECT_GT(NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, a - 1, 6, &e), 5);
}

TEST(NmkcShrk, NoShrinkageAndNoCalls) {
    // UMPH = 0 is the whole-agent record, with OK.
    const Record s = shrk_perf(CRTE, 22, 0), w = perf(CRTE, TLCE, 22);
    EXPECT_EQ(s.ECDE, OK);
    EXPECT_EQ(s.CSLV, w.CSLV);
    EXPECT_EQ(s.QSZE, w.QSZE);
    EXPECT_EQ(s.CUTL, w.CUTL);
    int32_t e;
    EXPECT_EQ(NmkcShrkAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 80, TGTM, 0, &e), 22);
    // No agents and no calls: ZERO_ZERO, as without shrinkage.
    EXPECT_EQ(NmkcShrkSvcLevel(CDUR, 0, ITVL, TLCE, TGTM, 0, 6, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    EXPECT_EQ(NmkcShrkAbndRate(CDUR, 0, ITVL, TLCE, 0, 6, &e), 0);
    EXPECT_EQ(e, ZERO_ZERO);
    // Sixty minutes an hour or more leaves no time for calls: no count can meet a target.
    EXPECT_EQ(shrk_perf(CRTE, 22, 60).ECDE, INVALID_INPUT);
    EXPECT_EQ(NmkcShrkAgtsAbnd(CDUR, CRTE, ITVL, TLCE, 5, 75, &e), 0);
    EXPECT_EQ(e, INVALID_INPUT);
    // A failure of the whole-agent record is not hidden behind the shrinkage.
    EXPECT_EQ(shrk_perf(CRTE, -1, 6).ECDE, INVALID_INPUT);
}

TEST(NmkcShrk, Limits) {
    int32_t rc = -1, e = -1;
    const int32_t found = NmkcShrkAgtsSlvl(CDUR, CRTE, ITVL, TLCE, 80, TGTM, 6, &e);
    EXPECT_EQ(NmkcShrkAgtsSlvlLmts(0, 0, 0, 0, CDUR, CRTE, ITVL, TLCE, 80, TGTM, 6, &rc, &e), found);
    EXPECT_EQ(rc, NO_LIMIT_PROBLEM);
    // A maximum utilisation below that of the count found moves it up to the whole count at or above the
    // quotient (rounded up, unlike the whole-agent form).
    const double carried = (1 - NmkcShrkAbndRate(CDUR, CRTE, ITVL, TLCE, found, 6, &e) / 100) * 20;
    const double cap = 100 * carried / found - 5;
    EXPECT_EQ(NmkcShrkAgtsSlvlLmts(0, 0, 0, cap, CDUR, CRTE, ITVL, TLCE, 80, TGTM, 6, &rc, &e),
              static_cast<int32_t>(std::ceil(100 * carried / cap)));
    EXPECT_EQ(e, OK);
    EXPECT_EQ(NmkcShrkAgtsAbndLmts(10, 5, 0, 0, CDUR, CRTE, ITVL, TLCE, 5, 6, &rc, &e), 0);
    EXPECT_EQ(rc, MINAG_GT_MAXAG);
    EXPECT_EQ(e, INVALID_INPUT);
}

// ---- Faults ----

TEST(NmkcRecords, AFaultClearsEveryOutput) {
    // Patience of 1e15 s is beyond the reach of the balking evaluation: the first evaluation gives up, after the
    // traffic and the offered utilisation are known. 2e6 erlangs on 200 agents pass the balking evaluation and
    // give up in the reneging one, after the utilisation and the abandonment measures are known. Every record
    // reports the fault with every output 0.
    struct Case { double crte, tlce; int32_t agts; };
    for (const Case c : {Case{CRTE, 1e15, 20}, Case{2e7, TLCE, 200}}) {
        SCOPED_TRACE(testing::Message() << c.crte << " calls, patience " << c.tlce << ", " << c.agts << " agents");
        double o[12];
        int32_t e;
        const auto cleared = [&](const char* record) {
            EXPECT_EQ(e, ITERATIONS_EXCEEDED) << record;
            for (int k = 0; k < 12; ++k) EXPECT_EQ(o[k], 0) << record << ", output " << k;
        };
        NmkcPerf(CDUR, c.crte, ITVL, c.tlce, TGTM, c.agts, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                 &o[8], &o[9], &o[10], &o[11], &e);
        cleared("whole agents");
        NmkcFracPerf(CDUR, c.crte, ITVL, c.tlce, TGTM, c.agts + 0.5, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                     &o[7], &o[8], &o[9], &o[10], &o[11], &e);
        cleared("fractional agents");
        NmkcShrkPerf(CDUR, c.crte, ITVL, c.tlce, TGTM, c.agts, 0, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                     &o[7], &o[8], &o[9], &o[10], &o[11], &e);
        cleared("shrinkage");
    }
}

}  // namespace
}  // namespace keln
