// Line charts as standalone SVG, written by the tool itself: no plotting runtime, and the file opens in any
// browser. Used by `keln plan --plot` and `keln sweep --plot`.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace keln::cli {

struct ChartSeries {
    std::string name;
    std::vector<double> y;  // one per x; NaN where there is no value (the line breaks there)
};

struct ChartTarget {
    double value = 0;  // a dashed horizontal line, inside the panel's axis range whatever the series
    std::string label;
};

// One plot with its own y axis: the series of one unit, so that percentages and seconds never share a scale.
struct ChartPanel {
    std::string y_label;
    std::vector<ChartSeries> series;
    std::vector<ChartTarget> targets;
};

struct Chart {
    std::string title;
    std::string x_label;
    std::vector<double> x;             // increasing
    std::vector<std::string> x_names;  // empty, or one label per x shown instead of numbers (interval labels)
    std::vector<ChartPanel> panels;    // stacked top to bottom over the one x axis
};

// The chart as an SVG 1.1 document. Every element the data maps to carries a class, so the file can be read
// back: "series" polylines (data-name = the series name), "target" lines, "legend" and "y-label" texts,
// "x-tick" and "y-tick" labels whose text is the value at their position; each but the x ticks carries
// data-panel, the number of its panel from 0.
std::string RenderSvg(const Chart& chart);

// Writes text to a file; false (with errno set) when it could not be written completely.
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace keln::cli
