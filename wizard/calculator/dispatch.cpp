// The dispatcher is expanded from the export table, one row per export, so entry n calls the export of row n.
// The argument types come from the export's declaration in keln01.h, itself expanded from the same table.
#include "calculator/dispatch.h"

#include <cstddef>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include "keln01.h"
#include "keln01_table.h"

namespace keln::wiz {

namespace {

// Maps each parameter type of an export's C signature to the CallFrame method that supplies it.
// The primary template is only declared, so an export with any other parameter type fails to
// compile.
template <class T>
struct FrameArg;
template <>
struct FrameArg<double> {
    static double Get(CallFrame& f, int32_t arg, const char* name) { return f.InDouble(arg, name); }
};
template <>
struct FrameArg<int32_t> {
    static int32_t Get(CallFrame& f, int32_t arg, const char* name) { return f.InLong(arg, name); }
};
template <>
struct FrameArg<double*> {
    static double* Get(CallFrame& f, int32_t arg, const char* name) { return f.OutDouble(arg, name); }
};
template <>
struct FrameArg<int32_t*> {
    static int32_t* Get(CallFrame& f, int32_t arg, const char* name) { return f.OutLong(arg, name); }
};

template <class R, class... A, std::size_t... I>
void Run(R(KELN_CALL* fn)(A...), CallFrame& frame, const char* const* names, std::index_sequence<I...>) {
    // Braced initialisation reads the frame in argument order.
    const std::tuple<A...> args{FrameArg<A>::Get(frame, static_cast<int32_t>(I + 1), names[I])...};
    // A void export produces no Result call, so the frame's result slot is left as it was.
    if constexpr (std::is_void_v<R>)
        std::apply(fn, args);
    else
        frame.Result(std::apply(fn, args));
}

template <auto Fn>
struct Caller;
// Deduces the return type and parameter list from the function pointer given as the template
// argument, so one Caller serves every export signature.
template <class R, class... A, R(KELN_CALL* Fn)(A...)>
struct Caller<Fn> {
    static constexpr int32_t kArity = static_cast<int32_t>(sizeof...(A));
    // Its signature matches Row::call, so every export, whatever its parameters, fits in one table
    // column.
    static void Call(CallFrame& frame, const char* const* names) {
        Run(Fn, frame, names, std::index_sequence_for<A...>{});
    }
};

struct Row {
    ExportInfo info;
    void (*call)(CallFrame&, const char* const*) = nullptr;  // null: the model is not in this build
};

// The type tag only chooses the macro. Each one turns the argument's name into a string for kArgs_
// and for the names passed to the frame.
#define KELN_ARGNAME_D(n) #n
#define KELN_ARGNAME_I(n) #n
#define KELN_ARGNAME_OD(n) #n
#define KELN_ARGNAME_OI(n) #n
#define KELN_ARGNAME(a) KELN_ARG(ARGNAME_, a)

// First expansion of the export table: one array of argument names per export, named kArgs_
// followed by the export's name, used by kRows below.
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    constexpr const char* kArgs_##name[] = {KELN_LIST(KELN_ARGNAME, __VA_ARGS__)};
#include "keln01_exports.def"

template <std::size_t N>
constexpr int32_t CountOf(const char* const (&)[N]) {
    return static_cast<int32_t>(N);
}

// Second expansion of the same table, so row n of kRows is export n. Availability and the call
// pointer both hinge on KELN_BUILT_<model>, which must expand to exactly 0 or 1 because it is
// pasted into KELN_UNLESS_0_ or KELN_UNLESS_1_.
const Row kRows[] = {
    {},  // entries count from 1
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...)                                       \
    {{#name, ExportKind::kind, KELN_BUILT_AVAILABLE_(model), CountOf(kArgs_##name), kArgs_##name},                     \
     KELN_IF_BUILT(model, &Caller<&name>::Call) KELN_IF_NOT_BUILT_(model, nullptr)},
#define KELN_BUILT_AVAILABLE_(model) (KELN_CAT(KELN_BUILT_, model) == 1)
#define KELN_IF_NOT_BUILT_(model, x) KELN_CAT(KELN_UNLESS_, KELN_CAT(KELN_CAT(KELN_BUILT_, model), _))(x)
#define KELN_UNLESS_1_(x)
#define KELN_UNLESS_0_(x) x
#include "keln01_exports.def"
};

// The empty row 0 is not counted.
constexpr int32_t kEntries = static_cast<int32_t>(std::size(kRows)) - 1;

}  // namespace

int32_t ExportCount() { return kEntries; }

const ExportInfo* ExportAt(int32_t entry) {
    return entry >= 1 && entry <= kEntries ? &kRows[entry].info : nullptr;
}

bool CallExport(int32_t entry, CallFrame& frame) {
    // A null call marks a model left out of this build, so such an entry is refused just as an
    // out-of-range one is.
    if (entry < 1 || entry > kEntries || !kRows[entry].call) return false;
    kRows[entry].call(frame, kRows[entry].info.arg_names);
    return true;
}

}  // namespace keln::wiz
