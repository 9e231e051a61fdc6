// Erlang B for a call centre: planning inputs in, percentages out, with checked inputs and codes. Every routine
// here writes all of its outputs and its code on entry; none of them reads its outputs.
#pragma once

#include <cstdint>

namespace keln {

// Performance record at AGTS whole agents: ELGS erlangs, COFU % offered utilisation (may exceed 100), CUTL %
// carried utilisation, CBSY % of calls lost.
void ElgbPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double* ELGS, double* COFU, double* CUTL,
              double* CBSY, int32_t* ECDE);

// % of calls lost at AGTS whole agents.
double ElgbLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t* ECDE);

// Fewest whole agents that lose at most TGLS % of the calls (0 < TGLS <= 99.9).
int32_t ElgbAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE);

}  // namespace keln
