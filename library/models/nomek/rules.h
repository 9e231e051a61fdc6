// The input rules of the Nomek-C families, each stated once; every checked routine tests its inputs against
// its family's table before computing.
#pragma once

#include <limits>

#include "numerics/inputs.h"

namespace keln {

// Abandon-rate targets: a rate of 0 is met by no count, a rate of 100 % by none that is needed.
inline constexpr Range kAbandonTarget{0, 99.9, true, false};

// The measures at given agents and the agent searches. Calls of at least one time unit; patience below 10 is
// raised to 10 inside, so any non-negative patience is taken.
inline constexpr Rules kNmkcWhole{{In::CDUR, AtLeast(1)},    {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::TLCE, AtLeast(0)},    {In::TGTM, AtLeast(0)}, {In::AGTS, AtLeast(0)},
                                  {In::TGPC, Between(0, 99.9)}, {In::TGAB, kAbandonTarget}};

// The limits searches look at their model inputs before the searches apply the stricter rules above.
inline constexpr Rules kNmkcLimits{{In::CDUR, AtLeast(0)},     {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                   {In::TLCE, AtLeast(0)},     {In::TGTM, AtLeast(0)}, {In::TGPC, Between(0, 100)},
                                   {In::TGAB, AtLeast(0)}};

// Fractional agents: the whole-agent rules, with targets up to 100 (the searches' own bound ends a target that
// the interpolated measure cannot reach).
inline constexpr Rules kNmkcFrac{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)},    {In::ITVL, AtLeast(1)},
                                 {In::TLCE, AtLeast(0)}, {In::TGTM, AtLeast(0)},    {In::AGFR, AtLeast(0)},
                                 {In::TGPC, Between(0, 100)}, {In::TGAB, Between(0, 100)}};

// Shrinkage: the whole-agent rules apply to real plus virtual calls inside; the searches also need less time
// lost than there is, or no count would meet the target.
inline constexpr Rules kNmkcShrk{{In::CRTE, AtLeast(0)}, {In::UMPH, Below(60)}};

}  // namespace keln
