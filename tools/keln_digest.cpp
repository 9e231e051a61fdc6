// keln_digest -- calls every computing export of a built libkeln01 with a seeded stream of arguments and
// writes what came back, so that two builds of the library can be compared call by call:
//
//   keln_digest LIBRARY CALLS SEED OUT     writes one record per call to OUT and a digest per export to stdout
//   keln_digest --compare A B              the first differing call of each export in two such files
//
// The library is opened with dlopen, so a build from before a change and one from after it are compared by the
// same program. Arguments are plausible planning values shaped by the argument's name (agents near the
// traffic, targets in their ranges, patience around the call duration) with hostile values mixed in: 0, -0,
// negatives, NaN, infinities, the largest and smallest doubles, the ends of the 32-bit range. A record holds
// the export's row number, the arguments, the result and every output, bit for bit.
//
// The slowest calls of the run go to standard error at its end, so that the same run is the worst-case sweep
// behind the benchmarks' list of hostile calls.
//
// A call that has not returned after a few seconds is abandoned (the library allocates nothing and keeps no
// state, so jumping out of it leaves nothing behind) and recorded as such; a comparison lists those calls
// apart, since whether a slow call finishes in time is no property of the results.
#include <dlfcn.h>
#include <time.h>
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "keln01_table.h"

namespace {

// One call as written to the output: fixed size, so two files line up record by record.
struct CallRecord {
    int32_t row;
    int16_t nargs;
    int16_t timed_out;
    uint64_t args[20];     // by-value arguments, doubles and integers widened to 64 bits
    uint64_t result;       // the return value's bits (0 for none)
    uint64_t outputs[20];  // every output, doubles and integers widened to 64 bits
};

constexpr unsigned kCallSeconds = 3;

class Args {
public:
    explicit Args(uint64_t seed) : rng_(seed) {}

    void start_call() {
        traffic_ = 0;
        cdur_ = 0;
        hostile_share_ = uniform(0, 1) < 0.5 ? 0.0 : 0.15;  // half the calls wholly plausible
    }

    double next_double(std::string_view name) {
        if (uniform(0, 1) < hostile_share_) return hostile_double();
        double v;
        if (name == "CDUR") {
            v = std::exp(uniform(0, 7.5));
            cdur_ = v;
        } else if (name == "CRTE") {
            v = std::exp(uniform(-1, uniform(0, 1) < 0.1 ? 20 : 9));
        } else if (name == "ITVL") {
            v = uniform(0, 1) < 0.6 ? 1800 : std::exp(uniform(0, 9));
        } else if (name == "TGPC") {
            v = uniform(0, 1) < 0.2 ? 99.9 : uniform(0, 100);
        } else if (name == "MNAU" || name == "MXAU") {
            // Limits mostly in order, often absent (0), so that the searches under them run.
            v = uniform(0, 1) < 0.5 ? 0 : name == "MNAU" ? uniform(0, 70) : uniform(60, 100);
        } else if (name == "TGLS" || name == "TGAB") {
            v = uniform(0, 1) < 0.5 ? std::exp(uniform(-12, 3)) : uniform(0, 60);
        } else if (name == "TGTM" || name == "MXWT") {
            v = uniform(0, 1) < 0.2 ? 0 : std::exp(uniform(-2, 7));
        } else if (name == "TLCE") {
            // Now and then a patience beyond any wait, up to the largest double: with agents just above the
            // traffic (AGFR below) the abandonment queue's series run longest there.
            const double u = uniform(0, 1);
            v = u < 0.2    ? uniform(0, 12)
                : u < 0.3  ? std::exp(uniform(std::log(1e6), std::log(DBL_MAX)))
                           : (cdur_ > 0 ? cdur_ : 100) * std::exp(uniform(-3, 4));
        } else if (name == "UMPH") {
            v = uniform(0, 1) < 0.1 ? 0 : uniform(0, 59.9);
        } else if (name == "RABA") {
            v = uniform(0, 1) < 0.3 ? uniform(0, 1) : uniform(1, 20);
        } else if (name == "MNAF" || name == "MXAF") {
            v = uniform(0, 1) < 0.5 ? 0 : name == "MNAF" ? uniform(0, 60) : uniform(20, 500);
        } else if (name == "AGFR") {
            v = near_traffic() + uniform(-1, 1);
            if (v < 0) v = uniform(0, 3);
        } else {
            v = std::exp(uniform(-2, 7));
        }
        remember(name, v);
        return v;
    }

