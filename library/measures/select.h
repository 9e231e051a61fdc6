// Single measures from a performance record, for every family's selector routine ({model}{variant}Calc).
//
// How a model uses this: its selectors.cpp states the family's Selects (the selectors it delivers and, for
// RCUTIL, which utilisation its record reports under that name) and expands KELN_DEFINE_SELECTORS; each
// selector runs the family's performance routine into a Record (one struct with a field for every output any
// family reports) and returns Select(SEL, record, Selects, threshold). The field behind every selector other
// than RCUTIL comes from the measures table.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "codes/codes.h"
#include "keln01.h"
#include "keln01_table.h"
#include "numerics/inputs.h"

namespace keln {

// Every output of every family's performance record.
struct Record {
    double ELGS = 0, COFU = 0, CUTL = 0, CADH = 0, CIMD = 0, CSLV = 0, CLTE = 0, CBSY = 0, CABN = 0, CABW = 0, ATMP = 0,
           CBLK = 0, RTRT = 0, ATME = 0, DLAY = 0, TABD = 0, QSZE = 0, WALL = 0;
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

// Every performance routine of the export table (its ROUTINE rows without a result) run into a Record from a
// caller's inputs, its arguments in the table's order: {routine}Record(in), e.g. LqszPerfRecord(in). The
// routine is the model's own (declared here from the table as its folder declares it), not the exported
// wrapper of the same name.
#define KELN_RECORD_ARG_D(n) in.n
#define KELN_RECORD_ARG_I(n) in.n
#define KELN_RECORD_ARG_OD(n) &r.n
#define KELN_RECORD_ARG_OI(n) &r.n
#define KELN_RECORD_ARG(arg) KELN_ARG(RECORD_ARG_, arg)
#define KELN_RECORD_ROUTINE_V(name, ...)                      \
    void name(KELN_LIST(KELN_PARAM, __VA_ARGS__));            \
    inline Record name##Record(const Query& in) {          \
        Record r;                                             \
        name(KELN_LIST(KELN_RECORD_ARG, __VA_ARGS__));        \
        return r;                                             \
    }
#define KELN_RECORD_ROUTINE_D(...)
#define KELN_RECORD_ROUTINE_I(...)
#define KELN_RECORD_ROUTINE(result, ...) KELN_CAT(KELN_RECORD_ROUTINE_, result)(__VA_ARGS__)
#define KELN_RECORD_MEASURE(...)
#define KELN_RECORD_SHORT(...)
#define KELN_RECORD_STUB(...)
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    KELN_RECORD_##kind(result, name, __VA_ARGS__)
#include "keln01_exports.def"

// The selector routines of a model's three families over its performance records: the measure SEL names, from
// the family's Selects, with codes above `whole_threshold` (whole agents) or ZERO_ZERO (the other variants)
// returned negated.
#define KELN_DEFINE_SELECTORS(model, selects, whole_threshold)                                           \
    double model##Calc(int32_t SEL, const Query& in) {                                                \
        return Select(SEL, model##Perf##Record(in), selects, whole_threshold);                           \
    }                                                                                                    \
    double model##FracCalc(int32_t SEL, const Query& in) {                                            \
        return Select(SEL, model##FracPerf##Record(in), selects, ZERO_ZERO);                             \
    }                                                                                                    \
    double model##ShrkCalc(int32_t SEL, const Query& in) {                                            \
        return Select(SEL, model##ShrkPerf##Record(in), selects, ZERO_ZERO);                             \
    }

// The selector routines of a model's three families ({model}Calc, {model}FracCalc, {model}ShrkCalc), named as
// the frame's single-measure wrappers call them; each model's header says what its selectors return.
#define KELN_DECLARE_SELECTORS(model)                          \
    double model##Calc(int32_t SEL, const Query& in);       \
    double model##FracCalc(int32_t SEL, const Query& in);   \
    double model##ShrkCalc(int32_t SEL, const Query& in);

}  // namespace keln
