// What every model's routines share around its formulas, written once: the start of every measure (traffic,
// no traffic, no agents, an unstable queue), a checked routine's shape (rules once, then raw work), and the
// hand-over of a Result to the exported calling convention (a value and ECDE, or an agent count).
//
// How a model uses this: its folder's model.h describes the model once — its input rules per family, whether
// its queue must be stable, its raw whole-agent evaluations returning Result for checked inputs — and its
// routines.cpp defines the table's routines as short compositions of these pieces with the fractional
// (variants/fractional.h), shrinkage (variants/shrinkage.h) and limits (variants/limits.h) adapters. Probes of
// searches, interpolation points and shrinkage steps call the raw evaluations: rules run once per call.
#pragma once

#include <cmath>
#include <cstdint>

#include "codes/codes.h"
#include "numerics/inputs.h"
#include "numerics/traffic.h"

namespace keln {

// Whether a model's queue needs the agents to exceed the traffic (by TRAFFIC_DELTA) to reach a steady state.
enum class Stability { ANY_LOAD, NEEDS_MARGIN };

// A measure at `agents` (whole or fractional) for checked inputs: INTERNAL_ERROR when the traffic leaves the
// double range, ZERO_ZERO with neither agents nor traffic, OVERLOADED for a queue that needs the margin and
// lacks it, 0 without traffic; otherwise `measure()`, a Result.
template <class Measure>
Result AtAgents(const Query& q, double agents, Stability stability, Measure measure) {
    const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
    const double ELGS = offered.value;
    if (!offered.ok()) return Fail(INTERNAL_ERROR);
    if (agents <= 0 && ELGS <= 0) return Fail(ZERO_ZERO);
    if (stability == Stability::NEEDS_MARGIN && agents <= ELGS + TRAFFIC_DELTA) return Fail(OVERLOADED);
    if (ELGS <= 0) return {0, OK};
    return measure();
}

// The query with `rate` more calls per interval: the real calls and the virtual ones of shrinkage together.
inline Query WithCalls(Query q, double rate) {
    q.CRTE += rate;
    return q;
}

// A Result handed to a routine of the exported convention: its value, its code in ECDE.
inline double Deliver(Result r, int32_t* ECDE) {
    *ECDE = r.code;
    return r.value;
}
// An agent count handed over: 0 agents with any code but OK.
inline int32_t DeliverAgents(Result r, int32_t* ECDE) {
    *ECDE = r.code;
    return r.ok() ? static_cast<int32_t>(r.value) : 0;
}

// The start every agent search shares, for checked inputs: INTERNAL_ERROR when the traffic leaves the double
// range, 0 agents without traffic, otherwise `search()`, a Result (0 agents with any code but OK).
template <class Search>
Result AgentsAtTraffic(const Query& q, Search search) {
    const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
    const double ELGS = offered.value;
    if (!offered.ok()) return Fail(INTERNAL_ERROR);
    if (ELGS == 0) return {0, OK};
    return search();
}

}  // namespace keln