    int32_t next_int(std::string_view name) {
        if (uniform(0, 1) < hostile_share_) {
            static const int32_t hostile[] = {0, 1, -1, INT32_MIN, INT32_MAX, INT32_MAX - 2};
            return hostile[pick(std::size(hostile))];
        }
        if (name == "MNAG" || name == "MXAG")
            return uniform(0, 1) < 0.5 ? 0 : static_cast<int32_t>(name == "MNAG" ? uniform(0, 60) : uniform(20, 500));
        if (name == "AGTS") {
            const double m = std::floor(near_traffic());
            return m < 0 ? 0 : m > INT32_MAX ? INT32_MAX : static_cast<int32_t>(m);
        }
        if (name == "MXQZ" || name == "TGAT") return static_cast<int32_t>(std::exp(uniform(0, 7))) - 1;
        return static_cast<int32_t>(uniform(0, 400));
    }

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    double hostile_double() {
        static const double hostile[] = {0.0,    -0.0,    1.0,     -1.0,   99.9,         100.0,       60.0,
                                         NAN,    INFINITY, -INFINITY, 1e300, -1e300,     DBL_MAX,     5e-324,
                                         1e-300, 1e-9,     1e9,      1e12,  2147483647.0, 4294967296.5};
        return hostile[pick(std::size(hostile))];
    }

    // Agents a little under or over the traffic seen so far in this call (CDUR and CRTE come before them in
    // every row, ITVL too).
    double near_traffic() {
        const double u = traffic_;
        if (!(u > 0) || !std::isfinite(u)) return uniform(0, 60);
        const double spread = 3 * std::sqrt(u) + 3;
        return u + uniform(-0.3, 1.0) * spread;
    }

    void remember(std::string_view name, double v) {
        if (name == "CDUR") cdur_v_ = v;
        if (name == "CRTE") crte_v_ = v;
        if (name == "ITVL") traffic_ = cdur_v_ * crte_v_ / v;
    }

    std::mt19937_64 rng_;
    double hostile_share_ = 0;
    double traffic_ = 0, cdur_ = 0, cdur_v_ = 0, crte_v_ = 0;
};

sigjmp_buf g_call_jump;
void on_alarm(int) { siglongjmp(g_call_jump, 1); }

uint64_t bits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}
uint64_t bits(int32_t i) { return static_cast<uint64_t>(static_cast<int64_t>(i)); }

// One export: its name and a caller that fills a record from the argument stream.
struct Export {
    const char* name;
    void (*call)(void* fn, Args& args, CallRecord& rec);
};

template <class T>
T arg_in(Args& a, const char* name, CallRecord& rec) {
    T v;
    if constexpr (std::is_same_v<T, double>)
        v = a.next_double(name);
    else
        v = a.next_int(name);
    rec.args[rec.nargs++] = bits(v);
    return v;
}

// The outputs of a call live in a small arena; each export's caller hands out pointers into it in order.
struct Outs {
    double d[20] = {};
    int32_t i[20] = {};
    int nd = 0, ni = 0, order[20] = {}, n = 0;
    double* od() {
        order[n++] = nd;
        d[nd] = -12345.0;
        return &d[nd++];
    }
    int32_t* oi() {
        order[n++] = 100 + ni;
        i[ni] = -12345;
        return &i[ni++];
    }
    void store(CallRecord& rec) const {
        for (int k = 0; k < n; ++k) rec.outputs[k] = order[k] >= 100 ? bits(i[order[k] - 100]) : bits(d[order[k]]);
    }
};

