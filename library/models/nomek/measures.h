// Nomek-C (abandoned calls) for a call centre: planning inputs in, percentages and times out, with checked
// inputs and codes. Probabilities, service level, abandonment and utilisation come from the balking
// evaluation; the mean answer time and queue size from the reneging evaluation. Patience below 10 time units
// is taken as 10. The queue is stable at any load, so nothing here is ever OVERLOADED.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "codes/codes.h"
#include "numerics/inputs.h"
#include "variants/limits.h"

namespace keln {

// Outputs in order: ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, CABW, ATME, DLAY, TABD, QSZE.
void NmkcPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW,
              double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

// % of calls answered within TGTM, and % abandoned, at AGTS whole agents.
double NmkcSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, int32_t* ECDE);
double NmkcAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, int32_t* ECDE);

// Fewest whole agents that answer TGPC % within TGTM, or keep abandonment at or below TGAB %.
int32_t NmkcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE);
int32_t NmkcAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE);

// The same, moved into agent limits MNAG..MXAG and utilisation limits MNAU..MXAU (0: no limit).
int32_t NmkcAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);
int32_t NmkcAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                         double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE);

// The limits procedure around an agent search, shared by the whole-agent and shrinkage forms: the limits'
// own order and the model inputs are checked first (nmkc_limits_admitted), then `search` finds the count (its
// code into ECDE), `abandon_pct(n)` gives the % abandoned at n agents, and the count is moved into the limits
// with utilisation measured against the traffic carried there. No traffic gives 0 agents.
bool nmkc_limits_admitted(const AgentLimits& limits, std::initializer_list<Given> given, int32_t* RCDE,
                          int32_t* ECDE);

template <class Search, class Abandon>
int32_t nmkc_limits(const AgentLimits& limits, double CDUR, double CRTE, double ITVL, const LimitStyle& style,
                    Search search, Abandon abandon_pct, int32_t* RCDE, int32_t* ECDE) {
    const int32_t AGTS = search(ECDE);
    if (*ECDE != OK) return 0;
    // The traffic carried by the count found, against which every utilisation is measured.
    const double ELGSDASH = (1 - abandon_pct(AGTS) / 100) * CRTE * CDUR / ITVL;
    const LimitedAgents limited = ApplyLimits(AGTS, ELGSDASH, limits, style);
    *RCDE = limited.verdict.rcde;
    *ECDE = limited.verdict.code;
    // No traffic needs no agents, whatever the limits on agents say.
    if (*ECDE != OK || AGTS == 0) return 0;
    if (!(limited.agents <= static_cast<double>(INT32_MAX))) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    return static_cast<int32_t>(limited.agents);
}

}  // namespace keln
