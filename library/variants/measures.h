// A model's single measure in each variant, composed once from its raw whole-agent evaluation: at whole agents
// through the shared start, at fractional agents interpolated over the window from the model's lowest count,
// with shrinkage for the real plus virtual calls. For models whose measure takes the same form at every count;
// `raw(q, M)` is the description's evaluation (a Result) and M the description, which names its stability
// (kStability), the first count its formulas evaluate (kFracLowest), its whole-agent rules (kWhole) and its
// virtual rate (virtual_rate).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "codes/codes.h"
#include "numerics/inputs.h"
#include "variants/fractional.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

template <class M, class Raw>
Result WholeMeasure(const Query& q, int32_t AGTS, Raw raw) {
    return AtAgents(q, AGTS, M::kStability, [&] { return raw(q, AGTS); });
}

template <class M, class Raw>
Result FracMeasureAt(const Query& q, double AGFR, Raw raw) {
    return AtAgents(q, AGFR, M::kStability,
                    [&] { return FracRate(AGFR, M::kFracLowest, [&](int32_t n) { return raw(q, n); }); });
}

// For inputs that passed the family's shrinkage rules; the whole-agent rules on `inputs` hold the real plus
// virtual calls.
template <class M, class Raw>
Result ShrunkMeasureAt(const Query& q, int32_t AGTS, std::initializer_list<In> inputs, Raw raw) {
    return ShrunkMeasure(
        q, M::virtual_rate(q, AGTS), [&](const Query& s) { return AdmitsAll(M::kWhole, s, inputs); },
        [&](const Query& s) { return WholeMeasure<M>(s, AGTS, raw); });
}

}  // namespace keln
