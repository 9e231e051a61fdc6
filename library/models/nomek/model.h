// Nomek-C (M/M/M with exponential patience: callers abandon) described once for the shared variant, search and
// check techniques. Probabilities, service level, abandonment and utilisation come from the balking evaluation;
// the mean answer time and queue size from the reneging evaluation. Its routines (routines.cpp) are the export
// table's Nmkc rows; their declarations come from the table (models/routines.h).
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "measures/select.h"
#include "models/routines.h"
#include "numerics/inputs.h"
#include "variants/abandoning_rules.h"
#include "variants/model.h"

namespace keln {

// The rules of every abandoning queue (variants/abandoning_rules.h).
struct NomekC : AbandoningRules {
    // Callers who wait too long leave: the queue is stable at any load, so nothing is ever OVERLOADED.
    static constexpr Stability kStability = Stability::ANY_LOAD;

    // The patience the formulas see: below 10 time units it is taken as 10.
    static constexpr double patience(double TLCE) { return TLCE < 10 ? 10 : TLCE; }

    // Raw whole-agent evaluations for checked inputs at M >= 1 agents: % of calls answered within TGTM, % of
    // calls abandoned (ITERATIONS_EXCEEDED where the queue spreads too far for the series).
    static Result level(const Query& q, int32_t M);
    static Result abandoned(const Query& q, int32_t M);
    // The performance record at M agents for checked inputs, with ZERO_ZERO reported as OK (every measure 0).
    static Record record(const Query& q, int32_t M);
    // The fewest whole agents that answer TGPC % within TGTM, or keep abandonment at or below TGAB %: 0 without
    // traffic, ITERATIONS_EXCEEDED for traffic beyond the 32-bit range of counts.
    static Result level_agents(const Query& q);
    static Result abandon_agents(const Query& q);
};

// The measure SEL names, or the negated error code; all three return the measure (0) for ZERO_ZERO. A selector
// the family does not deliver gives -4.0.
KELN_DECLARE_SELECTORS(Nmkc)

}  // namespace keln
