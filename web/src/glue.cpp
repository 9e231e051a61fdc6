// What the page asks of the C++ beside the exports themselves, each answer a JSON text: the catalogue the
// wizard shows (models, functions, inputs with their ranges, defaults and units), one run of the calculator
// as its panel reads it, the code views, and any command of the keln tool run in-process on a text as its
// standard input. The page thus shows the numbers, status texts, plans and code of the native tools because
// it runs their code, not a copy of it.
//
// Each answer lives in a buffer of this file until the next call of the same function: the page copies it
// out at once, and the page has one thread.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "catalogue/captions.h"
#include "catalogue/catalogue.h"
#include "catalogue/queries.h"
#include "cli.h"
#include "codegen/codegen.h"
#include "quantities.h"
#include "text.h"

namespace {

using namespace keln::wiz;
using keln::cli::AppendJsonString;
using keln::cli::Shortest;

void Ready() { static const bool ready = (InitCatalogue(), true); (void)ready; }

void Key(std::string& j, const char* key) {
    if (j.back() != '{' && j.back() != '[') j += ',';
    AppendJsonString(j, key);
    j += ':';
}
void Text(std::string& j, const char* key, std::string_view v) { Key(j, key), AppendJsonString(j, v); }
void Number(std::string& j, const char* key, double v) { Key(j, key), j += Shortest(v); }
void Whole(std::string& j, const char* key, int64_t v) { Key(j, key), j += std::to_string(v); }
void Flag(std::string& j, const char* key, bool v) { Key(j, key), j += v ? "true" : "false"; }
void Lines(std::string& j, const char* key, const std::vector<std::string>& lines) {
    Key(j, key);
    j += '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) j += ',';
        AppendJsonString(j, lines[i]);
    }
    j += ']';
}

std::string_view Unit(const std::string& name) { return keln::cli::UnitSuffix(keln::cli::ParameterUnit(name)); }

std::string catalogue_json, calc_json, code_json, run_out, run_err, run_chart;

}  // namespace

