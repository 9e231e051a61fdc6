// Sums over the balking queue states weighted by the state alone: TNNR_TNF (every state above M, relative to
// p(M)), by the closed form over a long run (tnf_closed) or by state_sum's walk; and the mean queue lw_tw (the
// states weighted by the number waiting), by smooth_state_sum or the walk. Both stop where state_sum stops.
#include <cmath>

#include "models/nomek/balking.h"
#include "models/nomek/terms.h"

namespace keln {

namespace nomek {

namespace {

Scaled tnf_closed(const QueueTerms& Q, double ACC) {
    const LogQuadraticRun run = run_of(Q);
    const Stop stop = stop_state(run, Q, ACC);
    Scaled r;
    r.L = Q.L;
    if (stop.beyond) {
        r.code = ITERATIONS_EXCEEDED;
        return r;
    }
    r.S = run.S(stop.J);
    r.J = stop.J;
    return r;
}

}  // namespace

Scaled tnf(const QueueTerms& Q, double ACC) {
    // A run the closed form serves spreads over at least 100 states on each side of its peak: the product
    // would take hundreds of steps, the closed form a few dozen evaluations.
    if (closed_form_serves(Q)) return tnf_closed(Q, ACC);
    Scaled r;
    r.L = Q.L;
    int64_t last = Q.JLO;
    r.S = state_sum(
        Q, ACC, r.code,
        [](int64_t, double& v) {
            v = 1;
            return true;
        },
        &last);
    r.J = static_cast<double>(last);
    return r;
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

}  // namespace nomek

Scaled TNNR_TNF(double RHO, double SIGMA, double ACC) {
    const QueueTerms Q = nomek::queue_terms(RHO, SIGMA, std::log(SIGMA));
    if (!Q.OK) return {.code = ITERATIONS_EXCEEDED};
    return nomek::tnf(Q, ACC);
}

}  // namespace keln
