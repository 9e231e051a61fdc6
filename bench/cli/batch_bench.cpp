// keln batch over an interval plan held in memory: rows per second of the whole path (CSV parsing,
// argument checks, the library call, status and CSV writing). ElgcAgsl at 20 erlangs is a typical
// staffing row: 180 s calls, 200 calls per 1800 s interval, 80 % answered within 20 s.
#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli.h"

namespace {

// Counts what is written and keeps none of it, so the sink costs nothing and holds no memory.
class CountingSink : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
};

std::string Plan(long rows) {
    std::string csv = "interval,CDUR,CRTE,ITVL,TGPC,TGTM\n";
    for (long i = 0; i < rows; ++i) csv += "i" + std::to_string(i % 48) + ",180,200,1800,80,20\n";
    return csv;
}

void BM_BatchElgcAgsl20Erlangs(benchmark::State& state) {
    const long rows = state.range(0);
    const std::string csv = Plan(rows);
    const std::vector<std::string> args = {"batch", "ElgcAgsl"};
    for (auto _ : state) {
        std::istringstream in(csv);
        CountingSink sink;
        std::ostream out(&sink);
        std::ostringstream err;
        int status = keln::cli::Run(args, {in, out, err});
        if (status != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BatchElgcAgsl20Erlangs)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
