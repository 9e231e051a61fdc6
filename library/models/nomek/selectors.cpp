// Nomek-C's selector routines: one per family, single measures from its performance records.
#include "models/nomek/model.h"

namespace keln {

namespace {

// The same record for the three families, with the abandonment measures; RCUTIL is the actual utilisation.
constexpr Selects kNmkcSelects{{RCIMED, RCSLVL, RCLATE, RCQSZE, RCWAIT, RCDLAY, RCUTIL, RCOFUT, RCABND, RCAWTH, RCTABD}};

}  // namespace

double NmkcCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    NmkcPerf(in.CDUR, in.CRTE, in.ITVL, in.TLCE, in.TGTM, in.AGTS, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
             &r.CLTE, &r.CABN, &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kNmkcSelects, ZERO_ZERO);
}

double NmkcFracCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    NmkcFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TLCE, in.TGTM, in.AGFR, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD,
                 &r.CSLV, &r.CLTE, &r.CABN, &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kNmkcSelects, ZERO_ZERO);
}

double NmkcShrkCalc(int32_t SEL, const CalcArgs& in) {
    Record r;
    NmkcShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TLCE, in.TGTM, in.AGTS, in.UMPH, &r.ELGS, &r.COFU, &r.CUTL,
                 &r.CIMD, &r.CSLV, &r.CLTE, &r.CABN, &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return Select(SEL, r, kNmkcSelects, ZERO_ZERO);
}

}  // namespace keln
