// Erlang B's selector routines: one per family, single measures from its performance records.
#include "models/erlang_b/model.h"

namespace keln {

namespace {

constexpr Selects kElgbSelects{{RCUTIL, RCOFUT, RCLOSS}};

}  // namespace

KELN_DEFINE_SELECTORS(Elgb, kElgbSelects, ZERO_ZERO)

}  // namespace keln
