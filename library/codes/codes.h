// Error codes, limit codes and constants shared by every model routine. The public header carries the same
// values under KELN_-prefixed names for C callers; the library's own code uses these.
#pragma once

#include <cstdint>

namespace keln {

enum ErrorCode : int32_t {
    OK = 0,
    ZERO_ZERO = 1,
    OVERLOADED = 2,
    INVALID_INPUT = 3,
    INTERNAL_ERROR = 4,
    ITERATIONS_EXCEEDED = 5,
    INFEASIBLE_CASE = 6,
};

enum LimitCode : int32_t {
    NO_LIMIT_PROBLEM = 0,
    NEGATIVE_LIMIT = 1,
    MINPCT_GT_100 = 2,
    MINAG_GT_MAXAG = 3,
    MINAU_GT_MAXAU = 4,
    MAXAG_LT_REQDAG = 5,
    MINAG_CONFLICT_MINAU = 6,
    MAXAG_CONFLICT_MAXAU = 7,
};

// The margin by which the agents must exceed the offered traffic before a queue counts as stable.
inline constexpr double TRAFFIC_DELTA = 0.0001;

}  // namespace keln
