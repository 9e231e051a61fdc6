// libFuzzer target for every computing export of keln01.
//
// The first two bytes pick an export; the rest decode its by-value arguments, mixing values that sit on the
// edges of the input checks (0, -0, 99.9, 100, TRAFFIC_DELTA, denormals, DBL_MAX, NaN, infinities) with
// everyday magnitudes and raw bit patterns. The export is called twice through the public header and the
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

#include "keln01.h"
#include "keln01_table.h"

namespace {

enum class Kind { MEASURE, SHORT, ROUTINE, STUB };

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

// What one call produced: the result (if any) and every output, in argument order.
struct Outcome {
    bool has_result = false;
    double result = 0.0;
    int count = 0;
    const char* names[24];
    double values[24];
    bool is_code[24];

    void add(const char* name, double v, bool code) {
        names[count] = name;
        values[count] = v;
        is_code[count] = code;
        ++count;
    }
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Call {
public:
    Call(const char* name, Kind kind, bool has_ecde) : name_(name), kind_(kind), has_ecde_(has_ecde) {}

    void note(const char* arg, double v) {
        if (len_ < sizeof args_)
            len_ += std::snprintf(args_ + len_, sizeof args_ - len_, "%s%s=%.17g", len_ ? ", " : "", arg, v);
    }

    [[noreturn]] void fail(const char* what, const char* which = "", double v = 0.0) const {
        std::fprintf(stderr, "keln_fuzz: %s(%s): %s %s %.17g\n", name_, args_, what, which, v);
        std::abort();
    }

    void check(const Outcome& a, const Outcome& b) const {
        if (a.has_result) check_result(a.result);
        for (int i = 0; i < a.count; ++i) {
            double v = a.values[i];
            if (!a.is_code[i]) {
                if (!std::isfinite(v)) fail("output is not finite:", a.names[i], v);
            } else if (kind_ == Kind::STUB) {
                if (v != kUnwritten) fail("stub wrote its output", a.names[i], v);
            } else {
                int top = std::strcmp(a.names[i], "RCDE") == 0 ? 7 : 6;
                if (v < 0 || v > top) fail("code out of range:", a.names[i], v);
            }
        }
        if (!same_bits(a.result, b.result)) fail("second call returned a different result", "", b.result);
        for (int i = 0; i < a.count; ++i)
            if (!same_bits(a.values[i], b.values[i])) fail("second call gave a different", a.names[i], b.values[i]);
    }

private:
    void check_result(double r) const {
        if (!std::isfinite(r)) fail("result is not finite:", "", r);
        if (kind_ == Kind::STUB) {
            if (r != -999.0) fail("stub did not return -999:", "", r);
            return;
        }
        // Without an error output the sign carries the failure: a negative result must be -code.
        if (!has_ecde_ && r < 0 && !(r == std::trunc(r) && r >= -6.0 && r <= -1.0))
            fail("negative result is not a negated error code:", "", r);
    }

    const char* name_;
    Kind kind_;
    bool has_ecde_;
    char args_[2048] = {};
    size_t len_ = 0;
};

void after_call(const Call& c) {
    if (std::fegetround() != FE_TONEAREST) c.fail("rounding mode left changed");
}

}  // namespace

// Per-argument expansions (see keln01_table.h: KELN_ARG(FZIN_, D(CDUR)) -> KELN_FZIN_D(CDUR)).
#define KELN_FZIN_D(n) const double n = in.dbl(); call.note(#n, n);
#define KELN_FZIN_I(n) const int32_t n = in.i32(); call.note(#n, n);
#define KELN_FZIN_OD(n)
#define KELN_FZIN_OI(n)
#define KELN_FZOUT_D(n)
#define KELN_FZOUT_I(n)
#define KELN_FZOUT_OD(n) double n = 0.0;
#define KELN_FZOUT_OI(n) int32_t n = kUnwritten;
#define KELN_FZPASS_D(n) n
#define KELN_FZPASS_I(n) n
#define KELN_FZPASS_OD(n) &n
#define KELN_FZPASS_OI(n) &n
#define KELN_FZSAVE_D(n)
#define KELN_FZSAVE_I(n)
#define KELN_FZSAVE_OD(n) out.add(#n, n, false);
#define KELN_FZSAVE_OI(n) out.add(#n, n, true);
#define KELN_FZECDE_D(n)
#define KELN_FZECDE_I(n)
#define KELN_FZECDE_OD(n)
#define KELN_FZECDE_OI(n) || std::strcmp(#n, "ECDE") == 0
#define FZ_IN(arg) KELN_ARG(FZIN_, arg)
#define FZ_OUT(arg) KELN_ARG(FZOUT_, arg)
#define FZ_PASS(arg) KELN_ARG(FZPASS_, arg)
#define FZ_SAVE(arg) KELN_ARG(FZSAVE_, arg)
#define FZ_ECDE(arg) KELN_ARG(FZECDE_, arg)
#define FZ_CALL_D(name, ...) out.has_result = true; out.result = name(__VA_ARGS__);
#define FZ_CALL_I(name, ...) out.has_result = true; out.result = static_cast<double>(name(__VA_ARGS__));
#define FZ_CALL_V(name, ...) name(__VA_ARGS__);

#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...)                       \
    KELN_IF_BUILT(model,                                                                             \
        static void fuzz_##name(Input& in) {                                                         \
            Call call(#name, Kind::kind, false KELN_MAP(FZ_ECDE, __VA_ARGS__));                     \
            KELN_MAP(FZ_IN, __VA_ARGS__)                                                             \
            auto once = [&](Outcome& out) {                                                          \
                KELN_MAP(FZ_OUT, __VA_ARGS__)                                                        \
                KELN_CAT(FZ_CALL_, result)(name, KELN_LIST(FZ_PASS, __VA_ARGS__))                    \
                after_call(call);                                                                    \
                KELN_MAP(FZ_SAVE, __VA_ARGS__)                                                       \
            };                                                                                       \
            Outcome first, second;                                                                   \
            once(first);                                                                             \
            once(second);                                                                            \
            call.check(first, second);                                                               \
        })
#include "keln01_exports.def"

namespace {
using Fuzzer = void (*)(Input&);
const Fuzzer kExports[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) KELN_IF_BUILT(model, &fuzz_##name, )
#include "keln01_exports.def"
};
constexpr size_t kExportCount = sizeof kExports / sizeof kExports[0];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    kExports[in.raw<uint16_t>() % kExportCount](in);
    return 0;
}
