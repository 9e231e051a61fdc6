// keln plan: agents per interval for the targets, scheduled agents after shrinkage, the day's summary,
// and the refusals that keep a plan from resting on a wrong or missing input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "keln01_table.h"
#include "plan.h"
#include "run.h"
#include "svg_reader.h"
#include "text.h"

namespace {

using keln::cli::ParseDuration;
using keln::cli::ParseServiceTarget;
using keln::cli::ScheduledAgents;

TEST(Plan, ScheduledAgentsAreRequiredOverOneMinusShrinkageRoundedUp) {
    struct Case {
        int32_t required;
        double shrinkage;
        int32_t scheduled;  // by hand: required / (1 - shrinkage / 100), rounded up
    };
    const Case kCases[] = {
        {41, 30, 59},    // 58.57
        {7, 30, 10},     // 10 exactly, though 7 / 0.7 is 10.000000000000002 in doubles
        {3, 25, 4},      // 4 exactly
        {10, 12.5, 12},  // 11.43
        {24, 0, 24},     // no shrinkage
        {0, 30, 0},      // no calls
        {1, 50, 2},      // 2 exactly
        {1, 99.5, 200},  // 200 exactly
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ScheduledAgents(c.required, c.shrinkage), c.scheduled) << c.required << " at " << c.shrinkage << " %";
}

TEST(Plan, DurationsAndServiceTargetsTakeUnits) {
    struct Case {
        const char* text;
        double seconds;  // < 0: refused
    };
    const Case kDurations[] = {
        {"240", 240}, {"240s", 240}, {"4m", 240}, {"4 min", 240}, {"1.5h", 5400}, {"30M", 1800},
        {"", -1},     {"m", -1},     {"4x", -1},  {"nan", -1},    {"4mm", -1},
    };
    for (const Case& c : kDurations) {
        auto d = ParseDuration(c.text);
        if (c.seconds < 0)
            EXPECT_FALSE(d) << c.text;
        else
            EXPECT_EQ(d.value_or(-1), c.seconds) << c.text;
    }
    struct Target {
        const char* text;
        double percent, seconds;  // percent < 0: refused
    };
    const Target kTargets[] = {
        {"80/20", 80, 20}, {"80%/20s", 80, 20}, {"90 / 0.5m", 90, 30}, {"80", -1, 0},
        {"80/", -1, 0},    {"/20", -1, 0},      {"a/20", -1, 0},
    };
    for (const Target& t : kTargets) {
        auto got = ParseServiceTarget(t.text);
        if (t.percent < 0) {
            EXPECT_FALSE(got) << t.text;
        } else {
            ASSERT_TRUE(got) << t.text;
            EXPECT_EQ(got->percent, t.percent) << t.text;
            EXPECT_EQ(got->seconds, t.seconds) << t.text;
        }
    }
}

// 08:00 is the README's worked example: 200 calls of 180 s in half an hour, 80 % within 20 s, need 24
// agents, who answer 80.9 % within 20 s. 08:30 has no calls. 09:00 carries its own handle time.
const char kForecast[] = "interval,calls,aht\n08:00,200,180\n08:30,0,180\n09:00,100,360\n";

TEST(Plan, IntervalsAndDayFromAForecast) {
    Outcome o = Keln({"plan", "-", "--interval", "30m", "--sl", "80/20", "--shrinkage", "30", "--csv"}, kForecast);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // 09:00: the library's ElgcAgsl for 360 s calls gives 25, one more than the same traffic of 180 s calls,
    // since 20 s is a shorter share of a longer call. Scheduled: 24 / 0.7 = 34.3 -> 35, 25 / 0.7 = 35.7 -> 36.
    EXPECT_EQ(o.out,
              "interval,calls,aht,agents,scheduled,service_level,asa,occupancy\n"
              "08:00,200,180,24,35,80.9,13.4,83.3\n"
              "08:30,0,180,0,0,,,\n"
              "09:00,100,360,25,36,84.2,15.1,80.0\n");

    o = Keln({"plan", "--interval", "1800", "--sl", "80/20", "--shrinkage", "30", "--json"}, kForecast);
    ASSERT_EQ(o.status, 0) << o.err;
    // Agent-hours: (24 + 0 + 25) / 2 required, (35 + 0 + 36) / 2 scheduled. The peak is the first interval
    // with the most agents.
    EXPECT_NE(o.out.find("\"day\":{\"calls\":300,\"agent_hours_required\":24.5,\"agent_hours_scheduled\":35.5,"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("\"peak\":{\"interval\":\"09:00\",\"agents\":25,\"scheduled\":36}"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("{\"interval\":\"08:30\",\"calls\":0,\"aht\":180,\"agents\":0,\"scheduled\":0,"
                         "\"service_level\":null,\"asa\":null,\"occupancy\":null}"),
              std::string::npos)
        << o.out;

    // The day's service level weights each interval by its calls: (200 x 80.9 + 100 x 84.2) / 300 = 82.0.
    o = Keln({"plan", "--interval", "30m", "--sl", "80/20", "--shrinkage", "30"}, kForecast);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("\nday: 300 calls in 3 intervals of 30 min\n"
                         "  required    24.5 agent-hours, peak 25 agents at 09:00\n"
                         "  scheduled   35.5 agent-hours, peak 36 agents (30 % shrinkage: required / (1 - 0.3), "
                         "rounded up)\n"
                         "  service     82.0 % of calls answered within 20 s (weighted by calls)\n"),
              std::string::npos)
        << o.out;
}

TEST(Plan, EveryTargetIsMetAndTheStrictestDecides) {
    // 20 erlangs (200 calls of 180 s in 1800 s). Occupancy is traffic / agents: a cap of 80 % needs
    // 20 / 0.8 = 25 agents (exactly at the cap meets it), 75 % needs 26.7 -> 27. ASA of 10 s: the library
    // gives 13.4 s at 24 agents and 7.5 s at 25 (keln sweep ElgcPerf AGTS=24:25 --show ATME).
    struct Case {
        std::vector<std::string> targets;
        int agents;
    };
    const Case kCases[] = {
        {{"--sl", "80/20"}, 24},
        {{"--asa", "10"}, 25},
        {{"--asa", "13.5"}, 24},
        {{"--sl", "80/20", "--occupancy", "85"}, 24},
        {{"--sl", "80/20", "--occupancy", "80"}, 25},
        {{"--sl", "80/20", "--occupancy", "75"}, 27},
        {{"--sl", "80/20", "--asa", "10"}, 25},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> args{"plan", "--interval", "30m", "--aht", "180", "--json"};
        args.insert(args.end(), c.targets.begin(), c.targets.end());
        Outcome o = Keln(args, "calls\n200\n");
        ASSERT_EQ(o.status, 0) << c.targets[0] << o.err;
        EXPECT_NE(o.out.find("\"agents\":" + std::to_string(c.agents) + ","), std::string::npos)
            << c.targets[0] << " " << c.targets[1] << "\n"
            << o.out;
    }
}

TEST(Plan, RefusesWhatWouldMakeAWrongPlan) {
    const std::vector<std::string> ok{"plan", "--interval", "30m", "--sl", "80/20"};
    auto with = [&](std::initializer_list<std::string> more) {
        std::vector<std::string> a = ok;
        a.insert(a.end(), more);
        return a;
    };
    ExpectRefused({
        {{"plan", "--sl", "80/20", "--aht", "180"},
         "keln: no interval length: give --interval (1800, 30m, 15m, 1h)\n",
         "calls\n200\n"},
        {{"plan", "--interval", "30m", "--aht", "180"},
         "keln: no target: give --sl PERCENT/SECONDS (80/20), --asa SECONDS, or both\n",
         "calls\n200\n"},
        {with({"--aht", "180"}),
         "keln: no column of calls in the forecast: name one 'calls' (or CRTE, volume, offered)\n",
         "interval,Calls Offered\n08:00,200\n"},
        {ok, "keln: no handle time: give an 'aht' column (seconds) or --aht SECONDS\n", "interval,calls\n08:00,200\n"},
        {with({"--aht", "180"}), "keln: the handle time is both the column 'AHT' and --aht\n", "calls,AHT\n200,180\n"},
        {with({"--aht", "180"}), "keln: columns 'calls' and 'CRTE' both give the same thing\n", "calls,CRTE\n1,2\n"},
        {with({"--aht", "180"}),
         "keln: line 3, column 2 (calls): 'l20' is not a number\nkeln: line 4, column 2 (calls): '-5' is negative\n"
         "keln: 2 rows of standard input refused; no plan made\n",
         "interval,calls\n08:00,200\n08:30,l20\n09:00,-5\n"},
        {ok,
         "keln: line 2, column 2 (aht): '0' is not a handle time above 0\nkeln: 1 row of standard input refused; no "
         "plan made\n",
         "calls,aht\n200,0\n"},
        {with({"--aht", "180"}), "keln: the forecast has a header but no intervals\n", "interval,calls\n"},
        {with({"--aht", "180"}), "keln: the forecast is empty: the first row must name the columns (interval,calls)\n",
         ""},
        {{"plan", "--interval", "30m", "--sl", "80", "--aht", "180"},
         "keln: --sl 80: not a service level PERCENT/SECONDS with a percentage above 0 and below 100, such as 80/20\n",
         "calls\n200\n"},
        {with({"--aht", "180", "--shrinkage", "100"}), "keln: --shrinkage 100: not a percentage from 0 to below 100\n",
         "calls\n200\n"},
        {with({"--aht", "4 hours"}),
         "keln: --aht 4 hours: not a duration above 0 (seconds, or with a unit: 240s, 4m, 1h)\n", "calls\n200\n"},
        {with({"--aht", "180", "--csv", "--json"}), "keln: --csv and --json exclude each other\n", "calls\n200\n"},
        {with({"--aht", "180", "--model", "Erla"}), "keln: --model picks the abandoned-calls model: it needs --patience\n",
         "calls\n200\n"},
        {with({"--aht", "180", "--patience", "60", "--model", "Elgc"}),
         "keln: --model 'Elgc': a plan with --patience is made with Nmkc (Nomek-C) or Erla (Erlang A)\n",
         "calls\n200\n"},
    });
}

// With --model Erla the plan is made with Erlang A: its title and JSON say so, and its patience has no floor.
// Until this build of keln01 provides the model, the plan is refused and says why.
TEST(Plan, ErlangAPlansWhenAskedForAndBuilt) {
    const std::vector<std::string> args{"plan", "--interval", "30m", "--aht", "180", "--sl", "80/20",
                                        "--patience", "5", "--model", "erla", "--json"};
    Outcome o = Keln(args, "calls\n200\n");
    if (KELN_BUILT_Erla) {
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");  // no floor to warn of
        EXPECT_NE(o.out.find(R"("model":"Erla","patience":5})"), std::string::npos) << o.out;
        EXPECT_NE(o.out.find(R"("abandoned":)"), std::string::npos) << o.out;
    } else {
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, "keln: --model Erla needs Erlang A, which this build of keln01 does not provide\n");
        EXPECT_EQ(o.out, "");
    }
    if (KELN_BUILT_Nmkc) {
        Outcome nomek = Keln({"plan", "--interval", "30m", "--aht", "180", "--sl", "80/20", "--patience", "60",
                              "--model", "Nmkc", "--json"},
                             "calls\n200\n");
        ASSERT_EQ(nomek.status, 0) << nomek.err;
        EXPECT_NE(nomek.out.find(R"("model":"Nmkc","patience":60})"), std::string::npos) << nomek.out;
    }
}

TEST(Plan, ALibraryErrorInAnyIntervalMakesNoPlan) {
    // 1e300 calls leave the range of any agent count: the library gives up on that interval, and a day
    // without it would understate every total.
    for (const char* target : {"--sl", "--asa"}) {
        Outcome o = Keln({"plan", "--interval", "30m", "--aht", "240", target, target[2] == 's' ? "80/20" : "20"},
                         "interval,calls\n08:00,200\n08:30,1e300\n");
        EXPECT_EQ(o.status, 1) << target;
        EXPECT_EQ(o.out, "") << target;
        EXPECT_EQ(Lines(o.err).back(), "keln: the library reported an error for 1 interval; no plan made") << target;
        EXPECT_NE(o.err.find("keln: line 3 (08:30): agents for "), std::string::npos) << o.err;
    }
}

TEST(Plan, PatienceUsesTheAbandonedCallsModelOnlyWhenBuilt) {
    Outcome o = Keln({"plan", "--interval", "30m", "--aht", "180", "--sl", "80/20", "--patience", "60", "--csv"},
                     "calls\n200\n");
    if (KELN_BUILT_Nmkc) {
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(Lines(o.out).at(0), "interval,calls,aht,agents,service_level,asa,occupancy,abandoned");
    } else {
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err,
                  "keln: --patience needs the abandoned-calls model (Nomek-C), which this build of keln01 "
                  "does not provide\n");
        EXPECT_EQ(o.out, "");
    }
}

