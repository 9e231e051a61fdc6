// The maximum-wait queue's selector routines: single measures from its performance records.
#include "models/timeout/model.h"

namespace keln {

namespace {

constexpr Selects kLwtmSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCDLAY, RCUTIL, RCOFUT, RCBUSY, RCATME}};

}  // namespace

double LwtmCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    LwtmPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.MXWT, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE,
             &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kLwtmSelects, ZERO_ZERO);
}

double LwtmFracCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    LwtmFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGFR, in.MXWT, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
                 &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kLwtmSelects, ZERO_ZERO);
}

double LwtmShrkCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    LwtmShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.UMPH, in.MXWT, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH,
                 &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kLwtmSelects, ZERO_ZERO);
}

}  // namespace keln
