// catalogue.h -- the wizard's catalogue of library functions, their parameters and the parameter value slots.
//
// Everything here is plain C++ with no user-interface toolkit, so that the Qt wizard, the `keln` tool and the
// tests share one catalogue. The tables are program-wide, of fixed capacity and numbered from 1 (row 0 is an
// unused sentinel, and 0 means "none" in every index field). InitCatalogue() fills them; after that they are
// read-only, and only the parameter value slots change.
//
// The function table is expanded from include/keln01_exports.def: entry n is the n-th KELN_EXPORT row, with
// that row's name, argument list and return kind. The parameter rows, the function descriptions and the
// default test values are the catalogue's own data.
#ifndef KELN_WIZARD_CATALOGUE_H
#define KELN_WIZARD_CATALOGUE_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace keln::wiz {

// ---- Enumerations. Ordinal values are stored, compared and used as indices: do not reorder. ----

enum TQUEUEMODEL : int32_t {
    MODELGC = 0,  // basic queued calls (Erlang C)
    MODELGD = 1,
    MODGGAC = 2,
    MODELGB = 3,  // basic lost calls (Erlang B)
    MODEBEX = 4,  // basic retry (Erlang B extended)
    MODNMKC = 5,  // abandoned calls (Nomek-C)
    MODLQSZ = 6,  // limited queue size
    MODLWTM = 7,  // limited waiting time
    MODRTRY = 8,
    MODPOIS = 9,
    MODERLA = 10,  // abandoned calls, exact (Erlang A)
};
inline constexpr int32_t NUMQUEUEMODELS = 11;

enum TAGENTMODE : int32_t { AGMNIL = 0, AGMWHAG = 1, AGMFRAC = 2, AGMSHRK = 3, AGMDTRB = 4 };

enum TUSAGE : int32_t { USENIL = 0, USESSHT = 1, USEPROG = 2 };

// Kinds of return values, arguments and parameters. RETLONGINT is a 32-bit signed integer and RETDOUBLE an
// IEEE double: the two kinds the library's interface uses. RETBOOLEAN is a one-byte flag.
enum TRTRNVAL : int32_t { RETNIL = 0, RETUNDEF = 1, RETBOOLEAN = 2, RETINTEGER = 3, RETLONGINT = 4, RETDOUBLE = 5 };

// The view of the main window, and the comment style of the parameter notes. TGTPYTHON is the keln tool's
// and the Python package's: the wizard's window offers the first four.
enum TTARGET : int32_t { TGTEXCEL = 0, TGTVB = 1, TGTDELPHI = 2, TGTCALC = 3, TGTPYTHON = 4 };

// ---- Capacities ----

inline constexpr int32_t MAXFUNC = 400;
inline constexpr int32_t MAXARG = 20;
inline constexpr int32_t MAXPARM = 100;
inline constexpr int32_t MAXFDESC = 400;

// ---- Code layout settings: the line budget of the generated code and of the parameter notes. ----
// Program-wide; the wizard sets them once at start-up. They live here rather than in codegen because the
// parameter notes use the same budget.
extern int32_t MAXLINELENGTH;     // 54
extern int32_t INDENT;            // 3
extern std::string KELNDLLNAME;   // "keln01.dll"

// ---- Records ----

struct TFUNCDEFTYPE {
    std::string FDF_EXTNAME;                   // export name, e.g. ElgcSlvl
    int32_t FDF_DESCINDX = 0;                  // DSCTAB row of the result code; 0 if none
    TQUEUEMODEL FDF_QMOD = MODELGC;
    TAGENTMODE FDF_AGENTMODE = AGMNIL;
    TUSAGE FDF_USAGE = USENIL;
    std::string FDF_RESULTCODE;                // parameter that receives the return value; description key
    int32_t FDF_RESULTINDEX = 0;               // PRMTAB row of the result code; 0 without return value
    TRTRNVAL FDF_RtrnVal = RETNIL;
    int32_t FDF_ARGN = 0;                      // arguments in use, 1..FDF_ARGN
    std::array<std::string, MAXARG + 1> FDF_ARGNME{};
    std::array<bool, MAXARG + 1> FDF_ARGVAR{};      // true: by reference (an output)
    std::array<TRTRNVAL, MAXARG + 1> FDF_ARGTYP{};
    std::array<bool, MAXARG + 1> FDF_ARGSAME{};     // next argument has the same kind and passing mode
    std::array<int32_t, MAXARG + 1> FDF_ARGIDX{};   // PRMTAB row of each argument; 0 if unknown
    int32_t FDF_MODINDX = 0;                   // ordinal of FDF_QMOD + 1
    int32_t FDF_BASEFRACSHRK = 0;              // 1 whole, 2 fractional, 3 shrinkage
    int32_t FDF_SPSHPROG = 0;                  // 1 spreadsheet, 2 programming
};

// One typed cell per parameter name, shared by every reader and writer of that name. Only the member of the
// cell's kind is meaningful; its address is what a by-reference argument passes to the library.
struct TPARMSLOT {
    TRTRNVAL kind = RETNIL;
    int32_t l = 0;    // RETLONGINT, RETINTEGER
    double d = 0.0;   // RETDOUBLE
    bool b = false;   // RETBOOLEAN
};

struct TPARMTYPE {
    std::string PRM_NAME;
    TRTRNVAL PRM_VTYP = RETNIL;
    TPARMSLOT* PRM_ADDR = nullptr;   // the value slot; null for a row without one (PERF)
    std::string PRM_SHORT;           // one-line explanation
    int32_t PRM_BEFOREDP = 0;        // carried, not used
    int32_t PRM_AFTERDP = 0;         // decimals for editing and showing a double
    double PRM_VMN = 0.0;            // input range and step
    double PRM_VMX = 0.0;
    double PRM_VINCR = 0.0;
    double PRM_VINCRCHG = 0.0;       // carried, not used
    double PRM_VDFLT = 0.0;          // default test value
};

