// executor.h -- runs a catalogue entry against keln01 with the values in the parameter slots.
//
// The by-value arguments come from their parameters' slots, the by-reference arguments are the slots
// themselves (the library writes the outputs straight into them), and the return value goes into the slot of
// the entry's result parameter. Nothing is checked here: the library reports bad input through its result
// and ECDE, and the calculator reads them back (calculator.h).
//
// The catalogue must have been built (keln::wiz::InitCatalogue) before anything here is used.
#ifndef KELN_WIZARD_CALCULATOR_EXECUTOR_H
#define KELN_WIZARD_CALCULATOR_EXECUTOR_H

#include <cstdint>

namespace keln::wiz {

enum class ExecuteResult {
    kRan,           // the export was called; its results are in the slots
    kNotAvailable,  // the entry's model is not built into this keln01: nothing was called or changed
    kNoEntry,       // no such entry (0 or beyond the catalogue): nothing was called or changed
};

ExecuteResult Execute(int32_t entry);

// What to tell the user about a run that did not happen: "not available in this build of keln01",
// "no such function"; empty after kRan.
const char* ExecuteResultText(ExecuteResult result);

// Whether Execute can call the entry in this build of keln01.
bool IsAvailable(int32_t entry);
// Whether the entry's export is a placeholder that computes nothing and returns -999.
bool IsPlaceholder(int32_t entry);
// Number of arguments of the export the entry calls; -1 when it is not available. It must equal the
// entry's FDF_ARGN, since argument j is read from the slot of FDF_ARGIDX[j].
int32_t CallArity(int32_t entry);
// Number of entries the dispatcher knows: one per export row of the table.
int32_t DispatchEntries();

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CALCULATOR_EXECUTOR_H
