// The retry model's routines, as the export table's rows name them: each checks its family's rules once and
// composes the model's raw evaluations (below) with the shared variant techniques.
#include <algorithm>
#include <cmath>

#include "codes/codes.h"
#include "models/retry/formulas.h"
#include "models/retry/model.h"
#include "numerics/numerics.h"
#include "numerics/traffic.h"
#include "variants/fractional.h"
#include "variants/model.h"
#include "variants/shrinkage.h"

namespace keln {

namespace {

// The record before any computing: one attempt a call, as without calls.
Record blank() {
    Record r;
    r.ATMP = 1;
    return r;
}

}  // namespace

Record Retry::record(const Query& q, int32_t M) {
    Record r = blank();
    if (!StartRecord(r, q.CDUR, q.CRTE, q.ITVL, M)) return r;
    const double H = AttemptsToFactor(q.RABA);
    EbexState S;
    r.ECDE = EBEX_CALC(q.CRTE / q.ITVL, q.CDUR, M, H, S);
    if (r.ECDE != OK) return r;
    r.COFU = 100 * S.RHOF;
    // Far above the agents the carried load rounds a hair past their capacity: they cannot carry more.
    r.CUTL = Percent(100 * S.RHO);
    r.CIMD = 100 * S.PIMED;
    r.CBLK = 100 * S.PBLOCK;
    r.CABN = 100 * S.PABND;
    r.RTRT = 100 * S.RETRYRATIO;
    r.ATMP = S.AVGATTEMPTS;
    r.CSLV = 100 * RTCM_ANSWERCDF(q.TGAT, S.PBLOCK, H);
    // Within target, later and never add up to 100; rounding must not make the middle share negative.
    r.CLTE = std::max(0.0, 100 - r.CABN - r.CSLV);
    return r;
}

Result Retry::agents_abandon(const Query& q) {
    if (!OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).ok()) return Fail(INTERNAL_ERROR);
    return EBEX_AGTSFORABANDON(q.TGAB / 100, q.CRTE / q.ITVL, q.CDUR, AttemptsToFactor(q.RABA));
}

Result Retry::agents_level(const Query& q) {
    if (!OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).ok()) return Fail(INTERNAL_ERROR);
    return EBEX_AGTSFORSLVL(q.TGPC / 100, q.TGAT, q.CRTE / q.ITVL, q.CDUR, AttemptsToFactor(q.RABA));
}

Result Retry::virtual_rate(const Query& q, int32_t AGTS) {
    const double H = AttemptsToFactor(q.RABA);
    // Callers who never give up are all carried in the end, the virtual ones too.
    if (H >= 1) return VirtualTarget(q.CDUR, q.ITVL, AGTS, q.UMPH);
    return FallibleLossyVirtualRate(q.CDUR, q.ITVL, AGTS, q.UMPH, [&](double rate) {
        return EBEX_PROBABANDON((q.CRTE + rate) / q.ITVL, q.CDUR, AGTS, H);
    });
}

namespace {

using M = Retry;

// One measure of a record, or its code when the record has none.
Result field(const Record& r, double Record::*f) { return r.ECDE == OK ? Result{r.*f, OK} : Fail(r.ECDE); }

// A record's outputs in the order of the table's Ebex records (CADH, with shrinkage, after CUTL).
void put(const Record& r, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE,
         double* CABN, double* ATMP, double* CBLK, double* RTRT, int32_t* ECDE) {
    *ELGS = r.ELGS, *COFU = r.COFU, *CUTL = r.CUTL, *CIMD = r.CIMD, *CSLV = r.CSLV, *CLTE = r.CLTE;
    *CABN = r.CABN, *ATMP = r.ATMP, *CBLK = r.CBLK, *RTRT = r.RTRT, *ECDE = r.ECDE;
}

// The whole-agent record after a family's rules.
Record checked_record(const Rules& rules, const Query& q) {
    if (Admits(rules, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGAT, In::AGTS)) return M::record(q, q.AGTS);
    Record r = blank();
    r.ECDE = INVALID_INPUT;
    return r;
}

// One measure of the record at the fractional count AGFR, for checked inputs with a finite traffic above 0 and
// AGFR inside the 32-bit counts; `at_zero` is its value without agents. The window starts at the count under
// AGFR and takes in no agents, which block and lose every call and answer none. A count whose blocking has no
// value ends it with that code.
Result frac_rate(const Query& q, double AGFR, double Record::*f, double at_zero) {
    FracTable<1> t;
    const int32_t code = FallibleFill(t, FracWindowStart(AGFR, 0, 0), FRAC_POINTS, [&](int32_t n, double (&v)[1]) {
        if (n == 0) {
            v[0] = at_zero;
            return static_cast<int32_t>(OK);
        }
        const Record r = M::record(q, n);
        v[0] = r.*f;
        return r.ECDE;
    });
    if (code != OK) return Fail(code);
    return {Percent(t.at(0, AGFR)), OK};
}

// A fractional rate after the fractional rules, with the cases without traffic.
Result checked_rate(const Query& q, double Record::*f, double at_zero) {
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGAT, In::AGFR)) return Fail(INVALID_INPUT);
    const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
    const double ELGS = offered.value;
    if (!offered.ok() || q.AGFR > INT32_MAX - FRAC_POINTS) return Fail(INTERNAL_ERROR);
    // No calls: nothing blocked, lost or answered.
    if (ELGS == 0) return q.AGFR == 0 ? Fail(ZERO_ZERO) : Result{0, OK};
    return frac_rate(q, q.AGFR, f, at_zero);
}

