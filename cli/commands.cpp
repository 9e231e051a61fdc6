/*
 * Shared helpers for the commands: error and warning lines on the error stream, lookup of a
 * function by name in FDFTAB, reading ARG=VALUE assignments into per-input slots and storing them
 * into the parameter rows, and a small option parser. An unknown name is answered with a
 * suggestion: tables map planner words such as "aht" or "calls" to argument and output names, and
 * failing that the closest spelling is offered. TakeAssignment parses, checks and records one
 * value; StoreGiven writes the recorded values later, after the defaults are set up and before
 * execution.
 */
#include "commands.h"

#include <cmath>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "quantities.h"
#include "text.h"

namespace keln::cli {

using namespace keln::wiz;

// Returns kExitUsage so that callers can return its result directly.
int UsageError(const Streams& io, std::string_view message) {
    io.err << "keln: " << message << '\n';
    return kExitUsage;
}

void Warn(const Streams& io, std::string_view message) { io.err << "keln: warning: " << message << '\n'; }

// Searches entries 1 to FDFN, ignoring letter case, and returns the first match. With no match it
// prints an error with a suggestion drawn from every name and returns 0.
int32_t FindEntry(const Streams& io, std::string_view name) {
    std::vector<std::string_view> names;
    for (int32_t i = 1; i <= FDFN; ++i) {
        if (EqualsIgnoreCase(FDFTAB[i].FDF_EXTNAME, name)) return i;
        names.push_back(FDFTAB[i].FDF_EXTNAME);
    }
    UsageError(io, "unknown function " + Quote(name) + DidYouMean(name, names) + " ('keln list' shows them all)");
    return 0;
}

// Returns 0 for an unknown or unavailable function. A placeholder entry is still returned, with a
// warning.
int32_t FindCallableEntry(const Streams& io, std::string_view name) {
    int32_t entry = FindEntry(io, name);
    if (entry && !IsAvailable(entry)) {
        UsageError(io, FDFTAB[entry].FDF_EXTNAME + " is " + ExecuteResultText(ExecuteResult::kNotAvailable));
        return 0;
    }
    if (entry && IsPlaceholder(entry))
        Warn(io, FDFTAB[entry].FDF_EXTNAME + " is not implemented in keln01: it returns -999 and writes no output");
    return entry;
}

// The text is empty when the parameter has no range for this model; the minimum is model-specific
// and the maximum is PRM_VMX.
std::string RangeText(TQUEUEMODEL model, int32_t row) {
    return HasRange(model, row) ? Shortest(ParmMinFor(model, row)) + " to " + Shortest(PRMTAB[row].PRM_VMX)
                                : std::string();
}

namespace {

// What a planner calls an argument, normalised (letters only, lower case, no unit in brackets), and the
// arguments it may stand for with what they hold.
struct PlannerWord {
    // Spellings a planner may type, e.g. "aht|handletime".
    std::string_view words;  // '|'-separated
    // Argument or output names these spellings stand for, e.g. "AGTS|AGFR".
    std::string_view args;   // '|'-separated
};

// One word may stand for several arguments: "agents" gives both AGTS and AGFR, and the caller
// keeps those the function takes.
const PlannerWord kPlannerWords[] = {
    {"calls|call|callvolume|volume|offered|offeredcalls|contacts", "CRTE"},
    {"aht|handletime|handlingtime|averagehandletime|averagehandlingtime|duration|callduration|talktime", "CDUR"},
    {"agents|agent|staff|heads|fte", "AGTS|AGFR"},
    {"target|servicelevel|sl|slpercent|targetpercent", "TGPC|TGTM|TGAB|TGLS"},
    {"shrinkage|shrink", "UMPH"},
    {"patience|tolerance", "TLCE"},
    {"intervallength", "ITVL"},
};

// What a planner calls a measure, normalised like the words above, and the output it is.
const PlannerWord kPlannerMeasures[] = {
    {"sl|servicelevel|slpercent|answeredintime", "CSLV"},
    {"asa|speedofanswer|averagespeedofanswer|answertime|wait|waittime", "ATME"},
    {"occupancy|occ|utilisation|utilization|util", "CUTL"},
    {"abandoned|abandonment|abandon|abandons|abandonrate", "CABN"},
    {"immediate|answeredimmediately", "CIMD"},
    {"queue|queuesize|queuelength|waiting", "QSZE"},
    {"delay", "DLAY"},
    {"traffic|erlangs|load|workload", "ELGS"},
};

struct ArgumentMeaning {
    std::string_view name;
    std::string_view meaning;
};

const ArgumentMeaning kMeanings[] = {
    {"CRTE", "calls expected in the interval"},
    {"CDUR", "average handle time, in seconds"},
    {"AGTS", "agents, a whole number"},
    {"AGFR", "agents, fractional"},
    {"TGPC", "target % of calls answered within TGTM, 0 to 100"},
    {"TGTM", "target answer time, in seconds"},
    {"TGAB", "target % of calls abandoned, 0 to 100"},
    {"TGLS", "target % of calls lost, 0 to 100"},
    {"UMPH", "shrinkage as unaccounted minutes per hour: 30 % is 18"},
    {"TLCE", "average caller patience, in seconds"},
    {"ITVL", "interval length, in seconds"},
};

// For example, "CDUR" becomes "CDUR (average handle time, in seconds)"; a name with no meaning in
// the table comes back bare.
std::string WithMeaning(std::string_view arg) {
    for (const ArgumentMeaning& m : kMeanings)
        if (m.name == arg) return std::string(arg) + " (" + std::string(m.meaning) + ")";
    return std::string(arg);
}

// Splits at each '|': "AGTS|AGFR" gives {"AGTS", "AGFR"}, and a string without '|' gives one
// element. The views point into the argument, which here is always a static literal.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    for (std::size_t bar; (bar = s.find('|')) != std::string_view::npos; s.remove_prefix(bar + 1))
        parts.push_back(s.substr(0, bar));
    parts.push_back(s);
    return parts;
}

// The names a planner's word stands for in `words`; empty for any other word.
template <std::size_t N>
std::vector<std::string_view> PlannerNames(std::string_view typed, const PlannerWord (&words)[N]) {
    // Normalises the typed text: reading stops at the first '(' or '[', letters are lower-cased,
    // and everything else is dropped. For example, "Call Volume (n)" becomes "callvolume", which
    // maps to CRTE.
    std::string word;
    for (char c : typed) {
        if (c == '(' || c == '[') break;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') word.push_back(c);
    }
    for (const PlannerWord& w : words)
        for (std::string_view spelling : Split(w.words))
            if (spelling == word) return Split(w.args);
    return {};
}

std::vector<std::string_view> PlannerArguments(std::string_view typed) { return PlannerNames(typed, kPlannerWords); }

}  // namespace