// A planner's slip gives a plan as confident as any other: a bare value far more likely meant in another unit,
// a patience below the model's floor, a value outside the catalogue's range. The plan is made with the value
// as given, and the warning names it, on standard error and in the JSON.
TEST(Plan, DoubtfulValuesAreWarnedOfOnStandardErrorAndInTheJson) {
    struct Case {
        std::vector<std::string> options;  // besides --interval, --sl and --aht when not among them
        std::string warning;               // empty: none
        std::string json;                  // a part of the JSON plan: the value the plan was made with
        std::string input = "interval,calls\n08:00,200\n";
    };
    const Case kCases[] = {
        {{"--interval", "15"}, "--interval 15 is read as 15 seconds; for 15 minutes write 15m", R"("interval":15,)"},
        {{"--interval", "15m"}, "", R"("interval":900,)"},
        {{"--interval", "15s"}, "--interval 15s is outside the catalogue range 60 to 3600 s", R"("interval":15,)"},
        {{"--shrinkage", "0.3"},
         "--shrinkage 0.3 is read as 0.3 % (percentages are on the 0 to 100 scale); for 30 % write 30",
         R"("shrinkage":0.3})"},
        {{"--shrinkage", "30%"}, "", R"("shrinkage":30})"},
        {{"--shrinkage", "0.3%"}, "", R"("shrinkage":0.3})"},
        {{"--occupancy", "0.85"},
         "--occupancy 0.85 is read as 0.85 % (percentages are on the 0 to 100 scale); for 85 % write 85",
         R"("occupancy":0.85})"},
        {{"--sl", "0.8/20"}, "--sl 0.8/20 is read as 0.8 % (percentages are on the 0 to 100 scale); for 80 % write 80",
         R"("percent":0.8,)"},
        {{"--sl", "80%/20"}, "", R"("percent":80,)"},
        {{"--aht", "24000"}, "--aht 24000 is outside the catalogue range 0 to 3600 s", R"("aht":24000,)"},
        {{"--aht", "4m"}, "", R"("aht":240,)"},
        {{"--patience", "5"}, "--patience 5 is below the abandoned-calls model's floor of 10 s: it is computed as 10 s",
         R"("patience":5})"},
        // A column is reported at its first doubtful value only.
        {{}, "line 3 (08:30): calls 1e9 is outside the catalogue range 0 to 3000 calls (reported once per column)",
         R"("calls":1000000000,)", "interval,calls\n08:00,200\n08:30,1e9\n09:00,2e9\n"},
        {{"--aht", "-"},
         "line 2 (08:00): AHT 24000 is outside the catalogue range 0 to 3600 s (reported once per column)",
         R"("aht":24000,)", "interval,calls,AHT\n08:00,200,24000\n"},
    };
    for (const Case& c : kCases) {
        if (!KELN_BUILT_Nmkc && !c.options.empty() && c.options[0] == "--patience") continue;
        std::vector<std::string> args{"plan", "--json"};
        for (const char* needed : {"--interval", "--sl", "--aht"})
            if (std::find(c.options.begin(), c.options.end(), needed) == c.options.end())
                args.insert(args.end(), {needed, needed[2] == 'i' ? "30m" : needed[2] == 's' ? "80/20" : "180"});
        for (std::size_t k = 0; k < c.options.size(); k += 2)
            if (c.options[k + 1] != "-") args.insert(args.end(), {c.options[k], c.options[k + 1]});
        const std::string what = c.options.empty() ? c.input : c.options[0] + " " + c.options[1];
        Outcome o = Keln(args, c.input);
        ASSERT_EQ(o.status, 0) << what << "\n" << o.err;
        EXPECT_EQ(o.err, c.warning.empty() ? "" : "keln: warning: " + c.warning + "\n") << what;
        std::string warnings;
        if (!c.warning.empty()) keln::cli::AppendJsonString(warnings, c.warning);
        EXPECT_TRUE(o.out.ends_with(",\"warnings\":[" + warnings + "]}\n")) << what << "\n" << o.out;
        EXPECT_NE(o.out.find(c.json), std::string::npos) << what << "\n" << o.out;
    }
}

