// The retry model with shrinkage: each agent loses UMPH minutes an hour (0 <= UMPH < 60) to unaccounted work,
// modelled as virtual calls of the same duration. A blocked virtual call retries like a real one, so the
// virtual calls lost are those that abandon; the virtual rate offered is searched for until the part carried
// fills the unaccounted time. Volumes and utilisations are reported for the real calls, the service measures
// for the combined stream.
#pragma once

#include <cstdint>

namespace keln {

double EbexShrkBlocking(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH,
                        int32_t* ECDE);
double EbexShrkAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH,
                        int32_t* ECDE);

// The record of EbexPerf with CADH (% agent time unaccounted) after CUTL.
void EbexShrkPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double UMPH,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CABN, double* ATMP, double* CBLK, double* RTRT, int32_t* ECDE);

// Fewest whole agents that, after shrinkage, lose at most TGAB % of the calls to abandonment, or answer at
// least TGPC % within TGAT attempts.
int32_t EbexShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, double UMPH,
                         int32_t* ECDE);
int32_t EbexShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT,
                         double UMPH, int32_t* ECDE);

}  // namespace keln
