// Erlang C exports at 20, 200, 2,000, 20,000, 200,000 and 1,000,000 erlangs (calls of 180 s, 1,800 s intervals,
// 20 s target, 80 % service level), called through the public header as any caller calls them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "keln01.h"

namespace {

struct Load {
    double crte;
    int32_t agents;  // the whole-agent answer for 80 % in 20 s, so the measures are taken where planners look
};

Load load(int64_t erlangs) {
    const double crte = static_cast<double>(erlangs) * 1800 / 180;
    return {crte, ElgcAgsl(180, crte, 1800, 80, 20)};
}

void BM_ElgcPerf(benchmark::State& state) {
    const Load l = load(state.range(0));
    double o[9];
    int32_t e;
    for (auto _ : state) {
        ElgcPerf(180, l.crte, 1800, 20, l.agents, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
        benchmark::DoNotOptimize(o);
    }
}

void BM_ElgcSvcLevel(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgcSvcLevel(180, l.crte, 1800, 20, l.agents, &e));
}

void BM_ElgcAgtsSlvl(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgcAgtsSlvl(180, l.crte, 1800, 80, 20, &e));
}

void BM_ElgcFracPerf(benchmark::State& state) {
    const Load l = load(state.range(0));
    double o[9];
    int32_t e;
    for (auto _ : state) {
        ElgcFracPerf(180, l.crte, 1800, 20, l.agents - 0.5, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &e);
        benchmark::DoNotOptimize(o);
    }
}

void BM_ElgcFracAgtsSlvl(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgcFracAgtsSlvl(180, l.crte, 1800, 80, 20, &e));
}

void BM_ElgcShrkAgtsSlvl(benchmark::State& state) {
    const Load l = load(state.range(0));
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgcShrkAgtsSlvl(180, l.crte, 1800, 80, 20, 6, &e));
}

// The cost of the boundary alone: an idle queue answers after the input checks, inside the shield.
void BM_BoundaryOfAnIdleQueue(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgcSvcLevel(180, 0, 1800, 20, 5, &e));
}

#define KELN_LOADS ->Arg(20)->Arg(200)->Arg(2000)->Arg(20000)->Arg(200000)->Arg(1000000)
BENCHMARK(BM_ElgcPerf) KELN_LOADS;
BENCHMARK(BM_ElgcSvcLevel) KELN_LOADS;
BENCHMARK(BM_ElgcAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_ElgcFracPerf) KELN_LOADS;
BENCHMARK(BM_ElgcFracAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_ElgcShrkAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_BoundaryOfAnIdleQueue);

}  // namespace
