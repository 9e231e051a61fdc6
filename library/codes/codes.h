// Error codes, limit codes and constants shared by every model routine and technique, from the one table of
// codes (keln01_codes.def). The public header carries the same values under KELN_-prefixed names for C
// callers; the library's own code uses these.
#pragma once

#include <cstdint>
#include <initializer_list>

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

// The one result type inside the library: a value and the library's own code. Everything below the exported
// wrappers that can fail returns one (an agent count travels as its exact double); a failing step returns its
// code with value 0, and whoever receives it stops there and passes it on.
struct Result {
    double value = 0;
    int32_t code = OK;
    constexpr bool ok() const { return code == OK; }
};
constexpr Result Fail(int32_t code) { return {0, code}; }

// A fault: the routine could not compute what it was asked for (input out of range, an arithmetic fault, a
// search or series at its bound). ZERO_ZERO and OVERLOADED are no faults but states of the queue, which a
// performance record reports with what it could compute.
inline constexpr bool IsFault(int32_t code) { return code != OK && code != ZERO_ZERO && code != OVERLOADED; }

// A performance record: `body()` writes the outputs and returns the record's code. Every output is 0 on entry
// and again after a fault, whichever step of the body found it. Returns the code.
template <class Body>
int32_t FaultClearedRecord(std::initializer_list<double*> outputs, Body body) {
    for (double* p : outputs) *p = 0;
    const int32_t code = body();
    if (IsFault(code))
        for (double* p : outputs) *p = 0;
    return code;
}

// The margin by which the agents must exceed the offered traffic before a queue counts as stable.
inline constexpr double TRAFFIC_DELTA = 0.0001;

}  // namespace keln
