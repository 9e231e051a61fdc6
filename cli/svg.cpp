#include "svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "text.h"

namespace keln::cli {

namespace {

constexpr double kWidth = 860, kHeight = 440;
constexpr double kLeft = 70, kRight = 30, kTop = 56, kBottom = 64;
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

void AppendEscaped(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters are not allowed in XML 1.0 text.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') out += ' ';
                else out += c;
        }
    }
}

void AppendCoord(std::string& out, double v) {
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%.2f", v);
    out.append(buf, static_cast<std::size_t>(n));
}

// A round tick step (1, 2 or 5 times a power of ten) giving about `ticks` intervals over `span`.
double NiceStep(double span, int ticks) {
    double raw = span / ticks;
    double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * p * (1 + 1e-9)) return m * p;
    return 10 * p;
}

std::string TickText(double v, double step) {
    // As many decimals as the step needs, and no "-0".
    int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    if (std::fabs(v) < step * 1e-6) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

std::string RenderSvg(const Chart& chart) {
    const double plot_w = kWidth - kLeft - kRight, plot_h = kHeight - kTop - kBottom;

    // Ranges: the y axis starts at 0 for measures that are never negative, and takes in the target.
    double ymin = 0, ymax = 0;
    bool any = false;
    for (const ChartSeries& s : chart.series)
        for (double v : s.y)
            if (std::isfinite(v)) {
                ymin = std::min(ymin, v), ymax = std::max(ymax, v);
                any = true;
            }
    if (chart.target && std::isfinite(*chart.target)) ymin = std::min(ymin, *chart.target), ymax = std::max(ymax, *chart.target);
    if (!any && !chart.target) ymax = 1;
    if (ymax - ymin <= 0) ymax = ymin + 1;
    double ystep = NiceStep(ymax - ymin, 5);
    ymin = std::floor(ymin / ystep + 1e-9) * ystep;
    ymax = std::ceil(ymax / ystep - 1e-9) * ystep;

    double xmin = chart.x.empty() ? 0 : chart.x.front(), xmax = chart.x.empty() ? 1 : chart.x.back();
    if (xmax - xmin <= 0) xmin -= 0.5, xmax += 0.5;
    auto px = [&](double x) { return kLeft + (x - xmin) / (xmax - xmin) * plot_w; };
    auto py = [&](double y) { return kTop + plot_h - (y - ymin) / (ymax - ymin) * plot_h; };

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"860\" height=\"440\" "
           "viewBox=\"0 0 860 440\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out += "<rect width=\"860\" height=\"440\" fill=\"white\"/>\n";
    out += "<text class=\"title\" x=\"430\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">";
    AppendEscaped(out, chart.title);
    out += "</text>\n";

    // Grid and y ticks.
    for (int i = 0;; ++i) {
        double v = ymin + i * ystep;
        if (v > ymax + ystep * 1e-6 || i > 1000) break;
        double y = py(v);
        out += "<line class=\"grid\" x1=\"";
        AppendCoord(out, kLeft);
        out += "\" y1=\"";
        AppendCoord(out, y);
        out += "\" x2=\"";
        AppendCoord(out, kLeft + plot_w);
        out += "\" y2=\"";
        AppendCoord(out, y);
        out += "\" stroke=\"#dddddd\"/>\n<text class=\"y-tick\" x=\"";
        AppendCoord(out, kLeft - 8);
        out += "\" y=\"";
        AppendCoord(out, y);
        out += "\" text-anchor=\"end\" dominant-baseline=\"middle\">" + TickText(v, ystep) + "</text>\n";
    }

    // X ticks: interval labels, thinned to about a dozen, or round numbers.
    auto x_tick = [&](double x, const std::string& text) {
        out += "<text class=\"x-tick\" x=\"";
        AppendCoord(out, px(x));
        out += "\" y=\"";
        AppendCoord(out, kTop + plot_h + 18);
        out += "\" text-anchor=\"middle\">";
        AppendEscaped(out, text);
        out += "</text>\n";
    };
    if (!chart.x_names.empty()) {
        std::size_t every = std::max<std::size_t>(1, (chart.x_names.size() + 11) / 12);
        for (std::size_t i = 0; i < chart.x_names.size() && i < chart.x.size(); i += every) x_tick(chart.x[i], chart.x_names[i]);
    } else {
        double xstep = NiceStep(xmax - xmin, 8);
        for (int i = static_cast<int>(std::ceil(xmin / xstep - 1e-9)); i * xstep <= xmax + xstep * 1e-6; ++i)
            x_tick(i * xstep, TickText(i * xstep, xstep));
    }

    // Axes and their labels.
    out += "<path class=\"axes\" d=\"M";
    AppendCoord(out, kLeft);
    out += " ";
    AppendCoord(out, kTop);
    out += " V";
    AppendCoord(out, kTop + plot_h);
    out += " H";
    AppendCoord(out, kLeft + plot_w);
    out += "\" fill=\"none\" stroke=\"black\"/>\n";
    out += "<text class=\"x-label\" x=\"";
    AppendCoord(out, kLeft + plot_w / 2);
    out += "\" y=\"";
    AppendCoord(out, kHeight - 16);
    out += "\" text-anchor=\"middle\">";
    AppendEscaped(out, chart.x_label);
    out += "</text>\n<text class=\"y-label\" transform=\"translate(18 ";
    AppendCoord(out, kTop + plot_h / 2);
    out += ") rotate(-90)\" text-anchor=\"middle\">";
    AppendEscaped(out, chart.y_label);
    out += "</text>\n";

    if (chart.target && std::isfinite(*chart.target)) {
        double y = py(*chart.target);
        out += "<line class=\"target\" data-value=\"";
        AppendShortest(out, *chart.target);
        out += "\" x1=\"";
        AppendCoord(out, kLeft);
        out += "\" y1=\"";
        AppendCoord(out, y);
        out += "\" x2=\"";
        AppendCoord(out, kLeft + plot_w);
        out += "\" y2=\"";
        AppendCoord(out, y);
        out += "\" stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n<text class=\"target-label\" x=\"";
        AppendCoord(out, kLeft + plot_w - 4);
        out += "\" y=\"";
        AppendCoord(out, y - 5);
        out += "\" text-anchor=\"end\" fill=\"#555555\">";
        AppendEscaped(out, chart.target_label);
        out += "</text>\n";
    }

    // One polyline per unbroken run of values; markers when the points are few enough to tell apart.
    for (std::size_t k = 0; k < chart.series.size(); ++k) {
        const ChartSeries& s = chart.series[k];
        const char* colour = kColours[k % std::size(kColours)];
        std::size_t n = std::min(s.y.size(), chart.x.size());
        bool markers = n <= 60;
        for (std::size_t i = 0; i < n;) {
            if (!std::isfinite(s.y[i])) {
                ++i;
                continue;
            }
            out += "<polyline class=\"series\" data-name=\"";
            AppendEscaped(out, s.name);
            out += "\" fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\" points=\"";
            for (bool first = true; i < n && std::isfinite(s.y[i]); ++i, first = false) {
                if (!first) out += ' ';
                AppendCoord(out, px(chart.x[i]));
                out += ',';
                AppendCoord(out, py(s.y[i]));
            }
            out += "\"/>\n";
        }
        if (markers)
            for (std::size_t i = 0; i < n; ++i) {
                if (!std::isfinite(s.y[i])) continue;
                out += "<circle cx=\"";
                AppendCoord(out, px(chart.x[i]));
                out += "\" cy=\"";
                AppendCoord(out, py(s.y[i]));
                out += "\" r=\"3\" fill=\"" + std::string(colour) + "\"/>\n";
            }
        // Legend, top left above the plot.
        double lx = kLeft + 10 + 200 * static_cast<double>(k), ly = 42;
        out += "<line x1=\"";
        AppendCoord(out, lx);
        out += "\" y1=\"";
        AppendCoord(out, ly);
        out += "\" x2=\"";
        AppendCoord(out, lx + 24);
        out += "\" y2=\"";
        AppendCoord(out, ly);
        out += "\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"/>\n<text class=\"legend\" x=\"";
        AppendCoord(out, lx + 30);
        out += "\" y=\"";
        AppendCoord(out, ly);
        out += "\" dominant-baseline=\"middle\">";
        AppendEscaped(out, s.name);
        out += "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.close();
    return !f.fail();
}

}  // namespace keln::cli
