// The retry model's selector routines: one per family, single measures from its performance records. Exports
// without a target number of attempts leave TGAT at 0; none of the measures they ask for depends on it.
#include "models/retry/model.h"

namespace keln {

namespace {

constexpr Selects kEbexSelects{{RCIMED, RCSLVL, RCLATE, RCUTIL, RCOFUT, RCABND, RCATMP, RCBLCK, RCRTRT}};

}  // namespace

double EbexCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    EbexPerf(in.CDUR, in.CRTE, in.ITVL, in.RABA, in.TGAT, in.AGTS, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
             &r.CLTE, &r.CABN, &r.ATMP, &r.CBLK, &r.RTRT, &r.ECDE);
    return Select(SEL, r, kEbexSelects, ZERO_ZERO);
}

double EbexFracCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    EbexFracPerf(in.CDUR, in.CRTE, in.ITVL, in.RABA, in.TGAT, in.AGFR, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
                 &r.CLTE, &r.CABN, &r.ATMP, &r.CBLK, &r.RTRT, &r.ECDE);
    return Select(SEL, r, kEbexSelects, ZERO_ZERO);
}

double EbexShrkCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    EbexShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.RABA, in.TGAT, in.AGTS, in.UMPH, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH,
                 &r.CIMD, &r.CSLV, &r.CLTE, &r.CABN, &r.ATMP, &r.CBLK, &r.RTRT, &r.ECDE);
    return Select(SEL, r, kEbexSelects, ZERO_ZERO);
}

}  // namespace keln