extern "C" {

// {"models":[...], "entries":[...], "codes":[...]}: models in the order the catalogue first names them.
const char* keln_web_catalogue() {
    Ready();
    std::string j = "{\"models\":[";
    std::vector<int32_t> seen;
    for (int32_t e = 1; e <= FDFN; ++e) {
        const TQUEUEMODEL m = FDFTAB[e].FDF_QMOD;
        bool known = false;
        for (int32_t s : seen) known = known || s == m;
        if (known) continue;
        seen.push_back(m);
        if (seen.size() > 1) j += ',';
        j += '{';
        Text(j, "code", ModelCode(e));
        Text(j, "title", ModelTitle(m));
        Text(j, "name", ModelTypeToName(m, false));
        Text(j, "short", ModelTypeToName(m, true));
        Text(j, "assumptions", ModelAssumptions(m));
        j += '}';
    }
    j += "],\"entries\":[";
    for (int32_t e = 1; e <= FDFN; ++e) {
        const TFUNCDEFTYPE& f = FDFTAB[e];
        const CalcLayout layout = BuildCalcLayout(e);
        j += e > 1 ? ",{" : "{";
        Whole(j, "entry", e);
        Text(j, "name", f.FDF_EXTNAME);
        Text(j, "model", ModelCode(e));
        Text(j, "variant", VariantCode(e));
        Text(j, "caption", FunctionCaption(e));
        Text(j, "phrase", ResultPhrase(e));
        Text(j, "signature", Signature(e));
        Flag(j, "available", IsAvailable(e));
        Flag(j, "placeholder", IsPlaceholder(e));
        Key(j, "inputs");
        j += '[';
        for (const CalcInput& in : layout.inputs) {
            const TPARMTYPE& p = PRMTAB[in.row];
            j += j.back() == '[' ? "{" : ",{";
            Text(j, "name", in.name);
            Text(j, "label", in.label);
            Text(j, "short", in.row ? p.PRM_SHORT : "");
            Flag(j, "integer", IsIntegerKind(f.FDF_ARGTYP[in.arg]));
            Flag(j, "ranged", HasRange(in.row));
            Number(j, "min", in.row ? p.PRM_VMN : 0);
            Number(j, "max", in.row ? p.PRM_VMX : 0);
            Number(j, "step", in.row ? p.PRM_VINCR : 0);
            Number(j, "default", in.row ? p.PRM_VDFLT : 0);
            Whole(j, "decimals", in.row ? ShownDecimals(in.row) : 0);
            Text(j, "unit", Unit(in.name));
            j += '}';
        }
        j += ']';
        Key(j, "outputs");
        j += '[';
        for (const CalcOutput& out : layout.outputs) {
            j += j.back() == '[' ? "{" : ",{";
            Text(j, "name", out.name);
            Text(j, "label", out.label);
            Text(j, "short", out.row ? PRMTAB[out.row].PRM_SHORT : "");
            Text(j, "unit", Unit(out.name));
            Flag(j, "result", out.arg == 0);
            j += '}';
        }
        j += "]}";
    }
    j += "],\"codes\":[";
    for (int32_t code : {0, 1, 2, 3, 4, 5, 6, kStatusNotComputed}) {
        j += j.back() == '[' ? "{" : ",{";
        Whole(j, "code", code);
        Text(j, "text", StatusText(code));
        Text(j, "meaning", StatusMeaning(code));
        j += '}';
    }
    j += "]}";
    catalogue_json = std::move(j);
    return catalogue_json.c_str();
}

// One run of entry with its inputs in the calculator's order, from the catalogue's defaults as `keln call`
// starts: {"ran":..., "status":..., "text":..., "good":..., "values":[...], "precise":[...]}. `values` are
// the panel's texts ("" where the box stays empty), `precise` the same values in full precision.
const char* keln_web_calc(int32_t entry, const double* inputs, int32_t count) {
    Ready();
    const CalcLayout layout = BuildCalcLayout(entry);
    std::string j = "{";
    if (count != static_cast<int32_t>(layout.inputs.size())) {
        Flag(j, "ran", false);
        Text(j, "text", "the function takes " + std::to_string(layout.inputs.size()) + " inputs");
        calc_json = j + "}";
        return calc_json.c_str();
    }
    SetupParmDefaults();
    for (int32_t k = 0; k < count; ++k) {
        const int32_t row = layout.inputs[static_cast<std::size_t>(k)].row;
        if (IsIntegerKind(ParmKind(row)))
            SetParmLong(row, static_cast<int32_t>(inputs[k]));  // the page sends only whole 32-bit values
        else
            SetParmDouble(row, inputs[k]);
    }
    const ExecuteResult ran = Execute(entry);
    Flag(j, "ran", ran == ExecuteResult::kRan);
    if (ran != ExecuteResult::kRan) {
        Text(j, "text", ExecuteResultText(ran));
        calc_json = j + "}";
        return calc_json.c_str();
    }
    const CalcReading reading = ReadCalc(layout);
    Whole(j, "status", reading.status);
    Text(j, "text", reading.status_text);
    Text(j, "meaning", StatusMeaning(reading.status));
    Flag(j, "good", reading.good);
    Lines(j, "values", reading.values);
    std::vector<std::string> precise;
    for (std::size_t i = 0; i < layout.outputs.size(); ++i) {
        const int32_t row = layout.outputs[i].row;
        precise.push_back(reading.values[i].empty()           ? ""
                          : IsIntegerKind(ParmKind(row)) ? std::to_string(GetParmLong(row))
                                                         : Shortest(GetParmDouble(row)));
    }
    Lines(j, "precise", precise);
    calc_json = j + "}";
    return calc_json.c_str();
}

// The code view of entry for a target (0 Excel, 1 Visual Basic, 2 Pascal): {"def":[...], "call":[...],
// "notes":[...]}.
const char* keln_web_code(int32_t entry, int32_t target) {
    Ready();
    const CodeView view = BuildCodeView(entry, static_cast<TTARGET>(target));
    std::string j = "{";
    Lines(j, "def", view.def);
    Lines(j, "call", view.call);
    Lines(j, "notes", view.notes);
    code_json = j + "}";
    return code_json.c_str();
}

// Runs one keln command line (arguments separated by newlines) with `input` as its standard input; with
// `plot`, the command also draws its chart (--plot), which the page reads as keln_web_result(2). Returns the
// exit status; standard output is keln_web_result(0) and standard error keln_web_result(1).
int32_t keln_web_run(const char* args, const char* input, int32_t plot) {
    std::vector<std::string> argv;
    std::istringstream lines(args);
    for (std::string a; std::getline(lines, a);) argv.push_back(a);
    static const char* const kChart = "/tmp/keln-web-chart.svg";
    std::remove(kChart);
    if (plot) argv.insert(argv.end(), {"--plot", kChart});
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = keln::cli::Run(argv, keln::cli::Streams{in, out, err, false});
    run_out = out.str();
    run_err = err.str();
    run_chart.clear();
    if (plot) {
        std::ifstream chart(kChart, std::ios::binary);
        run_chart.assign(std::istreambuf_iterator<char>(chart), std::istreambuf_iterator<char>());
        std::remove(kChart);
    }
    return status;
}

const char* keln_web_result(int32_t which) {
    return (which == 0 ? run_out : which == 1 ? run_err : run_chart).c_str();
}

}  // extern "C"
