/*
 * Builds the wizard's program record from a list of module versions and turns that record into the
 * texts shown to the user. ProgramModules joins the wizard's fixed module rows with keln01 at the
 * level the library reports. BuildNumber takes the highest level, and WizardProgramInfo fills
 * TPROGINFO from it and from the library's version exports. The caption functions read only that
 * record. BuildNote and WindowCaption share LevelsDiffer, so the note and the title's suffix
 * appear under the same condition.
 */
#include "shell/program_info.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "keln01.h"

namespace keln::wiz {

namespace {

// The program's own modules. A module changed again gets a higher level and a new date in its row; the
// build number follows the highest row.
constexpr ModuleVersion kWizardModules[] = {
    {"kelnwiz", 508, 15, 12, 2017},
};

}  // namespace

std::vector<ModuleVersion> ProgramModules() {
    std::vector<ModuleVersion> modules(std::begin(kWizardModules), std::end(kWizardModules));
    // keln01 goes last with all date fields 0, because the library reports only its change level.
    modules.push_back({"keln01", KelnChangeLevel(0), 0, 0, 0});
    return modules;
}

int32_t BuildNumber(std::span<const ModuleVersion> modules) {
    int32_t best = 0;
    // Starting from 0 means an empty span gives 0, and so do levels that are all negative.
    for (const ModuleVersion& m : modules) best = std::max(best, m.level);
    return best;
}

TPROGINFO WizardProgramInfo(std::span<const ModuleVersion> modules) {
    TPROGINFO p;
    p.PRG_NAME = "Keln Wizard";
    p.PRG_DESC = "Queueing calculation library";
    p.PRG_CHANGELEVEL = BuildNumber(modules);
    p.PRG_VERMAJOR = KelnVerMajor(0);
    p.PRG_VERMINOR = KelnVerMinor(0);
    p.PRG_COPYRIGHTCOMPANY = "The Keln authors";
    p.PRG_COPYRIGHTYEAR = "2017-2026";
    p.PRG_SPLASHDELAY = 2000;
    // If several rows are named keln01, the last one's level wins; with none, LIBRARY_CHANGELEVEL
    // stays 0, which LevelsDiffer reads as unknown.
    for (const ModuleVersion& m : modules)
        if (std::string_view(m.name) == "keln01") p.LIBRARY_CHANGELEVEL = m.level;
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

namespace {

bool LevelsDiffer(const TPROGINFO& info) {
    // A library level of 0 counts as unknown, never as a difference.
    return info.LIBRARY_CHANGELEVEL != 0 && info.LIBRARY_CHANGELEVEL != info.PRG_CHANGELEVEL;
}

}  // namespace

std::string BuildNote(const TPROGINFO& info) {
    if (!LevelsDiffer(info)) return {};
    return "Build " + std::to_string(info.PRG_CHANGELEVEL) +
           " is the wizard's; the keln01 library is at change level " + std::to_string(info.LIBRARY_CHANGELEVEL);
}

std::string WindowCaption(const TPROGINFO& info) {
    std::string caption = info.PRG_NAME + " - " + VersionCaption(info);
    if (LevelsDiffer(info)) caption += " (keln01 change level " + std::to_string(info.LIBRARY_CHANGELEVEL) + ")";
    return caption;
}

}  // namespace keln::wiz
