// Generated Excel, Visual Basic, Pascal and Python text, line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "codegen/codegen.h"

using namespace keln::wiz;
using Lines = std::vector<std::string>;

namespace {

// Which builder a case runs: VBANY is the declaration for both Office bitnesses, and PASCALLDESC
// is the Pascal call preceded by its description comment.
enum Gen { EXCEL, VBDEF, VBANY, VBCALL, PASDEF, PASCALL, PASCALLDESC, PYCALL };

// One expected layout. The entry is looked up by name with FindFunc, and the defaults for prefix,
// budget and library name are the values TearDown restores, so a case that leaves them out sees
// the standard settings.
struct Case {
    const char* note;
    const char* entry;
    Gen gen;
    Lines expected;
    // Only EXCEL, VBDEF, VBANY and PASDEF pass the prefix on; the call generators VBCALL, PASCALL
    // and PYCALL never receive it.
    const char* pfx = "";
    // Written into MAXLINELENGTH before the case runs; the cases with 20 or 32 show how layouts
    // break under a narrow budget.
    int32_t maxLine = 54;
    // Written into KELNDLLNAME; it appears in the VB Lib clause and the Pascal external clause.
    const char* dll = "keln01.dll";
};

// Every case sets both globals itself, so the cases do not depend on their order. Pascal
// continuation lines start under the column after the opening parenthesis: "Function ElgcSlvl(" is
// 18 characters, so its continuation has 18 blanks. Python works the same way: "cslv =
// keln.ElgcSlvl(" is 21 characters, so 21 blanks.
const Case kCases[] = {
    // The worked examples.
    {"ElgcSlvl", "ElgcSlvl", EXCEL, {"=ElgcSlvl(CDUR,CRTE,ITVL,TGTM,AGTS)"}},
    {"ElgcSlvl", "ElgcSlvl", VBDEF,
     {"     Public Declare Function ElgcSlvl Lib \"keln01.dll\" _",
      "       (ByVal CDUR As Double,ByVal CRTE As Double, _",
      "        ByVal ITVL As Double,ByVal TGTM As Double, _",
      "        ByVal AGTS As Long) As double"}},
    {"ElgcSlvl", "ElgcSlvl", VBCALL, {"CSLV = ElgcSlvl(CDUR,CRTE,ITVL,TGTM,AGTS)"}},
    // A module for both Office bitnesses: the worked declaration, once with PtrSafe for VBA7, once without.
    {"32- and 64-bit Office", "ElgcSlvl", VBANY,
     {"#If VBA7 Then",
      "     Public Declare PtrSafe Function ElgcSlvl Lib \"keln01.dll\" _",
      "       (ByVal CDUR As Double,ByVal CRTE As Double, _",
      "        ByVal ITVL As Double,ByVal TGTM As Double, _",
      "        ByVal AGTS As Long) As double",
      "#Else",
      "     Public Declare Function ElgcSlvl Lib \"keln01.dll\" _",
      "       (ByVal CDUR As Double,ByVal CRTE As Double, _",
      "        ByVal ITVL As Double,ByVal TGTM As Double, _",
      "        ByVal AGTS As Long) As double",
      "#End If"}},
    {"ElgcSlvl: first line 66 characters", "ElgcSlvl", PASDEF,
     {"Function ElgcSlvl(CDUR,CRTE,ITVL,TGTM:double;AGTS:longint):double;",
      "                  stdcall; external 'keln01.dll';"}},
    {"ElgcSlvl", "ElgcSlvl", PASCALL, {"CSLV:=ElgcSlvl(CDUR,CRTE,ITVL,TGTM,AGTS);"}},
    {"programming function", "ElgcAgtsSlvlLmts", EXCEL,
     {"ElgcAgtsSlvlLmts is not suitable for use in a spreadsheet."}},
    {"argument groups of one kind and mode", "ElgcAgtsSlvlLmts", PASDEF,
     {"Function ElgcAgtsSlvlLmts(MNAG,MXAG:longint;",
      "                          MNAU,MXAU,CDUR,CRTE,ITVL,TGPC,TGTM:double;",
      "                          var RCDE,ECDE:longint):longint;",
      "                          stdcall; external 'keln01.dll';"}},
    {"call broken at the budget", "ElgcAgtsSlvlLmts", PASCALL,
     {"AGSL:=ElgcAgtsSlvlLmts(MNAG,MXAG,MNAU,MXAU,CDUR,CRTE,", "    ITVL,TGPC,TGTM,RCDE,ECDE);"}},
    {"VB call continued at indentation 11", "ElgcAgtsSlvlLmts", VBCALL,
     {"AGSL = ElgcAgtsSlvlLmts(MNAG,MXAG,MNAU,MXAU,CDUR, _", "           CRTE,ITVL,TGPC,TGTM,RCDE,ECDE)"}},

    // Perf: Sub and Procedure, no result prefix, no formula.
    {"Perf", "ElgcPerf", EXCEL, {"ElgcPerf is not suitable for use in a spreadsheet."}},
    {"Perf", "ElgcPerf", VBDEF,
     {"     Public Declare Sub ElgcPerf Lib \"keln01.dll\" _",
      "       (ByVal CDUR As Double,ByVal CRTE As Double, _",
      "        ByVal ITVL As Double,ByVal TGTM As Double, _",
      "        ByVal AGTS As Long,ByRef ELGS As Double, _",
      "        ByRef COFU As Double,ByRef CUTL As Double, _",
      "        ByRef CIMD As Double,ByRef CSLV As Double, _",
      "        ByRef CLTE As Double,ByRef ATME As Double, _",
      "        ByRef DLAY As Double,ByRef QSZE As Double, _",
      "        ByRef ECDE As Long)"}},
    {"Perf", "ElgcPerf", VBCALL,
     {"ElgcPerf(CDUR,CRTE,ITVL,TGTM,AGTS,ELGS,COFU,CUTL, _", "           CIMD,CSLV,CLTE,ATME,DLAY,QSZE,ECDE)"}},
    {"Perf", "NmkcShrkPerf", PASDEF,
     {"Procedure NmkcShrkPerf(CDUR,CRTE,ITVL,TLCE,TGTM:double;AGTS:longint;",
      "                       UMPH:double;",
      "                       var ELGS,COFU,CUTL,CIMD,CSLV,CLTE,CABN,CABW:double;",
      "                       var ATME,DLAY,TABD,QSZE:double;var ECDE:longint);",
      "                       stdcall; external 'keln01.dll';"}},
    {"Perf", "NmkcShrkPerf", PASCALL,
     {"NmkcShrkPerf(CDUR,CRTE,ITVL,TLCE,TGTM,AGTS,UMPH,ELGS,", "    COFU,CUTL,CIMD,CSLV,CLTE,CABN,CABW,ATME,DLAY,TABD,",
      "    QSZE,ECDE);"}},

    // Erlang A's Wait: every caller's wait, the abandoned too, has a result of its own (WALL), not ATME.
    {"Erlang A's Wait", "ErlaShrkWait", PASCALL, {"WALL:=ErlaShrkWait(CDUR,CRTE,ITVL,TLCE,AGTS,UMPH);"}},
    {"Erlang A's Wait", "ErlaWait", VBCALL, {"WALL = ErlaWait(CDUR,CRTE,ITVL,TLCE,AGTS)"}},
    {"Erlang A's Wait", "ErlaWait", PYCALL,
     {"wall = keln.ErlaWait(CDUR=180, CRTE=300, ITVL=1800,", "                     TLCE=120, AGTS=20)"}},
    {"Erlang A's answer time", "ErlaFracAtme", PASCALLDESC,
     {"{ average answer time (wait or ASA) }", "ATME:=ErlaFracAtme(CDUR,CRTE,ITVL,TLCE,AGFR);"}},

    // The VB return piece without room beside the last argument.
    {"VB return piece on its own line", "ElgcImed", VBDEF,
     {"     Public Declare Function ElgcImed Lib \"keln01.dll\" _",
      "       (ByVal CDUR As Double,ByVal CRTE As Double, _",
      "        ByVal ITVL As Double,ByVal AGTS As Long) _",
      "     As double"}},

    // Pieces longer than the budget stand alone, uncut.
    {"budget 20: every piece alone", "ElgcSlvl", PASDEF,
     {"Function ElgcSlvl(CDUR,CRTE:double;", "                  ITVL,TGTM:double;",
      "                  AGTS:longint)", "                  :double;",
      "                  stdcall; external 'keln01.dll';"},
     "", 20},
    {"long library clause", "ElgcFracSlvl", PASDEF,
     {"Function ElgcFracSlvl(CDUR,CRTE,ITVL,TGTM,AGFR:double):double;",
      "                      stdcall; external 'c:\\program files\\keln\\bin\\keln01.dll';"},
     "", 54, "c:\\program files\\keln\\bin\\keln01.dll"},
    {"budget 20: VB call", "ElgcSlvl", VBCALL,
     {"CSLV = ElgcSlvl _", "          (CDUR, _", "           CRTE, _", "           ITVL, _",
      "           TGTM, _", "           AGTS)"},
     "", 20},

    // Prefixes: Excel's goes before "=", Pascal's before every line, VB's is ignored.
    {"Excel prefix", "ElgcAgsl", EXCEL, {"+=ElgcAgsl(CDUR,CRTE,ITVL,TGPC,TGTM)"}, "+"},
    {"Pascal prefix", "ElgcSlvl", PASDEF,
     {"  Function ElgcSlvl(CDUR,CRTE,ITVL,TGTM:double;AGTS:longint):double;",
      "                    stdcall; external 'keln01.dll';"},
     "  "},
    {"VB prefix unused", "ElgcSlvl", VBDEF,
     {"     Public Declare Function ElgcSlvl Lib \"keln01.dll\" _",
      "       (ByVal CDUR As Double,ByVal CRTE As Double, _",
      "        ByVal ITVL As Double,ByVal TGTM As Double, _",
      "        ByVal AGTS As Long) As double"},
     "' "},
    {"description comment", "ElgcAgsl", PASCALLDESC,
     {"{ agents needed for service level }", "AGSL:=ElgcAgsl(CDUR,CRTE,ITVL,TGPC,TGTM);"}},

    // Python: keywords with the catalogue's test values, continuation lines under the first argument; the
    // outputs by reference are no arguments (ECDE is raised, a Perf record is the result).
    {"ElgcSlvl", "ElgcSlvl", PYCALL,
     {"cslv = keln.ElgcSlvl(CDUR=180, CRTE=300, ITVL=1800,", "                     TGTM=20, AGTS=20)"}},
    {"routine: no ECDE", "ElgcFracSvcLevel", PYCALL,
     {"cslv = keln.ElgcFracSvcLevel(CDUR=180, CRTE=300,", "                             ITVL=1800, TGTM=20,",
      "                             AGFR=20)"}},
    {"record", "LqszPerf", PYCALL,
     {"perf = keln.LqszPerf(CDUR=180, CRTE=300, ITVL=1800,", "                     TGTM=20, AGTS=20, MXQZ=10)"}},
    {"decimals as Python reads them", "EbexShrkAgab", PYCALL,
     {"ahab = keln.EbexShrkAgab(CDUR=180, CRTE=300,", "                         ITVL=1800, RABA=4, TGAB=5,",
      "                         UMPH=5)"}},
    {"a narrow budget", "ElgcAgsl", PYCALL,
     {"agsl = keln.ElgcAgsl(CDUR=180,", "                     CRTE=300,", "                     ITVL=1800,",
      "                     TGPC=80,", "                     TGTM=20)"},
     "", 32},

    // Entries without arguments (none in the catalogue; added by the fixture).
    {"no arguments", "ElgcNoArgs", EXCEL, {"=ElgcNoArgs"}},
    {"no arguments", "ElgcNoArgs", VBDEF,
     {"     Public Declare Function ElgcNoArgs Lib \"keln01.dll\" _", "     As long"}},
    {"no arguments", "ElgcNoArgs", VBCALL, {"AGSL = ElgcNoArgs"}},
    {"no arguments", "ElgcNoArgs", PASDEF, {"Function ElgcNoArgs:longint;stdcall; external 'keln01.dll';"}},
    {"no arguments", "ElgcNoArgs", PASCALL, {"AGSL:=ElgcNoArgs;"}},
    {"no arguments, no result", "ElgcNoArgsPerf", VBDEF,
     {"     Public Declare Sub ElgcNoArgsPerf Lib \"keln01.dll\""}},
    {"no arguments, no result", "ElgcNoArgsPerf", VBCALL, {"ElgcNoArgsPerf"}},
    {"no arguments, no result", "ElgcNoArgsPerf", PASDEF,
     {"Procedure ElgcNoArgsPerf;stdcall; external 'keln01.dll';"}},
    {"no arguments, no result", "ElgcNoArgsPerf", PASCALL, {"ElgcNoArgsPerf;"}},
    {"no arguments", "ElgcNoArgs", PYCALL, {"agsl = keln.ElgcNoArgs()"}},
    {"no arguments, a record", "ElgcNoArgsPerf", PYCALL, {"perf = keln.ElgcNoArgsPerf()"}},
};

// Fixture that adds two rows without arguments, which the catalogue lacks, and records messages.
// It restores the globals the cases change, the hook and the catalogue, so no added row or
// narrowed budget reaches the next test.
class Codegen : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset first so the added rows follow a fresh catalogue rather than rows added by an
        // earlier test.
        InitCatalogue();
        // A longint result in the AGSL slot gives the "AGSL = " and "agsl = " prefixes and the "As
        // long" and ":longint" return pieces in the no-argument cases.
        AddFunc("ElgcNoArgs", MODELGC, AGMWHAG, USESSHT, RETLONGINT, "AGSL");
        // RETNIL makes this a Sub or Procedure with no result prefix; PERF is the name of the
        // Python record variable ("perf = ").
        AddFunc("ElgcNoArgsPerf", MODELGC, AGMWHAG, USEPROG, RETNIL, "PERF");
        // Installed after the rows are added, so only messages from the test body are recorded.
        previous_ = SetMessageHook([this](const std::string& m) { messages.push_back(m); });
    }
    // The two values match Case's defaults, so later tests see the standard budget and library
    // name.
    void TearDown() override {
        MAXLINELENGTH = 54;
        KELNDLLNAME = "keln01.dll";
        // Hook restored before the catalogue reset, so anything the reset reports goes to the
        // earlier hook, not to this fixture's vector.
        SetMessageHook(previous_);
        InitCatalogue();
    }
    std::vector<std::string> messages;

