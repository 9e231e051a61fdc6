// The retry model for a call centre: planning inputs in, percentages out, with checked inputs and codes. RABA
// is the average number of attempts a caller makes before giving up; a blocked caller tries again with
// probability 1 - 1 / RABA. Every routine writes all of its outputs and its code on entry.
#pragma once

#include <cstdint>

namespace keln {

// The performance record: ELGS erlangs of fresh calls, COFU and CUTL % offered and carried utilisation, CIMD %
// answered at the first attempt, CSLV within TGAT attempts, CLTE later, CABN never (the three add up to 100),
// ATMP attempts per call, CBLK % of attempts blocked, RTRT retries per 100 calls.
struct EbexRecord {
    double ELGS = 0, COFU = 0, CUTL = 0, CIMD = 0, CSLV = 0, CLTE = 0, CABN = 0, ATMP = 1, CBLK = 0, RTRT = 0;
    int32_t ECDE = 0;
};
void EbexPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP,
              double* CBLK, double* RTRT, int32_t* ECDE);
// The record for inputs known to be valid, with the retry probability H: what EbexPerf computes after its
// checks.
EbexRecord EbexRecordOf(double CDUR, double CRTE, double ITVL, double H, int32_t TGAT, int32_t AGTS);

// % of attempts blocked at AGTS whole agents.
double EbexBlocking(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE);

// % of fresh calls never answered.
double EbexAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE);

// % of fresh calls answered within TGAT (at least 1) attempts.
double EbexSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, int32_t* ECDE);

// Fewest whole agents that lose at most TGAB % of the calls to abandonment.
int32_t EbexAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE);

// Fewest whole agents that answer at least TGPC % of the calls within TGAT attempts. RABA from 0.5 to 1 means
// that every blocked caller tries again.
int32_t EbexAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, int32_t* ECDE);

}  // namespace keln
