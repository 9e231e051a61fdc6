// Erlang B with shrinkage: each agent loses UMPH minutes an hour (0 <= UMPH < 60) to unaccounted work,
// modelled as virtual calls of the same duration. In a lost-calls system virtual calls are lost too, so the
// virtual rate offered is searched for until the part carried fills the unaccounted time. Real and virtual
// calls see the same loss; volumes and utilisations are reported for the real calls.
#pragma once

#include <cstdint>

namespace keln {

// Virtual calls per interval to offer at AGTS agents (0 when nothing is to be filled).
double ElgbShrkFindVrte(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE);

double ElgbShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE);

// ELGS, COFU, CUTL, CADH (% agent time unaccounted), CBSY.
void ElgbShrkPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double* ELGS, double* COFU,
                  double* CUTL, double* CADH, double* CBSY, int32_t* ECDE);

// Fewest whole agents that, after shrinkage, lose at most TGLS % of the calls.
int32_t ElgbShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t* ECDE);

}  // namespace keln
