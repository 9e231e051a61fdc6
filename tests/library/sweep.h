// Calls any export of the table with arguments drawn from a caller-supplied source, whatever its signature:
// by-value doubles and integers come from the source, outputs point into local variables that are returned.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "keln01.h"
#include "keln01_table.h"

namespace sweep {

enum class Kind { MEASURE, SHORT, ROUTINE, STUB };

struct Outcome {
    double result = 0;  // the return value as a double (0 for void)
    std::vector<double> double_outputs;
    std::vector<int32_t> int_outputs;  // in argument order: RCDE before ECDE
};

struct Export {
    const char* name;
    Kind kind;
    Outcome (*call)(void* source);
};

template <class Source, class A, size_t I>
A pick(Source& src, double (&douts)[20], int32_t (&iouts)[20]) {
    if constexpr (std::is_same_v<A, double>) return src.next_double();
    else if constexpr (std::is_same_v<A, int32_t>) return src.next_int();
    else if constexpr (std::is_same_v<A, double*>) return &douts[I];
    else return &iouts[I];
}

template <class Source, class R, class... A, size_t... I>
Outcome invoke(R (*fn)(A...), Source& src, std::index_sequence<I...>) {
    double douts[20];
    int32_t iouts[20];
    for (int i = 0; i < 20; ++i) {
        douts[i] = -12345;  // anything the export fails to write shows
        iouts[i] = -12345;
    }
    // Braced initialisation evaluates left to right, so the source is read in argument order.
    std::tuple<A...> args{pick<Source, A, I>(src, douts, iouts)...};
    Outcome out;
    if constexpr (std::is_void_v<R>) std::apply(fn, args);
    else out.result = static_cast<double>(std::apply(fn, args));
    (
        [&] {
            using T = std::tuple_element_t<I, std::tuple<A...>>;
            if constexpr (std::is_same_v<T, double*>) out.double_outputs.push_back(douts[I]);
            if constexpr (std::is_same_v<T, int32_t*>) out.int_outputs.push_back(iouts[I]);
        }(),
        ...);
    return out;
}

template <class Source, class R, class... A>
Outcome call_with(R (*fn)(A...), void* src) {
    return invoke(fn, *static_cast<Source*>(src), std::index_sequence_for<A...>{});
}

// Every export this build provides, in table order.
template <class Source>
std::vector<Export> exports() {
    return {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    KELN_IF_BUILT(model, {#name, Kind::kind, [](void* s) { return call_with<Source>(&::name, s); }}, )
#include "keln01_exports.def"
    };
}

}  // namespace sweep
