// The traffic that every model derives from the planning inputs once they are checked, and the cases without
// traffic or agents that the checked routines of every model share.
#pragma once

#include <cmath>
#include <cstdint>

#include "codes/codes.h"

namespace keln {

// CDUR * CRTE / ITVL erlangs; INTERNAL_ERROR when it (or a percentage of it) leaves the double range, or when
// it is negative, which of checked inputs only calls that shrinkage took below 0 can make.
// Regime: checked inputs (ITVL > 0); accuracy: two roundings.
inline Result OfferedTraffic(double CDUR, double CRTE, double ITVL) {
    const double ELGS = CDUR * (CRTE / ITVL);
    if (!std::isfinite(ELGS * 100) || ELGS < 0) return Fail(INTERNAL_ERROR);
    return {ELGS, OK};
}

// The start that every performance record shares: the traffic into ELGS, INTERNAL_ERROR when it leaves the
// double range, ZERO_ZERO with neither agents nor traffic. True when there is traffic to evaluate.
// Regime: checked inputs; accuracy: as OfferedTraffic.
template <class Record>
bool StartRecord(Record& r, double CDUR, double CRTE, double ITVL, double AGTS) {
    const Result offered = OfferedTraffic(CDUR, CRTE, ITVL);
    const double traffic = offered.value;
    if (!offered.ok()) {
        r.ECDE = INTERNAL_ERROR;
        return false;
    }
    r.ELGS = traffic;
    if (AGTS == 0 && traffic == 0) r.ECDE = ZERO_ZERO;
    return traffic > 0;
}

}  // namespace keln