// Forecasts as spreadsheets write them where the comma is the decimal separator, and the cells no
// convention reads for certain: a thousands group (with the separator that is not the decimal one, or
// among whole counts with either) is refused with its line and column, never guessed; a file written with
// other separators than those it is read with stops at its first row, with one message rather than one per
// row.
TEST(Plan, ReadsEuropeanFilesAndRefusesWhatItCannotReadForCertain) {
    // A forecast read right gives the plan of the same forecast written with commas and decimal points,
    // written back with the forecast's own separators.
    const std::string plain = "interval,calls,aht\n08:00,200,180\n08:30,100.5,360.5\n";
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string input;
        char delimiter = 0;  // the plan is made, written with this separator
        char decimal = 0;    // and this decimal separator
        std::string err = "";
    };
    const std::vector<std::string> none;
    const Case kCases[] = {
        {"semicolons and decimal commas", none, "interval;calls;aht\n08:00;200;180\n08:30;100,5;360,5\n", ';', ','},
        {"semicolons with decimal points, as the option says", {"--decimal", "."},
         "interval;calls;aht\n08:00;200;180\n08:30;100.5;360.5\n", ';', '.'},
        {"commas with quoted decimal commas, as the option says", {"--decimal", ","},
         "interval,calls,aht\n08:00,200,180\n08:30,\"100,5\",\"360,5\"\n", ',', ','},
        {"tabs", none, "interval\tcalls\taht\n08:00\t200\t180\n08:30\t100.5\t360.5\n", '\t', '.'},
        {"three decimals in a handle time are decimals", none,
         "interval,calls,aht\n08:00,200,180.000\n08:30,100.5,360.500\n", ',', '.'},
        {"a thousands point among calls", none, "interval,calls,aht\n08:00,1.200,180\n08:30,200,180\n", 0, 0,
         "keln: line 2, column 2 (calls): '1.200' is ambiguous: 1200 with a thousands separator, "
         "or 1.2? write 1200 or 1.2\nkeln: 1 row of standard input refused; no plan made\n"},
        {"a thousands comma among calls", none, "interval;calls;aht\n08:00;1,200;180\n", 0, 0,
         "keln: line 2, column 2 (calls): '1,200' is ambiguous: 1200 with a thousands separator, "
         "or 1,2? write 1200 or 1,2\nkeln: 1 row of standard input refused; no plan made\n"},
        {"a thousands point in a file of decimal commas", none, "interval;calls;aht\n08:00;12.500;180\n", 0, 0,
         "keln: line 2, column 2 (calls): '12.500' is ambiguous: 12500 with a thousands "
         "separator, or 12,5? write 12500 or 12,5\nkeln: 1 row of standard input refused; no plan made\n"},
        {"a thousands comma in a file of decimal points, even in a handle time", none,
         "interval,calls,aht\n08:00,200,\"1,200\"\n", 0, 0,
         "keln: line 2, column 3 (aht): '1,200' is ambiguous: 1200 with a thousands separator, or 1.2? write 1200 "
         "or 1.2\nkeln: 1 row of standard input refused; no plan made\n"},
        {"decimal points in a file read with decimal commas", none,
         "interval;calls;aht\n08:00;200;180.5\n08:30;200;180.5\n", 0, 0,
         "keln: line 2, column 3 (aht): '180.5' has a decimal point, but the decimal separator here is ',' "
         "(--decimal . reads decimal points); no plan made\n"},
        {"a decimal comma in a file read with decimal points", none, "interval,calls,aht\n08:00,200,\"180,5\"\n", 0, 0,
         "keln: line 2, column 3 (aht): '180,5' has a decimal comma, but the decimal separator here is '.' "
         "(--decimal , reads decimal commas); no plan made\n"},
        {"rows separated otherwise than the header", none, "interval,calls,aht\n08:00;200;180\n08:30;200;180\n", 0, 0,
         "keln: line 2: the fields of this row are separated by ';', those of the header are not; no plan made\n"},
        {"a one-column header over rows of two", {"--aht", "180"}, "calls\n200;180\n200;180\n", 0, 0,
         "keln: line 2: the fields of this row are separated by ';', those of the header are not; no plan made\n"},
    };
    const std::vector<std::string> plan{"plan", "--interval", "30m", "--sl", "80/20", "--csv"};
    const Outcome reference = Keln(plan, plain);
    ASSERT_EQ(reference.status, 0) << reference.err;
    for (const Case& c : kCases) {
        std::vector<std::string> args = plan;
        args.insert(args.end(), c.options.begin(), c.options.end());
        Outcome o = Keln(args, c.input);
        EXPECT_EQ(o.err, c.err) << c.what;
        if (!c.delimiter) {
            EXPECT_EQ(o.status, 2) << c.what;
            EXPECT_EQ(o.out, "") << c.what;
            continue;
        }
        std::string want;
        for (char ch : reference.out) want += ch == ',' ? c.delimiter : ch == '.' ? c.decimal : ch;
        if (c.delimiter == ',' && c.decimal == ',') {  // a decimal comma is quoted among comma-separated fields
            want.clear();
            for (const std::string& line : Lines(reference.out)) {
                std::string row, field;
                std::istringstream fields(line);
                for (bool first = true; std::getline(fields, field, ','); first = false) {
                    const bool decimals = field.find('.') != std::string::npos;
                    std::replace(field.begin(), field.end(), '.', ',');
                    row += (first ? "" : ",") + (decimals ? "\"" + field + "\"" : field);
                }
                want += row + "\n";
            }
        }
        EXPECT_EQ(o.status, 0) << c.what;
        EXPECT_EQ(o.out, want) << c.what;
    }
}

