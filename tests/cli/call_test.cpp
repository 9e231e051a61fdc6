// keln call: the text and JSON shapes, the exit status, and every kind of bad argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "calculator/calculator.h"
#include "calculator/executor.h"
#include "keln01.h"
#include "run.h"
#include "text.h"

namespace {

using keln::wiz::FindFunc;
using keln::wiz::FormatFixed;
using keln::wiz::IsAvailable;

TEST(Call, PrintsInputsResultAndStatus) {
    Outcome o = Keln({"call", "elgcagsl", "CDUR=180", "crte=200", "ITVL=1800", "TGPC=80"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::string agents = std::to_string(ElgcAgsl(180, 200, 1800, 80, 20));
    EXPECT_EQ(o.out,
              "ElgcAgsl\n"
              "  CDUR = 180   Average call duration, in seconds.\n"
              "  CRTE = 200   Calls expected during the interval.\n"
              "  ITVL = 1800  Interval length, in seconds.\n"
              "  TGPC = 80    Target percentage of calls.\n"
              "  TGTM = 20    Target answer time, in seconds. (default)\n"
              "->\n"
              "  AGSL = " + agents + std::string(4 - agents.size(), ' ') + "  Agents needed for service level.\n"
              "status: OK\n");
    EXPECT_EQ(o.err, "");
}

TEST(Call, JsonIsOneObject) {
    Outcome o = Keln({"call", "ElgcSvcLevel", "AGTS=35", "--json"});
    ASSERT_EQ(o.status, 0) << o.err;
    int32_t ecde = -1;
    std::string cslv;
    keln::cli::AppendShortest(cslv, ElgcSvcLevel(180, 300, 1800, 20, 35, &ecde));  // JSON: every bit
    EXPECT_EQ(o.out,
              R"({"function":"ElgcSvcLevel","inputs":{"CDUR":180,"CRTE":300,"ITVL":1800,"TGTM":20,"AGTS":35},)"
              R"("defaults":["CDUR","CRTE","ITVL","TGTM"],"result":{"name":"CSLV","value":)" + cslv +
                  R"(},"outputs":{"ECDE":0},"status":{"code":0,"text":"OK"},"warnings":[]})" "\n");

    Outcome perf = Keln({"call", "ElgcPerf", "AGTS=35", "CDUR=180.5", "--json", "--precise"});
    EXPECT_NE(perf.out.find(R"("CDUR":180.5,)"), std::string::npos) << perf.out;
    EXPECT_NE(perf.out.find(R"("result":null,"outputs":{"ELGS":30.083333333333332,"COFU":)"), std::string::npos)
        << perf.out;
}

// The worked example of 23.9 fractional agents (80 % of 200 calls of 180 s in 20 s, half an hour): one
// decimal in text and CSV though the catalogue gives the row none, every bit in JSON.
TEST(Call, FractionalResultsAreNeverShownAsWholeNumbers) {
    const double afsl = ElgcFracAgsl(180, 200, 1800, 80, 20);
    ASSERT_NEAR(afsl, 23.9, 0.05);
    const std::vector<std::string> args = {"CDUR=180", "CRTE=200", "ITVL=1800", "TGPC=80", "TGTM=20"};
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail = {}) {
        head.insert(head.end(), args.begin(), args.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    EXPECT_NE(Keln(with({"call", "ElgcFracAgsl"})).out.find("  AFSL = 23.9  "), std::string::npos);

    Outcome csv = Keln({"batch", "ElgcFracAgsl", "--set", "CDUR=180", "--set", "ITVL=1800", "--set", "TGPC=80", "--set",
                        "TGTM=20"},
                       "CRTE\n200\n");
    EXPECT_EQ(Lines(csv.out).at(1), "180,200,1800,80,20,23.9,OK");

    Outcome json = Keln(with({"call", "ElgcFracAgsl"}, {"--json"}));
    std::size_t at = json.out.find(R"("value":)");
    ASSERT_NE(at, std::string::npos) << json.out;
    EXPECT_EQ(std::strtod(json.out.c_str() + at + 8, nullptr), afsl) << json.out;
}

TEST(Call, ErrorStatusExitsOneAndKeepsOnlyTheCode) {
    // The defaults offer 30 erlangs to 20 agents.
    Outcome text = Keln({"call", "ElgcSlvl"});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("  CSLV = -     % calls answered within target.\nstatus: Overloaded\n"), std::string::npos)
        << text.out;

    Outcome json = Keln({"call", "ElgcSvcLevel", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find(R"("result":{"name":"CSLV","value":null},"outputs":{"ECDE":2},)"
                            R"("status":{"code":2,"text":"Overloaded"},)"),
              std::string::npos)
        << json.out;

    EXPECT_EQ(Keln({"call", "ElgcSlvl", "CDUR=-5", "AGTS=40"}).status, 1);  // the library refuses it
}

TEST(Call, AnInfeasibleCaseKeepsItsLimitCode) {
    // More than 100 % minimum utilisation: the limit code says which limit is wrong.
    Outcome o = Keln({"call", "ElgcFracAgtsSlvlLmts", "MXAF=50", "MNAU=120", "--json"});
    EXPECT_EQ(o.status, 1);
    int32_t rcde = 0, ecde = 0;
    ElgcFracAgtsSlvlLmts(0, 50, 120, 100, 180, 300, 1800, 80, 20, &rcde, &ecde);
    ASSERT_NE(rcde, 0);
    EXPECT_NE(o.out.find(R"("outputs":{"RCDE":)" + std::to_string(rcde) + R"(,"ECDE":)" + std::to_string(ecde) + "}"),
              std::string::npos)
        << o.out;
}

TEST(Call, EveryRunStartsFromTheDefaults) {
    ASSERT_EQ(Keln({"call", "ElgcSlvl", "AGTS=35", "TGTM=5"}).status, 0);
    Outcome again = Keln({"call", "ElgcSlvl"});
    EXPECT_NE(again.out.find("  AGTS = 20    Agents assigned, whole agents. (default)\n"), std::string::npos)
        << again.out;
}

TEST(Call, BadArgumentsAreUsageErrors) {
    ExpectRefused({
        {{"call", "ElgcAgls"}, "keln: unknown function 'ElgcAgls'; did you mean ElgcAgsl? ('keln list' shows them all)\n"},
        {{"call", "ElgcSlvl", "CRT=200"}, "keln: unknown argument 'CRT' of ElgcSlvl; did you mean CRTE?\n"},
        {{"call", "ElgcSlvl", "CRTE"}, "keln: 'CRTE' is not ARG=VALUE\n"},
        {{"call", "ElgcSlvl", "CRTE=abc"}, "keln: CRTE: 'abc' is not a number\n"},
        {{"call", "ElgcSlvl", "CRTE=200x"}, "keln: CRTE: '200x' is not a number\n"},
        {{"call", "ElgcSlvl", "CDUR=180,5"}, "keln: CDUR: '180,5' has a decimal comma: values here take a decimal point\n"},
        {{"call", "ElgcSlvl", "CDUR=4x"}, "keln: CDUR: '4x' is not a number\n"},
        {{"call", "ElgcSlvl", "CRTE=nan"}, "keln: CRTE: 'nan' is not a finite number\n"},
        {{"call", "ElgcSlvl", "CRTE=-inf"}, "keln: CRTE: '-inf' is not a finite number\n"},
        {{"call", "ElgcSlvl", "CRTE="}, "keln: CRTE: '' is empty\n"},
        {{"call", "ElgcSlvl", "AGTS=20.5"}, "keln: AGTS: '20.5' is not a whole number\n"},
        {{"call", "ElgcSlvl", "AGTS=1e10"}, "keln: AGTS: '1e10' is too large\n"},
        {{"call", "ElgcSlvl", "CRTE=1", "crte=2"}, "keln: CRTE is given twice\n"},
        {{"call", "ElgcSvcLevel", "ECDE=0"}, "keln: ECDE is an output of ElgcSvcLevel, not an argument\n"},
        {{"call", "ElgcSlvl", "--jsn"}, "keln: unknown option '--jsn'; did you mean --json?\n"},
        {{"call"}, "keln: usage: keln call NAME [ARG=VALUE ...] [--json]\n"},
    });
}

// A name that is not an argument: a planner's word points to the argument it stands for, with its unit; a
// slip of spelling to the closest name; anything else to the list, never to a far-fetched name.
TEST(Call, UnknownArgumentsPointToTheRightOne) {
    ExpectRefused({
        {{"call", "ElgcAgsl", "aht=180"},
         "keln: unknown argument 'aht' of ElgcAgsl; did you mean CDUR (average handle time, in seconds)?\n"},
        {{"call", "ElgcAgsl", "Handle_Time=180"},
         "keln: unknown argument 'Handle_Time' of ElgcAgsl; did you mean CDUR (average handle time, in seconds)?\n"},
        {{"call", "ElgcAgsl", "calls=200"},
         "keln: unknown argument 'calls' of ElgcAgsl; did you mean CRTE (calls expected in the interval)?\n"},
        {{"call", "ElgcSvcLevel", "agents=25"},
         "keln: unknown argument 'agents' of ElgcSvcLevel; did you mean AGTS (agents, a whole number)?\n"},
        {{"call", "ElgcAgsl", "target=80"},
         "keln: unknown argument 'target' of ElgcAgsl; did you mean TGPC (target % of calls answered within TGTM, "
         "0 to 100) or TGTM (target answer time, in seconds)?\n"},
        {{"call", "ElgcShrkAgsl", "shrinkage=30"},
         "keln: unknown argument 'shrinkage' of ElgcShrkAgsl; did you mean UMPH (shrinkage as unaccounted minutes "
         "per hour: 30 % is 18)?\n"},
        {{"call", "ElgcAgsl", "shrinkage=30"},
         "keln: unknown argument 'shrinkage' of ElgcAgsl; that is UMPH (shrinkage as unaccounted minutes per hour: "
         "30 % is 18), which ElgcAgsl does not take\n"},
        {{"call", "ElgcAgsl", "patience=60"},
         "keln: unknown argument 'patience' of ElgcAgsl; that is TLCE (average caller patience, in seconds), which "
         "ElgcAgsl does not take\n"},
        {{"call", "ElgcAgsl", "TGMT=20"}, "keln: unknown argument 'TGMT' of ElgcAgsl; did you mean TGTM?\n"},
        {{"call", "ElgcAgsl", "wibble=1"},
         "keln: unknown argument 'wibble' of ElgcAgsl; it takes CDUR, CRTE, ITVL, TGPC and TGTM\n"},
        {{"call", "ElgcAgsl", "CRTE=1\x1b[2J"}, "keln: CRTE: '1\\x1b[2J' is not a number\n"},
    });
}

// A bare value far more likely meant in another unit, a patience below the model's floor, a value outside the
// catalogue's range: computed as given, and warned of on standard error and in the JSON. A unit written with
// the value says what is meant, and silences the unit warnings.
TEST(Call, DoubtfulValuesAreWarnedOfAndComputedAsGiven) {
    struct Case {
        std::vector<std::string> args;
        std::string warning;  // after "keln: warning: "; empty: none
        std::string input;    // the value the function ran with, as the text output shows it: "TGPC = 0.8"
    };
    const Case kCases[] = {
        {{"ElgcAgsl", "TGPC=0.8"},
         "TGPC=0.8 is read as 0.8 % (percentages are on the 0 to 100 scale); for 80 % write 80", "TGPC = 0.8"},
        {{"ElgcAgsl", "TGPC=1"}, "TGPC=1 is read as 1 % (percentages are on the 0 to 100 scale); for 100 % write 100",
         "TGPC = 1"},
        {{"ElgcAgsl", "TGPC=0.8%"}, "", "TGPC = 0.8"},
        {{"ElgcAgsl", "TGPC=80%"}, "", "TGPC = 80"},
        {{"ElgcAgsl", "TGPC=1.5"}, "", "TGPC = 1.5"},
        {{"ElgcAgsl", "TGTM=1"}, "", "TGTM = 1"},  // seconds, not a percentage
        {{"ElgcAgsl", "ITVL=15"}, "ITVL=15 is read as 15 seconds; for 15 minutes write 15m", "ITVL = 15"},
        {{"ElgcAgsl", "ITVL=15m"}, "", "ITVL = 900"},
        {{"ElgcAgsl", "ITVL=15s"}, "ITVL=15s is outside the catalogue range 60 to 3600 s", "ITVL = 15"},
        {{"ElgcAgsl", "CDUR=4m"}, "", "CDUR = 240"},
        {{"ElgcShrkAgsl", "UMPH=0.3"},
         "UMPH=0.3 is read as 0.3 unaccounted minutes an hour, 0.5 % shrinkage; for 30 % shrinkage write 18",
         "UMPH = 0.3"},
        {{"NmkcSlvl", "TLCE=5"}, "TLCE=5 is below the abandoned-calls model's floor of 10 s: it is computed as 10 s",
         "TLCE = 5"},
        {{"NmkcSlvl", "TLCE=0"}, "TLCE=0 is below the abandoned-calls model's floor of 10 s: it is computed as 10 s",
         "TLCE = 0"},
        // Erlang A has no floor: a short patience is computed as given, and 0 is the loss system.
        {{"ErlaSlvl", "TLCE=5"}, "", "TLCE = 5"},
        {{"ErlaFracAbnd", "TLCE=0"}, "", "TLCE = 0"},
        {{"ErlaShrkWait", "TLCE=-1"}, "TLCE=-1 is outside the catalogue range 0 to 3600 s", "TLCE = -1"},
        {{"ElgcAgsl", "CRTE=5000"}, "CRTE=5000 is outside the catalogue range 0 to 3000 calls", "CRTE = 5000"},
        {{"ElgcAgsl", "CRTE=1e5"}, "CRTE=1e5 is outside the catalogue range 0 to 3000 calls", "CRTE = 100000"},
        {{"ElgcAgsl", "CDUR=24000"}, "CDUR=24000 is outside the catalogue range 0 to 3600 s", "CDUR = 24000"},
    };
    for (const Case& c : kCases) {
        if (!IsAvailable(FindFunc(c.args[0]))) continue;  // a model this build of keln01 leaves out
        std::vector<std::string> args{"call"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome o = Keln(args);
        EXPECT_EQ(o.err, c.warning.empty() ? "" : "keln: warning: " + c.warning + "\n") << c.args[1];
        EXPECT_NE(o.out.find("  " + c.input + " "), std::string::npos) << c.args[1] << "\n" << o.out;
        EXPECT_EQ(o.status, 0) << c.args[1] << "\n" << o.out;  // only a warning: the library decides

        args.push_back("--json");
        Outcome json = Keln(args);
        std::string warnings;
        if (!c.warning.empty()) keln::cli::AppendJsonString(warnings, c.warning);
        EXPECT_TRUE(json.out.ends_with(",\"warnings\":[" + warnings + "]}\n")) << json.out;
    }
}

// A placeholder returns -999 and writes neither RCDE nor ECDE: whatever those slots hold is not the library's
// answer, so nothing is shown and nothing says OK, in any form of output.
TEST(Call, AFunctionThatComputesNothingIsNeverOk) {
    const std::string warning =
        "keln: warning: ElgcAgtsSlvlLmts is not implemented in keln01: it returns -999 and writes no output\n";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::vector<std::string> expected;  // lines that must be in the output
    };
    const Case kCases[] = {
        {{"call", "ElgcAgtsSlvlLmts"}, "",
         {"  AGSL = -     Agents needed for service level.", "  RCDE = -     Result code.", "  ECDE = -     Error code.",
          "status: Not implemented"}},
        {{"call", "ElgcAgtsSlvlLmts", "--json"}, "",
         {R"("result":{"name":"AGSL","value":null},"outputs":{"RCDE":null,"ECDE":null},)"
          R"("status":{"code":999,"text":"Not implemented"},)"}},
        {{"batch", "ElgcAgtsSlvlLmts", "--defaults"}, "MXAG\n50\n",
         {"MNAG,MXAG,MNAU,MXAU,CDUR,CRTE,ITVL,TGPC,TGTM,AGSL,RCDE,ECDE,STATUS", "0,50,0,100,180,300,1800,80,20,,,,Not implemented"}},
    };
    for (const Case& c : kCases) {
        Outcome o = Keln(c.args, c.input);
        EXPECT_EQ(o.status, 1) << c.args[0];
        EXPECT_EQ(o.err.substr(0, warning.size()), warning) << c.args[0];
        std::vector<std::string> lines = Lines(o.out);
        for (const std::string& l : c.expected) {
            bool found = false;
            for (const std::string& out : lines) found = found || out.find(l) != std::string::npos;
            EXPECT_TRUE(found) << l << "\nin\n" << o.out;
        }
    }
}

TEST(Call, SaysWhatThisBuildCannotRun) {
    for (int32_t n = 1; n <= keln::wiz::FDFN; ++n) {
        if (keln::wiz::IsAvailable(n)) continue;
        const std::string& name = keln::wiz::FDFTAB[n].FDF_EXTNAME;
        Outcome o = Keln({"call", name});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, "keln: " + name + " is not available in this build of keln01\n");
        break;
    }
}

// The tool and the wizard's panel share one reading of a run: for the same call they show the same status
// and keep the same values after it. The panel's side is the calculator driven as the panel drives it: slots
// from the defaults and the typed values, Execute, ReadCalc.
TEST(ToolAndPanel, SayTheSameForTheSameCall) {
    struct Case {
        const char* function;
        std::vector<std::string> assignments;
    };
    const Case kCases[] = {
        {"ElgcSvcLevel", {"CRTE=200", "AGTS=24"}},                   // OK, with an error code of 0
        {"ElgcSvcLevel", {}},                                       // overloaded: only ECDE stays
        {"ElgcSlvl", {"CDUR=-5", "AGTS=40"}},                       // a short form's negative result
        {"ElgcPerf", {"AGTS=35"}},                                  // a record of nine measures
        {"ElgcFracAgsl", {"CRTE=200"}},                             // a fractional result
        {"ElgcFracAgtsSlvlLmts", {"MXAF=50", "MNAU=120"}},          // infeasible: the limit code stays
        {"ElgcAgtsSlvlLmts", {}},                                   // a placeholder: nothing stays
        {"ElgcShrkAgsl", {"UMPH=18"}},
    };
    keln::wiz::InitCatalogue();  // as the panel's program does at start-up
    for (const Case& c : kCases) {
        const int32_t entry = keln::wiz::FindFunc(c.function);
        ASSERT_GT(entry, 0) << c.function;

        keln::wiz::SetupParmDefaults();
        for (const std::string& a : c.assignments) {
            int32_t row = keln::wiz::FindParm(a.substr(0, a.find('=')));
            double v = std::stod(a.substr(a.find('=') + 1));
            if (keln::wiz::ParmKind(row) == keln::wiz::RETDOUBLE)
                keln::wiz::SetParmDouble(row, v);
            else
                keln::wiz::SetParmLong(row, static_cast<int32_t>(v));
        }
        keln::wiz::CalcLayout layout = keln::wiz::BuildCalcLayout(entry);
        keln::wiz::Execute(entry);
        keln::wiz::CalcReading panel = keln::wiz::ReadCalc(layout);

        std::vector<std::string> args = {"call", c.function};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        std::vector<std::string> lines = Lines(Keln(args).out);
        auto arrow = std::find(lines.begin(), lines.end(), "->");
        ASSERT_EQ(static_cast<std::size_t>(lines.end() - arrow), layout.outputs.size() + 2) << c.function;
        for (std::size_t i = 0; i < layout.outputs.size(); ++i) {
            std::istringstream row(arrow[1 + i]);
            std::string name, equals, value;
            row >> name >> equals >> value;
            EXPECT_EQ(name, layout.outputs[i].name) << c.function;
            EXPECT_EQ(value, panel.values[i].empty() ? "-" : panel.values[i]) << c.function << " " << name;
        }
        EXPECT_EQ(lines.back(), std::string("status: ") + panel.status_text) << c.function;
    }
}

}  // namespace
