/*
 * Builds the module registry: VerReg appends an entry or raises an existing one, matching names
 * case-insensitively, and VerStat scans entries 1..VERN for the highest level.
 */
#include "frame/registry.h"

#include <cstring>

#include "numerics/numerics.h"

namespace keln {

void VerReg(VersionRegistry& reg, const char* name, int32_t level, int32_t day, int32_t month, int32_t year) {
    char cut[MAXVERNAME + 1] = {};
    // A null name registers as empty; cut is zeroed and one byte longer than the copy, so it
    // always stays terminated.
    std::strncpy(cut, name ? name : "", MAXVERNAME);
    const ShortText key = Upper(cut);
    for (int32_t i = 1; i <= reg.VERN; ++i) {
        if (std::strcmp(Upper(reg.TAB[i].VERNME).s, key.s) != 0) continue;
        TVERSIONREC& e = reg.TAB[i];
        // An equal or lower level changes nothing: "abc" at 3, then "ABC" at 5, keeps the name
        // "abc" with level 5 and the new date.
        if (e.VERLVL >= level) return;
        e.VERLVL = level;
        e.VERDAY = day;
        e.VERMTH = month;
        e.VERYR = year;
        return;
    }
    if (reg.VERN >= MAXTAB) return;
    TVERSIONREC& e = reg.TAB[++reg.VERN];
    std::memcpy(e.VERNME, cut, sizeof cut);
    e.VERLVL = level;
    e.VERDAY = day;
    e.VERMTH = month;
    e.VERYR = year;
}

int32_t VerStat(const VersionRegistry& reg) {
    int32_t best = 0;
    for (int32_t i = 1; i <= reg.VERN; ++i)
        if (i == 1 || reg.TAB[i].VERLVL > best) best = reg.TAB[i].VERLVL;
    return best;
}

}  // namespace keln
