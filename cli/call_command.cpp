// keln call: one call of one export, shown as the calculator shows it.
#include <ostream>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "commands.h"
#include "text.h"

namespace keln::cli {

using namespace keln::wiz;

// Runs one call of the named export and prints it as aligned text or as one JSON line. The steps
// are: parse the options, resolve the entry, read the ARG=VALUE assignments, reset the parameters,
// store the given values, execute, then read the status and output texts. It returns kExitUsage on
// any argument problem before execution, kExitOk when the reading's status is 0, and
// kExitLibraryError otherwise.
int CallCommand(std::span<const std::string> args, const Streams& io) {
    static constexpr Option kOptions[] = {{"--json", false}, {"--precise", false}};
    auto parsed = ParseArgs(io, args, kOptions);
    if (!parsed) return kExitUsage;
    if (parsed->positional.empty()) return UsageError(io, "usage: keln call NAME [ARG=VALUE ...] [--json]");
    // FindCallableEntry prints its own message and returns 0 for an unknown or unavailable name,
    // so 0 is the failure value here; real entries index FDFTAB from 1.
    int32_t entry = FindCallableEntry(io, parsed->positional[0]);
    if (!entry) return kExitUsage;
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    CalcLayout layout = BuildCalcLayout(entry);

    // There is one slot per layout input, in layout order. TakeAssignment fills the matching slot
    // and refuses a second assignment to the same argument.
    std::vector<Given> given(layout.inputs.size());
    std::vector<std::string> warnings;  // also in the JSON, for a program that reads nothing else
    for (std::size_t k = 1; k < parsed->positional.size(); ++k)
        if (!TakeAssignment(io, layout, parsed->positional[k], given, &warnings)) return kExitUsage;

    // Every run starts from the catalogue's defaults and clean outputs, whatever an earlier run left.
    SetupParmDefaults();
    // This must follow SetupParmDefaults, which resets every parameter row; StoreGiven then
    // overwrites only the rows the user set, so arguments left out keep their catalogue default.
    StoreGiven(layout, given);
    Execute(entry);
    // The calculator's reading, as the panel shows it: the status, its text and which values stay.
    CalcReading reading = ReadCalc(layout);
    // The values line up with layout.outputs by index. An empty string means the calculator keeps
    // no value for that output (after an error, say); it prints as "-" in text and as null in
    // JSON.
    int32_t status = reading.status;
    std::vector<std::string>& values = reading.values;
    // JSON is read by programs: its numbers carry every bit, whatever the calculator would round them to.
    if (parsed->Has("--precise") || parsed->Has("--json"))
        for (std::size_t i = 0; i < layout.outputs.size(); ++i)
            if (!values[i].empty() && ParmKind(layout.outputs[i].row) == RETDOUBLE)
                values[i] = Shortest(GetParmDouble(layout.outputs[i].row));

    // Inputs are read back from the parameter rows rather than from the typed text, so defaults
    // and given values print alike: integer kinds as whole numbers, the others in shortest form.
    auto input_text = [&](const CalcInput& in) {
        return IsIntegerKind(ParmKind(in.row)) ? std::to_string(GetParmLong(in.row)) : Shortest(GetParmDouble(in.row));
    };
    // When the export returns a value, output 0 is that result: JSON writes it under "result" and
    // starts "outputs" at index 1.
    bool has_result = ReturnsValue(e);

    if (parsed->Has("--json")) {
        std::string j = "{\"function\":";
        AppendJsonString(j, e.FDF_EXTNAME);
        j += ",\"inputs\":{";
        // Collects the names of the inputs not given on the command line, already JSON-quoted and
        // comma-separated, for the "defaults" array.
        std::string defaults;
        for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
            if (i) j += ',';
            AppendJsonString(j, layout.inputs[i].name);
            j += ':' + input_text(layout.inputs[i]);
            if (!given[i].set) {
                if (!defaults.empty()) defaults += ',';
                AppendJsonString(defaults, layout.inputs[i].name);
            }
        }
        j += "},\"defaults\":[" + defaults + "],\"result\":";
        auto value = [&](std::size_t i) { return values[i].empty() ? std::string("null") : values[i]; };
        if (has_result) {
            j += "{\"name\":";
            AppendJsonString(j, layout.outputs[0].name);
            j += ",\"value\":" + value(0) + "}";
        } else {
            j += "null";
        }
        j += ",\"outputs\":{";
        for (std::size_t i = has_result ? 1 : 0; i < layout.outputs.size(); ++i) {
            // A comma goes before every printed entry except the first, and the first is index 1
            // when a result is present.
            if (i > (has_result ? 1u : 0u)) j += ',';
            AppendJsonString(j, layout.outputs[i].name);
            j += ':' + value(i);
        }
        j += "},\"status\":{\"code\":" + std::to_string(status) + ",\"text\":";
        AppendJsonString(j, reading.status_text);
        j += "},\"warnings\":[";
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            if (i) j += ',';
            AppendJsonString(j, warnings[i]);
        }
        j += "]}\n";
        io.out << j;
    } else {
        // Two passes size the columns: width fits the longest input or output name, and
        // value_width the longest value text, counting an empty output as 1 for its "-".
        std::size_t width = 0, value_width = 0;
        std::vector<std::string> inputs;
        for (const CalcInput& in : layout.inputs) {
            width = std::max(width, in.name.size());
            inputs.push_back(input_text(in));
            value_width = std::max(value_width, inputs.back().size());
        }
        for (std::size_t i = 0; i < layout.outputs.size(); ++i) {
            width = std::max(width, layout.outputs[i].name.size());
            value_width = std::max(value_width, std::max<std::size_t>(values[i].size(), 1));
        }
        auto line = [&](const std::string& name, std::string value, int32_t row, std::string_view note) {
            std::string padded = name;
            padded.resize(width, ' ');
            if (value.empty()) value = "-";
            value.resize(value_width, ' ');
            // A positive row gets the parameter's short text for the function's model after the
            // value; other rows get none.
            io.out << "  " << padded << " = " << value << "  " << (row > 0 ? ParmShortFor(e.FDF_QMOD, row) : "") << note
                   << '\n';
        };
        io.out << e.FDF_EXTNAME << '\n';
        for (std::size_t i = 0; i < layout.inputs.size(); ++i)
            line(layout.inputs[i].name, inputs[i], layout.inputs[i].row, given[i].set ? "" : " (default)");
        io.out << "->\n";
        for (std::size_t i = 0; i < layout.outputs.size(); ++i)
            line(layout.outputs[i].name, values[i], layout.outputs[i].row, "");
        io.out << "status: " << reading.status_text << '\n';
    }
    return status == 0 ? kExitOk : kExitLibraryError;
}

}  // namespace keln::cli
