// Long loops over keln01 without the GIL, yet interruptible.
//
// The library is pure and thread-safe, so the loops of the extension run with the GIL released: other
// Python threads (a Dask worker's, a notebook's) go on meanwhile. Ctrl-C must still stop a loop over a
// billion rows. Python runs signal handlers only in the main thread and only with the GIL held, so the loop
// takes the GIL back now and then to let it: every 20 ms of work, checked after each block of 64 elements
// (a clock read per block costs nothing beside 64 library calls, and even the slowest calls, about a
// millisecond, leave an interrupt waiting a tenth of a second at most).
#pragma once

#include <pybind11/pybind11.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace keln::python {

// Calls work(begin, end) over consecutive blocks covering [0, n), in order, without the GIL. A signal
// handler that raises (KeyboardInterrupt) stops the loop after the block it interrupted, and its exception
// propagates as pybind11::error_already_set.
template <class Work>
void RunReleased(std::ptrdiff_t n, Work&& work) {
    using Clock = std::chrono::steady_clock;
    constexpr std::ptrdiff_t kBlock = 64;
    constexpr auto kSlice = std::chrono::milliseconds(20);
    bool interrupted = false;
    {
        pybind11::gil_scoped_release release;
        auto next_check = Clock::now() + kSlice;
        for (std::ptrdiff_t begin = 0; begin < n;) {
            const std::ptrdiff_t end = std::min(n, begin + kBlock);
            work(begin, end);
            begin = end;
            if (begin < n && Clock::now() >= next_check) {
                pybind11::gil_scoped_acquire acquire;
                if (PyErr_CheckSignals() != 0) {
                    interrupted = true;  // the handler's exception stays set for error_already_set
                    break;
                }
                next_check = Clock::now() + kSlice;
            }
        }
    }
    if (interrupted) throw pybind11::error_already_set();
}

}  // namespace keln::python
