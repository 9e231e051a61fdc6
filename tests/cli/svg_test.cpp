// The charts are read back through their own tick labels: what a reader of the picture would see.
#include "svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "svg_reader.h"

namespace {

using keln::cli::Chart;
using keln::cli::ChartPanel;
using keln::cli::RenderSvg;

// NaN marks a missing value, so the chart must break the line there instead of plotting a point.
const double kGap = std::numeric_limits<double>::quiet_NaN();

TEST(Svg, ValuesReadBackThroughTheAxisAndGapsBreakTheLine) {
    Chart c;
    c.title = "agents";
    c.x = {0, 1, 2, 3, 4, 5};
    c.panels = {ChartPanel{"agents",
                           {{"required", {4, 17, 41, kGap, 23, 5}}, {"scheduled", {6, 25, 59, 56, 33, 8}}},
                           {{50, "target 50"}}}};
    auto svg = ReadSvg(RenderSvg(c));
    ASSERT_FALSE(svg.empty());
    // Two decimals of a pixel on a 320-pixel axis of 0..60: a value within 0.2 of what was drawn.
    for (const auto& s : c.panels[0].series) {
        int runs = 0;
        // SeriesValues reads back only the drawn points and counts the unbroken runs of the line
        // through runs, so only finite values are compared.
        std::vector<double> got = SeriesValues(svg, s.name, &runs);
        std::vector<double> want;
        for (double v : s.y)
            if (std::isfinite(v)) want.push_back(v);
        ASSERT_EQ(got.size(), want.size()) << s.name;
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.2) << s.name << " " << i;
        // "required" has a gap at index 3, so its line splits into two runs, {4, 17, 41} and {23,
        // 5}; "scheduled" has no gap and stays one run.
        EXPECT_EQ(runs, s.name == "required" ? 2 : 1) << s.name;
    }
    // "0" names the first panel, which must carry exactly one target line, at 50.
    std::vector<double> target = TargetValues(svg, "0");
    ASSERT_EQ(target.size(), 1u);
    EXPECT_NEAR(target[0], 50, 0.2);
}

TEST(Svg, TextIsEscapedAndDegenerateDataStaysFinite) {
    struct Case {
        const char* what;
        std::vector<double> x, y;
    };
    // Each case strains the axis scale: a single x, a flat y span, only gaps, values below zero,
    // or no points at all, where a span of zero could put NaN or infinity into coordinates.
    const Case kCases[] = {
        {"one point", {7}, {3}},
        {"a flat line", {1, 2, 3}, {5, 5, 5}},
        {"no value at all", {1, 2}, {kGap, kGap}},
        {"negative values", {0, 1}, {-3, 2}},
        {"no points", {}, {}},
    };
    for (const Case& k : kCases) {
        Chart c;
        // The title holds &, <, > and a double quote, all special in XML, plus the control byte
        // 0x01.
        c.title = "Q&A <1> \"quoted\"\x01";
        c.x = k.x;
        // With x_names cleared, the x ticks come from the numbers in x.
        c.x_names.clear();
        c.panels = {ChartPanel{"value", {{"a<b", k.y}}, {}}};
        std::string text = RenderSvg(c);
        auto svg = ReadSvg(text);
        ASSERT_FALSE(svg.empty()) << k.what;
        // Every coordinate attribute that is present must parse as a finite number, even for the
        // degenerate cases.
        for (const SvgElement& e : svg)
            for (const char* a : {"x", "y", "x1", "y1", "x2", "y2", "cx", "cy"})
                if (e.attrs.count(a)) {
                    EXPECT_TRUE(std::isfinite(std::stod(e.attrs.at(a)))) << k.what << " " << e.name;
                }
        // Read back and unescaped, the title comes out as given, except that the control byte
        // arrives as a space.
        EXPECT_EQ(OfClass(svg, "title")[0]->text, "Q&A <1> \"quoted\" ") << k.what;
        std::vector<double> got = SeriesValues(svg, "a<b");
        std::vector<double> want;
        for (double v : k.y)
            if (std::isfinite(v)) want.push_back(v);
        ASSERT_EQ(got.size(), want.size()) << k.what;
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05) << k.what;
    }
}

TEST(Svg, IntervalLabelsAreThinnedToAboutADozen) {
    Chart c;
    for (int i = 0; i < 48; ++i) {
        c.x.push_back(i);
        char label[8];
        // Labels run every half hour: i = 3 gives "01:30" and i = 47 gives "23:30".
        std::snprintf(label, sizeof label, "%02d:%02d", i / 2, i % 2 * 30);
        c.x_names.push_back(label);
    }
    c.panels = {ChartPanel{"agents", {{"agents", std::vector<double>(48, 10)}}, {}}};
    auto svg = ReadSvg(RenderSvg(c));
    auto ticks = OfClass(svg, "x-tick");
    // Thinning 48 labels to 12 keeps every fourth one, so the second tick is i = 4, "02:00".
    ASSERT_EQ(ticks.size(), 12u);
    EXPECT_EQ(ticks[0]->text, "00:00");
    EXPECT_EQ(ticks[1]->text, "02:00");
}

}  // namespace
