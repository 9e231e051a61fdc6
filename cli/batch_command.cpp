// keln batch: one call per CSV row, streamed: a record is read, computed and written before the next is
// read, so memory stays constant whatever the number of rows.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <ostream>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "commands.h"
#include "csv.h"
#include "quantities.h"
#include "text.h"

namespace keln::cli {

using namespace keln::wiz;

namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

struct InputColumn {
    int32_t row = 0;            // parameter row
    bool integer = false;
    Unit unit = Unit::kNone;
    NumberStyle style;          // the file's decimal separator; whether the column holds whole counts
    int column = -1;            // CSV column that gives the value; -1: the default
    std::string default_text;   // written for a defaulted input
    bool doubted = false;       // a doubtful value of the column has been reported
};

enum class ColumnUse { kPass, kInput, kReplaced };

// Shows the row count on a terminal's standard error during long runs, and clears it before any message.
class Progress {
public:
    explicit Progress(const Streams& io) : io_(io), start_(Clock::now()), last_(start_) {}
    ~Progress() { Clear(); }

    void Tick(long rows) {
        if (!io_.progress || (rows & 0x1FFF) != 0) return;
        auto now = Clock::now();
        if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(250)) return;
        last_ = now;
        io_.err << "\rkeln batch: " << rows << " rows" << std::flush;
        shown_ = true;
    }
    void Clear() {
        if (!shown_) return;
        io_.err << "\r" << std::string(40, ' ') << "\r";
        shown_ = false;
    }

private:
    using Clock = std::chrono::steady_clock;
    const Streams& io_;
    Clock::time_point start_, last_;
    bool shown_ = false;
};

void AppendInt(std::string& out, int32_t v) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void AppendValue(std::string& out, int32_t row, bool precise, char decimal) {
    const std::size_t start = out.size();
    if (IsIntegerKind(ParmKind(row))) {
        AppendInt(out, GetParmLong(row));
    } else if (ParmKind(row) == RETDOUBLE) {
        if (precise) {
            AppendShortest(out, GetParmDouble(row));
        } else {
            char buf[400];
            out.append(buf, FormatFixed(buf, buf + sizeof buf, GetParmDouble(row), ShownDecimals(row)));
        }
    }
    if (decimal != '.') std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', decimal);
}

}  // namespace

