/* Calls keln01 from C99 through the public header alone: a C compiler accepts the header, and doubles,
** 32-bit integers and output pointers cross the interface the way a C caller lays them out. */
#include <math.h>
#include <stdio.h>
#include <string.h>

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

    /* The header's code texts: every row of the codes table gives its own text (a header left behind by an
    ** edit of the table, or a row's case sent to its neighbour's text, shows here), and values outside the
    ** table give a text that says so, never a null pointer. */
#define KELN_ERROR_CODE(name, value, text, meaning) \
    check(strcmp(keln_code_text(value), text) == 0, "keln_code_text(" #name ") is " #text);
#define KELN_LIMIT_CODE(name, value, text, meaning, error) \
    check(strcmp(keln_limit_text(value), text) == 0, "keln_limit_text(" #name ") is " #text);
#include "keln01_codes.def"
    {
        /* 0 is no error code's row but the limit codes' "no problem"; 7 the reverse. */
        static const struct {
            int32_t code;
            const char* error_text;
            const char* limit_text;
        } beyond[] = {
            {0, "OK", "No limit problem"},
            {7, "Unknown error code", "Maximum agents over maximum utilisation"},
            {8, "Unknown error code", "Unknown limit code"},
            {-2, "Unknown error code", "Unknown limit code"}, /* a negated result passed as it came */
            {999, "Unknown error code", "Unknown limit code"},
            {INT32_MIN, "Unknown error code", "Unknown limit code"},
            {INT32_MAX, "Unknown error code", "Unknown limit code"},
        };
        size_t i;
        for (i = 0; i < sizeof beyond / sizeof beyond[0]; ++i) {
            const char* e_text = keln_code_text(beyond[i].code);
            const char* l_text = keln_limit_text(beyond[i].code);
            if (strcmp(e_text, beyond[i].error_text) != 0 || strcmp(l_text, beyond[i].limit_text) != 0) {
                fprintf(stderr, "code %ld: \"%s\" and \"%s\"\n", (long)beyond[i].code, e_text, l_text);
                check(0, "keln_code_text and keln_limit_text beyond their rows");
            }
        }
    }
    /* A failing call's code, through the header alone, in the words a user sees. */
    check(strcmp(keln_code_text((int32_t)-ElgcSlvl(180.0, 200.0, 1800.0, 20.0, 20)), "Overloaded") == 0,
          "20 agents for 20 erlangs read as Overloaded");

    if (failures) {
        fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    printf("keln01 called from C: all checks passed\n");
    return 0;
}
