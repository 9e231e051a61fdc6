// Selector routines: one per family, turning the family's performance record into single measures.
#pragma once

#include <cstdint>

namespace keln {

// The inputs of every family's single-measure exports, by name. Exports that have no target answer time pass
// 10.0 in its place; the measures they ask for do not depend on it.
struct CalcArgs {
    double CDUR = 0, CRTE = 0, ITVL = 0, TGTM = 10.0;
    int32_t AGTS = 0;
    double AGFR = 0, UMPH = 0;
    int32_t TGAT = 0, MXQZ = 0;
    double RABA = 0, MXWT = 0, TLCE = 0;
};

// The measure that SEL names, or the negated error code. ElgcCalc returns every code but OK as a negative
// number; the other selectors return the measure (0) for ZERO_ZERO as well. A selector the family does not
// deliver gives -4.0.
double ElgcCalc(int32_t SEL, const CalcArgs& in);
double ElgcFracCalc(int32_t SEL, const CalcArgs& in);
double ElgcShrkCalc(int32_t SEL, const CalcArgs& in);

// Nomek-C: all three variants return a ZERO_ZERO record's measure as a value.
double NmkcCalc(int32_t SEL, const CalcArgs& in);
double NmkcFracCalc(int32_t SEL, const CalcArgs& in);
double NmkcShrkCalc(int32_t SEL, const CalcArgs& in);

}  // namespace keln
