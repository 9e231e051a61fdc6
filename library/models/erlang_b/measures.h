// Erlang B for a call centre: planning inputs in, percentages out, with checked inputs and codes. Every routine
// here writes all of its outputs and its code on entry; none of them reads its outputs.
#pragma once

#include <cstdint>

#include "numerics/traffic.h"

namespace keln {

// Performance record at AGTS whole agents: ELGS erlangs, COFU % offered utilisation (may exceed 100), CUTL %
// carried utilisation, CBSY % of calls lost.
struct ElgbRecord {
    double ELGS = 0, COFU = 0, CUTL = 0, CBSY = 0;
    int32_t ECDE = 0;
};
void ElgbPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double* ELGS, double* COFU, double* CUTL,
              double* CBSY, int32_t* ECDE);
// The record for inputs known to be valid: what ElgbPerf computes after its checks.
ElgbRecord ElgbRecordOf(double CDUR, double CRTE, double ITVL, int32_t AGTS);

// % of calls lost at AGTS whole agents.
double ElgbLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t* ECDE);

// Fewest whole agents that lose at most TGLS % of the calls (0 < TGLS <= 99.9).
int32_t ElgbAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE);

}  // namespace keln
