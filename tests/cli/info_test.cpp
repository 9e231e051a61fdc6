// list, describe, code, version and the help texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "calculator/executor.h"
#include "catalogue/catalogue.h"
#include "run.h"

using namespace keln::wiz;

namespace {

// True when part occurs anywhere in text.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// list prints one line per catalogue entry in table order. Entries are read from 1 to FDFN, so
// line n - 1 must start with the external name of entry n and a space, and carry the marker
// exactly when IsAvailable(n) is false.
TEST(List, ShowsEveryFunctionOnceWithItsSignature) {
    Outcome o = Keln({"list"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(static_cast<int32_t>(lines.size()), FDFN);
    for (int32_t n = 1; n <= FDFN; ++n) {
        // rfind with position 0 only tries a match starting at 0, so this is a prefix check.
        EXPECT_EQ(lines[n - 1].rfind(FDFTAB[n].FDF_EXTNAME + " ", 0), 0u) << lines[n - 1];
        EXPECT_EQ(Contains(lines[n - 1], "[not in this build]"), !IsAvailable(n)) << lines[n - 1];
    }
    // The exact line pins the column padding and the signature layout: inputs in parentheses, then
    // the result and outputs after the arrow, then the description.
    EXPECT_TRUE(Contains(o.out, "ElgcSvcLevel          Elgc  Whole  (CDUR, CRTE, ITVL, TGTM, AGTS) -> CSLV, ECDE  "
                                "% calls answered within target.\n"))
        << o.out;
}

// The model can be given by its long name and the variant in either case, as a separate value or
// after =. Filtering is checked through the first eight characters of each listed name.
TEST(List, FiltersByModelAndVariant) {
    Outcome frac = Keln({"list", "--model", "erlang-c", "--variant=FRAC"});
    ASSERT_EQ(frac.status, 0) << frac.err;
    std::vector<std::string> lines = Lines(frac.out);
    EXPECT_EQ(lines.size(), 12u);
    for (const std::string& l : lines) EXPECT_EQ(l.substr(0, 8), "ElgcFrac") << l;

    // The seventh model by its code or its short name: its 20 functions with fractional agents.
    for (const char* model : {"Erla", "erlang a"}) {
        Outcome erla = Keln({"list", "--model", model, "--variant", "frac"});
        ASSERT_EQ(erla.status, 0) << erla.err;
        lines = Lines(erla.out);
        // Both spellings of the model must give the same 20 lines.
        EXPECT_EQ(lines.size(), 20u) << model;
        for (const std::string& l : lines) EXPECT_EQ(l.substr(0, 8), "ErlaFrac") << l;
    }

    // --built keeps only the available entries, so its line count equals the number of n for which
    // IsAvailable(n) holds.
    Outcome built = Keln({"list", "--built"});
    int32_t available = 0;
    // The bool adds as 0 or 1.
    for (int32_t n = 1; n <= FDFN; ++n) available += IsAvailable(n);
    EXPECT_EQ(static_cast<int32_t>(Lines(built.out).size()), available);
    EXPECT_FALSE(Contains(built.out, "[not in this build]"));
}

TEST(List, RefusesWhatItDoesNotKnow) {
    // Each row pairs the arguments with the exact standard-error text. A near miss in a model,
    // variant or option name is answered with the closest known one.
    ExpectRefused({
        {{"list", "--model", "Elgd"}, "keln: unknown model 'Elgd'; did you mean Elgc?\n"},
        {{"list", "--variant", "fract"}, "keln: unknown variant 'fract'; did you mean frac?\n"},
        {{"list", "--modle", "Elgc"}, "keln: unknown option '--modle'; did you mean --model?\n"},
        {{"list", "--model"}, "keln: option --model needs a value\n"},
        {{"list", "Elgc"}, "keln: list takes no arguments, only options; 'Elgc' is not one (keln list --help)\n"},
    });
}

TEST(Describe, ExplainsArgumentsOutputsAndResult) {
    // The name is given in lower case and still describes ElgcSvcLevel.
    Outcome o = Keln({"describe", "elgcsvclevel"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Lines(o.out)[0], "ElgcSvcLevel - % calls answered within target.");
    // Each argument row shows code, type, description, range and default. Outputs and the result
    // are listed separately, and a validity note follows.
    for (const char* part : {
             "  CDUR  double   Average call duration, in seconds. Range 0 to 3600. Default 180.\n",
             "  AGTS  integer  Agents assigned, whole agents. Range 0 to 1000. Default 20.\n",
             "outputs:\n  ECDE  integer  Error code.\n",
             "result:\n  CSLV  double   % calls answered within target.\n",
             "Valid when ECDE is 0",
         })
        EXPECT_TRUE(Contains(o.out, part)) << part << "\nin\n" << o.out;

    // A short form's codes in the words of the status line.
    EXPECT_TRUE(Contains(Keln({"describe", "ElgcSlvl"}).out, "A negative result is minus the error code:\n"
                                                             "    -1  Zero-zero: no agents and no traffic\n"));
    // A function whose result is fixed says so in its description.
    EXPECT_TRUE(Contains(Keln({"describe", "ElgcAgtsSlvlLmts"}).out, "always returns -999"));
    // One decimal for a fractional default.
    EXPECT_TRUE(Contains(Keln({"describe", "ElgcFracSlvl"}).out, "Range 0 to 1000. Default 20.0.")) ;
}

// Each model's notes must appear under the "the model:" heading and contain the given phrase.
TEST(Describe, SaysWhatEachModelAssumes) {
    const struct {
        const char* name;
        const char* says;
    } rows[] = {{"ElgcPerf", "wait as long as it takes"},   {"ElgbFracLoss", "lost for good"},
                {"EbexShrkPerf", "understates blocking"},    {"NmkcAgsl", "computed as 10"},
                {"LqszFracPerf", "waiting room full"},       {"LwtmPerf", "mean wait of the calls answered after a"},
                {"ErlaFracWait", "callers who find every agent busy leave at once, the Erlang B loss system"},
                {"ErlaShrkPerf", "Callers ahead of you abandon too"}};
    for (const auto& row : rows) {
        const Outcome o = Keln({"describe", row.name});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(Contains(o.out, "\nthe model:\n  ")) << row.name;
        // The notes are wrapped: a phrase may break across lines and their indent.
        std::string flat;
        // Newlines become spaces and runs of spaces shrink to one, so "wait as\n    long" is
        // matched as "wait as long".
        for (char c : o.out) {
            if (c == '\n') c = ' ';
            if (!(c == ' ' && !flat.empty() && flat.back() == ' ')) flat += c;
        }
        EXPECT_TRUE(Contains(flat, row.says)) << row.name << "\n" << o.out;
    }
}

// Erlang A reads the patience without Nomek-C's floor, and its Wait is every caller's wait, the abandoned
// callers' too. Both are the catalogue's words: they hold whether or not this build provides the model.
TEST(Describe, ErlangAsPatienceAndWaitInItsOwnWords) {
    const struct {
        const char* name;
        const char* part;
    } rows[] = {
        {"NmkcAbnd", "  TLCE  double   Average caller tolerance. Range 10 to 3600. Default 120.\n"},
        {"ErlaAbnd", "  TLCE  double   Average caller patience, no floor; 0 is Erlang B. Range 0 to 3600. Default 120.\n"},
        {"ErlaWait", "result:\n  WALL  double   Average wait, abandoned calls too, in seconds.\n"},
        {"ErlaFracAtme", "result:\n  ATME  double   Average answer-time (ASA) in seconds.\n"},
        {"ErlaShrkAgsl", "  model:  Abandoned Calls (Erlang A) [Erla], agents with shrinkage\n"},
    };
    for (const auto& row : rows) {
        const Outcome o = Keln({"describe", row.name});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(Contains(o.out, row.part)) << row.part << "\nin\n" << o.out;
    }
}

TEST(Describe, SuggestsTheClosestNameForAnUnknownOne) {
    Outcome o = Keln({"describe", "ElgcSvcLvl"});
    // An unknown name gives status 2 and a suggestion. Giving no name or two names also gives
    // status 2; only the status is checked for those.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "keln: unknown function 'ElgcSvcLvl'; did you mean ElgcSvcLevel? ('keln list' shows them all)\n");
    EXPECT_EQ(Keln({"describe"}).status, 2);
    EXPECT_EQ(Keln({"describe", "ElgcSlvl", "ElgcLate"}).status, 2);
}

TEST(Code, PrintsTheCodeViewOfOneFunction) {
    // Pascal output is the declaration, its stdcall line indented 18 spaces, a blank line, the
    // call, another blank line, then one brace note per argument. ElgcSlvl has five arguments, so
    // there are ten lines.
    Outcome pascal = Keln({"code", "ElgcSlvl", "--target", "pascal"});
    ASSERT_EQ(pascal.status, 0) << pascal.err;
    std::vector<std::string> lines = Lines(pascal.out);
    ASSERT_GE(lines.size(), 6u);
    // Consecutive double arguments share one type, and the result type ends the line.
    EXPECT_EQ(lines[0], "Function ElgcSlvl(CDUR,CRTE,ITVL,TGTM:double;AGTS:longint):double;");
    EXPECT_EQ(lines[1], std::string(18, ' ') + "stdcall; external 'keln01.dll';");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "CSLV:=ElgcSlvl(CDUR,CRTE,ITVL,TGTM,AGTS);");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5].substr(0, 11), "{ CDUR -- A");
    EXPECT_EQ(lines.size(), 10u);  // and one note per argument

    // The target is also matched as Excel and given after =.
    Outcome excel = Keln({"code", "ElgcSlvl", "--target=Excel"});
    EXPECT_EQ(Lines(excel.out)[0], "=ElgcSlvl(CDUR,CRTE,ITVL,TGTM,AGTS)");
    // A function unsuitable for a spreadsheet gets a sentence instead of a formula.
    EXPECT_EQ(Lines(Keln({"code", "ElgcPerf", "--target", "excel"}).out)[0],
              "ElgcPerf is not suitable for use in a spreadsheet.");
    // The VB declaration starts with five spaces and ends in a line continuation.
    EXPECT_EQ(Lines(Keln({"code", "ElgcSlvl", "--target", "vb"}).out)[0],
              "     Public Declare Function ElgcSlvl Lib \"keln01.dll\" _");
    // Python: the import, the call with the catalogue's test values, the notes of the inputs only, since
    // the package raises the error code.
    EXPECT_EQ(Keln({"code", "ElgcSvcLevel", "--target", "python"}).out,
              "import keln\n\n"
              "cslv = keln.ElgcSvcLevel(CDUR=180, CRTE=300,\n"
              "                         ITVL=1800, TGTM=20, AGTS=20)\n\n"
              "# CDUR -- Average call duration, in seconds.\n"
              "# CRTE -- Calls expected during the interval.\n"
              "# ITVL -- Interval length, in seconds.\n"
              "# TGTM -- Target answer time, in seconds.\n"
              "# AGTS -- Agents assigned, whole agents.\n");
}

TEST(Code, WritesAWholeModuleOfWhatThisBuildProvides) {
    // --all writes every available entry and no other: a Pascal unit with its header and closing,
    // and a VB module.
    Outcome unit = Keln({"code", "--all", "--target", "pascal"});
    ASSERT_EQ(unit.status, 0) << unit.err;
    EXPECT_EQ(unit.out.rfind("unit keln01;\n", 0), 0u);
    EXPECT_TRUE(unit.out.ends_with("\nimplementation\n\nend.\n"));
    Outcome module = Keln({"code", "--all", "--target", "vb"});
    for (int32_t n = 1; n <= FDFN; ++n) {
        const std::string& name = FDFTAB[n].FDF_EXTNAME;
        // The first letter is left off so that both Function and function, Procedure and
        // procedure, match.
        EXPECT_EQ(Contains(unit.out, "unction " + name + "(") || Contains(unit.out, "rocedure " + name + "("),
                  IsAvailable(n))
            << name;
        EXPECT_EQ(Contains(module.out, " " + name + " Lib "), IsAvailable(n)) << name;
        // Loadable by 64-bit Office (PtrSafe) and by 32-bit Office and Visual Basic 6 (#Else) alike.
        if (IsAvailable(n)) {
            // An entry with no return value (RETNIL) is declared as a Sub, every other one as a
            // Function.
            const std::string sub = FDFTAB[n].FDF_RtrnVal == RETNIL ? "Sub " : "Function ";
            EXPECT_TRUE(Contains(module.out, "#If VBA7 Then\n     Public Declare PtrSafe " + sub + name + " Lib "))
                << name;
            EXPECT_TRUE(Contains(module.out, "#Else\n     Public Declare " + sub + name + " Lib ")) << name;
        }
    }
    // Every branch closed: as many #End If as #If.
    size_t ifs = 0, ends = 0;
    // Each search restarts one past the last match, so every occurrence counts once. The
    // surrounding newlines match the directives only as whole lines.
    for (size_t at = 0; (at = module.out.find("\n#If VBA7 Then\n", at)) != std::string::npos; ++at) ++ifs;
    for (size_t at = 0; (at = module.out.find("\n#End If\n", at)) != std::string::npos; ++at) ++ends;
    // Requiring at least one #If keeps the equality from passing on an empty module.
    EXPECT_GT(ifs, 0u);
    EXPECT_EQ(ifs, ends);
}

TEST(Code, RefusesAMissingOrUnknownTarget) {
    // Exact messages for a missing target, a near miss, --all with a target that takes no
    // declarations, and a name given together with --all.
    ExpectRefused({
        {{"code", "ElgcSlvl"}, "keln: code needs --target excel, vb, pascal or python\n"},
        {{"code", "ElgcSlvl", "--target", "pascl"},
         "keln: unknown target 'pascl'; did you mean pascal? (excel, vb, pascal or python)\n"},
        {{"code", "--all", "--target", "excel"},
         "keln: --all makes a Visual Basic module or a Pascal unit; Excel needs no declarations\n"},
        {{"code", "--all", "--target", "python"},
         "keln: --all makes a Visual Basic module or a Pascal unit; Python needs only import keln\n"},
        {{"code", "ElgcSlvl", "--all", "--target", "vb"},
         "keln: usage: keln code NAME --target T, or keln code --all --target T\n"},
    });
}

TEST(Version, IsTheLibrarysOwn) {
    // version and --version print the same single line.
    Outcome o = Keln({"version"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "keln01 8.00, change level 507\n");
    EXPECT_EQ(Keln({"--version"}).out, o.out);
}

TEST(Help, ForTheToolAndEachCommand) {
    Outcome overview = Keln({"--help"});
    EXPECT_EQ(overview.status, 0);
    // The overview lists each command on an indented line. Each command's --help starts with its
    // usage and matches what help COMMAND prints.
    for (const char* command : {"list", "describe", "call", "batch", "code", "version"}) {
        EXPECT_TRUE(Contains(overview.out, std::string("\n  ") + command + " ")) << command;
        Outcome help = Keln({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.rfind(std::string("usage: keln ") + command, 0), 0u) << help.out;
        EXPECT_EQ(Keln({"help", command}).out, help.out);
    }
    // With no arguments the overview goes to standard error with status 2, not to standard output.
    Outcome none = Keln({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, overview.out);
    // An unknown command gets status 2 and the closest command name.
    Outcome typo = Keln({"cal", "ElgcSlvl"});
    EXPECT_EQ(typo.status, 2);
    EXPECT_EQ(typo.err, "keln: unknown command 'cal'; did you mean call? (keln --help lists them)\n");
}

}  // namespace
