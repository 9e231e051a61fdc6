// queries.h -- questions about catalogue entries and parameters that every front end asks: the keln tool,
// the Qt wizard and the code views read them here, so they cannot come to different answers.
#ifndef KELN_WIZARD_CATALOGUE_QUERIES_H
#define KELN_WIZARD_CATALOGUE_QUERIES_H

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace keln::wiz {

// Whether the entry's export returns a value (an integer or a double); the Perf records return none.
bool ReturnsValue(const TFUNCDEFTYPE& e);
// The two integer kinds; the library's integers are all 32-bit.
bool IsIntegerKind(TRTRNVAL kind);

// The export table's model code ("Elgc") and variant ("Whole", "Frac", "Shrk") of an entry; empty outside
// the catalogue.
std::string_view ModelCode(int32_t entry);
std::string_view VariantCode(int32_t entry);

// What an entry computes, as its function button says after the name: the explanation of its result
// parameter, or for a function without a return value the description phrase.
std::string ResultPhrase(int32_t entry);
// "(CDUR, CRTE, ITVL, TGTM, AGTS) -> CSLV, ECDE": inputs, then the result and the outputs.
std::string Signature(int32_t entry);

// Whether a parameter row has an input range (its lowest value below its highest), and whether `v` lies in
// it; a row without a range takes any value.
bool HasRange(int32_t row);
bool InRange(int32_t row, double v);
// The same as `model` reads the parameter: its lowest value may be the model's own (ParmMinFor).
bool HasRange(TQUEUEMODEL model, int32_t row);
bool InRange(TQUEUEMODEL model, int32_t row, double v);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CATALOGUE_QUERIES_H
