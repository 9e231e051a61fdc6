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

struct Chart {
    std::string title;
    std::string x_label;
    std::string y_label;
    std::vector<double> x;             // increasing
    std::vector<std::string> x_names;  // empty, or one label per x shown instead of numbers (interval labels)
    std::vector<ChartSeries> series;
    std::optional<double> target;  // a dashed horizontal line
    std::string target_label;
};

// The chart as an SVG 1.1 document. Every element the data maps to carries a class, so the file can be read
// back: "series" polylines (data-name = the series name), "target" line, "x-tick" and "y-tick" labels whose
// text is the value at their position.
std::string RenderSvg(const Chart& chart);

// Writes text to a file; false (with errno set) when it could not be written completely.
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace keln::cli