// The fractional count around the whole-agent answer `whole` at which the interpolated measure reaches
// `target`; the rules and the case without traffic are the caller's.
Result frac_agents(const Query& q, Result whole, double target, Trend trend, double Record::*f, double at_zero) {
    if (!whole.ok() || whole.value == 0) return whole;  // no agents meet a target of 100 % lost or more
    if (whole.value > INT32_MAX - FRAC_POINTS - 1) return Fail(ITERATIONS_EXCEEDED);
    return FallibleFracAgentSearch(static_cast<int32_t>(whole.value), 0, target, FRAC_ACC, trend,
                                   [&](double x) { return frac_rate(q, x, f, at_zero); });
}

// The fractional searches' rules for the model inputs and `target`; then no calls need no agents.
Result search_start(const Query& q, std::initializer_list<In> target) {
    if (!Admits(M::kFrac, q, In::CDUR, In::CRTE, In::ITVL, In::RABA) || !AdmitsAll(M::kFrac, q, target))
        return Fail(INVALID_INPUT);
    const Result offered = OfferedTraffic(q.CDUR, q.CRTE, q.ITVL);
    const double ELGS = offered.value;
    if (!offered.ok()) return Fail(INTERNAL_ERROR);
    return {ELGS, OK};
}

// The shrinkage rules, and the traffic of the real calls within the double range.
int32_t shrunk_check(const Query& q) {
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGAT, In::AGTS, In::UMPH))
        return INVALID_INPUT;
    return !OfferedTraffic(q.CDUR, q.CRTE, q.ITVL).ok() ? INTERNAL_ERROR : OK;
}

// The record of real plus virtual calls at AGTS agents, for checked inputs, or the virtual rate's code when
// that could not be found.
Record combined(const Query& q, int32_t AGTS) {
    const Result vrte = M::virtual_rate(q, AGTS);
    if (!vrte.ok()) {
        Record r = blank();
        r.ECDE = vrte.code;
        return r;
    }
    return M::record(WithCalls(q, vrte.value), AGTS);
}

// One rate of the combined record at q.AGTS agents after the shrinkage rules.
Result shrunk_rate(const Query& q, double Record::*f) {
    const int32_t code = shrunk_check(q);
    if (code != OK) return Fail(code);
    return field(combined(q, q.AGTS), f);
}

// The climb from the whole-agent answer without shrinkage; `meets(r)` compares the shrunk record at a count
// with the target. A count without a steady state (callers who never give up) is short of any target.
template <class Target>
Result shrunk_agents(const Query& q, Result unshrunk, Target meets) {
    if (!unshrunk.ok()) return unshrunk;
    return FallibleShrinkageClimb(static_cast<int32_t>(unshrunk.value), q.UMPH, [&](int32_t n) {
        const Record r = combined(q, n);
        if (IsFault(r.ECDE)) return Fail(r.ECDE);
        return Meets(r.ECDE != OVERLOADED && meets(r));
    });
}

}  // namespace

// Whole agents. The single rates take no answer target: they ask the record for one attempt.

void EbexPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double* ELGS,
              double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP,
              double* CBLK, double* RTRT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGTS = AGTS, .TGAT = TGAT};
    put(checked_record(M::kWhole, q), ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, ATMP, CBLK, RTRT, ECDE);
}

