// program_info.h -- the wizard's program information: name, description, version and build, ownership
// notice and splash delay, and the texts built from them. No user-interface toolkit; the version comes from
// the library's version exports, through the public header.
#ifndef KELN_WIZARD_SHELL_PROGRAM_INFO_H
#define KELN_WIZARD_SHELL_PROGRAM_INFO_H

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace keln::wiz {

struct TPROGINFO {
    std::string PRG_NAME;
    std::string PRG_DESC;
    int32_t PRG_CHANGELEVEL = 0;   // build number: the highest level among the program's modules
    int32_t PRG_VERMAJOR = 0;
    int32_t PRG_VERMINOR = 0;
    std::string PRG_COPYRIGHTCOMPANY;
    std::string PRG_COPYRIGHTYEAR;
    int32_t PRG_SPLASHDELAY = 0;   // milliseconds the splash window stays
    // keln01's own change level, which `keln version` prints; 0 when not known. The build number is the
    // highest level of all modules, so it differs from this one whenever the wizard changed last.
    int32_t LIBRARY_CHANGELEVEL = 0;
};

// A module of the program: the change level and date of its last change (0 where the date is not known).
struct ModuleVersion {
    const char* name;
    int32_t level;
    int32_t day;
    int32_t month;
    int32_t year;
};

// The modules the running program is made of: its own (the program module at level 508, 15 December 2017),
// then the keln01 it is linked to, at the change level that library reports (it exports no dates).
std::vector<ModuleVersion> ProgramModules();

// The highest change level among `modules`; 0 when there are none.
int32_t BuildNumber(std::span<const ModuleVersion> modules);

// The wizard's record: the version the library reports, the build number of `modules`.
TPROGINFO WizardProgramInfo(std::span<const ModuleVersion> modules);

// "Version 8.00, Build 508": the minor version always as two digits.
std::string VersionCaption(const TPROGINFO& info);
// "Copyright (C) 2017-2026 The Keln authors"
std::string OwnershipNotice(const TPROGINFO& info);
// Says where the build number comes from when the library's change level differs from it, so that the
// wizard's "Build 508" and `keln version`'s "change level 507" do not look like two versions of one thing:
// "Build 508 is the wizard's; the keln01 library is at change level 507". Empty when they agree, or the
// library's level is not known.
std::string BuildNote(const TPROGINFO& info);
// The main window's title: "Keln Wizard - Version 8.00, Build 508", followed by " (keln01 change level 507)"
// when the library's level differs from the build number.
std::string WindowCaption(const TPROGINFO& info);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_PROGRAM_INFO_H
