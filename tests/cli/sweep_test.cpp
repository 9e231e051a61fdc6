// keln sweep: one function over a range of one argument.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "run.h"
#include "svg_reader.h"

namespace {

const std::vector<std::string> kTraffic{"CDUR=180", "CRTE=200", "ITVL=1800", "TGTM=20"};  // 20 erlangs

std::vector<std::string> Sweep(std::initializer_list<std::string> head, std::initializer_list<std::string> tail = {}) {
    std::vector<std::string> a(head);
    a.insert(a.end(), kTraffic.begin(), kTraffic.end());
    a.insert(a.end(), tail);
    return a;
}

TEST(Sweep, OneRowPerValueWithTheStatusOfEach) {
    // 20 erlangs: 20 agents are overloaded; 21, 24 and 25 answer 31.9, 80.9 and 88.0 % within 20 s (the
    // Erlang C table of the library tests and the README).
    Outcome o = Keln(Sweep({"sweep", "ElgcSlvl", "AGTS=20:25"}, {"--csv"}));
    EXPECT_EQ(o.status, 1) << o.err;  // one overloaded count is an error status, as in batch
    std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 7u) << o.out;
    EXPECT_EQ(lines[0], "AGTS,CSLV,STATUS");
    EXPECT_EQ(lines[1], "20,,Overloaded");
    EXPECT_EQ(lines[2], "21,31.9,OK");
    EXPECT_EQ(lines[5], "24,80.9,OK");
    EXPECT_EQ(lines[6], "25,88.0,OK");

    o = Keln(Sweep({"sweep", "ElgcPerf", "AGTS=24:25"}, {"--show", "cslv,ATME"}));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "AGTS  CSLV  ATME  STATUS\n  24  80.9  13.4  OK\n  25  88.0   7.5  OK\n");
}

// Both ends of a range go through the doubts of any value, and take its units.
TEST(Sweep, BothEndsOfARangeAreDoubtedAndTakeUnits) {
    struct Case {
        std::string range;
        std::string err;
        std::string first, last;  // of the swept column
    };
    const Case kCases[] = {
        {"AGTS=995:1005", "keln: warning: AGTS=1005 is outside the catalogue range 0 to 1000 agents\n", "995", "1005"},
        {"TGTM=0.5m:1m:15s", "", "30", "60"},
        {"ITVL=30:90:30", "keln: warning: ITVL=30 is read as 30 seconds; for 30 minutes write 30m\n", "30", "90"},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> args{"sweep", "ElgcSvcLevel", c.range, "--csv", "--defaults"};
        Outcome o = Keln(args);
        EXPECT_EQ(o.err, c.err) << c.range;
        std::vector<std::string> lines = Lines(o.out);
        ASSERT_GE(lines.size(), 3u) << c.range << o.err;
        EXPECT_EQ(lines[1].substr(0, lines[1].find(',')), c.first) << c.range;
        EXPECT_EQ(lines.back().substr(0, lines.back().find(',')), c.last) << c.range;
    }
}

TEST(Sweep, DecimalStepsLandOnTheirValues) {
    // Adding 0.1 ten times gives 0.9999999999999999; each value is FROM + i x STEP instead.
    Outcome o = Keln({"sweep", "ElgcSvcLevel", "TGTM=0:1:0.1", "CDUR=180", "CRTE=200", "ITVL=1800", "AGTS=25", "--csv",
                      "--show", "CSLV"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4].substr(0, 4), "0.3,");
    EXPECT_EQ(lines[11].substr(0, 2), "1,");
}

TEST(Sweep, RefusesUnsoundRanges) {
    ExpectRefused({
        {Sweep({"sweep", "ElgcSlvl", "AGTS=24"}),
         "keln: nothing to sweep: give one argument as ARG=FROM:TO[:STEP], e.g. AGTS=20:30\n"},
        {{"sweep", "ElgcSlvl", "AGTS=20:30", "TGTM=10:20", "CDUR=180", "CRTE=200", "ITVL=1800"},
         "keln: one argument at a time: AGTS is swept already\n"},
        {Sweep({"sweep", "ElgcSlvl", "AGTS=30:20"}),
         "keln: AGTS=30:20: the range must run upward (FROM <= TO, STEP > 0)\n"},
        {Sweep({"sweep", "ElgcSlvl", "AGTS=20:30:0"}),
         "keln: AGTS=20:30:0: the range must run upward (FROM <= TO, STEP > 0)\n"},
        {Sweep({"sweep", "ElgcSlvl", "AGTS=20:30:0.5"}), "keln: AGTS=20:30:0.5: '0.5' is not a whole number\n"},
        {Sweep({"sweep", "ElgcSlvl", "AGTS=20:30:1:2"}), "keln: AGTS=20:30:1:2: a range is FROM:TO or FROM:TO:STEP\n"},
        {Sweep({"sweep", "ElgcSlvl", "AGTS=1:2000000"}),
         "keln: AGTS=1:2000000: more than 10001 points; take a larger step\n"},
        {{"sweep", "ElgcSlvl", "AGTS=20:30", "CDUR=180"},
         "keln: missing CRTE, ITVL, TGTM of ElgcSlvl: give ARG=VALUE, or --defaults for the catalogue's test values\n"},
        {Sweep({"sweep", "ElgcPerf", "AGTS=20:30"}, {"--show", "CSVL"}),
         "keln: --show: 'CSVL' is not an output of ElgcPerf; did you mean CSLV?\n"},
        {Sweep({"sweep", "ElgcPerf", "AGTS=20:30"}, {"--show", "SL"}),
         "keln: --show: 'SL' is not an output of ElgcPerf; did you mean CSLV (% calls answered within target)?\n"},
        {Sweep({"sweep", "ElgcPerf", "AGTS=20:30"}, {"--show", "CSLV,xyz"}),
         "keln: --show: 'xyz' is not an output of ElgcPerf; its outputs are ELGS, COFU, CUTL, CIMD, CSLV, CLTE, ATME, "
         "DLAY, QSZE and ECDE\n"},
        {Sweep({"sweep", "ElgcSlvl", "AGTS=20:30"}, {"--target", "80"}),
         "keln: --target draws a line on the chart: it needs --plot FILE.svg\n"},
        // Percentages and seconds have a panel each: a bare target could belong to either.
        {Sweep({"sweep", "ElgcPerf", "AGTS=20:30"}, {"--show", "CSLV,ATME", "--plot", "x.svg", "--target", "80"}),
         "keln: --target 80: the chart has a panel for percent and seconds; say which output the target is for, e.g. "
         "--target CSLV=80\n"},
        {Sweep({"sweep", "ElgcPerf", "AGTS=20:30"}, {"--show", "CSLV", "--plot", "x.svg", "--target", "CUTL=85"}),
         "keln: --target CUTL=85: 'CUTL' is not a shown output; the chart shows CSLV\n"},
    });
}

