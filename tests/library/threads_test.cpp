// Exports share nothing between calls: many threads at once get exactly the single-threaded answers.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "keln01.h"

namespace {

std::vector<double> grid() {
    std::vector<double> out;
    for (int i = 0; i < 60; ++i) {
        const double crte = 50 + 37.0 * i;
        const int32_t agts = static_cast<int32_t>(crte * 180 / 1800) + 2 + i % 5;
        int32_t e;
        double o[9];
        ElgcPerf(180, crte, 1800, 20, agts, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
        out.insert(out.end(), o, o + 9);
        out.push_back(e);
        out.push_back(ElgcAgsl(180, crte, 1800, 80, 20));
        out.push_back(ElgcFracAgsl(180, crte, 1800, 80, 20));
        out.push_back(ElgcShrkAgsl(180, crte, 1800, 80, 20, 6));
        out.push_back(ElgcFracSlvl(180, crte, 1800, 20, agts + 0.5));
    }
    return out;
}

TEST(Threads, ConcurrentCallsMatchSerialOnes) {
    const std::vector<double> serial = grid();
    constexpr int kThreads = 6;
    std::vector<std::vector<double>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&results, t] {
            for (int round = 0; round < 3; ++round) results[t] = grid();
        });
    for (auto& th : threads) th.join();
    for (const auto& r : results) EXPECT_EQ(r, serial);  // bit for bit
}

}  // namespace
