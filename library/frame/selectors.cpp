/*
 * Runs one of the three Erlang C performance routines into a zeroed ElgcRecord, then elgc_select
 * returns the measure SEL names or the negated code. The whole-agent routine passes threshold OK,
 * so any code above OK comes back negated; the fractional and shrinkage variants pass ZERO_ZERO,
 * so their ZERO_ZERO records still yield a measure.
 */
#include "frame/selectors.h"

#include "codes/codes.h"
#include "keln01.h"
#include "models/erlang_c/frac.h"
#include "models/erlang_c/measures.h"
#include "models/erlang_c/shrk.h"

namespace keln {

namespace {

// The Erlang C record, shared by its three variants; CADH only in the shrinkage record.
struct ElgcRecord {
    double ELGS = 0, COFU = 0, CUTL = 0, CADH = 0, CIMD = 0, CSLV = 0, CLTE = 0, ATME = 0, DLAY = 0, QSZE = 0;
    int32_t ECDE = OK;
};

double elgc_select(int32_t SEL, const ElgcRecord& r, int32_t threshold) {
    // The code is checked before SEL, so an error is reported whatever SEL asks for.
    if (r.ECDE > threshold) return -static_cast<double>(r.ECDE);
    switch (SEL) {
        case RCIMED: return r.CIMD;
        case RCSLVL: return r.CSLV;
        case RCLATE: return r.CLTE;
        case RCQSZE: return r.QSZE;
        case RCWAIT: return r.ATME;
        case RCDLAY: return r.DLAY;
        // In this family RCUTIL returns COFU, not CUTL.
        case RCUTIL: return r.COFU;
        // This includes the Nomek-C-only selectors such as RCOFUT and RCABND.
        default: return -static_cast<double>(INTERNAL_ERROR);
    }
}

}  // namespace

double ElgcCalc(int32_t SEL, const CalcArgs& in) {
    ElgcRecord r;
    ElgcPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE,
             &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return elgc_select(SEL, r, OK);
}

double ElgcFracCalc(int32_t SEL, const CalcArgs& in) {
    ElgcRecord r;
    ElgcFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGFR, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
                 &r.CLTE, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return elgc_select(SEL, r, ZERO_ZERO);
}

double ElgcShrkCalc(int32_t SEL, const CalcArgs& in) {
    ElgcRecord r;
    // Only the shrinkage variant takes UMPH and fills CADH, which no selector returns.
    ElgcShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.UMPH, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH,
                 &r.CIMD, &r.CSLV, &r.CLTE, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return elgc_select(SEL, r, ZERO_ZERO);
}

}  // namespace keln
