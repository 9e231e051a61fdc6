// Reads back the SVG that keln writes: a small XML reader that checks well-formedness (every element
// closed in order, attributes quoted, only the five predefined entities) and recovers data values from the
// chart through its tick labels, as a reader of the picture would.
#ifndef KELN_TESTS_CLI_SVG_READER_H
#define KELN_TESTS_CLI_SVG_READER_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct SvgElement {
    std::string name;
    std::map<std::string, std::string> attrs;
    std::string text;  // character data directly inside, entities decoded
};

// Decodes the predefined entities; nothing when another '&' sequence appears.
inline std::optional<std::string> DecodeXml(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        std::size_t semi = s.find(';', i);
        if (semi == std::string::npos) return std::nullopt;
        std::string e = s.substr(i + 1, semi - i - 1);
        static const std::map<std::string, char> kEntities{
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        auto it = kEntities.find(e);
        if (it == kEntities.end()) return std::nullopt;
        out += it->second;
        i = semi;
    }
    return out;
}

// Every element in document order; an empty list (after a test failure) when the text is not well formed.
inline std::vector<SvgElement> ReadSvg(const std::string& xml) {
    std::vector<SvgElement> all;
    std::vector<std::size_t> open;  // indexes into all
    std::size_t i = 0;
    if (xml.rfind("<?xml", 0) == 0) i = xml.find("?>") + 2;
    auto fail = [&](const std::string& why) {
        ADD_FAILURE() << "not well-formed SVG at " << i << ": " << why;
        return std::vector<SvgElement>{};
    };
    bool root_seen = false;
    while (i < xml.size()) {
        std::size_t lt = xml.find('<', i);
        std::string chars = xml.substr(i, lt == std::string::npos ? std::string::npos : lt - i);
        auto decoded = DecodeXml(chars);
        if (!decoded || chars.find('>') != std::string::npos) return fail("bad character data");
        if (!open.empty())
            all[open.back()].text += *decoded;
        else if (chars.find_first_not_of(" \n\t\r") != std::string::npos)
            return fail("text outside the root");
        if (lt == std::string::npos) break;
        std::size_t gt = xml.find('>', lt);
        if (gt == std::string::npos) return fail("unclosed tag");
        std::string tag = xml.substr(lt + 1, gt - lt - 1);
        i = gt + 1;
        if (!tag.empty() && tag[0] == '/') {
            if (open.empty() || all[open.back()].name != tag.substr(1))
                return fail("mismatched </" + tag.substr(1) + ">");
            open.pop_back();
            continue;
        }
        bool self_closing = !tag.empty() && tag.back() == '/';
        if (self_closing) tag.pop_back();
        SvgElement e;
        std::size_t p = tag.find_first_of(" \n\t");
        e.name = tag.substr(0, p);
        while (p != std::string::npos && p < tag.size()) {
            p = tag.find_first_not_of(" \n\t", p);
            if (p == std::string::npos) break;
            std::size_t eq = tag.find('=', p);
            if (eq == std::string::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"')
                return fail("unquoted attribute");
            std::size_t end = tag.find('"', eq + 2);
            if (end == std::string::npos) return fail("unterminated attribute");
            auto value = DecodeXml(tag.substr(eq + 2, end - eq - 2));
            std::string name = tag.substr(p, eq - p);
            if (!value || e.attrs.count(name)) return fail("bad or repeated attribute " + name);
            e.attrs[name] = *value;
            p = end + 1;
        }
        if (open.empty()) {
            if (root_seen) return fail("a second root element");
            root_seen = true;
        }
        all.push_back(e);
        if (!self_closing) open.push_back(all.size() - 1);
    }
    if (!open.empty()) return fail("<" + all[open.back()].name + "> never closed");
    if (all.empty() || all[0].name != "svg" || all[0].attrs["xmlns"] != "http://www.w3.org/2000/svg")
        return fail("the root is not an SVG element");
    return all;
}

inline std::vector<const SvgElement*> OfClass(const std::vector<SvgElement>& all, const std::string& cls) {
    std::vector<const SvgElement*> r;
    for (const SvgElement& e : all)
        if (e.attrs.count("class") && e.attrs.at("class") == cls) r.push_back(&e);
    return r;
}

// The elements of one class in one panel (data-panel, counted from "0").
inline std::vector<const SvgElement*> InPanel(const std::vector<SvgElement>& all, const std::string& cls,
                                              const std::string& panel) {
    std::vector<const SvgElement*> r;
    for (const SvgElement* e : OfClass(all, cls))
        if (e->attrs.count("data-panel") && e->attrs.at("data-panel") == panel) r.push_back(e);
    return r;
}

// The panel a series is drawn in; empty when there is no such series.
inline std::string PanelOf(const std::vector<SvgElement>& all, const std::string& series) {
    for (const SvgElement* e : OfClass(all, "series"))
        if (e->attrs.at("data-name") == series) return e->attrs.at("data-panel");
    return "";
}

// Maps a y coordinate back to a data value through the first and last y-tick labels of a panel; `top` and
// `bottom` are the coordinates of the panel's highest and lowest tick, the ends of its axis.
struct YAxis {
    double y0 = 0, v0 = 0, y1 = 1, v1 = 1;
    double Value(double y) const { return v0 + (y - y0) / (y1 - y0) * (v1 - v0); }
    bool Spans(double y) const { return y >= std::min(y0, y1) - 0.01 && y <= std::max(y0, y1) + 0.01; }
};

inline YAxis ReadYAxis(const std::vector<SvgElement>& all, const std::string& panel = "0") {
    auto ticks = InPanel(all, "y-tick", panel);
    YAxis a;
    if (ticks.size() < 2) {
        ADD_FAILURE() << "fewer than two y ticks in panel " << panel;
        return a;
    }
    a.y0 = std::stod(ticks.front()->attrs.at("y")), a.v0 = std::stod(ticks.front()->text);
    a.y1 = std::stod(ticks.back()->attrs.at("y")), a.v1 = std::stod(ticks.back()->text);
    return a;
}

// The values of the target lines of a panel, read through its axis.
inline std::vector<double> TargetValues(const std::vector<SvgElement>& all, const std::string& panel) {
    const YAxis axis = ReadYAxis(all, panel);
    std::vector<double> values;
    for (const SvgElement* t : InPanel(all, "target", panel)) {
        const double y = std::stod(t->attrs.at("y1"));
        EXPECT_TRUE(axis.Spans(y)) << "a target line outside its axis, at y = " << y;
        values.push_back(axis.Value(y));
    }
    return values;
}

// The data values of the polylines of one series, in order (runs broken at gaps come one after another),
// and how many polylines it took.
inline std::vector<double> SeriesValues(const std::vector<SvgElement>& all, const std::string& name,
                                        int* runs = nullptr) {
    std::vector<double> values;
    if (runs) *runs = 0;
    for (const SvgElement* e : OfClass(all, "series")) {
        if (e->attrs.at("data-name") != name) continue;
        const YAxis axis = ReadYAxis(all, e->attrs.at("data-panel"));
        if (runs) ++*runs;
        std::istringstream points(e->attrs.at("points"));
        for (std::string pt; points >> pt;) values.push_back(axis.Value(std::stod(pt.substr(pt.find(',') + 1))));
    }
    return values;
}

// The text of a file the command wrote, which is then removed.
inline std::string TakeFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

#endif
