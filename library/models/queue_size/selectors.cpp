// The limited queue's selector routines: single measures from its performance records.
#include "models/queue_size/model.h"

namespace keln {

namespace {

constexpr Selects kLqszSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCDLAY, RCUTIL, RCOFUT, RCBUSY, RCATME}};

}  // namespace

KELN_DEFINE_SELECTORS(Lqsz, kLqszSelects, ZERO_ZERO)

}  // namespace keln
