// The limited queue for a call centre: planning inputs in, percentages, times and counts out, with checked
// inputs and codes. Every routine writes all of its outputs and its code; lost calls are those that find the
// waiting room (MXQZ places) full.
#pragma once

#include <cstdint>

namespace keln {

// % of calls lost at AGTS agents (100 with traffic and no agents).
double LqszLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t MXQZ, int32_t* ECDE);

// % of all calls answered within TGTM (lost calls are not answered).
double LqszSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, int32_t* ECDE);

// Fewest whole agents whose loss rate is at most TGLS %.
int32_t LqszAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE);

// Fewest whole agents that answer at least TGPC % of all calls within TGTM.
int32_t LqszAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE);

// Performance record. ATME is the mean wait of accepted calls, DLAY that of the calls that wait, QSZE the mean
// number waiting, CBSY the % lost. With traffic and no agents every call is lost: CBSY = 100, QSZE = MXQZ.
void LqszPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
              double* DLAY, double* QSZE, int32_t* ECDE);

}  // namespace keln
