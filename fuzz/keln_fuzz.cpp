// libFuzzer target for every computing export of keln01.
//
// The first two bytes pick an export; the rest decode its by-value arguments, mixing values that sit on the
// edges of the input checks (0, -0, 99.9, 100, TRAFFIC_DELTA, denormals, DBL_MAX, NaN, infinities) with
// everyday magnitudes and raw bit patterns. The export is called twice through the dispatcher and the
// run aborts when a promise of the interface is broken:
//   - a double result or double output is NaN or infinite;
//   - ECDE is not 0..6, RCDE is not 0..7 (both start as a sentinel, so an unwritten code is caught too);
//   - a single-measure or short-form export returns a negative number other than -1 .. -6;
//   - a stub returns anything but -999 or writes its code outputs;
//   - the two calls differ (results must depend on the arguments alone);
//   - the rounding mode is not round-to-nearest after the call.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "calculator/dispatch.h"
#include "keln01.h"

namespace {

constexpr int32_t kUnwritten = -77;
constexpr double kInf = std::numeric_limits<double>::infinity();

class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), n_(size) {}

    uint8_t byte() {
        if (n_ == 0) return 0;
        --n_;
        return *p_++;
    }

    template <class T>
    T raw() {
        unsigned char b[sizeof(T)];
        for (auto& c : b) c = byte();
        T v;
        std::memcpy(&v, b, sizeof v);
        return v;
    }

    double dbl() {
        static const double kEdges[] = {
            0.0, -0.0, 1.0, -1.0, 0.5, 0.0001, 0.00005, 1e-9, 10.0, 20.0, 25.0, 60.0, 59.999, 80.0, 99.9,
            99.90001, 100.0, 100.0001, 180.0, 200.0, 1800.0, 3600.0, 1e6, 2147483647.0, 2147483648.0,
            -2147483649.0, 1e300, -1e300, DBL_MAX, -DBL_MAX, DBL_MIN, 4.9406564584124654e-324, DBL_EPSILON,
            kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
        };
        constexpr size_t kCount = sizeof kEdges / sizeof kEdges[0];
        uint8_t mode = byte();
        if (mode < 96) return kEdges[mode % kCount];
        if (mode < 192) return raw<uint16_t>() / (mode & 1 ? 1.0 : 100.0);
        return raw<double>();
    }

    int32_t i32() {
        static const int32_t kEdges[] = {0, 1, -1, 2, 5, 20, 21, 25, 100, 1000, INT32_MAX, INT32_MIN};
        constexpr size_t kCount = sizeof kEdges / sizeof kEdges[0];
        uint8_t mode = byte();
        if (mode < 64) return kEdges[mode % kCount];
        if (mode < 192) return byte();
        return raw<int32_t>();
    }

private:
    const uint8_t* p_;
    size_t n_;
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using keln::wiz::CallFrame;
using keln::wiz::ExportInfo;
using keln::wiz::ExportKind;

// One call's arguments, decoded once from the input and given again on the second call, and what the call
// produced: the result (if any) and every output, by argument position.
class FuzzFrame final : public CallFrame {
public:
    FuzzFrame(int32_t entry, const ExportInfo& e, Input& in) : entry_(entry), e_(e), in_(in) {}

    double InDouble(int32_t arg, const char* name) override {
        if (!decoded_) note(name, args_[arg] = in_.dbl());
        return args_[arg];
    }
    int32_t InLong(int32_t arg, const char* name) override {
        if (!decoded_) note(name, args_[arg] = in_.i32());
        return static_cast<int32_t>(args_[arg]);
    }
    double* OutDouble(int32_t arg, const char*) override {
        out_[arg] = Out::DOUBLE;
        doubles_[arg] = 0.0;
        return &doubles_[arg];
    }
    int32_t* OutLong(int32_t arg, const char* name) override {
        out_[arg] = Out::CODE;
        if (std::strcmp(name, "ECDE") == 0) has_ecde_ = true;
        longs_[arg] = kUnwritten;
        return &longs_[arg];
    }
    void Result(double v) override {
        has_result_ = true;
        result_ = v;
    }
    void Result(int32_t v) override { Result(static_cast<double>(v)); }

