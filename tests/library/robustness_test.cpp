// Every export, with normal, boundary and hostile arguments, called through the dispatcher: each call returns,
// and what it returns is a finite number, a measure that is not negative, or a code the header documents.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calculator/dispatch.h"
#include "keln01.h"

namespace {

using keln::wiz::CallFrame;
using keln::wiz::ExportInfo;
using keln::wiz::ExportKind;

constexpr int32_t kUnwritten = -12345;  // anything an export fails to write shows

// Arguments from a seeded stream; outputs into locals that start unwritten.
class HostileFrame final : public CallFrame {
public:
    explicit HostileFrame(uint64_t seed) : rng_(seed) {}

    double InDouble(int32_t, const char*) override {
        static const double hostile[] = {0.0, -0.0, 1.0, -1.0, 99.9, 100.0, 60.0, NAN, INFINITY, -INFINITY, 1e300,
                                         -1e300, DBL_MAX, 5e-324, 1e-300, 2147483647.0, 4294967296.5};
        if (std::uniform_int_distribution<int>(0, 9)(rng_) < 3)
            return hostile[std::uniform_int_distribution<size_t>(0, std::size(hostile) - 1)(rng_)];
        // A plausible planning value: durations, volumes, intervals, targets and agents all fall in here.
        return std::exp(std::uniform_real_distribution<double>(-2.0, 7.6)(rng_));
    }
    int32_t InLong(int32_t, const char*) override {
        static const int32_t hostile[] = {0, 1, -1, INT32_MIN, INT32_MAX, INT32_MAX - 2};
        if (std::uniform_int_distribution<int>(0, 9)(rng_) < 3)
            return hostile[std::uniform_int_distribution<size_t>(0, std::size(hostile) - 1)(rng_)];
        return std::uniform_int_distribution<int32_t>(0, 400)(rng_);
    }
    double* OutDouble(int32_t, const char* name) override {
        double_names_.push_back(name);
        return &doubles_.emplace_back(kUnwritten);
    }
    int32_t* OutLong(int32_t, const char*) override { return &longs_.emplace_back(kUnwritten); }
    void Result(double v) override { result_ = v; }
    void Result(int32_t v) override { result_ = v; }

    void reset() {
        doubles_.clear();
        double_names_.clear();
        longs_.clear();
        doubles_.reserve(32);  // pointers handed out stay valid for the call
        longs_.reserve(32);
        result_ = 0;
    }
    double result() const { return result_; }
    const std::vector<double>& doubles() const { return doubles_; }
    const std::vector<std::string>& double_names() const { return double_names_; }
    const std::vector<int32_t>& longs() const { return longs_; }  // in argument order: RCDE before ECDE

private:
    std::mt19937_64 rng_;
    std::vector<double> doubles_;
    std::vector<std::string> double_names_;
    std::vector<int32_t> longs_;
    double result_ = 0;
};

bool is_code(double r, int lo, int hi) { return r == std::trunc(r) && -r >= lo && -r <= hi; }

void check(const ExportInfo& e, const HostileFrame& f, const std::string& where) {
    ASSERT_TRUE(std::isfinite(f.result())) << where;
    switch (e.kind) {
        case ExportKind::MEASURE:
        case ExportKind::SHORT:
            EXPECT_TRUE(f.result() >= 0 || is_code(f.result(), 1, 6)) << where << " returned " << f.result();
            break;
        case ExportKind::STUB:
            EXPECT_EQ(f.result(), -999) << where;
            for (int32_t v : f.longs()) EXPECT_EQ(v, kUnwritten) << where << ": a stub wrote an output";
            break;
        case ExportKind::ROUTINE: {
            ASSERT_FALSE(f.longs().empty()) << where;
            const int32_t ecde = f.longs().back();
            EXPECT_TRUE(ecde >= 0 && ecde <= 6) << where << " ECDE " << ecde;
            if (f.longs().size() == 2) {
                EXPECT_TRUE(f.longs()[0] >= 0 && f.longs()[0] <= 7) << where;
            }
            EXPECT_GE(f.result(), 0) << where;
            for (double v : f.doubles()) {
                EXPECT_TRUE(std::isfinite(v)) << where;
                EXPECT_GE(v, 0) << where;  // every output is written
            }
            // A fault (not a state of the queue such as ZERO_ZERO or OVERLOADED) clears the result and every
            // output, whichever step found it. Attempts per call may read 1, the count of a call that is not
            // retried, as the whole-agent retry record reports it.
            if (ecde == KELN_INVALID_INPUT || ecde == KELN_INTERNAL_ERROR || ecde == KELN_ITERATIONS_EXCEEDED) {
                EXPECT_EQ(f.result(), 0) << where;
                for (size_t k = 0; k < f.doubles().size(); ++k) {
                    const double v = f.doubles()[k];
                    const std::string& name = f.double_names()[k];
                    EXPECT_TRUE(v == 0 || (name == "ATMP" && v == 1))
                        << where << " ECDE " << ecde << ": " << name << " = " << v << " after a fault";
                }
            }
            break;
        }
    }
}

TEST(Robustness, EveryExportWithHostileArguments) {
    int called = 0;
    for (int32_t entry = 1; entry <= keln::wiz::ExportCount(); ++entry) {
        const ExportInfo& e = *keln::wiz::ExportAt(entry);
        if (!e.available) continue;
        uint64_t seed = 1469598103934665603ull;  // FNV-1a of the name: a fixed stream per export
        for (const char* c = e.name; *c; ++c) seed = (seed ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
        HostileFrame frame(seed);
        for (int i = 0; i < 400; ++i) {
            frame.reset();
            ASSERT_TRUE(keln::wiz::CallExport(entry, frame)) << e.name;
            check(e, frame, std::string(e.name) + " call " + std::to_string(i));
            if (testing::Test::HasFatalFailure()) return;
        }
        ++called;
    }
    EXPECT_GT(called, 0);
}

}  // namespace