// Keeps the planner-word matches that are open inputs of this layout, joined with "or" when there
// are several. Otherwise it falls back to the closest spelling among the open inputs, which may be
// empty.
std::string MeantArgument(std::string_view typed, const CalcLayout& layout, const std::vector<bool>& open) {
    std::vector<std::string> meant;
    std::vector<std::string_view> spelt;
    for (std::string_view arg : PlannerArguments(typed))
        for (std::size_t i = 0; i < layout.inputs.size(); ++i)
            if (open[i] && layout.inputs[i].name == arg) meant.push_back(WithMeaning(arg));
    if (!meant.empty()) return Joined(meant, "or");
    for (std::size_t i = 0; i < layout.inputs.size(); ++i)
        if (open[i]) spelt.push_back(layout.inputs[i].name);
    return std::string(Closest(typed, spelt));
}

// Gives the output a planner's measure stands for, with its measure name, or else the closest
// output spelling.
std::string MeantOutput(std::string_view typed, const CalcLayout& layout) {
    std::vector<std::string_view> outputs;
    for (const CalcOutput& o : layout.outputs) outputs.push_back(o.name);
    for (std::string_view meant : PlannerNames(typed, kPlannerMeasures))
        for (std::string_view o : outputs)
            if (o == meant) return std::string(o) + " (" + MeasureName(o) + ")";
    return std::string(Closest(typed, outputs));
}

// Ignores the layout and lists every argument the word stands for; the result is empty when the
// word is not a planner word.
std::string PlannerArgument(std::string_view typed) {
    std::vector<std::string> meant;
    for (std::string_view arg : PlannerArguments(typed)) meant.push_back(WithMeaning(arg));
    return Joined(meant, "or");
}

bool TakeAssignment(const Streams& io, const CalcLayout& layout, std::string_view assignment,
                    std::vector<Given>& given, std::vector<std::string>* warnings) {
    const TFUNCDEFTYPE& e = FDFTAB[layout.entry];
    // The name is the text before the first '='; everything after it is the value text.
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos) {
        UsageError(io, Quote(assignment) + " is not ARG=VALUE");
        return false;
    }
    std::string_view name = assignment.substr(0, eq), text = assignment.substr(eq + 1);
    std::size_t i = 0;
    while (i < layout.inputs.size() && !EqualsIgnoreCase(layout.inputs[i].name, name)) ++i;
    if (i == layout.inputs.size()) {
        // An output named as if it were an argument gets its own message instead of a suggestion.
        for (const CalcOutput& out : layout.outputs)
            if (EqualsIgnoreCase(out.name, name)) {
                UsageError(io, out.name + " is an output of " + e.FDF_EXTNAME + ", not an argument");
                return false;
            }
        if (layout.inputs.empty()) {
            UsageError(io, e.FDF_EXTNAME + " takes no arguments");
            return false;
        }
        std::vector<std::string_view> names;
        for (const CalcInput& input : layout.inputs) names.push_back(input.name);
        std::string why = "unknown argument " + Quote(name) + " of " + e.FDF_EXTNAME;
        // The hints are tried in order: a likely input of this function, then a planner word this
        // function does not take, and finally the full list of its arguments.
        if (std::string meant = MeantArgument(name, layout, std::vector<bool>(layout.inputs.size(), true));
            !meant.empty())
            why += "; did you mean " + meant + "?";
        else if (std::string elsewhere = PlannerArgument(name); !elsewhere.empty())
            why += "; that is " + elsewhere + ", which " + e.FDF_EXTNAME + " does not take";
        else
            why += "; it takes " + Joined(names);
        UsageError(io, why);
        return false;
    }
    const CalcInput& in = layout.inputs[i];
    if (given[i].set) {
        UsageError(io, in.name + " is given twice");
        return false;
    }
    Reading r;
    // The value is parsed with the argument's unit, so "4m" for CDUR reads as 240. Integer kinds
    // must then hold a whole int32; whole serves only for that check.
    NumberError err = ParseValue(text, ParameterUnit(in.name), r);
    int32_t whole = 0;
    if (err == NumberError::kOk && IsIntegerKind(e.FDF_ARGTYP[in.arg])) err = WholeInt32(r.value, whole);
    if (err != NumberError::kOk) {
        UsageError(io, in.name + ": " + Quote(text) + " " + Describe(err));
        return false;
    }
    // The text is trimmed before it is kept, so warnings quote it without surrounding blanks.
    given[i].set = true;
    given[i].value = r.value;
    given[i].text = TrimBlanks(text);
    // Doubt returns empty when nothing looks suspicious. A warning goes to the error stream, and
    // into warnings too when a vector is passed.
    if (std::string doubt = Doubt(in.name, r, e.FDF_QMOD); !doubt.empty()) {
        const std::string warning = in.name + "=" + given[i].text + " " + doubt;
        Warn(io, warning);
        if (warnings) warnings->push_back(warning);
    }
    return true;
}

