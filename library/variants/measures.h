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
#include "measures/select.h"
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

// The virtual rate with shrinkage at AGTS agents for a model whose calls can be lost: the offered rate whose
// carried part fills the unaccounted time, the loss being the model's whole-agent measure `loss`.
template <class M, class Raw>
Result LostCallsVirtualRate(const Query& q, int32_t AGTS, Raw loss) {
    return LossyVirtualRateAt(q, AGTS, [&](const Query& s) { return WholeMeasure<M>(s, AGTS, loss); });
}

// The whole-agent record at AGTS agents after the whole-agent rules on the named inputs; INVALID_INPUT with
// every output 0 where they refuse.
template <class M, class... Names>
Record CheckedRecord(const Query& q, int32_t AGTS, Names... inputs) {
    if (Admits(M::kWhole, q, inputs...)) return M::record(q, AGTS);
    Record r;
    r.ECDE = INVALID_INPUT;
    return r;
}

}  // namespace keln
