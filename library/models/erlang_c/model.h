// Erlang C (M/M/M, unlimited queue, nobody leaves): the model described once for the shared variant, search
// and check techniques. Its routines (routines.cpp) are the export table's Elgc rows; their declarations come
// from the table (models/routines.h).
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "measures/select.h"
#include "models/routines.h"
#include "numerics/inputs.h"
#include "variants/limits.h"
#include "variants/model.h"

namespace keln {

struct ErlangC {
    static constexpr Rules kWhole{{In::CDUR, AtLeast(0)},       {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::TGPC, Between(0, 99.9)}, {In::TGTM, AtLeast(0)}, {In::AGTS, AtLeast(0)}};
    // The fractional routines need calls of at least one time unit.
    static constexpr Rules kFrac{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::TGPC, Between(0, 99.9)}, {In::TGTM, AtLeast(0)}, {In::AGFR, AtLeast(0)}};
    // The limits search looks at its model inputs before the fractional rules above (a target of exactly 100, a
    // call shorter than one unit are reported by those).
    static constexpr Rules kLimits{{In::CDUR, AtLeast(0)},
                                   {In::CRTE, AtLeast(0)},
                                   {In::ITVL, AtLeast(1)},
                                   {In::TGPC, Between(0, 100)},
                                   {In::TGTM, AtLeast(0)}};
    // Shrinkage: the whole-agent rules apply to real plus virtual calls; negative real calls are refused here,
    // since enough virtual calls would hide them.
    static constexpr Rules kShrk{{In::CRTE, AtLeast(0)}};
    // The shrunk agent search: the whole-agent rules, and no more time lost than there is (otherwise no count
    // meets the target and the climb could only end at the top of the 32-bit range).
    static constexpr Rules kShrkSearch{{In::CDUR, AtLeast(0)},       {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                       {In::TGPC, Between(0, 99.9)}, {In::TGTM, AtLeast(0)}, {In::UMPH, Below(60)}};

    // Calls wait until answered: a steady state needs the agents above the traffic.
    static constexpr Stability kStability = Stability::NEEDS_MARGIN;

    // Raw whole-agent evaluations for checked inputs, through the shared start (AtAgents): % of calls
    // answered within TGTM; the performance record; the fewest agents for TGPC % within TGTM.
    static Result level(const Query& q, int32_t M);
    static Record record(const Query& q, int32_t M);
    static Result agents(const Query& q);
    // The queue's own measures at M agents into a record, for inputs with traffic: OVERLOADED when unstable.
    static int32_t queue_measures(const Query& q, int32_t M, Record& r);
};

// The measure SEL names, or the negated error code. ElgcCalc returns every code but OK as a negative number;
// the other two return the measure (0) for ZERO_ZERO as well. A selector the family does not deliver gives -4.0.
KELN_DECLARE_SELECTORS(Elgc)

}  // namespace keln
