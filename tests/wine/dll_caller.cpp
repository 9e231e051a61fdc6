// A caller of keln01 as Excel and Visual Basic are: it loads the library at run time and finds every export by
// name. Built for Linux (libkeln01.so through dlopen) and by mingw-w64 for 32- and 64-bit Windows (keln01.dll
// through LoadLibrary, run under Wine), from the export table alone, so it calls whatever exports this build
// provides, on the same fixed argument rows everywhere.
//
//   dll_caller run LIBRARY OUT [--testlong]   call every export on every row, write the results to OUT
//   dll_caller compare EXPECTED ACTUAL        equal codes and counts, doubles as close as two libms allow
//
// `run` calls each export three times per row: in the environment the runtime started with, then with the
// caller rounding toward zero and a sticky flag already raised, then with the division-by-zero, overflow and
// invalid-operation traps unmasked, as a Pascal host has them. The caller's control words and flags must be
// exactly as they were after every call, the three results must be identical, and no call may trap. On 32-bit
// Windows the stack pointer must also be where it was: a cdecl export under a stdcall name leaves it off by
// the argument bytes. TestLong shows a message box, so it is called only with --testlong, where a desktop is.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "keln01.h"
#include "keln01_table.h"

namespace {

// ---- the floating-point environment as the caller sees it --------------------------------------------------

struct FpState {
    uint16_t cw = 0;     // x87 control word
    uint16_t sw = 0;     // x87 status word
    uint32_t mxcsr = 0;  // SSE control and status
};

FpState read_fp() {
    FpState s;
    asm volatile("fnstcw %0" : "=m"(s.cw));
    asm volatile("fnstsw %0" : "=m"(s.sw));
    asm volatile("stmxcsr %0" : "=m"(s.mxcsr));
    return s;
}

void load_fp(const FpState& s) {
    asm volatile("fnclex");
    asm volatile("fldcw %0" : : "m"(s.cw));
    asm volatile("ldmxcsr %0" : : "m"(s.mxcsr));
}

// Exception flags and the summary bit of the x87 status word; the rest (stack top, condition codes) is
// changed by any x87 code and means nothing to the caller.
constexpr uint16_t kSwFlags = 0x00BF;

bool same_env(const FpState& a, const FpState& b) {
    return a.cw == b.cw && a.mxcsr == b.mxcsr && (a.sw & kSwFlags) == (b.sw & kSwFlags);
}

uintptr_t stack_pointer() {
    uintptr_t sp = 0;
#if defined(_WIN32) && !defined(_WIN64)
    asm volatile("movl %%esp, %0" : "=r"(sp));
#endif
    return sp;
}

// ---- argument rows ------------------------------------------------------------------------------------------

// Values by parameter name, for every name the table uses; a name added later takes the row's default.
struct Named {
    const char* name;
    double value;
};

// 20 erlangs: 200 calls of 180 s in 1,800 s, 80 % within 20 s, 25 agents.
const Named kWorked[] = {
    {"CDUR", 180}, {"CRTE", 200}, {"ITVL", 1800}, {"TGTM", 20}, {"TGPC", 80},  {"AGTS", 25},  {"AGFR", 24.6},
    {"UMPH", 6},   {"TLCE", 120}, {"RABA", 50},   {"MXQZ", 10}, {"MXWT", 60},  {"TGLS", 5},   {"TGAT", 2},
    {"TGAB", 5},   {"MNAG", 10},  {"MXAG", 60},   {"MNAU", 10}, {"MXAU", 95},  {"MNAF", 10},  {"MXAF", 60},
    {"K", 0},
};
// 20,000 erlangs.
const Named kLarge[] = {{"CRTE", 200000}, {"AGTS", 20500}, {"AGFR", 20500.5}, {"MXAG", 30000}, {"MXAF", 30000}};
// Agents exactly at the traffic.
const Named kAtTraffic[] = {{"AGTS", 20}, {"AGFR", 20}, {"MXAG", 20}, {"MXAF", 20}};
// No calls, no agents.
const Named kEmpty[] = {{"CRTE", 0}, {"AGTS", 0}, {"AGFR", 0}, {"MNAG", 0}, {"MXAG", 0}, {"MNAF", 0}, {"MXAF", 0}};
// At the edges of the ranges.
const Named kEdges[] = {{"ITVL", 1}, {"TGPC", 99.9}, {"TGTM", 0}, {"CDUR", 5e-324}, {"UMPH", 59.99}, {"MXAU", 100}};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

struct Row {
    const char* label;
    const Named* named;  // overrides of the worked values, or null
    size_t n_named;
    bool worked_base;    // start from the worked values, else every double is `other_d`
    double other_d;
    int32_t other_i;     // every integer when not from a named table
};

const Row kRows[] = {
    {"worked", nullptr, 0, true, 0, 0},
    {"large", kLarge, std::size(kLarge), true, 0, 0},
    {"at-traffic", kAtTraffic, std::size(kAtTraffic), true, 0, 0},
    {"empty", kEmpty, std::size(kEmpty), true, 0, 0},
    {"edges", kEdges, std::size(kEdges), true, 0, 0},
    {"nan", nullptr, 0, false, kNaN, 25},
    {"+inf", nullptr, 0, false, kInf, 25},
    {"-inf", nullptr, 0, false, -kInf, 25},
    {"negative", nullptr, 0, false, -1, -1},
    {"max", nullptr, 0, false, kMax, INT32_MAX},
    {"int-min", nullptr, 0, false, 1800, INT32_MIN},
    {"tiny", nullptr, 0, false, 5e-324, 1},
};
constexpr int kFixedRows = static_cast<int>(std::size(kRows));
// Further rows mix plausible and hostile values by a fixed integer sequence, so every platform draws the same.
constexpr int kMixedRows = 24;

double lookup(const Named* t, size_t n, std::string_view name, bool* found) {
    for (size_t i = 0; i < n; ++i)
        if (name == t[i].name) {
            *found = true;
            return t[i].value;
        }
    *found = false;
    return 0;
}

uint64_t mix(uint64_t x) {  // splitmix64
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t name_hash(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

double row_double(int row, std::string_view name) {
    if (row >= kFixedRows) {
        static const double hostile[] = {0.0, -0.0, 1.0, -1.0, 99.9, 100.0, kNaN, kInf, -kInf, 1e300, kMax, 5e-324};
        uint64_t x = mix(name_hash(name) ^ static_cast<uint64_t>(row) * 0x100000001B3ull);
        if (x % 10 < 3) return hostile[(x >> 8) % std::size(hostile)];
        return static_cast<double>((x >> 16) % (1u << 20)) / 64.0;  // 0 .. 16384 in 1/64 steps: exact
    }
    const Row& r = kRows[row];
    bool found = false;
    double v = lookup(r.named, r.n_named, name, &found);
    if (found) return v;
    if (!r.worked_base) return r.other_d;
    v = lookup(kWorked, std::size(kWorked), name, &found);
    return found ? v : 10.0;
}

int32_t row_int(int row, std::string_view name) {
    if (row >= kFixedRows) {
        static const int32_t hostile[] = {0, 1, -1, INT32_MIN, INT32_MAX};
        uint64_t x = mix(name_hash(name) ^ static_cast<uint64_t>(row) * 0x100000001B3ull);
        if (x % 10 < 3) return hostile[(x >> 8) % std::size(hostile)];
        return static_cast<int32_t>((x >> 16) % 401);
    }
    const Row& r = kRows[row];
    if (!r.worked_base) return r.other_i;
    return static_cast<int32_t>(row_double(row, name));
}

// ---- one call ---------------------------------------------------------------------------------------------

// Arguments of one call, by name, and the caller's output variables in argument order.
class Call {
public:
    Call(int row, const std::vector<const char*>& names) : row_(row), names_(names) {
        for (int i = 0; i < 20; ++i) {
            d_[i] = -12345;  // anything the export leaves unwritten shows
            i_[i] = -12345;
        }
    }
    double d(const char* name) const { return row_double(row_, name); }
    int32_t i(const char* name) const { return row_int(row_, name); }
    double* od(const char* name) { return &d_[index(name)]; }
    int32_t* oi(const char* name) { return &i_[index(name)]; }

    // The result and the outputs as text, exactly: doubles as their bits.
    std::string text(bool has_result) const {
        std::string s;
        char buf[48];
        if (has_result) {
            std::snprintf(buf, sizeof buf, " r=%016" PRIx64, bits(result));
            s += buf;
        }
        for (size_t k = 0; k < names_.size(); ++k) {
            if (kinds[k] == 'D') {
                std::snprintf(buf, sizeof buf, " %s=%016" PRIx64, names_[k], bits(d_[k]));
                s += buf;
            } else if (kinds[k] == 'I') {
                std::snprintf(buf, sizeof buf, " %s=%" PRId32, names_[k], i_[k]);
                s += buf;
            }
        }
        return s;
    }
    static uint64_t bits(double x) {
        uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        return b;
    }

    double result = 0;
    std::string kinds;  // per argument: 'D' double output, 'I' integer output, '-' input
    uintptr_t sp_before = 0, sp_after = 0;

private:
    size_t index(const char* name) {
        for (size_t k = 0; k < names_.size(); ++k)
            if (std::strcmp(names_[k], name) == 0) return k;
        std::fprintf(stderr, "no argument %s\n", name);
        std::exit(2);
    }
    int row_;
    const std::vector<const char*>& names_;
    double d_[20];
    int32_t i_[20];
};

#define KELN_ARGNAME_D(n) #n
#define KELN_ARGNAME_I(n) #n
#define KELN_ARGNAME_OD(n) #n
#define KELN_ARGNAME_OI(n) #n
#define KELN_ARGNAME(arg) KELN_ARG(ARGNAME_, arg)
#define KELN_ARGKIND_D(n) "-"
#define KELN_ARGKIND_I(n) "-"
#define KELN_ARGKIND_OD(n) "D"
#define KELN_ARGKIND_OI(n) "I"
#define KELN_ARGKIND(arg) KELN_ARG(ARGKIND_, arg)
#define KELN_ARGVALUE_D(n) c.d(#n)
#define KELN_ARGVALUE_I(n) c.i(#n)
#define KELN_ARGVALUE_OD(n) c.od(#n)
#define KELN_ARGVALUE_OI(n) c.oi(#n)
#define KELN_ARGVALUE(arg) KELN_ARG(ARGVALUE_, arg)
#define KELN_STORE_D(call) c.result = call
#define KELN_STORE_I(call) c.result = static_cast<double>(call)
#define KELN_STORE_V(call) call

struct Export {
    const char* name;
    bool has_result;
    std::vector<const char*> args;
    const char* kinds;
    void (*call)(void* fn, Call& c);
    void* noop;  // a function of the export's own type that does nothing
};

// On 32-bit x86 a double comes back from a function on the x87 stack, and loading a subnormal there raises
// the x87 denormal flag: the caller's own argument passing can raise flags before the export runs. Calling a
// no-op of the same type on the same row shows which, so that only what the export leaves behind is blamed.
template <class F>
struct Noop;
template <class R, class... A>
struct Noop<R(KELN_CALL*)(A...)> {
    [[gnu::noinline]] static R KELN_CALL f(A...) { return R(); }
};

// The function type of each pointer is the header's declaration, stdcall on 32-bit Windows.
#define KELN_ENTRY(name, result, ...)                                                              \
    {#name, #result[0] != 'V', {KELN_LIST(KELN_ARGNAME, __VA_ARGS__)}, "" KELN_MAP(KELN_ARGKIND, __VA_ARGS__), \
     [](void* p, Call& c) {                                                                       \
         auto fn = reinterpret_cast<decltype(&::name)>(p);                                        \
         c.sp_before = stack_pointer();                                                           \
         KELN_CAT(KELN_STORE_, result)(fn(KELN_LIST(KELN_ARGVALUE, __VA_ARGS__)));                \
         c.sp_after = stack_pointer();                                                            \
     },                                                                                           \
     reinterpret_cast<void*>(&Noop<decltype(&::name)>::f)},

const Export kExports[] = {
#define KELN_SERVICE(name, result, ...) KELN_ENTRY(name, result __VA_OPT__(, ) __VA_ARGS__)
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    KELN_IF_BUILT(model, KELN_ENTRY(name, result, __VA_ARGS__))
#include "keln01_exports.def"
};

// ---- the library ---------------------------------------------------------------------------------------------

const char* g_current = "";  // what is being called, for the report of an exception
int g_row = -1;
const char* g_env = "";

#ifdef _WIN32
LONG WINAPI on_trap(EXCEPTION_POINTERS* e) {
    std::fprintf(stderr, "FAIL %s row %d (%s) raised exception 0x%08lx\n", g_current, g_row, g_env,
                 static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode));
    std::fflush(stderr);
    ExitProcess(3);
}
void* open_library(const char*) {
    // By name, as Excel and VBA bind it: found beside this program.
    SetUnhandledExceptionFilter(on_trap);
    return reinterpret_cast<void*>(LoadLibraryA("keln01.dll"));
}
void* find(void* lib, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(lib), name));
}
#else
void on_trap(int) {
    static const char msg[] = "FAIL an export raised SIGFPE\n";
    (void)!write(2, msg, sizeof msg - 1);
    _exit(3);
}
void* open_library(const char* path) {
    std::signal(SIGFPE, on_trap);
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
void* find(void* lib, const char* name) { return dlsym(lib, name); }
#endif

int run(const char* library, const char* out_path, bool testlong) {
    void* lib = open_library(library);
    if (!lib) {
        std::fprintf(stderr, "FAIL cannot load %s\n", library);
        return 1;
    }
    std::FILE* out = std::fopen(out_path, "w");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", out_path);
        return 1;
    }

    const FpState start = read_fp();
    FpState toward_zero = start;
    toward_zero.cw = static_cast<uint16_t>((start.cw & ~0x0C00) | 0x0C00);
    toward_zero.mxcsr = (start.mxcsr & ~0x6000u) | 0x6000u | 0x20u;  // and the inexact flag already raised
    FpState trapping = start;
    trapping.cw = static_cast<uint16_t>(start.cw & ~0x000D);      // invalid, zero divide, overflow unmasked
    trapping.mxcsr = start.mxcsr & ~0x0680u & ~0x003Fu;
    const FpState envs[] = {start, toward_zero, trapping};
    const char* env_names[] = {"as started", "rounding toward zero, inexact raised", "traps unmasked"};

    int failures = 0, calls = 0, exports = 0;
    auto fail = [&](const std::string& what) {
        if (++failures <= 40) std::fprintf(stderr, "FAIL %s\n", what.c_str());
    };
    for (const Export& e : kExports) {
        if (!testlong && std::strcmp(e.name, "TestLong") == 0) {
            std::printf("TestLong found but not called: it needs a desktop (--testlong)\n");
            if (!find(lib, e.name)) fail("TestLong is not exported");
            continue;
        }
        void* fn = find(lib, e.name);
        if (!fn) {
            fail(std::string(e.name) + " is not exported");
            continue;
        }
        ++exports;
        const int rows = e.args.empty() ? 1 : kFixedRows + kMixedRows;
        for (int row = 0; row < rows; ++row) {
            g_current = e.name;
            g_row = row;
            std::string first;
            for (int k = 0; k < 3; ++k) {
                Call c(row, e.args);
                c.kinds = e.kinds;
                g_env = env_names[k];
                load_fp(envs[k]);
                Call dry(row, e.args);
                e.call(e.noop, dry);
                const uint16_t callers_own = read_fp().sw & kSwFlags;
                load_fp(envs[k]);
                FpState before = read_fp();
                e.call(fn, c);
                const FpState after = read_fp();
                load_fp(start);
                before.sw |= callers_own;
                ++calls;
                const std::string where = std::string(e.name) + " row " + std::to_string(row) + " (" + env_names[k] + ")";
                if (!same_env(before, after)) {
                    char buf[160];
                    std::snprintf(buf, sizeof buf, ": x87 control %04x -> %04x, status flags %02x -> %02x, mxcsr %08x -> %08x",
                                  before.cw, after.cw, before.sw & kSwFlags, after.sw & kSwFlags,
                                  static_cast<unsigned>(before.mxcsr), static_cast<unsigned>(after.mxcsr));
                    fail(where + " changed the caller's floating-point environment" + buf);
                }
                if (c.sp_before != c.sp_after)
                    fail(where + " left the stack pointer moved by " +
                         std::to_string(static_cast<long long>(c.sp_before - c.sp_after)) +
                         " bytes: not stdcall");
                std::string text = c.text(e.has_result);
                if (k == 0) {
                    first = text;
                    std::fprintf(out, "%s %d%s\n", e.name, row, text.c_str());
                } else if (text != first) {
                    fail(where + " gave" + text + " where the caller's own environment gave" + first);
                }
            }
        }
    }
    std::fclose(out);
    std::printf("%d exports, %d calls, %d failures\n", exports, calls, failures);
    return failures ? 1 : 0;
}

