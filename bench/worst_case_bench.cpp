// The slowest whole-agent searches found at absurd traffic (a typo in a spreadsheet cell: 10^8 to 2*10^9
// erlangs) and extreme targets, each called through the public header. Calls of 180 s over 1,800 s intervals;
// the argument is the traffic in erlangs, and the counts these calls answer still fit in 32 bits.
#include <benchmark/benchmark.h>

#include "keln01.h"

namespace {

double rate(const benchmark::State& state) { return static_cast<double>(state.range(0)) * 10; }

void BM_ElgcAgtsSlvl_AtOnePercent(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgcAgtsSlvl(180, rate(state), 1800, 1, 20, &e));
}

void BM_ElgcShrkAgtsSlvl(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgcShrkAgtsSlvl(180, rate(state), 1800, 80, 20, 30, &e));
}

void BM_ElgbAgtsLoss(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(ElgbAgtsLoss(180, rate(state), 1800, 20, &e));
}

void BM_EbexAgtsAbnd_TinyTarget(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(EbexAgtsAbnd(180, rate(state), 1800, 1, 0.001, &e));
}

void BM_NmkcAgtsAbnd_TinyTarget(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(NmkcAgtsAbnd(180, rate(state), 1800, 120, 0.001, &e));
}

void BM_NmkcAgtsSlvl(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(NmkcAgtsSlvl(180, rate(state), 1800, 120, 80, 20, &e));
}

void BM_LqszAgtsSlvl(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(LqszAgtsSlvl(180, rate(state), 1800, 1, 20, 10, &e));
}

void BM_LwtmAgtsSlvl_AtOnePercent(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(LwtmAgtsSlvl(180, rate(state), 1800, 1, 20, 60, &e));
}

void BM_LwtmAgtsLoss_TinyTarget(benchmark::State& state) {
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(LwtmAgtsLoss(180, rate(state), 1800, 0.001, 60, &e));
}

}  // namespace

#define KELN_ABSURD ->Arg(100'000'000)->Arg(1'000'000'000)->Arg(2'000'000'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ElgcAgtsSlvl_AtOnePercent) KELN_ABSURD;
BENCHMARK(BM_ElgcShrkAgtsSlvl) KELN_ABSURD;
BENCHMARK(BM_ElgbAgtsLoss) KELN_ABSURD;
BENCHMARK(BM_EbexAgtsAbnd_TinyTarget) KELN_ABSURD;
BENCHMARK(BM_NmkcAgtsAbnd_TinyTarget) KELN_ABSURD;
BENCHMARK(BM_NmkcAgtsSlvl) KELN_ABSURD;
BENCHMARK(BM_LqszAgtsSlvl) KELN_ABSURD;
BENCHMARK(BM_LwtmAgtsSlvl_AtOnePercent) KELN_ABSURD;
BENCHMARK(BM_LwtmAgtsLoss_TinyTarget) KELN_ABSURD;
