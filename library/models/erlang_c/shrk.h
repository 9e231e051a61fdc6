// Erlang C with shrinkage: each agent loses UMPH minutes an hour to unaccounted work, modelled as virtual calls
// of the same duration that arrive with the real ones and occupy exactly that share of the agents. The queue
// is evaluated for real plus virtual calls; volumes and utilisations are reported for the real calls. Every
// routine runs under the fault guard (a fault ends it with INTERNAL_ERROR).
#pragma once

#include <cstdint>

namespace keln {

// Virtual calls per interval that keep AGTS agents busy for UMPH / 60 of the interval.
double ElgcShrkFindVrte(double CDUR, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE);

void ElgcShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double* ELGS,
                  double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* ATME,
                  double* DLAY, double* QSZE, int32_t* ECDE);

double ElgcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH,
                        int32_t* ECDE);

int32_t ElgcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH,
                         int32_t* ECDE);

}  // namespace keln
