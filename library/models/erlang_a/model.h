// Erlang A (M/M/M+M: callers abandon after an exponential patience, and those ahead of a caller abandon too)
// described once for the shared routines of an abandoning queue (variants/abandoning.h). Every measure comes
// from one exact evaluation of the queue's birth-death chain (formulas.h). Its routines (routines.cpp) are the
// export table's Erla rows; their declarations come from the table (models/routines.h).
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "measures/select.h"
#include "models/routines.h"
#include "numerics/inputs.h"
#include "numerics/poisson.h"
#include "variants/model.h"

namespace keln {

struct ErlangA {
    // Abandon-rate targets: a rate of 0 is met by no count, a rate of 100 % by none that is needed.
    static constexpr Range kAbandonTarget{0, 99.9, true, false};

    // The measures at given agents and the agent searches. Calls of at least one time unit; any non-negative
    // mean patience, 0 included: callers who find every agent busy then leave at once (the Erlang B queue).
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

    // Raw whole-agent evaluations for checked inputs at M >= 1 agents: % of calls answered within TGTM, % of
    // calls abandoned; INTERNAL_ERROR where the patience or the traffic leave the range the formulas hold.
    static Result level(const Query& q, int32_t M);
    static Result abandoned(const Query& q, int32_t M);
    // The performance record at M agents for checked inputs, WALL included.
    static Record record(const Query& q, int32_t M);
    // The fewest whole agents that answer TGPC % within TGTM, or keep abandonment at or below TGAB %: 0 without
    // traffic, ITERATIONS_EXCEEDED for traffic beyond the 32-bit range of counts.
    static Result level_agents(const Query& q);
    static Result abandon_agents(const Query& q);
};

// The measure SEL names, or the negated error code; all three return the measure (0) for ZERO_ZERO. A selector
// the family does not deliver gives -4.0.
KELN_DECLARE_SELECTORS(Erla)

}  // namespace keln
