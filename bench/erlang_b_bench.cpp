// Agent searches of Erlang B and the retry model at 20, 200, 2,000, 20,000, 200,000 and 1,000,000 erlangs
// (calls of 180 s in 1,800 s intervals; 1 % lost; 95 % answered within 3 attempts or 1 % abandoned, callers
// making 3 attempts on average; 6 unaccounted minutes an hour), called through the public header as any caller
// calls them.
#include <benchmark/benchmark.h>

#include "keln01.h"

namespace {

constexpr double CDUR = 180, ITVL = 1800, TGLS = 1, RABA = 3, TGPC = 95, TGAB = 1, UMPH = 6;
constexpr int32_t TGAT = 3;

double calls(const benchmark::State& state) { return static_cast<double>(state.range(0)) * ITVL / CDUR; }

// One benchmark per export: `search(crte, &code)` is the call timed.
template <class Search>
void run(benchmark::State& state, Search search) {
    const double crte = calls(state);
    int32_t e;
    for (auto _ : state) benchmark::DoNotOptimize(search(crte, &e));
    if (e != KELN_OK) state.SkipWithError("the search reported a code");
}

void BM_ElgbAgtsLoss(benchmark::State& s) { run(s, [](double c, int32_t* e) { return ElgbAgtsLoss(CDUR, c, ITVL, TGLS, e); }); }
void BM_ElgbFracAgtsLoss(benchmark::State& s) { run(s, [](double c, int32_t* e) { return ElgbFracAgtsLoss(CDUR, c, ITVL, TGLS, e); }); }
void BM_ElgbShrkAgtsLoss(benchmark::State& s) { run(s, [](double c, int32_t* e) { return ElgbShrkAgtsLoss(CDUR, c, ITVL, TGLS, UMPH, e); }); }
void BM_EbexAgtsSlvl(benchmark::State& s) { run(s, [](double c, int32_t* e) { return EbexAgtsSlvl(CDUR, c, ITVL, RABA, TGPC, TGAT, e); }); }
void BM_EbexFracAgtsSlvl(benchmark::State& s) { run(s, [](double c, int32_t* e) { return EbexFracAgtsSlvl(CDUR, c, ITVL, RABA, TGPC, TGAT, e); }); }
void BM_EbexShrkAgtsSlvl(benchmark::State& s) { run(s, [](double c, int32_t* e) { return EbexShrkAgtsSlvl(CDUR, c, ITVL, RABA, TGPC, TGAT, UMPH, e); }); }
void BM_EbexAgtsAbnd(benchmark::State& s) { run(s, [](double c, int32_t* e) { return EbexAgtsAbnd(CDUR, c, ITVL, RABA, TGAB, e); }); }
void BM_EbexFracAgtsAbnd(benchmark::State& s) { run(s, [](double c, int32_t* e) { return EbexFracAgtsAbnd(CDUR, c, ITVL, RABA, TGAB, e); }); }
void BM_EbexShrkAgtsAbnd(benchmark::State& s) { run(s, [](double c, int32_t* e) { return EbexShrkAgtsAbnd(CDUR, c, ITVL, RABA, TGAB, UMPH, e); }); }

#define KELN_LOADS ->Arg(20)->Arg(200)->Arg(2000)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ElgbAgtsLoss) KELN_LOADS;
BENCHMARK(BM_ElgbFracAgtsLoss) KELN_LOADS;
BENCHMARK(BM_ElgbShrkAgtsLoss) KELN_LOADS;
BENCHMARK(BM_EbexAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_EbexFracAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_EbexShrkAgtsSlvl) KELN_LOADS;
BENCHMARK(BM_EbexAgtsAbnd) KELN_LOADS;
BENCHMARK(BM_EbexFracAgtsAbnd) KELN_LOADS;
BENCHMARK(BM_EbexShrkAgtsAbnd) KELN_LOADS;

}  // namespace