// Writes only the slots that were set, leaving the other rows as they are. The int32 cast relies
// on TakeAssignment's whole-number check for integer kinds.
void StoreGiven(const CalcLayout& layout, const std::vector<Given>& given) {
    for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
        if (!given[i].set) continue;
        int32_t row = layout.inputs[i].row;
        if (IsIntegerKind(ParmKind(row)))
            SetParmLong(row, static_cast<int32_t>(given[i].value));
        else
            SetParmDouble(row, given[i].value);
    }
}

// A decimal of 0 means no --decimal was given; FileDecimal then picks one from the field
// separator.
bool TakeDecimalOption(const Streams& io, const ParsedArgs& parsed, char& decimal) {
    decimal = 0;
    auto text = parsed.Value("--decimal");
    if (!text) return true;
    if (*text == "." || *text == ",") {
        decimal = (*text)[0];
        return true;
    }
    UsageError(io, "--decimal " + Quote(*text) + ": the decimal separator is '.' or ','");
    return false;
}

// For example, no option and ';' gives ','; no option and ',' or a tab gives '.'.
char FileDecimal(char option, char delimiter) { return option ? option : delimiter == ';' ? ',' : '.'; }

bool ParsedArgs::Has(std::string_view name) const { return Value(name).has_value(); }

// Returns the first occurrence of the option; Values collects all of them, for repeatable options
// such as --set.
std::optional<std::string_view> ParsedArgs::Value(std::string_view name) const {
    for (const auto& [n, v] : options)
        if (n == name) return v;
    return std::nullopt;
}

std::vector<std::string_view> ParsedArgs::Values(std::string_view name) const {
    std::vector<std::string_view> values;
    for (const auto& [n, v] : options)
        if (n == name) values.push_back(v);
    return values;
}

// A word shorter than two characters or not starting with '-' is positional, so "-" stays a
// positional argument. After "--" every word is positional. A value is taken from "--opt=value" or
// from the next word, and option names must match exactly.
std::optional<ParsedArgs> ParseArgs(const Streams& io, std::span<const std::string> args,
                                    std::span<const Option> known) {
    ParsedArgs parsed;
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (options_done || a.size() < 2 || a[0] != '-') {
            parsed.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            options_done = true;
            continue;
        }
        if (a == "-h" || a == "--help") {
            parsed.help = true;
            continue;
        }
        std::string_view name = a, value;
        bool inline_value = false;
        if (auto eq = a.find('='); eq != std::string_view::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inline_value = true;
        }
        const Option* found = nullptr;
        std::vector<std::string_view> names;
        for (const Option& o : known) {
            names.push_back(o.name);
            if (o.name == name) found = &o;
        }
        if (!found) {
            std::string hint = names.empty() ? std::string(" (this command has no options)")
                                             : DidYouMean(name, names, "; the options are " + Joined(names));
            UsageError(io, "unknown option " + Quote(name) + hint);
            return std::nullopt;
        }
        if (found->takes_value && !inline_value) {
            if (i + 1 == args.size()) {
                UsageError(io, "option " + std::string(name) + " needs a value");
                return std::nullopt;
            }
            // The next word is taken as the value even when it starts with '-'.
            value = args[++i];
        } else if (!found->takes_value && inline_value) {
            UsageError(io, "option " + std::string(name) + " takes no value");
            return std::nullopt;
        }
        // The name stored is the table's, so the view stays valid as long as the caller's option
        // table does.
        parsed.options.emplace_back(found->name, value);
    }
    return parsed;
}

}  // namespace keln::cli