private:
    // The hook that SetMessageHook returned, i.e. the one in effect before SetUp.
    MessageHook previous_;
};

// Runs every row of kCases through its builder; none of them may report a message.
TEST_F(Codegen, Layouts) {
    for (const Case& c : kCases) {
        MAXLINELENGTH = c.maxLine;
        KELNDLLNAME = c.dll;
        const int32_t idx = FindFunc(c.entry);
        // An index of 0 means the name was not found; the assertion stops the loop, because every
        // builder writes nothing for entry 0.
        ASSERT_NE(idx, 0) << c.entry;
        // Call builders replace what is there; declaration builders append to it.
        Lines ts{"old"};
        // The "old" sentinel is left in for the call generators, so an expected list without it
        // shows they replaced the contents. Declaration builders get a cleared vector, because
        // they append.
        switch (c.gen) {
            case EXCEL: BuildExcelCallStrings(ts, idx, c.pfx); break;
            case VBDEF: ts.clear(); BuildVbDefStrings(ts, idx, c.pfx); break;
            case VBANY: ts.clear(); BuildVbAnyOfficeDefStrings(ts, idx, c.pfx); break;
            case VBCALL: BuildVbCallStrings(ts, idx); break;
            case PASDEF: ts.clear(); BuildDelphiDefStrings(ts, idx, c.pfx); break;
            case PASCALL: BuildDelphiCallStrings(ts, idx, false); break;
            case PASCALLDESC: BuildDelphiCallStrings(ts, idx, true); break;
            case PYCALL: BuildPythonCallStrings(ts, idx); break;
        }
        // The generator is printed as its enum number.
        EXPECT_EQ(ts, c.expected) << c.entry << " (" << c.note << ") generator " << c.gen;
    }
    EXPECT_TRUE(messages.empty());
}

