// The maximum-wait queue with shrinkage: UMPH unaccounted minutes per agent hour are virtual calls of the same
// duration offered with the real ones (the shared shrinkage technique). Virtual calls overflow like real ones,
// so the rate to offer is searched for: the one whose answered part fills UMPH.
#pragma once

#include <cstdint>

namespace keln {

// Virtual calls to offer per interval; none (and OK) without unaccounted time (UMPH = 0 or no agents).
double LwtmShrkFindVrte(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT, int32_t* ECDE);

// The whole-agent record for real plus virtual calls; ELGS, COFU, CUTL and QSZE are the real calls' share.
void LwtmShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

double LwtmShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT,
                        int32_t* ECDE);
double LwtmShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT, int32_t* ECDE);

int32_t LwtmShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, double MXWT,
                         int32_t* ECDE);
int32_t LwtmShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, double MXWT, int32_t* ECDE);

}  // namespace keln
