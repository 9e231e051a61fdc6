// The maximum-wait queue: everything the export table names for this model, and its selector routines.
#pragma once

#include <cstdint>

#include "measures/select.h"
#include "models/timeout/frac.h"
#include "models/timeout/measures.h"
#include "models/timeout/shrk.h"

namespace keln {

// The measure SEL names, or the negated error code for codes above ZERO_ZERO (overflowing calls under RCBUSY,
// the answer time under RCATME; RCWAIT names no output of this model and gives -4.0).
KELN_DECLARE_SELECTORS(Lwtm)

}  // namespace keln
