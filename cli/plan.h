// The staffing plan behind `keln plan`, apart from its command line: for each interval the fewest agents
// that meet every target, the agents to schedule after shrinkage, and what the required agents give; then
// the day in a few numbers.
//
// The keln tool and the Python package both plan through here (the library keln_plan), so a plan made in a
// notebook and one made in a shell script agree to the last digit. An interval is planned by calls to
// keln01's exports alone, with nothing shared between calls: any number of threads may plan at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace keln::cli {

// A duration in seconds: "240", "240s", "4m", "4min", "1.5h". Nothing when the text is not one. (Reading
// the command line, this and ParseServiceTarget live with the command, in keln_cli_core.)
std::optional<double> ParseDuration(std::string_view text);

struct ServiceTarget {
    double percent = 0;  // of calls answered within `seconds`
    double seconds = 0;
    bool bare_percent = true;  // written without '%'
};
// "80/20", "80%/20s", "90/15s". Nothing when the text is not one.
std::optional<ServiceTarget> ParseServiceTarget(std::string_view text);

// The agents to schedule so that `required` are on the phones when `shrinkage_percent` of paid time is
// lost: required / (1 - shrinkage), rounded up. A quotient that is whole up to rounding error (7 / 0.7)
// is not rounded up to the next agent.
int32_t ScheduledAgents(int32_t required, double shrinkage_percent);

// What a plan aims at. The caller has checked the values (a target above 0, shrinkage below 100 %, ...)
// and that at least one of `sl` and `asa` is given.
struct PlanTargets {
    std::optional<ServiceTarget> sl;
    std::optional<double> asa;        // average speed of answer at most this many seconds
    std::optional<double> occupancy;  // occupancy cap, %
    std::optional<double> shrinkage;  // % of paid time off the phones
    std::optional<double> patience;   // callers' average patience, seconds: abandonment
    bool exact = false;               // with patience: Erlang A, the exact queue, instead of Nomek-C
    double interval = 0;              // interval length, seconds
};

// Erlang C, or an abandoned-calls model when the callers' patience is given (Nomek-C, or Erlang A when
// `exact`): whether this build of keln01 provides the one the targets need.
bool PlanModelBuilt(const PlanTargets& t);

inline constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

// One interval: the forecast (calls, handle time in seconds) in, the plan out. The measures stay
// kNotMeasured in an interval without calls, and `abandoned` without patience.
struct PlanRow {
    double calls = 0, aht = 0;
    int32_t agents = 0, scheduled = 0;
    double sl = kNotMeasured, asa = kNotMeasured, occupancy = kNotMeasured, abandoned = kNotMeasured;
};

// Why an interval has no plan: the step that failed and the library's code.
struct PlanFailure {
    enum Step { kNone, kServiceLevel, kAsa, kOccupancy, kMeasures };
    Step step = kNone;
    int32_t code = 0;  // a keln01 error code
    int32_t agents = 0;  // kMeasures: the agents whose measures failed
};

// Fills the plan of one interval. A failure leaves the row's plan unfinished; a day with such a row is no
// plan at all, since its totals would understate the day.
PlanFailure PlanInterval(const PlanTargets& t, PlanRow& row);

// "agents for 80 % in 20 s: Overloaded", "measures at 41 agents: Internal error".
std::string FailureText(const PlanFailure& f, const PlanTargets& t);

// The day: calls, agent-hours (agents x interval length), service level, ASA and abandonment weighted by
// each interval's calls (kNotMeasured without calls), and the first interval with the most agents.
struct PlanDay {
    double calls = 0, hours_required = 0, hours_scheduled = 0;
    double sl = kNotMeasured, asa = kNotMeasured, abandoned = kNotMeasured;
    std::size_t peak = 0;
};

// `rows` is any sequence of PlanRow (or of what derives from it), planned without failure.
template <class Rows>
PlanDay Summarise(const Rows& rows, const PlanTargets& t) {
    PlanDay d;
    double w_sl = 0, w_asa = 0, w_ab = 0;
    std::size_t i = 0;
    int32_t peak_agents = 0;
    for (const PlanRow& r : rows) {
        d.calls += r.calls;
        d.hours_required += r.agents * t.interval / 3600;
        d.hours_scheduled += r.scheduled * t.interval / 3600;
        if (r.calls > 0) {
            w_sl += r.calls * r.sl;
            w_asa += r.calls * r.asa;
            w_ab += r.calls * r.abandoned;
        }
        if (i == 0 || r.agents > peak_agents) d.peak = i, peak_agents = r.agents;
        ++i;
    }
    if (d.calls > 0) d.sl = w_sl / d.calls, d.asa = w_asa / d.calls, d.abandoned = w_ab / d.calls;
    return d;
}

// The names a forecast's columns go by, letter case and blanks around them ignored: the calls, the handle
// time, and the interval's label (which may also be any other first column).
inline constexpr std::string_view kCallColumns[] = {"calls", "crte", "volume", "offered", "contacts"};
inline constexpr std::string_view kAhtColumns[] = {"aht",           "cdur",          "handle time",
                                                   "handle_time",   "handling time", "duration"};
inline constexpr std::string_view kLabelColumns[] = {"interval", "time", "period", "start"};

}  // namespace keln::cli
