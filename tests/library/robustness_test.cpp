// Every export, with normal, boundary and hostile arguments: each call returns, and what it returns is a
// finite number, a measure that is not negative, or a code the header documents.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <random>

#include "sweep.h"

namespace {

struct Source {
    std::mt19937_64 rng;
    explicit Source(uint64_t seed) : rng(seed) {}

    double next_double() {
        static const double hostile[] = {0.0, -0.0, 1.0, -1.0, 99.9, 100.0, 60.0, NAN, INFINITY, -INFINITY, 1e300,
                                         -1e300, DBL_MAX, 5e-324, 1e-300, 2147483647.0, 4294967296.5};
        if (std::uniform_int_distribution<int>(0, 9)(rng) < 3)
            return hostile[std::uniform_int_distribution<size_t>(0, std::size(hostile) - 1)(rng)];
        // A plausible planning value: durations, volumes, intervals, targets and agents all fall in here.
        return std::exp(std::uniform_real_distribution<double>(-2.0, 7.6)(rng));
    }
    int32_t next_int() {
        static const int32_t hostile[] = {0, 1, -1, INT32_MIN, INT32_MAX, INT32_MAX - 2};
        if (std::uniform_int_distribution<int>(0, 9)(rng) < 3)
            return hostile[std::uniform_int_distribution<size_t>(0, std::size(hostile) - 1)(rng)];
        return std::uniform_int_distribution<int32_t>(0, 400)(rng);
    }
};

bool is_code(double r, int lo, int hi) { return r == std::trunc(r) && -r >= lo && -r <= hi; }

void check(const sweep::Export& e, const sweep::Outcome& o, const std::string& where) {
    ASSERT_TRUE(std::isfinite(o.result)) << where;
    switch (e.kind) {
        case sweep::Kind::MEASURE:
        case sweep::Kind::SHORT: {
            EXPECT_TRUE(o.result >= 0 || is_code(o.result, 1, 6)) << where << " returned " << o.result;
            break;
        }
        case sweep::Kind::STUB:
            EXPECT_EQ(o.result, -999) << where;
            for (int32_t v : o.int_outputs) EXPECT_EQ(v, -12345) << where << ": a stub wrote an output";
            break;
        case sweep::Kind::ROUTINE: {
            ASSERT_FALSE(o.int_outputs.empty()) << where;
            const int32_t ecde = o.int_outputs.back();
            EXPECT_TRUE(ecde >= 0 && ecde <= 6) << where << " ECDE " << ecde;
            if (o.int_outputs.size() == 2) {
                EXPECT_TRUE(o.int_outputs[0] >= 0 && o.int_outputs[0] <= 7) << where;
            }
            EXPECT_GE(o.result, 0) << where;
            for (double v : o.double_outputs) {
                EXPECT_TRUE(std::isfinite(v)) << where;
                EXPECT_GE(v, 0) << where;  // every output is written, and cleared on a fault
            }
            break;
        }
    }
}

TEST(Robustness, EveryExportWithHostileArguments) {
    const auto all = sweep::exports<Source>();
    ASSERT_FALSE(all.empty());
    for (const auto& e : all) {
        uint64_t seed = 1469598103934665603ull;  // FNV-1a of the name: a fixed stream per export
        for (const char* c = e.name; *c; ++c) seed = (seed ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
        Source src(seed);
        for (int i = 0; i < 400; ++i) {
            const sweep::Outcome o = e.call(&src);
            check(e, o, std::string(e.name) + " call " + std::to_string(i));
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
