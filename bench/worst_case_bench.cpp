// The slowest whole-agent searches found at absurd traffic (a typo in a spreadsheet cell: 10^8 to 2*10^9
// erlangs) and extreme targets, each called through the public header. Calls of 180 s over 1,800 s intervals;
// the argument is the traffic in erlangs, and the counts these calls answer still fit in 32 bits.
// Then the slowest single calls a sweep of hostile values found (extremes of every argument, one call each).
#include <benchmark/benchmark.h>

#include <cstdint>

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

// A full performance record's outputs, for the record exports below.
struct Outputs {
    double o[12];
    int32_t code;
};

struct Hostile {
    const char* name;
    double (*call)();
};

// The share abandoned within `target` seconds of a Nomek-C record of 180 s calls: `agts` agents at `crte` calls
// an interval of `itvl` seconds, patience `tlce` seconds.
double abandoned_within(double crte, double itvl, double tlce, double target, int32_t agts) {
    double o[12];
    int32_t e;
    NmkcPerf(180, crte, itvl, tlce, target, agts, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
             &o[9], &o[10], &o[11], &e);
    return o[7];
}
// 10^6 agents at 1.001*10^6 erlangs, patience 10^5 s.
double long_run_abandoned_within(double target) { return abandoned_within(1.001e6, 180, 1e5, target, 1000000); }

const Hostile kHostile[] = {
    // Patience of 30 years before one agent, and a target of 1e-300 s: the queue outgrows every bound.
    {"NmkcLate_EndlessPatience", [] { return NmkcLate(10000, 1e9, 2.1e9, 1e9, 1e-300, 1); }},
    // 10^6 agents at 10^6 erlangs with patience of 10^6 s: the queue spreads over 7*10^4 states each way.
    {"NmkcLate_LongRun", [] { return NmkcLate(180, 1e6, 180, 1e6, 1800, 1000000); }},
    {"NmkcAgtsAbnd_OneE-300Percent", [] {
         int32_t e;
         return static_cast<double>(NmkcAgtsAbnd(1e9, 2.1e9, 1e9, 2.1e9, 1e-300, &e));
     }},
    {"NmkcFracAgab_OneE-300Percent", [] { return NmkcFracAgab(1e9, 2.1e9, 1e9, 2.1e9, 1e-300); }},
    // 10^6 agents at 1.001*10^6 erlangs with patience of 10^5 s: a tenth of a percent abandon, over a queue of
    // 3*10^5 states; with a target of 1,800 s every abandonment weight is a geometric series, with 100 s the
    // Poisson weights of the completions by the target fall within the run, and only their window is walked.
    {"NmkcPerf_LongRunOverload", [] { return long_run_abandoned_within(1800); }},
    {"NmkcPerf_LongRunTargetInside", [] { return long_run_abandoned_within(100); }},
    // 10^8 agents at 1.0002*10^8 erlangs with patience of 9,000 s: a queue whose weight spreads over 10^6
    // states, the completions by a target of 1.8 s at its peak.
    {"NmkcPerf_MillionStatesTargetInside",
     [] { return abandoned_within(1.0002e9, 1800, 9000, 1.8, 100000000); }},
    // 1.5*10^8 erlangs with patience of under 3 s against 190 s calls: most callers abandon, and the search
    // probes counts whose queue lies far above the completions by the target.
    {"NmkcAgtsSlvl_FleetingPatience", [] {
         int32_t e;
         return static_cast<double>(NmkcAgtsSlvl(190.646, 1.37494e9, 1800, 2.7644, 80, 1.00501, &e));
     }},
    // Patience beyond any wait, agents just above the traffic: 900 erlangs on 919.97 agents with patience of
    // 10^7 s, and 11.7 erlangs on 12 agents with patience of 1e300 s. Fractional records over five whole-agent
    // ones, each a series nearly X^r cut off by the load alone.
    {"NmkcFracAbnd_EndlessPatience", [] { return NmkcFracAbnd(180, 300, 60, 1e7, 919.9688268616961); }},
    {"NmkcFracAtme_PatienceNearTheLargestDouble",
     [] { return NmkcFracAtme(3.0243964631278257, 6952.536648501113, 1800, 1e300, 12); }},
    // A waiting room of 2^31 - 1 places before 20 agents at 2*10^7 erlangs.
    {"LqszPerf_HugeQueueFewAgents", [] {
         Outputs r;
         LqszPerf(20, 1e6, 1, 10000, 20, INT32_MAX, &r.o[0], &r.o[1], &r.o[2], &r.o[3], &r.o[4], &r.o[5], &r.o[6],
                  &r.o[7], &r.o[8], &r.o[9], &r.code);
         return r.o[4];
     }},
    // 2^31 - 1 agents and as many places, with a target as long as 2^31 - 1 service completions.
    {"LqszPerf_HugeQueueHugeTarget", [] {
         Outputs r;
         LqszPerf(1e6, 2.1e9, 1, 1e6, INT32_MAX, INT32_MAX, &r.o[0], &r.o[1], &r.o[2], &r.o[3], &r.o[4], &r.o[5],
                  &r.o[6], &r.o[7], &r.o[8], &r.o[9], &r.code);
         return r.o[4];
     }},
    // 10^8 + 1/2 agents and 10^8 places, a target of one service time.
    {"LqszFracPerf_HugeQueueHugeTarget", [] {
         Outputs r;
         LqszFracPerf(180, 2.1e9, 1, 180, 100000000.5, 100000000, &r.o[0], &r.o[1], &r.o[2], &r.o[3], &r.o[4],
                      &r.o[5], &r.o[6], &r.o[7], &r.o[8], &r.o[9], &r.code);
         return r.o[4];
     }},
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
    for (const Hostile& h : kHostile)
        benchmark::RegisterBenchmark(h.name,
                                     [call = h.call](benchmark::State& state) {
                                         for (auto _ : state) benchmark::DoNotOptimize(call());
                                     })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
