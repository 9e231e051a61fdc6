// The input rules of the retry model's families, each stated once. RABA, the average attempts before a
// caller gives up, is at least 1, except in the service-level searches at whole agents, which take it down to
// 0.5 (every blocked caller retries).
#pragma once

#include "models/erlang_b/model.h"
#include "numerics/inputs.h"

namespace keln {

// A service-level target: above 0 and at most 100 %.
inline constexpr Range kLevelTarget{0, 100, true, false};

inline constexpr Rules kEbexWhole{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::RABA, AtLeast(1)},   {In::AGTS, AtLeast(0)}, {In::TGAT, AtLeast(0)},
                                  {In::TGAB, Above(0)}};

// An answer within TGAT attempts needs at least one attempt.
inline constexpr Rules kEbexLevel{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                  {In::RABA, AtLeast(1)},   {In::AGTS, AtLeast(0)}, {In::TGAT, AtLeast(1)}};

inline constexpr Rules kEbexLevelSearch{{In::CDUR, AtLeast(1)},   {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                        {In::RABA, AtLeast(0.5)}, {In::TGAT, AtLeast(1)}, {In::TGPC, kLevelTarget},
                                        {In::UMPH, ErlangB::kUnaccounted}};

inline constexpr Rules kEbexFrac{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)},   {In::ITVL, AtLeast(1)},
                                 {In::RABA, AtLeast(1)}, {In::AGFR, AtLeast(0)},   {In::TGAT, AtLeast(1)},
                                 {In::TGAB, Above(0)},   {In::TGPC, kLevelTarget}};

// The fractional record needs calls of at least one time unit, and takes no answer target of its own.
inline constexpr Rules kEbexFracPerf{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                     {In::RABA, AtLeast(1)}, {In::AGFR, AtLeast(0)}, {In::TGAT, AtLeast(0)}};

inline constexpr Rules kEbexShrk{{In::CDUR, AtLeast(0)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                 {In::RABA, AtLeast(1)}, {In::AGTS, AtLeast(0)}, {In::TGAT, AtLeast(0)},
                                 {In::TGAB, Above(0)},   {In::UMPH, ErlangB::kUnaccounted}};

}  // namespace keln
