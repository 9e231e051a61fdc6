// The exports as a caller sees them: the service exports, the three kinds of wrapper and what the frame adds.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "keln01.h"
#include "keln01_table.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

TEST(ServiceExports, VersionsIgnoreTheirArgument) {
    for (int32_t k : {0, 12345, -1, INT32_MIN}) {
        EXPECT_EQ(KelnVerMajor(k), 8);
        EXPECT_EQ(KelnVerMinor(k), 0);
        EXPECT_EQ(KelnChangeLevel(k), 507);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(TestLong(), 8);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Keln testing: TestLong returning 8\n");
}

TEST(SingleMeasures, SelectorThresholdsAndAliases) {
    EXPECT_EQ(ElgcImed(180, 0, 1800, 0), -1.0);      // whole agents: ZERO_ZERO is an error
    EXPECT_EQ(ElgcFracImed(180, 0, 1800, 0), 0.0);   // the variants return the measure, 0
    EXPECT_EQ(ElgcShrkSlvl(180, 0, 1800, 20, 0, 6), 0.0);   // with shrinkage too
    EXPECT_EQ(ElgcSlvl(180, 200, 1800, 20, 20), -2.0);
    EXPECT_EQ(ElgcSlvl(-180, 200, 1800, 20, 25), -3.0);
    EXPECT_EQ(ElgcSlvl(NAN, 200, 1800, 20, 25), -3.0);
    EXPECT_EQ(ElgcAtme(180, 200, 1800, 25), ElgcWait(180, 200, 1800, 25));
    EXPECT_NEAR(ElgcUtil(180, 200, 1800, 25), 80, 1e-12);
    EXPECT_NEAR(ElgcLate(180, 200, 1800, 20, 25) + ElgcSlvl(180, 200, 1800, 20, 25), 100, 1e-12);
    EXPECT_NEAR(ElgcDlay(180, 200, 1800, 25), 36, 1e-9);
    EXPECT_NEAR(ElgcQsze(180, 200, 1800, 25), 0.836, 0.001);
    // Exports without a target time pass 10 s, on which their measures do not depend.
    double o[9];
    int32_t e;
    ElgcPerf(180, 200, 1800, 10, 25, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    EXPECT_EQ(ElgcImed(180, 200, 1800, 25), o[3]);
}

TEST(ShortForms, ReturnTheCountOrTheNegatedCode) {
    struct Row { double tgpc; int32_t agsl; double frac_lo, frac_hi; int32_t shrk; };
    const Row rows[] = {{80, 24, 23.85, 23.95, 27}, {99.95, -3, -3, -3, -3}, {NAN, -3, -3, -3, -3}};
    for (const Row& r : rows) {
        EXPECT_EQ(ElgcAgsl(180, 200, 1800, r.tgpc, 20), r.agsl) << r.tgpc;
        EXPECT_EQ(ElgcAgts(180, 200, 1800, r.tgpc, 20), r.agsl) << r.tgpc;
        const double frac = ElgcFracAgsl(180, 200, 1800, r.tgpc, 20);
        EXPECT_GE(frac, r.frac_lo) << r.tgpc;
        EXPECT_LE(frac, r.frac_hi) << r.tgpc;
        EXPECT_EQ(ElgcShrkAgsl(180, 200, 1800, r.tgpc, 20, 6), r.shrk) << r.tgpc;
    }
    EXPECT_EQ(ElgcAgsl(1e300, 1e300, 1, 80, 20), -5);  // no 32-bit agent count carries that traffic
}

TEST(Stubs, ReturnMinus999AndWriteNothing) {
    int32_t rcde = 77, ecde = 88;
    EXPECT_EQ(ElgcAgtsSlvlLmts(1, 2, 3, 4, 180, 200, 1800, 80, 20, &rcde, &ecde), -999);
    EXPECT_EQ(rcde, 77);
    EXPECT_EQ(ecde, 88);
}

TEST(Frame, MissingOutputVariablesAreTolerated) {
    int32_t e = -1;
    double cslv = -1;
    ElgcPerf(180, 200, 1800, 20, 25, nullptr, nullptr, nullptr, nullptr, &cslv, nullptr, nullptr, nullptr, nullptr, &e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(cslv, 88.0, 0.005);
    EXPECT_NEAR(ElgcSvcLevel(180, 200, 1800, 20, 25, nullptr), 88.0, 0.005);
}

TEST(Frame, CallerFloatingPointEnvironmentIsKeptAndNeverTrapped) {
    // A host that rounds upward and has stale flags gets both back; results are those of round-to-nearest.
    const double nearest = ElgcSlvl(180, 200, 1800, 20, 25);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT);
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    const double upward = ElgcSlvl(180, 200, 1800, 20, 25);
    int32_t e;
    double o[10];
    ElgcShrkPerf(0, 200, 1800, 20, 25, 6, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &e);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(upward, nearest);
    EXPECT_EQ(e, KELN_INTERNAL_ERROR);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // With the traps of a Pascal host unmasked, faults inside the library still end as codes, not signals.
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    ElgcShrkPerf(0, 200, 1800, 20, 25, 6, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &e);
    const double huge = ElgcSlvl(1e300, 1e300, 1, 20, 25);
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(e, KELN_INTERNAL_ERROR);
    EXPECT_EQ(huge, -4.0);
#endif
}

TEST(Frame, ANonFiniteOutputThatEscapesTheModelIsAFaultAndIsCleared) {
    // A hostile call whose fractional record leaves the double range inside the interpolation.
    double o[9];
    int32_t e = -1;
    ElgcFracPerf(DBL_MAX, 5e-324, 1.5681037415162495, 0.010700798234871382, 2.0162868706757155, &o[0], &o[1], &o[2],
                 &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
    EXPECT_EQ(e, KELN_INTERNAL_ERROR);
    for (double v : o) EXPECT_EQ(v, 0);
}

// Every Erlang C export that takes AGTS, called with valid planning inputs and AGTS = -1.
double valid_double(std::string_view name) {
    if (name == "CDUR") return 180;
    if (name == "CRTE") return 200;
    if (name == "ITVL") return 1800;
    if (name == "TGTM") return 20;
    return 6;  // UMPH
}
double g_output;
int32_t g_code;
#define KELN_NEGAGTS_D(n) valid_double(#n)
#define KELN_NEGAGTS_I(n) -1
#define KELN_NEGAGTS_OD(n) &g_output
#define KELN_NEGAGTS_OI(n) &g_code
#define KELN_NEGAGTS(a) KELN_ARG(NEGAGTS_, a)

struct AgentsCall {
    const char* name;
    bool takes_agts;
    int32_t (*code)();  // the code the call reports: ECDE, or minus a negative result
};

template <class F>
int32_t code_of(F call) {
    g_code = -1;
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        return g_code;
    } else {
        const double r = static_cast<double>(call());
        return r < 0 ? static_cast<int32_t>(-r) : g_code == -1 ? 0 : g_code;
    }
}

const AgentsCall kAgentsCalls[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...)                                   \
    KELN_IF_BUILT(model, {#name,                                                                                 \
                          std::string_view(#model) == "Elgc" && std::strstr(#__VA_ARGS__, "I(AGTS)") != nullptr, \
                          [] { return code_of([] { return name(KELN_LIST(KELN_NEGAGTS, __VA_ARGS__)); }); }}, )
#include "keln01_exports.def"
};

TEST(InputRules, NegativeAgentsAreInvalidInEveryErlangCExportThatTakesThem) {
    int checked = 0;
    for (const AgentsCall& c : kAgentsCalls) {
        if (!c.takes_agts) continue;
        EXPECT_EQ(c.code(), KELN_INVALID_INPUT) << c.name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

#if defined(__SSE2__)
TEST(Frame, FlushToZeroHostGetsGradualUnderflowAndItsModeBack) {
    // 1e-310 calls per interval is a denormal traffic; flushed to 0 it would be no traffic and a level of 0 %.
    // With one agent and almost no calls every call is answered at once: 100 %.
    const double gradual = ElgcSvcLevel(180, 1e-310, 1800, 20, 1, nullptr);
    EXPECT_NEAR(gradual, 100, 1e-9);
    const unsigned host = _mm_getcsr() | 0x8040;  // flush-to-zero and denormals-are-zero
    _mm_setcsr(host);
    const double flushed_host = ElgcSvcLevel(180, 1e-310, 1800, 20, 1, nullptr);
    const unsigned after = _mm_getcsr();
    _mm_setcsr(host & ~0x8040u);
    EXPECT_EQ(flushed_host, gradual);
    EXPECT_EQ(after, host);
}
#endif

}  // namespace
