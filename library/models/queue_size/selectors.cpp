// The limited queue's selector routines: single measures from its performance records.
#include "models/queue_size/model.h"

namespace keln {

namespace {

constexpr Selects kLqszSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCDLAY, RCUTIL, RCOFUT, RCBUSY, RCATME}};

}  // namespace

double LqszCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    LqszPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.MXQZ, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE,
             &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kLqszSelects, ZERO_ZERO);
}

double LqszFracCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    LqszFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGFR, in.MXQZ, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
                 &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kLqszSelects, ZERO_ZERO);
}

double LqszShrkCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    LqszShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.UMPH, in.MXQZ, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH,
                 &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kLqszSelects, ZERO_ZERO);
}

}  // namespace keln
