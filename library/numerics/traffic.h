// The traffic that every model derives from the planning inputs once they are checked, and the cases without
// traffic or agents that the checked routines of every model share.
#pragma once

#include <cmath>
#include <cstdint>

#include "codes/codes.h"

namespace keln {

// CDUR * CRTE / ITVL erlangs, or a negative number when it (or a percentage of it) leaves the double range:
// the caller reports that as INTERNAL_ERROR.
// Regime: checked inputs (ITVL > 0); accuracy: two roundings.
inline double OfferedTraffic(double CDUR, double CRTE, double ITVL) {
    const double ELGS = CDUR * (CRTE / ITVL);
    return std::isfinite(ELGS * 100) ? ELGS : -1;
}

// The start that every performance record shares: the traffic into ELGS, INTERNAL_ERROR when it leaves the
// double range, ZERO_ZERO with neither agents nor traffic. True when there is traffic to evaluate.
// Regime: checked inputs; accuracy: as OfferedTraffic.
template <class Record>
bool StartRecord(Record& r, double CDUR, double CRTE, double ITVL, double AGTS) {
    const double traffic = OfferedTraffic(CDUR, CRTE, ITVL);
    if (traffic < 0) {
        r.ECDE = INTERNAL_ERROR;
        return false;
    }
    r.ELGS = traffic;
    if (AGTS == 0 && traffic == 0) r.ECDE = ZERO_ZERO;
    return traffic > 0;
}

}  // namespace keln
