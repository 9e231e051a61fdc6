// The catalogue's tables and slots, the lookups, the records' builders and the message hook.
#include "catalogue/catalogue.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "catalogue/catalogue_internal.h"

namespace keln::wiz {

int32_t MAXLINELENGTH = 54;
int32_t INDENT = 3;
std::string KELNDLLNAME = "keln01.dll";

namespace detail {
// Every table counts from 1 and leaves element 0 unused, which is why each is one longer than its
// maximum. Each count holds the last filled index, and 0 means empty.
std::array<TFUNCDEFTYPE, MAXFUNC + 1> fdftab;
int32_t fdfn = 0;
std::array<TPARMTYPE, MAXPARM + 1> prmtab;
int32_t prmn = 0;
std::array<TFUNCTIONDESCRIPTION, MAXFDESC + 1> dsctab;
int32_t dscn = 0;
std::array<TPARMSLOT, MAXPARM + 1> slots;
int32_t slotn = 0;
}  // namespace detail

// The rest of the program reads the tables through these const references, while the builders
// below write them through the detail names.
const std::array<TFUNCDEFTYPE, MAXFUNC + 1>& FDFTAB = detail::fdftab;
const int32_t& FDFN = detail::fdfn;
const std::array<TPARMTYPE, MAXPARM + 1>& PRMTAB = detail::prmtab;
const int32_t& PRMN = detail::prmn;
const std::array<TFUNCTIONDESCRIPTION, MAXFDESC + 1>& DSCTAB = detail::dsctab;
const int32_t& DSCN = detail::dscn;

// Element 0 only fills the unused slot, so model n is QUEUEMODELTAB[n] for n from 1 to
// NUMQUEUEMODELS.
const std::array<TQUEUEMODEL, NUMQUEUEMODELS + 1> QUEUEMODELTAB = {
    MODELGC,  // unused
    MODELGC, MODELGD, MODGGAC, MODELGB, MODEBEX, MODNMKC, MODLQSZ, MODLWTM, MODRTRY, MODPOIS, MODERLA,
};

// ---- Messages ----

namespace {

void DefaultHook(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// As a function-local static, the hook is initialised on first use, so ShowMessage works even when
// it is called during another file's static initialisation.
MessageHook& Hook() {
    static MessageHook hook = DefaultHook;
    return hook;
}

}  // namespace

MessageHook SetMessageHook(MessageHook hook) {
    // Passing an empty hook restores printing to stderr. The previous hook is returned so that a
    // caller can put it back later.
    if (!hook) hook = DefaultHook;
    return std::exchange(Hook(), std::move(hook));
}

void ShowMessage(const std::string& text) { Hook()(text); }

// ---- Lookups ----

bool SameText(std::string_view a, std::string_view b) {
    // Compares character by character through ToUpper, so only the letters' case may differ. Texts
    // of different length never match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToUpper(a[i]) != ToUpper(b[i])) return false;
    return true;
}

// Linear scan returning the first row whose name matches regardless of case. Rows start at 1, so 0
// means not found.
int32_t FindParm(const std::string& NME) {
    for (int32_t i = 1; i <= detail::prmn; ++i)
        if (SameText(detail::prmtab[i].PRM_NAME, NME)) return i;
    return 0;
}

int32_t FindFuncDesc(const std::string& CDE) {
    for (int32_t i = 1; i <= detail::dscn; ++i)
        if (SameText(detail::dsctab[i].DSC_CODE, CDE)) return i;
    return 0;
}

int32_t FindFunc(const std::string& NME) {
    // Unlike FindParm and FindFuncDesc, export names must match exactly, including case.
    for (int32_t i = 1; i <= detail::fdfn; ++i)
        if (detail::fdftab[i].FDF_EXTNAME == NME) return i;
    return 0;
}

// SHORTSW chooses the short name only for models that have one. The others return the same text
// either way.
std::string ModelTypeToName(TQUEUEMODEL M, bool SHORTSW) {
    switch (M) {
        case MODELGC: return SHORTSW ? "Erlang-C" : "Basic Queued Calls (Erlang-C)";
        case MODELGD: return SHORTSW ? "Erlang-C Constant Service" : "Constant Service (Erlang-D)";
        case MODGGAC: return "G/G/m Allen Cunneen";
        case MODELGB: return SHORTSW ? "Erlang-B" : "Basic Lost Calls (Erlang-B)";
        case MODEBEX: return SHORTSW ? "Erlang-B Extended" : "Basic Retry (Erlang-B Extended)";
        case MODNMKC: return SHORTSW ? "Nomek-C" : "Abandoned Calls (Nomek-C)";
        case MODLQSZ: return "Limited Queue Size";
        case MODLWTM: return "Limited Waiting Time";
        case MODRTRY: return "Advanced Retry";
        case MODPOIS: return "Poisson Distribution";
        case MODERLA: return SHORTSW ? "Erlang A" : "Abandoned Calls (Erlang A)";
    }
    // Reached only by a value outside the enumerators listed above.
    return "???";
}

// Empty for MODELGD, MODGGAC, MODRTRY, MODPOIS and any other value, which have no note.
std::string ModelAssumptions(TQUEUEMODEL M) {
    // The figures come from this project's own references: simulations of the exact queues and the textbook
    // closed forms in 40 digits (tests/library).
    switch (M) {
        case MODELGC:
            return "Poisson arrivals, exponential call durations, callers who wait as long as it takes, first come "
                   "first served. Exact for those assumptions; its Poisson sums stop at terms under 1e-7, which "
                   "changes no agent count. With the traffic at or above the agents the queue has no steady state: "
                   "OVERLOADED.";
        case MODELGB:
            return "Poisson arrivals, exponential call durations, and a call that finds every agent busy is lost "
                   "for good. Exact for those assumptions; its Poisson sums stop at terms under 1e-7, so losses "
                   "below about 1e-5 % read a little high, and no agent count changes.";
        case MODEBEX:
            return "As Erlang B, but a blocked caller tries again (RABA attempts on average) long after the "
                   "block, so that the retries arrive as fresh Poisson traffic. Callers who redial within minutes "
                   "find the agents as busy as before: there the model understates blocking and abandonment.";
        case MODNMKC:
            return "Callers who hang up after an exponentially distributed patience (mean TLCE), an approximation "
                   "of that queue (Erlang A): a caller who would abandon is taken to leave on arrival for the "
                   "shares answered and abandoned, while the waits and the queue come from the exact chain. "
                   "Against a simulation of the exact queue (2 million calls a point, within 0.3 points) its "
                   "service level lies within 1.5 points at 20 and 200 erlangs and within 3 points at 1,000 "
                   "erlangs overloaded with 5-minute patience; its share answered at once within 3 points. A "
                   "patience below 10 time units is computed as 10.";
        case MODLQSZ:
            return "Poisson arrivals, exponential call durations, at most MXQZ callers waiting, first come first "
                   "served; a call that finds the waiting room full is lost. Exact for those assumptions.";
        case MODLWTM:
            return "Poisson arrivals, exponential call durations, first come first served, and a caller not "
                   "answered within MXWT leaves (overflows). Exact for those assumptions: its measures agree with "
                   "a simulation of the queue. QSZE is the time-average number waiting and DLAY the mean wait of "
                   "the calls answered after a wait.";
        case MODERLA:
            return "Poisson arrivals, exponential call durations, first come first served, and callers who hang "
                   "up after an exponentially distributed patience (mean TLCE): the queue Nomek-C approximates, "
                   "solved exactly from its birth-death chain. Callers ahead of you abandon too, so a queue "
                   "moves faster than its length alone says. TLCE is the mean patience as given, with no floor: "
                   "TLCE = 0 means callers who find every agent busy leave at once, the Erlang B loss system. "
                   "ATME is the mean answer time of the answered calls; Wait (WALL) is the mean wait of every "
                   "caller, answered or abandoned.";
        default:
            return "";
    }
}

std::string RtrnValToStr(TRTRNVAL RVL) {
    switch (RVL) {
        case RETNIL: return "nil";
        case RETUNDEF: return "undefined";
        case RETINTEGER: return "integer";
        case RETLONGINT: return "longint";
        case RETDOUBLE: return "double";
        case RETBOOLEAN: break;  // no Pascal kind name is generated for a flag
    }
    return "**ERR**";
}

// ---- Function table ----

void AddFunc(const std::string& EXTNAME, TQUEUEMODEL MDL, TAGENTMODE AGTMODE, TUSAGE USAGE, TRTRNVAL RTRNVAL,
             const std::string& RESCODE) {
    // The array cannot grow: an entry beyond it is reported rather than written past the end.
    if (detail::fdfn >= MAXFUNC) {
        // The function is reported and skipped, and fdfn is left unchanged.
        ShowMessage("AddFunc: MaxFunc reached at " + EXTNAME);
        return;
    }
    // fdfn is incremented first, so the first function lands at index 1. The entry is then reset
    // so nothing from an earlier fill survives.
    TFUNCDEFTYPE& f = detail::fdftab[++detail::fdfn];
    f = TFUNCDEFTYPE{};
    f.FDF_EXTNAME = EXTNAME;
    // The description is found by the result code and is 0 when that code has no description, so
    // this needs the description table built first.
    f.FDF_DESCINDX = FindFuncDesc(RESCODE);
    f.FDF_RESULTCODE = RESCODE;
    f.FDF_QMOD = MDL;
    f.FDF_AGENTMODE = AGTMODE;
    f.FDF_USAGE = USAGE;
    f.FDF_RtrnVal = RTRNVAL;
    f.FDF_ARGN = 0;
    // A RETNIL function has no result parameter. Otherwise the parameter named by RESCODE is the
    // result slot, and it is 0 when that parameter is not in the table.
    f.FDF_RESULTINDEX = RTRNVAL == RETNIL ? 0 : FindParm(RESCODE);
}

void AddParm(const std::string& ARGNME, bool ARGVAR, TRTRNVAL ARGTYP, bool ARGSAME) {
    // Arguments attach to the most recently added function, so a call before any AddFunc has
    // nowhere to go and is ignored.
    if (detail::fdfn == 0) return;
    TFUNCDEFTYPE& f = detail::fdftab[detail::fdfn];
    if (f.FDF_ARGN >= MAXARG) {
        ShowMessage("AddParm: MaxArg reached in " + f.FDF_EXTNAME);
        return;
    }
    // Arguments are stored from index 1, matching FDF_ARGIDX and the dispatcher's argument
    // numbers.
    const int32_t n = ++f.FDF_ARGN;
    f.FDF_ARGNME[n] = ARGNME;
    f.FDF_ARGVAR[n] = ARGVAR;
    f.FDF_ARGTYP[n] = ARGTYP;
    f.FDF_ARGSAME[n] = ARGSAME;
}

void SetFuncRefIds() {
    for (int32_t i = 1; i <= detail::fdfn; ++i) {
        TFUNCDEFTYPE& f = detail::fdftab[i];
        // The model index is the enum value plus one, so a model with value 0 gets index 1. The
        // next two fields are set only when the mode or usage is not nil.
        f.FDF_MODINDX = static_cast<int32_t>(f.FDF_QMOD) + 1;
        if (f.FDF_AGENTMODE != AGMNIL) f.FDF_BASEFRACSHRK = static_cast<int32_t>(f.FDF_AGENTMODE);
        if (f.FDF_USAGE != USENIL) f.FDF_SPSHPROG = static_cast<int32_t>(f.FDF_USAGE);
    }
}

void SetFuncArgIdx() {
    for (int32_t i = 1; i <= detail::fdfn; ++i) {
        TFUNCDEFTYPE& f = detail::fdftab[i];
        // Runs after the whole table is loaded and resolves each argument name to its parameter
        // row, 0 when unknown. The executor reads and writes slots through these rows.
        for (int32_t j = 1; j <= f.FDF_ARGN; ++j) f.FDF_ARGIDX[j] = FindParm(f.FDF_ARGNME[j]);
    }
}

void InitCatalogue() {
    // The descriptions and parameters come first because AddFunc looks up both, and the argument
    // rows are resolved last, once every function and parameter exists.
    SetupFuncDesc();
    SetupParmDesc();
    SetupParmDefaults();
    LoadFuncTable();
    SetFuncRefIds();
    SetFuncArgIdx();
}

// ---- Value slots ----

TPARMSLOT* ParmSlot(int32_t row) {
    // Out-of-range rows give null, and every reader and writer below treats null as no slot.
    if (row < 1 || row > detail::prmn) return nullptr;
    return detail::prmtab[row].PRM_ADDR;
}

// An unknown name makes FindParm return 0, which then gives null.
TPARMSLOT* ParmSlot(const std::string& name) { return ParmSlot(FindParm(name)); }

TRTRNVAL ParmKind(int32_t row) {
    // Out of range reads as RETNIL, a kind that DetermineStatus and FormatParm reject.
    if (row < 1 || row > detail::prmn) return RETNIL;
    return detail::prmtab[row].PRM_VTYP;
}

double GetParmDouble(int32_t row) {
    const TPARMSLOT* s = ParmSlot(row);
    if (!s) return 0.0;
    // Reads any slot kind as a double. A missing slot or an unknown kind gives 0.0.
    switch (s->kind) {
        case RETDOUBLE: return s->d;
        case RETLONGINT:
        case RETINTEGER: return s->l;
        case RETBOOLEAN: return s->b ? 1.0 : 0.0;
        default: return 0.0;
    }
}

// An int32 or a flag goes through a double exactly, so one reader and one writer serve every type.
int32_t GetParmLong(int32_t row) { return TruncToLong(GetParmDouble(row)); }

// Any nonzero value, NaN included, reads as true.
bool GetParmBool(int32_t row) { return GetParmDouble(row) != 0.0; }

void SetParmDouble(int32_t row, double v) {
    TPARMSLOT* s = ParmSlot(row);
    if (!s) return;
    // Converts to the slot's kind. An integer slot truncates toward zero with clamping, so 3.7
    // stores 3 and -3.7 stores -3. A flag slot stores true for any nonzero value.
    switch (s->kind) {
        case RETDOUBLE: s->d = v; break;
        case RETLONGINT:
        case RETINTEGER: s->l = TruncToLong(v); break;
        case RETBOOLEAN: s->b = v != 0.0; break;
        default: break;
    }
}

// Every int32 value is exact as a double, so writing through SetParmDouble loses nothing.
void SetParmLong(int32_t row, int32_t v) { SetParmDouble(row, v); }

void SetParmBool(int32_t row, bool v) { SetParmDouble(row, v ? 1.0 : 0.0); }

double* ParmDoublePtr(int32_t row) {
    TPARMSLOT* s = ParmSlot(row);
    // A pointer is given only when the slot's kind matches. The executor replaces null with a
    // spare variable.
    return s && s->kind == RETDOUBLE ? &s->d : nullptr;
}

int32_t* ParmLongPtr(int32_t row) {
    TPARMSLOT* s = ParmSlot(row);
    return s && (s->kind == RETLONGINT || s->kind == RETINTEGER) ? &s->l : nullptr;
}

int32_t TruncToLong(double v) {
    // Out-of-range and non-finite values would be undefined in the conversion; clamp them instead.
    if (!(v == v)) return 0;
    // NaN never equals itself, so it gives 0. Values at or beyond the limits clamp, so 3e9 gives
    // INT32_MAX and -3e9 gives INT32_MIN.
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    // Truncates toward zero, so -2.9 gives -2.
    return static_cast<int32_t>(std::trunc(v));
}

}  // namespace keln::wiz
