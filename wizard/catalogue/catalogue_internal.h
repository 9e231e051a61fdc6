// Shared between the catalogue's own sources: the writable tables behind the read-only views, and small
// text helpers. Not for users of the catalogue.
#ifndef KELN_WIZARD_CATALOGUE_INTERNAL_H
#define KELN_WIZARD_CATALOGUE_INTERNAL_H

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/catalogue.h"

namespace keln::wiz {

namespace detail {
extern std::array<TFUNCDEFTYPE, MAXFUNC + 1> fdftab;
extern int32_t fdfn;
extern std::array<TPARMTYPE, MAXPARM + 1> prmtab;
extern int32_t prmn;
extern std::array<TFUNCTIONDESCRIPTION, MAXFDESC + 1> dsctab;
extern int32_t dscn;
// The value cells behind PRM_ADDR, one per parameter name, handed out in row order.
extern std::array<TPARMSLOT, MAXPARM + 1> slots;
extern int32_t slotn;
}  // namespace detail

// ASCII only: names are ASCII, and the result must not depend on the locale.
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(std::string_view a, std::string_view b);

// Truncation toward zero, clamped to the 32-bit range (NaN gives 0).
int32_t TruncToLong(double v);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CATALOGUE_INTERNAL_H
