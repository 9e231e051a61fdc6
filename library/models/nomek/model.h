// Nomek-C: everything the export table names for this model, and its selector routines.
#pragma once

#include <cstdint>

#include "measures/select.h"
#include "models/nomek/frac.h"
#include "models/nomek/measures.h"
#include "models/nomek/shrk.h"

namespace keln {

// The measure SEL names, or the negated error code; all three return the measure (0) for ZERO_ZERO. A selector
// the family does not deliver gives -4.0.
KELN_DECLARE_SELECTORS(Nmkc)

}  // namespace keln
