// keln_webcases OUT.json: the native side of the browser test's comparison. For a table of cases over every
// export this build provides (every model and variant), it writes the inputs, the export's result and
// outputs bit for bit, and the calculator's reading of the same run through the page's own glue
// (web/src/glue.cpp, compiled natively here). The browser test runs the same cases through the WebAssembly
// module and demands identical bits and identical texts.
//
// The cases start from the catalogue's test values and move one input at a time: down to half, up past
// three times (more traffic, more agents, a longer target), to zero and to a negative value; for the agent
// counts also to the traffic's neighbourhood, where a queue is overloaded or barely stable. So every family
// is met in its ordinary range, at its edges and with invalid input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/dispatch.h"
#include "catalogue/catalogue.h"
#include "catalogue/queries.h"
#include "text.h"

extern "C" {
const char* keln_web_calc(int32_t entry, const double* inputs, int32_t count);
}

namespace {

using namespace keln::wiz;

std::string Bits(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(u));
    return buf;
}

// Runs one export with named input values and keeps every result as text: doubles as their bits.
class Recorder : public CallFrame {
public:
    explicit Recorder(const std::vector<double>& in) : in_(in) {}
    double InDouble(int32_t, const char*) override { return in_[next_++]; }
    int32_t InLong(int32_t, const char*) override { return static_cast<int32_t>(in_[next_++]); }
    double* OutDouble(int32_t, const char* name) override {
        doubles_.push_back({name, 0.0});
        return &doubles_.back().second;
    }
    int32_t* OutLong(int32_t, const char* name) override {
        longs_.push_back({name, 0});
        return &longs_.back().second;
    }
    void Result(double v) override { result_ = "\"" + Bits(v) + "\""; }
    void Result(int32_t v) override { result_ = std::to_string(v); }

    std::string Json() const {
        std::string j = "\"result\":" + (result_.empty() ? std::string("null") : result_) + ",\"outputs\":{";
        bool first = true;
        for (const auto& [n, v] : doubles_) j += (first ? "\"" : ",\"") + n + "\":\"" + Bits(v) + "\"", first = false;
        for (const auto& [n, v] : longs_) j += (first ? "\"" : ",\"") + n + "\":" + std::to_string(v), first = false;
        return j + "}";
    }

private:
    const std::vector<double>& in_;
    std::size_t next_ = 0;
    // Outputs are handed out by address before the call: deque-like stability from reserving up front.
    std::vector<std::pair<std::string, double>> doubles_ = Reserved<double>();
    std::vector<std::pair<std::string, int32_t>> longs_ = Reserved<int32_t>();
    std::string result_;

    template <class T>
    static std::vector<std::pair<std::string, T>> Reserved() {
        std::vector<std::pair<std::string, T>> v;
        v.reserve(MAXARG);
        return v;
    }
};

bool IsAgents(const std::string& name) { return name == "AGTS" || name == "AGFR" || name == "MNAG" || name == "MXAG"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keln_webcases OUT.json\n";
        return 2;
    }
    InitCatalogue();
    std::string out = "{\"cases\":[\n";
    std::size_t cases = 0;
    for (int32_t entry = 1; entry <= ExportCount(); ++entry) {
        const ExportInfo* info = ExportAt(entry);
        if (!info->available) continue;
        const CalcLayout layout = BuildCalcLayout(entry);
        std::vector<double> base;
        double traffic = 0;
        for (const CalcInput& in : layout.inputs) base.push_back(in.row ? PRMTAB[in.row].PRM_VDFLT : 0);
        for (std::size_t k = 0; k < layout.inputs.size(); ++k)
            if (layout.inputs[k].name == "CDUR")
                for (std::size_t c = 0; c < layout.inputs.size(); ++c)
                    for (std::size_t t = 0; t < layout.inputs.size(); ++t)
                        if (layout.inputs[c].name == "CRTE" && layout.inputs[t].name == "ITVL" && base[t] > 0)
                            traffic = base[k] * base[c] / base[t];

        std::vector<std::vector<double>> rows{base};
        for (std::size_t k = 0; k < base.size(); ++k) {
            const bool whole = IsIntegerKind(FDFTAB[entry].FDF_ARGTYP[layout.inputs[k].arg]);
            std::vector<double> moved = {base[k] * 0.5, base[k] * 3.3 + 1.7, 0.0, -1.0};
            if (IsAgents(layout.inputs[k].name) && traffic > 0)
                moved.insert(moved.end(), {std::floor(traffic), std::floor(traffic) + 1, traffic + 0.37, traffic * 1.4});
            for (double v : moved) {
                std::vector<double> r = base;
                r[k] = whole ? std::trunc(v) : v;
                rows.push_back(r);
            }
        }
        for (const std::vector<double>& r : rows) {
            Recorder rec(r);
            CallExport(entry, rec);
            std::string j = cases++ ? ",\n{\"name\":\"" : "{\"name\":\"";
            j += std::string(info->name) + "\",\"entry\":" + std::to_string(entry) + ",\"inputs\":{";
            for (std::size_t k = 0; k < r.size(); ++k)
                j += (k ? ",\"" : "\"") + layout.inputs[k].name + "\":" + keln::cli::Shortest(r[k]);
            j += "}," + rec.Json() + ",\"calc\":" + keln_web_calc(entry, r.data(), static_cast<int32_t>(r.size())) + "}";
            out += j;
        }
    }
    out += "\n]}\n";
    std::ofstream f(argv[1]);
    f << out;
    if (!f.flush()) {
        std::cerr << "keln_webcases: cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cerr << "keln_webcases: " << cases << " cases\n";
    return 0;
}
