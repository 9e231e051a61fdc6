// The module registry: every module records its name, change level and date when the library loads, and the
// library's change level is the highest of them. Written only while loading; read-only afterwards.
#pragma once

#include <cstdint>

namespace keln {

inline constexpr int32_t MAXTAB = 300;
inline constexpr int32_t MAXVERNAME = 40;

struct TVERSIONREC {
    char VERNME[MAXVERNAME + 1] = {};
    int32_t VERLVL = 0;
    int32_t VERDAY = 0;
    int32_t VERMTH = 0;
    int32_t VERYR = 0;
};

// Entries 1..VERN are in use, in registration order; entry 0 is unused.
struct VersionRegistry {
    TVERSIONREC TAB[MAXTAB + 1];
    int32_t VERN = 0;
};

// Records a module. A name already present (ignoring letter case) keeps its entry and takes the new level and
// date only when the level is higher; a new name is appended as given, cut to 40 characters, unless the table
// is full, when the call is ignored.
void VerReg(VersionRegistry& reg, const char* name, int32_t level, int32_t day, int32_t month, int32_t year);

// The highest change level registered (that of the first entry holding it); 0 when the registry is empty.
int32_t VerStat(const VersionRegistry& reg);

struct ProgramInfo {
    int32_t PRG_VERMAJOR;
    int32_t PRG_VERMINOR;
    int32_t PRG_CHANGELEVEL;
};

// The library's registry and program information, filled once when the library is loaded.
const VersionRegistry& library_registry();
const ProgramInfo& library_info();

}  // namespace keln
