// The abandonment families, Nomek-C (Nmkc) and Erlang A (Erla), at 20, 200, 1,000 and 10,000 erlangs (calls of 180 s, 1,800 s intervals, patience 120 s,
// 20 s target, 80 % service level, 5 % abandoned), called through the public header as any caller calls them.
#include <benchmark/benchmark.h>

#include "keln01.h"

namespace {

// Every benchmark below shares these inputs, so the two families are timed on the same ones. TGPC
// goes only to the service-level searches, TGTM to those and to the records, and TGAB only to the
// abandonment searches. UMPH goes only to the Shrk exports, while CDUR, ITVL and TLCE go to every
// call.
constexpr double CDUR = 180, ITVL = 1800, TLCE = 120, TGTM = 20, TGPC = 80, TGAB = 5, UMPH = 6;

// Worked out once per benchmark, before the timed loop, so neither the traffic conversion nor the
// agent search in load() is counted in the timings.
struct Load {
    // Calls an interval, the form of traffic the exports take: erlangs times ITVL over CDUR.
    double crte;
    // Perf and ShrkPerf take this count as it is, but FracPerf takes it less half an agent. With n
    // agents, the fractional record is taken at n - 0.5, between two whole counts.
    int32_t agents;  // the exact answer for 80 % in 20 s, so both records are taken at the same count, where planners look
};

// state.range(0) is the load in erlangs, one of the KELN_LOADS arguments.
Load load(int64_t erlangs) {
    // For example, 20 erlangs give 20 × 1800 / 180 = 200 calls an interval, and 1,000,000 erlangs
    // give 10^7.
    const double crte = static_cast<double>(erlangs) * ITVL / CDUR;
    // ErlaAgsl supplies the count for both families, so the Nomek-C and Erlang A records of one
    // load are timed at the same agent count. nomek_bench takes NmkcAgsl's count instead.
    return {crte, ErlaAgsl(CDUR, crte, ITVL, TLCE, TGPC, TGTM)};
}

// The same calls for each family, P its prefix.
#define KELN_ABANDONMENT_BENCHMARKS(P) \
void BM_##P##Perf(benchmark::State& state) {                                                                          \
    const Load l = load(state.range(0));                                                                              \
    double o[12];                                                                                                     \
    int32_t e;                                                                                                        \
    for (auto _ : state) {                                                                                            \
        P##Perf(CDUR, l.crte, ITVL, TLCE, TGTM, l.agents, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7],     \
                 &o[8], &o[9], &o[10], &o[11], &e);                                                                   \
        benchmark::DoNotOptimize(o);                                                                                  \
    }                                                                                                                 \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##AgtsSlvl(benchmark::State& state) {                                                                      \
    const Load l = load(state.range(0));                                                                              \
    int32_t e;                                                                                                        \
    for (auto _ : state) benchmark::DoNotOptimize(P##AgtsSlvl(CDUR, l.crte, ITVL, TLCE, TGPC, TGTM, &e));             \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##AgtsAbnd(benchmark::State& state) {                                                                      \
    const Load l = load(state.range(0));                                                                              \
    int32_t e;                                                                                                        \
    for (auto _ : state) benchmark::DoNotOptimize(P##AgtsAbnd(CDUR, l.crte, ITVL, TLCE, TGAB, &e));                   \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##FracPerf(benchmark::State& state) {                                                                      \
    const Load l = load(state.range(0));                                                                              \
    double o[12];                                                                                                     \
    int32_t e;                                                                                                        \
    for (auto _ : state) {                                                                                            \
        P##FracPerf(CDUR, l.crte, ITVL, TLCE, TGTM, l.agents - 0.5, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],  \
                     &o[7], &o[8], &o[9], &o[10], &o[11], &e);                                                        \
        benchmark::DoNotOptimize(o);                                                                                  \
    }                                                                                                                 \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##FracAgtsSlvl(benchmark::State& state) {                                                                  \
    const Load l = load(state.range(0));                                                                              \
    int32_t e;                                                                                                        \
    for (auto _ : state) benchmark::DoNotOptimize(P##FracAgtsSlvl(CDUR, l.crte, ITVL, TLCE, TGPC, TGTM, &e));         \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##FracAgtsAbnd(benchmark::State& state) {                                                                  \
    const Load l = load(state.range(0));                                                                              \
    int32_t e;                                                                                                        \
    for (auto _ : state) benchmark::DoNotOptimize(P##FracAgtsAbnd(CDUR, l.crte, ITVL, TLCE, TGAB, &e));               \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##ShrkPerf(benchmark::State& state) {                                                                      \
    const Load l = load(state.range(0));                                                                              \
    double o[12];                                                                                                     \
    int32_t e;                                                                                                        \
    for (auto _ : state) {                                                                                            \
        P##ShrkPerf(CDUR, l.crte, ITVL, TLCE, TGTM, l.agents, UMPH, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],  \
                     &o[7], &o[8], &o[9], &o[10], &o[11], &e);                                                        \
        benchmark::DoNotOptimize(o);                                                                                  \
    }                                                                                                                 \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##ShrkAgtsSlvl(benchmark::State& state) {                                                                  \
    const Load l = load(state.range(0));                                                                              \
    int32_t e;                                                                                                        \
    for (auto _ : state) benchmark::DoNotOptimize(P##ShrkAgtsSlvl(CDUR, l.crte, ITVL, TLCE, TGPC, TGTM, UMPH, &e));   \
}                                                                                                                     \
                                                                                                                      \
void BM_##P##ShrkAgtsAbnd(benchmark::State& state) {                                                                  \
    const Load l = load(state.range(0));                                                                              \
    int32_t e;                                                                                                        \
    for (auto _ : state) benchmark::DoNotOptimize(P##ShrkAgtsAbnd(CDUR, l.crte, ITVL, TLCE, TGAB, UMPH, &e));         \
}

// Each expansion defines nine benchmarks for one prefix: the whole, Frac and Shrk forms of the
// record, of the service-level search and of the abandonment search. The record forms write twelve
// doubles and a code, and DoNotOptimize on the whole array keeps the call from being dropped.
KELN_ABANDONMENT_BENCHMARKS(Nmkc)
KELN_ABANDONMENT_BENCHMARKS(Erla)

#define KELN_LOADS ->Arg(20)->Arg(200)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(20000)->Arg(200000)->Arg(1000000)
BENCHMARK(BM_NmkcPerf) KELN_LOADS;
// Registration alternates the two families export by export, so each Nmkc benchmark is listed
// beside its Erlang A counterpart. KELN_LOADS runs each one at eight loads, from 20 to 1,000,000
// erlangs, which is 200 to 10^7 calls an interval.
BENCHMARK(BM_ErlaPerf) KELN_LOADS;
// The searches receive only traffic and targets, not l.agents, yet load() still runs its ErlaAgsl
// search once before timing starts.
BENCHMARK(BM_NmkcAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_ErlaAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_NmkcAgtsAbnd) KELN_LOADS;
BENCHMARK(BM_ErlaAgtsAbnd) KELN_LOADS;
// The Frac exports: the records are taken at l.agents - 0.5, and the searches take the same
// targets as their whole-agent forms.
BENCHMARK(BM_NmkcFracPerf) KELN_LOADS;
BENCHMARK(BM_ErlaFracPerf) KELN_LOADS;
BENCHMARK(BM_NmkcFracAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_ErlaFracAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_NmkcFracAgtsAbnd) KELN_LOADS;
BENCHMARK(BM_ErlaFracAgtsAbnd) KELN_LOADS;
// The Shrk exports pass UMPH after the agent count in the records and after the targets in the
// searches.
BENCHMARK(BM_NmkcShrkPerf) KELN_LOADS;
BENCHMARK(BM_ErlaShrkPerf) KELN_LOADS;
BENCHMARK(BM_NmkcShrkAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_ErlaShrkAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_NmkcShrkAgtsAbnd) KELN_LOADS;
// The last registration, made like the others through BENCHMARK's static registration at start-up,
// while the anonymous namespace keeps these functions local to this file.
BENCHMARK(BM_ErlaShrkAgtsAbnd) KELN_LOADS;

}  // namespace
