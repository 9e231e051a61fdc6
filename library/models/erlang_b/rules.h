// The input rules of Erlang B's families, each stated once.
#pragma once

#include "numerics/inputs.h"

namespace keln {

// A loss target: above 0 (no count loses nothing) and at most 99.9 %.
inline constexpr Range kLossTarget{0, 99.9, true, false};
// Unaccounted minutes per hour: an agent with 60 has no time left for calls, and none can be kept that busy
// by virtual calls that may be lost.
inline constexpr Range kUnaccounted{0, 60, false, true};

inline constexpr Rules kElgbWhole{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::AGTS, AtLeast(0)}, {In::TGLS, kLossTarget}};

inline constexpr Rules kElgbFrac{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::AGFR, AtLeast(0)}, {In::TGLS, kLossTarget}};

// The fractional record needs calls of at least one time unit.
inline constexpr Rules kElgbFracPerf{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                     {In::AGFR, AtLeast(0)}};

inline constexpr Rules kElgbShrk{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::AGTS, AtLeast(0)}, {In::TGLS, kLossTarget}, {In::UMPH, kUnaccounted}};

}  // namespace keln
