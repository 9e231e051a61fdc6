// keln_gen -- writes what the build needs from the export table:
//   keln_gen header          the declarations block of include/keln01.h
//   keln_gen version-script  the Linux linker version script (exported names global, everything else local)
//   keln_gen windef          the Windows .def: undecorated names bound to their stdcall-decorated symbols
//   keln_gen names           the exported names, one a line
// Only exports of models this build provides are written (KELN_IF_BUILT).
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "keln01_table.h"

namespace {

struct Row {
    const char* name;
    const char* model;    // empty for service exports
    const char* variant;
    const char* kind;
    const char* result;   // D, I or V
    const char* args;     // "D(CDUR), D(CRTE), ..." as written in the table
};

const Row kRows[] = {
#define KELN_SERVICE(name, result, ...) {#name, "", "", "SERVICE", #result, #__VA_ARGS__},
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    KELN_IF_BUILT(model, {#name, #model, #variant, #kind, #result, #__VA_ARGS__},)
#include "keln01_exports.def"
};

struct Arg {
    std::string kind;  // D, I, OD, OI
    std::string name;
};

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
    for (const auto& a : parse_args(r.args)) n += a.kind == "D" ? 8 : 4;
    return n;
}

std::string family_text(const Row& r) {
    std::string m = r.model;
    std::string text = m == "Elgc"   ? "Erlang C"
           : m == "Elgb" ? "Erlang B"
           : m == "Ebex" ? "Erlang B extended (retry)"
           : m == "Nmkc" ? "Nomek-C (abandoned calls)"
           : m == "Lqsz" ? "limited queue size"
                         : "limited wait time";
    std::string v = r.variant;
    text += v == "Whole" ? ", whole agents" : v == "Frac" ? ", fractional agents" : ", agents with shrinkage (UMPH)";
    return text;
}

std::string measure_text(const Row& r) {
    std::string name = r.name;
    std::string rest = name.substr(4);
    if (rest.rfind("Frac", 0) == 0 || rest.rfind("Shrk", 0) == 0) rest = rest.substr(4);
    struct M { const char* code; const char* text; };
    static const M kMeasures[] = {
        {"Imed", "% calls answered immediately"},
        {"Slvl", "% calls answered within TGTM"},
        {"Late", "% calls answered later than TGTM"},
        {"Qsze", "average queue size"},
        {"Atme", "average answer time over all calls"},
        {"Wait", "average answer time over all calls"},
        {"Dlay", "average delay of the calls that wait"},
        {"Util", "% agent utilisation"},
        {"Ofut", "% offered agent utilisation"},
        {"Loss", "% calls lost or getting a busy signal"},
        {"Abnd", "% calls abandoned"},
        {"Awth", "% calls abandoned within TGTM"},
        {"Tabd", "average time to abandon"},
        {"Atmp", "average call attempts per call"},
        {"Blck", "% call attempts that are blocked"},
        {"Rtrt", "retry ratio (retries per offered call)"},
        {"SvcLevel", "% calls answered within TGTM; code in ECDE"},
        {"LossRate", "% calls lost or getting a busy signal; code in ECDE"},
        {"AbndRate", "% calls abandoned; code in ECDE"},
        {"Block", "% call attempts that are blocked; code in ECDE"},
        {"BlckRate", "% call attempts that are blocked; code in ECDE"},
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
    std::string text = "?";
    for (const auto& m : kMeasures)
        if (rest == m.code) text = m.text;
    if (std::strcmp(r.kind, "STUB") == 0) text = "not implemented: returns -999 and writes neither RCDE nor ECDE";
    return text;
}

const char* service_text(const Row& r) {
    std::string n = r.name;
    if (n == "KelnVerMajor") return "Major version (8). K is ignored.";
    if (n == "KelnVerMinor") return "Minor version (0). K is ignored.";
    if (n == "KelnChangeLevel") return "Change level of this release (507). K is ignored.";
    return "Binding test: shows \"TestLong returning 8\" (a message box on Windows, standard error elsewhere); returns 8.";
}

std::string signature(const Row& r) {
    std::string s = std::string("KELN_API ") + (r.result[0] == 'D' ? "double" : r.result[0] == 'I' ? "int32_t" : "void") +
                    " KELN_CALL " + r.name + "(";
    auto args = parse_args(r.args);
    if (args.empty()) s += "void";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + c_type(args[i].kind) + " " + args[i].name;
    return s + ");";
}

void header() {
    std::string last;
    for (const auto& r : kRows) {
        std::string fam = *r.model ? family_text(r) : "Service exports";
        if (fam != last) {
            std::printf("\n/* ---- %s ---- */\n", fam.c_str());
            last = fam;
        }
        if (*r.model)
            std::printf("/* %s: %s. */\n", r.name, measure_text(r).c_str());
        else
            std::printf("/* %s: %s */\n", r.name, service_text(r));
        std::printf("%s\n", signature(r).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "header") {
        header();
    } else if (what == "version-script") {
        std::printf("{\n  global:\n");
        for (const auto& r : kRows) std::printf("    %s;\n", r.name);
        std::printf("  local:\n    *;\n};\n");
    } else if (what == "windef") {
        std::printf("LIBRARY keln01.dll\nEXPORTS\n");
        for (const auto& r : kRows) std::printf("    %s@%d\n", r.name, stack_bytes(r));
    } else if (what == "names") {
        for (const auto& r : kRows) std::printf("%s\n", r.name);
    } else {
        std::fprintf(stderr, "usage: keln_gen header|version-script|windef|names\n");
        return 2;
    }
    return 0;
}
