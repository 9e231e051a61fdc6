// program_info.h -- the wizard's program information: name, description, version and build, ownership
// notice and splash delay, and the texts built from them. No user-interface toolkit.
#ifndef KELN_WIZARD_SHELL_PROGRAM_INFO_H
#define KELN_WIZARD_SHELL_PROGRAM_INFO_H

#include <cstdint>
#include <string>

namespace keln {
struct VersionRegistry;
}

namespace keln::wiz {

struct TPROGINFO {
    std::string PRG_NAME;
    std::string PRG_DESC;
    int32_t PRG_CHANGELEVEL = 0;   // build number: the highest level in the program's version registry
    int32_t PRG_VERMAJOR = 0;
    int32_t PRG_VERMINOR = 0;
    std::string PRG_COPYRIGHTCOMPANY;
    std::string PRG_COPYRIGHTYEAR;
    int32_t PRG_SPLASHDELAY = 0;   // milliseconds the splash window stays
};

// Records the wizard's own modules in `reg` (the program module at level 508, 15 December 2017).
void RegisterWizardModules(VersionRegistry& reg);

// The wizard's record, its build number taken from `reg`.
TPROGINFO WizardProgramInfo(const VersionRegistry& reg);

// "Version 8.00, Build 508": the minor version always as two digits.
std::string VersionCaption(const TPROGINFO& info);
// "Copyright (C) 2017-2026 The Keln authors"
std::string OwnershipNotice(const TPROGINFO& info);
// The main window's title: "Keln Wizard - Version 8.00, Build 508".
std::string WindowCaption(const TPROGINFO& info);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_PROGRAM_INFO_H
