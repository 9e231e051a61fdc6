// Pieces of `keln plan` that stand on their own: reading targets and durations from the command line, and
// turning required agents into scheduled agents.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace keln::cli {

// A duration in seconds: "240", "240s", "4m", "4min", "1.5h". Nothing when the text is not one.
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

}  // namespace keln::cli
