// The function table, expanded from the library's export table: entry n is the n-th KELN_EXPORT row, with
// its name, model, variant, return kind and argument list. Only the result code is the catalogue's own: it is
// the parameter that receives the return value, named by the measure at the end of the export name.
#include <cstring>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_internal.h"
#include "keln01_table.h"

namespace keln::wiz {

namespace {

struct ArgRow {
    const char* name;
    TRTRNVAL kind;
    bool byref;
};

struct ExportRow {
    const char* name;
    TQUEUEMODEL model;
    TAGENTMODE variant;
    TRTRNVAL result;
    int32_t argn;
    ArgRow args[MAXARG];
};

constexpr TQUEUEMODEL kModel_Elgc = MODELGC;
constexpr TQUEUEMODEL kModel_Elgb = MODELGB;
constexpr TQUEUEMODEL kModel_Ebex = MODEBEX;
constexpr TQUEUEMODEL kModel_Nmkc = MODNMKC;
constexpr TQUEUEMODEL kModel_Lqsz = MODLQSZ;
constexpr TQUEUEMODEL kModel_Lwtm = MODLWTM;
constexpr TQUEUEMODEL kModel_Erla = MODERLA;

constexpr TAGENTMODE kVariant_Whole = AGMWHAG;
constexpr TAGENTMODE kVariant_Frac = AGMFRAC;
constexpr TAGENTMODE kVariant_Shrk = AGMSHRK;

constexpr TRTRNVAL kResult_D = RETDOUBLE;
constexpr TRTRNVAL kResult_I = RETLONGINT;
constexpr TRTRNVAL kResult_V = RETNIL;

#define KELN_CATARG_D(n) ArgRow{#n, RETDOUBLE, false}
#define KELN_CATARG_I(n) ArgRow{#n, RETLONGINT, false}
#define KELN_CATARG_OD(n) ArgRow{#n, RETDOUBLE, true}
#define KELN_CATARG_OI(n) ArgRow{#n, RETLONGINT, true}
#define KELN_CATARG(a) KELN_ARG(CATARG_, a)
#define KELN_CATCOUNT(a) +1

const ExportRow kExports[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...)                              \
    {#name, KELN_CAT(kModel_, model), KELN_CAT(kVariant_, variant), KELN_CAT(kResult_, result),             \
     0 KELN_MAP(KELN_CATCOUNT, __VA_ARGS__), {KELN_LIST(KELN_CATARG, __VA_ARGS__)}},
#include "keln01_exports.def"
};

#undef KELN_CATARG_D
#undef KELN_CATARG_I
#undef KELN_CATARG_OD
#undef KELN_CATARG_OI
#undef KELN_CATARG
#undef KELN_CATCOUNT

// Result codes by measure: whole agents, fractional agents, shrinkage. The agent searches have one code per
// variant because their results differ in kind; every other measure has one code.
struct MeasureCode {
    const char* measure;
    const char* whole;
    const char* frac;
    const char* shrk;
};

const MeasureCode kMeasureCodes[] = {
    {"Agsl", "AGSL", "AFSL", "AHSL"},
    {"AgtsSlvl", "AGSL", "AFSL", "AHSL"},
    {"Agts", "AGSL", "AFSL", "AHSL"},
    {"Agls", "AGLS", "AFLS", "AHLS"},
    {"AgtsLoss", "AGLS", "AFLS", "AHLS"},
    {"Agab", "AGAB", "AFAB", "AHAB"},
    {"AgtsAbnd", "AGAB", "AFAB", "AHAB"},
    {"AgtsSlvlLmts", "AGSLLMTS", "AFSLLMTS", "AHSLLMTS"},
    {"AgtsAbndLmts", "AGABLMTS", "AFABLMTS", "AHABLMTS"},
    {"Imed", "CIMD", nullptr, nullptr},
    {"Slvl", "CSLV", nullptr, nullptr},
    {"SvcLevel", "CSLV", nullptr, nullptr},
    {"Late", "CLTE", nullptr, nullptr},
    {"Qsze", "QSZE", nullptr, nullptr},
    {"Atme", "ATME", nullptr, nullptr},
    {"Wait", "ATME", nullptr, nullptr},
    {"Dlay", "DLAY", nullptr, nullptr},
    {"Util", "CUTL", nullptr, nullptr},
    {"Ofut", "COFU", nullptr, nullptr},
    {"Loss", "CLST", nullptr, nullptr},
    {"LossRate", "CLST", nullptr, nullptr},
    {"Blck", "CBLK", nullptr, nullptr},
    {"Block", "CBLK", nullptr, nullptr},
    {"BlckRate", "CBLK", nullptr, nullptr},
    {"Abnd", "CABN", nullptr, nullptr},
    {"AbndRate", "CABN", nullptr, nullptr},
    {"Awth", "CABW", nullptr, nullptr},
    {"Tabd", "TABD", nullptr, nullptr},
    {"Atmp", "ATMP", nullptr, nullptr},
    {"Rtrt", "RTRT", nullptr, nullptr},
    {"Perf", "PERF", nullptr, nullptr},
};

// Names whose result code is not the one of their measure. ElgcAgtsSlvlLmts reports into the plain AGSL
// cell, as the older Erlang C search did.
struct NameCode {
    const char* name;
    const char* code;
};
const NameCode kNameCodes[] = {{"ElgcAgtsSlvlLmts", "AGSL"}};

// Measures that one model computes as another quantity, in every variant. Erlang A's Wait is the mean wait
// of every caller, the abandoned ones too (WALL); its Atme stays the answer time of the answered calls.
struct ModelMeasureCode {
    TQUEUEMODEL model;
    const char* measure;
    const char* code;
};
const ModelMeasureCode kModelMeasureCodes[] = {{MODERLA, "Wait", "WALL"}};

std::string ResultCode(const ExportRow& e) {
    for (const NameCode& n : kNameCodes)
        if (std::strcmp(n.name, e.name) == 0) return n.code;
    // Name = four-letter model code, variant infix (none for whole agents), measure.
    std::string_view measure(e.name);
    measure.remove_prefix(e.variant == AGMWHAG ? 4 : 8);
    for (const ModelMeasureCode& m : kModelMeasureCodes)
        if (m.model == e.model && measure == m.measure) return m.code;
    for (const MeasureCode& m : kMeasureCodes) {
        if (measure != m.measure) continue;
        const char* code = e.variant == AGMFRAC ? m.frac : e.variant == AGMSHRK ? m.shrk : nullptr;
        return code ? code : m.whole;
    }
    ShowMessage(std::string("LoadFuncTable: no result code for ") + e.name);
    return "";
}

}  // namespace

void LoadFuncTable() {
    detail::fdfn = 0;
    for (const ExportRow& e : kExports) {
        bool byref = false;
        for (int32_t j = 0; j < e.argn; ++j) byref = byref || e.args[j].byref;
        AddFunc(e.name, e.model, e.variant, byref ? USEPROG : USESSHT, e.result, ResultCode(e));
        for (int32_t j = 0; j < e.argn; ++j) {
            const ArgRow& a = e.args[j];
            const bool same = j + 1 < e.argn && e.args[j + 1].kind == a.kind && e.args[j + 1].byref == a.byref;
            AddParm(a.name, a.byref, a.kind, same);
        }
    }
}

}  // namespace keln::wiz
