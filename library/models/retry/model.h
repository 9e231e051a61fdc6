// The retry model (Erlang B extended): everything the export table names for it, and its selector routines.
#pragma once

#include <cstdint>

#include "measures/select.h"
#include "models/retry/frac.h"
#include "models/retry/measures.h"
#include "models/retry/shrk.h"

namespace keln {

// The measure SEL names (RCIMED, RCSLVL, RCLATE, RCUTIL, RCOFUT, RCABND, RCATMP, RCBLCK, RCRTRT), the negated
// error code from OVERLOADED up (ZERO_ZERO gives the measure, 0), or -4.0 for any other selector.
KELN_DECLARE_SELECTORS(Ebex)

}  // namespace keln
