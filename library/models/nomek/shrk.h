// Nomek-C with shrinkage: each agent loses UMPH minutes an hour to unaccounted work, modelled as virtual calls
// of the same duration. Virtual calls abandon like real ones, so the rate to offer is found by a search: the
// one whose answered part fills UMPH / 60 of the agents' time. The queue is then evaluated for real plus
// virtual calls; volumes and utilisations are reported for the real calls.
#pragma once

#include <cstdint>

namespace keln {

// Virtual calls per interval to offer at AGTS agents (0 when no time is lost or there are no agents).
double NmkcShrkFindVrte(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH,
                        int32_t* ECDE);

// Outputs in the order of NmkcPerf.
void NmkcShrkPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH,
                  double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN,
                  double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

double NmkcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH,
                        int32_t* ECDE);
double NmkcShrkAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH,
                        int32_t* ECDE);

int32_t NmkcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH,
                         int32_t* ECDE);
int32_t NmkcShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH,
                         int32_t* ECDE);

int32_t NmkcShrkAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                             double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* RCDE,
                             int32_t* ECDE);
int32_t NmkcShrkAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE,
                             double ITVL, double TLCE, double TGAB, double UMPH, int32_t* RCDE, int32_t* ECDE);

}  // namespace keln
