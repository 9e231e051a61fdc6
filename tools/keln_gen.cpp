// keln_gen -- writes what the build needs from the export, code and measure tables:
//   keln_gen header          the generated block of include/keln01.h: code and selector enums, declarations
//   keln_gen version-script  the Linux linker version script (exported names global, everything else local)
//   keln_gen windef          the Windows .def: undecorated names bound to their stdcall-decorated symbols
//   keln_gen names           the exported names, one a line
// Only exports of models this build provides are written (KELN_IF_BUILT).
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "keln01_table.h"

namespace {

// One row of the error or limit code table. For error codes, extra is left empty.
struct Code {
    const char* name;
    int value;
    const char* text;  // the status text users see
    const char* meaning;
    const char* extra;  // for a limit code, the error code reported with it
};

// keln01_codes.def is included once per table, each time with a different row macro defined, so
// one file yields both tables.
const Code kErrorCodes[] = {
#define KELN_ERROR_CODE(name, value, text, meaning) {#name, value, text, meaning, ""},
#include "keln01_codes.def"
};

// #error turns the paired error code's name into a string, and code_enums prints it as "(with
// NAME)".
const Code kLimitCodes[] = {
#define KELN_LIMIT_CODE(name, value, text, meaning, error) {#name, value, text, meaning, #error},
#include "keln01_codes.def"
};

struct Measure {
    const char* selector;
    int value;
    const char* field;  // empty for a selector no family delivers
    const char* meaning;
};

// KELN_UNDELIVERED rows get an empty field, and code_enums then prints their meaning with no field
// after it.
const Measure kMeasures[] = {
#define KELN_MEASURE(selector, value, field, unit, meaning) {#selector, value, #field, meaning},
#define KELN_UNDELIVERED(selector, value, meaning) {#selector, value, "", meaning},
#include "keln01_measures.def"
};

// This is a linear search by selector name. It returns nullptr when no row matches, and
// measure_text then goes on to its suffix tables.
const Measure* measure_of(std::string_view selector) {
    for (const auto& m : kMeasures)
        if (selector == m.selector) return &m;
    return nullptr;
}

struct Row {
    const char* name;
    const char* model;  // empty for service exports
    const char* variant;
    const char* kind;
    const char* result;    // D, I or V
    const char* selector;  // the selector of a MEASURE row, NONE otherwise
    const char* args;      // "D(CDUR), D(CRTE), ..." as written in the table
};

// Service rows get an empty model, so header puts them under "Service exports" and never passes
// them to measure_text. KELN_IF_BUILT's empty third argument drops rows of models this build
// lacks.
const Row kRows[] = {
#define KELN_SERVICE(name, result, ...) {#name, "", "", "SERVICE", #result, "NONE", #__VA_ARGS__},
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    KELN_IF_BUILT(model, {#name, #model, #variant, #kind, #result, #selector, #__VA_ARGS__}, )
#include "keln01_exports.def"
};

struct Arg {
    std::string kind;  // D, I, OD, OI
    std::string name;
};

// Splits the table's argument text into kind and name pairs. For "D(CDUR), OI(RCDE)": open is 1
// and close is 6, giving D and CDUR. Removing seven characters leaves ", OI(RCDE)", whose kind ",
// OI" is stripped to OI. Parsing stops at the first piece with no parentheses, and an empty string
// gives an empty list.
std::vector<Arg> parse_args(std::string_view s) {
    std::vector<Arg> out;
    while (!s.empty()) {
        auto open = s.find('(');
        auto close = s.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos) break;
        std::string_view kind = s.substr(0, open);
        while (!kind.empty() && (kind.front() == ' ' || kind.front() == ',')) kind.remove_prefix(1);
        out.push_back({std::string(kind), std::string(s.substr(open + 1, close - open - 1))});
        s.remove_prefix(close + 1);
    }
    return out;
}

std::string c_type(const std::string& kind) {
    if (kind == "D") return "double";
    if (kind == "I") return "int32_t";
    if (kind == "OD") return "double*";
    return "int32_t*";
}

// Bytes of arguments on the 32-bit stdcall stack: the @N of a decorated name.
int stack_bytes(const Row& r) {
    int n = 0;
    // A double takes 8 bytes and everything else, pointers included, takes 4. For example, D, D,
    // I, OD gives 8+8+4+4 = 24, which is written as @24.
    for (const auto& a : parse_args(r.args)) n += a.kind == "D" ? 8 : 4;
    return n;
}

// Builds the heading under which header groups exports. An unknown model gives "?", and any
// variant other than Whole or Frac is described as shrinkage.
std::string family_text(const Row& r) {
    std::string m = r.model;
    std::string text = m == "Elgc"   ? "Erlang C"
                       : m == "Elgb" ? "Erlang B"
                       : m == "Ebex" ? "Erlang B extended (retry)"
                       : m == "Nmkc" ? "Nomek-C (abandoned calls)"
                       : m == "Lqsz" ? "limited queue size"
                       : m == "Lwtm" ? "limited wait time"
                       : m == "Erla" ? "Erlang A (abandoned calls, exact)"
                                     : "?";
    std::string v = r.variant;
    text += v == "Whole" ? ", whole agents" : v == "Frac" ? ", fractional agents" : ", agents with shrinkage (UMPH)";
    return text;
}

std::string measure_text(const Row& r) {
    if (std::strcmp(r.kind, "STUB") == 0) return "not implemented: returns -999 and writes neither RCDE nor ECDE";
    std::string name = r.name;
    // Drops the four-character model prefix from the name, so a name must have at least four
    // characters or substr throws std::out_of_range.
    std::string rest = name.substr(4);
    // A further Frac or Shrk prefix is dropped, so that every variant of a routine shares one
    // suffix in the tables below.
    if (rest.rfind("Frac", 0) == 0 || rest.rfind("Shrk", 0) == 0) rest = rest.substr(4);
    // Where a model's measure counts something other than the selector's general meaning says.
    struct ModelText {
        const char* model;
        const char* suffix;
        const char* text;
    };
    static const ModelText kModelTexts[] = {
        {"Lqsz", "Loss", "% calls lost: they find the MXQZ waiting places full"},
        {"Lqsz", "Atme", "average answer time of the calls not lost"},
        {"Lwtm", "Loss", "% calls that overflow: not answered within MXWT"},
        {"Lwtm", "LossRate", "% calls that overflow: not answered within MXWT; code in ECDE"},
        {"Lwtm", "Atme", "average wait over all calls, each overflowing call counted with the whole of MXWT"},
        {"Lwtm", "Qsze", "average number of calls waiting, overflowing calls counted for the whole of MXWT"},
        {"Erla", "Atme", "average answer time of the answered calls (Wait: every caller's, abandoned too)"},
        {"Lwtm", "Perf",
         "performance record (CBSY: % overflowing; ATME and QSZE count each overflowing call for MXWT); code in ECDE"},
    };
    // Model-specific texts are checked first, so they win over the selector's general meaning.
    for (const auto& t : kModelTexts)
        if (rest == t.suffix && std::strcmp(r.model, t.model) == 0) return t.text;
    // Next comes the selector's meaning from the measures table, for rows whose selector is listed
    // there.
    if (const Measure* m = measure_of(r.selector)) return m->meaning;
    // Routines that return one measure with its code: the measure's meaning from the measures table.
    struct WithCode {
        const char* suffix;
        const char* selector;
    };
    static const WithCode kWithCode[] = {
        {"SvcLevel", "RCSLVL"}, {"LossRate", "RCLOSS"}, {"AbndRate", "RCABND"},
        {"Block", "RCBLCK"},    {"BlckRate", "RCBLCK"},
    };
    // measure_of is dereferenced without a check, so every selector in kWithCode must appear in
    // the measures table.
    for (const auto& w : kWithCode)
        if (rest == w.suffix) return std::string(measure_of(w.selector)->meaning) + "; code in ECDE";
    struct Text {
        const char* suffix;
        const char* text;
    };
    static const Text kTexts[] = {
        {"Agsl", "agents needed for TGPC % of calls answered within target, or minus the error code"},
        {"Agts", "agents needed for TGPC % of calls answered within target, or minus the error code"},
        {"Agls", "agents needed for a loss rate of at most TGLS %, or minus the error code"},
        {"Agab", "agents needed for an abandon rate of at most TGAB %, or minus the error code"},
        {"AgtsSlvl", "agents needed for TGPC % of calls answered within target; code in ECDE"},
        {"AgtsLoss", "agents needed for a loss rate of at most TGLS %; code in ECDE"},
        {"AgtsAbnd", "agents needed for an abandon rate of at most TGAB %; code in ECDE"},
        {"AgtsSlvlLmts", "agents for a service level within agent and utilisation limits; RCDE and ECDE"},
        {"AgtsAbndLmts", "agents for an abandon rate within agent and utilisation limits; RCDE and ECDE"},
        {"Perf", "performance record; code in ECDE"},
    };
    for (const auto& t : kTexts)
        if (rest == t.suffix) return t.text;
    // "?" is what remains when neither the model texts, the selector nor any suffix matched.
    return "?";
}

// One enum member per line, its comment aligned after it.
template <class Item, class Comment>
void enum_block(const char* prefix, const Item* first, const Item* last, const char* name_of(const Item&),
                Comment comment) {
    // Each member is padded to 34 characters so the comments line up in one column. The last
    // member gets no trailing comma.
    for (const Item* i = first; i != last; ++i) {
        std::string member =
            std::string("    ") + prefix + name_of(*i) + " = " + std::to_string(i->value) + (i + 1 != last ? "," : "");
        if (member.size() < 34) member.resize(34, ' ');
        std::printf("%s /* %s */\n", member.c_str(), comment(*i).c_str());
    }
}

// A switch from code to text, as a static inline function: C and C++ callers get the texts from the header
// alone, and the library gains no export for them.
void text_function(const char* name, const Code* first, const Code* last, const char* zero, const char* other) {
    std::printf("static inline const char* %s(int32_t code) {\n    switch (code) {\n", name);
    // A case 0 is written only when zero is given. The limit codes pass "No limit problem", and
    // the error codes pass nullptr.
    if (zero) std::printf("    case 0: return \"%s\";\n", zero);
    for (const Code* c = first; c != last; ++c) std::printf("    case KELN_%s: return \"%s\";\n", c->name, c->text);
    std::printf("    default: return \"%s\";\n    }\n}\n", other);
}

void code_texts() {
    std::printf("\n/* The status text of an error code, as the Keln Wizard and the keln tool show it: \"OK\", \"Overloaded\",\n"
                "** ...; \"Unknown error code\" for any other value. Pass ECDE, or minus a negative result of a\n"
                "** single-measure or short-form export. Defined in the header, not exported: it needs no library. */\n");
    // Both functions are emitted after the enums, since their cases use the KELN_ names those
    // enums define.
    text_function("keln_code_text", std::begin(kErrorCodes), std::end(kErrorCodes), nullptr, "Unknown error code");
    std::printf("\n/* The text of a limit code (RCDE): \"No limit problem\" for 0, \"Unknown limit code\" for a value\n"
                "** outside the table. */\n");
    text_function("keln_limit_text", std::begin(kLimitCodes), std::end(kLimitCodes), "No limit problem",
                  "Unknown limit code");
}

void code_enums() {
    // This lambda captures nothing, so it converts to the function pointer that enum_block takes
    // as name_of.
    const auto code_name = [](const Code& c) { return c.name; };
    std::printf("\n/* Error codes (ECDE), returned negated by single-measure and short-form exports. */\nenum {\n");
    enum_block<Code>("KELN_", std::begin(kErrorCodes), std::end(kErrorCodes), code_name,
                     [](const Code& c) { return std::string(c.meaning); });
    std::printf("};\n\n/* Limit codes (RCDE) of the …Lmts routines; 0 means no limit problem. */\nenum {\n");
    enum_block<Code>("KELN_", std::begin(kLimitCodes), std::end(kLimitCodes), code_name, [](const Code& c) {
        std::string m = c.meaning;
        // The meaning is padded to 45 characters so the "(with ...)" parts line up.
        if (m.size() < 45) m.resize(45, ' ');
        return m + " (with " + c.extra + ")";
    });
    std::printf("};\n");
    code_texts();
    std::printf(
        "\n/* The measure selector: which output of a performance record a single-measure export returns. */\n"
        "typedef enum RESULTCODE {\n");
    enum_block<Measure>(
        "", std::begin(kMeasures), std::end(kMeasures), [](const Measure& m) { return m.selector; },
        [](const Measure& m) {
            std::string t = m.meaning;
            // A selector that no family delivers has an empty field, so only its meaning is
            // printed.
            if (!*m.field) return t;
            if (t.size() < 40) t.resize(40, ' ');
            // RCUTIL names two fields because its output field differs by family.
            return t + " " + (std::strcmp(m.selector, "RCUTIL") == 0 ? "CUTL or COFU, per family" : m.field);
        });
    std::printf("} RESULTCODE;\n");
}

// The version .def supplies the major and minor numbers as constants that service_text uses.
#define KELN_VERSION(major, minor) constexpr int kMajor = major, kMinor = minor;
#include "keln01_version.def"

// Returns the highest module level, evaluated at compile time; with no modules it is 0. For
// example, modules at 507 and 508 give 508.
constexpr int change_level() {
    int level = 0;
#define KELN_MODULE(name, lvl, day, month, year) level = lvl > level ? lvl : level;
#include "keln01_version.def"
    return level;
}

std::string service_text(const Row& r) {
    std::string n = r.name;
    if (n == "KelnVerMajor") return "Major version (" + std::to_string(kMajor) + "). K is ignored.";
    if (n == "KelnVerMinor") return "Minor version (" + std::to_string(kMinor) + "). K is ignored.";
    if (n == "KelnChangeLevel")
        return "Change level of this release (" + std::to_string(change_level()) + "). K is ignored.";
    // Any service name other than the three above gets the binding-test text.
    return "Binding test: shows \"TestLong returning " + std::to_string(kMajor) +
           "\" (a message box on Windows, standard error elsewhere); returns " + std::to_string(kMajor) + ".";
}

std::string signature(const Row& r) {
    std::string s = std::string("KELN_API ") +
                    (r.result[0] == 'D'   ? "double"
                     : r.result[0] == 'I' ? "int32_t"
                                          : "void") +
                    " KELN_CALL " + r.name + "(";
    auto args = parse_args(r.args);
    // An empty argument list is written as (void), so a C compiler sees a prototype rather than an
    // unspecified list.
    if (args.empty()) s += "void";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + c_type(args[i].kind) + " " + args[i].name;
    return s + ");";
}

void header() {
    code_enums();
    std::printf("\n/* The exports. */\n");
    std::string last;
    for (const auto& r : kRows) {
        std::string fam = *r.model ? family_text(r) : "Service exports";
        // A heading is printed only when the family text changes, so rows of one family must be
        // next to each other in the table to share one heading.
        if (fam != last) {
            std::printf("\n/* ---- %s ---- */\n", fam.c_str());
            last = fam;
        }
        // Measure texts are given a closing period here; service texts already end with one.
        if (*r.model)
            std::printf("/* %s: %s. */\n", r.name, measure_text(r).c_str());
        else
            std::printf("/* %s: %s */\n", r.name, service_text(r).c_str());
        std::printf("%s\n", signature(r).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // With no argument, what is empty and falls through to the usage message.
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "header") {
        header();
    } else if (what == "version-script") {
        std::printf("{\n  global:\n");
        // Every row that survived KELN_IF_BUILT is global; the local wildcard hides every other
        // symbol.
        for (const auto& r : kRows) std::printf("    %s;\n", r.name);
        std::printf("  local:\n    *;\n};\n");
    } else if (what == "windef") {
        std::printf("LIBRARY keln01.dll\nEXPORTS\n");
        // The suffix is the stdcall stack size from stack_bytes.
        for (const auto& r : kRows) std::printf("    %s@%d\n", r.name, stack_bytes(r));
    } else if (what == "names") {
        for (const auto& r : kRows) std::printf("%s\n", r.name);
    } else {
        std::fprintf(stderr, "usage: keln_gen header|version-script|windef|names\n");
        // An unknown or missing command exits with status 2.
        return 2;
    }
    return 0;
}
