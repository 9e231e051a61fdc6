/* Calls keln01 from C99 through the public header alone: a C compiler accepts the header, and doubles,
** 32-bit integers and output pointers cross the interface the way a C caller lays them out. */
#include <math.h>
#include <stdio.h>

#include "keln01.h"

static int failures;

static void check(int ok, const char* what) {
    if (!ok) {
        ++failures;
        fprintf(stderr, "FAILED: %s\n", what);
    }
}

static int near(double a, double b, double tol) { return fabs(a - b) <= tol; }

int main(void) {
    /* 20 erlangs offered: 200 calls of 180 s in 1800 s. */
    int32_t e = -1;
    double sl = ElgcSvcLevel(180.0, 200.0, 1800.0, 20.0, 25, &e);
    check(e == KELN_OK, "ElgcSvcLevel writes OK into its error output");
    check(near(sl, 88.0027, 0.01), "ElgcSvcLevel with 25 agents is about 88.00 %");

    check(KelnVerMajor(0) == 8 && KelnVerMajor(-1) == 8, "KelnVerMajor is 8 whatever K");
    check(KelnVerMinor(12345) == 0, "KelnVerMinor is 0");
    check(KelnChangeLevel(0) == 507, "KelnChangeLevel is 507");
    check(ElgcAgsl(180.0, 200.0, 1800.0, 80.0, 20.0) == 24, "ElgcAgsl for 80 % within 20 s is 24 agents");

    /* Nine double outputs and an integer output after five by-value arguments: any slip in argument
    ** order or width shows here. */
    {
        double elgs = -1, cofu = -1, cutl = -1, cimd = -1, cslv = -1, clte = -1, atme = -1, dlay = -1, qsze = -1;
        int32_t ecde = -1;
        ElgcPerf(180.0, 200.0, 1800.0, 20.0, 25, &elgs, &cofu, &cutl, &cimd, &cslv, &clte, &atme, &dlay, &qsze,
                 &ecde);
        check(ecde == KELN_OK, "ElgcPerf reports OK");
        check(near(elgs, 20.0, 1e-9), "ElgcPerf traffic is 20 erlangs");
        check(near(cslv, sl, 1e-9), "ElgcPerf service level equals ElgcSvcLevel");
        check(near(cimd, 79.0897, 0.01), "ElgcPerf answers about 79.09 % immediately");
        check(near(atme, 7.5277, 0.01), "ElgcPerf average answer time is about 7.53 s");
    }

    /* A failure comes back as a negative number, never as NaN. */
    check(ElgcSlvl(-180.0, 200.0, 1800.0, 20.0, 25) == -(double)KELN_INVALID_INPUT,
          "ElgcSlvl with a negative call duration returns -3");

    /* The stub leaves the caller's outputs alone. */
    {
        int32_t rcde = 77, ecde = 88;
        check(ElgcAgtsSlvlLmts(10, 30, 50.0, 90.0, 180.0, 200.0, 1800.0, 80.0, 20.0, &rcde, &ecde) == -999,
              "ElgcAgtsSlvlLmts returns -999");
        check(rcde == 77 && ecde == 88, "ElgcAgtsSlvlLmts writes neither RCDE nor ECDE");
    }

    if (failures) {
        fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    printf("keln01 called from C: all checks passed\n");
    return 0;
}
