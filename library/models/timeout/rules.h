// The input rules of the maximum-wait families: calls of at least one time unit, a positive maximum wait, and
// targets that a finite number of agents can meet.
#pragma once

#include "numerics/inputs.h"

namespace keln {

inline constexpr Rules kLwtmWhole{{In::CDUR, AtLeast(1)},       {In::CRTE, AtLeast(0)},       {In::ITVL, AtLeast(1)},
                                  {In::MXWT, Above(0)},         {In::TGTM, AtLeast(0)},       {In::AGTS, AtLeast(0)},
                                  {In::TGPC, Between(0, 99.9)}, {In::TGLS, Between(0, 99.9)}};

}  // namespace keln