// The day's words: counts agree with their nouns, and large numbers are written out.
TEST(Plan, TheDaySaysItInWords) {
    struct Case {
        std::string input;
        std::vector<std::string> parts;  // of the text plan
    };
    const Case kCases[] = {
        {"interval,calls\n08:00,1\n", {"\nday: 1 call in 1 interval of 30 min\n", "peak 1 agent at 08:00\n"}},
        {"interval,calls\n08:00,100000\n08:30,100000\n", {"\nday: 200000 calls in 2 intervals of 30 min\n"}},
        // Two intervals tie for the most agents: the peak is the first of them.
        {"interval,calls\n08:00,100\n08:30,200\n09:00,200\n09:30,100\n", {"peak 24 agents at 08:30\n"}},
        {"interval,calls\n08:00,200\n08:30,200\n", {"peak 24 agents at 08:00\n"}},
    };
    for (const Case& c : kCases) {
        Outcome o = Keln({"plan", "--interval", "30m", "--aht", "180", "--sl", "80/20"}, c.input);
        ASSERT_EQ(o.status, 0) << c.input << o.err;
        for (const std::string& part : c.parts)
            EXPECT_NE(o.out.find(part), std::string::npos) << part << "\nin\n" << o.out;
    }
    // The JSON names the same peak.
    Outcome o = Keln({"plan", "--interval", "30m", "--aht", "180", "--sl", "80/20", "--json"},
                     "interval,calls\n08:00,100\n08:30,200\n09:00,200\n");
    EXPECT_NE(o.out.find(R"("peak":{"interval":"08:30","agents":24,)"), std::string::npos) << o.out;
}

