// The input rules of Erlang C's families, each stated once; every checked routine tests its inputs against
// its family's table before computing.
#pragma once

#include "numerics/inputs.h"

namespace keln {

inline constexpr Rules kElgcWhole{{In::CDUR, AtLeast(0)},       {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::TGPC, Between(0, 99.9)}, {In::TGTM, AtLeast(0)}, {In::AGTS, AtLeast(0)}};

// The fractional routines need calls of at least one time unit.
inline constexpr Rules kElgcFrac{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::TGPC, Between(0, 99.9)}, {In::TGTM, AtLeast(0)}, {In::AGFR, AtLeast(0)}};

// The limits search looks at its model inputs before the fractional search applies the stricter rules above
// (a target of exactly 100, a call shorter than one unit are reported by that search).
inline constexpr Rules kElgcLimits{{In::CDUR, AtLeast(0)},
                                   {In::CRTE, AtLeast(0)},
                                   {In::ITVL, AtLeast(1)},
                                   {In::TGPC, Between(0, 100)},
                                   {In::TGTM, AtLeast(0)}};

// Shrinkage: the whole-agent rules apply to real plus virtual calls inside; negative real calls are refused
// here, since enough virtual calls would hide them.
inline constexpr Rules kElgcShrk{{In::CRTE, AtLeast(0)}};

// The shrunk agent search: the whole-agent rules, and no more time lost than there is (otherwise no count
// meets the target and the climb could only end at the top of the 32-bit range).
inline constexpr Rules kElgcShrkSearch{{In::CDUR, AtLeast(0)},       {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                       {In::TGPC, Between(0, 99.9)}, {In::TGTM, AtLeast(0)}, {In::UMPH, Below(60)}};

}  // namespace keln
