// What every export does around its model routine, so that nothing but the return value and the outputs
// crosses the boundary.
//
// The floating-point environment is the caller's: a Pascal or Visual Basic host may have unmasked the
// division-by-zero or overflow traps, changed the rounding direction, or set flush-to-zero. Each export runs its
// model with every trap masked, rounding to nearest and gradual underflow, then restores the caller's
// environment, flags and modes included. Model routines detect their own faults by testing divisors and
// results; the checks below are the last line, turning any non-finite value that still reached the boundary
// into INTERNAL_ERROR.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "codes/codes.h"

#if defined(__x86_64__) && !defined(_WIN32)
#include <xmmintrin.h>
#endif

namespace keln::frame {

#if defined(__x86_64__) && !defined(_WIN32)

// On x86-64 Linux the library's arithmetic is SSE arithmetic only (doubles, no long double, a libm without
// x87), so its whole floating-point environment is MXCSR: the shield saves it, runs the model with the default
// control word (every exception masked, rounding to nearest, no flush-to-zero, no denormals-are-zero, flags
// clear) and puts the caller's back, flags included. The x87 unit is the caller's and stays untouched, which
// keeps the shield's cost to two instructions.
class FpShield {
public:
    FpShield() : saved_(_mm_getcsr()) { _mm_setcsr(kModelCsr); }
    ~FpShield() { _mm_setcsr(saved_); }
    FpShield(const FpShield&) = delete;
    FpShield& operator=(const FpShield&) = delete;

private:
    static constexpr unsigned kModelCsr = 0x1F80;
    unsigned saved_;
};

#elif defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#define KELN_X87_REGISTERS "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)"

// On Windows, and on 32-bit x86, the environment lives in two units and the library uses both: its doubles are
// SSE arithmetic (MXCSR), while the Windows libm computes exp and log on the x87 unit. The C environment
// functions do not cover both everywhere: mingw-w64's fesetenv leaves MXCSR as the model left it, so a
// caller's rounding mode and flags were lost and its unmasked SSE traps stayed unmasked inside the model. The
// shield therefore saves both units itself, runs the model with every exception masked, rounding to nearest,
// extended x87 precision, no flags, and gradual underflow (flush-to-zero and denormals-are-zero would turn the
// tiny traffic of a valid call into 0, and so a service level of 100 % into 0), and puts the caller's state
// back exactly.
class FpShield {
public:
    // The x87 registers are named as clobbered: fldenv restores the caller's tag word, which empties any
    // register the compiler might have loaded before it, such as a double result already on the stack for the
    // return of an export helper that was not inlined (seen on 32-bit x86: the result read back as 0).
    FpShield() {
        asm volatile("fnstenv %0" : "=m"(x87_) : : "memory", KELN_X87_REGISTERS);  // also masks every x87 exception
        asm volatile("stmxcsr %0" : "=m"(csr_) : : "memory");
        asm volatile("fnclex\n\tfldcw %0" : : "m"(kModelCw) : "memory", KELN_X87_REGISTERS);
        asm volatile("ldmxcsr %0" : : "m"(kModelCsr) : "memory");
    }
    ~FpShield() {
        asm volatile("fldenv %0" : : "m"(x87_) : "memory", KELN_X87_REGISTERS);
        asm volatile("ldmxcsr %0" : : "m"(csr_) : "memory");
    }
    FpShield(const FpShield&) = delete;
    FpShield& operator=(const FpShield&) = delete;

private:
    static constexpr uint16_t kModelCw = 0x037F;   // all masked, 64-bit precision, to nearest
    static constexpr uint32_t kModelCsr = 0x1F80;  // all masked, to nearest, no flush-to-zero or DAZ
    struct {
        unsigned char bytes[28];
    } x87_;
    uint32_t csr_;
};

#else

class FpShield {
public:
    FpShield() {
        std::feholdexcept(&saved_);
        std::fesetround(FE_TONEAREST);
    }
    ~FpShield() { std::fesetenv(&saved_); }
    FpShield(const FpShield&) = delete;
    FpShield& operator=(const FpShield&) = delete;

private:
    std::fenv_t saved_;
};

#endif

// The three kinds of computing export, each a small function the table's wrapper calls: the shield around the
// model, then the boundary checks.

// A single measure through a family's selector: a non-finite measure becomes -4.0 (INTERNAL_ERROR).
template <class Args>
double MeasureExport(double (*selector)(int32_t, const Args&), int32_t SEL, const Args& in) {
    FpShield shield;
    const double r = selector(SEL, in);
    return std::isfinite(r) ? r : -static_cast<double>(INTERNAL_ERROR);
}

// The short form of a routine with ECDE last: its result, or the negated code when that is above OK.
template <class R, class... A, class... Given>
R ShortExport(R (*routine)(A...), Given... args) {
    static_assert(sizeof...(Given) + 1 == sizeof...(A), "the routine takes ECDE after the export's arguments");
    FpShield shield;
    int32_t code = OK;
    const R r = routine(args..., &code);
    if (code > OK) return static_cast<R>(-code);
    if constexpr (std::is_floating_point_v<R>)
        if (!std::isfinite(r)) return -static_cast<R>(INTERNAL_ERROR);
    return r;
}

namespace detail {

template <class A>
A with_spare(A a, std::remove_pointer_t<A>& spare) {
    if constexpr (std::is_pointer_v<A>)
        return a ? a : &spare;
    else
        return a;
}

template <class R, class... A, std::size_t... I>
R run_routine(R (*routine)(A...), std::index_sequence<I...>, A... given) {
    // A caller that passes no variable for an output gets it written to a spare one.
    std::tuple<std::remove_pointer_t<A>...> spares{};
    const std::tuple<A...> args{with_spare<A>(given, std::get<I>(spares))...};
    int32_t* ecde = nullptr;  // the last integer output
    ([&] {
        if constexpr (std::is_same_v<A, int32_t*>) ecde = std::get<I>(args);
    }(), ...);
    std::conditional_t<std::is_void_v<R>, int, R> r{};  // a void routine's result is a dummy
    if constexpr (std::is_void_v<R>)
        std::apply(routine, args);
    else
        r = std::apply(routine, args);
    // A non-finite output or result is a fault the routine did not catch: every double output is cleared.
    bool fault = false;
    if constexpr (std::is_floating_point_v<R>) fault = !std::isfinite(r);
    ([&] {
        if constexpr (std::is_same_v<A, double*>) fault = fault || !std::isfinite(*std::get<I>(args));
    }(), ...);
    if (fault) {
        ([&] {
            if constexpr (std::is_same_v<A, double*>) *std::get<I>(args) = 0;
        }(), ...);
        *ecde = INTERNAL_ERROR;
        r = {};
    }
    if constexpr (!std::is_void_v<R>) return r;
}

}  // namespace detail

// A long-form routine, performance record or limits routine published as it is, ECDE its last integer output.
template <class R, class... A>
R RoutineExport(R (*routine)(A...), std::type_identity_t<A>... args) {
    FpShield shield;
    if constexpr (std::is_void_v<R>)
        detail::run_routine(routine, std::index_sequence_for<A...>{}, args...);
    else
        return detail::run_routine(routine, std::index_sequence_for<A...>{}, args...);
}

}  // namespace keln::frame
