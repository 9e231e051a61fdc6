// The model routines behind the export table's ROUTINE and SHORT rows, declared from the table itself: a
// model folder defines them (in its routines.cpp) and the compiler holds each definition to its row's
// argument list, so no parameter list is written down twice.
#pragma once

#include <cstdint>

#include "keln01_table.h"

namespace keln {

#define KELN_DECLARE_ROUTINE(res, target, ...) KELN_RESULT(res) target(KELN_LIST(KELN_PARAM, __VA_ARGS__));
#define KELN_DECLARE_MEASURE(...)
#define KELN_DECLARE_SHORT(...)
#define KELN_DECLARE_STUB(...)
#define KELN_EXPORT(name, model, variant, kind, res, sel, target, ...) \
    KELN_DECLARE_##kind(res, target, __VA_ARGS__)
#include "keln01_exports.def"
#undef KELN_DECLARE_ROUTINE
#undef KELN_DECLARE_MEASURE
#undef KELN_DECLARE_SHORT
#undef KELN_DECLARE_STUB

}  // namespace keln
