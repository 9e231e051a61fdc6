#!/usr/bin/env python3
"""Times every benchmark of the bench programs against two builds of libkeln01.so in one run, alternating
between them round by round so that both see the same machine, and prints the ratio new / old of each
benchmark's median CPU time.

    tools/bench_compare.py BENCH_DIR OLD_LIB_DIR NEW_LIB_DIR [--rounds N] [--filter REGEX]

The bench programs load libkeln01.so through their RUNPATH, which LD_LIBRARY_PATH overrides: the same
program runs against each library. Each library is first copied into a folder whose path has the same length
for both: the environment's size moves the stack, and that alone shifted some timings by up to 70 %.
Exit status 1 when any ratio exceeds --limit (default 1.05).
"""
import argparse
import json
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def run(program, libdir, bench_filter):
    env = dict(os.environ, LD_LIBRARY_PATH=libdir)
    out = subprocess.run([program, "--benchmark_format=json", f"--benchmark_filter={bench_filter}",
                          "--benchmark_min_time=0.05"], env=env, check=True, capture_output=True, text=True).stdout
    if not out.strip():  # no benchmark of this program matches the filter
        return {}
    return {b["name"]: b["cpu_time"] for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bench_dir")
    ap.add_argument("old_lib")
    ap.add_argument("new_lib")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--filter", default=".")
    ap.add_argument("--limit", type=float, default=1.05)
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="bench_compare_")
    libs = {}
    for side, src in (("old", a.old_lib), ("new", a.new_lib)):
        libs[side] = os.path.join(work, side)  # "old" and "new": paths of the same length
        os.mkdir(libs[side])
        for f in glob.glob(os.path.join(src, "libkeln01.so*")):
            shutil.copy(f, libs[side], follow_symlinks=True)
    programs = sorted(os.path.join(a.bench_dir, p) for p in os.listdir(a.bench_dir)
                      if p.endswith("_bench") and os.access(os.path.join(a.bench_dir, p), os.X_OK))
    worst = 0.0
    for program in programs:
        times = {"old": {}, "new": {}}
        for _ in range(a.rounds):
            for side, lib in libs.items():
                for name, t in run(program, lib, a.filter).items():
                    times[side].setdefault(name, []).append(t)
        for name in times["old"]:
            old, new = statistics.median(times["old"][name]), statistics.median(times["new"][name])
            ratio = new / old if old > 0 else 1.0
            worst = max(worst, ratio)
            flag = "  SLOWER" if ratio > a.limit else ""
            print(f"{os.path.basename(program):18s} {name:40s} {old:12.1f} {new:12.1f} ns  {ratio:5.3f}{flag}")
    shutil.rmtree(work)
    print(f"worst ratio {worst:.3f}")
    return 1 if worst > a.limit else 0


if __name__ == "__main__":
    sys.exit(main())
