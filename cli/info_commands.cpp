// The commands that only read: list, describe, code and version.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "codegen/codegen.h"
#include "commands.h"
#include "keln01.h"
#include "text.h"

namespace keln::cli {

using namespace keln::wiz;

namespace {

// Appended to each `list` row whose entry IsAvailable reports as missing from the loaded keln01.
constexpr std::string_view kNotBuilt = "[not in this build]";

// Words wrapped to lines of at most `width` characters, each indented by `indent` spaces.
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t width) {
    // Greedy wrapping: words split on single spaces join the current line until indent, line, a
    // space and the next word would exceed `width`, and then the line is flushed. With indent 2
    // and width 10, "ab cde fgh" gives "  ab cde" (2+2+1+3=8) and then "  fgh", because 2+6+1+3=12
    // is over 10. A word longer than the width still gets a line of its own.
    std::string out, line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            out += std::string(indent, ' ') + line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    if (!line.empty()) out += std::string(indent, ' ') + line + '\n';
    return out;
}

// Only lengthens: a longer string passes through whole, which pushes the later columns of that row
// to the right.
std::string Pad(std::string s, std::size_t width) {
    if (s.size() < width) s.resize(width, ' ');
    return s;
}

// Accepts a model code ("Elgc") or the model's short name ("Erlang-C"), letter case ignored.
bool ModelMatches(int32_t entry, std::string_view wanted) {
    // The model's short name comes from ModelTypeToName with `true`; `describe` prints the form
    // chosen by `false`.
    return EqualsIgnoreCase(ModelCode(entry), wanted) ||
           EqualsIgnoreCase(ModelTypeToName(FDFTAB[entry].FDF_QMOD, true), wanted);
}

std::string_view VariantWords(int32_t entry) {
    std::string_view v = VariantCode(entry);
    // Any variant code other than "Whole" or "Frac" is described as agents with shrinkage.
    return v == "Whole" ? "whole agents" : v == "Frac" ? "fractional agents" : "agents with shrinkage";
}

// Every integer kind is shown as "integer", so the differences between them are not visible in
// `describe`.
std::string KindName(TRTRNVAL kind) { return IsIntegerKind(kind) ? "integer" : kind == RETDOUBLE ? "double" : RtrnValToStr(kind); }

std::string ValueText(int32_t row, double v) {
    // Row 0 has no parameter entry, so its value, like any non-double one, is shown truncated to a
    // whole number. A double row uses its own PRM_AFTERDP count of decimals.
    return row > 0 && PRMTAB[row].PRM_VTYP == RETDOUBLE ? FormatFixed(v, PRMTAB[row].PRM_AFTERDP) : Shortest(std::trunc(v));
}

}  // namespace

int ListCommand(std::span<const std::string> args, const Streams& io) {
    // --model and --variant each take a value, while --built is a flag that hides entries missing
    // from this build.
    static constexpr Option kOptions[] = {{"--model", true}, {"--variant", true}, {"--built", false}};
    auto parsed = ParseArgs(io, args, kOptions);
    if (!parsed) return kExitUsage;
    if (!parsed->positional.empty())
        return UsageError(io, "list takes no arguments, only options; '" + std::string(parsed->positional[0]) +
                                  "' is not one (keln list --help)");
    auto model = parsed->Value("--model");
    auto variant = parsed->Value("--variant");
    bool built_only = parsed->Has("--built");

    std::vector<std::string_view> models, variants = {"whole", "frac", "shrk"};
    // Each flag starts true when its option is absent. The `||` below then short-circuits, so
    // `*model` and `*variant` are read only when the option was given.
    bool model_known = !model, variant_known = !variant;
    // Catalogue entries run from 1 to FDFN inclusive. Model codes are gathered once each, in
    // first-seen order, for the suggestion and the list in the error.
    for (int32_t i = 1; i <= FDFN; ++i) {
        if (std::find(models.begin(), models.end(), ModelCode(i)) == models.end()) models.push_back(ModelCode(i));
        model_known = model_known || ModelMatches(i, *model);
        variant_known = variant_known || EqualsIgnoreCase(VariantCode(i), *variant);
    }
    // Both names are checked before any row is printed, so a bad option writes nothing to standard
    // output.
    if (!model_known)
        return UsageError(io, "unknown model " + Quote(*model) + DidYouMean(*model, models, "; the models are " + Joined(models)));
    if (!variant_known)
        return UsageError(io, "unknown variant " + Quote(*variant) +
                                  DidYouMean(*variant, variants, "; the variants are " + Joined(variants)));

    for (int32_t i = 1; i <= FDFN; ++i) {
        if (model && !ModelMatches(i, *model)) continue;
        if (variant && !EqualsIgnoreCase(VariantCode(i), *variant)) continue;
        bool available = IsAvailable(i);
        if (built_only && !available) continue;
        // Fixed widths of 22, 6 and 7 keep the name, model and variant columns aligned, except
        // where a longer value pushes the row out (see Pad).
        io.out << Pad(FDFTAB[i].FDF_EXTNAME, 22) << Pad(std::string(ModelCode(i)), 6)
               << Pad(std::string(VariantCode(i)), 7) << Signature(i) << "  " << ResultPhrase(i);
        if (!available) io.out << "  " << kNotBuilt;
        io.out << '\n';
    }
    return kExitOk;
}