#define KELN_DG_TYPE_D(n) double
#define KELN_DG_TYPE_I(n) int32_t
#define KELN_DG_TYPE_OD(n) double*
#define KELN_DG_TYPE_OI(n) int32_t*
#define KELN_DG_TYPE(arg) KELN_ARG(DG_TYPE_, arg)
#define KELN_DG_VALUE_D(n) arg_in<double>(a, #n, rec)
#define KELN_DG_VALUE_I(n) arg_in<int32_t>(a, #n, rec)
#define KELN_DG_VALUE_OD(n) o.od()
#define KELN_DG_VALUE_OI(n) o.oi()
#define KELN_DG_VALUE(arg) KELN_ARG(DG_VALUE_, arg)

// Arguments are evaluated into locals in order (a call's own argument order is unspecified in C++).
#define KELN_DG_LOCAL(arg) KELN_DG_TYPE(arg) KELN_CAT(v_, KELN_NAME(arg)) = KELN_DG_VALUE(arg);
#define KELN_DG_PASS(arg) KELN_CAT(v_, KELN_NAME(arg))

#define KELN_DG_CALL_V(fnt, ...) reinterpret_cast<fnt>(fn)(__VA_ARGS__)
#define KELN_DG_CALL_D(fnt, ...) rec.result = bits(reinterpret_cast<fnt>(fn)(__VA_ARGS__))
#define KELN_DG_CALL_I(fnt, ...) rec.result = bits(reinterpret_cast<fnt>(fn)(__VA_ARGS__))

#define KELN_DG_ROW(name, result, ...)                                                              \
    {#name, [](void* fn, Args& a, CallRecord& rec) {                                                 \
         using Fn = KELN_RESULT(result) (*)(KELN_LIST(KELN_DG_TYPE, __VA_ARGS__));                   \
         Outs o;                                                                                     \
         KELN_MAP(KELN_DG_LOCAL, __VA_ARGS__)                                                        \
         KELN_CAT(KELN_DG_CALL_, result)(Fn, KELN_LIST(KELN_DG_PASS, __VA_ARGS__));                  \
         o.store(rec);                                                                               \
     }},

const Export kExports[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    KELN_IF_BUILT(model, KELN_DG_ROW(name, result, __VA_ARGS__))
#include "keln01_exports.def"
};

double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// False when the call did not return within kCallSeconds.
bool call_in_time(const Export& e, void* fn, Args& args, CallRecord& rec) {
    if (sigsetjmp(g_call_jump, 1) != 0) return false;
    alarm(kCallSeconds);
    e.call(fn, args, rec);
    alarm(0);
    return true;
}

int compare(const char* pa, const char* pb) {
    FILE* fa = std::fopen(pa, "rb");
    FILE* fb = std::fopen(pb, "rb");
    if (!fa || !fb) {
        std::fprintf(stderr, "keln_digest: cannot open %s\n", fa ? pb : pa);
        return 2;
    }
    std::map<int, long> first_diff, diffs, calls;
    CallRecord a, b;
    long n = 0;
    for (;; ++n) {
        const size_t ra = std::fread(&a, sizeof a, 1, fa), rb = std::fread(&b, sizeof b, 1, fb);
        if (ra != rb) {
            std::fprintf(stderr, "keln_digest: the files hold different numbers of calls\n");
            return 1;
        }
        if (ra == 0) break;
        if (a.row != b.row || std::memcmp(a.args, b.args, sizeof a.args) != 0) {
            std::fprintf(stderr, "keln_digest: call %ld was made with other arguments: different seeds?\n", n);
            return 1;
        }
        ++calls[a.row];
        if (a.timed_out || b.timed_out) {
            std::printf("call %ld timed out in %s\n", n, a.timed_out && b.timed_out ? "both" : a.timed_out ? pa : pb);
            continue;
        }
        if (a.result != b.result || std::memcmp(a.outputs, b.outputs, sizeof a.outputs) != 0) {
            if (!diffs[a.row]++) first_diff[a.row] = n;
        }
    }
    long total = 0;
    for (auto [row, count] : diffs) {
        total += count;
        std::printf("%-24s %6ld of %6ld calls differ; first is call %ld\n", kExports[row].name, count, calls[row],
                    first_diff[row]);
    }
    std::printf("%ld calls compared, %ld differ\n", n, total);
    return total == 0 ? 0 : 1;
}

