/* The C loop that the package's array call is measured against: ElgcAgsl over n rows of a forecast held in
** arrays, one call per row, as a C caller of libkeln01.so writes it. The rows are the ones
** python/bench/bench_elgcagsl.py builds (handle times of 180 to 300 s, 20 to 2,019 calls per half hour,
** 80 % in 20 s), so both runs compute the same agents; the checksum shows it.
**
** usage: keln_c_loop ROWS REPEATS -> the best time of REPEATS runs in seconds, and the sum of the agents */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "keln01.h"

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: keln_c_loop ROWS REPEATS\n");
        return 2;
    }
    const long n = atol(argv[1]), repeats = atol(argv[2]);
    if (n <= 0 || repeats <= 0) {
        fprintf(stderr, "keln_c_loop: ROWS and REPEATS must be above 0\n");
        return 2;
    }
    double *cdur = malloc(sizeof *cdur * (size_t)n), *crte = malloc(sizeof *crte * (size_t)n),
           *itvl = malloc(sizeof *itvl * (size_t)n), *tgpc = malloc(sizeof *tgpc * (size_t)n),
           *tgtm = malloc(sizeof *tgtm * (size_t)n);
    int32_t* agents = malloc(sizeof *agents * (size_t)n);
    if (!cdur || !crte || !itvl || !tgpc || !tgtm || !agents) {
        fprintf(stderr, "keln_c_loop: out of memory\n");
        return 1;
    }
    for (long i = 0; i < n; ++i) {
        cdur[i] = 180.0 + (double)(i % 7) * 20.0;
        crte[i] = 20.0 + (double)(((int64_t)i * 7919) % 2000);
        itvl[i] = 1800.0;
        tgpc[i] = 80.0;
        tgtm[i] = 20.0;
    }
    double best = 1e300;
    int64_t sum = 0;
    for (long r = 0; r < repeats; ++r) {
        const double start = now();
        for (long i = 0; i < n; ++i) agents[i] = ElgcAgsl(cdur[i], crte[i], itvl[i], tgpc[i], tgtm[i]);
        const double t = now() - start;
        if (t < best) best = t;
        sum = 0;
        for (long i = 0; i < n; ++i) sum += agents[i];
    }
    printf("%.6f %lld\n", best, (long long)sum);
    return 0;
}
