// The maximum-wait queue at fractional agent counts: whole-agent values at five consecutive counts,
// interpolated (the shared fractional technique). The queue is stable at any load, so the window needs no
// anchor at the traffic. Percentages are kept within 0..100, times and queue sizes at or above 0.
#pragma once

#include <cstdint>

namespace keln {

// The record at AGFR agents over AGFR - 1 truncated (at least 1) and the four counts above; COFU is
// 100 ELGS / AGFR itself, not interpolated.
void LwtmFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE);

// % answered within TGTM, and % overflowing, at AGFR agents, over trunc(AGFR) (at least 1) and the four above.
double LwtmFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, int32_t* ECDE);
double LwtmFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, double MXWT, int32_t* ECDE);

// The fractional count whose service level (overflow rate) is TGPC (TGLS) to within 0.0001 points; 0 without
// traffic.
double LwtmFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE);
double LwtmFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE);

}  // namespace keln
