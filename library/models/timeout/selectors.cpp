// The maximum-wait queue's selector routines: single measures from its performance records.
#include "models/timeout/model.h"

namespace keln {

namespace {

constexpr Selects kLwtmSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCDLAY, RCUTIL, RCOFUT, RCBUSY, RCATME}};

}  // namespace

KELN_DEFINE_SELECTORS(Lwtm, kLwtmSelects, ZERO_ZERO)

}  // namespace keln
