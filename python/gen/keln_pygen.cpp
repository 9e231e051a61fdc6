// keln_pygen DOCS STUB: writes what the Python package knows of each export beyond its row in the export
// table -- the catalogue's words, ranges and test values -- so that no Python or C++ file lists a function,
// an argument or an error code by hand.
//
//   DOCS  C++ rows for the extension module (keln_pydocs.inc): the class name of every error code (and the
//         built-in exception it also is), and per export its result code, its docstring and the catalogue's
//         test values of its inputs.
//   STUB  the type stub of the extension module (_keln.pyi): the error classes, a record type per
//         performance record, and every function with its keywords, so that editors complete and type
//         checkers check calls.
//
// Both follow the export table's order and leave out the models this build of keln01 does not provide,
// exactly as the module binds them.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/queries.h"
#include "keln01_table.h"

namespace {

using namespace keln::wiz;

// One argument of an export row: its name, whether the export takes a 32-bit integer rather than a
// double there, and whether it is an output written through a pointer.
struct Arg {
    std::string name;
    bool integer = false;
    bool output = false;
};

// One row of the export table in table order; `built` is true only when this build provides the
// row's model, and rows that are not built are left out of both written files.
struct Export {
    std::string name, model, variant, kind;
    bool built = false;
    std::vector<Arg> args;
};

// Each argument kind (D, I, OD, OI) becomes an Arg with its integer and output flags set from that
// kind.
#define KELN_PYARG_D(n) Arg{#n, false, false}
#define KELN_PYARG_I(n) Arg{#n, true, false}
#define KELN_PYARG_OD(n) Arg{#n, false, true}
#define KELN_PYARG_OI(n) Arg{#n, true, true}
#define KELN_PYARG(a) KELN_ARG(PYARG_, a)
// Reads 0 when KELN_IF_BUILT drops its second argument for the model, and 1 when it keeps the +1.
#define KELN_PYBUILT(model) (0 KELN_IF_BUILT(model, +1))

// Expanded from keln01_exports.def, one entry per KELN_EXPORT in order, so entry i pairs with the
// catalogue's function entry i + 1; main refuses to write anything when the counts differ.
const std::vector<Export> kExports = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    {#name, #model, #variant, #kind, KELN_PYBUILT(model) != 0, {KELN_LIST(KELN_PYARG, __VA_ARGS__)}},
#include "keln01_exports.def"
};

// An error code as keln01_codes.def lists it; the code's display text is not kept here.
struct Code {
    std::string name;
    int value;
    std::string meaning;
};
const std::vector<Code> kCodes = {
#define KELN_ERROR_CODE(name, value, text, meaning) {#name, value, meaning},
#include "keln01_codes.def"
};

// OVERLOADED -> Overloaded, ITERATIONS_EXCEEDED -> IterationsExceeded.
std::string ClassName(std::string_view code) {
    std::string out;
    bool start = true;
    for (char c : code) {
        if (c == '_') {
            start = true;
            continue;
        }
        // The first letter after a start or an underscore is kept as written and the rest are
        // lowercased, so a name written in capitals becomes CamelCase; digits and other characters
        // pass unchanged.
        out += start ? c : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        start = false;
    }
    return out;
}

// The built-in exception a Python user expects beside KelnError, or none.
std::string ExtraBase(std::string_view code) { return code == "INVALID_INPUT" ? "ValueError" : ""; }

// std::to_chars with no format gives the shortest text that reads back as the same double, for
// example "0.1" rather than "0.10000000000000001"; should it fail, the result is empty.
std::string Shortest(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

// ECDE and RCDE are the two outputs treated as codes; every other output is a field of a
// performance record.
bool IsCode(const Arg& a) { return a.output && (a.name == "ECDE" || a.name == "RCDE"); }
// True when any output is not a code, which makes the function's result a record type rather than
// a plain float or int.
bool HasRecord(const Export& e) {
    for (const Arg& a : e.args)
        if (a.output && !IsCode(a)) return true;
    return false;
}
bool HasLimitCode(const Export& e) {
    for (const Arg& a : e.args)
        if (a.output && a.name == "RCDE") return true;
    return false;
}
// The same name the extension module gives the namedtuple it builds for the record.
std::string RecordName(const Export& e) { return e.name + "Record"; }

// A parameter in the words of the model that reads it (Erlang A's TLCE has no floor).
std::string Explanation(const std::string& name, TQUEUEMODEL model) {
    // FindParm reports a parameter that is found as a row above 0; any other value is treated as
    // not in the table.
    int32_t row = FindParm(name);
    return row > 0 ? ParmShortFor(model, row) : "(not in the parameter table)";
}

std::string_view VariantWords(std::string_view v) {
    // Any variant other than Whole or Frac is described as agents with shrinkage.
    return v == "Whole" ? "whole agents" : v == "Frac" ? "fractional agents" : "agents with shrinkage";
}

// Words wrapped to lines of at most `width` characters, each line after `indent`.
std::string Wrapped(const std::string& text, std::string_view indent, std::size_t width = 100) {
    std::istringstream words(text);
    std::string word, out, line;
    while (words >> word) {
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
            out += std::string(indent) + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += std::string(indent) + line + "\n";
    return out;
}

// A NumPy-style docstring for catalogue entry `entry`: the signature, a summary from the result
// phrase, then Parameters, Returns and Raises sections.
std::string Docstring(const Export& e, int32_t entry) {
    const TFUNCDEFTYPE& f = FDFTAB[entry];
    const bool record = HasRecord(e), stub = e.kind == "STUB", value = ReturnsValue(f);
    std::string inputs, sep;
    for (const Arg& a : e.args)
        if (!a.output) inputs += sep + a.name, sep = ", ";
    const std::string result_type = record ? RecordName(e) : f.FDF_RtrnVal == RETDOUBLE ? "float" : "int";

    std::string d = e.name + "(" + inputs + ", *, errors=None) -> " + result_type + "\n\n";
    std::string phrase = ResultPhrase(entry);
    // The phrase's own full stop is dropped because the result code in parentheses and a new ". "
    // follow it.
    if (!phrase.empty() && phrase.back() == '.') phrase.pop_back();
    d += Wrapped(phrase + (value ? " (" + f.FDF_RESULTCODE + ")" : "") + ". " +
                     ModelTypeToName(f.FDF_QMOD, false) + ", " + std::string(VariantWords(e.variant)) + ".",
                 "");
    if (stub)
        d += "\n" + Wrapped("Not implemented in keln01: the library computes nothing, so every call raises "
                            "keln.NotImplemented (code 999) or, without raising, gives no value.",
                            "");
    d += "\nAny argument may be an array: the arguments broadcast together as in NumPy and the result has "
         "their shape;\nthe loop runs in keln01 without the GIL.\n";

    d += "\nParameters\n----------\n";
    for (std::size_t j = 0; j < e.args.size(); ++j) {
        const Arg& a = e.args[j];
        if (a.output) continue;
        d += a.name + " : " + (a.integer ? "int or array_like of whole numbers" : "float or array_like") + "\n";
        std::string text = Explanation(a.name, f.FDF_QMOD);
        int32_t row = FindParm(a.name);
        const bool range = HasRange(f.FDF_QMOD, row);
        // The range sentence ends with a semicolon, so the test-value sentence that follows starts
        // with a lowercase "its"; without a range it starts its own sentence with "Its".
        if (range)
            text += " The catalogue's range is " + Shortest(ParmMinFor(f.FDF_QMOD, row)) + " to " +
                    Shortest(PRMTAB[row].PRM_VMX) + " (the library decides what it accepts);";
        if (row > 0)
            text += std::string(range ? " its" : " Its") + " test value is " + Shortest(PRMTAB[row].PRM_VDFLT) + ".";
        if (a.integer)
            text += " A value that is not a whole number in the 32-bit range is invalid input, as NaN is for a "
                    "float.";
        d += Wrapped(text, "    ");
    }
    d += "errors : {None, 'raise', 'nan', 'codes', 'code'}\n";
    d += Wrapped("What a failure gives. 'raise': a keln.KelnError subclass for the code (the default when every "
                 "argument is a scalar). 'nan': NaN where a call failed, -1 for a whole count (the default for "
                 "arrays). 'codes': (values as for 'nan', codes). 'code': (the library's own values, codes).",
                 "    ");

    d += "\nReturns\n-------\n";
    if (record) {
        d += result_type + ", or a structured array of its fields\n";
        for (const Arg& a : e.args)
            if (a.output && !IsCode(a)) d += Wrapped(a.name + " -- " + Explanation(a.name, f.FDF_QMOD), "    ");
        d += Wrapped("Every field is NaN where the call failed (errors 'nan' or 'codes').", "    ");
    } else {
        d += result_type + ", or an array of " + (f.FDF_RtrnVal == RETDOUBLE ? "float64" : "int32") + "\n";
        d += Wrapped(f.FDF_RESULTCODE + " -- " + ResultPhrase(entry), "    ");
    }
    if (HasLimitCode(e))
        d += Wrapped(std::string("With errors 'codes' or 'code' the limit codes (RCDE) follow the codes: (values, "
                                 "codes, limit_codes)") +
                         (stub ? "; with 'codes' the limit code is -1, since the placeholder writes none." : "."),
                     "    ");
    // The raw value of a failed call depends on the export's kind: a placeholder's -999, a
    // routine's leftover return value beside ECDE, or the negated code for any other kind.
    std::string raw = stub ? "-999, as the library returns it"
                      : e.kind == "ROUTINE" ? "what the library leaves beside a non-zero ECDE (normally 0)"
                                            : "minus the code, as the library returns it";
    d += Wrapped("With errors='code' the value of a failed call is " + raw + ".", "    ");

    d += "\nRaises\n------\nKelnError\n";
    d += Wrapped("Its subclass for the library's code (Overloaded, InvalidInput, ...), with the code, the function "
                 "and the arguments of the call that failed, when errors is 'raise'.",
                 "    ");
    d += "TypeError\n    An argument that is not a number or an array of numbers.\n";
    return d;
}

// Escapes a docstring for a Python triple-quoted string.
std::string PyQuoted(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return "\"\"\"" + out + "\"\"\"";
}

// Emits one KELN_PYERROR row for every code but 0 and one KELN_PYDOC row per built export; the
// module includes the file once per table, each time defining one of the two macros to nothing.
void WriteDocs(std::ostream& out) {
    out << "// Written by keln_pygen from the export table and the catalogue; edit those instead.\n";
    for (const Code& c : kCodes)
        if (c.value != 0)
            out << "KELN_PYERROR(" << c.name << ", " << ClassName(c.name) << ", \"" << ExtraBase(c.name) << "\")\n";
    for (std::size_t i = 0; i < kExports.size(); ++i) {
        const Export& e = kExports[i];
        if (!e.built) continue;
        const int32_t entry = static_cast<int32_t>(i + 1);
        const TFUNCDEFTYPE& f = FDFTAB[entry];
        // The docstring goes inside a raw string literal with the delimiter keln, so its quotes
        // and backslashes need no escaping.
        out << "KELN_PYDOC(" << e.name << ", \"" << f.FDF_RESULTCODE << "\", R\"keln(" << Docstring(e, entry)
            << ")keln\"";
        for (const Arg& a : e.args) {
            if (a.output) continue;
            int32_t row = FindParm(a.name);
            // Test values follow the order of the inputs, which is how the module reads them by
            // position; an input with no catalogue row gets NaN.
            out << ", " << (row > 0 ? Shortest(PRMTAB[row].PRM_VDFLT) : "__builtin_nan(\"\")");
        }
        out << ")\n";
    }
}

// A fixed preamble holds the error base, the Function tuple and the private helpers, followed by
// one generated error class per nonzero code and, for each built export, its record NamedTuple and
// three overloads.
void WriteStub(std::ostream& out) {
    out << "# Written by keln_pygen from the export table and the catalogue; edit those instead.\n"
           "from typing import Any, Literal, NamedTuple, overload\n\n"
           "import numpy as np\n"
           "import numpy.typing as npt\n\n"
           "_Number = float | int\n"
           "_Errors = Literal['raise', 'nan'] | None\n"
           "_Codes = Literal['codes', 'code']\n\n"
           "class KelnError(Exception):\n"
           "    code: int\n"
           "    function: str\n"
           "    arguments: dict[str, float | int]\n"
           "    index: tuple[int, ...] | None\n"
           "    limit_code: int\n\n";
    for (const Code& c : kCodes)
        if (c.value != 0)
            out << "class " << ClassName(c.name) << "(KelnError"
                << (ExtraBase(c.name).empty() ? "" : ", " + ExtraBase(c.name)) << "):\n    "
                << PyQuoted(c.meaning) << "\n\n";
    out << "class NotImplemented(KelnError, NotImplementedError):\n"
           "    \"\"\"the function is a placeholder in keln01: it computes nothing (code 999)\"\"\"\n\n"
           "class Function(NamedTuple):\n"
           "    name: str\n"
           "    model: str\n"
           "    variant: str\n"
           "    kind: str\n"
           "    inputs: tuple[str, ...]\n"
           "    integer_inputs: tuple[str, ...]\n"
           "    outputs: tuple[str, ...]\n"
           "    result: str\n"
           "    record: type | None\n"
           "    test_values: dict[str, float | int]\n\n"
           "functions: dict[str, Function]\n"
           "codes: dict[int, tuple[str, str]]\n"
           "def code_text(code: int) -> str: ...\n"
           "def version() -> tuple[int, int, int]: ...\n\n"
           "# For keln.plan and keln.day.\n"
           "_error_classes: dict[int, type[KelnError]]\n"
           "_plan_columns: dict[str, tuple[str, ...]]\n"
           "def _plan_model_built(patience: bool, exact: bool) -> bool: ...\n"
           "def _plan(calls: npt.ArrayLike, aht: npt.ArrayLike, interval: float, sl: tuple[float, float] | None,\n"
           "          asa: float | None, occupancy: float | None, shrinkage: float | None, patience: float | None,\n"
           "          exact: bool, report: int) -> tuple[dict[str, npt.NDArray[Any]], list[tuple[int, int, str]], int]: ...\n"
           "def _day(calls: npt.ArrayLike, agents: npt.ArrayLike, scheduled: npt.ArrayLike, sl: npt.ArrayLike,\n"
           "         asa: npt.ArrayLike, abandoned: npt.ArrayLike, interval: float) -> dict[str, Any]: ...\n";

    for (std::size_t i = 0; i < kExports.size(); ++i) {
        const Export& e = kExports[i];
        if (!e.built) continue;
        const int32_t entry = static_cast<int32_t>(i + 1);
        const TFUNCDEFTYPE& f = FDFTAB[entry];
        const bool record = HasRecord(e);
        std::string result = record ? RecordName(e) : f.FDF_RtrnVal == RETDOUBLE ? "float" : "int";
        if (record) {
            out << "\nclass " << result << "(NamedTuple):\n    \"\"\"The performance record of " << e.name
                << ".\"\"\"\n";
            for (const Arg& a : e.args)
                if (a.output && !IsCode(a))
                    out << "    " << a.name << ": " << (a.integer ? "int" : "float") << "\n    "
                        << PyQuoted(Explanation(a.name, f.FDF_QMOD)) << "\n";
        }
        // Each parameter ends in ", " so the keyword-only "*," can follow directly; scalar
        // overloads type whole-number inputs as int and others as _Number.
        auto params = [&](bool scalar) {
            std::string p;
            for (const Arg& a : e.args)
                if (!a.output)
                    p += a.name + ": " + (scalar ? (a.integer ? "int" : "_Number") : "npt.ArrayLike") + ", ";
            return p;
        };
        const std::string array =
            record ? "npt.NDArray[np.void]" : f.FDF_RtrnVal == RETDOUBLE ? "npt.NDArray[np.float64]" : "npt.NDArray[np.int32]";
        const std::string doc = PyQuoted(Docstring(e, entry));
        // Only this first overload, for scalar arguments, carries the docstring; the overloads for
        // arrays and for the 'codes'/'code' tuple return end in "...".
        out << "\n@overload\ndef " << e.name << "(" << params(true) << "*, errors: _Errors = ...) -> " << result
            << ":\n    " << doc << "\n";
        out << "@overload\ndef " << e.name << "(" << params(false) << "*, errors: _Errors = ...) -> " << result
            << " | " << array << ": ...\n";
        out << "@overload\ndef " << e.name << "(" << params(false) << "*, errors: _Codes) -> tuple[Any, ...]: ...\n";
    }
}

// The text is built in memory first and then written in binary mode, so no newline translation
// happens; a failure to open or to write shows in the stream's state after close.
bool WriteFile(const std::string& path, void (*write)(std::ostream&)) {
    std::ostringstream text;
    write(text);
    std::ofstream out(path, std::ios::binary);
    out << text.str();
    out.close();
    if (!out) {
        std::cerr << "keln_pygen: cannot write " << path << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: keln_pygen DOCS.inc STUB.pyi\n";
        return 2;
    }
    std::string problems;
    // Every message the catalogue reports while it initialises is collected, and any one of them
    // stops the run with exit code 1 before any file is written.
    SetMessageHook([&](const std::string& m) { problems += m + "\n"; });
    InitCatalogue();
    // Entry i + 1 is looked up in FDFTAB for row i, which holds only when the catalogue's function
    // count equals the size of the export table.
    if (FDFN != static_cast<int32_t>(kExports.size())) problems += "the catalogue and the export table differ\n";
    if (!problems.empty()) {
        std::cerr << "keln_pygen: " << problems;
        return 1;
    }
    // The DOCS file is written first, and the STUB file is written only if that succeeds.
    return WriteFile(argv[1], WriteDocs) && WriteFile(argv[2], WriteStub) ? 0 : 1;
}
