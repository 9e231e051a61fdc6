// The queue with a maximum wait (M/M/M+D): M agents, an unlimited line, and a call not answered within MXWT
// leaves the queue (it overflows). The model described once for the shared variant, search and check
// techniques. Its routines (routines.cpp) are the export table's Lwtm rows; their declarations come from the
// table (models/routines.h).
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "measures/select.h"
#include "models/routines.h"
#include "numerics/inputs.h"
#include "variants/model.h"

namespace keln {

struct LimitedWait {
    // Calls of at least one time unit, a positive maximum wait, and targets that a finite number of agents can
    // meet.
    static constexpr Rules kWhole{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},       {In::ITVL, AtLeast(1)},
                                  {In::MXWT, Above(0)},         {In::TGTM, AtLeast(0)},       {In::AGTS, AtLeast(0)},
                                  {In::TGPC, Between(0, 99.9)}, {In::TGLS, Between(0, 99.9)}};
    static constexpr Rules kFrac{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},       {In::ITVL, AtLeast(1)},
                                 {In::MXWT, Above(0)},         {In::TGTM, AtLeast(0)},       {In::AGFR, AtLeast(0)},
                                 {In::TGPC, Between(0, 99.9)}, {In::TGLS, Between(0, 99.9)}};
    // Shrinkage: unaccounted time from 0 up to (not including) the whole hour, which no finite virtual rate can
    // fill once calls can overflow.
    static constexpr Rules kShrk{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},       {In::ITVL, AtLeast(1)},
                                 {In::MXWT, Above(0)},         {In::TGTM, AtLeast(0)},       {In::AGTS, AtLeast(0)},
                                 {In::TGPC, Between(0, 99.9)}, {In::TGLS, Between(0, 99.9)},
                                 {In::UMPH, {0, 60, false, true}}};

    // Calls that wait too long leave: the queue is stable at any load, nothing is ever OVERLOADED.
    static constexpr Stability kStability = Stability::ANY_LOAD;
    // The formulas want at least one agent, so the fractional window starts at trunc(AGFR) raised to 1; the
    // queue is stable at any load, so the window needs no anchor at the traffic.
    static constexpr double kFracLowest = 1;

    // Raw whole-agent evaluations for checked inputs with traffic (the shared start, AtAgents, goes first): %
    // of calls that overflow at M agents (100 with none); % of all calls answered within TGTM.
    static Result loss(const Query& q, int32_t M);
    static Result level(const Query& q, int32_t M);
    // The performance record. CBSY is the % of calls that overflow. ATME is the mean wait over all calls, each
    // overflowing call counted with the whole of MXWT; DLAY is the mean wait of the calls answered after a
    // wait; QSZE is the time-average number of calls waiting, LAMBDA ATME (Little's law: ATME holds the
    // overflowing calls' MXWT already). With traffic and no agents: COFU = CBSY = 100, QSZE = LAMBDA MXWT, the
    // rest 0.
    static Record record(const Query& q, int32_t M);
    // What the searches target: the fewest whole agents (at least 1) whose overflow rate is at most TGLS %, or
    // that answer at least TGPC % of calls within TGTM; 0 without traffic.
    static Result agents_for_loss(const Query& q);
    static Result agents_for_level(const Query& q);
    // Virtual calls to offer per interval with shrinkage at AGTS agents: virtual calls overflow like real ones,
    // so the rate whose answered part fills UMPH is searched for. None (and OK) without unaccounted time
    // (UMPH = 0 or no agents).
    static Result virtual_rate(const Query& q, int32_t AGTS);
};

// The measure SEL names, or the negated error code for codes above ZERO_ZERO (overflowing calls under RCBUSY,
// the answer time under RCATME; RCWAIT names no output of this model and gives -4.0).
KELN_DECLARE_SELECTORS(Lwtm)

}  // namespace keln
