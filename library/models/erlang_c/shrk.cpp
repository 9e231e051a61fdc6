#include "models/erlang_c/shrk.h"

#include <algorithm>
#include <cmath>

#include "frame/codes.h"
#include "models/erlang_c/measures.h"
#include "numerics/numerics.h"
#include "numerics/search.h"

namespace keln {

double ElgcShrkFindVrte(double CDUR, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE) {
    *ECDE = OK;
    // The virtual rate divides by the call duration: 0 (or a result out of range) is a fault.
    const double VRTE = CDUR != 0 ? UMPH / 60 * AGTS * ITVL / CDUR : NAN;
    if (!std::isfinite(VRTE)) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    return VRTE;
}

void ElgcShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double* ELGS,
                  double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE) {
    *ECDE = OK;
    // Negative calls would pass the whole-agent checks once the virtual calls are added, and come back as a
    // negative traffic and queue.
    if (!finite_all(CDUR, CRTE, ITVL, TGTM, UMPH) || CRTE < 0) {
        *ELGS = *COFU = *CUTL = *CADH = *CIMD = *CSLV = *CLTE = *ATME = *DLAY = *QSZE = 0;
        *ECDE = INVALID_INPUT;
        return;
    }
    const double VRTE = ElgcShrkFindVrte(CDUR, ITVL, AGTS, UMPH, ECDE);
    if (*ECDE != OK) return;
    double elgs, cofu, cutl, qsze;
    ElgcPerf(CDUR, CRTE + VRTE, ITVL, TGTM, AGTS, &elgs, &cofu, &cutl, CIMD, CSLV, CLTE, ATME, DLAY, &qsze, ECDE);
    *CADH = std::clamp(UMPH * 100 / 60, 0.0, 100.0);
    double Z;
    if (CRTE + VRTE != 0) {
        Z = CRTE / (CRTE + VRTE);
    } else if (AGTS > 0) {
        // An idle queue without shrinkage: nothing to share out, and the record is the whole-agent one.
        Z = 0;
    } else {
        // No agents and no calls at all: the real-call share is 0 / 0.
        *ELGS = *COFU = *CUTL = *QSZE = 0;
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = Z * elgs;
    // A negative UMPH lowers the load the model sees below the real one; utilisations stay percentages.
    *COFU = std::min(Z * cofu, 100.0);
    *CUTL = std::min(Z * cutl, 100.0);
    *QSZE = Z * qsze;
    if (!finite_all(*ELGS, *COFU, *CUTL, *QSZE)) {
        *ELGS = *COFU = *CUTL = *QSZE = 0;
        *ECDE = INTERNAL_ERROR;
    }
}

double ElgcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    *ECDE = OK;
    if (!finite_all(CDUR, CRTE, ITVL, TGTM, UMPH) || CRTE < 0) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double VRTE = ElgcShrkFindVrte(CDUR, ITVL, AGTS, UMPH, ECDE);
    if (*ECDE != OK) return 0;
    return ElgcSvcLevel(CDUR, CRTE + VRTE, ITVL, TGTM, AGTS, ECDE);
}

int32_t ElgcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH,
                         int32_t* ECDE) {
    *ECDE = OK;
    // The checks of the unshrunk search, and no more time lost than there is: otherwise no count ever meets
    // the target and the climb could only stop at the end of the 32-bit range.
    if (!finite_all(CDUR, CRTE, ITVL, TGPC, TGTM, UMPH) || CDUR < 0 || CRTE < 0 || ITVL < 1 || TGPC < 0 ||
        TGPC > 99.9 || TGTM < 0 || UMPH >= 60) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (CRTE <= 0 || CDUR <= 0) return 0;
    int32_t code;
    const int32_t LOW = ElgcAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, &code);
    if (code != OK) {
        *ECDE = code;
        return 0;
    }
    const auto meets = [&](int32_t n) {
        int32_t err;
        return ElgcShrkSvcLevel(CDUR, CRTE, ITVL, TGTM, n, UMPH, &err) >= TGPC;
    };
    const double inc = std::max(Ceil(UMPH * LOW / 60), 1.0);
    const AgentSearchResult r = AgentSearch(LOW, meets(LOW), meets, Climb::FIXED_STEP, static_cast<int64_t>(inc));
    *ECDE = r.code;
    return r.code == OK ? r.agents : 0;
}

}  // namespace keln