// Index 0 is no entry. Every builder, including BuildPythonDefStrings, which no case runs, must
// leave the vector as it found it, neither clearing nor appending.
TEST_F(Codegen, EntryZeroWritesNothing) {
    Lines ts{"keep"};
    BuildExcelCallStrings(ts, 0, "");
    BuildVbDefStrings(ts, 0, "");
    BuildVbAnyOfficeDefStrings(ts, 0, "");
    BuildVbCallStrings(ts, 0);
    BuildDelphiDefStrings(ts, 0, "");
    BuildDelphiCallStrings(ts, 0, true);
    BuildPythonDefStrings(ts, 0);
    BuildPythonCallStrings(ts, 0);
    EXPECT_EQ(ts, Lines{"keep"});
}

// The name's capitals break the expected format, and RETBOOLEAN is not a return kind the
// declaration builders know. Both are reported, yet a declaration is still written.
TEST_F(Codegen, DeclarationChecksTheNameAndReportsAnUnknownReturnKind) {
    AddFunc("ElgcSLVL", MODELGC, AGMWHAG, USESSHT, RETBOOLEAN, "CSLV");
    AddParm("AGTS", false, RETLONGINT, false);
    Lines ts;
    // FDFN is the last row, the one just added; AddParm gave it AGTS, as the output shows.
    BuildDelphiDefStrings(ts, FDFN, "");
    // The Pascal declaration has no return type at all after the parameter list.
    EXPECT_EQ(ts, (Lines{"Function ElgcSLVL(AGTS:longint);stdcall; external 'keln01.dll';"}));
    // The return kind is reported before the name.
    EXPECT_EQ(messages, (Lines{"Unknown FDF_RtrnVal", "Name format error in ElgcSLVL"}));
    ts.clear();
    BuildVbDefStrings(ts, FDFN, "");
    // Where VB cannot name the return kind, it writes **ERR**.
    EXPECT_EQ(ts.back(), "       (ByVal AGTS As Long) As **ERR**");
}

