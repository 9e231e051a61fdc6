// The plan of one interval and the day, over keln01's exports (see plan.h).
#include "plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "keln01.h"
#include "keln01_table.h"

namespace keln::cli {

int32_t ScheduledAgents(int32_t required, double shrinkage_percent) {
    double q = required / (1 - shrinkage_percent / 100);
    double whole = std::round(q);
    if (std::fabs(q - whole) <= 1e-9 * std::max(1.0, whole)) return static_cast<int32_t>(whole);
    return static_cast<int32_t>(std::ceil(q));
}

bool PlanModelBuilt(const PlanTargets& t) {
    return t.patience ? (t.exact ? KELN_BUILT_Erla : KELN_BUILT_Nmkc) : KELN_BUILT_Elgc;
}

namespace {

// What the required agents of one interval give.
struct Measures {
    double sl = kNotMeasured, asa = kNotMeasured, occupancy = kNotMeasured, abandoned = kNotMeasured;
};

// The abandoned-calls model of a plan with a patience, exact (Erlang A) or Nomek-C: both families take the
// same arguments. Null where this build of the library lacks the model.
struct AbandoningCalls {
    int32_t(KELN_CALL* agents)(double, double, double, double, double, double, int32_t*) = nullptr;
    void(KELN_CALL* perf)(double, double, double, double, double, int32_t, double*, double*, double*, double*,
                          double*, double*, double*, double*, double*, double*, double*, double*,
                          int32_t*) = nullptr;
};
AbandoningCalls Abandoning([[maybe_unused]] bool exact) {
#if KELN_BUILT_Erla
    if (exact) return {&ErlaAgtsSlvl, &ErlaPerf};
#endif
#if KELN_BUILT_Nmkc
    if (!exact) return {&NmkcAgtsSlvl, &NmkcPerf};
#endif
    return {};
}

// The two calls a plan makes of its model: the agents for a service level, and the performance record at a
// number of agents. Each returns the library's code.
class Model {
public:
    Model(const PlanTargets& t, const PlanRow& row) : t_(t), row_(row) {}

    int32_t AgentsForServiceLevel(const ServiceTarget& sl, int32_t& agents) const {
        int32_t code = KELN_OK;
        if (t_.patience) {
            if (const AbandoningCalls a = Abandoning(t_.exact); a.agents)
                agents = a.agents(row_.aht, row_.calls, t_.interval, *t_.patience, sl.percent, sl.seconds, &code);
        } else {
#if KELN_BUILT_Elgc
            agents = ElgcAgtsSlvl(row_.aht, row_.calls, t_.interval, sl.percent, sl.seconds, &code);
#endif
        }
        return code;
    }

    int32_t Measure(int32_t agents, Measures& m) const {
        // Without a service-level target the answer time only feeds a measure that is not shown.
        const double tgtm = t_.sl ? t_.sl->seconds : 0.0;
        double elgs = 0, cofu = 0, cutl = 0, cimd = 0, cslv = 0, clte = 0, atme = 0, dlay = 0, qsze = 0;
        int32_t code = KELN_OK;
        if (t_.patience) {
            if (const AbandoningCalls a = Abandoning(t_.exact); a.perf) {
                double cabn = 0, cabw = 0, tabd = 0;
                a.perf(row_.aht, row_.calls, t_.interval, *t_.patience, tgtm, agents, &elgs, &cofu, &cutl, &cimd,
                       &cslv, &clte, &cabn, &cabw, &atme, &dlay, &tabd, &qsze, &code);
                m.abandoned = cabn;
            }
        } else {
#if KELN_BUILT_Elgc
            ElgcPerf(row_.aht, row_.calls, t_.interval, tgtm, agents, &elgs, &cofu, &cutl, &cimd, &cslv, &clte,
                     &atme, &dlay, &qsze, &code);
#endif
        }
        if (code != KELN_OK) return code;
        m.sl = cslv;
        m.asa = atme;
        m.occupancy = cutl;
        return KELN_OK;
    }

private:
    const PlanTargets& t_;
    const PlanRow& row_;
};

// The fewest agents for which `meets` holds, counting up in growing steps and then halving; `meets` must
// hold for every count above one that meets it, and never for none. Nothing when `meets` reports a
// failure or no 32-bit count meets it.
template <class Meets>
std::optional<int32_t> FewestAgents(Meets meets) {
    int64_t low = 0, high = 1, step = 1;
    for (;;) {
        std::optional<bool> m = meets(static_cast<int32_t>(high));
        if (!m) return std::nullopt;
        if (*m) break;
        low = high;
        step *= 2;
        high += step;
        if (high > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    while (low + 1 < high) {
        int64_t mid = (low + high) / 2;
        std::optional<bool> m = meets(static_cast<int32_t>(mid));
        if (!m) return std::nullopt;
        (*m ? high : low) = mid;
    }
    return static_cast<int32_t>(high);
}

// The fewest agents whose measure (picked by `pick`) is at most `limit`; a count that overloads the queue
// meets no target. Nothing, with the library's code, when the search cannot finish.
template <class Pick>
std::optional<int32_t> AgentsForLimit(const Model& model, Pick pick, double limit, int32_t& code) {
    code = KELN_OK;
    auto found = FewestAgents([&](int32_t n) -> std::optional<bool> {
        Measures m;
        int32_t c = model.Measure(n, m);
        if (c == KELN_OVERLOADED) return false;
        if (c != KELN_OK) {
            code = c;
            return std::nullopt;
        }
        return pick(m) <= limit;
    });
    if (!found && code == KELN_OK) code = KELN_ITERATIONS_EXCEEDED;  // no 32-bit count meets it
    return found;
}

std::string Shortest(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

PlanFailure PlanInterval(const PlanTargets& t, PlanRow& row) {
    if (row.calls == 0) return {};  // no calls, no agents; the measures stay blank
    const Model model(t, row);
    int32_t agents = 0, code = KELN_OK;
    if (t.sl) {
        code = model.AgentsForServiceLevel(*t.sl, agents);
        if (code != KELN_OK) return {PlanFailure::kServiceLevel, code};
    }
    if (t.asa) {
        auto n = AgentsForLimit(model, [](const Measures& m) { return m.asa; }, *t.asa, code);
        if (!n) return {PlanFailure::kAsa, code};
        agents = std::max(agents, *n);
    }
    if (t.occupancy) {
        auto n = AgentsForLimit(model, [](const Measures& m) { return m.occupancy; }, *t.occupancy, code);
        if (!n) return {PlanFailure::kOccupancy, code};
        agents = std::max(agents, *n);
    }
    row.agents = agents;
    row.scheduled = t.shrinkage ? ScheduledAgents(agents, *t.shrinkage) : agents;
    Measures m;
    code = model.Measure(agents, m);
    if (code != KELN_OK) return {PlanFailure::kMeasures, code, agents};
    row.sl = m.sl, row.asa = m.asa, row.occupancy = m.occupancy, row.abandoned = m.abandoned;
    return {};
}

std::string FailureText(const PlanFailure& f, const PlanTargets& t) {
    std::string why = keln_code_text(f.code);
    switch (f.step) {
        case PlanFailure::kNone: return {};
        case PlanFailure::kServiceLevel:
            return "agents for " + Shortest(t.sl->percent) + " % in " + Shortest(t.sl->seconds) + " s: " + why;
        case PlanFailure::kAsa: return "agents for the ASA target: " + why;
        case PlanFailure::kOccupancy: return "agents for the occupancy cap: " + why;
        case PlanFailure::kMeasures: return "measures at " + std::to_string(f.agents) + " agents: " + why;
    }
    return why;
}

}  // namespace keln::cli
