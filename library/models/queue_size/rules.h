// The input rules of the limited-queue families. Calls shorter than one time unit are refused in every
// variant; targets are percentages.
#pragma once

#include "numerics/inputs.h"

namespace keln {

inline constexpr Rules kLqszWhole{{In::CDUR, AtLeast(1)},      {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                  {In::TGTM, AtLeast(0)},      {In::TGLS, Between(0, 100)}, {In::TGPC, Between(0, 100)},
                                  {In::AGTS, AtLeast(0)},      {In::MXQZ, AtLeast(0)}};

// The fractional record and searches want a waiting room (the whole-agent routines take MXQZ = 0 as Erlang B);
// the fractional rates take any room. Targets of the fractional service-level search stop at 99.9 %.
inline constexpr Rules kLqszFrac{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                 {In::TGTM, AtLeast(0)},       {In::TGLS, Between(0, 100)}, {In::TGPC, Between(0, 99.9)},
                                 {In::AGFR, AtLeast(0)},       {In::MXQZ, AtLeast(1)}};
inline constexpr Rules kLqszFracRates{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)}, {In::ITVL, AtLeast(1)},
                                      {In::TGTM, AtLeast(0)}, {In::AGFR, AtLeast(0)}, {In::MXQZ, AtLeast(0)}};

// Shrinkage: the whole-agent rules, and unaccounted time from 0 up to (not including) the whole hour, which no
// finite virtual rate can fill once calls can be lost.
inline constexpr Rules kLqszShrk{{In::CDUR, AtLeast(1)},      {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                 {In::TGTM, AtLeast(0)},      {In::TGLS, Between(0, 100)}, {In::TGPC, Between(0, 100)},
                                 {In::AGTS, AtLeast(0)},      {In::MXQZ, AtLeast(0)},      {In::UMPH, {0, 60, false, true}}};

}  // namespace keln