// BuildCodeView fills the definition, call and notes boxes for one entry and target; entries 1 and
// 4 are ElgcAgsl and ElgcSlvl, as the expected calls show.
TEST_F(Codegen, CodeViewPerTarget) {
    const CodeView excel = BuildCodeView(1, TGTEXCEL);
    // Excel has no declaration, only the formula; the five notes match ElgcAgsl's five arguments.
    EXPECT_TRUE(excel.def.empty());
    EXPECT_EQ(excel.call, Lines{"=ElgcAgsl(CDUR,CRTE,ITVL,TGPC,TGTM)"});
    EXPECT_EQ(excel.notes.size(), 5u);

    CodeView view = BuildCodeView(4, TGTDELPHI);
    // Two lines, the same as the worked PASDEF case for ElgcSlvl.
    EXPECT_EQ(view.def.size(), 2u);
    EXPECT_EQ(view.call, Lines{"CSLV:=ElgcSlvl(CDUR,CRTE,ITVL,TGTM,AGTS);"});
    // Blanks pad each Pascal note so that the closing braces line up.
    EXPECT_EQ(view.notes.front(), "{ CDUR -- Average call duration, in seconds.         }");

    // The declaration builders append, so a new view must start from an empty definition box.
    DisplayCode(view, 4, TGTVB);
    // Four lines, not six, so DisplayCode empties the definition box before the VB builder appends
    // to it.
    EXPECT_EQ(view.def.size(), 4u);
    EXPECT_EQ(view.def.front(), "     Public Declare Function ElgcSlvl Lib \"keln01.dll\" _");

    // Python: the import; notes without the code outputs, which the package raises, and without the
    // blanks that line up Pascal's braces.
    const CodeView python = BuildCodeView(FindFunc("ElgcSvcLevel"), TGTPYTHON);
    EXPECT_EQ(python.def, Lines{"import keln"});
    EXPECT_EQ(python.notes.size(), 5u);
    EXPECT_EQ(python.notes.front(), "# CDUR -- Average call duration, in seconds.");
    // The last ElgcPerf note is QSZE, not ECDE, because the error code is left out of Python
    // notes.
    EXPECT_EQ(BuildCodeView(FindFunc("ElgcPerf"), TGTPYTHON).notes.back(), "# QSZE -- Average queue size.");

    // Calc leaves all three boxes; no function empties the definition box only.
    const CodeView before = view;
    // Calc changes none of the three boxes.
    DisplayCode(view, 4, TGTCALC);
    EXPECT_EQ(view.def, before.def);
    EXPECT_EQ(view.call, before.call);
    EXPECT_EQ(view.notes, before.notes);
    // Entry 0 empties the definition box only; the call and notes stay as they were.
    DisplayCode(view, 0, TGTDELPHI);
    EXPECT_TRUE(view.def.empty());
    EXPECT_EQ(view.call, before.call);
    EXPECT_EQ(view.notes, before.notes);
}

}  // namespace
