// Agent counts under limits, for any model's …Lmts search: minimum and maximum agents (MNAG/MXAG whole,
// MNAF/MXAF fractional) and minimum and maximum % utilisation (MNAU/MXAU); a limit of 0 is no limit, except in
// the ordering checks, where it takes part as the number 0.
//
// How a model uses this:
//   1. CheckLimitOrder before it examines its own inputs: a negative limit, a minimum utilisation above 100, or
//      a minimum above its maximum is INVALID_INPUT with the limit code that says which.
//   2. Its own checks and the unconstrained search, then ApplyLimits with the count found and the load the
//      utilisation is measured against (the utilisation of n agents is load * 100 / n: the offered traffic
//      plus the stability margin for a queue that must be stable, the carried traffic where calls abandon).
//      LimitStyle holds where the models differ: whether a maximum below the load is infeasible, how a count
//      moved to meet a utilisation limit is rounded, whether the utilisation tests look at the count as found
//      or as moved by the agent limits, and whether the result is raised to the load.
#pragma once

#include <cmath>
#include <cstdint>

#include "codes/codes.h"
#include "numerics/numerics.h"

namespace keln {

struct AgentLimits {
    double min_agents, max_agents, min_util, max_util;
};

struct LimitVerdict {
    int32_t rcde;  // a LimitCode, NO_LIMIT_PROBLEM when the limits pass
    int32_t code;  // OK, INVALID_INPUT, INFEASIBLE_CASE, or INTERNAL_ERROR
};

// The ordering checks, first hit wins. Limits that are not finite numbers are INVALID_INPUT with no limit code.
inline LimitVerdict CheckLimitOrder(const AgentLimits& l) {
    if (!finite_all(l.min_agents, l.max_agents, l.min_util, l.max_util)) return {NO_LIMIT_PROBLEM, INVALID_INPUT};
    if (l.min_agents < 0 || l.max_agents < 0 || l.min_util < 0 || l.max_util < 0)
        return {NEGATIVE_LIMIT, INVALID_INPUT};
    if (l.min_util > 100) return {MINPCT_GT_100, INVALID_INPUT};
    if (l.min_agents > l.max_agents) return {MINAG_GT_MAXAG, INVALID_INPUT};
    if (l.min_util > l.max_util) return {MINAU_GT_MAXAU, INVALID_INPUT};
    return {NO_LIMIT_PROBLEM, OK};
}

enum class Rounding { NONE, CEIL, FLOOR };

struct LimitStyle {
    bool max_below_load_infeasible;  // MXAG below the load is MAXAG_LT_REQDAG
    Rounding raise_to_min_util;      // a count raised to meet MNAU ...
    Rounding lower_to_max_util;      // ... or lowered to meet MXAU, rounded so
    bool util_tests_on_found;        // utilisation tested at the count found, not the count the agent limits left
    bool zero_count_is_fault;        // a count of 0 under a utilisation limit: INTERNAL_ERROR, else no test
    bool at_least_load;              // a result below the load is raised to it
};

struct LimitedAgents {
    double agents;
    LimitVerdict verdict;
};

// The count `found` moved into the limits: feasibility checks first (first hit wins, each INFEASIBLE_CASE with
// result 0), then the agent limits, then the utilisation limits, so that utilisation wins where both apply.
inline LimitedAgents ApplyLimits(double found, double load, const AgentLimits& l, const LimitStyle& style) {
    const auto infeasible = [](int32_t rcde) { return LimitedAgents{0, {rcde, INFEASIBLE_CASE}}; };
    if (style.max_below_load_infeasible && l.max_agents < load) return infeasible(MAXAG_LT_REQDAG);
    if (l.min_agents > 0 && l.min_util > 0 && l.min_util > load * 100 / l.min_agents)
        return infeasible(MINAG_CONFLICT_MINAU);
    if (l.max_agents > 0 && l.max_util > 0 && l.max_util < load * 100 / l.max_agents)
        return infeasible(MAXAG_CONFLICT_MAXAU);
    double r = found;
    if (l.min_agents > 0 && r < l.min_agents) r = l.min_agents;
    if (l.max_agents > 0 && r > l.max_agents) r = l.max_agents;
    const bool util_limits = l.min_util > 0 || l.max_util > 0;
    const double tested = style.util_tests_on_found ? found : r;
    if (util_limits && tested <= 0) {
        if (style.zero_count_is_fault) return {0, {NO_LIMIT_PROBLEM, INTERNAL_ERROR}};
    } else {
        const auto rounded = [](double x, Rounding how) {
            return how == Rounding::CEIL ? Ceil(x) : how == Rounding::FLOOR ? Floor(x) : x;
        };
        if (l.min_util > 0 && load * 100 / (style.util_tests_on_found ? found : r) < l.min_util)
            r = rounded(load * 100 / l.min_util, style.raise_to_min_util);
        if (l.max_util > 0 && load * 100 / (style.util_tests_on_found ? found : r) > l.max_util)
            r = rounded(load * 100 / l.max_util, style.lower_to_max_util);
    }
    if (style.at_least_load && r < load) r = load;
    return {r, {NO_LIMIT_PROBLEM, OK}};
}

// The whole …Lmts procedure around any model's agent search: the limits' own order (CheckLimitOrder) before
// anything else, then the model's rules (`admits()`), then the unconstrained search (`search()`, a Result),
// whose count is moved into the limits (ApplyLimits) with utilisation measured against `load(found)`. The
// limit code goes to RCDE; the result is the count with its code (0 with any code but OK).
template <class AdmitsFn, class Search, class Load>
Result SearchWithinLimits(const AgentLimits& limits, const LimitStyle& style, int32_t* RCDE, AdmitsFn admits,
                          Search search, Load load) {
    const LimitVerdict order = CheckLimitOrder(limits);
    *RCDE = order.rcde;
    if (order.code != OK) return Fail(order.code);
    if (!admits()) return Fail(INVALID_INPUT);
    const Result found = search();
    if (!found.ok()) return Fail(found.code);
    const LimitedAgents limited = ApplyLimits(found.value, load(found.value), limits, style);
    *RCDE = limited.verdict.rcde;
    return {limited.agents, limited.verdict.code};
}

}  // namespace keln
