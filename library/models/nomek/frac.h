// Nomek-C at fractional agent counts: each measure is evaluated at five consecutive whole counts from the
// count under AGFR (at least 1) and read off the polynomial through them. The queue is stable at any load, so
// no count is ever skipped and nothing is OVERLOADED; percentages are kept within 0..100 and times and queue
// sizes at or above 0.
#pragma once

#include <cstdint>

namespace keln {

// Outputs in the order of NmkcPerf. The mean answer time is the balking evaluation's mean wait of answered
// calls; abandonment within TGTM and the time to abandon come from the balking evaluation at accuracy 1e-5.
void NmkcFracPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW,
                  double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

double NmkcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, int32_t* ECDE);
double NmkcFracAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR, int32_t* ECDE);

// The fractional count whose interpolated service level is TGPC to within 0.01 percentage points, or whose
// interpolated abandon rate is TGAB to within 0.001.
double NmkcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE);
double NmkcFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE);

}  // namespace keln