void print_call(const char* path, long index) {
    FILE* f = std::fopen(path, "rb");
    CallRecord r;
    if (!f || std::fseek(f, index * static_cast<long>(sizeof r), SEEK_SET) != 0 || std::fread(&r, sizeof r, 1, f) != 1)
        return;
    std::printf("%s(", kExports[r.row].name);
    for (int k = 0; k < r.nargs; ++k) {
        double d;
        std::memcpy(&d, &r.args[k], sizeof d);
        if (r.args[k] >> 32 == 0 || r.args[k] >> 32 == 0xffffffffu)
            std::printf("%s%" PRId64, k ? ", " : "", static_cast<int64_t>(r.args[k]));
        else
            std::printf("%s%.17g", k ? ", " : "", d);
    }
    std::printf(")\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--compare") == 0) return compare(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--show") == 0) {
        print_call(argv[2], std::atol(argv[3]));
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: keln_digest LIBRARY CALLS SEED OUT | --compare A B | --show FILE CALL\n");
        return 2;
    }
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "keln_digest: %s\n", dlerror());
        return 2;
    }
    const long calls = std::atol(argv[2]);
    Args args(std::strtoull(argv[3], nullptr, 10));
    FILE* out = std::fopen(argv[4], "wb");
    if (!out) {
        std::fprintf(stderr, "keln_digest: cannot write %s\n", argv[4]);
        return 2;
    }
    const int rows = static_cast<int>(std::size(kExports));
    std::vector<void*> fns(rows);
    for (int r = 0; r < rows; ++r) {
        fns[r] = dlsym(lib, kExports[r].name);
        if (!fns[r]) {
            std::fprintf(stderr, "keln_digest: %s is not exported\n", kExports[r].name);
            return 2;
        }
    }
    signal(SIGALRM, on_alarm);
    std::vector<uint64_t> digest(rows, 1469598103934665603ull);
    struct Slow {
        double seconds;
        long call;
    };
    std::vector<Slow> slowest;  // the kSlowest slowest calls, slowest first
    constexpr size_t kSlowest = 10;
    for (long n = 0; n < calls; ++n) {
        CallRecord rec{};
        rec.row = static_cast<int32_t>(n % rows);
        args.start_call();
        // The thread's own CPU time: on a busy machine the wall clock counts the other work too.
        const double started = thread_seconds();
        const bool returned = call_in_time(kExports[rec.row], fns[rec.row], args, rec);
        const double seconds = thread_seconds() - started;
        if (slowest.size() < kSlowest || seconds > slowest.back().seconds) {
            if (slowest.size() == kSlowest) slowest.pop_back();
            slowest.insert(std::find_if(slowest.begin(), slowest.end(), [&](const Slow& s) { return s.seconds < seconds; }),
                           Slow{seconds, n});
        }
        if (!returned) {
            rec.timed_out = 1;
            std::fprintf(stderr, "keln_digest: call %ld (%s) did not return in %u s\n", n, kExports[rec.row].name,
                         kCallSeconds);
        }
        if (std::fwrite(&rec, sizeof rec, 1, out) != 1) {
            std::fprintf(stderr, "keln_digest: cannot write %s\n", argv[4]);
            return 2;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(&rec);
        for (size_t k = 0; k < sizeof rec; ++k) digest[rec.row] = (digest[rec.row] ^ p[k]) * 1099511628211ull;
    }
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "keln_digest: cannot write %s\n", argv[4]);
        return 2;
    }
    for (int r = 0; r < rows; ++r) std::printf("%-24s %016" PRIx64 "\n", kExports[r].name, digest[r]);
    std::fprintf(stderr, "keln_digest: the slowest calls (keln_digest --show OUT CALL for their arguments):\n");
    for (const Slow& s : slowest)
        std::fprintf(stderr, "  call %-9ld %-24s %10.3f ms\n", s.call, kExports[s.call % rows].name, s.seconds * 1e3);
    return 0;
}
