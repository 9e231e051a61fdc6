"""How fast keln.plan plans, on one core and through Dask: the figures behind "when Dask pays".

    /usr/bin/python3 python/bench/bench_plan.py BUILD [QUEUES [DAYS]]

BUILD is a build tree with the package staged (BUILD/python/keln). A forecast of QUEUES queues (100) of
DAYS days (7) of half-hour intervals, 20 to 400 calls an interval of 150 to 400 s, is planned for 80 % in
20 s with 30 % shrinkage, then with an ASA target as well (a search over performance records), then with
the abandoned-calls model (patience 120 s). Each plan is timed in memory (keln.plan: one core, the loop
without the GIL), by the clock and by the CPU time it took (the single-core rate, which the load of a shared
machine moves less), and through keln.dask.plan on the threaded scheduler with one and with all cores.
"""
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(sys.argv[1]).resolve() / "python"))
queues = int(sys.argv[2]) if len(sys.argv) > 2 else 100
days = int(sys.argv[3]) if len(sys.argv) > 3 else 7

import dask  # noqa: E402
import dask.dataframe as dd  # noqa: E402
import numpy as np  # noqa: E402
import pandas as pd  # noqa: E402

import keln  # noqa: E402
import keln.dask  # noqa: E402

rng = np.random.default_rng(1)
n = queues * days * 48
forecast = pd.DataFrame({"queue": np.repeat(np.arange(queues), days * 48), "interval": np.tile(np.arange(days * 48), queues),
                         "calls": rng.integers(20, 400, n).astype(float), "aht": rng.uniform(150, 400, n)})
cores = os.cpu_count() or 1
print(f"{queues} queues x {days} days of half hours = {n:,} intervals; {cores} cores")

for name, targets in (("80/20, 30 % shrinkage", dict(sl=(80, 20), shrinkage=30)),
                      ("80/20 and ASA 15 s", dict(sl=(80, 20), asa=15, shrinkage=30)),
                      ("80/20, patience 120 s", dict(sl=(80, 20), patience=120, shrinkage=30))):
    start, cpu = time.perf_counter(), time.process_time()
    expected = keln.plan(forecast, interval=1800, **targets)
    alone, cpu = time.perf_counter() - start, time.process_time() - cpu
    print(f"{name}:\n  keln.plan            {alone:6.2f} s  {n / alone:12,.0f} intervals/s"
          f"  ({n / cpu:,.0f} a second of CPU time)")
    ddf = dd.from_pandas(forecast, npartitions=4 * cores)
    for workers in sorted({1, cores}):
        with dask.config.set(scheduler="threads", num_workers=workers):
            start = time.perf_counter()
            got = keln.dask.plan(ddf, interval=1800, **targets).compute()
            took = time.perf_counter() - start
        assert got["agents"].equals(expected["agents"])
        print(f"  keln.dask, {workers} thread{'s' if workers > 1 else ' '}  {took:6.2f} s  {n / took:12,.0f} intervals/s")
