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
#include "variants/abandoning_rules.h"
#include "variants/model.h"

namespace keln {

// The rules of every abandoning queue (variants/abandoning_rules.h).
struct ErlangA : AbandoningRules {
    // The patience is taken as given: at 0, callers who find every agent busy leave at once (Erlang B).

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
