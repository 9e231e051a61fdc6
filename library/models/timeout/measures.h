// The maximum-wait queue for a call centre: a call not answered within MXWT leaves the queue (it overflows).
// Planning inputs in, percentages, times and counts out, with checked inputs and codes; every routine writes
// all of its outputs and its code. The queue is stable at any load: nothing is ever OVERLOADED.
#pragma once

#include <cstdint>

namespace keln {

// Performance record. CBSY is the % of calls that overflow. ATME is the mean wait over all calls, each
// overflowing call counted with the whole of MXWT; DLAY is (100 - CBSY) ATME / (100 - CBSY - CIMD); QSZE is
// the mean number of calls waiting, LAMBDA times the mean time a call spends in the queue, the overflowing
// calls counted for MXWT. With traffic and no agents: COFU = CBSY = 100, QSZE = LAMBDA MXWT, the rest 0.
void LwtmPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME,
              double* DLAY, double* QSZE, int32_t* ECDE);

// % of all calls answered within TGTM.
double LwtmSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, int32_t* ECDE);

// % of calls that overflow (100 with traffic and no agents).
double LwtmLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double MXWT, int32_t* ECDE);

// Fewest whole agents (at least 1) that answer at least TGPC % of calls within TGTM.
int32_t LwtmAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE);

// Fewest whole agents (at least 1) whose overflow rate is at most TGLS %.
int32_t LwtmAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE);

}  // namespace keln
