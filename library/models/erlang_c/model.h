// Erlang C: everything the export table names for this model, and its selector routines.
#pragma once

#include <cstdint>

#include "measures/select.h"
#include "models/erlang_c/frac.h"
#include "models/erlang_c/measures.h"
#include "models/erlang_c/shrk.h"

namespace keln {

// The measure SEL names, or the negated error code. ElgcCalc returns every code but OK as a negative number;
// the other two return the measure (0) for ZERO_ZERO as well. A selector the family does not deliver gives -4.0.
KELN_DECLARE_SELECTORS(Elgc)

}  // namespace keln
