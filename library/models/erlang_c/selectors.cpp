// Erlang C's selector routines: one per family, single measures from its performance records.
#include "models/erlang_c/model.h"

namespace keln {

namespace {

// Erlang C's record reports the offered utilisation as its agent utilisation.
constexpr Selects kElgcSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL}, &Record::COFU};

}  // namespace

double ElgcCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    ElgcPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.ATME,
             &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kElgcSelects, OK);
}

double ElgcFracCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    ElgcFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGFR, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE,
                 &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kElgcSelects, ZERO_ZERO);
}

double ElgcShrkCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    ElgcShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.UMPH, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH, &r.CIMD,
                 &r.CSLV, &r.CLTE, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kElgcSelects, ZERO_ZERO);
}

}  // namespace keln