int DescribeCommand(std::span<const std::string> args, const Streams& io) {
    // `describe` accepts no options, but ParseArgs still handles --help and reports unknown
    // options.
    auto parsed = ParseArgs(io, args, {});
    if (!parsed) return kExitUsage;
    if (parsed->positional.size() != 1) return UsageError(io, "usage: keln describe NAME");
    int32_t entry = FindEntry(io, parsed->positional[0]);
    // FindEntry has already reported the closest name, so no second message is written here.
    if (!entry) return kExitUsage;
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    CalcLayout layout = BuildCalcLayout(entry);

    io.out << e.FDF_EXTNAME << " - " << ResultPhrase(entry) << '\n'
           << "  model:  " << ModelTypeToName(e.FDF_QMOD, false) << " [" << ModelCode(entry) << "], "
           << VariantWords(entry) << '\n'
           << "  use:    "
           << (e.FDF_USAGE == USESSHT ? "spreadsheet or program (no outputs by reference)"
                                      : "program only (it has outputs by reference)")
           << '\n'
           << "  build:  " << (IsAvailable(entry) ? "provided by this build of keln01" : "not provided by this build of keln01")
           << '\n';
    if (const std::string notes = ModelAssumptions(e.FDF_QMOD); !notes.empty())
        io.out << "\nthe model:\n" << Wrapped(notes, 2, 76);

    // The minimum width is 4. It grows to the longest input or output name, so the arguments,
    // outputs and result sections share one column.
    std::size_t width = 4;
    for (const CalcInput& in : layout.inputs) width = std::max(width, in.name.size());
    for (const CalcOutput& out : layout.outputs) width = std::max(width, out.name.size());

    io.out << "\narguments:\n";
    if (layout.inputs.empty()) io.out << "  (none)\n";
    for (const CalcInput& in : layout.inputs) {
        // Null for an input with no parameter row. Its description then says so, and the range and
        // default are left out.
        const TPARMTYPE* p = in.row > 0 ? &PRMTAB[in.row] : nullptr;
        io.out << "  " << Pad(in.name, width) << "  " << Pad(KindName(e.FDF_ARGTYP[in.arg]), 9)
               << (p ? ParmShortFor(e.FDF_QMOD, in.row) : "(not in the parameter table)");
        if (p) {
            std::string range = RangeText(e.FDF_QMOD, in.row);
            if (!range.empty()) io.out << " Range " << range << ".";
            io.out << " Default " << ValueText(in.row, p->PRM_VDFLT) << ".";
        }
        io.out << '\n';
    }
    // When the entry returns a value, output 0 is skipped here and the return value is printed
    // under "result" from FDF_RESULTCODE.
    bool has_result = ReturnsValue(e);
    if (layout.outputs.size() > (has_result ? 1u : 0u)) {
        io.out << "\noutputs:\n";
        for (std::size_t i = has_result ? 1 : 0; i < layout.outputs.size(); ++i) {
            const CalcOutput& out = layout.outputs[i];
            io.out << "  " << Pad(out.name, width) << "  " << Pad(KindName(e.FDF_ARGTYP[out.arg]), 9)
                   << (out.row > 0 ? PRMTAB[out.row].PRM_SHORT : "") << '\n';
        }
    }
    io.out << "\nresult:\n";
    if (has_result)
        io.out << "  " << Pad(e.FDF_RESULTCODE, width) << "  " << Pad(KindName(e.FDF_RtrnVal), 9)
               << (e.FDF_RESULTINDEX > 0 ? PRMTAB[e.FDF_RESULTINDEX].PRM_SHORT : "") << '\n';
    // Placeholders are checked first because they compute nothing, whatever ECDE they have. After
    // that, an ECDE output takes precedence over the negative-result convention.
    if (IsPlaceholder(entry))
        io.out << "  Not implemented in keln01: it always returns -999 and writes no output.\n";
    else if (layout.has_ecde)
        io.out << (has_result ? "  Valid when ECDE is 0; otherwise ECDE holds the error code and the result is "
                                "normally 0.\n"
                              : "  No return value. The outputs are valid when ECDE is 0; otherwise ECDE holds "
                                "the error code.\n");
    else if (has_result) {
        // In the words the status line shows; a limit fault (6) needs ECDE, so a short form never gives it.
        io.out << "  A negative result is minus the error code:\n";
        // Only codes 1 to 5 are listed; the comment above explains why code 6 is left out.
        for (int32_t code = 1; code <= 5; ++code)
            io.out << "    " << -code << "  " << StatusText(code) << ": " << StatusMeaning(code) << '\n';
    }
    return kExitOk;
}

