// Erlang B (M/M/M/M: a call that finds every agent busy is lost at once): the model described once for the
// shared variant, search and check techniques. Its routines (routines.cpp) are the export table's Elgb rows;
// their declarations come from the table (models/routines.h).
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "measures/select.h"
#include "models/routines.h"
#include "numerics/inputs.h"
#include "variants/model.h"

namespace keln {

struct ErlangB {
    // A loss target: above 0 (no count loses nothing) and at most 99.9 %.
    static constexpr Range kLossTarget{0, 99.9, true, false};
    // Unaccounted minutes per hour: an agent with 60 has no time left for calls, and none can be kept that busy
    // by virtual calls that may be lost.
    static constexpr Range kUnaccounted{0, 60, false, true};

    static constexpr Rules kWhole{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::AGTS, AtLeast(0)}, {In::TGLS, kLossTarget}};
    static constexpr Rules kFrac{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::AGFR, AtLeast(0)}, {In::TGLS, kLossTarget}};
    // The fractional record needs calls of at least one time unit.
    static constexpr Rules kFracPerf{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                     {In::AGFR, AtLeast(0)}};
    static constexpr Rules kShrk{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::AGTS, AtLeast(0)}, {In::TGLS, kLossTarget}, {In::UMPH, kUnaccounted}};

    // Lost calls leave: any load has a steady state.
    static constexpr Stability kStability = Stability::ANY_LOAD;

    // Raw whole-agent evaluations for checked inputs: % of calls lost at M agents (with traffic: every call
    // without agents); the performance record (ELGS, COFU, CUTL, CBSY); the fewest agents that lose at most
    // TGLS %, INTERNAL_ERROR for a traffic out of the double range.
    static Result loss(const Query& q, int32_t M);
    static Record record(const Query& q, int32_t M);
    static Result agents(const Query& q);
    // Shrinkage: the virtual calls per interval to offer at AGTS agents (0 when nothing is to be filled).
    // Virtual calls are lost like the real ones, so the rate offered is searched for until the part carried
    // fills the unaccounted time.
    static Result virtual_rate(const Query& q, int32_t AGTS);
};

// The measure SEL names (RCUTIL, RCOFUT, RCLOSS), the negated error code from OVERLOADED up (ZERO_ZERO gives
// the measure, 0), or -4.0 for any other selector.
KELN_DECLARE_SELECTORS(Elgb)

}  // namespace keln
