/*
 * Answers questions about catalogue entries from two sources: a table of model and variant codes,
 * expanded from the export definitions with an empty row 0, and the catalogue arrays FDFTAB,
 * PRMTAB and DSCTAB. Entry and parameter numbers count from 1, and anything outside gives an empty
 * string or view, or no range.
 */
#include "catalogue/queries.h"

#include <iterator>

#include "keln01_table.h"

namespace keln::wiz {

namespace {

struct TableRow {
    std::string_view model;
    std::string_view variant;
};

// Row k of the export table is catalogue entry k.
const TableRow kTable[] = {
    {},
#define KELN_EXPORT(name, model, variant, ...) {#model, #variant},
#include "keln01_exports.def"
};

const TableRow& Row(int32_t entry) {
    // Entries below 1 or past the table fall back to the empty row 0, so ModelCode and VariantCode
    // then return empty views.
    return entry >= 1 && entry < static_cast<int32_t>(std::size(kTable)) ? kTable[entry] : kTable[0];
}

}  // namespace

bool ReturnsValue(const TFUNCDEFTYPE& e) {
    return e.FDF_RtrnVal == RETINTEGER || e.FDF_RtrnVal == RETLONGINT || e.FDF_RtrnVal == RETDOUBLE;
}

bool IsIntegerKind(TRTRNVAL kind) { return kind == RETLONGINT || kind == RETINTEGER; }

std::string_view ModelCode(int32_t entry) { return Row(entry).model; }
std::string_view VariantCode(int32_t entry) { return Row(entry).variant; }

std::string ResultPhrase(int32_t entry) {
    if (entry < 1 || entry > FDFN) return {};
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    // A valued function with a result parameter row is described by that row's short text; every
    // other case uses the description phrase, or nothing when there is none.
    if (ReturnsValue(e) && e.FDF_RESULTINDEX > 0) return PRMTAB[e.FDF_RESULTINDEX].PRM_SHORT;
    return e.FDF_DESCINDX > 0 ? DSCTAB[e.FDF_DESCINDX].DSC_SHORT : std::string();
}

std::string Signature(int32_t entry) {
    if (entry < 1 || entry > FDFN) return {};
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    std::string in, out;
    for (int32_t j = 1; j <= e.FDF_ARGN; ++j) {
        std::string& s = e.FDF_ARGVAR[j] ? out : in;
        if (!s.empty()) s += ", ";
        s += e.FDF_ARGNME[j];
    }
    // The return value's code goes ahead of the by-reference outputs: inputs A, var B and a return
    // R give "(A) -> R, B".
    if (ReturnsValue(e)) out = e.FDF_RESULTCODE + (out.empty() ? "" : ", " + out);
    return "(" + in + ") -> " + out;
}

// A row whose lowest value is not below its highest has no range, so InRange accepts any value for
// it.
bool HasRange(int32_t row) { return row >= 1 && row <= PRMN && PRMTAB[row].PRM_VMN < PRMTAB[row].PRM_VMX; }

bool InRange(int32_t row, double v) {
    return !HasRange(row) || (v >= PRMTAB[row].PRM_VMN && v <= PRMTAB[row].PRM_VMX);
}

bool HasRange(TQUEUEMODEL model, int32_t row) {
    return row >= 1 && row <= PRMN && ParmMinFor(model, row) < PRMTAB[row].PRM_VMX;
}

bool InRange(TQUEUEMODEL model, int32_t row, double v) {
    return !HasRange(model, row) || (v >= ParmMinFor(model, row) && v <= PRMTAB[row].PRM_VMX);
}

}  // namespace keln::wiz
