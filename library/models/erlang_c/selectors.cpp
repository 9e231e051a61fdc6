// Erlang C's selector routines: one per family, single measures from its performance records.
#include "models/erlang_c/model.h"

namespace keln {

namespace {

// Erlang C's record reports the offered utilisation as its agent utilisation.
constexpr Selects kElgcSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL}, &Record::COFU};

}  // namespace

KELN_DEFINE_SELECTORS(Elgc, kElgcSelects, OK)

}  // namespace keln
