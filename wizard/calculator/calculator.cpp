/*
 * Turns a catalogue entry and the parameter slots into what the calculator shows after a run.
 * BuildCalcLayout splits the entry's arguments into input rows (by-value) and output rows (the
 * return value first, then by-reference arguments), and marks the ECDE output. ReadCalc then gets
 * the status from DetermineStatus, uses ShowsValue to decide which output rows keep a text, and
 * formats those slots with FormatParm. The status comes from the ECDE slot when the entry has one,
 * and otherwise from the sign of the result slot. ReadCalc reads the slots as they stand, so it
 * says something only after Execute has filled them.
 */
#include "calculator/calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "calculator/executor.h"
#include "catalogue/queries.h"
#include "keln01.h"

namespace keln::wiz {

namespace {

// Position, counted from 1, of the first by-reference argument named ECDE. It returns 0 when there
// is none; since positions start at 1, callers can use the value as a flag.
int32_t EcdeArg(const TFUNCDEFTYPE& e) {
    for (int32_t j = 1; j <= e.FDF_ARGN; ++j)
        if (e.FDF_ARGVAR[j] && e.FDF_ARGNME[j] == "ECDE") return j;  // exact case, as the panel compares
    return 0;
}

// Magnitude of a negative double result as a code: nearest integer, halves to even. Far out of range
// gives a code no status has, rather than an undefined conversion.
int32_t CodeOf(double negative) {
    double m = -negative;
    // Written as a negated comparison so that NaN also fails it and gives INT32_MAX, just as a
    // huge magnitude does.
    if (!(m < 2147483647.0)) return std::numeric_limits<int32_t>::max();
    double r = std::floor(m);
    double frac = m - r;
    // Rounds half to even. For example, -2.5 gives r = 2 with frac 0.5, and 2 is even, so the code
    // is 2. -3.5 gives r = 3, which is odd, so the code is 4. -3.6 has frac 0.6, so it gives 4.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return static_cast<int32_t>(r);
}

// When the name has no parameter row (row 0), the label is the name followed by " = " and no
// explanation.
std::string Label(TQUEUEMODEL model, int32_t row, const std::string& name) {
    return name + " = " + (row > 0 ? ParmShortFor(model, row) : std::string());
}

}  // namespace

int32_t DetermineStatus(int32_t entry) {
    if (entry < 1 || entry > FDFN) return 0;
    // The placeholder test comes before the ECDE slot is read, because a placeholder writes
    // nothing and whatever sits in its slots is left over from earlier.
    if (IsPlaceholder(entry)) return kStatusNotComputed;
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    if (int32_t j = EcdeArg(e)) return GetParmLong(e.FDF_ARGIDX[j]);
    if (e.FDF_RESULTINDEX == 0) return 0;
    switch (ParmKind(e.FDF_RESULTINDEX)) {
        case RETLONGINT:
        case RETINTEGER: {
            int32_t v = GetParmLong(e.FDF_RESULTINDEX);
            // Negating INT32_MIN would overflow, so that one value is returned negative and
            // unchanged. Any other negative result gives its magnitude, so -3 gives 3.
            return v < 0 ? (v == std::numeric_limits<int32_t>::min() ? v : -v) : 0;
        }
        case RETDOUBLE: {
            double v = GetParmDouble(e.FDF_RESULTINDEX);
            return v < 0 ? CodeOf(v) : 0;
        }
        default:
            // A result kind that is neither integer nor double is reported and read as status 0.
            ShowMessage("kelnwizcalculator 1:invalid parm type");
            return 0;
    }
}

const char* StatusText(int32_t status) {
    return status == kStatusNotComputed ? "Not implemented" : keln_code_text(status);
}

const char* StatusMeaning(int32_t status) {
    switch (status) {
// Each code in keln01_codes.def expands to a case returning its meaning. A code equal to
// kStatusNotComputed would be a duplicate case label and would not compile.
#define KELN_ERROR_CODE(name, value, text, meaning) \
    case value: return meaning;
#include "keln01_codes.def"
        case kStatusNotComputed: return "this version of keln01 declares the function but does not compute it";
        default: return "";
    }
}

char* FormatFixed(char* first, char* last, double v, int32_t decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    auto [end, ec] = std::to_chars(first, last, v, std::chars_format::fixed, decimals);
    // When the buffer is too small, the returned end equals first, which means an empty text.
    if (ec != std::errc()) return first;
    if (*first == '-') {
        bool zero = true;
        // The check stops at the first character that is neither '0' nor '.'. For example, -0.04
        // at one decimal formats as "-0.0"; every character after the sign is zero or a point, so
        // the text is shifted left one place to become "0.0".
        for (const char* p = first + 1; p < end && zero; ++p) zero = *p == '0' || *p == '.';
        if (zero) {
            std::char_traits<char>::move(first, first + 1, static_cast<std::size_t>(end - first - 1));
            --end;
        }
    }
    return end;
}

std::string FormatFixed(double v, int32_t decimals) {
    char buf[400];
    return std::string(buf, FormatFixed(buf, buf + sizeof buf, v, decimals));
}

int32_t ShownDecimals(int32_t row) {
    // A row out of range, or a row with PRM_AFTERDP of 0, gives 1. So 23.9 in a row with no
    // decimals shows as "23.9".
    return row >= 1 && row <= PRMN ? std::max<int32_t>(PRMTAB[row].PRM_AFTERDP, 1) : 1;
}

std::string FormatParm(int32_t row) {
    TRTRNVAL kind = ParmKind(row);
    if (IsIntegerKind(kind)) return std::to_string(GetParmLong(row));
    if (kind == RETDOUBLE) return FormatFixed(GetParmDouble(row), ShownDecimals(row));
    ShowMessage("kelnwizcalculator 2:invalid parm type");
    return {};
}

CalcLayout BuildCalcLayout(int32_t entry) {
    CalcLayout layout;
    if (entry < 1 || entry > FDFN) return layout;
    layout.entry = entry;
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    if (ReturnsValue(e)) {
        std::string phrase = e.FDF_DESCINDX > 0 ? DSCTAB[e.FDF_DESCINDX].DSC_SHORT : std::string();
        // The return value row has arg 0, and its label is "(CODE) " followed by the description
        // phrase, which is empty when the entry has no description.
        layout.outputs.push_back({0, e.FDF_RESULTINDEX, e.FDF_RESULTCODE, "(" + e.FDF_RESULTCODE + ") " + phrase});
    }
    int32_t ecde = EcdeArg(e);
    for (int32_t j = 1; j <= e.FDF_ARGN; ++j) {
        const std::string& name = e.FDF_ARGNME[j];
        int32_t row = e.FDF_ARGIDX[j];
        if (!e.FDF_ARGVAR[j]) {
            layout.inputs.push_back({j, row, name, Label(e.FDF_QMOD, row, name)});
            continue;
        }
        if (j == ecde) {
            layout.has_ecde = true;
            // error_output is taken before the push_back, so it equals the index the ECDE row is
            // about to get. With a return value followed by ECDE as the first by-reference
            // argument, that index is 1.
            layout.error_output = layout.outputs.size();
        }
        layout.outputs.push_back({j, row, name, Label(e.FDF_QMOD, row, name)});
    }
    return layout;
}

bool ShowsValue(const CalcLayout& layout, std::size_t index, int32_t status) {
    if (status == 0) return true;
    if (status == kStatusNotComputed || index >= layout.outputs.size()) return false;
    // has_ecde must be tested because error_output defaults to 0, which is the return value's row.
    // RCDE is matched by exact name only.
    return (layout.has_ecde && index == layout.error_output) || layout.outputs[index].name == "RCDE";
}

CalcReading ReadCalc(const CalcLayout& layout) {
    CalcReading r;
    r.status = DetermineStatus(layout.entry);
    r.status_text = StatusText(r.status);
    r.good = r.status == 0;
    r.values.resize(layout.outputs.size());
    for (std::size_t i = 0; i < layout.outputs.size(); ++i)
        if (ShowsValue(layout, i, r.status)) r.values[i] = FormatParm(layout.outputs[i].row);
    return r;
}

}  // namespace keln::wiz
