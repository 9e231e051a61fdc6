// Error codes, limit codes and constants shared by every model routine and technique, from the one table of
// codes (keln01_codes.def). The public header carries the same values under KELN_-prefixed names for C
// callers; the library's own code uses these.
#pragma once

#include <cstdint>

namespace keln {

enum ErrorCode : int32_t {
#define KELN_ERROR_CODE(name, value, text, meaning) name = value,
#include "keln01_codes.def"
};

enum LimitCode : int32_t {
    NO_LIMIT_PROBLEM = 0,
#define KELN_LIMIT_CODE(name, value, text, meaning, error) name = value,
#include "keln01_codes.def"
};

// The margin by which the agents must exceed the offered traffic before a queue counts as stable.
inline constexpr double TRAFFIC_DELTA = 0.0001;

}  // namespace keln