int CodeCommand(std::span<const std::string> args, const Streams& io) {
    static constexpr Option kOptions[] = {{"--target", true}, {"--all", false}};
    auto parsed = ParseArgs(io, args, kOptions);
    if (!parsed) return kExitUsage;
    auto target_name = parsed->Value("--target");
    // --target is required in both forms, with a NAME and with --all.
    if (!target_name) return UsageError(io, "code needs --target excel, vb, pascal or python");
    struct Target {
        std::string_view name;
        TTARGET target;
    };
    static constexpr Target kTargets[] = {
        {"excel", TGTEXCEL}, {"vb", TGTVB}, {"pascal", TGTDELPHI}, {"python", TGTPYTHON}};
    const Target* target = nullptr;
    std::vector<std::string_view> names;
    for (const Target& t : kTargets) {
        names.push_back(t.name);
        if (EqualsIgnoreCase(t.name, *target_name)) target = &t;
    }
    if (!target)
        return UsageError(io, "unknown target " + Quote(*target_name) + DidYouMean(*target_name, names) +
                                  " (excel, vb, pascal or python)");
    bool all = parsed->Has("--all");
    // Requires exactly one of NAME or --all. Without --all and with no NAME, `false != true` fails
    // the check. With --all and a NAME, `true != false` fails it. Two or more names fail the size
    // test.
    if (all != parsed->positional.empty() || parsed->positional.size() > 1)
        return UsageError(io, "usage: keln code NAME --target T, or keln code --all --target T");

    // `indent` defaults to nothing, so each generated line is written exactly as built.
    auto print = [&io](const std::vector<std::string>& lines, std::string_view indent = "") {
        for (const std::string& l : lines) io.out << indent << l << '\n';
    };

    if (!all) {
        int32_t entry = FindEntry(io, parsed->positional[0]);
        if (!entry) return kExitUsage;
        // Only a warning: the code is still written, because it targets the library, not this
        // build.
        if (!IsAvailable(entry))
            Warn(io, FDFTAB[entry].FDF_EXTNAME + " is " + ExecuteResultText(ExecuteResult::kNotAvailable));
        CodeView view = BuildCodeView(entry, target->target);
        print(view.def);
        // The blank line between definition and call appears only when there is a definition, so a
        // target without declarations starts directly with the call.
        if (!view.def.empty()) io.out << '\n';
        print(view.call);
        io.out << '\n';
        print(view.notes);
        return kExitOk;
    }

    // Only Visual Basic and Pascal produce a module under --all. Excel and Python are refused with
    // the reason they need no declarations.
    if (target->target == TGTEXCEL || target->target == TGTPYTHON)
        return UsageError(io, "--all makes a Visual Basic module or a Pascal unit; " +
                                  std::string(target->target == TGTEXCEL ? "Excel needs no declarations"
                                                                         : "Python needs only import keln"));
    bool vb = target->target == TGTVB;
    if (vb)
        io.out << "Attribute VB_Name = \"keln01\"\n"
               << "' Declarations of the keln01 exports, written by keln code --all --target vb.\n"
               << "' 64-bit Office reads the PtrSafe declarations and loads win64\\keln01.dll; 32-bit Office\n"
               << "' and Visual Basic 6 read those after #Else and load win32\\keln01.dll.\n"
               << "Option Explicit\n";
    else
        io.out << "unit keln01;\n\n"
               << "{ Declarations of the keln01 exports, written by keln code --all --target pascal. }\n\n"
               << "interface\n";
    for (int32_t i = 1; i <= FDFN; ++i) {
        // A declaration of an export that this build lacks would stop a Pascal program from loading.
        if (!IsAvailable(i)) continue;
        std::vector<std::string> def;
        (vb ? BuildVbAnyOfficeDefStrings : BuildDelphiDefStrings)(def, i, "");
        // Each declaration is preceded by a comment line in the target's own syntax: a leading '
        // for Visual Basic, braces for Pascal.
        io.out << '\n' << (vb ? "' " : "{ ") << FDFTAB[i].FDF_EXTNAME << " - " << ResultPhrase(i) << (vb ? "" : " }")
               << '\n';
        print(def);
    }
    // Closes the Pascal unit with an empty implementation section, since the declarations above
    // form the whole interface.
    if (!vb) io.out << "\nimplementation\n\nend.\n";
    return kExitOk;
}

int VersionCommand(std::span<const std::string> args, const Streams& io) {
    auto parsed = ParseArgs(io, args, {});
    if (!parsed) return kExitUsage;
    if (!parsed->positional.empty()) return UsageError(io, "usage: keln version");
    // The minor number is padded to two digits, so a minor of 5 prints as "05" (for example 1.05)
    // while 12 prints unchanged.
    int32_t minor = KelnVerMinor(0);
    io.out << "keln01 " << KelnVerMajor(0) << '.' << (minor < 10 ? "0" : "") << minor << ", change level "
           << KelnChangeLevel(0) << '\n';
    return kExitOk;
}

}  // namespace keln::cli
