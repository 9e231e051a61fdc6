// What every export does around its model routine, so that nothing but the return value and the outputs
// crosses the boundary.
//
// The floating-point environment is the caller's: a Pascal or Visual Basic host may have unmasked the
// division-by-zero or overflow traps, or changed the rounding direction. Each export runs its model with every
// trap masked and rounding to nearest, then restores the caller's environment, flags included. Model routines
// detect their own faults by testing divisors and results; the checks below are the last line, turning any
// non-finite value that still reached the boundary into INTERNAL_ERROR.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "frame/codes.h"

namespace keln::frame {

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))

// On x86 the environment lives in two units, and the library uses both: its doubles are SSE arithmetic
// (MXCSR), while a Windows libm computes exp and log on the x87 unit. The C environment functions do not
// cover both everywhere: mingw-w64's fesetenv leaves MXCSR as the model left it, so a caller's rounding mode
// and flags were lost and its unmasked SSE traps stayed unmasked inside the model. The shield therefore saves
// both units itself, runs the model with every exception masked, rounding to nearest, extended x87
// precision, gradual underflow and no flags, and puts the caller's state back exactly.
class FpShield {
public:
    FpShield() {
        asm volatile("fnstenv %0" : "=m"(x87_) : : "memory");  // also masks every x87 exception
        asm volatile("stmxcsr %0" : "=m"(csr_) : : "memory");
        asm volatile("fnclex\n\tfldcw %0" : : "m"(kModelCw) : "memory");
        asm volatile("ldmxcsr %0" : : "m"(kModelCsr) : "memory");
    }
    ~FpShield() {
        asm volatile("fldenv %0" : : "m"(x87_) : "memory");
        asm volatile("ldmxcsr %0" : : "m"(csr_) : "memory");
    }
    FpShield(const FpShield&) = delete;
    FpShield& operator=(const FpShield&) = delete;

private:
    static constexpr uint16_t kModelCw = 0x037F;  // all masked, 64-bit precision, to nearest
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

// A non-finite output becomes 0; returns whether it was one.
inline bool scrub(double& x) {
    if (std::isfinite(x)) return false;
    x = 0;
    return true;
}

inline double finish_measure(double r) { return std::isfinite(r) ? r : -static_cast<double>(INTERNAL_ERROR); }

template <class R>
R finish_short(R r, int32_t code) {
    if (code > 0) return static_cast<R>(-code);
    if constexpr (std::is_floating_point_v<R>) return finish_measure(r);
    return r;
}

// Runs a long-form routine; `scrub_outputs` scrubs its double outputs and tells whether any was not finite.
template <class R, class Call, class Scrub>
R finish_routine(Call call, int32_t* ECDE, Scrub scrub_outputs) {
    if constexpr (std::is_void_v<R>) {
        call();
        if (scrub_outputs()) *ECDE = INTERNAL_ERROR;
    } else {
        R r = call();
        bool fault = scrub_outputs();
        if constexpr (std::is_floating_point_v<R>) fault = scrub(r) || fault;
        if (fault) {
            *ECDE = INTERNAL_ERROR;
            r = 0;
        }
        return r;
    }
}

}  // namespace keln::frame
