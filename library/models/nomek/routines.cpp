// Nomek-C's routines, as the export table's rows name them: the model's raw evaluations (below) composed with
// the shared routines of an abandoning queue (variants/abandoning.h), which check each family's rules once.
#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "models/nomek/formulas.h"
#include "models/nomek/model.h"
#include "numerics/numerics.h"
#include "numerics/poisson.h"
#include "variants/abandoning.h"

namespace keln {

namespace {

// A % of the calls that a single flag can leave at 0.
constexpr double NO_QUEUE_PCT = 1e-4 * 100;

}  // namespace

Result NomekC::level(const Query& q, int32_t AGTS) {
    const double LAMBDA = q.CRTE / q.ITVL, TLCE = patience(q.TLCE);
    BalkProb B;
    BALK_BALKPROB(LAMBDA, q.CDUR, AGTS, TLCE, B);
    if (B.code != OK) return Fail(B.code);
    int32_t code = OK;
    const double cdf = BALK_WAITCDF(q.TGTM, LAMBDA, q.CDUR, AGTS, TLCE, B, code);
    if (code != OK) return Fail(code);
    return {100 * cdf, OK};
}

Result NomekC::abandoned(const Query& q, int32_t AGTS) {
    BalkProb B;
    BALK_BALKPROB(q.CRTE / q.ITVL, q.CDUR, AGTS, patience(q.TLCE), B);
    if (B.code != OK) return Fail(B.code);
    return {100 * B.PBALK, OK};
}

Record NomekC::record(const Query& q, int32_t AGTS) {
    Record r;
    r.ECDE = [&]() -> int32_t {
        const double LAMBDA = q.CRTE / q.ITVL;
        const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
        const double U = offered.value;
        if (!offered.ok()) return INTERNAL_ERROR;
        r.ELGS = U;
        const double TLCE = patience(q.TLCE);
        int32_t code = OK;
        if (AGTS > 0 && U > 0) {
            r.COFU = 100 * U / AGTS;
            BalkProb B;
            BALK_BALKPROB(LAMBDA, q.CDUR, AGTS, TLCE, B);
            if (B.code != OK) return B.code;
            r.CUTL = 100 * B.UTIL;
            r.CIMD = 100 * B.PZW;
            r.CABN = 100 * B.PBALK;
            r.CSLV = 100 * BALK_WAITCDF(q.TGTM, LAMBDA, q.CDUR, AGTS, TLCE, B, code);
            double CDFA = 0, TA = 0;
            BALK_BALKABTME(q.TGTM, LAMBDA, q.CDUR, AGTS, TLCE, B, CDFA, TA, code);
            if (code != OK) return code;
            r.CABW = 100 * CDFA;
            r.TABD = TA;
            // The answer-time sum runs to its own accuracy, past that of the abandonment share: keep the
            // remainder within 0..100.
            r.CLTE = Percent(100 - r.CSLV - r.CABN);
        }
        if (AGTS == 0 && U > 0) {
            // Every caller abandons; those who do so within TGTM follow the patience distribution.
            r.CABN = 100;
            r.CABW = -100 * std::expm1(-q.TGTM / TLCE);
        }
        RnegCalc R;
        if (AGTS > 0) {
            RNEG_CALC(LAMBDA, q.CDUR, AGTS, TLCE, R, code);
            if (code != OK) return code;
            r.ATME = R.TW;
            r.QSZE = R.LW;
        } else {
            // The patience as given: nobody is answered, so every caller waits it out.
            r.ATME = q.TLCE;
            r.QSZE = LAMBDA * q.TLCE;
        }
        // The mean wait comes from the reneging evaluation and the share of delayed answers from the balking
        // one. Where the balking evaluation sees next to no queue the two disagree by orders of magnitude in that
        // share, and the delay is the reneging evaluation's own mean wait of the callers who find every agent
        // busy. Without traffic nobody is delayed, whatever the patience.
        const double delayed = 100 - r.CABN - r.CIMD;
        if (U <= 0) return OK;
        if (AGTS > 0 && delayed < NO_QUEUE_PCT)
            r.DLAY = R.TWD;
        else if (delayed > 0)
            r.DLAY = (100 - r.CABN) * r.ATME / delayed;
        return OK;
    }();
    return r;
}

Result NomekC::level_agents(const Query& q) {
    const double LAMBDA = q.CRTE / q.ITVL, TLCE = patience(q.TLCE);
    return AbandonSearchFromTraffic(q, q.TGPC / 100, Trend::RISING, [&](int32_t m, PoissonWalk& walk) {
        BalkProb B;
        BALK_BALKPROB(LAMBDA, q.CDUR, m, TLCE, B, &walk);
        if (B.code != OK) return Fail(B.code);
        int32_t code = OK;
        const double cdf = BALK_WAITCDF(q.TGTM, LAMBDA, q.CDUR, m, TLCE, B, code);
        return Result{cdf, code};
    });
}

Result NomekC::abandon_agents(const Query& q) {
    const double LAMBDA = q.CRTE / q.ITVL, TLCE = patience(q.TLCE);
    return AbandonSearchFromTraffic(q, q.TGAB / 100, Trend::FALLING, [&](int32_t m, PoissonWalk& walk) {
        BalkProb B;
        BALK_BALKPROB(LAMBDA, q.CDUR, m, TLCE, B, &walk);
        return Result{B.PBALK, B.code};
    });
}

KELN_DEFINE_ABANDONING_ROUTINES(Nmkc, NomekC)

// The single measures: one selector per family over its performance records.
namespace {
// The same record for the three families, with the abandonment measures; RCUTIL is the actual utilisation.
constexpr Selects kNmkcSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL, RCOFUT, RCABND, RCAWTH, RCTABD}};
}  // namespace

KELN_DEFINE_SELECTORS(Nmkc, kNmkcSelects, ZERO_ZERO)

}  // namespace keln