struct TFUNCTIONDESCRIPTION {
    std::string DSC_CODE;    // result code described
    char DSC_VTYP = ' ';     // 'L' integer result, 'D' double result
    std::string DSC_SHORT;   // short phrase
};

// ---- The tables: read-only views; rows 1..N are in use. ----

extern const std::array<TFUNCDEFTYPE, MAXFUNC + 1>& FDFTAB;
extern const int32_t& FDFN;
extern const std::array<TPARMTYPE, MAXPARM + 1>& PRMTAB;
extern const int32_t& PRMN;
extern const std::array<TFUNCTIONDESCRIPTION, MAXFDESC + 1>& DSCTAB;
extern const int32_t& DSCN;

// Model index i (1..NUMQUEUEMODELS) -> the model with ordinal i - 1. Index 0 is unused.
extern const std::array<TQUEUEMODEL, NUMQUEUEMODELS + 1> QUEUEMODELTAB;

// ---- Start-up ----

// Builds everything in start-up order: SetupFuncDesc, SetupParmDesc, SetupParmDefaults, LoadFuncTable,
// SetFuncRefIds, SetFuncArgIdx. Calling it again rebuilds the tables and restores every slot's default.
void InitCatalogue();

void SetupFuncDesc();
void SetupParmDesc();
void SetupParmDefaults();
void LoadFuncTable();
void SetFuncRefIds();
void SetFuncArgIdx();

// The row builders of SetupFuncDesc and SetupParmDesc. AddFuncDesc reports and skips a duplicate code or a
// full table; AddParmDesc checks nothing but the capacity of the array.
void AddFuncDesc(const std::string& CDE, char TYP, const std::string& TXT);
void AddParmDesc(const std::string& NME, TPARMSLOT* ADR, TRTRNVAL TYP, int32_t BP, int32_t AP, double VMN,
                 double VMX, double VINCR, double VINCRCHG, double VDFLT, const std::string& TXT);

// Appends an entry; AddParm appends an argument to the most recent entry. No capacity checks.
void AddFunc(const std::string& EXTNAME, TQUEUEMODEL MDL, TAGENTMODE AGTMODE, TUSAGE USAGE, TRTRNVAL RTRNVAL,
             const std::string& RESCODE);
void AddParm(const std::string& ARGNME, bool ARGVAR, TRTRNVAL ARGTYP, bool ARGSAME);

// ---- Lookups: linear, letter case ignored, first match wins, 0 when none. ----

int32_t FindParm(const std::string& NME);
int32_t FindFuncDesc(const std::string& CDE);
// Catalogue entry of an export name (exact case), 0 when none. Not used by the wizard; the tools need it.
int32_t FindFunc(const std::string& NME);

std::string ModelTypeToName(TQUEUEMODEL M, bool SHORTSW);
// What a model assumes about the calls and callers, and how far its answers lie from the exact queue with
// those assumptions, in a few sentences for the tools to show; empty for a model without one.
std::string ModelAssumptions(TQUEUEMODEL M);
std::string RtrnValToStr(TRTRNVAL RVL);

// A parameter as model M reads it. Most parameters mean the same to every model; where a model reads one
// differently (Erlang A's TLCE: a mean patience with no floor, 0 allowed), its own explanation and lowest
// input value stand in for the row's. ROW outside the table: an empty text and 0.
std::string ParmShortFor(TQUEUEMODEL M, int32_t ROW);
double ParmMinFor(TQUEUEMODEL M, int32_t ROW);

// ---- Parameter value slots, by PRMTAB row. A row outside 1..PRMN, or without a slot, reads as 0 and
// ignores writes; the pointers are then null. Reading converts the cell's value to the asked type; writing
// converts to the cell's kind, truncating toward zero for an integer cell. ----

TPARMSLOT* ParmSlot(int32_t row);
TRTRNVAL ParmKind(int32_t row);
double GetParmDouble(int32_t row);
int32_t GetParmLong(int32_t row);
bool GetParmBool(int32_t row);
void SetParmDouble(int32_t row, double v);
void SetParmLong(int32_t row, int32_t v);
void SetParmBool(int32_t row, bool v);
double* ParmDoublePtr(int32_t row);   // null unless the cell is a double
int32_t* ParmLongPtr(int32_t row);    // null unless the cell is an integer

// The slot of a parameter name (FindParm, then ParmSlot); null when unknown.
TPARMSLOT* ParmSlot(const std::string& name);

// ---- Parameter notes and the name check ----

// Replaces TS with the notes for entry IDX in the comment style of TGT. IDX 0 and TGTCALC leave TS alone.
// For Python the codes ECDE and RCDE are left out (the Python package raises them as exceptions), and no
// line is padded.
void BuildParmNotes(std::vector<std::string>& TS, int32_t IDX, TTARGET TGT);

// Reports, through the message hook, every name part of NME that matches only when case is ignored.
void CheckNameRule(const std::string& NME);

// ---- Messages for developer-level inconsistencies ----
// The wizard shows them in a message box; the default hook writes them to standard error.

using MessageHook = std::function<void(const std::string&)>;
// Installs HOOK and returns the previous one. An empty HOOK restores the default.
MessageHook SetMessageHook(MessageHook hook);
void ShowMessage(const std::string& text);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CATALOGUE_H
