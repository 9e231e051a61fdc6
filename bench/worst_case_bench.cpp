// The slowest whole-agent searches found at absurd traffic (a typo in a spreadsheet cell: 10^8 to 2*10^9
// erlangs) and extreme targets, each called through the public header. Calls of 180 s over 1,800 s intervals;
// the argument is the traffic in erlangs, and the counts these calls answer still fit in 32 bits.
#include <benchmark/benchmark.h>

#include "keln01.h"

namespace {

struct WorstCase {
    const char* name;
    int32_t (*search)(double crte, int32_t* code);  // the call timed, at `crte` calls an interval
};

const WorstCase kWorstCases[] = {
    {"ElgcAgtsSlvl_AtOnePercent", [](double c, int32_t* e) { return ElgcAgtsSlvl(180, c, 1800, 1, 20, e); }},
    {"ElgcShrkAgtsSlvl", [](double c, int32_t* e) { return ElgcShrkAgtsSlvl(180, c, 1800, 80, 20, 30, e); }},
    {"ElgbAgtsLoss", [](double c, int32_t* e) { return ElgbAgtsLoss(180, c, 1800, 20, e); }},
    {"EbexAgtsAbnd_TinyTarget", [](double c, int32_t* e) { return EbexAgtsAbnd(180, c, 1800, 1, 0.001, e); }},
    {"NmkcAgtsAbnd_TinyTarget", [](double c, int32_t* e) { return NmkcAgtsAbnd(180, c, 1800, 120, 0.001, e); }},
    {"NmkcAgtsSlvl", [](double c, int32_t* e) { return NmkcAgtsSlvl(180, c, 1800, 120, 80, 20, e); }},
    {"LqszAgtsSlvl", [](double c, int32_t* e) { return LqszAgtsSlvl(180, c, 1800, 1, 20, 10, e); }},
    {"LwtmAgtsSlvl_AtOnePercent", [](double c, int32_t* e) { return LwtmAgtsSlvl(180, c, 1800, 1, 20, 60, e); }},
    {"LwtmAgtsLoss_TinyTarget", [](double c, int32_t* e) { return LwtmAgtsLoss(180, c, 1800, 0.001, 60, e); }},
};

const bool kRegistered = [] {
    for (const WorstCase& w : kWorstCases)
        benchmark::RegisterBenchmark(w.name,
                                     [search = w.search](benchmark::State& state) {
                                         const double crte = static_cast<double>(state.range(0)) * 10;
                                         int32_t e;
                                         for (auto _ : state) benchmark::DoNotOptimize(search(crte, &e));
                                     })
            ->Arg(100'000'000)
            ->Arg(1'000'000'000)
            ->Arg(2'000'000'000)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
