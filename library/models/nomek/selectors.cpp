// Nomek-C's selector routines: one per family, single measures from its performance records.
#include "models/nomek/model.h"

namespace keln {

namespace {

// The same record for the three families, with the abandonment measures; RCUTIL is the actual utilisation.
constexpr Selects kNmkcSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL, RCOFUT, RCABND, RCAWTH, RCTABD}};

}  // namespace

KELN_DEFINE_SELECTORS(Nmkc, kNmkcSelects, ZERO_ZERO)

}  // namespace keln
