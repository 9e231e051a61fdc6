// The computing exports, every one expanded from the export table. A model's rows are compiled only when the
// model is built (KELN_IF_BUILT); the declarations in keln01.h make the compiler check every signature.
#include <cstdint>

#include "frame/guard.h"
#include "keln01.h"
#include "keln01_table.h"
#include "keln_models.h"

// By-value inputs of a single-measure export go into the selector's named inputs.
#define KELN_SET_D(n) in.n = n;
#define KELN_SET_I(n) in.n = n;
#define KELN_SET(arg) KELN_ARG(SET_, arg)

#define KELN_UNUSED(arg) (void)KELN_NAME(arg);

#define KELN_SELECTOR(model, variant) KELN_CAT(model, KELN_CAT(KELN_INFIX_##variant, Calc))

#define KELN_WRAP_MEASURE(name, model, variant, res, sel, target, ...)                                 \
    extern "C" KELN_API double KELN_CALL name(KELN_LIST(KELN_PARAM, __VA_ARGS__)) {                    \
        keln::Query in;                                                                             \
        KELN_MAP(KELN_SET, __VA_ARGS__)                                                                \
        return keln::frame::MeasureExport(&keln::KELN_SELECTOR(model, variant), sel, in);              \
    }

#define KELN_WRAP_SHORT(name, model, variant, res, sel, target, ...)                                   \
    extern "C" KELN_API KELN_RESULT(res) KELN_CALL name(KELN_LIST(KELN_PARAM, __VA_ARGS__)) {          \
        return keln::frame::ShortExport(&keln::target, KELN_LIST(KELN_NAME, __VA_ARGS__));            \
    }

#define KELN_WRAP_ROUTINE(name, model, variant, res, sel, target, ...)                                 \
    extern "C" KELN_API KELN_RESULT(res) KELN_CALL name(KELN_LIST(KELN_PARAM, __VA_ARGS__)) {          \
        return keln::frame::RoutineExport(&keln::target, KELN_LIST(KELN_NAME, __VA_ARGS__));           \
    }

// Declared with the full argument list and left unimplemented on purpose: callers bind it, it writes nothing.
#define KELN_WRAP_STUB(name, model, variant, res, sel, target, ...)                           \
    extern "C" KELN_API KELN_RESULT(res) KELN_CALL name(KELN_LIST(KELN_PARAM, __VA_ARGS__)) { \
        KELN_MAP(KELN_UNUSED, __VA_ARGS__)                                                    \
        return static_cast<KELN_RESULT(res)>(-999);                                           \
    }

#define KELN_EXPORT(name, model, variant, kind, res, sel, target, ...) \
    KELN_IF_BUILT(model, KELN_WRAP_##kind(name, model, variant, res, sel, target, __VA_ARGS__))
#include "keln01_exports.def"
