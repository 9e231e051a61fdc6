// What the commands share: the catalogue seen by name, option parsing and the message conventions.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/calculator.h"
#include "catalogue/catalogue.h"
#include "catalogue/queries.h"
#include "cli.h"

namespace keln::cli {

// ---- Messages: one line each, "keln: ..." on standard error. ----

int UsageError(const Streams& io, std::string_view message);  // prints, returns kExitUsage
void Warn(const Streams& io, std::string_view message);

// ---- The catalogue by name ----

// The entry of a function name, letter case ignored; 0 after reporting the closest name when none.
int32_t FindEntry(const Streams& io, std::string_view name);
// The same, and the entry must be callable in this build of keln01; 0 after reporting why not. Warns of a
// placeholder, which can be called but computes nothing.
int32_t FindCallableEntry(const Streams& io, std::string_view name);
// A parameter row's input range as `model` reads it, e.g. "0 to 3600"; empty when the row has none.
std::string RangeText(keln::wiz::TQUEUEMODEL model, int32_t row);

// ---- Argument values ----

// Values given for a function's inputs, by position in CalcLayout::inputs.
struct Given {
    bool set = false;
    double value = 0.0;  // in the parameter's unit (seconds, %); an integer input's value is whole
    std::string text;    // as given, blanks trimmed
};

// Takes one ARG=VALUE for an input of layout's entry into `given`. The value may carry its unit (CDUR=4m,
// TGPC=80%). Reports a usage error and returns false for anything but a known input given once with a
// number of its kind; a doubtful value (see Doubt) is only a warning, since the library decides what it
// accepts, and is also added to `warnings` when given.
bool TakeAssignment(const Streams& io, const wiz::CalcLayout& layout, std::string_view assignment,
                    std::vector<Given>& given, std::vector<std::string>* warnings = nullptr);
// What an unknown argument name may mean among the inputs of `layout` marked in `open`: the argument a
// planner's word stands for ("aht", "handle time", "shrinkage", ...) with what it holds and its unit, else
// the closest spelling. "CDUR (average handle time, in seconds)", "TGPC (...) or TGTM (...)", "CRTE"; empty
// when nothing fits.
std::string MeantArgument(std::string_view typed, const wiz::CalcLayout& layout, const std::vector<bool>& open);
// The argument a planner's word stands for in any function, with what it holds: "UMPH (shrinkage as
// unaccounted minutes per hour: 30 % is 18)"; empty for any other word.
std::string PlannerArgument(std::string_view typed);

// The output of `layout` a planner's word or a slip of spelling stands for: "CSLV (% calls answered within
// target)" for "SL", "ATME" for "ATEM"; empty when nothing fits.
std::string MeantOutput(std::string_view typed, const wiz::CalcLayout& layout);

// Writes the given values into their slots; the others keep what they hold.
void StoreGiven(const wiz::CalcLayout& layout, const std::vector<Given>& given);

// ---- Options ----

struct Option {
    std::string_view name;  // "--json"
    bool takes_value = false;
};

struct ParsedArgs {
    std::vector<std::string_view> positional;
    std::vector<std::pair<std::string_view, std::string_view>> options;  // name, value ("" for flags)
    bool help = false;

    bool Has(std::string_view name) const;
    std::optional<std::string_view> Value(std::string_view name) const;
    std::vector<std::string_view> Values(std::string_view name) const;  // of a repeatable option
};

// Parses options anywhere among the arguments ("--" ends them; "-" is a positional argument). On an
// unknown or incomplete option reports it and returns nothing.
std::optional<ParsedArgs> ParseArgs(const Streams& io, std::span<const std::string> args,
                                    std::span<const Option> known);

// ---- Files ----

// --decimal C, the decimal separator of the input file: '.' or ','; 0 when not given. Reports anything else
// and returns false.
bool TakeDecimalOption(const Streams& io, const ParsedArgs& parsed, char& decimal);
// The decimal separator a file is read with: the option's, else decimal commas in a ';'-separated file (as
// spreadsheets write them where the comma is the decimal separator) and points in any other.
char FileDecimal(char option, char delimiter);

// ---- The commands; args exclude the command name. ----

int ListCommand(std::span<const std::string> args, const Streams& io);
int DescribeCommand(std::span<const std::string> args, const Streams& io);
int CallCommand(std::span<const std::string> args, const Streams& io);
int BatchCommand(std::span<const std::string> args, const Streams& io);
int CodeCommand(std::span<const std::string> args, const Streams& io);
int VersionCommand(std::span<const std::string> args, const Streams& io);
std::string_view PlanHelp();
std::string_view SweepHelp();
int PlanCommand(std::span<const std::string> args, const Streams& io);
int SweepCommand(std::span<const std::string> args, const Streams& io);

}  // namespace keln::cli
