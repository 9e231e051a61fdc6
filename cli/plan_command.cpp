// keln plan: a staffing plan for a day from a forecast of calls per interval, on the command line. This
// file reads the forecast and the targets and writes the plan as a table, CSV, JSON or chart; the plan
// itself (the agents for every target, the scheduled agents, the measures and the day) is plan.cpp's,
// which the Python package shares. It calls the same exports as `keln call`, so the plan agrees with the
// wizard's calculator, and the abandoned-calls model is used as soon as this build of keln01 provides it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <ostream>

#include "calculator/calculator.h"
#include "commands.h"
#include "csv.h"
#include "keln01.h"
#include "plan.h"
#include "quantities.h"
#include "svg.h"
#include "text.h"

namespace keln::cli {

using namespace keln::wiz;

// Reads the text as a value in seconds through ParseValue. Any parse error gives nothing. No range
// is checked here: PlanCommand's own duration reader refuses values that are zero, negative or not
// finite.
std::optional<double> ParseDuration(std::string_view text) {
    Reading r;
    if (ParseValue(text, Unit::kSeconds, r) != NumberError::kOk) return std::nullopt;
    return r.value;
}

// Splits at the first '/'. The left side is read as a percentage and the right side as seconds, so
// "80/20" gives 80 and 20. Text without a slash, or with either side failing to parse, gives
// nothing. The ranges are left to the caller.
std::optional<ServiceTarget> ParseServiceTarget(std::string_view text) {
    auto slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    Reading percent, seconds;
    // Only the first slash splits the text: anything after it, including another slash, belongs to
    // the seconds text and is judged by ParseValue.
    if (ParseValue(text.substr(0, slash), Unit::kPercent, percent) != NumberError::kOk ||
        ParseValue(text.substr(slash + 1), Unit::kSeconds, seconds) != NumberError::kOk)
        return std::nullopt;
    // The bare flag records whether the percentage was written without '%', so that a later doubt
    // about a fraction such as 0.8 can tell "0.8" apart from "0.8%".
    return ServiceTarget{percent.value, seconds.value, percent.bare};
}

namespace {

// Checked before each row is added, so the plan never holds more than this many intervals; the
// next row ends the reading with a usage error.
constexpr std::size_t kMaxIntervals = 100000;  // a year of 5-minute intervals; bounds the memory of a plan
// Shared by refused rows and by intervals the library fails on. Past this count, lines are only
// counted: refused rows end with "... and N more", and failures with their total.
constexpr std::size_t kMaxReported = 20;       // refused rows reported one by one before a count

// A row of the forecast and its plan, with where it came from.
struct Interval : PlanRow {
    // The trimmed text of the label column, or the row's 1-based position among the accepted rows
    // when the forecast has no label column.
    std::string label;
    // The reader's line number of the row, kept so that failures found after all rows are read can
    // still point back into the file.
    long line = 0;
};

// In the table a measure left at kNotMeasured (NaN), as in an interval without calls, shows as "-"
// rather than "nan".
std::string Fixed(double v, int decimals) { return std::isfinite(v) ? FormatFixed(v, decimals) : "-"; }

// In CSV a value that was not measured is an empty field. With --precise the shortest round-trip
// form is written, otherwise a fixed number of decimals.
std::string Number(double v, bool precise, int decimals) {
    if (!std::isfinite(v)) return "";
    return precise ? Shortest(v) : FormatFixed(v, decimals);
}

// JSON has no NaN literal, so a value that was not measured is written as null.
std::string Json(double v) { return std::isfinite(v) ? Shortest(v) : "null"; }

// One output column. The text heading is used for the table and the CSV heading for CSV. `shown`
// hides the column in both, and the order of cols must match the order of the values that cells()
// returns, since both are indexed by the same k.
struct Column {
    std::string_view text_head, csv_head;
    bool shown;
};

// Trims the name and compares it, ignoring case, with each alias, so a header cell " Calls "
// matches "calls".
template <std::size_t N>
bool OneOf(std::string_view name, const std::string_view (&names)[N]) {
    for (std::string_view n : names)
        if (EqualsIgnoreCase(TrimBlanks(name), n)) return true;
    return false;
}

// The model a plan is made with: with the callers' patience Nomek-C, or Erlang A when asked for; Erlang C
// otherwise.
TQUEUEMODEL PlanModel(const PlanTargets& s) { return s.patience ? (s.exact ? MODERLA : MODNMKC) : MODELGC; }

// Names the model and every target the plan was made for, so a chart read on its own says what it shows.
std::string Title(const PlanTargets& s) {
    // The model comes first, then the targets given. For example: "Agents by interval, Erlang C:
    // 80 % in 20 s, ASA 15 s, 30 % shrinkage".
    std::string t = "Agents by interval, ";
    t += s.patience ? std::string("abandoned calls (") + (s.exact ? "Erlang A" : "Nomek-C") + ", patience " +
                          Rounded(*s.patience) + " s)"
                    : std::string("Erlang C");
    // The separator starts as ": " and becomes ", " once a target has been appended, so a colon
    // follows the model and commas separate the targets.
    std::string sep = ": ";
    if (s.sl) t += sep + Rounded(s.sl->percent) + " % in " + Rounded(s.sl->seconds) + " s", sep = ", ";
    if (s.asa) t += sep + "ASA " + Rounded(*s.asa) + " s", sep = ", ";
    if (s.occupancy) t += sep + "occupancy at most " + Rounded(*s.occupancy) + " %", sep = ", ";
    if (s.shrinkage) t += sep + Rounded(*s.shrinkage) + " % shrinkage", sep = ", ";
    return t;
}

// A plan column of the forecast: where it is, what it holds and how its numbers are written.
struct ForecastColumn {
    // Stays -1 until the header names the column. Read_cell is only called for a column whose
    // index is set.
    int index = -1;
    const char* parameter = "";  // the parameter whose rules its values follow
    // The decimal separator and whether the column holds counted values. The calls column is built
    // with true and the handle time with false.
    NumberStyle style;
    // Set after the first warning, so a column with many doubtful values warns just once.
    bool doubted = false;        // a doubtful value has been reported
};

}  // namespace

// The raw string literal has static storage, so the returned view stays valid for the whole
// program.
std::string_view PlanHelp() {
    return R"txt(usage: keln plan [FILE|-] --interval T (--sl P/T | --asa T) [--aht T] [--shrinkage P]
                 [--occupancy P] [--patience T [--model M]] [--decimal C] [--csv | --json] [--precise]
                 [--plot FILE.svg]

Makes a staffing plan from a forecast: a CSV file (standard input for "-" or no file) with one row per
interval. The first row names the columns, letter case ignored:
  calls      calls expected in the interval (also: CRTE, volume, offered, contacts)
  aht        average handle time, when it changes by interval: seconds, or with a unit (also: CDUR,
             handle time)
  interval   the interval's label, e.g. 08:30 (also: time, period, start; or any other first column)
Fields are separated by commas, or by semicolons or tabs when the first row is. A row that is not sound is
reported with its line and column, and no plan is made.

For every interval it finds the fewest agents that meet every target (Erlang C, or the abandoned-calls
model when --patience is given), the agents to schedule, and what the required agents give: service
level, ASA (average speed of answer), occupancy and, with --patience, the % of calls abandoned. Then the
day: calls, agent-hours required and scheduled, service level and ASA weighted by calls, and the peak.

Times are in seconds unless a unit is written: 240, 240s, 4m or 4min, 1h. Percentages are on the 0 to
100 scale, with or without '%': 30 and 30% are 30 %, and 0.3 is 0.3 %.

  --interval T     interval length, in seconds: 1800, 30m, 15m, 1h (required)
  --sl P/T         service level target: P % of calls answered within T seconds, e.g. 80/20
  --asa T          average speed of answer target, in seconds (with --sl: agents meeting both)
  --aht T          handle time of every interval, in seconds, when the forecast has no aht column
  --shrinkage P    % of paid time agents are not on the phones (breaks, training, absence)
  --occupancy P    occupancy cap, in %: at least calls x AHT / interval / (P / 100) agents
  --patience T     callers' average patience, in seconds: abandonment by the Nomek-C model
  --model M        with --patience, the abandoned-calls model: Nmkc (Nomek-C, the default) or Erla
                   (Erlang A, the exact queue: callers ahead of you abandon too; no 10 s patience floor)
  --decimal C      the forecast's decimal separator, '.' or ','; default ',' when its fields are
                   separated by semicolons, else '.'
  --csv, --json    the plan as CSV (the intervals, written with the forecast's separators) or JSON
                   (intervals, day and warnings) instead of a table
  --precise        CSV values in full precision instead of one decimal
  --plot FILE.svg  also draw the agents required and scheduled by interval as an SVG chart

A value more likely meant in another unit (an interval under 60 seconds: minutes?; a shrinkage,
occupancy or service level of 1 or less: a fraction?), or outside the range the wizard allows, is
computed as given and warned of on standard error and in the JSON. A value written like a thousands
group (a thousands separator, or decimals?) is refused: 1,200 where the decimal separator is '.', 1.200
where it is ',', and either among the calls. Write 1200.

Scheduled agents are required / (1 - shrinkage), rounded up, per interval: with 30 % shrinkage, 41 agents on
the phones need 41 / 0.7 = 58.6, so 59 scheduled. This is the planner's rule. The library's own shrinkage
functions (Elgc...Shrk..., argument UMPH) model it differently: absence as virtual calls of the same
duration that keep every agent busy for UMPH minutes of each hour (30 % is UMPH=18), queued with the real
calls; that answers "how many agents, each absent 30 % of the time at random moments". See
"keln describe ElgcShrkAgsl".

Exit status: 0 plan made, 1 the library reported an error for some interval, 2 usage error or a refused row.
)txt";
}

// Runs in this order: options and targets are checked, the header is read, every row is read, and
// planning starts only if no row was refused. Output goes in one format, then the optional chart.
// Returns kExitUsage for a usage error, a refused row, or output that cannot be written;
// kExitLibraryError when any interval fails; kExitOk otherwise.
int PlanCommand(std::span<const std::string> args, const Streams& io) {
    // The flag marks the options that take a value; --csv, --json and --precise stand alone.
    static constexpr Option kOptions[] = {
        {"--sl", true},       {"--asa", true},      {"--occupancy", true}, {"--shrinkage", true},
        {"--patience", true}, {"--aht", true},      {"--interval", true},  {"--csv", false},
        {"--json", false},    {"--precise", false}, {"--plot", true},      {"--decimal", true},
        {"--model", true},
    };
    // ParseArgs reports its own error, so an empty result only needs the exit code.
    auto parsed = ParseArgs(io, args, kOptions);
    if (!parsed) return kExitUsage;
    // At most one positional argument: the forecast file, or "-" for standard input.
    if (parsed->positional.size() > 1) return UsageError(io, "usage: keln plan [FILE|-] --interval T --sl P/T ...");
    if (parsed->Has("--csv") && parsed->Has("--json")) return UsageError(io, "--csv and --json exclude each other");
    // Stays 0 when --decimal is not given; FileDecimal then chooses a separator once the delimiter
    // is known.
    char decimal_option = 0;
    if (!TakeDecimalOption(io, *parsed, decimal_option)) return kExitUsage;

    // Every warning goes to standard error at once and, for a JSON plan, into the JSON: a program that reads
    // only the JSON must learn that the plan rests on a doubtful value too.
    std::vector<std::string> warnings;
    // Each warning is printed at once and also kept for the JSON "warnings" array.
    auto warn = [&](const std::string& text) {
        Warn(io, text);
        warnings.push_back(text);
    };
    PlanTargets s;
    // `parameter`: the one whose rules the option's value follows.
    auto doubt = [&](std::string_view option, std::string_view text, std::string_view parameter, const Reading& r) {
        // Doubt is given the model as s stands at the moment of the call, together with the
        // parameter whose rules apply. An empty answer means the value is not doubtful.
        if (std::string d = Doubt(parameter, r, PlanModel(s)); !d.empty())
            warn(std::string(option) + " " + std::string(text) + " " + d);
    };

    // --model only makes sense with --patience. Its names are matched ignoring case: Erla or
    // "Erlang A" sets exact; Nmkc or "Nomek-C" leaves the default; any other name is refused.
    if (auto model = parsed->Value("--model")) {
        if (!parsed->Has("--patience"))
            return UsageError(io, "--model picks the abandoned-calls model: it needs --patience");
        if (EqualsIgnoreCase(*model, "Erla") || EqualsIgnoreCase(*model, "Erlang A"))
            s.exact = true;
        else if (!EqualsIgnoreCase(*model, "Nmkc") && !EqualsIgnoreCase(*model, "Nomek-C"))
            return UsageError(io, "--model " + Quote(*model) + ": a plan with --patience is made with Nmkc (Nomek-C) "
                                  "or Erla (Erlang A)");
    }
    // Exactly one of this option and an aht column must give the handle time; the checks after the
    // header enforce this.
    std::optional<double> aht;  // the handle time of every interval, when the forecast has none
    // An absent option is accepted and leaves `into` untouched. A given value must parse, be
    // finite and be above 0, or a usage error is printed and false returned. A doubtful value is
    // stored anyway and only warned of.
    auto duration = [&](std::string_view option, std::optional<double>& into, std::string_view parameter) {
        auto text = parsed->Value(option);
        if (!text) return true;
        Reading r;
        if (ParseValue(*text, Unit::kSeconds, r) != NumberError::kOk || !std::isfinite(r.value) || r.value <= 0) {
            UsageError(io, std::string(option) + " " + std::string(*text) +
                               ": not a duration above 0 (seconds, or with a unit: 240s, 4m, 1h)");
            return false;
        }
        into = r.value;
        doubt(option, *text, parameter, r);
        return true;
    };
    // The range is low to high inclusive, or with high excluded when high_ok is false. Shrinkage
    // uses the exclusive form because at 100 % ScheduledAgents would divide required by 1 - 1 = 0.
    auto percent = [&](std::string_view option, std::optional<double>& into, double low, double high, bool high_ok,
                       std::string_view parameter) {
        auto text = parsed->Value(option);
        if (!text) return true;
        Reading r;
        if (ParseValue(*text, Unit::kPercent, r) != NumberError::kOk || r.value < low || r.value > high ||
            (!high_ok && r.value == high)) {
            UsageError(io, std::string(option) + " " + std::string(*text) + ": not a percentage from " + Shortest(low) +
                               (high_ok ? " to " : " to below ") + Shortest(high));
            return false;
        }
        into = r.value;
        doubt(option, *text, parameter, r);
        return true;
    };
    // Kept optional so that a missing --interval is reported only after the other options have
    // been checked.
    std::optional<double> interval;
    // The || chain stops at the first false, so only the first bad option is reported. The last
    // argument of each call is the parameter whose rules Doubt applies.
    if (!duration("--interval", interval, "ITVL") || !duration("--aht", aht, "CDUR") ||
        !duration("--asa", s.asa, "TGTM") || !duration("--patience", s.patience, "TLCE") ||
        !percent("--occupancy", s.occupancy, 0, 100, true, "MXAU") ||
        !percent("--shrinkage", s.shrinkage, 0, 100, false, "shrinkage"))
        return kExitUsage;
    // The percent check lets 0 through because its low end is inclusive. A cap of 0 is refused
    // here with its own message.
    if (s.occupancy && *s.occupancy == 0) return UsageError(io, "--occupancy 0: no number of agents is that idle");
    if (auto text = parsed->Value("--sl")) {
        s.sl = ParseServiceTarget(*text);
        // The percentage must be strictly between 0 and 100. The seconds must be finite and not
        // negative, so 0 seconds is accepted.
        if (!s.sl || !(s.sl->percent > 0 && s.sl->percent < 100) || !std::isfinite(s.sl->seconds) || s.sl->seconds < 0)
            return UsageError(io, "--sl " + std::string(*text) +
                                      ": not a service level PERCENT/SECONDS with a percentage above 0 and below 100, "
                                      "such as 80/20");
        // ParseServiceTarget returns only the values, so the Readings are rebuilt here. The
        // seconds are never a bare percentage.
        doubt("--sl", *text, "TGPC", Reading{s.sl->percent, s.sl->bare_percent});
        doubt("--sl", *text, "TGTM", Reading{s.sl->seconds, false});
    }
    // Checked after the option values, so a malformed option is reported before a missing
    // --interval.
    if (!interval) return UsageError(io, "no interval length: give --interval (1800, 30m, 15m, 1h)");
    s.interval = *interval;
    // The occupancy cap alone is not a target: PlanTargets requires --sl or --asa.
    if (!s.sl && !s.asa) return UsageError(io, "no target: give --sl PERCENT/SECONDS (80/20), --asa SECONDS, or both");

    // Checked before the forecast is opened, so a build without the model fails without reading
    // any input.
    if (!PlanModelBuilt(s))
        return UsageError(io, !s.patience ? "this build of keln01 does not provide the Erlang C model"
                              : s.exact ? "--model Erla needs Erlang A, which this build of keln01 does not provide"
                                        : "--patience needs the abandoned-calls model (Nomek-C), which this build of "
                                          "keln01 does not provide");

    // Declared outside the if so that the stream outlives the block while `in` points at it.
    // Binary mode hands the bytes to CsvReader without line-ending translation.
    std::ifstream file;
    std::istream* in = &io.in;
    std::string source = "standard input";
    if (!parsed->positional.empty() && parsed->positional[0] != "-") {
        std::string path(parsed->positional[0]);
        file.open(path, std::ios::binary);
        // errno still holds the cause of the failed open, and strerror turns it into text.
        if (!file) return UsageError(io, "cannot open '" + path + "': " + std::strerror(errno));
        in = &file;
        source = "'" + path + "'";
    }

    // The header: which column holds the calls, the handle time and the interval label.
    CsvReader reader(*in);
    std::vector<std::string_view> fields;
    // Each outcome of the first read is handled. Empty input, a refused first row and a read error
    // all end with a usage error before any row is read.
    switch (reader.Next(fields)) {
        case CsvReader::Result::kRecord: break;
        case CsvReader::Result::kEnd:
            return UsageError(io, "the forecast is empty: the first row must name the columns (interval,calls)");
        case CsvReader::Result::kRefused:
            return UsageError(io, "line " + std::to_string(reader.line()) + ": " + reader.error() +
                                      "; the first row must name the columns");
        case CsvReader::Result::kReadError: return UsageError(io, "cannot read " + source + ": " + reader.error());
    }
    // The delimiter is found from the header row. The decimal separator comes from --decimal, or
    // from the delimiter when the option is absent.
    const char delimiter = reader.delimiter();
    const char decimal = FileDecimal(decimal_option, delimiter);
    // Copied into strings because `fields` is refilled by every later Next call.
    std::vector<std::string> header(fields.begin(), fields.end());
    // Calls are counted: there "1.200" is far more likely a thousands group than 1.2 calls.
    ForecastColumn calls_col{-1, "CRTE", {decimal, true}}, aht_col{-1, "CDUR", {decimal, false}};
    int label_col = -1;
    // Each header cell is tried against the call, handle-time and label aliases, in that order. A
    // second column for a role already taken, such as "calls" beside "volume", is refused.
    for (std::size_t c = 0; c < header.size(); ++c) {
        int* slot = OneOf(header[c], kCallColumns)    ? &calls_col.index
                    : OneOf(header[c], kAhtColumns)   ? &aht_col.index
                    : OneOf(header[c], kLabelColumns) ? &label_col
                                                    : nullptr;
        if (!slot) continue;
        // A non-negative slot means this role already has a column.
        if (*slot >= 0)
            return UsageError(io, "columns '" + header[static_cast<std::size_t>(*slot)] + "' and '" + header[c] +
                                      "' both give the same thing");
        *slot = static_cast<int>(c);
    }
    // The calls column is mandatory. The handle time must come from the column or from --aht, and
    // not from both.
    if (calls_col.index < 0)
        return UsageError(io, "no column of calls in the forecast: name one 'calls' (or CRTE, volume, offered)");
    if (aht_col.index >= 0 && aht)
        return UsageError(io, "the handle time is both the column '" +
                                  header[static_cast<std::size_t>(aht_col.index)] + "' and --aht");
    if (aht_col.index < 0 && !aht)
        return UsageError(io, "no handle time: give an 'aht' column (seconds) or --aht SECONDS");
    // Second pass, left to right. When no label column was named, the first column not used for
    // calls or handle time becomes the label; every further such column is warned of. With
    // "slot,calls,aht,notes", "slot" labels the rows and "notes" draws a warning.
    for (std::size_t c = 0; c < header.size(); ++c) {
        int ci = static_cast<int>(c);
        if (ci == calls_col.index || ci == aht_col.index || ci == label_col) continue;
        if (label_col < 0) {
            label_col = ci;  // an interval label under any other name
            continue;
        }
        warn("column '" + header[c] + "' is not used");
    }

    // The forecast, checked row by row; the plan is made only when every row is sound.
    std::vector<Interval> plan;
    // Every refused row is counted, but only the first kMaxReported are printed.
    std::size_t refused = 0;
    auto refuse = [&](const std::string& where, const std::string& why) {
        if (++refused <= kMaxReported) io.err << "keln: " << where << ": " << why << '\n';
    };
    // Reads one cell into `into`; false after refusing the row. A cell written with the other decimal
    // separator ends the reading: every row of the file is written alike.
    enum class Cell { kOk, kRefused, kStop };
    // Checks come in this order. A cell written with the other decimal separator stops the whole
    // reading. A negative value or any other parse error refuses only this row. On success the
    // value is stored and may warn once per column.
    auto read_cell = [&](ForecastColumn& col, Unit unit, std::string_view label, double& into,
                         std::string& stop) -> Cell {
        const std::size_t c = static_cast<std::size_t>(col.index);
        // Rows whose field count differs from the header's are dropped before this is called, so
        // index c is in range.
        std::string_view text = fields[c];
        const std::string where = "line " + std::to_string(reader.line()) + ", column " + std::to_string(c + 1) +
                                  " (" + header[c] + ")";
        Reading r;
        NumberError err = ParseValue(text, unit, col.style, r);
        if (err == NumberError::kOtherDecimal) {
            stop = where + ": " + Quote(text) + " " + DescribeCell(err, text, col.style);
            return Cell::kStop;
        }
        if (err == NumberError::kOk && r.value < 0) {
            refuse(where, Quote(text) + " is negative");
            return Cell::kRefused;
        }
        if (err != NumberError::kOk) {
            refuse(where, Quote(text) + " " + DescribeCell(err, text, col.style));
            return Cell::kRefused;
        }
        into = r.value;
        // Doubt is asked for every cell, but only the first doubtful value of each column is
        // warned of. The interval's label names it in the warning.
        if (std::string d = Doubt(col.parameter, r, PlanModel(s)); !d.empty() && !col.doubted) {
            col.doubted = true;
            warn("line " + std::to_string(reader.line()) + " (" + std::string(label) + "): " + header[c] + " " +
                 std::string(TrimBlanks(text)) + " " + d + " (reported once per column)");
        }
        return Cell::kOk;
    };
    // A read error abandons the plan; a refused record is counted and skipped, so later rows are
    // still checked and reported.
    for (;;) {
        CsvReader::Result next = reader.Next(fields);
        if (next == CsvReader::Result::kEnd) break;
        if (next == CsvReader::Result::kReadError)
            return UsageError(io, "cannot read " + source + " at line " + std::to_string(reader.line()) + ": " +
                                      reader.error() + "; no plan made");
        if (next == CsvReader::Result::kRefused) {
            refuse("line " + std::to_string(reader.line()), reader.error());
            continue;
        }
        // The field count says nothing when the header has one column, so that case is checked
        // too. A separator from another file style ends the whole plan rather than refusing a
        // single row.
        if (fields.size() != header.size() || header.size() == 1)
            if (char other = ForeignSeparator(fields, delimiter, header.size()))
                return UsageError(io, MixedSeparators(reader.line(), other) + "; no plan made");
        // A record with the wrong number of fields is refused with both counts, for example "3
        // fields where the header has 2".
        if (fields.size() != header.size()) {
            refuse("line " + std::to_string(reader.line()),
                   Counted(static_cast<double>(fields.size()), "field") + " where the header has " +
                       std::to_string(header.size()));
            continue;
        }
        // Checked before the push, which keeps the plan at most kMaxIntervals long.
        if (plan.size() == kMaxIntervals)
            return UsageError(io, "line " + std::to_string(reader.line()) + ": more than " +
                                      std::to_string(kMaxIntervals) + " intervals; plan a shorter period at a time");
        Interval iv;
        iv.line = reader.line();
        iv.label = label_col >= 0 ? std::string(TrimBlanks(fields[static_cast<std::size_t>(label_col)]))
                                  : std::to_string(plan.size() + 1);
        std::string stop;
        // The calls are unitless. The handle time is read only when the calls were accepted, so a
        // row draws at most one refusal. A call count of 0 is allowed: PlanInterval leaves that
        // interval's measures blank.
        Cell got = read_cell(calls_col, Unit::kNone, iv.label, iv.calls, stop);
        if (got == Cell::kOk && aht_col.index >= 0) {
            got = read_cell(aht_col, Unit::kSeconds, iv.label, iv.aht, stop);
            // read_cell rejects only negative values, so a handle time of exactly 0 is refused
            // here.
            if (got == Cell::kOk && iv.aht == 0) {
                const std::size_t c = static_cast<std::size_t>(aht_col.index);
                refuse("line " + std::to_string(iv.line) + ", column " + std::to_string(c + 1) + " (" + header[c] + ")",
                       Quote(fields[c]) + " is not a handle time above 0");
                got = Cell::kRefused;
            }
        } else if (got == Cell::kOk) {
            // Without an aht column, the --aht value serves every row; the header checks guarantee
            // it is set.
            iv.aht = *aht;
        }
        // A stop on either cell ends the reading with a usage error.
        if (got == Cell::kStop) return UsageError(io, stop + "; no plan made");
        // Refused rows are left out, but reading goes on so that every bad row is counted.
        if (got == Cell::kOk) plan.push_back(std::move(iv));
    }
    // Any refused row means no plan. With 25 refused rows, 20 are printed and then "... and 5
    // more".
    if (refused) {
        if (refused > kMaxReported) io.err << "keln: ... and " << refused - kMaxReported << " more\n";
        return UsageError(io,
                          Counted(static_cast<double>(refused), "row") + " of " + source + " refused; no plan made");
    }
    // A header with no rows, or with every row dropped, leaves nothing to plan.
    if (plan.empty()) return UsageError(io, "the forecast has a header but no intervals");

    // Every interval is planned even after a failure, so all failures are counted. Any failure
    // means no output and kExitLibraryError.
    std::size_t failed = 0;
    for (Interval& iv : plan) {
        PlanFailure f = PlanInterval(s, iv);
        if (f.step != PlanFailure::kNone && ++failed <= kMaxReported)
            io.err << "keln: line " << iv.line << " (" << iv.label << "): " << FailureText(f, s) << '\n';
    }
    if (failed) {
        io.err << "keln: the library reported an error for " << Counted(static_cast<double>(failed), "interval")
               << "; no plan made\n";
        return kExitLibraryError;
    }
    // Called only once every interval has been planned without failure, as Summarise requires.
    PlanDay day = Summarise(plan, s);
    bool precise = parsed->Has("--precise");
    // `abandon` adds the abandoned columns and fields; `shrink` adds the scheduled column, which
    // otherwise equals the agents.
    const bool abandon = s.patience.has_value(), shrink = s.shrinkage.has_value();

    // The whole output is built in one string and written once.
    std::string out;
    if (parsed->Has("--json")) {
        // Numbers are written with Shortest, values that were not measured as null, and strings
        // through AppendJsonString.
        out += "{\"targets\":{\"interval\":" + Shortest(s.interval);
        if (s.sl)
            out += ",\"service_level\":{\"percent\":" + Shortest(s.sl->percent) +
                   ",\"seconds\":" + Shortest(s.sl->seconds) + "}";
        if (s.asa) out += ",\"asa\":" + Shortest(*s.asa);
        if (s.occupancy) out += ",\"occupancy\":" + Shortest(*s.occupancy);
        if (shrink) out += ",\"shrinkage\":" + Shortest(*s.shrinkage);
        if (abandon)
            out += std::string(",\"model\":\"") + (s.exact ? "Erla" : "Nmkc") + "\",\"patience\":" + Shortest(*s.patience);
        out += "},\"intervals\":[";
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const Interval& iv = plan[i];
            out += i ? ",{\"interval\":" : "{\"interval\":";
            AppendJsonString(out, iv.label);
            out += ",\"calls\":" + Shortest(iv.calls) + ",\"aht\":" + Shortest(iv.aht) +
                   ",\"agents\":" + std::to_string(iv.agents) + ",\"scheduled\":" + std::to_string(iv.scheduled);
            // service_level appears only with an --sl target. asa and occupancy are always
            // present, as null for an interval without calls.
            if (s.sl) out += ",\"service_level\":" + Json(iv.sl);
            out += ",\"asa\":" + Json(iv.asa) + ",\"occupancy\":" + Json(iv.occupancy);
            if (abandon) out += ",\"abandoned\":" + Json(iv.abandoned);
            out += "}";
        }
        out += "],\"day\":{\"calls\":" + Shortest(day.calls) +
               ",\"agent_hours_required\":" + Shortest(day.hours_required) +
               ",\"agent_hours_scheduled\":" + Shortest(day.hours_scheduled);
        if (s.sl) out += ",\"service_level\":" + Json(day.sl);
        out += ",\"asa\":" + Json(day.asa);
        if (abandon) out += ",\"abandoned\":" + Json(day.abandoned);
        // plan is not empty at this point, so day.peak indexes a real interval: the first one with
        // the most agents.
        out += ",\"peak\":{\"interval\":";
        AppendJsonString(out, plan[day.peak].label);
        out += ",\"agents\":" + std::to_string(plan[day.peak].agents) +
               ",\"scheduled\":" + std::to_string(plan[day.peak].scheduled) + "}},\"warnings\":[";
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            if (i) out += ',';
            AppendJsonString(out, warnings[i]);
        }
        out += "]}\n";
    } else {
        // The order must match the values from cells(). Hidden columns stay in the array so that
        // the indices keep matching.
        const Column cols[] = {
            {"interval", "interval", true},
            {"calls", "calls", true},
            {"AHT s", "aht", true},
            {"agents", "agents", true},
            {"scheduled", "scheduled", shrink},
            {"SL %", "service_level", s.sl.has_value()},
            {"ASA s", "asa", true},
            {"occ %", "occupancy", true},
            {"aband %", "abandoned", abandon},
        };
        // Returns all nine values, hidden ones included; the writers skip columns by their `shown`
        // flag.
        auto cells = [&](const Interval& iv, bool csv) {
            // CSV goes back to the forecast's spreadsheet: its numbers are written with its decimal separator.
            auto local = [&](std::string v) {
                // With ',' as the decimal separator, "12.5" becomes "12,5" in CSV; the table
                // always keeps '.'.
                if (csv && decimal != '.') std::replace(v.begin(), v.end(), '.', decimal);
                return v;
            };
            // CSV uses Number: empty when not measured, full precision with --precise. The table
            // uses Fixed: "-" when not measured. Both default to one decimal.
            auto num = [&](double v) { return local(csv ? Number(v, precise, 1) : Fixed(v, 1)); };
            return std::vector<std::string>{iv.label,
                                            local(Shortest(iv.calls)),
                                            local(Shortest(iv.aht)),
                                            std::to_string(iv.agents),
                                            std::to_string(iv.scheduled),
                                            num(iv.sl),
                                            num(iv.asa),
                                            num(iv.occupancy),
                                            num(iv.abandoned)};
        };
        // The CSV heading and fields are separated by the forecast's own delimiter.
        if (parsed->Has("--csv")) {
            bool first = true;
            for (const Column& c : cols) {
                if (!c.shown) continue;
                if (!first) out += delimiter;
                out += c.csv_head;
                first = false;
            }
            out += '\n';
            for (const Interval& iv : plan) {
                std::vector<std::string> row = cells(iv, true);
                first = true;
                for (std::size_t k = 0; k < row.size(); ++k) {
                    if (!cols[k].shown) continue;
                    if (!first) out += delimiter;
                    AppendCsvField(out, row[k], delimiter);
                    first = false;
                }
                out += '\n';
            }
        } else {
            // Column widths are the longest heading or cell, hidden columns included; those are
            // skipped only when printing.
            std::vector<std::vector<std::string>> rows;
            std::vector<std::size_t> width(std::size(cols));
            for (std::size_t k = 0; k < std::size(cols); ++k) width[k] = cols[k].text_head.size();
            for (const Interval& iv : plan) {
                rows.push_back(cells(iv, false));
                for (std::size_t k = 0; k < width.size(); ++k) width[k] = std::max(width[k], rows.back()[k].size());
            }
            // The label is padded on the right; each other column gets two blanks and left
            // padding. A cell "41" in a width of 6 becomes "      41". Trailing blanks are then
            // trimmed.
            auto line = [&](auto cell) {
                std::string l;
                for (std::size_t k = 0; k < width.size(); ++k) {
                    if (!cols[k].shown) continue;
                    std::string v(cell(k));
                    std::string pad(width[k] - std::min(width[k], v.size()), ' ');
                    l += k == 0 ? v + pad : "  " + pad + v;  // the label left, numbers right
                }
                while (!l.empty() && l.back() == ' ') l.pop_back();
                out += l + '\n';
            };
            line([&](std::size_t k) { return cols[k].text_head; });
            for (const auto& r : rows) line([&](std::size_t k) { return r[k]; });

            const Interval& peak = plan[day.peak];
            out += "\nday: " + Counted(day.calls, "call") + " in " +
                   Counted(static_cast<double>(plan.size()), "interval") + " of " + Rounded(s.interval / 60) + " min\n";
            out += "  required    " + FormatFixed(day.hours_required, 1) + " agent-hours, peak " +
                   Counted(peak.agents, "agent") + " at " + peak.label + '\n';
            if (shrink)
                out += "  scheduled   " + FormatFixed(day.hours_scheduled, 1) + " agent-hours, peak " +
                       Counted(peak.scheduled, "agent") + " (" + Rounded(*s.shrinkage) +
                       " % shrinkage: required / (1 - " + Rounded(*s.shrinkage / 100) + "), rounded up)\n";
            if (s.sl)
                out += "  service     " + Fixed(day.sl, 1) + " % of calls answered within " + Rounded(s.sl->seconds) +
                       " s (weighted by calls)\n";
            out += "  ASA         " + Fixed(day.asa, 1) + " s (weighted by calls)\n";
            if (abandon) out += "  abandoned   " + Fixed(day.abandoned, 1) + " % of calls (weighted by calls)\n";
        }
    }
    io.out << out;
    io.out.flush();
    // Flushed and checked only after the plan has been fully written, so a closed or full output
    // gives kExitUsage.
    if (!io.out) return kExitUsage;  // the caller says that the output could not be written

    // The chart is written after the plan's output, so a failure to write it returns a usage error
    // with the plan already printed. Its x positions are 0 to n-1, named by the interval labels;
    // the scheduled series appears only with shrinkage.
    if (auto path = parsed->Value("--plot")) {
        Chart chart;
        chart.title = Title(s);
        chart.x_label = "interval";
        ChartPanel agents;
        agents.y_label = "agents";
        ChartSeries required{"agents required", {}}, scheduled{"agents scheduled", {}};
        for (std::size_t i = 0; i < plan.size(); ++i) {
            chart.x.push_back(static_cast<double>(i));
            chart.x_names.push_back(plan[i].label);
            required.y.push_back(plan[i].agents);
            scheduled.y.push_back(plan[i].scheduled);
        }
        agents.series.push_back(std::move(required));
        if (shrink) agents.series.push_back(std::move(scheduled));
        chart.panels.push_back(std::move(agents));
        if (!WriteFile(std::string(*path), RenderSvg(chart)))
            return UsageError(io, "cannot write '" + std::string(*path) + "': " + std::strerror(errno));
    }
    return kExitOk;
}

}  // namespace keln::cli