TEST(Sweep, PlotsTheShownOutputsWithTheTargetLine) {
    std::string path = ::testing::TempDir() + "keln_sweep_plot_" + std::to_string(::getpid()) + ".svg";
    Outcome o = Keln(Sweep({"sweep", "ElgcSlvl", "AGTS=20:25"}, {"--plot", path, "--target", "80"}));
    EXPECT_EQ(o.status, 1) << o.err;
    auto svg = ReadSvg(TakeFile(path));
    ASSERT_FALSE(svg.empty());
    // The overloaded count has no value: the line starts at 21 agents.
    std::vector<double> got = SeriesValues(svg, "% calls answered within target");
    ASSERT_EQ(got.size(), 5u);
    EXPECT_NEAR(got[0], 31.9, 0.2);
    EXPECT_NEAR(got[4], 88.0, 0.2);
    std::vector<double> target = TargetValues(svg, "0");
    ASSERT_EQ(target.size(), 1u);
    EXPECT_NEAR(target[0], 80, 0.2);
}

// The README's peak of 268 calls of 240 s: at 41 agents 80.8 % within 20 s, an ASA of 13.5 s, 87.2 %
// occupancy. Each measure is named in words with its unit, and read back through the axis of its own unit.
TEST(Sweep, ChartsGiveEachUnitAPanelAndNameTheMeasures) {
    std::string path = ::testing::TempDir() + "keln_sweep_panels_" + std::to_string(::getpid()) + ".svg";
    Outcome o = Keln({"sweep", "ElgcPerf", "AGTS=38:46", "CDUR=240", "CRTE=268", "ITVL=1800", "TGTM=20", "--show",
                      "CSLV,ATME,CUTL", "--plot", path, "--target", "CSLV=80", "--target", "ATME=15s"});
    ASSERT_EQ(o.status, 0) << o.err;
    auto svg = ReadSvg(TakeFile(path));
    ASSERT_FALSE(svg.empty());
    struct Measure {
        std::string legend, panel;
        double at_41;
    };
    const Measure kMeasures[] = {
        {"% calls answered within target", "0", 80.8},
        {"average answer time, all calls (s)", "1", 13.5},
        {"% agent utilisation", "0", 87.2},
    };
    std::vector<std::string> legends;
    for (const SvgElement* e : OfClass(svg, "legend")) legends.push_back(e->text);
    EXPECT_EQ(legends.size(), 3u);
    for (const Measure& m : kMeasures) {
        EXPECT_NE(std::find(legends.begin(), legends.end(), m.legend), legends.end()) << m.legend;
        EXPECT_EQ(PanelOf(svg, m.legend), m.panel) << m.legend;
        std::vector<double> got = SeriesValues(svg, m.legend);
        ASSERT_EQ(got.size(), 9u) << m.legend;
        EXPECT_NEAR(got[3], m.at_41, 0.1) << m.legend;  // two decimals of a pixel on a 200-pixel axis
    }
    for (const auto& [panel, axis] : {std::pair{"0", "percent"}, std::pair{"1", "seconds"}}) {
        auto label = InPanel(svg, "y-label", panel);
        ASSERT_EQ(label.size(), 1u) << panel;
        EXPECT_EQ(label[0]->text, axis);
    }
    EXPECT_EQ(TargetValues(svg, "0"), std::vector<double>{80});
    EXPECT_EQ(TargetValues(svg, "1"), std::vector<double>{15});
}

// A target no series comes near is drawn inside the plot all the same: the axis reaches out to take it in.
TEST(Sweep, ATargetBeyondEverySeriesStaysInsideThePlot) {
    for (const char* target : {"99", "1000"}) {
        std::string path = ::testing::TempDir() + "keln_sweep_far_" + std::to_string(::getpid()) + ".svg";
        Outcome o = Keln(Sweep({"sweep", "ElgcSlvl", "AGTS=24:25"}, {"--plot", path, "--target", target}));
        ASSERT_EQ(o.status, 0) << o.err;
        auto svg = ReadSvg(TakeFile(path));
        ASSERT_FALSE(svg.empty());
        std::vector<double> got = TargetValues(svg, "0");  // fails on a line outside the axis
        ASSERT_EQ(got.size(), 1u) << target;
        EXPECT_NEAR(got[0], std::stod(target), std::stod(target) / 1000) << target;
        std::vector<double> cslv = SeriesValues(svg, "% calls answered within target");
        ASSERT_EQ(cslv.size(), 2u);
        EXPECT_NEAR(cslv[1], 88.0, std::stod(target) / 1000) << target;
    }
}

}  // namespace
