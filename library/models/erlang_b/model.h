// Erlang B: everything the export table names for this model, and its selector routines.
#pragma once

#include <cstdint>

#include "measures/select.h"
#include "models/erlang_b/frac.h"
#include "models/erlang_b/measures.h"
#include "models/erlang_b/shrk.h"

namespace keln {

// The measure SEL names (RCUTIL, RCOFUT, RCLOSS), the negated error code from OVERLOADED up (ZERO_ZERO gives
// the measure, 0), or -4.0 for any other selector.
KELN_DECLARE_SELECTORS(Elgb)

}  // namespace keln
