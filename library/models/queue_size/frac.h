// The limited queue at fractional agent counts: each measure is read off the polynomial through its whole-agent
// values at five consecutive counts (the shared fractional technique). Percentages are kept within 0..100 and
// times and queue sizes at or above 0. Checked inputs; codes as the whole-agent routines give them.
#pragma once

#include <cstdint>

namespace keln {

// % lost at AGFR agents; the window starts at trunc(AGFR) and takes 0 agents (everything lost) as a point.
double LqszFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t MXQZ, int32_t* ECDE);

// % answered within TGTM at AGFR agents; 0 agents answer nothing.
double LqszFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, int32_t* ECDE);

// The record at AGFR agents (MXQZ >= 1): CIMD, CSLV and CBSY over counts from trunc(AGFR - 1), 0 included;
// ATME, QSZE and DLAY over the first five counts of 1 or more; CUTL = (100 - CBSY) / 100 * COFU.
void LqszFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE);

// The fractional count whose loss rate is TGLS to within 0.0001 percentage points.
double LqszFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE);

// The fractional count whose service level is TGPC to within 0.0001 percentage points.
double LqszFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE);

}  // namespace keln
