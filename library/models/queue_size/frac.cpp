/*
 * Measures of the limited queue at a fractional agent count AGFR, each entry first checking its
 * inputs against a rule table and reporting INVALID_INPUT through ECDE when they are refused.
 * Single rates are interpolated between whole-agent rates. The full performance record is
 * interpolated at AGFR over a table of whole-agent records around it. The agent searches pair a
 * whole-agent answer with probes of the fractional rates.
 */
#include "models/queue_size/frac.h"

#include "codes/codes.h"
#include "models/queue_size/measures.h"
#include "models/queue_size/rules.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"

namespace keln {

double LqszFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t MXQZ, int32_t* ECDE) {
    // Refused inputs give 0 and INVALID_INPUT before any traffic is formed.
    if (!Admits(kLqszFracRates, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::AGFR, AGFR},
                                 {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // The whole-agent rate takes 0 agents too: everything lost.
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGFR, ECDE, [&](double) {
        return InterpolatedRate(AGFR, 0, ECDE, [&](int32_t M, int32_t* code) {
            return LqszLossRate(CDUR, CRTE, ITVL, M, MXQZ, code);
        });
    });
}

double LqszFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, int32_t* ECDE) {
    if (!Admits(kLqszFracRates, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM},
                                 {In::AGFR, AGFR}, {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    return MeasureAtAgents(CDUR, CRTE, ITVL, AGFR, ECDE, [&](double) {
        return InterpolatedRate(AGFR, 0, ECDE, [&](int32_t M, int32_t* code) {
            return LqszSvcLevel(CDUR, CRTE, ITVL, TGTM, M, MXQZ, code);
        });
    });
}

void LqszFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    const auto all = {ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CBSY, ATME, DLAY, QSZE};
    *ECDE = FaultClearedRecord(all, [&]() -> int32_t {
        if (!Admits(kLqszFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGTM, TGTM},
                                {In::AGFR, AGFR}, {In::MXQZ, static_cast<double>(MXQZ)}}))
            return INVALID_INPUT;
        // No calls offered: OK, with nothing further computed.
        if (CRTE == 0) return OK;
        const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
        if (traffic < 0) return INTERNAL_ERROR;
        *ELGS = traffic;
        // Offered traffic per agent as a percentage, so 8 erlangs on 10 agents give 80; left unset
        // when AGFR is 0.
        if (AGFR > 0) *COFU = traffic * 100 / AGFR;
        // The answered and lost shares are known at 0 agents and take that point; the times and the queue are
        // not defined there, and their window starts at 1.
        enum { IMED, SLVL, BUSY };
        enum { WAIT, QUEUE, DELAY };
        // Both tables are read at AGFR column by column. From those readings, CLTE is whatever is
        // neither in SLVL nor BUSY, and CUTL scales COFU by the share outside BUSY, so COFU 80
        // with CBSY 5 gives 76.
        FracTable<3> shares, times;
        const double first = FracWindowStart(AGFR, 1, 0);
        // Keeps every M the loop below reaches within int32 range.
        if (!(first + FRAC_POINTS <= static_cast<double>(INT32_MAX)))
            return INTERNAL_ERROR;
        // Runs until times holds FRAC_POINTS points; the 0-agent point goes to shares only, so
        // shares can end one point longer.
        for (int32_t M = static_cast<int32_t>(first); times.n < FRAC_POINTS; ++M) {
            if (M == 0) {
                // Values in IMED, SLVL, BUSY order: none answered, everything counted in BUSY.
                shares.add(0, {0.0, 0.0, 100.0});
                continue;
            }
            double elgs, cofu, cutl, cimd, cslv, clte, cbsy, atme, dlay, qsze;
            int32_t code;
            LqszPerf(CDUR, CRTE, ITVL, TGTM, M, MXQZ, &elgs, &cofu, &cutl, &cimd, &cslv, &clte, &cbsy, &atme, &dlay,
                     &qsze, &code);
            // A failure at any whole count ends the record with that count's code.
            if (code != OK) return code;
            shares.add(M, {cimd, cslv, cbsy});
            times.add(M, {atme, qsze, dlay});
        }
        *CIMD = Percent(shares.at(IMED, AGFR));
        *CSLV = Percent(shares.at(SLVL, AGFR));
        *CBSY = Percent(shares.at(BUSY, AGFR));
        *ATME = NonNegative(times.at(WAIT, AGFR));
        *QSZE = NonNegative(times.at(QUEUE, AGFR));
        *DLAY = NonNegative(times.at(DELAY, AGFR));
        *CLTE = NonNegative(100 - *CSLV - *CBSY);
        *CUTL = (100 - *CBSY) / 100 * *COFU;
        return OK;
    });
}

double LqszFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE) {
    if (!Admits(kLqszFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGLS, TGLS},
                            {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // Loss falls as agents are added, hence FALLING. The whole-agent search gives the first
    // answer, then the fractional loss rate is probed at each X, and each probe's own code is
    // dropped.
    return FracAgents(
        ECDE, TGLS, Trend::FALLING, [&](int32_t* code) { return LqszAgtsLoss(CDUR, CRTE, ITVL, TGLS, MXQZ, code); },
        [&](double X) {
            int32_t code;
            return LqszFracLossRate(CDUR, CRTE, ITVL, X, MXQZ, &code);
        });
}

double LqszFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE) {
    if (!Admits(kLqszFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::ITVL, ITVL}, {In::TGPC, TGPC}, {In::TGTM, TGTM},
                            {In::MXQZ, static_cast<double>(MXQZ)}})) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    // The service level rises with agents, so the search runs the opposite way, probing the
    // fractional service level at each X.
    return FracAgents(
        ECDE, TGPC, Trend::RISING,
        [&](int32_t* code) { return LqszAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, MXQZ, code); },
        [&](double X) {
            int32_t code;
            return LqszFracSvcLevel(CDUR, CRTE, ITVL, TGTM, X, MXQZ, &code);
        });
}

}  // namespace keln
