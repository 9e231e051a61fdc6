// The input rules of the limited-queue families. Calls shorter than one time unit are refused in every
// variant; targets are percentages.
#pragma once

#include "numerics/inputs.h"

namespace keln {

inline constexpr Rules kLqszWhole{{In::CDUR, AtLeast(1)},      {In::CRTE, AtLeast(0)},      {In::ITVL, AtLeast(1)},
                                  {In::TGTM, AtLeast(0)},      {In::TGLS, Between(0, 100)}, {In::TGPC, Between(0, 100)},
                                  {In::AGTS, AtLeast(0)},      {In::MXQZ, AtLeast(0)}};

}  // namespace keln
