// calculator.h -- the calculator's reading of a run, without any user-interface toolkit: which rows the
// panel shows for an entry, the status the library reported, its text, and the text of every value box.
// The Qt panel and the keln tool both show results through these, so they say the same thing.
#ifndef KELN_WIZARD_CALCULATOR_CALCULATOR_H
#define KELN_WIZARD_CALCULATOR_CALCULATOR_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace keln::wiz {

// ---- Status ----

// The status of a function that this version of keln01 declares but does not compute: its export returns
// -999 and writes no output, so no code left in its slots is the library's, and "OK" would be a lie.
inline constexpr int32_t kStatusNotComputed = 999;

// The library's status after Execute(entry): kStatusNotComputed for a placeholder; the ECDE slot when the
// entry has an ECDE output; otherwise a negative result is minus the code (a double result rounded to the
// nearest code, halves to even) and anything else is 0.
int32_t DetermineStatus(int32_t entry);

// The library's own words for its codes (keln_code_text: "OK", "Overloaded", ..., "Unknown error code"), and
// "Not implemented" for kStatusNotComputed.
const char* StatusText(int32_t status);
// When the library reports `status`: "no agents and no traffic", ...; empty for a status it has no code for.
const char* StatusMeaning(int32_t status);

// ---- Value texts ----

// Fixed-point with `decimals` decimals (at most 20). A value that shows as zero shows without a sign:
// a measure is never negative, and "-0.0" would suggest one.
std::string FormatFixed(double v, int32_t decimals);
// The same into [first, last); returns the end of the text. 400 bytes hold any double at 20 decimals.
char* FormatFixed(char* first, char* last, double v, int32_t decimals);

// The decimals a double parameter is shown with: the row's PRM_AFTERDP, and at least one, so that a
// fractional result (23.9 agents, a row of no decimals) never shows as a whole number.
int32_t ShownDecimals(int32_t row);

// A parameter's value as the calculator shows it: an integer in decimal without grouping, a double with
// ShownDecimals(row) decimals. Any other kind reports "kelnwizcalculator 2:invalid parm type" and gives an
// empty text.
std::string FormatParm(int32_t row);

// ---- The panel's rows ----

struct CalcInput {
    int32_t arg = 0;        // argument position, from 1
    int32_t row = 0;        // parameter row; 0 when the name is not in the table
    std::string name;
    std::string label;      // "CDUR = Average call duration, in seconds."
};

struct CalcOutput {
    int32_t arg = 0;        // argument position; 0 for the return value
    int32_t row = 0;        // parameter row; 0 when unknown
    std::string name;
    std::string label;      // "(CSLV) % service level" for the return value, "ECDE = Error code." otherwise
};

struct CalcLayout {
    int32_t entry = 0;
    std::vector<CalcInput> inputs;    // by-value arguments, in argument order
    std::vector<CalcOutput> outputs;  // the return value first (if any), then by-reference arguments
    bool has_ecde = false;            // an output named exactly ECDE carries the status
    std::size_t error_output = 0;     // index in outputs of the ECDE row (0 when there is none)
};

// The rows for an entry; an entry outside the catalogue gives no rows.
CalcLayout BuildCalcLayout(int32_t entry);

// Whether output box `index` keeps its text after a run with `status`: every box after a good run; after a
// bad one only the codes the library wrote, the error code ECDE and the limit code RCDE (without which
// "Infeasible case" would not say which limit is at fault), since the other values are then meaningless;
// none after a function that computes nothing.
bool ShowsValue(const CalcLayout& layout, std::size_t index, int32_t status);

struct CalcReading {
    int32_t status = 0;
    const char* status_text = "OK";
    bool good = true;                 // green boxes; red otherwise
    std::vector<std::string> values;  // per output row; empty where the box has no text
};

// Reads the slots after Execute(layout.entry).
CalcReading ReadCalc(const CalcLayout& layout);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CALCULATOR_CALCULATOR_H
