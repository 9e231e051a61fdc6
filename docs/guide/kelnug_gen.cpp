// kelnug_gen -- writes the parts of the user guide that come from the library and its tables.
//
//   kelnug_gen SOURCE_DIR OUT_DIR
//
// SOURCE_DIR holds the guide's data files (models.txt, measures.txt, codes.txt, commands.txt); OUT_DIR gets
// gen/*.adoc (reference tables, worked examples, attributes for the numbers the prose quotes), out/<id>.txt
// (each example's command line and what keln printed) and examples.list (every example's arguments, for the
// test that reads the built guide back). The examples run with OUT_DIR as the current folder, so files they
// read (forecast.csv) and charts they draw (--plot) are found and land there.
//
// Every example is a command of the keln tool, run in-process through its own command table (cli::Run), so
// the guide shows exactly what `keln` prints. Nothing numeric in the guide is typed: the reference tables
// expand the catalogue and the .def tables, and the numbers the prose quotes are attributes written here from
// the same runs. Models, variants and functions are walked from the catalogue, so a new model appears in the
// tables and the worked examples once its rows are in the export table and it has its line in models.txt.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "catalogue/catalogue.h"
#include "catalogue/queries.h"
#include "cli.h"
#include "commands.h"
#include "plan.h"
#include "quantities.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace keln::wiz;

namespace {

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "kelnug_gen: " << message << '\n';
    std::exit(1);
}

// ---- The data files: '#' comments, then fields separated by '|' ----

