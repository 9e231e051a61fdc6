// The grid on which the whole-agent searches must keep their answers: traffic from 0.01 to 1,000,000 erlangs
// (round and ragged values), service-level targets from 1 to 99.9 %, answer times from 0 to 3,600 s, and loss
// targets from 0.1 to 99.9 %, and
// for the queue with abandonment a few patiences. Shared by the test and by the program that froze the answers.
#pragma once

namespace keln::grid {

inline constexpr double kGridTraffic[] = {0.01,   0.037,  0.1,    0.5,      1,       2.5,     3.999,    7.77,
                                          10,     20,     33.3,   50,       99.5,    123.456, 200,      500,
                                          999.99, 2000,   4321.5, 10000,    20000,   55555.5, 100000,   200000,
                                          333333, 500000, 777777, 1000000};
inline constexpr double kGridLevels[] = {1, 20, 50, 80, 90, 95, 99, 99.9};
inline constexpr double kGridTimes[] = {0, 1, 20, 60, 300, 3600};
inline constexpr double kGridLosses[] = {0.1, 1, 2, 5, 10, 20, 50, 99.9};
// The queue whose callers give up (mean patience in seconds): its searches also walk below the traffic.
inline constexpr double kGridPatience[] = {10, 120, 1800};

struct GridRow {
    double traffic;
    double target;
    double time;
    int agents;
    int code;
};

// Measures at a row's answer, frozen beside the answers.
struct ElgcMeasures {
    double delay_probability;
    double mean_wait;
    double level;
};
struct ElgbMeasures {
    double loss;
    double loss_one_below;
};

}  // namespace keln::grid
