// The dispatcher is expanded from the export table, one case per row, so case n calls the export of
// catalogue entry n with that row's argument list. The argument types come from the export's declaration in
// keln01.h, which is itself expanded from the same table; the slots to read come from the catalogue entry.
#include "calculator/executor.h"

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

#include "catalogue/catalogue.h"
#include "keln01.h"
#include "keln01_table.h"

namespace keln::wiz {

namespace {

// A by-reference argument whose parameter has no slot of the right kind writes here, so that a
// catalogue inconsistency costs a lost output rather than a write through a null pointer.
thread_local double g_lost_double;
thread_local int32_t g_lost_long;

template <class T>
struct SlotArg;
template <>
struct SlotArg<double> {
    static double Get(int32_t row) { return GetParmDouble(row); }
};
template <>
struct SlotArg<int32_t> {
    static int32_t Get(int32_t row) { return GetParmLong(row); }
};
template <>
struct SlotArg<double*> {
    static double* Get(int32_t row) {
        double* p = ParmDoublePtr(row);
        return p ? p : &g_lost_double;
    }
};
template <>
struct SlotArg<int32_t*> {
    static int32_t* Get(int32_t row) {
        int32_t* p = ParmLongPtr(row);
        return p ? p : &g_lost_long;
    }
};

void Store(int32_t row, double v) { SetParmDouble(row, v); }
void Store(int32_t row, int32_t v) { SetParmLong(row, v); }

template <class R, class... A>
void Run(R(KELN_CALL* fn)(A...), const TFUNCDEFTYPE& e) {
    auto call = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return fn(SlotArg<A>::Get(e.FDF_ARGIDX[I + 1])...);
    };
    if constexpr (std::is_void_v<R>)
        call(std::index_sequence_for<A...>{});
    else
        Store(e.FDF_RESULTINDEX, call(std::index_sequence_for<A...>{}));
}

template <auto Fn>
void RunCase(const TFUNCDEFTYPE& e) {
    Run(Fn, e);
}

struct Case {
    void (*run)(const TFUNCDEFTYPE&) = nullptr;  // null: the model is not in this build
    int32_t arity = -1;
    bool placeholder = false;
};

template <class R, class... A>
constexpr int32_t Arity(R(KELN_CALL*)(A...)) {
    return static_cast<int32_t>(sizeof...(A));
}

template <auto Fn>
constexpr Case BuiltCase(bool placeholder) {
    return {&RunCase<Fn>, Arity(Fn), placeholder};
}

// KELN_IF_BUILT leaves either the built case or nothing; nothing becomes an unavailable case.
constexpr Case CaseOr(bool placeholder) { return {nullptr, -1, placeholder}; }
constexpr Case CaseOr(bool, Case c) { return c; }

#define KELN_EXEC_STUB_MEASURE false
#define KELN_EXEC_STUB_SHORT false
#define KELN_EXEC_STUB_ROUTINE false
#define KELN_EXEC_STUB_STUB true

const Case kCases[] = {
    {},  // entries count from 1
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...)      \
    CaseOr(KELN_CAT(KELN_EXEC_STUB_, kind)                                          \
               KELN_IF_BUILT(model, , BuiltCase<&name>(KELN_CAT(KELN_EXEC_STUB_, kind)))),
#include "keln01_exports.def"
};

constexpr int32_t kEntries = static_cast<int32_t>(std::size(kCases)) - 1;

const Case* Find(int32_t entry) { return entry >= 1 && entry <= kEntries ? &kCases[entry] : nullptr; }

}  // namespace

ExecuteResult Execute(int32_t entry) {
    const Case* c = Find(entry);
    if (!c || entry > FDFN) return ExecuteResult::kNoEntry;
    if (!c->run) return ExecuteResult::kNotAvailable;
    c->run(FDFTAB[entry]);
    return ExecuteResult::kRan;
}

const char* ExecuteResultText(ExecuteResult result) {
    switch (result) {
        case ExecuteResult::kRan: return "";
        case ExecuteResult::kNotAvailable: return "not available in this build of keln01";
        case ExecuteResult::kNoEntry: return "no such function";
    }
    return "";
}

bool IsAvailable(int32_t entry) {
    const Case* c = Find(entry);
    return c && c->run;
}

bool IsPlaceholder(int32_t entry) {
    const Case* c = Find(entry);
    return c && c->placeholder;
}

int32_t CallArity(int32_t entry) {
    const Case* c = Find(entry);
    return c ? c->arity : -1;
}

int32_t DispatchEntries() { return kEntries; }

}  // namespace keln::wiz
