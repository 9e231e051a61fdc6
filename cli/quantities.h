// What the values the tool reads and writes stand for: the unit of every parameter, values written with
// their unit ("4m", "80%"), and the one set of rules by which every command doubts a value it will compute
// with all the same. A planner's slip (15 meaning minutes, 0.3 meaning 30 %) gives a plan that looks as
// sound as any other; only a warning that names the value tells them apart.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "text.h"

namespace keln::cli {

enum class Unit { kNone, kSeconds, kPercent, kMinutesPerHour, kCalls, kAgents, kErlangs, kAttempts, kRatio };

// The unit of a parameter by name, letter case ignored: inputs (CDUR seconds, TGPC percent, UMPH minutes an
// hour, ...), the measures of keln01_measures.def, and the agent counts the searches return. kNone for
// the codes and for names it does not know.
Unit ParameterUnit(std::string_view name);
// After a number: " s", " %", " calls", " agents", ...; empty for kNone.
std::string_view UnitSuffix(Unit u);
// The quantity an axis measures in that unit: "seconds", "percent", "calls", ...
std::string_view UnitAxis(Unit u);

// What an output shows, in words with its unit, for a chart's legend: "% calls answered within target",
// "average answer time, all calls (s)". The measure's meaning where keln01_measures.def has one, else the
// parameter's explanation.
std::string MeasureName(std::string_view name);

// A value read with its unit: seconds take s, sec, m, min or h after the number ("240", "4m", "1.5 h"),
// percentages take '%'; other units take nothing. `bare` tells whether no unit was written.
struct Reading {
    double value = 0;
    bool bare = true;
};
NumberError ParseValue(std::string_view text, Unit unit, const NumberStyle& style, Reading& out);
inline NumberError ParseValue(std::string_view text, Unit unit, Reading& out) {
    return ParseValue(text, unit, NumberStyle{}, out);
}

// Nomek-C, the approximate abandoned-calls model, computes with a patience of at least this many time units
// (seconds here): keln01 raises any lower TLCE to it, and its header does not say so. Erlang A has no floor.
inline constexpr double kPatienceFloor = 10;

// What makes a value doubtful, as a phrase to follow what was given ("TGPC=0.8 " + phrase), or empty:
//   - a bare value far more likely meant in another unit: an interval (ITVL) under 60 seconds; a share of
//     100 % (TGPC, MXAU, MNAU, or "shrinkage", which the plan reads as a percentage) of 1 or less; UMPH of
//     1 or less, unaccounted minutes that read like a fraction;
//   - a patience (TLCE) below the floor Nomek-C raises it to, when `model` is Nomek-C;
//   - a value outside the catalogue's range of the parameter, as `model` reads it (ParmMinFor).
// `name` is a parameter name, or "shrinkage"; the first rule that applies speaks.
std::string Doubt(std::string_view name, const Reading& r, keln::wiz::TQUEUEMODEL model);

}  // namespace keln::cli
