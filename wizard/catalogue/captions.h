// captions.h -- the words the wizard's window shows for catalogue entries and models: the caption of a
// function's radio button and the model title. Toolkit-free, so the window only places them.
#ifndef KELN_WIZARD_CATALOGUE_CAPTIONS_H
#define KELN_WIZARD_CATALOGUE_CAPTIONS_H

#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"

namespace keln::wiz {

// "ElgcSlvl - % service level": the export name and the explanation of its result parameter; for an entry
// without result parameter (the Perf records) the description phrase instead; " (unknown)" after the name
// when there is neither. Empty for an entry outside the catalogue.
std::string FunctionCaption(int32_t entry);

// The model title of the main window: "Basic Queued Calls (Erlang-C)", ..., "Advanced Retry Analysis",
// "Abandoned Calls (Erlang A)";
// "invalid model" for a model the menu does not offer.
std::string ModelTitle(TQUEUEMODEL model);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CATALOGUE_CAPTIONS_H
