// Input rules as data: each family of routines states the range of every input it takes once, in a table of
// Ranges (a `Rules` value), and its checked routines test the inputs they were given against that table in one
// call before any arithmetic. The workers behind them take valid inputs and check nothing, so the probes of a
// search never repeat the checks.
//
//     constexpr Rules kFrac{{In::CDUR, AtLeast(1)}, {In::CRTE, AtLeast(0)}, {In::AGFR, AtLeast(0)}};
//     if (!Admits(kFrac, {{In::CDUR, CDUR}, {In::CRTE, CRTE}, {In::AGFR, AGFR}})) return invalid();
//
// An input that a rule does not restrict must still be finite: NaN and infinities are never admitted.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace keln {

// Every input name a model routine takes.
enum class In : uint8_t {
    CDUR,
    CRTE,
    ITVL,
    RABA,
    TLCE,
    TGPC,
    TGLS,
    TGAB,
    TGTM,
    TGAT,
    AGTS,
    AGFR,
    UMPH,
    MXQZ,
    MXWT,
    COUNT
};

struct Range {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool lo_open = false;
    bool hi_open = false;

    // Whether x lies in the range.
    // Regime: any double; accuracy: exact comparisons (NaN and infinities never admitted).
    constexpr bool admits(double x) const {
        return std::isfinite(x) && (lo_open ? x > lo : x >= lo) && (hi_open ? x < hi : x <= hi);
    }
};

// Ranges by their bounds: at least lo, above lo, lo to hi, below hi.
// Regime: any bounds; accuracy: exact.
constexpr Range AtLeast(double lo) { return {lo, std::numeric_limits<double>::infinity(), false, false}; }
constexpr Range Above(double lo) { return {lo, std::numeric_limits<double>::infinity(), true, false}; }
constexpr Range Between(double lo, double hi) { return {lo, hi, false, false}; }
constexpr Range Below(double hi) { return {-std::numeric_limits<double>::infinity(), hi, false, true}; }

struct Rule {
    In input;
    Range range;
};

// A family's rules: one Range per input (any finite value where the family sets none).
class Rules {
public:
    constexpr Rules(std::initializer_list<Rule> rules) {
        for (const Rule& r : rules) ranges_[static_cast<int>(r.input)] = r.range;
    }
    constexpr const Range& operator[](In input) const { return ranges_[static_cast<int>(input)]; }

private:
    Range ranges_[static_cast<int>(In::COUNT)];
};

// One input as a routine passes it to a check.
struct Given {
    In input;
    double value;
    constexpr Given(In i, double v) : input(i), value(v) {}
    constexpr Given(In i, int32_t v) : input(i), value(v) {}  // agent counts and queue sizes, exactly
};

// Whether every input given lies within its family's range.
// Regime: any inputs; accuracy: exact.
constexpr bool Admits(const Rules& rules, std::initializer_list<Given> given) {
    for (const Given& g : given)
        if (!rules[g.input].admits(g.value)) return false;
    return true;
}

// The by-value inputs of a model routine, by name, as its checked routine received them: the workers of every
// model, variant and search read them from here instead of passing long argument lists along. Exports without
// a target answer time leave TGTM at 10, which the measures they ask for do not depend on.
struct Query {
    double CDUR = 0, CRTE = 0, ITVL = 0, TGTM = 10.0, TGPC = 0, TGLS = 0, TGAB = 0, TLCE = 0, RABA = 0, MXWT = 0,
           UMPH = 0, AGFR = 0;
    int32_t AGTS = 0, MXQZ = 0, TGAT = 0;

    constexpr double operator[](In input) const {
        switch (input) {
            case In::CDUR: return CDUR;
            case In::CRTE: return CRTE;
            case In::ITVL: return ITVL;
            case In::RABA: return RABA;
            case In::TLCE: return TLCE;
            case In::TGPC: return TGPC;
            case In::TGLS: return TGLS;
            case In::TGAB: return TGAB;
            case In::TGTM: return TGTM;
            case In::TGAT: return TGAT;
            case In::AGTS: return AGTS;
            case In::AGFR: return AGFR;
            case In::UMPH: return UMPH;
            case In::MXQZ: return MXQZ;
            case In::MXWT: return MXWT;
            case In::COUNT: break;
        }
        return 0;
    }
};

// Whether the named inputs of a query lie within their family's ranges. The names are arguments of their own,
// not a list walked at run time: each test then compiles to a direct read of its field, where a loop would
// jump through Query's switch on every name and mispredict most of those jumps.
template <class... Names>
constexpr bool Admits(const Rules& rules, const Query& q, Names... inputs) {
    return (rules[inputs].admits(q[inputs]) && ...);
}

// The same for names known only at run time.
constexpr bool AdmitsAll(const Rules& rules, const Query& q, std::initializer_list<In> inputs) {
    for (In input : inputs)
        if (!rules[input].admits(q[input])) return false;
    return true;
}

}  // namespace keln
