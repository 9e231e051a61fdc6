#include "models/timeout/formulas.h"

#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "numerics/search.h"

namespace keln {

namespace {

// (1 - e^-y) / y for y >= 0, 1 at 0.
double phi(double y) { return y == 0 ? 1 : -std::expm1(-y) / y; }

// (1 - (1 + X) e^-X) / X^2 scaled by e^min(X, 0): for X < 0 that is (e^X - 1 - X) / X^2. Both cancel near 0,
// where their series are used: the terms are (-1)^k (k - 1) X^(k-2) / k! and X^(k-2) / k!, k >= 2.
double psi_scaled(double X) {
    if (std::fabs(X) < 0.5) {
        double sum = 0, term = 1;  // term = X^(k-2) / k!, from k = 2
        for (int k = 2; k < 24; ++k) {
            term = k == 2 ? 0.5 : term * X / k;
            sum += X >= 0 ? ((k % 2) ? -1.0 : 1.0) * (k - 1) * term : term;
        }
        return sum;
    }
    if (X > 0) return (-std::expm1(-X) - X * std::exp(-X)) / (X * X);
    return (std::expm1(X) - X) / (X * X);
}

struct Ctof {
    double b = 0;     // Erlang B loss of M agents
    double E = 1;     // e^min(X, 0)
    double norm = 0;  // the normalising sum, relative to the states up to M and scaled by E
    double PZW = 0, PC = 0;
    double X = 0;
};

Ctof overflow_queue(HazardWalk& w, double LAMBDA, double TS, int32_t M, double TAU, double& r_below) {
    Ctof q;
    const double U = TS * LAMBDA;
    r_below = HAZARDAT(w, static_cast<int64_t>(M) - 1);
    q.b = r_below > 0 ? 1 / (1 + M / (U * r_below)) : 0;
    q.X = TAU * (M - U) / TS;
    q.E = std::exp(std::min(q.X, 0.0));
    q.norm = q.E + q.b * TAU * LAMBDA * phi(std::fabs(q.X));
    q.PZW = (1 - q.b) * q.E / q.norm;
    q.PC = q.b * std::exp(-std::max(q.X, 0.0)) / q.norm;
    return q;
}

// Share answered within T (< TAU) after waiting: pi M (1 - e^-Y) / (M - U), Y = T (M - U) / TS, on the scale E.
double answered_after_wait(const Ctof& q, double TS, int32_t M, double U, double T) {
    const double Y = T * (M - U) / TS;
    const double scaled = q.X >= 0 ? phi(Y) : std::exp(q.X - Y) * phi(-Y);
    return q.b / q.norm * M * (T / TS) * scaled;
}

double wait_cdf(HazardWalk& w, double WTME, double LAMBDA, double TS, int32_t M, double TAU) {
    double r_below;
    const Ctof q = overflow_queue(w, LAMBDA, TS, M, TAU, r_below);
    return q.PZW + answered_after_wait(q, TS, M, TS * LAMBDA, std::min(WTME, TAU));
}

}  // namespace

void CTOF_CALC(double LAMBDA, double TS, int32_t M, double CTOFTME, double TGTATME, CtofState& S) {
    S = CtofState{};
    const double U = TS * LAMBDA;
    if (!(U > 0)) {
        S.P0 = S.PZW = S.CDF = 1;
        return;
    }
    if (M <= 0) {
        S.RHOF = S.PC = 1;
        return;
    }
    HazardWalk w;
    HAZARDSTART(w, U);
    double r_below;
    const Ctof q = overflow_queue(w, LAMBDA, TS, M, CTOFTME, r_below);
    S.RHOF = U / M;
    S.PZW = q.PZW;
    S.PC = q.PC;
    S.PWAIT = answered_after_wait(q, TS, M, U, CTOFTME);
    // Every call answered is answered within CTOFTME: from there on the share is 1 - PC, formed from its parts.
    S.CDF = q.PZW + answered_after_wait(q, TS, M, U, std::min(TGTATME, CTOFTME));
    // Mean wait: pi (TAU (1 - e^-X) / X + TAU^2 LAMBDA (1 - (1 + X) e^-X) / X^2), on the scale E.
    const double wait_per_pi = CTOFTME * phi(std::fabs(q.X)) + CTOFTME * CTOFTME * LAMBDA * psi_scaled(q.X);
    S.TW = q.b / q.norm * wait_per_pi;
    S.TWAITED = wait_per_pi / (M * (CTOFTME / TS) * phi(std::fabs(q.X)));
    // Busy agents: M for every state from M on, and k in state k < M; the latter sum is U (1 - r(M - 1)) times
    // the weight of the states below M.
    S.LS = (1 - q.PZW) * M + U * q.PZW * (1 - r_below);
    const double log_empty = q.b > 0 ? std::log(q.b) - LOGPOISSON(M, U) - U : -U;
    S.P0 = std::exp(log_empty + std::min(q.X, 0.0)) / q.norm;
}

double CTOF_LOSS(double LAMBDA, double TS, int32_t M, double TAU) {
    if (LAMBDA == 0 || TS == 0) return 0;
    if (M <= 0) return 1;
    HazardWalk w;
    HAZARDSTART(w, TS * LAMBDA);
    double r_below;
    return overflow_queue(w, LAMBDA, TS, M, TAU, r_below).PC;
}

double CTOF_WAITCDF(double WTME, double LAMBDA, double TS, int32_t M, double TAU) {
    const double U = TS * LAMBDA;
    if (!(U > 0)) return 1;
    if (M <= 0) return 0;
    HazardWalk w;
    HAZARDSTART(w, U);
    return wait_cdf(w, WTME, LAMBDA, TS, M, TAU);
}

Result CTOF_AGTSFORCDF(double WTME, double LAMBDA, double TS, double TAU, double TGTCDF) {
    return HazardAgentSearch(TS * LAMBDA, [&](HazardWalk& w, int32_t m) {
        return AtLeast(wait_cdf(w, WTME, LAMBDA, TS, m, TAU), TGTCDF);
    });
}

Result CTOF_AGTSFORLOSS(double LAMBDA, double TS, double TAU, double TGTCTOF) {
    return HazardAgentSearch(TS * LAMBDA, [&](HazardWalk& w, int32_t m) {
        double r_below;
        return AtMost(overflow_queue(w, LAMBDA, TS, m, TAU, r_below).PC, TGTCTOF);
    });
}

}  // namespace keln
