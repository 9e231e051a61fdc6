/*
 * Runs one of the three Nomek-C performance routines, each also given TLCE, into a zeroed
 * NmkcRecord, and nmkc_select turns it into the measure SEL names. Unlike the Erlang C selectors,
 * all three variants use the ZERO_ZERO threshold, so a ZERO_ZERO record from the whole-agent
 * routine still returns its measure.
 */
#include "codes/codes.h"
#include "frame/selectors.h"
#include "keln01.h"
#include "models/nomek/frac.h"
#include "models/nomek/measures.h"
#include "models/nomek/shrk.h"

namespace keln {

namespace {

// The Nomek-C record, the same for its three variants.
struct NmkcRecord {
    double ELGS = 0, COFU = 0, CUTL = 0, CIMD = 0, CSLV = 0, CLTE = 0, CABN = 0, CABW = 0, ATME = 0, DLAY = 0,
           TABD = 0, QSZE = 0;
    int32_t ECDE = OK;
};

double nmkc_select(int32_t SEL, const NmkcRecord& r) {
    // Codes above ZERO_ZERO return negated before SEL is looked at; a record carrying
    // INTERNAL_ERROR gives -INTERNAL_ERROR for every SEL.
    if (r.ECDE > ZERO_ZERO) return -static_cast<double>(r.ECDE);
    switch (SEL) {
        case RCIMED: return r.CIMD;
        case RCSLVL: return r.CSLV;
        case RCLATE: return r.CLTE;
        case RCQSZE: return r.QSZE;
        case RCWAIT: return r.ATME;
        case RCDLAY: return r.DLAY;
        // Here RCUTIL maps to CUTL, while COFU has its own selector, RCOFUT.
        case RCUTIL: return r.CUTL;
        case RCOFUT: return r.COFU;
        case RCABND: return r.CABN;
        case RCAWTH: return r.CABW;
        case RCTABD: return r.TABD;
        // An unknown SEL gives the same value as a record carrying INTERNAL_ERROR.
        default: return -static_cast<double>(INTERNAL_ERROR);
    }
}

}  // namespace

double NmkcCalc(int32_t SEL, const CalcArgs& in) {
    NmkcRecord r;
    NmkcPerf(in.CDUR, in.CRTE, in.ITVL, in.TLCE, in.TGTM, in.AGTS, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV,
             &r.CLTE, &r.CABN, &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return nmkc_select(SEL, r);
}

double NmkcFracCalc(int32_t SEL, const CalcArgs& in) {
    NmkcRecord r;
    NmkcFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TLCE, in.TGTM, in.AGFR, &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD,
                 &r.CSLV, &r.CLTE, &r.CABN, &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return nmkc_select(SEL, r);
}

double NmkcShrkCalc(int32_t SEL, const CalcArgs& in) {
    NmkcRecord r;
    // The shrinkage variant adds UMPH after AGTS; the fractional one passes AGFR in place of AGTS.
    NmkcShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TLCE, in.TGTM, in.AGTS, in.UMPH, &r.ELGS, &r.COFU, &r.CUTL,
                 &r.CIMD, &r.CSLV, &r.CLTE, &r.CABN, &r.CABW, &r.ATME, &r.DLAY, &r.TABD, &r.QSZE, &r.ECDE);
    return nmkc_select(SEL, r);
}

}  // namespace keln
