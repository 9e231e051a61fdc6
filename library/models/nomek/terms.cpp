// The balking state terms: where a queue's run of terms peaks and where it starts to count (queue_terms), and
// the closed-form answers the walks lean on over long runs: the state where a sum would stop (stop_state) and
// partial sums advanced without walking (skipped_sums). See terms.h for how the pieces connect.
#include "models/nomek/terms.h"

#include <algorithm>
#include <cmath>

namespace keln::nomek {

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

// The terms are log-concave, so t(j) / S(j) only falls: the rule holds from J on. The Gaussian puts J within a
// state or two of where the term falls to ACC of the whole run; a bracket of four states around that guess is
// checked, and where it fails (a run cut short at JLO, or ending before its vertex), the distance from JLO is
// doubled and then halved instead.
Stop stop_state(const LogQuadraticRun& run, const QueueTerms& Q, double ACC) {
    const double a = static_cast<double>(Q.JLO);
    const auto stopped = [&](double j, double&) { return run.t(j) < ACC * run.S(j); };
    double lo = a, hi = a + 1, unused = 0;
    const double guess = run.fall_to(ACC);
    if (guess - 2 > a && guess < a + static_cast<double>(NMKC_MAX_TERMS) && !stopped(std::floor(guess) - 2, unused)) {
        lo = std::floor(guess) - 2;
        hi = lo + 4;
    }
    // Each step twice the bracket before it; past twice the bound the answer is beyond it whatever it is.
    const Bracket b = BracketUp(lo, hi, 2 * (hi - lo), a + static_cast<double>(2 * NMKC_MAX_TERMS), stopped);
    const double J = HalveDown(b, stopped).J;
    return {J, J - a > static_cast<double>(NMKC_MAX_TERMS) + 1};
}

PartialSums skipped_sums(const QueueTerms& Q, int64_t JSTOP, double TFS, int64_t to, bool& ok) {
    PartialSums ps(Q, JSTOP, TFS);
    ok = true;
    if (ps.frozen) return ps;
    if (JSTOP <= to) {
        ps.freeze();
        ps.added = JSTOP - Q.JLO + 1;
        return ps;
    }
    ok = to - Q.JLO + 1 <= NMKC_MAX_TERMS;
    if (!ok) return ps;
    ps.SP = run_of(Q).S(static_cast<double>(to));
    ps.w = Walk(Q, to + 1);
    ps.added = to - Q.JLO + 1;
    return ps;
}

}  // namespace keln::nomek
