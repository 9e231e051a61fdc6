// Nomek-C exports at 20, 200, 1,000 and 10,000 erlangs (calls of 180 s, 1,800 s intervals, patience 120 s,
// 20 s target, 80 % service level, 5 % abandoned), called through the public header as any caller calls them.
#include <benchmark/benchmark.h>

#include "keln01.h"

namespace {

// These are the same inputs as in the abandonment benchmarks, so an Nmkc timing here can be set
// against the same-named one there. UMPH reaches only the Shrk exports.
constexpr double CDUR = 180, ITVL = 1800, TLCE = 120, TGTM = 20, TGPC = 80, TGAB = 5, UMPH = 6;

struct Load {
    double crte;
    int32_t agents;  // the whole-agent answer for 80 % in 20 s, so the records are taken where planners look
};

Load load(int64_t erlangs) {
    const double crte = static_cast<double>(erlangs) * ITVL / CDUR;
    // The agent count here is Nomek-C's own answer from NmkcAgsl, so the records are timed at the
    // count this model staffs to. The abandonment benchmarks take Erlang A's count instead.
    return {crte, NmkcAgsl(CDUR, crte, ITVL, TLCE, TGPC, TGTM)};
}

void BM_NmkcPerf(benchmark::State& state) {
    const Load l = load(state.range(0));
    double o[12];
    int32_t e;
    for (auto _ : state) {
        // Twelve outputs and a code are written on each call, and DoNotOptimize on the array keeps
        // the call from being optimised away.
        NmkcPerf(CDUR, l.crte, ITVL, TLCE, TGTM, l.agents, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],
                 &o[8], &o[9], &o[10], &o[11], &e);
        benchmark::DoNotOptimize(o);
    }
}

void BM_NmkcAgtsSlvl(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(NmkcAgtsSlvl(CDUR, l.crte, ITVL, TLCE, TGPC, TGTM, &e));
}

void BM_NmkcAgtsAbnd(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    // The abandonment search takes TGAB, 5 %, in place of the service-level targets, and does not
    // use l.agents.
    for (auto _ : state) benchmark::DoNotOptimize(NmkcAgtsAbnd(CDUR, l.crte, ITVL, TLCE, TGAB, &e));
}

void BM_NmkcFracPerf(benchmark::State& state) {
    const Load l = load(state.range(0));
    double o[12];
    int32_t e;
    for (auto _ : state) {
        // Half an agent below the whole answer, so the fractional form is timed between two whole
        // counts rather than at one.
        NmkcFracPerf(CDUR, l.crte, ITVL, TLCE, TGTM, l.agents - 0.5, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                     &o[7], &o[8], &o[9], &o[10], &o[11], &e);
        benchmark::DoNotOptimize(o);
    }
}

void BM_NmkcFracAgtsSlvl(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(NmkcFracAgtsSlvl(CDUR, l.crte, ITVL, TLCE, TGPC, TGTM, &e));
}

void BM_NmkcFracAgtsAbnd(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(NmkcFracAgtsAbnd(CDUR, l.crte, ITVL, TLCE, TGAB, &e));
}

void BM_NmkcShrkPerf(benchmark::State& state) {
    const Load l = load(state.range(0));
    double o[12];
    int32_t e;
    for (auto _ : state) {
        // The same record as NmkcPerf, with UMPH added after the agent count.
        NmkcShrkPerf(CDUR, l.crte, ITVL, TLCE, TGTM, l.agents, UMPH, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                     &o[7], &o[8], &o[9], &o[10], &o[11], &e);
        benchmark::DoNotOptimize(o);
    }
}

void BM_NmkcShrkAgtsSlvl(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(NmkcShrkAgtsSlvl(CDUR, l.crte, ITVL, TLCE, TGPC, TGTM, UMPH, &e));
}

void BM_NmkcShrkAgtsAbnd(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(NmkcShrkAgtsAbnd(CDUR, l.crte, ITVL, TLCE, TGAB, UMPH, &e));
}

// Eight loads, from 20 to 1,000,000 erlangs: 200 to 10^7 calls an interval at 180 s calls over
// 1,800 s.
#define KELN_LOADS ->Arg(20)->Arg(200)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(20000)->Arg(200000)->Arg(1000000)
BENCHMARK(BM_NmkcPerf) KELN_LOADS;
BENCHMARK(BM_NmkcAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_NmkcAgtsAbnd) KELN_LOADS;
BENCHMARK(BM_NmkcFracPerf) KELN_LOADS;
BENCHMARK(BM_NmkcFracAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_NmkcFracAgtsAbnd) KELN_LOADS;
BENCHMARK(BM_NmkcShrkPerf) KELN_LOADS;
BENCHMARK(BM_NmkcShrkAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_NmkcShrkAgtsAbnd) KELN_LOADS;

}  // namespace
