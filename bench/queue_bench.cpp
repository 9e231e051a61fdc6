// Agent searches of the limited-queue and maximum-wait models, whole, fractional and with shrinkage, at 20,
// 200, 2,000 and 20,000 erlangs (calls of 180 s, 1,800 s intervals), called through the public header: 80 %
// within 20 s or at most 2 % lost, ten waiting places or a 60 s maximum wait, 6 unaccounted minutes an hour.
#include <benchmark/benchmark.h>

#include "keln01.h"

namespace {

constexpr int32_t MXQZ = 10;
constexpr double MXWT = 60, UMPH = 6;

double calls(const benchmark::State& state) { return static_cast<double>(state.range(0)) * 1800 / 180; }

// One benchmark per search: the export is called with the state's traffic and the targets above.
#define KELN_SEARCH_BENCH(name, call)                           \
    void BM_##name(benchmark::State& state) {                   \
        const double crte = calls(state);                       \
        int32_t e;                                              \
        for (auto _ : state) benchmark::DoNotOptimize(call);    \
        if (e != KELN_OK) state.SkipWithError("search failed"); \
    }                                                           \
    BENCHMARK(BM_##name)->Arg(20)->Arg(200)->Arg(2000)->Arg(20000)->Arg(200000)->Arg(1000000);

KELN_SEARCH_BENCH(LqszAgtsSlvl, LqszAgtsSlvl(180, crte, 1800, 80, 20, MXQZ, &e))
KELN_SEARCH_BENCH(LqszAgtsLoss, LqszAgtsLoss(180, crte, 1800, 2, MXQZ, &e))
KELN_SEARCH_BENCH(LqszFracAgtsSlvl, LqszFracAgtsSlvl(180, crte, 1800, 80, 20, MXQZ, &e))
KELN_SEARCH_BENCH(LqszFracAgtsLoss, LqszFracAgtsLoss(180, crte, 1800, 2, MXQZ, &e))
KELN_SEARCH_BENCH(LqszShrkAgtsSlvl, LqszShrkAgtsSlvl(180, crte, 1800, 80, 20, UMPH, MXQZ, &e))
KELN_SEARCH_BENCH(LqszShrkAgtsLoss, LqszShrkAgtsLoss(180, crte, 1800, 2, UMPH, MXQZ, &e))
KELN_SEARCH_BENCH(LwtmAgtsSlvl, LwtmAgtsSlvl(180, crte, 1800, 80, 20, MXWT, &e))
KELN_SEARCH_BENCH(LwtmAgtsLoss, LwtmAgtsLoss(180, crte, 1800, 2, MXWT, &e))
KELN_SEARCH_BENCH(LwtmFracAgtsSlvl, LwtmFracAgtsSlvl(180, crte, 1800, 80, 20, MXWT, &e))
KELN_SEARCH_BENCH(LwtmFracAgtsLoss, LwtmFracAgtsLoss(180, crte, 1800, 2, MXWT, &e))
KELN_SEARCH_BENCH(LwtmShrkAgtsSlvl, LwtmShrkAgtsSlvl(180, crte, 1800, 80, 20, UMPH, MXWT, &e))
KELN_SEARCH_BENCH(LwtmShrkAgtsLoss, LwtmShrkAgtsLoss(180, crte, 1800, 2, UMPH, MXWT, &e))

}  // namespace