TEST(Plan, PlotsRequiredAndScheduledAgents) {
    std::string path = ::testing::TempDir() + "keln_plan_plot_" + std::to_string(::getpid()) + ".svg";
    Outcome o = Keln({"plan", "--interval", "30m", "--sl", "80/20", "--shrinkage", "30", "--plot", path}, kForecast);
    ASSERT_EQ(o.status, 0) << o.err;
    auto svg = ReadSvg(TakeFile(path));
    ASSERT_FALSE(svg.empty());
    struct Want {
        const char* series;
        std::vector<double> agents;  // as in the table of IntervalsAndDayFromAForecast
    };
    for (const Want& w : {Want{"agents required", {24, 0, 25}}, Want{"agents scheduled", {35, 0, 36}}}) {
        std::vector<double> got = SeriesValues(svg, w.series);
        ASSERT_EQ(got.size(), w.agents.size()) << w.series;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], w.agents[i], 0.2) << w.series << " " << i;
    }
    auto labels = OfClass(svg, "x-tick");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2]->text, "09:00");
    EXPECT_EQ(OfClass(svg, "title").at(0)->text, "Agents by interval, Erlang C: 80 % in 20 s, 30 % shrinkage");

    // The title names the model and every target the plan was made for.
    struct Titled {
        std::vector<std::string> options;
        const char* title;
    };
    const Titled kTitles[] = {
        {{"--asa", "15", "--occupancy", "85"}, "Agents by interval, Erlang C: ASA 15 s, occupancy at most 85 %"},
        {{"--sl", "90/15s", "--asa", "10"}, "Agents by interval, Erlang C: 90 % in 15 s, ASA 10 s"},
        {{"--sl", "80/20", "--patience", "2m"},
         "Agents by interval, abandoned calls (Nomek-C, patience 120 s): 80 % in 20 s"},
        {{"--sl", "80/20", "--patience", "2m", "--model", "Erla"},
         "Agents by interval, abandoned calls (Erlang A, patience 120 s): 80 % in 20 s"},
    };
    for (const Titled& t : kTitles) {
        if (!KELN_BUILT_Nmkc && t.options.back() == "2m") continue;
        if (!KELN_BUILT_Erla && t.options.back() == "Erla") continue;
        std::vector<std::string> args{"plan", "--interval", "30m", "--plot", path};
        args.insert(args.end(), t.options.begin(), t.options.end());
        ASSERT_EQ(Keln(args, kForecast).status, 0) << t.title;
        auto titled = ReadSvg(TakeFile(path));
        ASSERT_FALSE(titled.empty());
        EXPECT_EQ(OfClass(titled, "title").at(0)->text, t.title);
    }

    o = Keln({"plan", "--interval", "30m", "--sl", "80/20", "--plot", "/nonexistent/dir/day.svg"}, kForecast);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "keln: cannot write '/nonexistent/dir/day.svg': No such file or directory\n");
}

}  // namespace
