// Single measures from a performance record, for every family's selector routine ({model}{variant}Calc).
//
// How a model uses this: its selector runs the family's performance routine into a Record (one struct with a
// field for every output any family reports), then returns Select(SEL, record, the family's Selects,
// threshold). Selects lists the selectors the family delivers and, for RCUTIL, which utilisation its record
// reports under that name; the field behind every other selector comes from the measures table.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "codes/codes.h"
#include "keln01.h"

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

// Every output of every family's performance record.
struct Record {
    double ELGS = 0, COFU = 0, CUTL = 0, CADH = 0, CIMD = 0, CSLV = 0, CLTE = 0, CBSY = 0, CABN = 0, CABW = 0, ATMP = 0,
           CBLK = 0, RTRT = 0, ATME = 0, DLAY = 0, TABD = 0, QSZE = 0;
    int32_t ECDE = OK;
};

// The selectors a family delivers, and the record field its RCUTIL returns.
class Selects {
public:
    constexpr Selects(std::initializer_list<RESULTCODE> delivered, double Record::*utilisation = &Record::CUTL)
        : utilisation_(utilisation) {
        for (RESULTCODE s : delivered) mask_ |= 1u << s;
    }
    constexpr bool delivers(int32_t SEL) const { return SEL >= 0 && SEL < 32 && (mask_ >> SEL & 1u); }
    constexpr double Record::*utilisation() const { return utilisation_; }

private:
    uint32_t mask_ = 0;
    double Record::*utilisation_;
};

// The measure SEL names; the negated code when the record's code is above `threshold`; -4.0 for a selector the
// family does not deliver.
inline double Select(int32_t SEL, const Record& r, const Selects& family, int32_t threshold) {
    if (r.ECDE > threshold) return -static_cast<double>(r.ECDE);
    if (!family.delivers(SEL)) return -static_cast<double>(INTERNAL_ERROR);
    if (SEL == RCUTIL) return r.*family.utilisation();
    switch (SEL) {
#define KELN_MEASURE(selector, value, field, unit, meaning) \
    case selector:                                          \
        return r.field;
#include "keln01_measures.def"
        default: return -static_cast<double>(INTERNAL_ERROR);
    }
}

// The selector routines of a model's three families ({model}Calc, {model}FracCalc, {model}ShrkCalc), named as
// the frame's single-measure wrappers call them; each model's header says what its selectors return.
#define KELN_DECLARE_SELECTORS(model)                          \
    double model##Calc(int32_t SEL, const CalcArgs& in);       \
    double model##FracCalc(int32_t SEL, const CalcArgs& in);   \
    double model##ShrkCalc(int32_t SEL, const CalcArgs& in);

}  // namespace keln
