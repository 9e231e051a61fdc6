/*
 * Renders a Chart as one standalone SVG document string and writes text to a file. RenderSvg first
 * lays out the panels from top to bottom, each with its legend rows and then its plot, so that the
 * total height is known before the root element is written. It then emits, for each panel, the
 * grid and y ticks, axes, y label, target lines, series and legend, and ends with x ticks under
 * the last panel. All panels share one x scale, and series colours cycle through a running index
 * that carries over from one panel to the next. Tag appends straight to the output string, so
 * elements appear in the order they are built.
 */
#include "svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "text.h"

namespace keln::cli {

namespace {

// kWidth must agree with the literal "860" used for the svg width, viewBox and background.
constexpr double kWidth = 860;
constexpr double kLeft = 70, kRight = 30, kBottom = 64;
// Colours are taken by a running series index modulo six, so a seventh series anywhere in the
// chart repeats the first colour.
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

// Escapes the four markup characters and turns control bytes other than tab and newline into
// spaces; bytes of 0x80 and above pass through, so UTF-8 text survives.
void AppendEscaped(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters are not allowed in XML 1.0 text.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                    out += ' ';
                else
                    out += c;
        }
    }
}

void AppendCoord(std::string& out, double v) {
    char buf[32];
    // Fixed two decimals, e.g. 70 becomes "70.00"; the count snprintf returns is what gets
    // appended.
    int n = std::snprintf(buf, sizeof buf, "%.2f", v);
    out.append(buf, static_cast<std::size_t>(n));
}

// A round tick step (1, 2 or 5 times a power of ten) giving about `ticks` intervals over `span`.
double NiceStep(double span, int ticks) {
    // Example: span 100 with 5 ticks gives raw 20 and p 10, and 2×10 is the first multiple that
    // reaches 20, so the step is 20. With span 37, raw 7.4 passes 1, 2 and 5, so the step is 10.
    // The 1e-9 slack keeps a raw value at exactly 2p after rounding from jumping to 5p. The span
    // must be positive for log10, which both callers ensure.
    double raw = span / ticks;
    double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p * (1 + 1e-9)) return m * p;
    return 10 * p;
}

std::string TickText(double v, double step) {
    // As many decimals as the step needs, and no "-0".
    int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    // A tick sum such as -1e-17 snaps to 0 so it prints "0", not "-0".
    if (std::fabs(v) < step * 1e-6) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// One element: Tag(out, "line").At("x1", 10).Attr("stroke", "black").End() writes <line x1="10.00" .../>;
// Text(...) instead of End() writes the element with escaped text inside; Open() leaves it open.
class Tag {
public:
    // The opening "<name" is written at once, and each later call appends in call order, so
    // attributes must come before End, Open or Text, which finish the element. name_ is only a
    // view kept for Text's closing tag, so the name must outlive the Tag.
    Tag(std::string& out, std::string_view name) : out_(out), name_(name) { out_ += '<', out_ += name; }
    Tag& Attr(std::string_view name, std::string_view value) {
        out_ += ' ', out_ += name, out_ += "=\"";
        AppendEscaped(out_, value);
        out_ += '"';
        return *this;
    }
    Tag& At(std::string_view name, double coordinate) {
        out_ += ' ', out_ += name, out_ += "=\"";
        AppendCoord(out_, coordinate);
        out_ += '"';
        return *this;
    }
    void End() { out_ += "/>\n"; }
    void Open() { out_ += ">\n"; }  // the element's content follows; the caller closes it
    void Text(std::string_view text) {
        out_ += '>';
        AppendEscaped(out_, text);
        out_ += "</", out_ += name_, out_ += ">\n";
    }

private:
    std::string& out_;
    std::string_view name_;
};

// The class is omitted when empty, as for legend swatches; the Tag comes back unfinished so
// callers can add attributes and end it.
Tag Line(std::string& out, std::string_view cls, double x1, double y1, double x2, double y2) {
    Tag t(out, "line");
    if (!cls.empty()) t.Attr("class", cls);
    t.At("x1", x1).At("y1", y1).At("x2", x2).At("y2", y2);
    return t;
}

Tag Label(std::string& out, std::string_view cls, double x, double y, std::string_view anchor) {
    Tag t(out, "text");
    t.Attr("class", cls).At("x", x).At("y", y).Attr("text-anchor", anchor);
    return t;
}

}  // namespace

namespace {

constexpr double kTitleHeight = 34;   // the title's band above the first panel
constexpr double kLegendRow = 16;
constexpr double kPanelGap = 28;      // below a panel, before the next one's legend
constexpr double kSoloPlot = 320, kStackedPlot = 200;

// The legend's rows: where each series' entry starts, at about 6.6 pixels a character of the 12-pixel font.
std::vector<std::pair<double, int>> LegendPlaces(const ChartPanel& panel, int& rows) {
    // Each entry takes 30 px for the swatch and gap, the estimated text width and 24 px of
    // spacing; e.g. a 10-character name takes 30+66+24 = 120 px. The pairs are (x, row index).
    std::vector<std::pair<double, int>> places;
    double x = kLeft + 10;
    rows = panel.series.empty() ? 0 : 1;
    for (const ChartSeries& s : panel.series) {
        const double width = 30 + 6.6 * static_cast<double>(s.name.size()) + 24;
        // The first entry of a row is never wrapped, so a single entry wider than the row still
        // gets placed instead of opening an empty row.
        if (x > kLeft + 10 && x + width > kWidth - kRight) x = kLeft + 10, ++rows;
        places.emplace_back(x, rows - 1);
        x += width;
    }
    return places;
}

}  // namespace

