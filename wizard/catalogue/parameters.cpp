// The function descriptions, the parameter rows with their default test values, the parameter notes and the
// spelling check on function names.
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_internal.h"

namespace keln::wiz {

namespace {

// One compile-time row per result code. SetupFuncDesc hands each row to AddFuncDesc in array
// order, so DSCTAB row n is the n-th entry of kDescRows that was not rejected.
struct DescRow {
    const char* code;
    char kind;  // 'L' integer result, 'D' double result
    const char* text;
};

// One row per result code; the function table points into it by FDF_RESULTCODE.
const DescRow kDescRows[] = {
    {"AGTF", 'L', "agents needed for traffic"},
    {"AFTF", 'D', "fractional agents needed for traffic"},
    {"AHTF", 'L', "agents with shrinkage needed for traffic"},
    {"AHSL", 'L', "agents with shrinkage needed for service level"},
    {"AGSL", 'L', "agents needed for service level"},
    {"AGSLLMTS", 'L', "agents for service level, limits"},
    {"AFSL", 'D', "fractional agents needed for service level"},
    {"AFSLLMTS", 'D', "fractional agents for service level, limits"},
    {"AHSLLMTS", 'D', "shrinkage agents for service level, limits"},
    {"AHAB", 'L', "agents with shrinkage needed for abandon rate"},
    {"AGAB", 'L', "agents needed for abandon rate"},
    {"AGABLMTS", 'L', "agents for abandon rate, limits"},
    {"AFAB", 'D', "fractional agents needed for abandon rate"},
    {"AFABLMTS", 'D', "fractional agents for abandon rate, limits"},
    {"AHABLMTS", 'D', "shrinkage agents for abandon rate, limits"},
    {"AGLS", 'L', "agents needed for loss rate"},
    {"AFLS", 'D', "fractional agents needed for loss rate"},
    {"AHLS", 'L', "shrinkage agents needed for loss rate"},
    {"ELGS", 'D', "traffic in erlangs"},
    {"ECDE", 'L', "error code"},
    {"RCDE", 'L', "result code"},
    {"CBSY", 'D', "% of calls receiving busy"},
    {"CSLV", 'D', "% service level"},
    {"CLST", 'D', "% of calls lost"},
    {"CBLK", 'D', "% of call attempts blocked"},
    {"RTRT", 'D', "% retry ratio"},
    {"ATMP", 'D', "average attempts per call"},
    {"CABN", 'D', "% of calls abandoned"},
    {"CABW", 'D', "% calls abandoned within target"},
    {"TABD", 'D', "average time to abandon"},
    {"ATME", 'D', "average answer time (wait or ASA)"},
    {"DLAY", 'D', "average answer time if not immediate"},
    {"CIMD", 'D', "% calls answered immediately"},
    {"CLTE", 'D', "% calls answered later than target"},
    {"COFU", 'D', "% offered utilisation"},
    {"CUTL", 'D', "% agent utilisation for calls"},
    {"CADH", 'D', "% agent unaccounted time"},
    {"QSZE", 'D', "average calls waiting"},
    {"WPTL", 'D', "percentile of answer time"},
    {"PERF", 'D', "performance statistics"},
    {"PDFX", 'D', "pdf of distribution"},
    {"CDFX", 'D', "cdf of distribution"},
    {"PTLE", 'D', "percentile of distribution"},
    {"FCTR", 'D', "truncation factor of distribution"},
    {"MEAD", 'D', "mean of distribution"},
    {"NMND", 'D', "nominal mean of distribution"},
    {"STDV", 'D', "standard deviation of distribution"},
    {"WALL", 'D', "average wait, all calls (answered or abandoned)"},
};

// One compile-time input row for SetupParmDesc. The fields follow AddParmDesc's argument order,
// except for the value cell, which SlotFor supplies. Every number is copied into the PRMTAB row
// unchanged.
struct ParmRow {
    const char* name;
    TRTRNVAL kind;
    int32_t beforedp, afterdp;
    double vmn, vmx, vincr, vincrchg, vdflt;
    const char* text;
};

// Rows 1-32 are inputs (range, step and default as the calculator uses them); the rest are results and
// outputs. Some rows are named by no catalogue argument; they are kept all the same. AGSL occurs twice, and
// lookups find the first.
const ParmRow kParmRows[] = {
    //  name     kind        bdp adp  min   max   step  step2  default text
    {"MNAG", RETLONGINT, 5, 0, 0, 1000, 1, 1, 0, "Minimum number of agents."},
    {"MNAF", RETDOUBLE, 4, 1, 0, 1000, 1, 1, 0, "Minimum number of agents, fractional."},
    {"MXAG", RETLONGINT, 5, 0, 0, 1000, 1, 1, 50, "Maximum number of agents."},
    {"MXAF", RETDOUBLE, 4, 1, 0, 1000, 1, 1, 0, "Maximum number of agents, fractional."},
    {"MNAU", RETDOUBLE, 5, 0, 0, 99, 1, 1, 0, "Minimum % agent utilisation."},
    {"MXAU", RETDOUBLE, 5, 0, 0, 100, 1, 1, 100, "Maximum % agent utilisation."},
    {"CDUR", RETDOUBLE, 5, 0, 0, 3600, 10, 1, 180, "Average call duration, in seconds."},
    {"CRTE", RETDOUBLE, 5, 0, 0, 3000, 10, 1, 300, "Calls expected during the interval."},
    {"SDRT", RETDOUBLE, 5, 0, 0, 0, 0, 0, 0, "Standard deviation of call rate."},
    {"ITVL", RETDOUBLE, 5, 0, 60, 3600, 60, 60, 1800, "Interval length, in seconds."},
    {"TLCE", RETDOUBLE, 5, 0, 10, 3600, 10, 1, 120, "Average caller tolerance."},
    {"RDLY", RETDOUBLE, 4, 1, 0, 600, 0.1, 0.1, 4, "Average retry delay."},
    {"RABA", RETDOUBLE, 4, 1, 1, 100, 0.1, 0.1, 4, "Average attempts before abandoning."},
    {"TGAB", RETDOUBLE, 4, 1, 0.1, 50, 0.1, 0.1, 5, "Target abandon rate, % of calls."},
    {"TGPC", RETDOUBLE, 5, 0, 0, 99, 1, 1, 80, "Target percentage of calls."},
    {"TGTM", RETDOUBLE, 5, 0, 1, 3600, 1, 1, 20, "Target answer time, in seconds."},
    {"TGAT", RETLONGINT, 5, 0, 1, 20, 1, 1, 4, "Target call attempts required."},
    {"TGLS", RETDOUBLE, 4, 1, 0.1, 99, 0.1, 0.1, 5, "Target loss rate, % of offered calls."},
    {"AGTS", RETLONGINT, 5, 0, 0, 1000, 1, 1, 20, "Agents assigned, whole agents."},
    {"AGFR", RETDOUBLE, 4, 1, 0, 1000, 0.1, 0.1, 20, "Agents assigned, fractional agents."},
    {"ABST", RETDOUBLE, 4, 1, 0, 99, 0.1, 0.1, 6, "% chance an agent is absent."},
    {"UMPH", RETDOUBLE, 4, 1, 0, 59, 0.5, 0.5, 5, "Unaccounted minutes per hour."},
    {"MXQZ", RETLONGINT, 5, 0, 0, 100, 1, 1, 10, "Maximum queue size."},
    {"MXWT", RETDOUBLE, 5, 0, 0, 3600, 1, 1, 40, "Maximum waiting time, in seconds."},
    {"XINT", RETLONGINT, 0, 0, 0, 5, 1, 1, 40, "Integer argument >=0"},
    {"XMNI", RETLONGINT, 0, 0, 0, 5, 1, 1, 40, "Lower integer bound"},
    {"XMXI", RETLONGINT, 0, 0, 0, 5, 1, 1, 40, "Upper integer bound"},
    {"MEAD", RETDOUBLE, 5, 1, 0, 5, 1, 1, 40, "Mean value of distribution"},
    {"NMND", RETDOUBLE, 5, 1, 0, 5, 1, 1, 40, "Nominal mean of distribution"},
    {"PRCT", RETDOUBLE, 5, 1, 0, 5, 1, 1, 40, "Percentage"},
    {"CV2A", RETDOUBLE, 5, 1, 0, 5, 1, 1, 40, "Coeff of variation inter-arrival time"},
    {"CV2S", RETDOUBLE, 5, 1, 0, 5, 1, 1, 40, "Coeff of variation service time"},
    {"OVLDSW", RETBOOLEAN, 0, 0, 0, 0, 0, 0, 0, "\"True\" if overloaded."},
    {"ZEROSW", RETBOOLEAN, 0, 0, 0, 0, 0, 0, 0, "\"True\" if zero traffic, zero agents."},
    {"VLDSW", RETBOOLEAN, 0, 0, 0, 0, 0, 0, 0, "\"True\" if results are valid."},
    {"AGTF", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents needed for traffic."},
    {"AGSL", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents needed for service level."},
    {"AGSLLMTS", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents for service level, limits."},
    {"AGAB", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents needed for abandon rate."},
    {"AGABLMTS", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents for abandon rate, limits."},
    {"AGLS", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents needed for loss rate."},
    {"AFSL", RETDOUBLE, 6, 0, 0, 0, 0, 0, 0, "Fractional agents for service level."},
    {"AFSLLMTS", RETDOUBLE, 6, 0, 0, 0, 0, 0, 0, "Fractional agents for service level, limits."},
    {"AFAB", RETDOUBLE, 6, 0, 0, 0, 0, 0, 0, "Fractional agents for abandon rate."},
    {"AFABLMTS", RETDOUBLE, 6, 0, 0, 0, 0, 0, 0, "Fractional agents for abandon rate, limits."},
    {"AFLS", RETDOUBLE, 6, 0, 0, 0, 0, 0, 0, "Fractional agents for loss rate."},
    {"AFTF", RETDOUBLE, 6, 0, 0, 0, 0, 0, 0, "Fractional agents for traffic."},
    {"AHTF", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Shrinkage agents needed for traffic."},
    {"AHSL", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Shrinkage agents needed for service level."},
    {"AHSLLMTS", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Shrinkage agents for service level, limits."},
    {"AHAB", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Shrinkage agents needed for abandon rate."},
    {"AHABLMTS", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Shrinkage agents for abandon rate, limits."},
    {"AHLS", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Shrinkage agents needed for loss rate."},
    {"ELGS", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "\"Traffic\" or workload in erlangs."},
    {"COVL", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% probability of overload."},
    {"COFU", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% offered agent utilisation."},
    {"CUTL", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% actual agent utilisation."},
    {"CADH", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% agent unaccounted time."},
    {"CIMD", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls answered immediately."},
    {"CSLV", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls answered within target."},
    {"CLTE", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls answered later than target."},
    {"CBSY", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls getting busy signal."},
    {"CLST", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls lost."},
    {"CDSC", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls disconnected before answer."},
    {"CABN", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls abandoned."},
    {"CABW", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% calls abandoned within target."},
    {"ATME", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Average answer-time (ASA) in seconds."},
    {"DLAY", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Average delay in seconds."},
    {"TABD", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Average time to abandon in seconds."},
    {"ATMP", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Average call attempts per call."},
    {"CBLK", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% call attempts that are blocked."},
    {"CRTY", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "% call attempts that are retries."},
    {"RTRT", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Retry ratio, (retries/offered calls)."},
    {"QSZE", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Average queue size."},
    {"RCDE", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Result code."},
    {"ECDE", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Error code."},
    {"AGSL", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents needed for service level."},
    {"WPTL", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Percentile of waiting time."},
    {"PDFX", RETDOUBLE, 7, 3, 0, 0, 0, 0, 0, "Pdf of distribution"},
    {"CDFX", RETDOUBLE, 7, 3, 0, 0, 0, 0, 0, "Cdf of distribution"},
    {"PTLE", RETLONGINT, 7, 0, 0, 0, 0, 0, 0, "Percentile value, integer"},
    {"FCTR", RETDOUBLE, 7, 4, 0, 0, 0, 0, 0, "Truncation factor"},
    {"STDV", RETDOUBLE, 7, 3, 0, 0, 0, 0, 0, "Standard deviation of distribution"},
    {"PERF", RETDOUBLE, 7, 3, 0, 0, 0, 0, 0, "performance"},
    {"WALL", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Average wait, abandoned calls too, in seconds."},
};

// Parameters a model reads otherwise than the row says: its explanation and its lowest input value.
// Nomek-C computes a patience under 10 as 10, so the row starts there; Erlang A takes the mean patience as
// it is, and 0 is its limit case: callers who find every agent busy leave at once, the loss system. The
// text is a calculator label too, so it stays as short as the rows' own.
struct ModelParmRow {
    // The override applies only when the model asked about is this one; any other model sees the
    // row's own text and minimum.
    TQUEUEMODEL model;
    // Matched against PRM_NAME with SameText, so letter case is ignored and the override reaches
    // every row of that name.
    const char* name;
    // Stands in for PRM_VMN in ParmMinFor. For example, TLCE's row starts at 10, while MODERLA
    // reads 0.
    double vmn;
    const char* text;
};
// Adding an entry here is enough for ParmShortFor, ParmMinFor and the parameter notes to pick it
// up; nothing else consults this table.
const ModelParmRow kModelParmRows[] = {
    {MODERLA, "TLCE", 0, "Average caller patience, no floor; 0 is Erlang B."},
};

// Linear scan that returns the first override matching both model M and the name of PRMTAB row
// `row`, or null. With the current table, (MODERLA, TLCE's row) gives the Erlang A entry, and
// (MODNMKC, the same row) gives null, so the row's 10 stands.
const ModelParmRow* ModelParm(TQUEUEMODEL M, int32_t row) {
    // Rows outside 1..prmn are rejected before prmtab is indexed, so unused or sentinel rows never
    // match.
    if (row < 1 || row > detail::prmn) return nullptr;
    for (const ModelParmRow& r : kModelParmRows)
        if (r.model == M && SameText(detail::prmtab[row].PRM_NAME, r.name)) return &r;
    return nullptr;
}

// Rows with no value cell: nothing reads or writes them.
bool HasNoSlot(const char* name) { return std::strcmp(name, "PERF") == 0; }

// The cell of a parameter name: the cell of an earlier row of the same name, or a new one of KIND. A name
// listed twice must reach one cell, or a result written under one row would not be seen under the other.
TPARMSLOT* SlotFor(const char* name, TRTRNVAL kind) {
    // PERF gets no cell. Its row is still added with a null PRM_ADDR, so the slot accessors read
    // it as 0 and drop writes to it.
    if (HasNoSlot(name)) return nullptr;
    // Only rows already added are searched, because SetupParmDesc calls SlotFor before AddParmDesc
    // for the current row. The second AGSL row therefore shares the first one's cell and keeps
    // that cell's kind. Unlike FindParm, this comparison is case-sensitive.
    for (int32_t i = 1; i <= detail::prmn; ++i)
        if (detail::prmtab[i].PRM_NAME == name && detail::prmtab[i].PRM_ADDR) return detail::prmtab[i].PRM_ADDR;
    // Cells are numbered from 1 like the rows, so at most MAXPARM are handed out and slots[0]
    // stays unused. When they run out, the row gets null.
    if (detail::slotn >= MAXPARM) return nullptr;
    TPARMSLOT* s = &detail::slots[++detail::slotn];
    *s = TPARMSLOT{};
    s->kind = kind;
    return s;
}

}  // namespace

// Returns the override text when ModelParm finds one, else the row's PRM_SHORT. The range check
// also guards the prmtab index in the fallback.
std::string ParmShortFor(TQUEUEMODEL M, int32_t ROW) {
    if (ROW < 1 || ROW > detail::prmn) return {};
    const ModelParmRow* r = ModelParm(M, ROW);
    return r ? r->text : detail::prmtab[ROW].PRM_SHORT;
}

// Same choice as ParmShortFor for the lowest input value. For TLCE, MODERLA gives 0 and every
// other model gives the row's 10.
double ParmMinFor(TQUEUEMODEL M, int32_t ROW) {
    if (ROW < 1 || ROW > detail::prmn) return 0.0;
    const ModelParmRow* r = ModelParm(M, ROW);
    return r ? r->vmn : detail::prmtab[ROW].PRM_VMN;
}

// The duplicate test goes through FindFuncDesc, which ignores case, so "agsl" would be rejected as
// a copy of "AGSL". It runs before the capacity test, so a duplicate is reported as a duplicate
// even when the table is full.
void AddFuncDesc(const std::string& CDE, char TYP, const std::string& TXT) {
    if (FindFuncDesc(CDE) != 0) {
        ShowMessage("SetupFuncDesc: Duplicate function description code " + CDE);
        return;
    }
    if (detail::dscn >= MAXFDESC) {
        ShowMessage("SetupFuncDesc: MaxFDesc reached");
        return;
    }
    // Pre-increment: row 0 is the sentinel, so the first description lands in row 1 and dscn
    // always names the last row written.
    TFUNCTIONDESCRIPTION& d = detail::dsctab[++detail::dscn];
    d.DSC_CODE = CDE;
    d.DSC_VTYP = TYP;
    d.DSC_SHORT = TXT;
}

// The count is reset so that a second InitCatalogue overwrites from row 1 instead of appending.
// Rows beyond the new count keep old contents but lie outside 1..DSCN.
void SetupFuncDesc() {
    detail::dscn = 0;
    for (const DescRow& r : kDescRows) AddFuncDesc(r.code, r.kind, r.text);
}

// No duplicate check is made here, so a name listed twice gets two rows. ADR is stored as given,
// null included.
void AddParmDesc(const std::string& NME, TPARMSLOT* ADR, TRTRNVAL TYP, int32_t BP, int32_t AP, double VMN,
                 double VMX, double VINCR, double VINCRCHG, double VDFLT, const std::string& TXT) {
    // The array cannot grow: a row beyond it is reported rather than written past the end.
    if (detail::prmn >= MAXPARM) {
        ShowMessage("SetupParmDesc: MaxParm reached at " + NME);
        return;
    }
    // Pre-increment, as in AddFuncDesc: rows are filled from 1 and prmn counts them.
    TPARMTYPE& p = detail::prmtab[++detail::prmn];
    p.PRM_NAME = NME;
    p.PRM_VTYP = TYP;
    p.PRM_ADDR = ADR;
    p.PRM_SHORT = TXT;
    p.PRM_BEFOREDP = BP;
    p.PRM_AFTERDP = AP;
    p.PRM_VMN = VMN;
    p.PRM_VMX = VMX;
    p.PRM_VINCR = VINCR;
    p.PRM_VINCRCHG = VINCRCHG;
    p.PRM_VDFLT = VDFLT;
}

// Both counters are reset together so cells and rows are rebuilt from 1 in step. For each row,
// SlotFor runs before AddParmDesc, so row i's lookup sees rows 1..i-1 only; that is what lets a
// repeated name share the earlier cell.
void SetupParmDesc() {
    detail::prmn = 0;
    detail::slotn = 0;
    for (const ParmRow& r : kParmRows)
        AddParmDesc(r.name, SlotFor(r.name, r.kind), r.kind, r.beforedp, r.afterdp, r.vmn, r.vmx, r.vincr,
                    r.vincrchg, r.vdflt, r.text);
}

// Must run after SetupParmDesc. Each row's PRM_VDFLT goes through SetParmDouble, which converts it
// to the cell's kind: MXAG's 50.0 becomes l = 50 in its integer cell. Rows sharing a cell are
// written in row order, so the later default wins. PERF's write is dropped because it has no cell.
void SetupParmDefaults() {
    for (int32_t i = 1; i <= detail::prmn; ++i) {
        const TPARMTYPE& p = detail::prmtab[i];
        switch (p.PRM_VTYP) {
            case RETLONGINT:
            case RETINTEGER:
            case RETDOUBLE:
            case RETBOOLEAN:  // false: no catalogue function reads or writes the three flags
                SetParmDouble(i, p.PRM_VDFLT);
                break;
            // Rows of kind RETNIL or RETUNDEF are reported, and their cell keeps the zero SlotFor
            // gave it.
            default:
                ShowMessage("Invalid type for parm " + p.PRM_NAME);
                break;
        }
    }
}

// TS is replaced with one note per argument of entry IDX, of the form "<start>NAME -- text",
// padded and followed by <end>.
void BuildParmNotes(std::vector<std::string>& TS, int32_t IDX, TTARGET TGT) {
    if (IDX == 0) return;
    std::string start, end;
    switch (TGT) {
        case TGTEXCEL: break;
        case TGTVB: start = "'"; break;
        case TGTDELPHI: start = "{ "; end = " }"; break;
        case TGTPYTHON: start = "# "; break;
        case TGTCALC: return;
    }
    // The list is cleared only after the IDX 0 and TGTCALC returns, so those leave the caller's
    // lines untouched, while an IDX beyond FDFN yields an empty list.
    TS.clear();
    if (IDX < 1 || IDX > detail::fdfn) return;
    const TFUNCDEFTYPE& f = detail::fdftab[IDX];
    for (int32_t j = 1; j <= f.FDF_ARGN; ++j) {
        // Only by-reference arguments named exactly ECDE or RCDE are dropped; an input of either
        // name would still get a note.
        if (TGT == TGTPYTHON && f.FDF_ARGVAR[j] && (f.FDF_ARGNME[j] == "ECDE" || f.FDF_ARGNME[j] == "RCDE")) continue;
        // FindParm ignores case and returns the first matching row, so an argument AGSL is
        // explained by the first AGSL row. A name with no row gets a marker line instead of being
        // skipped silently.
        const int32_t row = FindParm(f.FDF_ARGNME[j]);
        if (row == 0) {
            TS.push_back("****************  " + f.FDF_ARGNME[j] + " not known");
            continue;
        }
        // The entry's own model selects the explanation, so an Erlang A function shows its
        // patience text for TLCE.
        std::string line = start + f.FDF_ARGNME[j] + " -- " + ParmShortFor(f.FDF_QMOD, row);
        const auto len = static_cast<int32_t>(line.size());
        // Pads short lines so the Pascal closing braces line up; long explanations run on uncut. Python's
        // comments end with their text: trailing blanks are a fault to its linters.
        if (TGT != TGTPYTHON && len < MAXLINELENGTH + 2 && MAXLINELENGTH - 2 - len > 0)
            line.append(MAXLINELENGTH - 2 - len, ' ');
        // The closer is appended after the padding, so it lines up; for the other targets end is
        // empty.
        TS.push_back(line + end);
    }
}

// For each known part, only the first position of NME that matches ignoring case is examined. A
// message is shown when that occurrence differs in case. For example, "ElgcAGSL" is reported
// through "Agsl", and "ElgcAgsl" passes. A later occurrence of the same part is never checked, and
// each part that fails adds its own copy of the message.
void CheckNameRule(const std::string& NME) {
    static const char* const kParts[] = {"Elgc", "Elgb", "Ebex", "Lqsz", "Lwtm", "Nmkc", "Erla", "Agab",
                                         "Agsl", "Agls", "Slvl", "Qsze", "Shrk", "Frac", "Blck",
                                         "Abnd", "Ofut", "Util", "Imed", "Late", "Atmp", "Rtrt"};
    for (const char* part : kParts) {
        const std::string_view p(part);
        // Written as pos + size <= NME.size(), the bound cannot underflow; a name shorter than the
        // part runs the loop zero times.
        for (size_t pos = 0; pos + p.size() <= NME.size(); ++pos) {
            const std::string_view here(NME.data() + pos, p.size());
            if (!SameText(here, p)) continue;
            if (here != p) ShowMessage("Name format error in " + NME);
            break;
        }
    }
}

}  // namespace keln::wiz
