// Exports share nothing between calls: many threads at once get exactly the single-threaded answers. Every
// export of this build takes part, called through the dispatcher with planning values by argument name.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <thread>
#include <vector>

#include "calculator/dispatch.h"

namespace {

using keln::wiz::CallFrame;

// Planning values by argument name; the call volume and the agents move with the grid row.
class PlanFrame final : public CallFrame {
public:
    PlanFrame(int row, std::vector<double>& out) : row_(row), out_(out) {}

    double InDouble(int32_t, const char* name) override {
        const double crte = 50 + 37.0 * row_;
        const double agents = crte * 180 / 1800 + 2 + row_ % 5;
        struct Value { const char* name; double value; };
        const Value values[] = {{"CDUR", 180}, {"CRTE", crte},  {"ITVL", 1800}, {"TGTM", 20},  {"TGPC", 80},
                                {"TGAB", 5},   {"TLCE", 120},   {"UMPH", 6},    {"AGFR", agents + 0.5},
                                {"MNAU", 0},   {"MXAU", 90}};
        for (const Value& v : values)
            if (std::strcmp(v.name, name) == 0) return v.value;
        return 1;  // a value no export of this build takes by this name yet: any fixed value will do
    }
    int32_t InLong(int32_t, const char* name) override {
        if (std::strcmp(name, "AGTS") == 0) return static_cast<int32_t>((50 + 37.0 * row_) * 180 / 1800) + 2 + row_ % 5;
        return 0;  // limits: none
    }
    double* OutDouble(int32_t, const char*) override { return &doubles_.emplace_back(0); }
    int32_t* OutLong(int32_t, const char*) override { return &longs_.emplace_back(0); }
    void Result(double v) override { out_.push_back(v); }
    void Result(int32_t v) override { out_.push_back(v); }

    void flush() {
        out_.insert(out_.end(), doubles_.begin(), doubles_.end());
        out_.insert(out_.end(), longs_.begin(), longs_.end());
    }

private:
    int row_;
    std::vector<double>& out_;
    std::deque<double> doubles_;  // pointers handed out stay valid
    std::deque<int32_t> longs_;
};

std::vector<double> grid() {
    std::vector<double> out;
    for (int row = 0; row < 12; ++row)
        for (int32_t entry = 1; entry <= keln::wiz::ExportCount(); ++entry) {
            PlanFrame frame(row, out);
            if (keln::wiz::CallExport(entry, frame)) frame.flush();
        }
    return out;
}

TEST(Threads, ConcurrentCallsMatchSerialOnes) {
    const std::vector<double> serial = grid();
    ASSERT_GT(serial.size(), 1000u);
    constexpr int kThreads = 6;
    std::vector<std::vector<double>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&results, t] {
            for (int round = 0; round < 2; ++round) results[t] = grid();
        });
    for (auto& th : threads) th.join();
    for (const auto& r : results) EXPECT_EQ(r, serial);  // bit for bit
}

}  // namespace