std::string RenderSvg(const Chart& chart) {
    const double plot_w = kWidth - kLeft - kRight, right = kLeft + plot_w;
    // Stacked panels get 200 px of plot each; a lone panel gets 320.
    const double plot_h = chart.panels.size() > 1 ? kStackedPlot : kSoloPlot;

    // Where each panel goes: its legend rows, then its plot.
    struct Place {
        std::vector<std::pair<double, int>> legend;
        double legend_top = 0, top = 0, bottom = 0;
    };
    std::vector<Place> places(chart.panels.size());
    double cursor = kTitleHeight;
    for (std::size_t p = 0; p < chart.panels.size(); ++p) {
        int rows = 0;
        places[p].legend = LegendPlaces(chart.panels[p], rows);
        places[p].legend_top = cursor;
        // Space for one legend row is kept even without series. Example: a stacked first panel
        // with two rows has legend_top 34, top 34+6+32 = 72, bottom 272, and the next panel starts
        // at 300.
        places[p].top = cursor + 6 + kLegendRow * std::max(rows, 1);
        places[p].bottom = places[p].top + plot_h;
        cursor = places[p].bottom + kPanelGap;
    }
    // With no panels the image still leaves room for one empty plot under the title.
    const double last_bottom = chart.panels.empty() ? kTitleHeight + plot_h : places.back().bottom;
    const double height = last_bottom + kBottom;

    // The first and last x are taken as the range ends; empty x gives 0 to 1, and equal ends are
    // widened by 0.5 each way, so px never divides by zero.
    double xmin = chart.x.empty() ? 0 : chart.x.front(), xmax = chart.x.empty() ? 1 : chart.x.back();
    if (xmax - xmin <= 0) xmin -= 0.5, xmax += 0.5;
    auto px = [&](double x) { return kLeft + (x - xmin) / (xmax - xmin) * plot_w; };

    // The height is formatted once and reused for the svg height, the viewBox and the background.
    std::string size;
    AppendCoord(size, height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Tag(out, "svg")
        .Attr("xmlns", "http://www.w3.org/2000/svg")
        .Attr("version", "1.1")
        .Attr("width", "860")
        .Attr("height", size)
        .Attr("viewBox", "0 0 860 " + size)
        .Attr("font-family", "sans-serif")
        .Attr("font-size", "12")
        .Open();
    Tag(out, "rect").Attr("width", "860").Attr("height", size).Attr("fill", "white").End();
    Label(out, "title", kWidth / 2, 24, "middle").Attr("font-size", "16").Text(chart.title);

    std::size_t colour_index = 0;
    for (std::size_t p = 0; p < chart.panels.size(); ++p) {
        const ChartPanel& panel = chart.panels[p];
        const Place& place = places[p];
        const std::string id = std::to_string(p);
        const double top = place.top, bottom = place.bottom;

        // The y range starts at 0 for measures that are never negative, and takes in every target.
        double ymin = 0, ymax = 0;
        bool any = false;
        for (const ChartSeries& s : panel.series)
            for (double v : s.y)
                if (std::isfinite(v)) {
                    ymin = std::min(ymin, v), ymax = std::max(ymax, v);
                    any = true;
                }
        for (const ChartTarget& t : panel.targets)
            if (std::isfinite(t.value)) {
                ymin = std::min(ymin, t.value), ymax = std::max(ymax, t.value);
                any = true;
            }
        // No finite value gives 0 to 1, and an all-zero range is stretched to 0 to 1. Since ymin
        // and ymax start at 0, the range always takes in zero.
        if (!any) ymax = 1;
        if (ymax - ymin <= 0) ymax = ymin + 1;
        const double ystep = NiceStep(ymax - ymin, chart.panels.size() > 1 ? 4 : 5);
        // Both ends are moved outward to multiples of the step; the slack keeps a value already on
        // a multiple from moving a whole step. Example: data 0 to 87 gives step 20, so ymax
        // becomes 100.
        ymin = std::floor(ymin / ystep + 1e-9) * ystep;
        ymax = std::ceil(ymax / ystep - 1e-9) * ystep;
        auto py = [&](double y) { return bottom - (y - ymin) / (ymax - ymin) * plot_h; };

        // Lines stop at the first tick beyond ymax, with the same tolerance as the rounding; there
        // are never more than 1001.
        for (int i = 0; i <= 1000; ++i) {
            double v = ymin + i * ystep;
            if (v > ymax + ystep * 1e-6) break;
            Line(out, "grid", kLeft, py(v), right, py(v)).Attr("stroke", "#dddddd").End();
            Label(out, "y-tick", kLeft - 8, py(v), "end")
                .Attr("data-panel", id)
                .Attr("dominant-baseline", "middle")
                .Text(TickText(v, ystep));
        }
        Line(out, "axis", kLeft, top, kLeft, bottom).Attr("stroke", "black").End();
        Line(out, "axis", kLeft, bottom, right, bottom).Attr("stroke", "black").End();
        // The y label is rotated a quarter turn about x 18, at the plot's vertical middle.
        std::string turn = "translate(18 ";
        AppendCoord(turn, (top + bottom) / 2);
        Tag(out, "text")
            .Attr("class", "y-label")
            .Attr("data-panel", id)
            .Attr("transform", turn + ") rotate(-90)")
            .Attr("text-anchor", "middle")
            .Text(panel.y_label);

        for (const ChartTarget& t : panel.targets) {
            if (!std::isfinite(t.value)) continue;
            std::string value;
            // data-value holds the target's shortest exact text, while the visible label is the
            // caller's own.
            AppendShortest(value, t.value);
            Line(out, "target", kLeft, py(t.value), right, py(t.value))
                .Attr("data-panel", id)
                .Attr("data-value", value)
                .Attr("stroke", "#555555")
                .Attr("stroke-width", "1.5")
                .Attr("stroke-dasharray", "6 4")
                .End();
            Label(out, "target-label", right - 4, py(t.value) - 5, "end")
                .Attr("data-panel", id)
                .Attr("fill", "#555555")
                .Text(t.label);
        }

        // One polyline per unbroken run of values; markers when the points are few enough to tell apart.
        for (std::size_t k = 0; k < panel.series.size(); ++k, ++colour_index) {
            const ChartSeries& s = panel.series[k];
            const char* colour = kColours[colour_index % std::size(kColours)];
            // Only as many points as both x and y have are drawn, so series of a different length
            // never index past either.
            std::size_t n = std::min(s.y.size(), chart.x.size());
            // Non-finite values split a series into separate polylines; a run of one point draws
            // no segment and is visible only through its marker.
            for (std::size_t i = 0; i < n;) {
                if (!std::isfinite(s.y[i])) {
                    ++i;
                    continue;
                }
                std::string points;
                for (; i < n && std::isfinite(s.y[i]); ++i) {
                    if (!points.empty()) points += ' ';
                    AppendCoord(points, px(chart.x[i]));
                    points += ',';
                    AppendCoord(points, py(s.y[i]));
                }
                Tag(out, "polyline")
                    .Attr("class", "series")
                    .Attr("data-panel", id)
                    .Attr("data-name", s.name)
                    .Attr("fill", "none")
                    .Attr("stroke", colour)
                    .Attr("stroke-width", "2")
                    .Attr("points", points)
                    .End();
            }
            // Markers are drawn only when a series has at most 60 points; above that, none are
            // drawn at all.
            for (std::size_t i = 0; i < n && n <= 60; ++i)
                if (std::isfinite(s.y[i]))
                    Tag(out, "circle")
                        .At("cx", px(chart.x[i]))
                        .At("cy", py(s.y[i]))
                        .Attr("r", "3")
                        .Attr("fill", colour)
                        .End();
            // Legend, above the panel.
            const double lx = place.legend[k].first;
            // The swatch and text are centred on the entry's row: 8 px below legend_top plus 16 px
            // per earlier row.
            const double ly = place.legend_top + 8 + kLegendRow * place.legend[k].second;
            Line(out, "", lx, ly, lx + 24, ly).Attr("stroke", colour).Attr("stroke-width", "2").End();
            Label(out, "legend", lx + 30, ly, "start")
                .Attr("data-panel", id)
                .Attr("dominant-baseline", "middle")
                .Text(s.name);
        }
    }

    // X ticks under the last panel: interval labels, thinned to about a dozen, or round numbers.
    if (!chart.x_names.empty()) {
        // Example: 48 names give every = 59/12 = 4, so labels go at 0, 4, …, 44, which makes 12 in
        // all.
        std::size_t every = std::max<std::size_t>(1, (chart.x_names.size() + 11) / 12);
        for (std::size_t i = 0; i < chart.x_names.size() && i < chart.x.size(); i += every)
            Label(out, "x-tick", px(chart.x[i]), last_bottom + 18, "middle").Text(chart.x_names[i]);
    } else {
        // Without names, ticks start at the first multiple of the step not below xmin and aim at
        // about 8 intervals.
        double xstep = NiceStep(xmax - xmin, 8);
        for (int i = static_cast<int>(std::ceil(xmin / xstep - 1e-9)); i * xstep <= xmax + xstep * 1e-6; ++i)
            Label(out, "x-tick", px(i * xstep), last_bottom + 18, "middle").Text(TickText(i * xstep, xstep));
    }
    Label(out, "x-label", kLeft + plot_w / 2, height - 16, "middle").Text(chart.x_label);
    out += "</svg>\n";
    return out;
}

// Binary mode writes newlines unchanged and trunc replaces any existing file. It returns false if
// the open, the write or the close fails.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.close();
    return !f.fail();
}

}  // namespace keln::cli