double EbexBlocking(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGTS = AGTS, .TGAT = 1};
    return Deliver(field(checked_record(M::kWhole, q), &Record::CBLK), ECDE);
}

double EbexAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGTS = AGTS, .TGAT = 1};
    return Deliver(field(checked_record(M::kWhole, q), &Record::CABN), ECDE);
}

double EbexSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGTS = AGTS, .TGAT = TGAT};
    return Deliver(field(checked_record(M::kLevel, q), &Record::CSLV), ECDE);
}

int32_t EbexAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .RABA = RABA};
    if (!Admits(M::kWhole, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGAB))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents_abandon(q), ECDE);
}

// RABA from 0.5 to 1 means that every blocked caller tries again.
int32_t EbexAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGPC = TGPC, .RABA = RABA, .TGAT = TGAT};
    if (!Admits(M::kLevelSearch, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGPC, In::TGAT))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    return DeliverAgents(M::agents_level(q), ECDE);
}

// Fractional agents: each measure at five consecutive whole counts around the fractional count, interpolated.
// Percentages are kept within 0..100, attempts at 1 or more and retries at 0 or more, since the polynomial
// overshoots where a measure bends sharply.

double EbexFracBlocking(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGFR = AGFR, .TGAT = 1};
    return Deliver(checked_rate(q, &Record::CBLK, 100), ECDE);
}

double EbexFracAbndRate(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGFR = AGFR, .TGAT = 1};
    return Deliver(checked_rate(q, &Record::CABN, 100), ECDE);
}

double EbexFracSvcLevel(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGFR = AGFR, .TGAT = TGAT};
    return Deliver(checked_rate(q, &Record::CSLV, 0), ECDE);
}

// The record's window starts one count lower (at 1 at the lowest) than the single rates', so its blocking and
// service level differ slightly from theirs. Calls of at least one time unit.
void EbexFracPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR, double* ELGS,
                  double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP,
                  double* CBLK, double* RTRT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .AGFR = AGFR, .TGAT = TGAT};
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *CABN = *ATMP = *CBLK = *RTRT = 0;
    if (!Admits(M::kFracPerf, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGAT, In::AGFR)) {
        *ECDE = INVALID_INPUT;
        return;
    }
    if (CRTE == 0) {
        *ATMP = blank().ATMP;  // one attempt a call, as the whole-agent record has it without calls
        return;
    }
    const Result offered = OfferedTraffic(CDUR, CRTE, ITVL);
    const double traffic = offered.value;
    if (!offered.ok() || AGFR > INT32_MAX - FRAC_POINTS) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    enum { UTIL, IMED, SLVL, LATE, ABND, ATMPS, BLCK, RTRTS, MEASURES };
    static constexpr double Record::* kFields[MEASURES] = {&Record::CUTL, &Record::CIMD, &Record::CSLV,
                                                           &Record::CLTE, &Record::CABN, &Record::ATMP,
                                                           &Record::CBLK, &Record::RTRT};
    FracTable<MEASURES> t;
    const int32_t code = FallibleFillFromRecords(t, FracWindowStart(AGFR, 1, 1), kFields,
                                                 [&](int32_t n) { return M::record(q, n); });
    // A count without a value leaves the traffic reported with its code.
    *ELGS = traffic;
    *ECDE = code;
    if (code != OK) return;
    if (AGFR > 0) *COFU = traffic * 100 / AGFR;
    *CUTL = Percent(t.at(UTIL, AGFR));
    *CIMD = Percent(t.at(IMED, AGFR));
    *CSLV = Percent(t.at(SLVL, AGFR));
    *CLTE = Percent(t.at(LATE, AGFR));
    *CABN = Percent(t.at(ABND, AGFR));
    *ATMP = std::max(t.at(ATMPS, AGFR), 1.0);
    *CBLK = Percent(t.at(BLCK, AGFR));
    *RTRT = NonNegative(t.at(RTRTS, AGFR));
}

// The fractional agents whose abandon rate is TGAB %, or whose service level is TGPC %, to within FRAC_ACC
// percentage points.

double EbexFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .RABA = RABA, .TGAT = 1};
    const Result traffic = search_start(q, {In::TGAB});
    if (!traffic.ok() || traffic.value == 0) return Deliver(Fail(traffic.code), ECDE);
    return Deliver(frac_agents(q, M::agents_abandon(q), TGAB, Trend::FALLING, &Record::CABN, 100), ECDE);
}

double EbexFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGPC = TGPC, .RABA = RABA, .TGAT = TGAT};
    const Result traffic = search_start(q, {In::TGPC, In::TGAT});
    if (!traffic.ok() || traffic.value == 0) return Deliver(Fail(traffic.code), ECDE);
    return Deliver(frac_agents(q, M::agents_level(q), TGPC, Trend::RISING, &Record::CSLV, 0), ECDE);
}

// Agents with shrinkage (0 <= UMPH < 60): virtual calls, which retry and abandon like the real ones, fill the
// unaccounted time. Volumes and utilisations are reported for the real calls, the service measures for the
// combined stream.

double EbexShrkBlocking(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .UMPH = UMPH, .AGTS = AGTS, .TGAT = 1};
    return Deliver(shrunk_rate(q, &Record::CBLK), ECDE);
}

double EbexShrkAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH,
                        int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .UMPH = UMPH, .AGTS = AGTS, .TGAT = 1};
    return Deliver(shrunk_rate(q, &Record::CABN), ECDE);
}

void EbexShrkPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double UMPH,
                  double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE,
                  double* CABN, double* ATMP, double* CBLK, double* RTRT, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .RABA = RABA, .UMPH = UMPH, .AGTS = AGTS, .TGAT = TGAT};
    const auto all = {ELGS, COFU, CUTL, CADH, CIMD, CSLV, CLTE, CABN, ATMP, CBLK, RTRT};
    *ECDE = shrunk_check(q);
    if (*ECDE != OK) {
        for (double* p : all) *p = 0;
        return;
    }
    // ELGS is the real calls' own traffic, CDUR * CRTE / ITVL; the utilisations are scaled to their share.
    *ECDE = ShrunkRecord(M::virtual_rate(q, AGTS), CRTE, UMPH, CADH, all, {COFU}, {CUTL}, [&](double VRTE) {
        const Record r = M::record(WithCalls(q, VRTE), AGTS);
        int32_t code;
        put(r, ELGS, COFU, CUTL, CIMD, CSLV, CLTE, CABN, ATMP, CBLK, RTRT, &code);
        *ELGS = OfferedTraffic(CDUR, CRTE, ITVL).value;
        return code;
    });
}

int32_t EbexShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, double UMPH,
                         int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGAB = TGAB, .RABA = RABA, .UMPH = UMPH, .TGAT = 1};
    if (!Admits(M::kShrk, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGAB, In::UMPH))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    if (!OfferedTraffic(CDUR, CRTE, ITVL).ok()) return DeliverAgents(Fail(INTERNAL_ERROR), ECDE);
    if (CRTE == 0 || CDUR == 0) return DeliverAgents({0, OK}, ECDE);
    return DeliverAgents(shrunk_agents(q, M::agents_abandon(q), [&](const Record& r) { return r.CABN <= TGAB; }),
                         ECDE);
}

int32_t EbexShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT,
                         double UMPH, int32_t* ECDE) {
    const Query q{.CDUR = CDUR, .CRTE = CRTE, .ITVL = ITVL, .TGPC = TGPC, .RABA = RABA, .UMPH = UMPH, .TGAT = TGAT};
    if (!Admits(M::kLevelSearch, q, In::CDUR, In::CRTE, In::ITVL, In::RABA, In::TGPC, In::TGAT, In::UMPH))
        return DeliverAgents(Fail(INVALID_INPUT), ECDE);
    if (!OfferedTraffic(CDUR, CRTE, ITVL).ok()) return DeliverAgents(Fail(INTERNAL_ERROR), ECDE);
    if (CRTE == 0) return DeliverAgents({0, OK}, ECDE);
    return DeliverAgents(shrunk_agents(q, M::agents_level(q), [&](const Record& r) { return r.CSLV >= TGPC; }),
                         ECDE);
}

// The single measures: one selector per family over its performance records.
namespace {
constexpr Selects kEbexSelects{{RCIMED, RCSLVL, RCLATE, RCUTIL, RCOFUT, RCABND, RCATMP, RCBLCK, RCRTRT}};
}  // namespace

KELN_DEFINE_SELECTORS(Ebex, kEbexSelects, ZERO_ZERO)

}  // namespace keln
