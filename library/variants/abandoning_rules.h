// The input rules of every queue whose callers abandon (Nomek-C, Erlang A): the same arguments, the same ranges.
#pragma once

#include "numerics/inputs.h"

namespace keln {

struct AbandoningRules {
    // Abandon-rate targets: a rate of 0 is met by no count, a rate of 100 % by none that is needed.
    static constexpr Range kAbandonTarget{0, 99.9, true, false};

    // The measures at given agents and the agent searches: calls of at least one time unit, any non-negative
    // patience (each model says what it makes of a short one).
    static constexpr Rules kWhole{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::TLCE, AtLeast(0)},       {In::TGTM, AtLeast(0)}, {In::AGTS, AtLeast(0)},
                                  {In::TGPC, Between(0, 99.9)}, {In::TGAB, kAbandonTarget}};
    // The limits searches look at their model inputs before the searches apply the stricter rules above.
    static constexpr Rules kLimits{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)},     {In::ITVL, AtLeast(1)},
                                   {In::TLCE, AtLeast(0)}, {In::TGTM, AtLeast(0)},     {In::TGPC, Between(0, 100)},
                                   {In::TGAB, AtLeast(0)}};
    // Fractional agents: the whole-agent rules, with targets up to 100 (the searches' own bound ends a target
    // that the interpolated measure cannot reach).
    static constexpr Rules kFrac{{In::CDUR, AtLeast(1)},      {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                 {In::TLCE, AtLeast(0)},      {In::TGTM, AtLeast(0)},      {In::AGFR, AtLeast(0)},
                                 {In::TGPC, Between(0, 100)}, {In::TGAB, Between(0, 100)}};
    // Shrinkage: the whole-agent rules apply to real plus virtual calls; the searches also need less time lost
    // than there is, or no count would meet the target.
    static constexpr Rules kShrk{{In::CRTE, AtLeast(0)}, {In::UMPH, Below(60)}};
};

}  // namespace keln
