/*
 * Builds the text of a catalogue entry's radio button from its export name plus its result
 * parameter's or description's short text, and maps a queue model to the main window's title.
 */
#include "catalogue/captions.h"

namespace keln::wiz {

std::string FunctionCaption(int32_t entry) {
    if (entry < 1 || entry > FDFN) return {};
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    // The result parameter's explanation takes precedence over the description.
    if (e.FDF_RESULTINDEX > 0) return e.FDF_EXTNAME + " - " + PRMTAB[e.FDF_RESULTINDEX].PRM_SHORT;
    if (e.FDF_DESCINDX > 0) return e.FDF_EXTNAME + " - " + DSCTAB[e.FDF_DESCINDX].DSC_SHORT;
    return e.FDF_EXTNAME + " (unknown)";
}

std::string ModelTitle(TQUEUEMODEL model) {
    switch (model) {
        case MODELGC: return "Basic Queued Calls (Erlang-C)";
        case MODELGB: return "Basic Lost Calls (Erlang-B)";
        case MODEBEX: return "Basic Retry (Erlang-B Extended)";
        case MODNMKC: return "Abandoned Calls (Nomek-C)";
        case MODLQSZ: return "Limited Queue Size";
        case MODLWTM: return "Overflow on Timeout";
        case MODRTRY: return "Advanced Retry Analysis";
        case MODERLA: return "Abandoned Calls (Erlang A)";
        // This includes MODELGD, MODGGAC and MODPOIS, which appear in QUEUEMODELTAB but have no
        // title here.
        default: return "invalid model";
    }
}

}  // namespace keln::wiz
