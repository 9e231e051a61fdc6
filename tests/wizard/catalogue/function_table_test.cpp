// The function table against the library's export table and public header, and against the rules that the
// catalogue adds on top of them (result codes, usage, model and variant).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "keln01.h"
#include "keln01_table.h"

using namespace keln::wiz;

namespace {

// The export table expanded again, keeping each argument's table spelling (D, I, OD, OI) rather than the
// catalogue's kinds and flags.
// Views of string literals: the table is a few thousand arguments, and a std::string each made its static
// initializer take the compiler a minute.
struct TextArg {
    std::string_view kind;
    std::string_view name;
};

struct TableRow {
    const char* name;
    const char* result;
    std::vector<TextArg> args;
};

#define KELN_TEXTARG_D(n) TextArg{"D", #n}
#define KELN_TEXTARG_I(n) TextArg{"I", #n}
#define KELN_TEXTARG_OD(n) TextArg{"OD", #n}
#define KELN_TEXTARG_OI(n) TextArg{"OI", #n}
#define KELN_TEXTARG(a) KELN_ARG(TEXTARG_, a)

const TableRow kTable[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    {#name, #result, {KELN_LIST(KELN_TEXTARG, __VA_ARGS__)}},
#include "keln01_exports.def"
};

TRTRNVAL KindOf(std::string_view k) { return k == "D" || k == "OD" ? RETDOUBLE : RETLONGINT; }

class FunctionTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitCatalogue(); }
};

TEST_F(FunctionTable, EveryEntryIsTheExportOfItsRow) {
    constexpr int32_t kRows = static_cast<int32_t>(sizeof kTable / sizeof kTable[0]);
    ASSERT_EQ(FDFN, kRows);
    for (int32_t n = 1; n <= FDFN; ++n) {
        const TFUNCDEFTYPE& f = FDFTAB[n];
        const TableRow& row = kTable[n - 1];
        SCOPED_TRACE("entry " + std::to_string(n) + " " + row.name);
        EXPECT_EQ(f.FDF_EXTNAME, row.name);
        const TRTRNVAL ret = row.result[0] == 'D' ? RETDOUBLE : row.result[0] == 'I' ? RETLONGINT : RETNIL;
        EXPECT_EQ(f.FDF_RtrnVal, ret);
        const std::vector<TextArg>& args = row.args;
        ASSERT_EQ(f.FDF_ARGN, static_cast<int32_t>(args.size()));
        bool anyByRef = false;
        for (int32_t j = 1; j <= f.FDF_ARGN; ++j) {
            const TextArg& a = args[j - 1];
            const bool byref = a.kind[0] == 'O';
            anyByRef = anyByRef || byref;
            EXPECT_EQ(f.FDF_ARGNME[j], a.name) << "argument " << j;
            EXPECT_EQ(f.FDF_ARGTYP[j], KindOf(a.kind)) << "argument " << j;
            EXPECT_EQ(f.FDF_ARGVAR[j], byref) << "argument " << j;
            const bool same = j < f.FDF_ARGN && args[j].kind == a.kind;
            EXPECT_EQ(f.FDF_ARGSAME[j], same) << "argument " << j;
            EXPECT_NE(f.FDF_ARGIDX[j], 0) << a.name << " is not in the parameter table";
            EXPECT_EQ(f.FDF_ARGIDX[j], FindParm(std::string(a.name)));
        }
        EXPECT_EQ(f.FDF_USAGE, anyByRef ? USEPROG : USESSHT);
        EXPECT_EQ(f.FDF_SPSHPROG, anyByRef ? 2 : 1);
    }
}

// ---- The public header: the exports this build of the library provides, as C declares them. ----

template <class T>
constexpr const char* CKind() {
    if constexpr (std::is_same_v<T, double>) return "D";
    else if constexpr (std::is_same_v<T, int32_t>) return "I";
    else if constexpr (std::is_same_v<T, double*>) return "OD";
    else if constexpr (std::is_same_v<T, int32_t*>) return "OI";
    else if constexpr (std::is_same_v<T, void>) return "V";
    else return "?";
}

