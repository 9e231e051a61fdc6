// The retry model's selector routines: one per family, single measures from its performance records. Exports
// without a target number of attempts leave TGAT at 0; none of the measures they ask for depends on it.
#include "models/retry/model.h"

namespace keln {

namespace {

constexpr Selects kEbexSelects{{RCIMED, RCSLVL, RCLATE, RCUTIL, RCOFUT, RCABND, RCATMP, RCBLCK, RCRTRT}};

}  // namespace

KELN_DEFINE_SELECTORS(Ebex, kEbexSelects, ZERO_ZERO)

}  // namespace keln