int BatchCommand(std::span<const std::string> args, const Streams& io) {
    static constexpr Option kOptions[] = {
        {"--precise", false}, {"--set", true}, {"--defaults", false}, {"--decimal", true}};
    auto parsed = ParseArgs(io, args, kOptions);
    if (!parsed) return kExitUsage;
    char decimal_option = 0;
    if (!TakeDecimalOption(io, *parsed, decimal_option)) return kExitUsage;
    if (parsed->positional.empty() || parsed->positional.size() > 2)
        return UsageError(io, "usage: keln batch NAME [FILE|-]");
    int32_t entry = FindCallableEntry(io, parsed->positional[0]);
    if (!entry) return kExitUsage;
    bool precise = parsed->Has("--precise");
    CalcLayout layout = BuildCalcLayout(entry);
    std::vector<Given> fixed(layout.inputs.size());  // --set: one value for every row
    for (std::string_view assignment : parsed->Values("--set"))
        if (!TakeAssignment(io, layout, assignment, fixed)) return kExitUsage;

    std::ifstream file;
    std::istream* in = &io.in;
    std::string source = "standard input";
    if (parsed->positional.size() == 2 && parsed->positional[1] != "-") {
        std::string path(parsed->positional[1]);
        file.open(path, std::ios::binary);
        int open_error = errno;
        // A file name is shown whole: cut, it would name another file.
        source = Quote(path, path.size());
        if (!file) return UsageError(io, "cannot open " + source + ": " + std::strerror(open_error));
        in = &file;
    }
    CsvReader reader(*in);
    std::vector<std::string_view> fields;
    switch (reader.Next(fields)) {
        case CsvReader::Result::kRecord: break;
        case CsvReader::Result::kEnd: return UsageError(io, "the input is empty: the first row must name the columns");
        case CsvReader::Result::kRefused:
            return UsageError(io, "line " + std::to_string(reader.line()) + ": " + reader.error() +
                                      "; the first row must name the columns");
        case CsvReader::Result::kReadError: return UsageError(io, "cannot read " + source + ": " + reader.error());
    }
    std::vector<std::string> header(fields.begin(), fields.end());
    const char delimiter = reader.delimiter();
    const char decimal = FileDecimal(decimal_option, delimiter);

    std::vector<InputColumn> inputs(layout.inputs.size());
    std::vector<ColumnUse> use(header.size(), ColumnUse::kPass);
    for (std::size_t c = 0; c < header.size(); ++c) {
        std::string_view name = TrimBlanks(header[c]);
        for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
            if (!EqualsIgnoreCase(layout.inputs[i].name, name)) continue;
            if (inputs[i].column >= 0)
                return UsageError(io, "line " + std::to_string(reader.line()) + ": columns " +
                                          std::to_string(inputs[i].column + 1) + " and " + std::to_string(c + 1) +
                                          " both name " + layout.inputs[i].name);
            if (fixed[i].set)
                return UsageError(io, layout.inputs[i].name + " is both a column and --set " + layout.inputs[i].name +
                                          "=" + fixed[i].text);
            inputs[i].column = static_cast<int>(c);
            use[c] = ColumnUse::kInput;
        }
        for (const CalcOutput& out : layout.outputs)
            if (EqualsIgnoreCase(out.name, name)) use[c] = ColumnUse::kReplaced;
        if (EqualsIgnoreCase(name, "STATUS")) use[c] = ColumnUse::kReplaced;
    }

    // A forecast without a column for an argument is far more often a header the tool did not recognise
    // ("Calls", "AHT", a ';'-separated file) than a wish for the catalogue's test values: rows of plausible
    // numbers from test values would be a wrong answer reported as success.
    bool use_defaults = parsed->Has("--defaults");
    std::vector<std::string> missing;
    std::vector<bool> open(layout.inputs.size(), false);
    for (std::size_t i = 0; i < layout.inputs.size(); ++i)
        if (inputs[i].column < 0 && !fixed[i].set) {
            missing.push_back(layout.inputs[i].name);
            open[i] = true;
        }
    // The passed-through columns that look like a missing argument: a planner's word or a slip of spelling.
    std::vector<std::string> hints;
    for (std::size_t c = 0; c < header.size() && !missing.empty(); ++c) {
        if (use[c] != ColumnUse::kPass) continue;
        if (std::string meant = MeantArgument(TrimBlanks(header[c]), layout, open); !meant.empty())
            hints.push_back("column " + Quote(header[c]) + " may be " + meant);
    }
    if (!missing.empty() && !use_defaults) {
        bool one = missing.size() == 1;
        std::string why = FDFTAB[entry].FDF_EXTNAME + " needs " + Joined(missing) +
                          (one ? ", which is neither a column" : ", which are neither columns") + " nor --set; give " +
                          (one ? "it" : "them") + ", or --defaults for the catalogue's test values";
        std::string joined_hints;
        for (const std::string& h : hints) joined_hints += (joined_hints.empty() ? "" : "; ") + h;
        return UsageError(io, why + (hints.empty() ? "" : "; " + joined_hints));
    }

    // Every row starts from the catalogue's defaults and the --set values; only the columns change them.
    SetupParmDefaults();
    StoreGiven(layout, fixed);
    std::string defaulted;
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        InputColumn& in_col = inputs[i];
        in_col.row = layout.inputs[i].row;
        in_col.integer = IsIntegerKind(ParmKind(in_col.row));
        in_col.unit = ParameterUnit(layout.inputs[i].name);
        // Calls and agents are counted: there "1.200" is far more likely a thousands group than 1.2.
        in_col.style = {decimal, in_col.integer || in_col.unit == Unit::kCalls};
        if (in_col.column >= 0) continue;
        // Written as the file writes its numbers, so that the output reads back under the same convention.
        in_col.default_text =
            in_col.integer ? std::to_string(GetParmLong(in_col.row)) : Shortest(GetParmDouble(in_col.row));
        if (decimal != '.') std::replace(in_col.default_text.begin(), in_col.default_text.end(), '.', decimal);
        if (!fixed[i].set)
            defaulted += (defaulted.empty() ? "" : ", ") + layout.inputs[i].name + "=" +
                         Shortest(GetParmDouble(in_col.row));
    }
    // Under --defaults a misnamed column would pass through silently while a test value is used.
    for (const std::string& h : hints) Warn(io, h + ", but passes through unchanged");
    if (!defaulted.empty())
        io.err << "keln: --defaults: neither a column nor --set, so every row uses the test value: " << defaulted
               << '\n';

    std::string out;
    out.reserve(2 * kFlushBytes);
    bool first = true;
    // The output is written as the input is: its separator and its decimals, so it goes back into the
    // same spreadsheet.
    auto sep = [&] {
        if (!first) out.push_back(delimiter);
        first = false;
    };
    for (std::size_t c = 0; c < header.size(); ++c)
        if (use[c] == ColumnUse::kPass) sep(), AppendCsvField(out, header[c], delimiter);
    for (const CalcInput& in_row : layout.inputs) sep(), out += in_row.name;
    for (const CalcOutput& o : layout.outputs) sep(), out += o.name;
    sep();
    out += "STATUS\n";

    long rows = 0, refused = 0, failed = 0;
    Progress progress(io);
    auto refuse = [&](const std::string& why, bool with_line = true) {
        progress.Clear();
        io.err << "keln: " << (with_line ? "line " + std::to_string(reader.line()) + ": " : "") << why << '\n';
        ++refused;
    };
    bool read_failed = false;  // the rest of the input is not read: a read error, or rows no row could follow
    std::string stopped;       // why the rest was not read, when it was not a read error
    auto stop = [&](const std::string& why) {
        progress.Clear();
        stopped = why;
        read_failed = true;
    };
    for (;;) {
        CsvReader::Result next = reader.Next(fields);
        if (next == CsvReader::Result::kEnd) break;
        if (next == CsvReader::Result::kReadError) {
            read_failed = true;
            break;
        }
        ++rows;
        progress.Tick(rows);
        if (next == CsvReader::Result::kRefused) {
            refuse(reader.error());
            continue;
        }
        if (fields.size() != header.size() || header.size() == 1) {
            if (char other = ForeignSeparator(fields, delimiter, header.size())) {
                stop(MixedSeparators(reader.line(), other));
                break;
            }
        }
        if (fields.size() != header.size()) {
            refuse(Counted(static_cast<double>(fields.size()), "field") + " where the header has " +
                   std::to_string(header.size()));
            continue;
        }
        bool ok = true;
        for (std::size_t i = 0; i < inputs.size() && ok; ++i) {
            InputColumn& in_col = inputs[i];
            if (in_col.column < 0) continue;
            const std::size_t column = static_cast<std::size_t>(in_col.column);
            std::string_view text = fields[column];
            Reading r;
            NumberError err = ParseValue(text, in_col.unit, in_col.style, r);
            int32_t whole = 0;
            if (err == NumberError::kOk && in_col.integer) err = WholeInt32(r.value, whole);
            const std::string where = "line " + std::to_string(reader.line()) + ", column " +
                                      std::to_string(column + 1) + " (" + layout.inputs[i].name + ")";
            if (err == NumberError::kOtherDecimal) {
                // A file writes all its numbers one way: every row after this one would be refused alike.
                stop(where + ": " + Quote(text) + " " + DescribeCell(err, text, in_col.style));
                break;
            }
            if (err != NumberError::kOk) {
                refuse(where + ": " + Quote(text) + " " + DescribeCell(err, text, in_col.style), false);
                ok = false;
                continue;
            }
            if (in_col.integer)
                SetParmLong(in_col.row, whole);
            else
                SetParmDouble(in_col.row, r.value);
            if (std::string doubt = Doubt(layout.inputs[i].name, r, FDFTAB[entry].FDF_QMOD); !doubt.empty() && !in_col.doubted) {
                in_col.doubted = true;
                progress.Clear();
                Warn(io, "line " + std::to_string(reader.line()) + ": " + layout.inputs[i].name + "=" +
                             std::string(TrimBlanks(text)) + " " + doubt + " (reported once per column)");
            }
        }
        if (read_failed) break;
        if (!ok) continue;

        Execute(entry);
        int32_t status = DetermineStatus(entry);
        if (status != 0) ++failed;

        first = true;
        for (std::size_t c = 0; c < header.size(); ++c)
            if (use[c] == ColumnUse::kPass) sep(), AppendCsvField(out, fields[c], delimiter);
        for (const InputColumn& in_col : inputs) {
            sep();
            if (in_col.column < 0)
                out += in_col.default_text;
            else
                AppendCsvField(out, TrimBlanks(fields[static_cast<std::size_t>(in_col.column)]), delimiter);
        }
        for (std::size_t i = 0; i < layout.outputs.size(); ++i) {
            sep();
            if (ShowsValue(layout, i, status)) AppendValue(out, layout.outputs[i].row, precise, decimal);
        }
        sep();
        out += StatusText(status);
        out.push_back('\n');
        if (out.size() >= kFlushBytes) {
            io.out.write(out.data(), static_cast<std::streamsize>(out.size()));
            out.clear();
            if (!io.out) break;
        }
    }
    io.out.write(out.data(), static_cast<std::streamsize>(out.size()));
    io.out.flush();
    progress.Clear();
    if (!io.out) return kExitUsage;  // the caller says that the output could not be written
    if (!stopped.empty())
        io.err << "keln: " << stopped << "; the run stopped there\n";
    else if (read_failed)
        io.err << "keln: cannot read " << source << " at line " << reader.line() << ": " << reader.error()
               << "; the run stopped there\n";
    if (!stopped.empty()) --rows;  // the row it stopped at was neither computed nor refused
    if (refused || failed || (read_failed && rows > 0))
        io.err << "keln: " << Counted(static_cast<double>(rows), "row") << ": " << rows - refused - failed << " OK, "
               << failed << " with an error status, " << refused << " refused\n";
    return refused || read_failed ? kExitUsage : failed ? kExitLibraryError : kExitOk;
}

}  // namespace keln::cli
