/* The first program of the user guide: keln01 from C. Build it against an installed keln01 with
**   cc example.c $(pkg-config --cflags --libs keln01) -o example
*/
#include <stdio.h>

#include "keln01.h"

int main(void) {
    /* 200 calls of 180 s in half an hour (1800 s), answered within 20 s. */
    int32_t code;
    double level = ElgcSvcLevel(180, 200, 1800, 20, 24, &code);
    printf("24 agents answer %.1f %% of calls within 20 s (%s)\n", level, keln_code_text(code));

    int32_t agents = ElgcAgsl(180, 200, 1800, 80, 20);
    printf("80 %% within 20 s needs %d agents\n", agents);

    double fractional = ElgcFracAgsl(180, 200, 1800, 80, 20);
    printf("or %.1f fractional agents\n", fractional);

    /* A short-form function returns minus the error code when it fails. */
    double bad = ElgcSlvl(180, 200, 1800, 20, 20);
    if (bad < 0) printf("20 agents: %s\n", keln_code_text((int32_t)-bad));
    return 0;
}