std::vector<std::vector<std::string>> ReadTable(const fs::path& file, std::size_t fields) {
    std::ifstream in(file);
    if (!in) Fail("cannot read " + file.string());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> row;
        std::size_t start = 0;
        for (;;) {
            std::size_t bar = line.find('|', start);
            row.emplace_back(keln::cli::TrimBlanks(line.substr(start, bar - start)));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        if (row.size() != fields)
            Fail(file.string() + ":" + std::to_string(n) + ": " + std::to_string(fields) + " fields expected");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::map<std::string, std::vector<std::string>> ByKey(const std::vector<std::vector<std::string>>& rows) {
    std::map<std::string, std::vector<std::string>> m;
    for (const auto& r : rows) m[r[0]] = r;
    return m;
}

// Table cells: a '|' would end the cell.
std::string Cell(std::string s) {
    for (std::size_t i = 0; (i = s.find('|', i)) != std::string::npos; i += 2) s.replace(i, 1, "\\|");
    return s;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush()) Fail("cannot write " + file.string());
}

// ---- Running keln ----

struct Example {
    std::string id;
    std::vector<std::string> args;
};

std::vector<Example> g_examples;
std::string g_attributes;

std::string CommandLine(const std::vector<std::string>& args) {
    std::string s = "$ keln";
    for (const std::string& a : args) s += ' ' + a;
    return s;
}

void Attribute(const std::string& name, const std::string& value) {
    g_attributes += ':' + name + ": " + value + '\n';
}

// Runs `keln ARGS` as the tool would, keeps its listing as out/<id>.txt and returns what it printed.
std::string RunKeln(const std::string& id, const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    keln::cli::Streams io{in, out, err, false};
    int status = keln::cli::Run(args, io);
    // A usage error means the guide asks for something the tool refuses: the example is wrong, not its answer.
    if (status == keln::cli::kExitUsage) Fail("example " + id + ": " + CommandLine(args) + ": " + err.str());
    std::string text = CommandLine(args) + '\n' + out.str() + err.str();
    Write(fs::path("out") / (id + ".txt"), text);
    g_examples.push_back({id, args});
    return out.str();
}

// The calculator's reading of one call of `name` with the catalogue's defaults and `given`: what the listing
// of `keln call` shows, by output name.
struct Reading {
    int32_t entry = 0;
    CalcLayout layout;
    CalcReading calc;
    std::string Value(const std::string& output) const {
        for (std::size_t i = 0; i < layout.outputs.size(); ++i)
            if (layout.outputs[i].name == output) return calc.values[i];
        Fail(FDFTAB[entry].FDF_EXTNAME + " has no output " + output);
    }
};

std::string InputText(const CalcInput& in) {
    return IsIntegerKind(ParmKind(in.row)) ? std::to_string(GetParmLong(in.row))
                                           : keln::cli::Shortest(GetParmDouble(in.row));
}

// A `keln call` with every input written out: the catalogue's defaults, and `given` (name -> text) over them.
// Its listing is kept as example `id`; every output becomes the attribute {id-NAME}.
Reading Call(const std::string& id, const std::string& name, const std::map<std::string, std::string>& given) {
    Reading r;
    r.entry = FindFunc(name);
    if (!r.entry) Fail("no function " + name + " in the catalogue");
    r.layout = BuildCalcLayout(r.entry);
    SetupParmDefaults();
    std::vector<std::string> args{"call", name};
    std::set<std::string> used;
    for (const CalcInput& in : r.layout.inputs) {
        auto g = given.find(in.name);
        if (g != given.end()) {
            used.insert(in.name);
            SetParmDouble(in.row, std::stod(g->second));
        }
        args.push_back(in.name + '=' + (g != given.end() ? g->second : InputText(in)));
    }
    for (const auto& [k, v] : given)
        if (!used.count(k)) Fail(name + " has no input " + k);
    if (Execute(r.entry) != ExecuteResult::kRan) Fail(name + " is not available in this build of keln01");
    r.calc = ReadCalc(r.layout);
    RunKeln(id, args);
    for (std::size_t i = 0; i < r.layout.outputs.size(); ++i)
        if (!r.calc.values[i].empty()) Attribute(id + '-' + r.layout.outputs[i].name, r.calc.values[i]);
    Attribute(id + "-status", r.calc.status_text);
    return r;
}

std::string Listing(const std::string& id) { return "[listing%unbreakable]\n----\ninclude::../out/" + id + ".txt[]\n----\n"; }

// ---- The catalogue's models, in catalogue order ----

struct Model {
    std::string code;
    TQUEUEMODEL qmod;
};

std::vector<Model> Models() {
    std::vector<Model> models;
    for (int32_t e = 1; e <= FDFN; ++e) {
        std::string code(ModelCode(e));
        bool seen = false;
        for (const Model& m : models) seen = seen || m.code == code;
        if (!seen) models.push_back({code, FDFTAB[e].FDF_QMOD});
    }
    return models;
}

bool Built(const Model& m) {
    for (int32_t e = 1; e <= FDFN; ++e)
        if (ModelCode(e) == m.code && IsAvailable(e)) return true;
    return false;
}

const char* const kVariants[] = {"Whole", "Frac", "Shrk"};

std::string VariantWords(std::string_view v) {
    return v == "Whole" ? "whole agents" : v == "Frac" ? "fractional agents" : "agents with shrinkage";
}

std::string Infix(std::string_view v) { return v == "Whole" ? "" : std::string(v); }

std::string UnitText(const std::string& name) {
    keln::cli::Unit u = keln::cli::ParameterUnit(name);
    if (u == keln::cli::Unit::kNone) return "";
    return std::string(keln::cli::UnitAxis(u));
}

// ---- The reference parts ----

std::string ModelTable(const fs::path& src) {
    auto notes = ByKey(ReadTable(src / "models.txt", 5));
    std::string t = "[cols=\"2,3,3,3,4\",options=\"header\"]\n|===\n"
                    "|Model |Callers and retries |Queue |Patience |When to use it\n";
    std::string far;
    for (const Model& m : Models()) {
        auto n = notes.find(m.code);
        if (n == notes.end()) Fail("the model " + m.code + " has no line in docs/guide/models.txt");
        const auto& r = n->second;
        t += "\n|*" + Cell(ModelTypeToName(m.qmod, false)) + "* (`" + m.code + "`)" +
             (Built(m) ? "" : " not in this build") + "\n|" + Cell(r[1]) + "\n|" + Cell(r[2]) + "\n|" +
             Cell(r[3]) + "\n|" + Cell(r[4]) + '\n';
        std::string assumes = ModelAssumptions(m.qmod);
        if (!assumes.empty()) far += "*" + ModelTypeToName(m.qmod, true) + "*:: " + assumes + '\n';
    }
    t += "|===\n\n";
    if (!far.empty()) t += "What each model assumes in the library's own words, and how far its answers lie from "
                           "the exact queue with those assumptions (`keln describe` prints the same):\n\n" + far;
    return t;
}

// The wizard's range of an input; where models read it differently (patience), each model's range by name.
std::string GlossaryRange(int32_t row) {
    std::vector<std::pair<std::string, std::string>> seen;  // range, models
    for (int32_t m = 0; m < NUMQUEUEMODELS; ++m) {
        const auto model = static_cast<TQUEUEMODEL>(m);
        const std::string r = keln::cli::RangeText(model, row);
        if (r.empty()) continue;
        bool known = false;
        for (auto& [range, models] : seen)
            if (range == r) known = true;
        if (!known) seen.push_back({r, ModelTypeToName(model, true)});
    }
    if (seen.size() == 1) return seen[0].first;
    std::string out;
    for (const auto& [range, model] : seen) out += (out.empty() ? "" : "; ") + range + " (" + model + ")";
    return out;
}

std::string Glossary() {
    // Which names are ever given to a function, and which only come back.
    std::set<std::string> inputs, outputs;
    for (int32_t e = 1; e <= FDFN; ++e) {
        const TFUNCDEFTYPE& f = FDFTAB[e];
        for (int32_t j = 1; j <= f.FDF_ARGN; ++j) (f.FDF_ARGVAR[j] ? outputs : inputs).insert(f.FDF_ARGNME[j]);
        if (ReturnsValue(f)) outputs.insert(f.FDF_RESULTCODE);
    }
    std::string t = "[cols=\"1,4,1,2,1\",options=\"header\"]\n|===\n|Name |Meaning |Unit |Range (the wizard's) |Default\n";
    std::string out = t;
    for (int32_t row = 1; row <= PRMN; ++row) {
        const TPARMTYPE& p = PRMTAB[row];
        bool in = inputs.count(p.PRM_NAME) > 0;
        if (!in && !outputs.count(p.PRM_NAME)) continue;
        std::string kind = IsIntegerKind(p.PRM_VTYP) ? " A whole number." : "";
        std::string line = "\n|`" + p.PRM_NAME + "` |" + Cell(p.PRM_SHORT) + kind + " |" + UnitText(p.PRM_NAME) +
                           " |" + (in ? GlossaryRange(row) : "") + " |" +
                           (in && p.PRM_ADDR ? FormatParm(row) : "") + '\n';
        (in ? t : out) += line;
    }
    return "=== Inputs\n\n" + t + "|===\n\n=== Results and outputs\n\n" + out + "|===\n";
}

std::string Measures(const fs::path& src) {
    auto formulas = ByKey(ReadTable(src / "measures.txt", 2));
    std::map<std::string, std::string> meanings, units;
    std::vector<std::string> order;
    auto add = [&](const char* field, const char* unit, const char* meaning) {
        if (!meanings.count(field)) order.push_back(field);
        std::string& m = meanings[field];
        if (!m.empty()) m += "; ";
        m += meaning;
        units[field] = unit;
    };
#define KELN_MEASURE(selector, value, field, unit, meaning) add(#field, #unit, meaning);
#include "keln01_measures.def"
    std::string t = "[cols=\"1,3,1,6\",options=\"header\"]\n|===\n|Name |In words |Unit |Formula\n";
    for (const std::string& f : order) {
        auto fm = formulas.find(f);
        if (fm == formulas.end()) Fail("the measure " + f + " has no formula in docs/guide/measures.txt");
        std::string unit = units[f] == "PERCENT" ? "percent (0 to 100)"
                           : units[f] == "TIME"  ? "seconds (the unit of CDUR)"
                           : units[f] == "CALLS" ? "calls"
                                                 : "a pure number";
        t += "\n|`" + f + "` |" + Cell(meanings[f]) + " |" + unit + " |" + Cell(fm->second[1]) + '\n';
    }
    return t + "|===\n";
}

std::string Codes(const fs::path& src) {
    auto advice = ByKey(ReadTable(src / "codes.txt", 2));
    auto todo = [&](const char* name) {
        auto a = advice.find(name);
        if (a == advice.end()) Fail(std::string("the code ") + name + " has no line in docs/guide/codes.txt");
        return Cell(a->second[1]);
    };
    std::string errors = "[cols=\"1,2,2,3,5\",options=\"header\"]\n|===\n|Code |Name |Shown as |When |What to do\n";
    std::string limits = "[cols=\"1,3,2,2,5\",options=\"header\"]\n|===\n|RCDE |Name |With ECDE |When |What to do\n";
#define KELN_ERROR_CODE(name, value, text, meaning) \
    errors += "\n|" #value " |`KELN_" #name "` |" + Cell(text) + " |" + Cell(meaning) + " |" + todo(#name) + '\n';
#define KELN_LIMIT_CODE(name, value, text, meaning, error) \
    limits += "\n|" #value " |`KELN_" #name "` |`" #error "` |" + Cell(meaning) + " |" + todo(#name) + '\n';
#include "keln01_codes.def"
    return "=== Error codes (ECDE)\n\n" + errors + "|===\n\n=== Limit codes (RCDE)\n\n" + limits + "|===\n";
}

std::string Functions() {
    std::string t;
    for (const Model& m : Models()) {
        t += "=== " + ModelTypeToName(m.qmod, false) + (Built(m) ? "" : " (not in this build)") + "\n\n";
        for (const char* v : kVariants) {
            std::string rows;
            for (int32_t e = 1; e <= FDFN; ++e) {
                if (ModelCode(e) != m.code || VariantCode(e) != v) continue;
                const TFUNCDEFTYPE& f = FDFTAB[e];
                rows += "\n|`" + f.FDF_EXTNAME + "` |`" + Cell(Signature(e)) + "` |" + Cell(ResultPhrase(e)) +
                        (IsPlaceholder(e) ? " (a placeholder: it returns −999)" : "") + " |" +
                        (f.FDF_USAGE == USESSHT ? "spreadsheet" : "program") + '\n';
            }
            if (rows.empty()) continue;
            t += "." + VariantWords(v) + "\n[cols=\"3,5,5,2\",options=\"header\"]\n|===\n"
                 "|Function |Inputs -> result, outputs |Computes |For\n" + rows + "|===\n\n";
        }
    }
    return t;
}

// ---- Worked examples ----

// Per model and variant: the agents for the model's own target (service level, or loss for a model without a
// queue), then the whole record with those agents.
std::string ModelExamples() {
    std::string t;
    for (const Model& m : Models()) {
        if (!Built(m)) continue;
        t += "=== " + ModelTypeToName(m.qmod, false) + "\n\n";
        for (const char* v : kVariants) {
            std::string base = m.code + Infix(v);
            std::string agents_fn;
            for (const char* suffix : {"Agsl", "Agls"})
                if (!agents_fn.size() && FindFunc(base + suffix) && IsAvailable(FindFunc(base + suffix)))
                    agents_fn = base + suffix;
            std::string perf_fn = base + "Perf";
            if (agents_fn.empty() || !FindFunc(perf_fn)) continue;
            std::string id = m.code + '-' + v;
            Reading a = Call(id + "-agents", agents_fn, {});
            std::string result = a.layout.outputs[0].name, agents = a.calc.values[0];
            if (!a.calc.good) Fail(agents_fn + " with the catalogue's defaults reports " + a.calc.status_text);
            Reading p0 = Reading{};
            p0.entry = FindFunc(perf_fn);
            p0.layout = BuildCalcLayout(p0.entry);
            std::string agents_input;
            for (const CalcInput& in : p0.layout.inputs)
                if (in.name == "AGTS" || in.name == "AGFR") agents_input = in.name;
            if (agents_input.empty()) Fail(perf_fn + " takes no agents");
            Reading p = Call(id + "-perf", perf_fn, {{agents_input, agents}});
            t += "==== " + VariantWords(v) + "\n\n`" + agents_fn + "` answers how many agents are needed (`" + result +
                 "`, " + ResultPhrase(a.entry) + "):\n\n" + Listing(id + "-agents") + "\nWith " + agents +
                 " agents, `" + perf_fn + "` gives the whole record:\n\n" + Listing(id + "-perf") + '\n';
        }
    }
    return t;
}

// The forecast of the planner's day, the plan, its peak, a what-if sweep around the peak, and shrinkage
// both ways at the peak.
struct Day {
    std::string aht = "240", interval = "30m", interval_s = "1800", sl_pct = "80", sl_time = "20",
                shrinkage = "30";
};

std::string PlannersDay() {
    Day d;
    std::string t;
    RunKeln("plan-day", {"plan", "forecast.csv", "--interval", d.interval, "--aht", d.aht, "--sl",
                         d.sl_pct + "/" + d.sl_time, "--shrinkage", d.shrinkage, "--plot", "plan-day.svg"});
    Attribute("day-aht", d.aht);
    Attribute("day-interval", d.interval);
    Attribute("day-sl-pct", d.sl_pct);
    Attribute("day-sl-time", d.sl_time);
    Attribute("day-shrinkage", d.shrinkage);

    // The peak as the plan finds it: the first interval with the most agents required.
    std::ifstream in("forecast.csv");
    std::string line, peak_label, peak_calls;
    int32_t peak_agents = -1;
    std::getline(in, line);
    int32_t entry = FindFunc("ElgcAgsl");
    while (std::getline(in, line)) {
        auto comma = line.find(',');
        std::string label = line.substr(0, comma), calls = line.substr(comma + 1);
        SetupParmDefaults();
        SetParmDouble(FindParm("CDUR"), std::stod(d.aht));
        SetParmDouble(FindParm("CRTE"), std::stod(calls));
        SetParmDouble(FindParm("ITVL"), std::stod(d.interval_s));
        SetParmDouble(FindParm("TGPC"), std::stod(d.sl_pct));
        SetParmDouble(FindParm("TGTM"), std::stod(d.sl_time));
        Execute(entry);
        int32_t agents = GetParmLong(FDFTAB[entry].FDF_RESULTINDEX);
        if (agents > peak_agents) peak_agents = agents, peak_label = label, peak_calls = calls;
    }
    if (peak_agents < 0) Fail("forecast.csv has no intervals");
    Attribute("peak-interval", peak_label);
    Attribute("peak-calls", peak_calls);
    Attribute("peak-agents", std::to_string(peak_agents));
    Attribute("peak-sweep-from", std::to_string(peak_agents - 3));
    Attribute("peak-sweep-to", std::to_string(peak_agents + 5));
    RunKeln("plan-sweep", {"sweep", "ElgcPerf",
                           "AGTS=" + std::to_string(peak_agents - 3) + ":" + std::to_string(peak_agents + 5),
                           "CDUR=" + d.aht, "CRTE=" + peak_calls, "ITVL=" + d.interval_s, "TGTM=" + d.sl_time,
                           "--show", "CSLV,ATME,CUTL", "--plot", "plan-peak-sweep.svg", "--target",
                           "CSLV=" + d.sl_pct, "--target", "ATME=15"});

    // Shrinkage at the peak: the planner's rule over the agents on the phones, and the library's model.
    std::string rows;
    const std::map<std::string, std::string> peak{{"CDUR", d.aht},        {"CRTE", peak_calls},
                                                  {"ITVL", d.interval_s}, {"TGPC", d.sl_pct},
                                                  {"TGTM", d.sl_time}};
    Reading on_phones = Call("shrink-on-phones", "ElgcAgsl", peak);
    int32_t required = std::stoi(on_phones.Value("AGSL"));
    const double keep = 1.0 - std::stod(d.shrinkage) / 100.0;
    Attribute("shrink-keep", keln::cli::Shortest(keep));
    Attribute("shrink-share", keln::cli::Shortest(1.0 - keep));
    Attribute("shrink-quotient", FormatFixed(required / keep, 1));
    Attribute("shrink-scheduled", std::to_string(keln::cli::ScheduledAgents(required, std::stod(d.shrinkage))));
    Attribute("shrink-umph", keln::cli::Shortest(std::stod(d.shrinkage) * 60.0 / 100.0));
    std::string calls = Listing("shrink-on-phones");
    for (int pct : {10, 20, 30, 40}) {
        std::string umph = keln::cli::Shortest(pct * 60.0 / 100.0);
        auto given = peak;
        given["UMPH"] = umph;
        Reading lib = Call("shrink-" + std::to_string(pct), "ElgcShrkAgsl", given);
        calls += Listing("shrink-" + std::to_string(pct));
        // The planner's rule, as keln plan applies it.
        rows += "\n|" + std::to_string(pct) + " % |" + umph + " |" + std::to_string(required) + " |" +
                std::to_string(keln::cli::ScheduledAgents(required, pct)) + " |" + lib.Value("AHSL") + '\n';
    }
    Write("gen/shrinkage.adoc", "[cols=\"1,1,1,2,2\",options=\"header\"]\n|===\n"
                                "|Shrinkage |`UMPH` |Agents on the phones (`ElgcAgsl`) "
                                "|To schedule, planner's rule |To schedule, the library's model (`ElgcShrkAgsl`)\n" +
                                    rows + "|===\n");
    Write("gen/shrinkage-calls.adoc", calls);
    return t;
}

// The fixed examples of the guide's first chapters: commands.txt, id | keln arguments.
void FixedExamples(const fs::path& src) {
    for (const auto& r : ReadTable(src / "commands.txt", 2)) {
        std::vector<std::string> args;
        std::istringstream words(r[1]);
        for (std::string w; words >> w;) args.push_back(w);
        std::string printed = RunKeln(r[0], args);
        // `keln call` results become attributes too, for the prose around them.
        if (!args.empty() && args[0] == "call") {
            std::istringstream lines(printed);
            bool after = false;
            for (std::string l; std::getline(lines, l);) {
                if (l == "->") after = true;
                std::istringstream f(l);
                std::string name, eq, value;
                if (after && f >> name >> eq >> value && eq == "=") Attribute(r[0] + '-' + name, value);
                if (l.rfind("status: ", 0) == 0) Attribute(r[0] + "-status", l.substr(8));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) Fail("usage: kelnug_gen SOURCE_DIR OUT_DIR");
    const fs::path src = fs::absolute(argv[1]);
    fs::create_directories(fs::path(argv[2]) / "gen");
    fs::create_directories(fs::path(argv[2]) / "out");
    fs::current_path(argv[2]);
    fs::copy_file(src / "forecast.csv", "forecast.csv", fs::copy_options::overwrite_existing);
    fs::copy_file(src / "intervals.csv", "intervals.csv", fs::copy_options::overwrite_existing);
    InitCatalogue();

    Write("gen/models.adoc", ModelTable(src));
    Write("gen/glossary.adoc", Glossary());
    Write("gen/measures.adoc", Measures(src));
    Write("gen/codes.adoc", Codes(src));
    Write("gen/functions.adoc", Functions());
    FixedExamples(src);
    PlannersDay();
    Write("gen/examples.adoc", ModelExamples());

    Attribute("keln-functions", std::to_string(FDFN));
    Write("gen/attributes.adoc", g_attributes);

    std::string list;
    for (const Example& e : g_examples) {
        list += e.id;
        for (const std::string& a : e.args) list += '\t' + a;
        list += '\n';
    }
    Write("examples.list", list);
    return 0;
}
