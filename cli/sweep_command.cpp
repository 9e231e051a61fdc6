// keln sweep: a what-if table of one function over a range of one argument (service level for 18 to 30
// agents, say), as text or CSV, and optionally drawn as an SVG chart.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "commands.h"
#include "csv.h"
#include "quantities.h"
#include "svg.h"
#include "text.h"

namespace keln::cli {

using namespace keln::wiz;

namespace {

// Upper bound on the rows one sweep may produce. TakeRange refuses a range whose point count
// exceeds it, so 0:10000 with step 1 (10001 points) is the largest such range from zero.
constexpr long kMaxPoints = 10001;

// One swept argument: which input it is, its bounds and step, and the number of points TakeRange
// counted between them.
struct Range {
    std::size_t input = 0;  // position in CalcLayout::inputs
    double from = 0, to = 0, step = 1;
    long points = 0;
};

// Takes ARG=FROM:TO[:STEP]. Reports a usage error and returns nothing when it is not a sound range.
std::optional<Range> TakeRange(const Streams& io, const CalcLayout& layout, std::string_view assignment,
                               std::vector<Given>& given) {
    // SweepCommand calls this only for text holding '=' with a ':' after it. So name is the part
    // before '=' and range is everything after it.
    std::string_view name = assignment.substr(0, assignment.find('='));
    std::string_view range = assignment.substr(name.size() + 1);
    std::vector<std::string_view> parts;
    // Splits the range at each colon: "18:30" gives {"18", "30"} and "0:1:0.25" gives three parts.
    // The last piece runs to the end, because find returns npos and substr then takes the rest.
    for (std::size_t start = 0;;) {
        std::size_t colon = range.find(':', start);
        parts.push_back(range.substr(start, colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    // The first value goes through the same checks as any ARG=VALUE: the name, the kind, the range.
    if (!TakeAssignment(io, layout, std::string(name) + "=" + std::string(parts[0]), given)) return std::nullopt;
    // The loop below finds the position of the named input in layout.inputs, ignoring case.
    // TakeAssignment has just accepted that name.
    Range r;
    while (!EqualsIgnoreCase(layout.inputs[r.input].name, name)) ++r.input;
    const CalcInput& in = layout.inputs[r.input];
    // The value is set per point in SweepCommand's loop, so this input no longer counts as a fixed
    // argument.
    given[r.input].set = false;  // swept, not fixed
    // More than two colons, as in 1:2:3:4.
    if (parts.size() > 3) {
        UsageError(io, in.name + "=" + std::string(range) + ": a range is FROM:TO or FROM:TO:STEP");
        return std::nullopt;
    }
    // For an integer argument, TO and STEP must also be whole int32 values.
    bool integer = IsIntegerKind(FDFTAB[layout.entry].FDF_ARGTYP[in.arg]);
    r.from = given[r.input].value;
    // parts[1] fills to and parts[2] fills step. With no third part, step keeps its default of 1.
    double* ends[] = {&r.to, &r.step};
    Reading to;
    for (std::size_t k = 1; k < parts.size(); ++k) {
        Reading v;
        NumberError err = ParseValue(parts[k], ParameterUnit(in.name), v);
        int32_t whole = 0;
        if (err == NumberError::kOk && integer) err = WholeInt32(v.value, whole);
        *ends[k - 1] = v.value;
        // TO's Reading is kept for the doubt check at the end.
        if (k == 1) to = v;
        if (err != NumberError::kOk) {
            UsageError(io, in.name + "=" + std::string(range) + ": '" + std::string(parts[k]) + "' " + Describe(err));
            return std::nullopt;
        }
    }
    if (parts.size() < 2) {
        UsageError(io, in.name + "=" + std::string(range) + ": a range is FROM:TO or FROM:TO:STEP");
        return std::nullopt;
    }
    // The test is written as !(step > 0) so that a NaN step is refused too. FROM equal to TO is
    // allowed and gives one point.
    if (!(r.step > 0) || r.to < r.from) {
        UsageError(io, in.name + "=" + std::string(range) + ": the range must run upward (FROM <= TO, STEP > 0)");
        return std::nullopt;
    }
    // 18:30 with step 1 gives 12 / 1 = 12, so 13 points. For 0:0.3:0.1 the quotient is
    // 2.9999999999999996 in binary; the small relative and absolute tolerances lift it past 3,
    // floor gives 3, and the count is 4, so TO itself is reached.
    double count = std::floor((r.to - r.from) / r.step * (1 + 1e-12) + 1e-9) + 1;
    // The test is negated so that an infinite or NaN count also fails.
    if (!(count <= kMaxPoints)) {
        UsageError(io, in.name + "=" + std::string(range) + ": more than " + std::to_string(kMaxPoints) +
                           " points; take a larger step");
        return std::nullopt;
    }
    r.points = static_cast<long>(count);
    // The far end goes through the same doubts as the first value.
    if (std::string doubt = Doubt(in.name, to, FDFTAB[layout.entry].FDF_QMOD); !doubt.empty())
        Warn(io, in.name + "=" + std::string(TrimBlanks(parts[1])) + " " + doubt);
    return r;
}

}  // namespace

std::string_view SweepHelp() {
    return R"txt(usage: keln sweep NAME ARG=FROM:TO[:STEP] [ARG=VALUE ...] [--show OUT,...] [--csv] [--precise]
                  [--defaults] [--plot FILE.svg [--target [OUT=]VALUE ...]]

Calls function NAME once for each value of one argument, from FROM to TO in steps of STEP (default 1),
and prints one row per value: the argument, the result and outputs, and the status. Every other argument
must be given as ARG=VALUE; --defaults takes the catalogue's test values for those not given. Values are
checked as in "keln call".

  --show OUT,...   only these outputs (e.g. --show CSLV,ATME for ElgcPerf); default all but ECDE
  --csv            CSV instead of a table
  --precise        values in full precision instead of the calculator's decimals
  --plot FILE.svg  also draw the shown outputs over the argument as an SVG chart: one panel per unit
                   (percent, seconds, calls, ...), each with its own axis
  --target [OUT=]VALUE
                   draw a dashed target line at VALUE, in OUT's unit, on OUT's panel (repeatable);
                   without OUT= when the chart has one panel

Times are in seconds and percentages on the 0 to 100 scale; a value may carry its unit (CDUR=4m,
TGPC=80%).

Example: service level and ASA for 18 to 30 agents at 20 erlangs, drawn with the targets:
  keln sweep ElgcPerf AGTS=18:30 CDUR=180 CRTE=200 ITVL=1800 TGTM=20 --show CSLV,ATME \
      --plot sweep.svg --target CSLV=80 --target ATME=15

Exit status: 0 every value OK, 1 the library reported an error code for some value, 2 usage error.
)txt";
}

// Steps, in order: parse the options, read the range and the fixed arguments, choose the output
// columns, group them into chart panels by unit, check the targets, call the function once per
// point, print the table or CSV, then write the chart. All argument checks come before the first
// call.
int SweepCommand(std::span<const std::string> args, const Streams& io) {
    static constexpr Option kOptions[] = {{"--show", true}, {"--csv", false},   {"--precise", false},
                                          {"--plot", true}, {"--target", true}, {"--defaults", false}};
    auto parsed = ParseArgs(io, args, kOptions);
    if (!parsed) return kExitUsage;
    if (parsed->positional.empty()) return UsageError(io, "usage: keln sweep NAME ARG=FROM:TO[:STEP] [ARG=VALUE ...]");
    // A zero entry ends the command with the usage exit status and no further message here.
    int32_t entry = FindCallableEntry(io, parsed->positional[0]);
    if (!entry) return kExitUsage;
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    CalcLayout layout = BuildCalcLayout(entry);

    // One slot per input, indexed like layout.inputs. TakeAssignment and TakeRange fill them.
    std::vector<Given> given(layout.inputs.size());
    std::optional<Range> range;
    for (std::size_t k = 1; k < parsed->positional.size(); ++k) {
        std::string_view a = parsed->positional[k];
        auto eq = a.find('=');
        // An argument is a range when a colon follows its '='. AGTS=18:30 is swept; CDUR=180 is
        // fixed.
        if (eq != std::string_view::npos && a.find(':', eq) != std::string_view::npos) {
            if (range)
                return UsageError(io,
                                  "one argument at a time: " + layout.inputs[range->input].name + " is swept already");
            range = TakeRange(io, layout, a, given);
            if (!range) return kExitUsage;
        } else if (!TakeAssignment(io, layout, a, given)) {
            return kExitUsage;
        }
    }
    if (!range) return UsageError(io, "nothing to sweep: give one argument as ARG=FROM:TO[:STEP], e.g. AGTS=20:30");
    std::string missing;
    // Collects the inputs that are neither given nor swept, separated by commas, for the message.
    for (std::size_t i = 0; i < layout.inputs.size(); ++i)
        if (i != range->input && !given[i].set) missing += (missing.empty() ? "" : ", ") + layout.inputs[i].name;
    // With --defaults, the missing inputs keep the values SetupParmDefaults sets before each call.
    if (!missing.empty() && !parsed->Has("--defaults"))
        return UsageError(io, "missing " + missing + " of " + e.FDF_EXTNAME +
                                  ": give ARG=VALUE, or --defaults for the catalogue's test values");

    // Columns: the outputs named by --show, or every output but the error code (STATUS says it in words).
    std::vector<std::size_t> shown;
    if (auto list = parsed->Value("--show")) {
        std::vector<std::string_view> names;
        for (const CalcOutput& o : layout.outputs) names.push_back(o.name);
        // Splits the --show list on commas. The loop runs while start is at most the size, so the
        // piece after the last comma is read too. Each name is trimmed and matched ignoring case,
        // and a name listed twice gives two columns.
        for (std::size_t start = 0; start <= list->size();) {
            // min maps npos to the end of the list. After that piece, start passes the size and
            // the loop stops.
            std::size_t comma = std::min(list->find(',', start), list->size());
            std::string_view name = TrimBlanks(list->substr(start, comma - start));
            start = comma + 1;
            auto it =
                std::find_if(names.begin(), names.end(), [&](std::string_view n) { return EqualsIgnoreCase(n, name); });
            if (it == names.end()) {
                // A close name found by MeantOutput is suggested; without one, the message lists
                // every output.
                std::string meant = MeantOutput(name, layout);
                return UsageError(io, "--show: " + Quote(name) + " is not an output of " + e.FDF_EXTNAME +
                                          (meant.empty() ? "; its outputs are " + Joined(names)
                                                         : "; did you mean " + meant + "?"));
            }
            shown.push_back(static_cast<std::size_t>(it - names.begin()));
        }
    } else {
        for (std::size_t i = 0; i < layout.outputs.size(); ++i)
            if (!(layout.has_ecde && i == layout.error_output)) shown.push_back(i);
    }
    // Chart panels: one per unit among the shown outputs, in the order the outputs are shown.
    std::vector<Unit> units;
    // panel_of[k] is the panel of the k-th shown output. For shown outputs in percent, seconds and
    // percent, units becomes {percent, seconds} and panel_of becomes {0, 1, 0}.
    std::vector<std::size_t> panel_of(shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const Unit u = ParameterUnit(layout.outputs[shown[k]].name);
        auto at = std::find(units.begin(), units.end(), u);
        // Taken before push_back. For a new unit, at is end, whose offset equals the index the
        // push then gives the unit.
        panel_of[k] = static_cast<std::size_t>(at - units.begin());
        if (at == units.end()) units.push_back(u);
    }
    std::vector<std::vector<ChartTarget>> targets(units.size());
    const std::vector<std::string_view> target_texts = parsed->Values("--target");
    // Targets are checked before any call, so a misplaced --target fails without running the
    // sweep.
    if (!target_texts.empty() && !parsed->Has("--plot"))
        return UsageError(io, "--target draws a line on the chart: it needs --plot FILE.svg");
    for (std::string_view text : target_texts) {
        // OUT=VALUE names the output whose panel the line belongs to; a bare VALUE fits only a single panel.
        std::string_view value = text;
        // Index into shown of the output the target belongs to. It stays empty when nothing is
        // shown.
        std::optional<std::size_t> k;
        if (auto eq = text.find('='); eq != std::string_view::npos) {
            std::string_view name = TrimBlanks(text.substr(0, eq));
            value = text.substr(eq + 1);
            // Takes the first shown output with that name, ignoring case.
            for (std::size_t j = 0; j < shown.size() && !k; ++j)
                if (EqualsIgnoreCase(layout.outputs[shown[j]].name, name)) k = j;
            if (!k) {
                std::vector<std::string_view> names;
                for (std::size_t j : shown) names.push_back(layout.outputs[j].name);
                return UsageError(io, "--target " + std::string(text) + ": " + Quote(name) +
                                          " is not a shown output; the chart shows " + Joined(names));
            }
        } else if (units.size() > 1) {
            std::string panels;
            for (std::size_t j = 0; j < units.size(); ++j)
                panels += (j ? (j + 1 == units.size() ? " and " : ", ") : "") + std::string(UnitAxis(units[j]));
            return UsageError(io, "--target " + std::string(text) + ": the chart has a panel for " + panels +
                                      "; say which output the target is for, e.g. --target " +
                                      layout.outputs[shown[0]].name + "=" + std::string(TrimBlanks(text)));
        } else if (!shown.empty()) {
            k = 0;
        }
        // With no shown output, the value is still parsed without a unit, so a malformed target is
        // reported even though it draws nothing.
        const Unit unit = k ? ParameterUnit(layout.outputs[shown[*k]].name) : Unit::kNone;
        Reading r;
        NumberError err = ParseValue(value, unit, r);
        if (err != NumberError::kOk) return UsageError(io, "--target " + Quote(text) + " " + Describe(err));
        if (!k) continue;  // nothing is shown, so no panel takes the line
        const std::string& name = layout.outputs[shown[*k]].name;
        // The label names the output only when the target named it with OUT=.
        targets[panel_of[*k]].push_back(
            {r.value, "target " + (text.find('=') != std::string_view::npos ? name + " " : std::string()) +
                          Rounded(r.value) + std::string(UnitSuffix(unit))});
    }

    const CalcInput& swept = layout.inputs[range->input];
    const bool precise = parsed->Has("--precise"), csv = parsed->Has("--csv");
    std::vector<std::vector<std::string>> table;
    std::vector<double> xs;
    // One series per shown column, in shown order; each is later moved into the panel of its unit.
    std::vector<ChartSeries> series(shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) series[k].name = MeasureName(layout.outputs[shown[k]].name);
    long failed = 0;
    for (long p = 0; p < range->points; ++p) {
        // FROM + p x STEP carries the binary error of STEP (0.1 x 3 is 0.30000000000000004); fifteen
        // significant digits give back the decimal the user means.
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.15g", range->from + static_cast<double>(p) * range->step);
        // The tolerance in the point count can admit a last point a hair above TO; min clamps it
        // to TO.
        double x = std::min(std::strtod(digits, nullptr), range->to);
        // Every call starts from the default parameters with the given values laid over them, so
        // only the swept argument differs between rows.
        SetupParmDefaults();
        StoreGiven(layout, given);
        // An integer-kind parameter receives the value as an int32; the cast truncates any
        // fraction.
        if (IsIntegerKind(ParmKind(swept.row)))
            SetParmLong(swept.row, static_cast<int32_t>(x));
        else
            SetParmDouble(swept.row, x);
        Execute(entry);
        int32_t status = DetermineStatus(entry);
        // A point with a nonzero status still gets its row; failed only decides the exit status.
        if (status != 0) ++failed;
        std::vector<std::string> row{Shortest(x)};
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const CalcOutput& o = layout.outputs[shown[k]];
            // When ShowsValue says an output has no value for this status, the cell is empty
            // (printed as "-" in the table) and the series gets NaN, which breaks the chart line
            // there.
            bool has = ShowsValue(layout, shown[k], status);
            bool is_double = ParmKind(o.row) == RETDOUBLE;
            double v = !has        ? std::numeric_limits<double>::quiet_NaN()
                       : is_double ? GetParmDouble(o.row)
                                   : static_cast<double>(GetParmLong(o.row));
            // --precise changes only double outputs; integer outputs always come through
            // FormatParm.
            row.push_back(!has ? "" : precise && is_double ? Shortest(v) : FormatParm(o.row));
            series[k].y.push_back(v);
        }
        row.push_back(StatusText(status));
        xs.push_back(x);
        table.push_back(std::move(row));
    }

    std::vector<std::string> head{swept.name};
    for (std::size_t k : shown) head.push_back(layout.outputs[k].name);
    head.push_back("STATUS");
    std::string out;
    if (csv) {
        // A one-row loop over the header, written like the data loop below it.
        for (const auto* row : {&head}) {
            // The comma operator writes a separator before every field but the first.
            for (std::size_t c = 0; c < row->size(); ++c) (c ? out += ',' : out), AppendCsvField(out, (*row)[c]);
            out += '\n';
        }
        for (const auto& row : table) {
            for (std::size_t c = 0; c < row.size(); ++c) (c ? out += ',' : out), AppendCsvField(out, row[c]);
            out += '\n';
        }
    } else {
        // Column widths start from the headers. A cell counts as at least one character, because
        // an empty cell prints as "-".
        std::vector<std::size_t> width(head.size());
        for (std::size_t c = 0; c < head.size(); ++c) width[c] = head[c].size();
        for (const auto& row : table)
            for (std::size_t c = 0; c < row.size(); ++c)
                width[c] = std::max(width[c], std::max<std::size_t>(row[c].size(), 1));
        auto line = [&](const std::vector<std::string>& row) {
            std::string l;
            for (std::size_t c = 0; c < row.size(); ++c) {
                std::string v = row[c].empty() ? "-" : row[c];
                std::string pad(width[c] - std::min(width[c], v.size()), ' ');
                // Numbers to the right, the status text to the left.
                l += (c ? "  " : "") + (c + 1 == row.size() ? v + pad : pad + v);
            }
            while (!l.empty() && l.back() == ' ') l.pop_back();
            out += l + '\n';
        };
        line(head);
        for (const auto& row : table) line(row);
    }
    // The whole table is written at once and flushed, so a write failure shows in the stream state
    // checked next.
    io.out << out;
    io.out.flush();
    if (!io.out) return kExitUsage;  // the caller says that the output could not be written

    // The chart is drawn after the table is printed, so a failed chart write still leaves the
    // table on the output.
    if (auto path = parsed->Value("--plot")) {
        Chart chart;
        // The variant code picks the agent wording; any code other than "Whole" or "Frac" reads as
        // agents with shrinkage.
        chart.title = e.FDF_EXTNAME + " (" + ModelTypeToName(e.FDF_QMOD, true) + ", " +
                      std::string(VariantCode(entry) == "Whole"  ? "whole agents"
                                  : VariantCode(entry) == "Frac" ? "fractional agents"
                                                                 : "agents with shrinkage") +
                      ") over " + swept.name;
        chart.x_label = swept.name + " - " + MeasureName(swept.name);
        chart.x = std::move(xs);
        // Panels follow the order of units, that is, the order in which each unit first appears
        // among the shown outputs.
        chart.panels.resize(units.size());
        for (std::size_t p = 0; p < units.size(); ++p) {
            chart.panels[p].y_label = std::string(UnitAxis(units[p]));
            chart.panels[p].targets = std::move(targets[p]);
        }
        // Series are moved in shown order, so within a panel they keep the --show order.
        for (std::size_t k = 0; k < shown.size(); ++k) chart.panels[panel_of[k]].series.push_back(std::move(series[k]));
        if (!WriteFile(std::string(*path), RenderSvg(chart)))
            return UsageError(io, "cannot write '" + std::string(*path) + "': " + std::strerror(errno));
    }
    // One failing point is enough for the library-error status, even if every other point
    // succeeded.
    return failed ? kExitLibraryError : kExitOk;
}

}  // namespace keln::cli
