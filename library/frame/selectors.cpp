#include "frame/selectors.h"

#include "codes/codes.h"
#include "keln01.h"
#include "models/erlang_c/frac.h"
#include "models/erlang_c/measures.h"
#include "models/erlang_c/shrk.h"
#include "models/queue_size/frac.h"
#include "models/queue_size/measures.h"
#include "models/queue_size/shrk.h"
#include "models/timeout/frac.h"
#include "models/timeout/measures.h"
#include "models/timeout/shrk.h"

namespace keln {

namespace {

// The Erlang C record, shared by its three variants; CADH only in the shrinkage record.
struct ElgcRecord {
    double ELGS = 0, COFU = 0, CUTL = 0, CADH = 0, CIMD = 0, CSLV = 0, CLTE = 0, ATME = 0, DLAY = 0, QSZE = 0;
    int32_t ECDE = OK;
};

double elgc_select(int32_t SEL, const ElgcRecord& r, int32_t threshold) {
    if (r.ECDE > threshold) return -static_cast<double>(r.ECDE);
    switch (SEL) {
        case RCIMED: return r.CIMD;
        case RCSLVL: return r.CSLV;
        case RCLATE: return r.CLTE;
        case RCQSZE: return r.QSZE;
        case RCWAIT: return r.ATME;
        case RCDLAY: return r.DLAY;
        case RCUTIL: return r.COFU;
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
    ElgcShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.UMPH, &r.ELGS, &r.COFU, &r.CUTL, &r.CADH,
                 &r.CIMD, &r.CSLV, &r.CLTE, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE);
    return elgc_select(SEL, r, ZERO_ZERO);
}

namespace {

// The record of the limited queue and the maximum-wait queue, in all three variants; CADH only with shrinkage.
struct LossRecord {
    double ELGS = 0, COFU = 0, CUTL = 0, CADH = 0, CIMD = 0, CSLV = 0, CLTE = 0, CBSY = 0, ATME = 0, DLAY = 0,
           QSZE = 0;
    int32_t ECDE = OK;
};

double loss_select(int32_t SEL, const LossRecord& r) {
    if (r.ECDE > ZERO_ZERO) return -static_cast<double>(r.ECDE);
    switch (SEL) {
        case RCIMED: return r.CIMD;
        case RCSLVL: return r.CSLV;
        case RCLATE: return r.CLTE;
        case RCQSZE: return r.QSZE;
        case RCDLAY: return r.DLAY;
        case RCUTIL: return r.CUTL;
        case RCOFUT: return r.COFU;
        case RCBUSY: return r.CBSY;
        case RCATME: return r.ATME;
        default: return -static_cast<double>(INTERNAL_ERROR);
    }
}

// The record's outputs in the order every Perf routine of these families takes them after its inputs.
#define KELN_LOSS_RECORD &r.ELGS, &r.COFU, &r.CUTL, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE
#define KELN_LOSS_RECORD_SHRK \
    &r.ELGS, &r.COFU, &r.CUTL, &r.CADH, &r.CIMD, &r.CSLV, &r.CLTE, &r.CBSY, &r.ATME, &r.DLAY, &r.QSZE, &r.ECDE

}  // namespace

double LqszCalc(int32_t SEL, const CalcArgs& in) {
    LossRecord r;
    LqszPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.MXQZ, KELN_LOSS_RECORD);
    return loss_select(SEL, r);
}

double LqszFracCalc(int32_t SEL, const CalcArgs& in) {
    LossRecord r;
    LqszFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGFR, in.MXQZ, KELN_LOSS_RECORD);
    return loss_select(SEL, r);
}

double LqszShrkCalc(int32_t SEL, const CalcArgs& in) {
    LossRecord r;
    LqszShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.UMPH, in.MXQZ, KELN_LOSS_RECORD_SHRK);
    return loss_select(SEL, r);
}

double LwtmCalc(int32_t SEL, const CalcArgs& in) {
    LossRecord r;
    LwtmPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.MXWT, KELN_LOSS_RECORD);
    return loss_select(SEL, r);
}

double LwtmFracCalc(int32_t SEL, const CalcArgs& in) {
    LossRecord r;
    LwtmFracPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGFR, in.MXWT, KELN_LOSS_RECORD);
    return loss_select(SEL, r);
}

double LwtmShrkCalc(int32_t SEL, const CalcArgs& in) {
    LossRecord r;
    LwtmShrkPerf(in.CDUR, in.CRTE, in.ITVL, in.TGTM, in.AGTS, in.UMPH, in.MXWT, KELN_LOSS_RECORD_SHRK);
    return loss_select(SEL, r);
}

#undef KELN_LOSS_RECORD
#undef KELN_LOSS_RECORD_SHRK

}  // namespace keln
