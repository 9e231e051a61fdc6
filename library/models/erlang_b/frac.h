// Erlang B at fractional agent counts: each measure is read off the polynomial through its whole-agent values
// at five consecutive counts. Percentages are kept within 0..100, since the polynomial overshoots where the
// loss bends sharply.
#pragma once

#include <cstdint>

namespace keln {

// % of calls lost at AGFR agents; the window starts at the count under AGFR (at 1 below one agent).
double ElgbFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t* ECDE);

// ELGS, COFU, CUTL, CBSY at AGFR agents; the window starts one count lower than the loss rate's, so the two
// losses differ slightly. Calls of at least one time unit.
void ElgbFracPerf(double CDUR, double CRTE, double ITVL, double AGFR, double* ELGS, double* COFU, double* CUTL,
                  double* CBSY, int32_t* ECDE);

// The fractional agents whose loss rate is TGLS % to within 0.0001 percentage points.
double ElgbFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE);

}  // namespace keln
