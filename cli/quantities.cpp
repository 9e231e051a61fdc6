/*
 * Gives each parameter name a unit, reads values written with a unit, and phrases the doubts
 * raised about a value. ParameterUnit looks a name up first in the measure table built from
 * keln01_measures.def, then in kUnits, then by the agent prefixes and names, so a name found
 * earlier wins. MeasureName and Doubt both start from that unit: MeasureName adds " (s)" to time
 * phrases, and Doubt appends a unit suffix to range messages. ParseValue relies on StripUnit,
 * whose factor both scales the number and records whether a unit was written, and Doubt reads that
 * flag. Doubt tries its rules in a fixed order, and the first that matches gives the phrase.
 */
#include "quantities.h"

#include <array>

#include "catalogue/catalogue.h"
#include "catalogue/queries.h"

namespace keln::cli {

using namespace keln::wiz;

namespace {

// The unit column of keln01_measures.def is pasted into each initializer as written, so these
// enumerators must carry exactly the names the .def rows use.
enum MeasureUnit { PERCENT, TIME, CALLS, RATIO };

struct Measure {
    std::string_view field;
    MeasureUnit unit;
    std::string_view meaning;
};

// The measures the selectors return, in the library's own table; a field listed twice (ATME, CBSY) is read
// from its first row.
constexpr Measure kMeasures[] = {
#define KELN_MEASURE(selector, value, field, unit, meaning) {#field, unit, meaning},
#include "keln01_measures.def"
};

// Linear, case-insensitive search that returns the first match, which is why a field listed twice
// resolves to its first row; nullptr when the name is not in the table.
const Measure* FindMeasure(std::string_view name) {
    for (const Measure& m : kMeasures)
        if (EqualsIgnoreCase(m.field, name)) return &m;
    return nullptr;
}

struct NamedUnit {
    std::string_view name;
    Unit unit;
};

// The inputs, and the outputs the measure table does not hold. Agent counts returned by the searches
// (AGSL, AFAB, AHLS, ...) are told by their prefix below.
constexpr NamedUnit kUnits[] = {
    {"CDUR", Unit::kSeconds},   {"ITVL", Unit::kSeconds},        {"TGTM", Unit::kSeconds},
    {"TLCE", Unit::kSeconds},   {"MXWT", Unit::kSeconds},        {"TGPC", Unit::kPercent},
    {"TGAB", Unit::kPercent},   {"TGLS", Unit::kPercent},        {"MXAU", Unit::kPercent},
    {"MNAU", Unit::kPercent},   {"CADH", Unit::kPercent},        {"UMPH", Unit::kMinutesPerHour},
    {"CRTE", Unit::kCalls},     {"MXQZ", Unit::kCalls},          {"ELGS", Unit::kErlangs},
    {"RABA", Unit::kAttempts},  {"TGAT", Unit::kAttempts},       {"ECDE", Unit::kNone},
    {"RCDE", Unit::kNone},
};

Unit FromMeasure(MeasureUnit u) {
    switch (u) {
        case PERCENT: return Unit::kPercent;
        case TIME: return Unit::kSeconds;
        case CALLS: return Unit::kCalls;
        case RATIO: return Unit::kRatio;
    }
    // Reached only for a value outside the four enumerators, since every case above returns.
    return Unit::kNone;
}

// Strips a unit written after the number; the factor it stands for, or 0 when the text ends in no unit of
// `unit`'s kind.
double StripUnit(std::string_view& s, Unit unit) {
    struct Suffix {
        std::string_view text;
        double factor;
    };
    // The suffix must be strictly shorter than the text, so a lone "m" or "%" is left for
    // ParseCell to reject. Example: "1.5 h" matches "h", leaves "1.5 " trimmed to "1.5" and
    // returns 3600.
    static constexpr Suffix kTime[] = {{"min", 60}, {"sec", 1}, {"s", 1}, {"m", 60}, {"h", 3600}};
    static constexpr Suffix kShare[] = {{"%", 1}};
    // For any other unit the span stays empty, the loop never runs and 0 is returned, so "80%"
    // given for a count reaches ParseCell with the '%' still on it.
    std::span<const Suffix> suffixes;
    if (unit == Unit::kSeconds) suffixes = kTime;
    if (unit == Unit::kPercent) suffixes = kShare;
    for (const Suffix& u : suffixes)
        if (s.size() > u.text.size() && EqualsIgnoreCase(s.substr(s.size() - u.text.size()), u.text)) {
            s.remove_suffix(u.text.size());
            s = TrimBlanks(s);
            return u.factor;
        }
    return 0;
}

}  // namespace

Unit ParameterUnit(std::string_view name) {
    if (const Measure* m = FindMeasure(name)) return FromMeasure(m->unit);
    for (const NamedUnit& n : kUnits)
        if (EqualsIgnoreCase(n.name, name)) return n.unit;
    // The name must be at least four characters, so a bare "AG" is not taken as an agent count.
    for (std::string_view agents : {"AG", "AF", "AH"})
        if (name.size() >= 4 && EqualsIgnoreCase(name.substr(0, 2), agents))
            return Unit::kAgents;  // AGTS, AGFR and every agent count a search returns
    // These four do not start with an agent prefix, so they are listed by name.
    if (EqualsIgnoreCase(name, "MNAG") || EqualsIgnoreCase(name, "MXAG") || EqualsIgnoreCase(name, "MNAF") ||
        EqualsIgnoreCase(name, "MXAF"))
        return Unit::kAgents;
    return Unit::kNone;
}

// kRatio and kNone both fall through to the empty suffix.
std::string_view UnitSuffix(Unit u) {
    switch (u) {
        case Unit::kSeconds: return " s";
        case Unit::kPercent: return " %";
        case Unit::kMinutesPerHour: return " minutes an hour";
        case Unit::kCalls: return " calls";
        case Unit::kAgents: return " agents";
        case Unit::kErlangs: return " erlangs";
        case Unit::kAttempts: return " attempts";
        case Unit::kRatio:
        case Unit::kNone: break;
    }
    return "";
}

std::string_view UnitAxis(Unit u) {
    switch (u) {
        case Unit::kSeconds: return "seconds";
        case Unit::kPercent: return "percent";
        case Unit::kMinutesPerHour: return "minutes an hour";
        case Unit::kCalls: return "calls";
        case Unit::kAgents: return "agents";
        case Unit::kErlangs: return "erlangs";
        case Unit::kAttempts: return "attempts";
        case Unit::kRatio: return "ratio";
        case Unit::kNone: break;
    }
    return "value";
}

// The phrase comes from the measure's meaning, else the catalogue's short text, else the name
// itself. FindParm rows of 0 or below count as not found.
std::string MeasureName(std::string_view name) {
    const Unit unit = ParameterUnit(name);
    std::string words;
    if (const Measure* m = FindMeasure(name)) {
        words = m->meaning;
    } else if (const int32_t row = FindParm(std::string(name)); row > 0) {
        words = PRMTAB[row].PRM_SHORT;
        while (!words.empty() && words.back() == '.') words.pop_back();
        if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = static_cast<char>(words[0] - 'A' + 'a');
    } else {
        words = name;
    }
    // A percentage says so with its first character; a time in seconds says it in brackets, unless the
    // words already do.
    if (unit == Unit::kSeconds && words.find("second") == std::string::npos) words += " (s)";
    return words;
}

// `out` is written only on success, and an error from ParseCell leaves it as it was. A factor of 0
// means no unit was written, so the number is kept as it stands and `bare` is set. Example: "4m"
// for seconds gives 240 with bare false; "240" gives 240 with bare true.
NumberError ParseValue(std::string_view text, Unit unit, const NumberStyle& style, Reading& out) {
    std::string_view s = TrimBlanks(text);
    const double factor = StripUnit(s, unit);
    double v = 0;
    NumberError e = ParseCell(s, style, v);
    if (e != NumberError::kOk) return e;
    out.value = factor > 0 ? v * factor : v;
    out.bare = factor == 0;
    return NumberError::kOk;
}

std::string Doubt(std::string_view name, const Reading& r, TQUEUEMODEL model) {
    const double v = r.value;
    const std::string shown = Rounded(v);
    // Example: a bare ITVL of 15 gives "is read as 15 seconds; for 15 minutes write 15m".
    if (r.bare && EqualsIgnoreCase(name, "ITVL") && v > 0 && v < 60)
        return "is read as " + shown + " seconds; for " + shown + " minutes write " + shown + "m";
    static constexpr std::string_view kShares[] = {"TGPC", "MXAU", "MNAU", "shrinkage"};
    for (std::string_view share : kShares)
        if (r.bare && EqualsIgnoreCase(name, share) && v > 0 && v <= 1)
            return "is read as " + shown + " % (percentages are on the 0 to 100 scale); for " + Rounded(v * 100) +
                   " % write " + Rounded(v * 100);
    // Example: a bare UMPH of 0.5 is 0.5/60×100 ≈ 0.83 % shrinkage, and the hint offers 50 %
    // shrinkage written as 0.5×60 = 30.
    if (r.bare && EqualsIgnoreCase(name, "UMPH") && v > 0 && v <= 1)
        return "is read as " + shown + " unaccounted minutes an hour, " + Rounded(v / 60 * 100) +
               " % shrinkage; for " + Rounded(v * 100) + " % shrinkage write " + Rounded(v * 60);
    // Unlike the rules above, this one does not require a bare value, because a written unit does
    // not change the floor.
    if (model == MODNMKC && EqualsIgnoreCase(name, "TLCE") && v < kPatienceFloor)
        return "is below the abandoned-calls model's floor of " + Shortest(kPatienceFloor) + " s: it is computed as " +
               Shortest(kPatienceFloor) + " s";
    // The lower bound depends on the model through ParmMinFor, while the upper bound is the
    // catalogue's PRM_VMX; InRange decides, and these two are only used for the message.
    if (const int32_t row = FindParm(std::string(name)); row > 0 && !InRange(model, row, v)) {
        const std::string_view unit = UnitSuffix(ParameterUnit(name));
        return "is outside the catalogue range " + Shortest(ParmMinFor(model, row)) + " to " +
               Shortest(PRMTAB[row].PRM_VMX) + std::string(unit);
    }
    return {};
}

}  // namespace keln::cli
