// The limited queue (M/M/M/M+MXQZ): M agents and at most MXQZ calls waiting; a call that finds the waiting room
// full is lost. The model described once for the shared variant, search and check techniques. Its routines
// (routines.cpp) are the export table's Lqsz rows; their declarations come from the table (models/routines.h).
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "measures/select.h"
#include "models/routines.h"
#include "numerics/inputs.h"
#include "variants/model.h"

namespace keln {

struct LimitedQueue {
    // Calls shorter than one time unit are refused in every variant; targets are percentages.
    static constexpr Rules kWhole{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                  {In::TGTM, AtLeast(0)}, {In::TGLS, Between(0, 100)}, {In::TGPC, Between(0, 100)},
                                  {In::AGTS, AtLeast(0)}, {In::MXQZ, AtLeast(0)}};
    // The fractional record and searches want a waiting room (the whole-agent routines take MXQZ = 0 as Erlang
    // B); the fractional rates take any room. Targets of the fractional service-level search stop at 99.9 %.
    static constexpr Rules kFrac{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                 {In::TGTM, AtLeast(0)}, {In::TGLS, Between(0, 100)}, {In::TGPC, Between(0, 99.9)},
                                 {In::AGFR, AtLeast(0)}, {In::MXQZ, AtLeast(1)}};
    static constexpr Rules kFracRates{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                      {In::TGTM, AtLeast(0)}, {In::AGFR, AtLeast(0)}, {In::MXQZ, AtLeast(0)}};
    // Shrinkage: the whole-agent rules, and unaccounted time from 0 up to (not including) the whole hour, which
    // no finite virtual rate can fill once calls can be lost.
    static constexpr Rules kShrk{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                 {In::TGTM, AtLeast(0)}, {In::TGLS, Between(0, 100)}, {In::TGPC, Between(0, 100)},
                                 {In::AGTS, AtLeast(0)}, {In::MXQZ, AtLeast(0)},      {In::UMPH, {0, 60, false, true}}};

    // A full waiting room turns calls away: any load has a steady state.
    static constexpr Stability kStability = Stability::ANY_LOAD;
    // The whole-agent rates take 0 agents too (everything lost, nothing answered), so the fractional window
    // starts at trunc(AGFR) and may hold 0.
    static constexpr double kFracLowest = 0;

    // Raw whole-agent evaluations for checked inputs with traffic (the shared start, AtAgents, goes first): %
    // of calls lost at M agents (100 with none); % of all calls answered within TGTM (lost calls are not
    // answered).
    static Result loss(const Query& q, int32_t M);
    static Result level(const Query& q, int32_t M);
    // The performance record. ATME is the mean wait of accepted calls, DLAY that of the calls that wait, QSZE
    // the mean number waiting, CBSY the % lost. With traffic and no agents every call is lost: CBSY = 100,
    // QSZE = MXQZ.
    static Record record(const Query& q, int32_t M);
    // What the searches target: the fewest whole agents whose loss is at most TGLS %, or that answer at least
    // TGPC % of all calls within TGTM; 0 without traffic.
    static Result agents_for_loss(const Query& q);
    static Result agents_for_level(const Query& q);
    // Virtual calls to offer per interval with shrinkage at AGTS agents: virtual calls are lost like real ones
    // when the room is full, so the rate whose carried part fills UMPH is searched for. None (and OK) without
    // unaccounted time (UMPH = 0 or no agents).
    static Result virtual_rate(const Query& q, int32_t AGTS);
};

// The measure SEL names, or the negated error code for codes above ZERO_ZERO (lost calls under RCBUSY, the
// answer time under RCATME; RCWAIT names no output of this model and gives -4.0).
KELN_DECLARE_SELECTORS(Lqsz)

}  // namespace keln