// ---- comparison ------------------------------------------------------------------------------------------

std::vector<std::string> read_lines(const char* path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path, "r");
    if (!f) return lines;
    std::string line;
    for (int ch; (ch = std::fgetc(f)) != EOF;) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (ch != '\r') {
            line += static_cast<char>(ch);
        }
    }
    std::fclose(f);
    return lines;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find(' ', i);
        if (j == std::string::npos) j = s.size();
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// Distance in units in the last place; doubles of different sign or not finite must be equal bits.
uint64_t ulps(uint64_t a, uint64_t b) {
    if (a == b) return 0;
    const uint64_t sign = 1ull << 63, exp = 0x7FFull << 52;
    if ((a & sign) != (b & sign) || (a & exp) == exp || (b & exp) == exp) return UINT64_MAX;
    return a > b ? a - b : b - a;
}

// glibc's and the Windows C runtime's exp and log differ in the last place now and then, and a model can carry
// that through a subtraction or an interpolation into a dozen ulps (100 - 99.9996... on a percentage scale), so
// a double matches when it is within 1 ulp or within 1e-12 of the larger of its magnitude and 1. A wrong calling
// convention or a lost argument changes results by far more than that, and codes must match exactly.
bool close(uint64_t a, uint64_t b) {
    if (ulps(a, b) <= 1) return true;
    double x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    return std::fabs(x - y) <= 1e-12 * std::max({std::fabs(x), std::fabs(y), 1.0});
}

