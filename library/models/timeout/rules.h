// The input rules of the maximum-wait families: calls of at least one time unit, a positive maximum wait, and
// targets that a finite number of agents can meet.
#pragma once

#include "numerics/inputs.h"

namespace keln {

inline constexpr Rules kLwtmWhole{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},       {In::ITVL, AtLeast(1)},
                                  {In::MXWT, Above(0)},         {In::TGTM, AtLeast(0)},       {In::AGTS, AtLeast(0)},
                                  {In::TGPC, Between(0, 99.9)}, {In::TGLS, Between(0, 99.9)}};

inline constexpr Rules kLwtmFrac{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},       {In::ITVL, AtLeast(1)},
                                 {In::MXWT, Above(0)},         {In::TGTM, AtLeast(0)},       {In::AGFR, AtLeast(0)},
                                 {In::TGPC, Between(0, 99.9)}, {In::TGLS, Between(0, 99.9)}};

// Shrinkage: unaccounted time from 0 up to (not including) the whole hour, which no finite virtual rate can
// fill once calls can overflow.
inline constexpr Rules kLwtmShrk{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},       {In::ITVL, AtLeast(1)},
                                 {In::MXWT, Above(0)},         {In::TGTM, AtLeast(0)},       {In::AGTS, AtLeast(0)},
                                 {In::TGPC, Between(0, 99.9)}, {In::TGLS, Between(0, 99.9)}, {In::UMPH, {0, 60, false, true}}};

}  // namespace keln
