// The limited queue with shrinkage: UMPH unaccounted minutes per agent hour are virtual calls of the same
// duration offered with the real ones (the shared shrinkage technique). Virtual calls are lost like real ones
// when the room is full, so the rate to offer is searched for: the one whose carried part fills UMPH.
#pragma once

#include <cstdint>

namespace keln {

// Virtual calls to offer per interval; none (and OK) without unaccounted time (UMPH = 0 or no agents).
double LqszShrkFindVrte(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ, int32_t* ECDE);

double LqszShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ, int32_t* ECDE);

double LqszShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ,
                        int32_t* ECDE);

// The whole-agent record for real plus virtual calls; ELGS, COFU, CUTL and QSZE are the real calls' share.
void LqszShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

int32_t LqszShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t MXQZ, int32_t* ECDE);

int32_t LqszShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t MXQZ,
                         int32_t* ECDE);

}  // namespace keln
