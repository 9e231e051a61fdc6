/* Built against an installed keln01, with CMake and with pkg-config: the header, the library and the
** run-time link must all be found. Expected values: the README's first example (20 erlangs of 180 s calls,
** 80 % within 20 s needs 24 agents; 25 agents answer 88.0 % within 20 s). */
#include <math.h>
#include <stdio.h>

#include "keln01.h"

int main(void) {
    int32_t e = -1;
    int32_t agents = ElgcAgsl(180, 200, 1800, 80, 20);
    double sl = ElgcSvcLevel(180, 200, 1800, 20, 25, &e);
    printf("agents %d, service level %.1f, code %d, version %d\n", (int)agents, sl, (int)e, (int)KelnVerMajor(0));
    return agents == 24 && e == KELN_OK && fabs(sl - 88.0) < 0.05 && KelnVerMajor(0) == 8 ? 0 : 1;
}
