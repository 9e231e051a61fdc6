// The retry model at fractional agent counts: each measure is read off the polynomial through its whole-agent
// values at five consecutive counts. Percentages are kept within 0..100, attempts at 1 or more and retries at 0
// or more, since the polynomial overshoots where a measure bends sharply.
#pragma once

#include <cstdint>

namespace keln {

// % of attempts blocked, % of calls abandoned, and % answered within TGAT attempts at AGFR agents. The window
// starts at the count under AGFR and takes in no agents, which block and lose every call and answer none.
double EbexFracBlocking(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE);
double EbexFracAbndRate(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE);
double EbexFracSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR,
                        int32_t* ECDE);

// The record of EbexPerf at AGFR agents; its window starts one count lower (at 1 at the lowest), so its
// blocking and service level differ slightly from the single rates'. Calls of at least one time unit.
void EbexFracPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP,
                  double* CBLK, double* RTRT, int32_t* ECDE);

// The fractional agents whose abandon rate is TGAB %, or whose service level is TGPC %, to within 0.0001
// percentage points.
double EbexFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE);
double EbexFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT,
                        int32_t* ECDE);

}  // namespace keln
