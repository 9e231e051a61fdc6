// The retry model (Erlang B extended): like Erlang B, an attempt that finds every agent busy is not queued, but
// its caller tries again with probability H = 1 - 1 / RABA (RABA: the average attempts before giving up) or
// gives up. The model described once for the shared variant, search and check techniques; its routines
// (routines.cpp) are the export table's Ebex rows, their declarations from the table (models/routines.h).
#pragma once

#include <cstdint>

#include "codes/codes.h"
#include "measures/select.h"
#include "models/erlang_b/model.h"
#include "models/routines.h"
#include "numerics/inputs.h"
#include "variants/model.h"

namespace keln {

struct Retry {
    // A service-level target: above 0 and at most 100 %.
    static constexpr Range kLevelTarget{0, 100, true, false};

    // RABA is at least 1, except in the service-level searches at whole agents and with shrinkage, which take
    // it down to 0.5 (every blocked caller retries).
    static constexpr Rules kWhole{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::RABA, AtLeast(1)},   {In::AGTS, AtLeast(0)}, {In::TGAT, AtLeast(0)},
                                  {In::TGAB, Above(0)}};
    // An answer within TGAT attempts needs at least one attempt.
    static constexpr Rules kLevel{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::RABA, AtLeast(1)},   {In::AGTS, AtLeast(0)}, {In::TGAT, AtLeast(1)}};
    static constexpr Rules kLevelSearch{{In::CDUR, AtLeast(1)},   {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                        {In::RABA, AtLeast(0.5)}, {In::TGAT, AtLeast(1)}, {In::TGPC, kLevelTarget},
                                        {In::UMPH, ErlangB::kUnaccounted}};
    static constexpr Rules kFrac{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::RABA, AtLeast(1)}, {In::AGFR, AtLeast(0)}, {In::TGAT, AtLeast(1)},
                                 {In::TGAB, Above(0)},   {In::TGPC, kLevelTarget}};
    // The fractional record needs calls of at least one time unit, and takes no answer target of its own.
    static constexpr Rules kFracPerf{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                     {In::RABA, AtLeast(1)}, {In::AGFR, AtLeast(0)}, {In::TGAT, AtLeast(0)}};
    static constexpr Rules kShrk{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::RABA, AtLeast(1)}, {In::AGTS, AtLeast(0)}, {In::TGAT, AtLeast(0)},
                                 {In::TGAB, Above(0)},   {In::UMPH, ErlangB::kUnaccounted}};

    // Blocked callers leave or retry: any load has a steady state, except where nobody ever gives up, which the
    // formulas report as OVERLOADED.
    static constexpr Stability kStability = Stability::ANY_LOAD;

    // Raw whole-agent evaluations for checked inputs. The performance record at M agents: ELGS erlangs of fresh
    // calls, COFU and CUTL % offered and carried utilisation, CIMD % answered at the first attempt, CSLV within
    // TGAT attempts, CLTE later, CABN never (the three add up to 100), ATMP attempts per call, CBLK % of
    // attempts blocked, RTRT retries per 100 calls; its code that of the blocking.
    static Record record(const Query& q, int32_t M);
    // The fewest agents that lose at most TGAB % to abandonment, or answer TGPC % within TGAT attempts;
    // INTERNAL_ERROR for a traffic out of the double range.
    static Result agents_abandon(const Query& q);
    static Result agents_level(const Query& q);
    // Shrinkage: the virtual calls per interval to offer at AGTS agents. A blocked virtual call retries like a
    // real one, so the virtual calls lost are those that abandon.
    static Result virtual_rate(const Query& q, int32_t AGTS);
};

// The service level alone, % of fresh calls answered within TGAT attempts at AGTS whole or AGFR fractional
// agents, under the level rules (TGAT at least 1): no export of the table, whose service-level measures come
// from the records (EbexSlvl, EbexFracSlvl); the library's tests use these.
double EbexSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, int32_t* ECDE);
double EbexFracSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR,
                        int32_t* ECDE);

// The measure SEL names (RCIMED, RCSLVL, RCLATE, RCUTIL, RCOFUT, RCABND, RCATMP, RCBLCK, RCRTRT), the negated
// error code from OVERLOADED up (ZERO_ZERO gives the measure, 0), or -4.0 for any other selector.
KELN_DECLARE_SELECTORS(Ebex)

}  // namespace keln
