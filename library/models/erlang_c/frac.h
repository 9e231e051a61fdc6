// Erlang C at fractional agent counts: each measure is evaluated at five consecutive whole counts around the
// fractional count and interpolated by the polynomial through them. Everything runs under the fault guard:
// an arithmetic fault (division by zero, overflow, a count beyond 32 bits) ends the routine with
// INTERNAL_ERROR. Percentages are kept within 0..100 and times and queue sizes at or above 0, since the
// polynomial overshoots just above the traffic.
#pragma once

#include <cstdint>

namespace keln {

void ElgcFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double* ELGS, double* COFU,
                  double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE,
                  int32_t* ECDE);

double ElgcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t* ECDE);

// The fractional agent count whose service level is TGPC to within 0.0001 percentage points.
double ElgcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE);

// ElgcFracAgtsSlvl moved into agent limits MNAF..MXAF and utilisation limits MNAU..MXAU (0: no limit).
double ElgcFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE,
                            double ITVL, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);

}  // namespace keln
