// The balking sums the front routines (front.cpp) put together into their outputs (internal to the model):
// each is one of the series over the queue states, scaled by e^-L of the terms' peak.
#pragma once

#include <cstdint>

#include "models/nomek/formulas.h"

namespace keln::nomek {

// TNNR_TNF over the terms Q: the queue states above M relative to p(M) (state_sums.cpp).
Scaled tnf(const QueueTerms& Q, double ACC);

// Mean number waiting LW and mean wait TW of answered callers (state_sums.cpp).
void lw_tw(double LAMBDA, const BalkProb& B, const QueueTerms& Q, double& LW, double& TW, int32_t& code);

// The probability of answer within X, over the states TNNR_TNF took in (answer_time.cpp).
double wait_cdf(double X, double TS, int32_t M, const BalkProb& B, const QueueTerms& Q, int32_t& code);

// Share of all callers who abandon within WTME (CDFA) and the mean time to abandon of those who do (TA)
// (abandonment.cpp).
void abandon_time(double WTME, double TS, int32_t M, double TLCE, const BalkProb& B, const QueueTerms& Q, double ACC,
                  double& CDFA, double& TA, int32_t& code);

}  // namespace keln::nomek
