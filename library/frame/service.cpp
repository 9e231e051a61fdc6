// Loading, the version exports and the binding test.
#include <cstdio>

#include "frame/guard.h"
#include "frame/registry.h"
#include "keln01.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace keln {

namespace {

#define KELN_VERSION(major, minor)    \
    constexpr int32_t VERMAJOR = major; \
    constexpr int32_t VERMINOR = minor;
#include "keln01_version.def"

struct Loaded {
    VersionRegistry registry;
    ProgramInfo info{};

    Loaded() {
        // Every module of the library, with the change level and date of its last change.
#define KELN_MODULE(name, level, day, month, year) VerReg(registry, name, level, day, month, year);
#include "keln01_version.def"
        info = {VERMAJOR, VERMINOR, VerStat(registry)};
    }
};

// Filled by the loader before any export can be called, never written again.
const Loaded loaded;

}  // namespace

const VersionRegistry& library_registry() { return loaded.registry; }
const ProgramInfo& library_info() { return loaded.info; }

}  // namespace keln

extern "C" KELN_API int32_t KELN_CALL KelnVerMajor(int32_t) { return keln::library_info().PRG_VERMAJOR; }
extern "C" KELN_API int32_t KELN_CALL KelnVerMinor(int32_t) { return keln::library_info().PRG_VERMINOR; }
extern "C" KELN_API int32_t KELN_CALL KelnChangeLevel(int32_t) { return keln::library_info().PRG_CHANGELEVEL; }

extern "C" KELN_API int32_t KELN_CALL TestLong(void) {
    const int32_t major = keln::library_info().PRG_VERMAJOR;
    char text[64];
    std::snprintf(text, sizeof text, "TestLong returning %d", static_cast<int>(major));
#ifdef _WIN32
    MessageBoxA(nullptr, text, "Keln testing", MB_OK);
#else
    // No GUI dependency outside Windows: the same caption and text, on one line.
    std::fprintf(stderr, "Keln testing: %s\n", text);
#endif
    return major;
}
