// keln plan: agents per interval for the targets, scheduled agents after shrinkage, the day's summary,
// and the refusals that keep a plan from resting on a wrong or missing input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "keln01_table.h"
#include "plan.h"
#include "run.h"
#include "svg_reader.h"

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
         "keln: line 3: calls: 'l20' is not a number\nkeln: line 4: calls: '-5' is negative\n"
         "keln: 2 rows of standard input refused; no plan made\n",
         "interval,calls\n08:00,200\n08:30,l20\n09:00,-5\n"},
        {ok,
         "keln: line 2: aht: '0' is not a handle time above 0\nkeln: 1 row of standard input refused; no plan made\n",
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
    });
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

TEST(Plan, WarnsOfTheFractionScale) {
    Outcome o = Keln({"plan", "--interval", "30m", "--aht", "180", "--sl", "80/20", "--shrinkage", "0.3", "--csv"},
                     "calls\n200\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "keln: warning: --shrinkage 0.3 is read on the 0-100 scale: 0.3 %, not 30 %\n");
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

    o = Keln({"plan", "--interval", "30m", "--sl", "80/20", "--plot", "/nonexistent/dir/day.svg"}, kForecast);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "keln: cannot write '/nonexistent/dir/day.svg': No such file or directory\n");
}

}  // namespace