struct CSignature {
    const char* name;
    std::string_view result;
    std::vector<std::string_view> args;
};

template <class R, class... A>
CSignature Signature(const char* name, R(KELN_CALL*)(A...)) {
    return {name, CKind<R>(), {CKind<A>()...}};
}

// decltype and a null pointer of that type: the declarations are checked without linking the library.
const CSignature kDeclared[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    KELN_IF_BUILT(model, Signature(#name, static_cast<decltype(&name)>(nullptr)), )
#include "keln01_exports.def"
};

TEST_F(FunctionTable, ArgumentKindsMatchThePublicHeader) {
    ASSERT_GT(sizeof kDeclared / sizeof kDeclared[0], 0u);
    for (const CSignature& c : kDeclared) {
        const int32_t n = FindFunc(c.name);
        ASSERT_NE(n, 0) << c.name;
        const TFUNCDEFTYPE& f = FDFTAB[n];
        SCOPED_TRACE(c.name);
        const char* ret = f.FDF_RtrnVal == RETDOUBLE ? "D" : f.FDF_RtrnVal == RETLONGINT ? "I" : "V";
        EXPECT_EQ(c.result, ret);
        ASSERT_EQ(static_cast<int32_t>(c.args.size()), f.FDF_ARGN);
        for (int32_t j = 1; j <= f.FDF_ARGN; ++j) {
            std::string kind = f.FDF_ARGVAR[j] ? "O" : "";
            kind += f.FDF_ARGTYP[j] == RETDOUBLE ? "D" : "I";
            EXPECT_EQ(c.args[j - 1], kind) << "argument " << j << " " << f.FDF_ARGNME[j];
        }
    }
}

// ---- Order: the groups of the table, first and last entry of each. ----

// Each row's model and variant as the table states them, and the catalogue's codes for them.
struct RowFamily {
    const char* model;
    const char* variant;
};

const RowFamily kFamilies[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) {#model, #variant},
#include "keln01_exports.def"
};

TQUEUEMODEL ModelOf(const std::string& m) {
    return m == "Elgc" ? MODELGC : m == "Elgb" ? MODELGB : m == "Ebex" ? MODEBEX
         : m == "Nmkc" ? MODNMKC : m == "Lqsz" ? MODLQSZ : m == "Lwtm" ? MODLWTM
         : m == "Erla" ? MODERLA : static_cast<TQUEUEMODEL>(-1);
}

TAGENTMODE VariantOf(const std::string& v) { return v == "Whole" ? AGMWHAG : v == "Frac" ? AGMFRAC : AGMSHRK; }

TEST_F(FunctionTable, ModelAndVariantOfEveryEntryAreThoseOfItsRowAndItsName) {
    for (int32_t n = 1; n <= FDFN; ++n) {
        const TFUNCDEFTYPE& f = FDFTAB[n];
        const RowFamily& row = kFamilies[n - 1];
        SCOPED_TRACE(f.FDF_EXTNAME);
        const TQUEUEMODEL model = ModelOf(row.model);
        const TAGENTMODE variant = VariantOf(row.variant);
        EXPECT_EQ(f.FDF_EXTNAME.substr(0, 4), row.model);
        if (variant != AGMWHAG) {
            EXPECT_EQ(f.FDF_EXTNAME.substr(4, 4), row.variant);
        }
        EXPECT_EQ(f.FDF_QMOD, model);
        EXPECT_EQ(f.FDF_AGENTMODE, variant);
        EXPECT_EQ(f.FDF_MODINDX, model + 1);
        EXPECT_EQ(f.FDF_BASEFRACSHRK, static_cast<int32_t>(variant));
    }
    // Rows of one model and variant stand together, in catalogue order.
    for (int32_t n = 2; n <= FDFN; ++n) {
        const bool same = ModelOf(kFamilies[n - 1].model) == ModelOf(kFamilies[n - 2].model) &&
                          VariantOf(kFamilies[n - 1].variant) == VariantOf(kFamilies[n - 2].variant);
        if (same) continue;
        for (int32_t m = n; m <= FDFN; ++m)
            EXPECT_FALSE(std::string(kFamilies[m - 1].model) == kFamilies[n - 2].model &&
                         std::string(kFamilies[m - 1].variant) == kFamilies[n - 2].variant)
                << FDFTAB[m].FDF_EXTNAME << " is apart from its group";
    }
}

// ---- Result codes by measure: whole / fractional / shrinkage. ----

struct MeasureRule {
    const char* measure;
    const char* whole;
    const char* frac;
    const char* shrk;
};

const MeasureRule kRules[] = {
    {"Agsl", "AGSL", "AFSL", "AHSL"},           {"AgtsSlvl", "AGSL", "AFSL", "AHSL"},
    {"Agts", "AGSL", "-", "-"},                 {"Agls", "AGLS", "AFLS", "AHLS"},
    {"AgtsLoss", "AGLS", "AFLS", "AHLS"},       {"Agab", "AGAB", "AFAB", "AHAB"},
    {"AgtsAbnd", "AGAB", "AFAB", "AHAB"},       {"AgtsSlvlLmts", "AGSLLMTS", "AFSLLMTS", "AHSLLMTS"},
    {"AgtsAbndLmts", "AGABLMTS", "AFABLMTS", "AHABLMTS"},
    {"Imed", "CIMD", "CIMD", "CIMD"},           {"Slvl", "CSLV", "CSLV", "CSLV"},
    {"SvcLevel", "CSLV", "CSLV", "CSLV"},       {"Late", "CLTE", "CLTE", "CLTE"},
    {"Qsze", "QSZE", "QSZE", "QSZE"},           {"Atme", "ATME", "ATME", "ATME"},
    {"Wait", "ATME", "ATME", "ATME"},           {"Dlay", "DLAY", "DLAY", "DLAY"},
    {"Util", "CUTL", "CUTL", "CUTL"},           {"Ofut", "COFU", "COFU", "COFU"},
    {"Loss", "CLST", "CLST", "CLST"},           {"LossRate", "CLST", "CLST", "CLST"},
    {"Blck", "CBLK", "CBLK", "CBLK"},           {"Block", "CBLK", "CBLK", "CBLK"},
    {"BlckRate", "CBLK", "CBLK", "CBLK"},       {"Abnd", "CABN", "CABN", "CABN"},
    {"AbndRate", "CABN", "CABN", "CABN"},       {"Awth", "CABW", "CABW", "CABW"},
    {"Tabd", "TABD", "TABD", "TABD"},           {"Atmp", "ATMP", "ATMP", "ATMP"},
    {"Rtrt", "RTRT", "RTRT", "RTRT"},           {"Perf", "PERF", "PERF", "PERF"},
};

TEST_F(FunctionTable, ResultCodeAndReturnKindFollowTheMeasure) {
    for (int32_t n = 1; n <= FDFN; ++n) {
        const TFUNCDEFTYPE& f = FDFTAB[n];
        SCOPED_TRACE(f.FDF_EXTNAME);
        const std::string measure = f.FDF_EXTNAME.substr(f.FDF_AGENTMODE == AGMWHAG ? 4 : 8);
        const MeasureRule* rule = nullptr;
        for (const MeasureRule& r : kRules)
            if (measure == r.measure) rule = &r;
        ASSERT_NE(rule, nullptr) << "unknown measure " << measure;
        const char* code = f.FDF_AGENTMODE == AGMFRAC ? rule->frac
                           : f.FDF_AGENTMODE == AGMSHRK ? rule->shrk : rule->whole;
        if (f.FDF_EXTNAME == "ElgcAgtsSlvlLmts") code = "AGSL";  // the one exception to its measure
        // Erlang A's Wait counts the abandoned callers' waits too: its own result, not the answer time.
        if (f.FDF_QMOD == MODERLA && measure == "Wait") code = "WALL";
        EXPECT_EQ(f.FDF_RESULTCODE, code);

        const bool agents = measure.compare(0, 2, "Ag") == 0;
        const TRTRNVAL ret = measure == "Perf" ? RETNIL
                             : agents && f.FDF_AGENTMODE != AGMFRAC ? RETLONGINT : RETDOUBLE;
        EXPECT_EQ(f.FDF_RtrnVal, ret);

        // The executor stores the return value in the result parameter's slot: it must exist and be of the
        // return value's kind. Perf entries return nothing and keep 0.
        EXPECT_NE(f.FDF_DESCINDX, 0);
        EXPECT_EQ(f.FDF_DESCINDX, FindFuncDesc(code));
        if (ret == RETNIL) {
            EXPECT_EQ(f.FDF_RESULTINDEX, 0);
        } else {
            ASSERT_NE(f.FDF_RESULTINDEX, 0);
            EXPECT_EQ(PRMTAB[f.FDF_RESULTINDEX].PRM_VTYP, ret);
            EXPECT_NE(ParmSlot(f.FDF_RESULTINDEX), nullptr);
        }
    }
}

// ---- The telling rows, written out in full. ----

struct TellingRow {
    const char* name;
    const char* args;   // name and kind: D double, I longint, lower case when by reference
    TRTRNVAL ret;
    const char* code;
    TUSAGE usage;
    const char* same;   // FDF_ARGSAME, 1 or 0 per argument
};

const TellingRow kTelling[] = {
    {"ElgcAgsl", "CDUR:D CRTE:D ITVL:D TGPC:D TGTM:D", RETLONGINT, "AGSL", USESSHT, "11110"},
    {"ElgcAgts", "CDUR:D CRTE:D ITVL:D TGPC:D TGTM:D", RETLONGINT, "AGSL", USESSHT, "11110"},
    {"ElgcSlvl", "CDUR:D CRTE:D ITVL:D TGTM:D AGTS:I", RETDOUBLE, "CSLV", USESSHT, "11100"},
    {"ElgcAgtsSlvlLmts",
     "MNAG:I MXAG:I MNAU:D MXAU:D CDUR:D CRTE:D ITVL:D TGPC:D TGTM:D RCDE:i ECDE:i", RETLONGINT, "AGSL",
     USEPROG, "10111111010"},
    {"ElgcPerf",
     "CDUR:D CRTE:D ITVL:D TGTM:D AGTS:I ELGS:d COFU:d CUTL:d CIMD:d CSLV:d CLTE:d ATME:d DLAY:d QSZE:d ECDE:i",
     RETNIL, "PERF", USEPROG, "111001111111100"},
    {"ElgcFracSlvl", "CDUR:D CRTE:D ITVL:D TGTM:D AGFR:D", RETDOUBLE, "CSLV", USESSHT, "11110"},
    {"EbexSlvl", "CDUR:D CRTE:D ITVL:D RABA:D TGAT:I AGTS:I", RETDOUBLE, "CSLV", USESSHT, "111010"},
    {"LwtmShrkAgsl", "CDUR:D CRTE:D ITVL:D TGPC:D TGTM:D UMPH:D MXWT:D", RETLONGINT, "AHSL", USESSHT,
     "1111110"},
    {"ErlaFracWait", "CDUR:D CRTE:D ITVL:D TLCE:D AGFR:D", RETDOUBLE, "WALL", USESSHT, "11110"},
    {"ErlaShrkAtme", "CDUR:D CRTE:D ITVL:D TLCE:D AGTS:I UMPH:D", RETDOUBLE, "ATME", USESSHT, "111000"},
    {"ErlaFracAgtsAbndLmts",
     "MNAF:D MXAF:D MNAU:D MXAU:D CDUR:D CRTE:D ITVL:D TLCE:D TGAB:D RCDE:i ECDE:i", RETDOUBLE, "AFABLMTS",
     USEPROG, "11111111010"},
};

TEST_F(FunctionTable, TellingRows) {
    for (const TellingRow& t : kTelling) {
        SCOPED_TRACE(t.name);
        const int32_t entry = FindFunc(t.name);
        ASSERT_GE(entry, 1);
        const TFUNCDEFTYPE& f = FDFTAB[entry];
        std::string args, same;
        for (int32_t j = 1; j <= f.FDF_ARGN; ++j) {
            const char k = f.FDF_ARGTYP[j] == RETDOUBLE ? 'D' : f.FDF_ARGTYP[j] == RETLONGINT ? 'I' : '?';
            args += (j > 1 ? " " : "") + f.FDF_ARGNME[j] + ":" + (f.FDF_ARGVAR[j] ? char(k - 'A' + 'a') : k);
            same += f.FDF_ARGSAME[j] ? '1' : '0';
        }
        EXPECT_EQ(args, t.args);
        EXPECT_EQ(same, t.same);
        EXPECT_EQ(f.FDF_RtrnVal, t.ret);
        EXPECT_EQ(f.FDF_RESULTCODE, t.code);
        EXPECT_EQ(f.FDF_USAGE, t.usage);
    }
}

TEST_F(FunctionTable, DerivedIndices) {
    // LwtmAgls: limited wait time (model index 8), whole agents, spreadsheet.
    const TFUNCDEFTYPE& agls = FDFTAB[FindFunc("LwtmAgls")];
    EXPECT_EQ(agls.FDF_MODINDX, 8);
    EXPECT_EQ(agls.FDF_BASEFRACSHRK, 1);
    EXPECT_EQ(agls.FDF_SPSHPROG, 1);
    // NmkcShrkPerf: Nomek-C (6), shrinkage, programming; no result slot but a description.
    const TFUNCDEFTYPE& perf = FDFTAB[FindFunc("NmkcShrkPerf")];
    EXPECT_EQ(perf.FDF_MODINDX, 6);
    EXPECT_EQ(perf.FDF_BASEFRACSHRK, 3);
    EXPECT_EQ(perf.FDF_SPSHPROG, 2);
    EXPECT_EQ(perf.FDF_RESULTINDEX, 0);
    EXPECT_NE(FindParm("PERF"), 0);
    EXPECT_EQ(DSCTAB[perf.FDF_DESCINDX].DSC_CODE, "PERF");
    // Erlang A (11), added after the ten older model indices, fractional, programming.
    const TFUNCDEFTYPE& slvl = FDFTAB[FindFunc("ErlaFracSvcLevel")];
    EXPECT_EQ(slvl.FDF_MODINDX, 11);
    EXPECT_EQ(slvl.FDF_BASEFRACSHRK, 2);
    EXPECT_EQ(slvl.FDF_SPSHPROG, 2);
    // Two entries for one result: ElgcAgsl and ElgcAgts write AGSL, ElgcAtme and ElgcWait ATME.
    const auto result_of = [](const char* name) { return FDFTAB[FindFunc(name)].FDF_RESULTINDEX; };
    EXPECT_EQ(result_of("ElgcAgsl"), result_of("ElgcAgts"));
    EXPECT_EQ(result_of("ElgcAtme"), result_of("ElgcWait"));
    EXPECT_EQ(result_of("ElgcAtme"), FindParm("ATME"));
    // Not so for Erlang A: Atme is the answered calls' answer time, Wait every caller's wait.
    EXPECT_EQ(result_of("ErlaAtme"), FindParm("ATME"));
    EXPECT_EQ(result_of("ErlaWait"), FindParm("WALL"));
}

}  // namespace
