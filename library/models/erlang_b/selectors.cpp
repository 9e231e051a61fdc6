// Erlang B's selector routines: one per family, single measures from its performance records.
#include "models/erlang_b/model.h"

namespace keln {

namespace {

constexpr Selects kElgbSelects{{RCUTIL, RCOFUT, RCLOSS}};

}  // namespace

double ElgbCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    ElgbPerf(in.CDUR, in.CRTE, in.ITVL, in.AGTS, &r.ELGS, &r.COFU, &r.CUTL, &r.CBSY, &r.ECDE);
    return Select(SEL, r, kElgbSelects, ZERO_ZERO);
}

double ElgbFracCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    ElgbFracPerf(in.CDUR, in.CRTE, in.ITVL, in.AGFR, &r.ELGS, &r.COFU, &r.CUTL, &r.CBSY, &r.ECDE);
    return Select(SEL, r, kElgbSelects, ZERO_ZERO);
}

double ElgbShrkCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    ElgbShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.AGTS, in.UMPH, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH, &r.CBSY, &r.ECDE);
    return Select(SEL, r, kElgbSelects, ZERO_ZERO);
}

}  // namespace keln
