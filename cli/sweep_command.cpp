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
#include "svg.h"
#include "text.h"

namespace keln::cli {

using namespace keln::wiz;

namespace {

constexpr long kMaxPoints = 10001;

struct Range {
    std::size_t input = 0;  // position in CalcLayout::inputs
    double from = 0, to = 0, step = 1;
    long points = 0;
};

// Takes ARG=FROM:TO[:STEP]. Reports a usage error and returns nothing when it is not a sound range.
std::optional<Range> TakeRange(const Streams& io, const CalcLayout& layout, std::string_view assignment,
                               std::vector<Given>& given) {
    std::string_view name = assignment.substr(0, assignment.find('='));
    std::string_view range = assignment.substr(name.size() + 1);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t colon = range.find(':', start);
        parts.push_back(range.substr(start, colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    // The first value goes through the same checks as any ARG=VALUE: the name, the kind, the range.
    if (!TakeAssignment(io, layout, std::string(name) + "=" + std::string(parts[0]), given)) return std::nullopt;
    Range r;
    while (!EqualsIgnoreCase(layout.inputs[r.input].name, name)) ++r.input;
    const CalcInput& in = layout.inputs[r.input];
    given[r.input].set = false;  // swept, not fixed
    if (parts.size() > 3) {
        UsageError(io, in.name + "=" + std::string(range) + ": a range is FROM:TO or FROM:TO:STEP");
        return std::nullopt;
    }
    bool integer = IsIntegerKind(FDFTAB[layout.entry].FDF_ARGTYP[in.arg]);
    r.from = given[r.input].value;
    double* ends[] = {&r.to, &r.step};
    for (std::size_t k = 1; k < parts.size(); ++k) {
        NumberError err;
        if (integer) {
            int32_t v = 0;
            err = ParseInt32(parts[k], v);
            *ends[k - 1] = v;
        } else {
            err = ParseDouble(parts[k], *ends[k - 1]);
        }
        if (err != NumberError::kOk) {
            UsageError(io, in.name + "=" + std::string(range) + ": '" + std::string(parts[k]) + "' " + Describe(err));
            return std::nullopt;
        }
    }
    if (parts.size() < 2) {
        UsageError(io, in.name + "=" + std::string(range) + ": a range is FROM:TO or FROM:TO:STEP");
        return std::nullopt;
    }
    if (!(r.step > 0) || r.to < r.from) {
        UsageError(io, in.name + "=" + std::string(range) + ": the range must run upward (FROM <= TO, STEP > 0)");
        return std::nullopt;
    }
    double count = std::floor((r.to - r.from) / r.step * (1 + 1e-12) + 1e-9) + 1;
    if (!(count <= kMaxPoints)) {
        UsageError(io, in.name + "=" + std::string(range) + ": more than " + std::to_string(kMaxPoints) +
                           " points; take a larger step");
        return std::nullopt;
    }
    r.points = static_cast<long>(count);
    return r;
}

}  // namespace

std::string_view SweepHelp() {
    return R"txt(usage: keln sweep NAME ARG=FROM:TO[:STEP] [ARG=VALUE ...] [--show OUT,...] [--csv] [--precise]
                  [--defaults] [--plot FILE.svg [--target VALUE]]

Calls function NAME once for each value of one argument, from FROM to TO in steps of STEP (default 1),
and prints one row per value: the argument, the result and outputs, and the status. Every other argument
must be given as ARG=VALUE; --defaults takes the catalogue's test values for those not given. Values are
checked as in "keln call".

  --show OUT,...   only these outputs (e.g. --show CSLV,ATME for ElgcPerf); default all but ECDE
  --csv            CSV instead of a table
  --precise        values in full precision instead of the calculator's decimals
  --plot FILE.svg  also draw the shown outputs over the argument as an SVG chart
  --target VALUE   draw a dashed target line at VALUE on the chart

Example: service level and ASA for 18 to 30 agents at 20 erlangs:
  keln sweep ElgcPerf AGTS=18:30 CDUR=180 CRTE=200 ITVL=1800 TGTM=20 --show CSLV,ATME

Exit status: 0 every value OK, 1 the library reported an error code for some value, 2 usage error.
)txt";
}

int SweepCommand(std::span<const std::string> args, const Streams& io) {
    static constexpr Option kOptions[] = {{"--show", true}, {"--csv", false},   {"--precise", false},
                                          {"--plot", true}, {"--target", true}, {"--defaults", false}};
    auto parsed = ParseArgs(io, args, kOptions);
    if (!parsed) return kExitUsage;
    if (parsed->positional.empty()) return UsageError(io, "usage: keln sweep NAME ARG=FROM:TO[:STEP] [ARG=VALUE ...]");
    int32_t entry = FindCallableEntry(io, parsed->positional[0]);
    if (!entry) return kExitUsage;
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    CalcLayout layout = BuildCalcLayout(entry);

    std::vector<Given> given(layout.inputs.size());
    std::optional<Range> range;
    for (std::size_t k = 1; k < parsed->positional.size(); ++k) {
        std::string_view a = parsed->positional[k];
        auto eq = a.find('=');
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
    for (std::size_t i = 0; i < layout.inputs.size(); ++i)
        if (i != range->input && !given[i].set) missing += (missing.empty() ? "" : ", ") + layout.inputs[i].name;
    if (!missing.empty() && !parsed->Has("--defaults"))
        return UsageError(io, "missing " + missing + " of " + e.FDF_EXTNAME +
                                  ": give ARG=VALUE, or --defaults for the catalogue's test values");

    // Columns: the outputs named by --show, or every output but the error code (STATUS says it in words).
    std::vector<std::size_t> shown;
    if (auto list = parsed->Value("--show")) {
        std::vector<std::string_view> names;
        for (const CalcOutput& o : layout.outputs) names.push_back(o.name);
        for (std::size_t start = 0; start <= list->size();) {
            std::size_t comma = std::min(list->find(',', start), list->size());
            std::string_view name = TrimBlanks(list->substr(start, comma - start));
            start = comma + 1;
            auto it =
                std::find_if(names.begin(), names.end(), [&](std::string_view n) { return EqualsIgnoreCase(n, name); });
            if (it == names.end())
                return UsageError(io, "--show: '" + std::string(name) + "' is not an output of " + e.FDF_EXTNAME +
                                          "; did you mean " + std::string(Closest(name, names)) + "?");
            shown.push_back(static_cast<std::size_t>(it - names.begin()));
        }
    } else {
        for (std::size_t i = 0; i < layout.outputs.size(); ++i)
            if (!(layout.has_ecde && i == layout.error_output)) shown.push_back(i);
    }
    std::optional<double> target;
    if (auto text = parsed->Value("--target")) {
        if (!parsed->Has("--plot"))
            return UsageError(io, "--target draws a line on the chart: it needs --plot FILE.svg");
        double v = 0;
        NumberError err = ParseDouble(*text, v);
        if (err != NumberError::kOk) return UsageError(io, "--target '" + std::string(*text) + "' " + Describe(err));
        target = v;
    }

    const CalcInput& swept = layout.inputs[range->input];
    const bool precise = parsed->Has("--precise"), csv = parsed->Has("--csv");
    std::vector<std::vector<std::string>> table;
    std::vector<double> xs;
    std::vector<ChartSeries> series(shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) series[k].name = layout.outputs[shown[k]].name;
    long failed = 0;
    for (long p = 0; p < range->points; ++p) {
        // FROM + p x STEP carries the binary error of STEP (0.1 x 3 is 0.30000000000000004); fifteen
        // significant digits give back the decimal the user means.
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.15g", range->from + static_cast<double>(p) * range->step);
        double x = std::min(std::strtod(digits, nullptr), range->to);
        SetupParmDefaults();
        StoreGiven(layout, given);
        if (IsIntegerKind(ParmKind(swept.row)))
            SetParmLong(swept.row, static_cast<int32_t>(x));
        else
            SetParmDouble(swept.row, x);
        Execute(entry);
        int32_t status = DetermineStatus(entry);
        if (status != 0) ++failed;
        std::vector<std::string> row{Shortest(x)};
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const CalcOutput& o = layout.outputs[shown[k]];
            bool has = ShowsValue(layout, shown[k], status);
            bool is_double = ParmKind(o.row) == RETDOUBLE;
            double v = !has        ? std::numeric_limits<double>::quiet_NaN()
                       : is_double ? GetParmDouble(o.row)
                                   : static_cast<double>(GetParmLong(o.row));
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
        for (const auto* row : {&head}) {
            for (std::size_t c = 0; c < row->size(); ++c) (c ? out += ',' : out), AppendCsvField(out, (*row)[c]);
            out += '\n';
        }
        for (const auto& row : table) {
            for (std::size_t c = 0; c < row.size(); ++c) (c ? out += ',' : out), AppendCsvField(out, row[c]);
            out += '\n';
        }
    } else {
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
    io.out << out;
    io.out.flush();
    if (!io.out) return kExitUsage;  // the caller says that the output could not be written

    if (auto path = parsed->Value("--plot")) {
        Chart chart;
        chart.title = e.FDF_EXTNAME + " over " + swept.name;
        chart.x_label = swept.name + (swept.row > 0 ? " - " + PRMTAB[swept.row].PRM_SHORT : "");
        chart.y_label = shown.size() == 1 && layout.outputs[shown[0]].row > 0
                            ? layout.outputs[shown[0]].name + " - " + PRMTAB[layout.outputs[shown[0]].row].PRM_SHORT
                            : "value";
        chart.x = std::move(xs);
        chart.series = std::move(series);
        chart.target = target;
        if (target) chart.target_label = "target " + Shortest(*target);
        if (!WriteFile(std::string(*path), RenderSvg(chart)))
            return UsageError(io, "cannot write '" + std::string(*path) + "': " + std::strerror(errno));
    }
    return failed ? kExitLibraryError : kExitOk;
}

}  // namespace keln::cli
