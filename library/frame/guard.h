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

#include "codes/codes.h"

namespace keln::frame {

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