int compare(const char* expected_path, const char* actual_path) {
    const auto expected = read_lines(expected_path), actual = read_lines(actual_path);
    if (expected.empty()) {
        std::fprintf(stderr, "FAIL %s is missing or empty\n", expected_path);
        return 1;
    }
    if (actual.size() != expected.size())
        std::fprintf(stderr, "FAIL %s has %zu lines, %s has %zu\n", actual_path, actual.size(), expected_path,
                     expected.size());
    int failures = actual.size() != expected.size() ? 1 : 0;
    const size_t n = std::min(expected.size(), actual.size());
    for (size_t k = 0; k < n; ++k) {
        const auto e = split(expected[k]), a = split(actual[k]);
        bool ok = e.size() == a.size() && e.size() >= 2 && e[0] == a[0] && e[1] == a[1];
        for (size_t f = 2; ok && f < e.size(); ++f) {
            const size_t eq = e[f].find('=');
            if (eq == std::string::npos || a[f].compare(0, eq + 1, e[f], 0, eq + 1) != 0) {
                ok = false;
            } else if (e[f].size() - eq - 1 == 16 && a[f].size() - eq - 1 == 16) {  // a double's bits
                ok = close(std::strtoull(e[f].c_str() + eq + 1, nullptr, 16),
                           std::strtoull(a[f].c_str() + eq + 1, nullptr, 16));
            } else {
                ok = e[f] == a[f];  // a code or a count: exactly
            }
        }
        if (!ok && ++failures <= 40)
            std::fprintf(stderr, "FAIL differs:\n  expected %s\n  actual   %s\n", expected[k].c_str(), actual[k].c_str());
    }
    std::printf("%zu results compared, %d differ\n", n, failures);
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "run" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--testlong") == 0)))
        return run(argv[2], argv[3], argc == 5);
    if (mode == "compare" && argc == 4) return compare(argv[2], argv[3]);
    std::fprintf(stderr, "usage: dll_caller run LIBRARY OUT [--testlong] | dll_caller compare EXPECTED ACTUAL\n");
    return 2;
}
