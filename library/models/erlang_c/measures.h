// Erlang C for a call centre: planning inputs in, percentages and times out, with checked inputs and codes.
// Every routine here writes all of its outputs and its code; none of them reads its outputs.
#pragma once

#include <cstdint>

namespace keln {

// Performance record at AGTS whole agents. Outputs in order: ELGS, COFU, CUTL, CIMD, CSLV, CLTE, ATME, DLAY, QSZE.
void ElgcPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double* ELGS, double* COFU,
              double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE,
              int32_t* ECDE);

// % of calls answered within TGTM at AGTS whole agents.
double ElgcSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t* ECDE);

// Fewest whole agents that answer at least TGPC % of calls within TGTM.
int32_t ElgcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE);

}  // namespace keln
