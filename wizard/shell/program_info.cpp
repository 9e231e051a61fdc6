#include "shell/program_info.h"

#include "frame/registry.h"

namespace keln::wiz {

void RegisterWizardModules(VersionRegistry& reg) { VerReg(reg, "kelnwiz", 508, 15, 12, 2017); }

TPROGINFO WizardProgramInfo(const VersionRegistry& reg) {
    TPROGINFO p;
    p.PRG_NAME = "Keln Wizard";
    p.PRG_DESC = "Queueing calculation library";
    p.PRG_CHANGELEVEL = VerStat(reg);
    p.PRG_VERMAJOR = 8;
    p.PRG_VERMINOR = 0;
    p.PRG_COPYRIGHTCOMPANY = "The Keln authors";
    p.PRG_COPYRIGHTYEAR = "2017-2026";
    p.PRG_SPLASHDELAY = 2000;
    return p;
}

std::string VersionCaption(const TPROGINFO& info) {
    // Two digits for any minor version: the last two characters of minor + 100.
    std::string minor = std::to_string(info.PRG_VERMINOR + 100);
    return "Version " + std::to_string(info.PRG_VERMAJOR) + "." + minor.substr(minor.size() - 2) + ", Build " +
           std::to_string(info.PRG_CHANGELEVEL);
}

std::string OwnershipNotice(const TPROGINFO& info) {
    return "Copyright (C) " + info.PRG_COPYRIGHTYEAR + " " + info.PRG_COPYRIGHTCOMPANY;
}

std::string WindowCaption(const TPROGINFO& info) { return info.PRG_NAME + " - " + VersionCaption(info); }

}  // namespace keln::wiz