    // Runs the call twice and aborts when a promise of the interface is broken.
    void run() {
        call();
        decoded_ = true;
        check();
        const double first_result = result_;
        double first[kMaxArgs + 1];
        for (int32_t a = 1; a <= e_.arity; ++a) first[a] = output(a);
        call();
        if (!same_bits(first_result, result_)) fail("second call returned a different result", "", result_);
        for (int32_t a = 1; a <= e_.arity; ++a)
            if (!same_bits(first[a], output(a))) fail("second call gave a different", e_.arg_names[a - 1], output(a));
    }

private:
    static constexpr int32_t kMaxArgs = 32;
    enum class Out : char { NONE, DOUBLE, CODE };

    void call() {
        keln::wiz::CallExport(entry_, *this);
        if (std::fegetround() != FE_TONEAREST) fail("rounding mode left changed");
    }

    double output(int32_t a) const {
        return out_[a] == Out::DOUBLE ? doubles_[a] : out_[a] == Out::CODE ? longs_[a] : 0.0;
    }

    void note(const char* arg, double v) {
        if (len_ < sizeof text_)
            len_ += std::snprintf(text_ + len_, sizeof text_ - len_, "%s%s=%.17g", len_ ? ", " : "", arg, v);
    }

    [[noreturn]] void fail(const char* what, const char* which = "", double v = 0.0) const {
        std::fprintf(stderr, "keln_fuzz: %s(%s): %s %s %.17g\n", e_.name, text_, what, which, v);
        std::abort();
    }

    void check() const {
        if (has_result_) check_result(result_);
        for (int32_t a = 1; a <= e_.arity; ++a) {
            const char* name = e_.arg_names[a - 1];
            const double v = output(a);
            if (out_[a] == Out::DOUBLE) {
                if (!std::isfinite(v)) fail("output is not finite:", name, v);
            } else if (out_[a] == Out::CODE) {
                if (e_.kind == ExportKind::STUB) {
                    if (v != kUnwritten) fail("stub wrote its output", name, v);
                } else {
                    const int top = std::strcmp(name, "RCDE") == 0 ? 7 : 6;
                    if (v < 0 || v > top) fail("code out of range:", name, v);
                }
            }
        }
    }

    void check_result(double r) const {
        if (!std::isfinite(r)) fail("result is not finite:", "", r);
        if (e_.kind == ExportKind::STUB) {
            if (r != -999.0) fail("stub did not return -999:", "", r);
            return;
        }
        // Without an error output the sign carries the failure: a negative result must be -code.
        if (!has_ecde_ && r < 0 && !(r == std::trunc(r) && r >= -6.0 && r <= -1.0))
            fail("negative result is not a negated error code:", "", r);
    }

    const int32_t entry_;
    const ExportInfo& e_;
    Input& in_;
    bool decoded_ = false;
    bool has_result_ = false;
    bool has_ecde_ = false;
    double result_ = 0.0;
    double args_[kMaxArgs + 1] = {};
    Out out_[kMaxArgs + 1] = {};
    double doubles_[kMaxArgs + 1] = {};
    int32_t longs_[kMaxArgs + 1] = {};
    char text_[2048] = {};
    size_t len_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int32_t count = keln::wiz::ExportCount();
    // Only the exports this build provides; the choice wraps around them.
    int32_t available = 0;
    for (int32_t n = 1; n <= count; ++n) available += keln::wiz::ExportAt(n)->available;
    if (available == 0) return 0;
    int32_t pick = in.raw<uint16_t>() % available;
    for (int32_t n = 1; n <= count; ++n) {
        const ExportInfo& e = *keln::wiz::ExportAt(n);
        if (!e.available || pick-- > 0) continue;
        FuzzFrame frame(n, e, in);
        frame.run();
        break;
    }
    return 0;
}
