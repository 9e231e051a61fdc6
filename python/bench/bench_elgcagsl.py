"""ElgcAgsl over many rows from Python against the same loop in C.

    /usr/bin/python3 python/bench/bench_elgcagsl.py BUILD [ROWS [REPEATS]]

BUILD is a build tree with the package staged (BUILD/python/keln) and keln_c_loop built; ROWS 10^6 and the
best of REPEATS 5 runs by default. Both compute the same agents (the sums must agree); the figure is the
ratio of the best times, array arguments in Python against arrays in C, and the same with the constant
arguments given as scalars (broadcast). The three are run in turns.
"""
import subprocess
import sys
import time
from pathlib import Path

build = Path(sys.argv[1]).resolve()
rows = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 5
sys.path.insert(0, str(build / "python"))

import numpy as np  # noqa: E402

import keln  # noqa: E402



def c_loop():
    out = subprocess.run([build / "python" / "keln_c_loop", str(rows), "1"], check=True, capture_output=True,
                         text=True).stdout.split()
    return float(out[0]), int(out[1])


i = np.arange(rows)
cdur = 180.0 + (i % 7) * 20.0
crte = 20.0 + (i * 7919) % 2000
arrays = dict(CDUR=cdur, CRTE=crte, ITVL=np.full(rows, 1800.0), TGPC=np.full(rows, 80.0), TGTM=np.full(rows, 20.0))
scalars = dict(CDUR=cdur, CRTE=crte, ITVL=1800, TGPC=80, TGTM=20)


def python(args):
    start = time.perf_counter()
    agents = keln.ElgcAgsl(**args)
    return time.perf_counter() - start, int(agents.sum(dtype=np.int64))


# Taken in turns, so that the load of a shared machine falls on all three alike.
runs = {"c": [], "arrays": [], "scalars": []}
for _ in range(repeats):
    for what, run in (("c", c_loop), ("arrays", lambda: python(arrays)), ("scalars", lambda: python(scalars))):
        runs[what].append(run())
if len({total for times in runs.values() for _, total in times}) != 1:
    sys.exit("bench_elgcagsl: Python and C computed different agents")
c_time, py_arrays, py_scalars = (min(t for t, _ in runs[w]) for w in ("c", "arrays", "scalars"))
print(f"ElgcAgsl, {rows:,} rows, best of {repeats}")
print(f"  C loop              {c_time:.3f} s  ({c_time / rows * 1e9:.0f} ns a row)")
print(f"  keln, five arrays   {py_arrays:.3f} s  ({py_arrays / c_time:.2f} x the C loop)")
print(f"  keln, three scalars {py_scalars:.3f} s  ({py_scalars / c_time:.2f} x the C loop)")
