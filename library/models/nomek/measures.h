// Nomek-C (abandoned calls) for a call centre: planning inputs in, percentages and times out, with checked
// inputs and codes. Probabilities, service level, abandonment and utilisation come from the balking
// evaluation; the mean answer time and queue size from the reneging evaluation. Patience below 10 time units
// is taken as 10. The queue is stable at any load, so nothing here is ever OVERLOADED.
#pragma once

#include <cstdint>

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

// The limits procedure around an agent search, shared by the whole-agent and shrinkage forms.
struct NmkcLimits {
    int32_t MNAG, MXAG;
    double MNAU, MXAU;
};
// Checks the limits themselves: false with RCDE and ECDE = INVALID_INPUT set when they are bad.
bool nmkc_limits_valid(const NmkcLimits& lim, int32_t* RCDE, int32_t* ECDE);
// Moves the count AGTS found by a search into the limits, given the traffic ELGSDASH it carries. The whole-agent
// form tests utilisation at the count left by the previous clamp and rounds the maximum-utilisation count down;
// the shrinkage form (`shrunk`) tests it at the count found, only when that is above 0, and rounds up.
int32_t nmkc_clamp(const NmkcLimits& lim, int32_t AGTS, double ELGSDASH, bool shrunk, int32_t* RCDE,
                   int32_t* ECDE);

}  // namespace keln
