// The parameter and description tables, their lookups, the value slots and their defaults.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/queries.h"
#include "keln01_table.h"
#include "recorder.h"

using namespace keln::wiz;

namespace {

using Parameters = CatalogueFixture;

// InitCatalogue in the fixture built 48 description rows and 85 parameter rows, plus one function
// row per export row. It reported nothing, so no row was a duplicate and no table overflowed.
TEST_F(Parameters, TablesHoldTheirRows) {
    EXPECT_EQ(DSCN, 48);
    EXPECT_EQ(PRMN, 85);
    EXPECT_EQ(FDFN, keln_export_rows);
    EXPECT_TRUE(messages.empty());
}

// The columns follow PRMTAB: digits before and after the decimal point, minimum, maximum, the two
// steps, the default and the short text.
struct ParmCase {
    int32_t row;
    const char* name;
    TRTRNVAL kind;
    int32_t before, after;
    double vmn, vmx, step, step2, dflt;
    const char* text;
};

// Spot rows: the first and last, the traffic inputs, fractional steps, and the texts with quotes in them.
const ParmCase kParmCases[] = {
    {1, "MNAG", RETLONGINT, 5, 0, 0, 1000, 1, 1, 0, "Minimum number of agents."},
    {7, "CDUR", RETDOUBLE, 5, 0, 0, 3600, 10, 1, 180, "Average call duration, in seconds."},
    {10, "ITVL", RETDOUBLE, 5, 0, 60, 3600, 60, 60, 1800, "Interval length, in seconds."},
    {14, "TGAB", RETDOUBLE, 4, 1, 0.1, 50, 0.1, 0.1, 5, "Target abandon rate, % of calls."},
    {22, "UMPH", RETDOUBLE, 4, 1, 0, 59, 0.5, 0.5, 5, "Unaccounted minutes per hour."},
    {25, "XINT", RETLONGINT, 0, 0, 0, 5, 1, 1, 40, "Integer argument >=0"},
    {33, "OVLDSW", RETBOOLEAN, 0, 0, 0, 0, 0, 0, 0, "\"True\" if overloaded."},
    {54, "ELGS", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "\"Traffic\" or workload in erlangs."},
    {73, "RTRT", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Retry ratio, (retries/offered calls)."},
    {76, "ECDE", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Error code."},
    {77, "AGSL", RETLONGINT, 6, 0, 0, 0, 0, 0, 0, "Agents needed for service level."},
    {82, "FCTR", RETDOUBLE, 7, 4, 0, 0, 0, 0, 0, "Truncation factor"},
    {84, "PERF", RETDOUBLE, 7, 3, 0, 0, 0, 0, 0, "performance"},
    {85, "WALL", RETDOUBLE, 6, 1, 0, 0, 0, 0, 0, "Average wait, abandoned calls too, in seconds."},
};

// Each measure that keln01_measures.def lists must name an existing parameter row of double kind.
// FindParm gives 0 for a missing name, and the ASSERT stops the test there.
TEST_F(Parameters, EveryRecordFieldASelectorReturnsIsADoubleParameter) {
    struct Measure {
        const char* selector;
        const char* field;
    };
    const Measure measures[] = {
#define KELN_MEASURE(selector, value, field, unit, meaning) {#selector, #field},
#include "keln01_measures.def"
    };
    for (const Measure& m : measures) {
        const int32_t row = FindParm(m.field);
        ASSERT_NE(row, 0) << m.selector << " returns " << m.field;
        EXPECT_EQ(ParmKind(row), RETDOUBLE) << m.field;
    }
}

// Doubles are compared exactly, because each one is copied from the table, not computed.
TEST_F(Parameters, RowsCarryEveryColumn) {
    for (const ParmCase& c : kParmCases) {
        const TPARMTYPE& p = PRMTAB[c.row];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p.PRM_NAME, c.name);
        EXPECT_EQ(p.PRM_VTYP, c.kind);
        EXPECT_EQ(p.PRM_BEFOREDP, c.before);
        EXPECT_EQ(p.PRM_AFTERDP, c.after);
        EXPECT_EQ(p.PRM_VMN, c.vmn);
        EXPECT_EQ(p.PRM_VMX, c.vmx);
        EXPECT_EQ(p.PRM_VINCR, c.step);
        EXPECT_EQ(p.PRM_VINCRCHG, c.step2);
        EXPECT_EQ(p.PRM_VDFLT, c.dflt);
        EXPECT_EQ(p.PRM_SHORT, c.text);
    }
}

// PERF is the only row without a cell, since Perf entries return nothing. Rows with different
// names must not share a cell. Rows with the same name, such as AGSL at 37 and 77, may share one
// and are allowed through.
TEST_F(Parameters, EveryRowWithASlotHasASlotOfItsKind) {
    for (int32_t i = 1; i <= PRMN; ++i) {
        SCOPED_TRACE(PRMTAB[i].PRM_NAME);
        if (PRMTAB[i].PRM_NAME == "PERF") {
            EXPECT_EQ(ParmSlot(i), nullptr);
            continue;
        }
        ASSERT_NE(ParmSlot(i), nullptr);
        EXPECT_EQ(ParmSlot(i)->kind, PRMTAB[i].PRM_VTYP);
        // Distinct names never share a cell.
        for (int32_t j = 1; j < i; ++j) {
            if (PRMTAB[j].PRM_NAME != PRMTAB[i].PRM_NAME) {
                EXPECT_NE(ParmSlot(j), ParmSlot(i)) << PRMTAB[j].PRM_NAME;
            }
        }
    }
}

// The kind is a character, 'L' for a longint result and 'D' for a double one.
struct DescCase {
    int32_t row;
    const char* code;
    char kind;
    const char* text;
};

const DescCase kDescCases[] = {
    {1, "AGTF", 'L', "agents needed for traffic"},
    {5, "AGSL", 'L', "agents needed for service level"},
    {9, "AHSLLMTS", 'D', "shrinkage agents for service level, limits"},
    {23, "CSLV", 'D', "% service level"},
    {31, "ATME", 'D', "average answer time (wait or ASA)"},
    {40, "PERF", 'D', "performance statistics"},
    {47, "STDV", 'D', "standard deviation of distribution"},
    {48, "WALL", 'D', "average wait, all calls (answered or abandoned)"},
};

TEST_F(Parameters, DescriptionRows) {
    for (const DescCase& c : kDescCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DSCTAB[c.row].DSC_CODE, c.code);
        EXPECT_EQ(DSCTAB[c.row].DSC_VTYP, c.kind);
        EXPECT_EQ(DSCTAB[c.row].DSC_SHORT, c.text);
    }
}

// Both lookups compare whole names without regard to case, so a prefix (CDU), an extension (CDURX)
// or an empty name gives 0. AGSL has two parameter rows, and the first, 37, wins.
TEST_F(Parameters, LookupsIgnoreCaseAndTakeTheFirstRow) {
    struct Case {
        const char* name;
        int32_t parm, desc;
    };
    const Case cases[] = {
        {"CDUR", 7, 0},   {"cdur", 7, 0},     {"CdUr", 7, 0}, {"AGSL", 37, 5}, {"agsl", 37, 5},
        {"CSLV", 60, 23}, {"MEAD", 28, 45},   {"PERF", 84, 40}, {"", 0, 0},   {"CDU", 0, 0},
        {"CDURX", 0, 0},  {"NOPE", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindParm(c.name), c.parm) << c.name;
        EXPECT_EQ(FindFuncDesc(c.name), c.desc) << c.name;
    }
    // FindFunc, unlike the other two lookups, is case-sensitive.
    EXPECT_EQ(FindFunc("ElgcSlvl"), 4);
    EXPECT_EQ(FindFunc("elgcslvl"), 0);
}

// GetParmDouble converts a longint cell, so AGTS reads as 20.0. Result cells such as ECDE and CSLV
// start at 0.
TEST_F(Parameters, DefaultsLandInTheSlots) {
    struct Case {
        const char* name;
        double value;
    };
    const Case cases[] = {{"CDUR", 180}, {"CRTE", 300}, {"ITVL", 1800}, {"TGPC", 80}, {"TGTM", 20},
                          {"AGTS", 20},  {"MXAG", 50},  {"AGFR", 20},   {"UMPH", 5},  {"TGAT", 4},
                          {"RABA", 4},   {"MXAU", 100}, {"ECDE", 0},    {"CSLV", 0}};
    for (const Case& c : cases) EXPECT_EQ(GetParmDouble(FindParm(c.name)), c.value) << c.name;
    EXPECT_EQ(*ParmLongPtr(FindParm("AGTS")), 20);
    EXPECT_EQ(*ParmDoublePtr(FindParm("CDUR")), 180.0);
    EXPECT_FALSE(GetParmBool(FindParm("OVLDSW")));
}

// The same name maps to the same PRM_ADDR, so a write under row 77 is read back under row 37.
TEST_F(Parameters, OneCellPerName) {
    // AGSL is listed twice; a result written under one row must be read under the other.
    ASSERT_EQ(PRMTAB[37].PRM_NAME, "AGSL");
    ASSERT_EQ(PRMTAB[77].PRM_NAME, "AGSL");
    EXPECT_EQ(PRMTAB[37].PRM_ADDR, PRMTAB[77].PRM_ADDR);
    SetParmLong(77, 31);
    EXPECT_EQ(GetParmLong(37), 31);
    // By-reference passing writes through the raw pointer into the same cell everybody reads.
    *ParmLongPtr(FindParm("ECDE")) = 2;
    EXPECT_EQ(ParmSlot("ecde")->l, 2);
    *ParmDoublePtr(FindParm("CSLV")) = 87.5;
    EXPECT_EQ(GetParmDouble(FindParm("CSLV")), 87.5);
}

// Double to longint truncates toward zero, so 4.9 gives 4 and -4.9 gives -4, and 1e12 saturates at
// INT32_MAX. Longint to double is exact. The typed pointer accessors return nullptr when the cell
// holds the other kind.
TEST_F(Parameters, SlotAccessorsConvertToTheCellsKind) {
    const int32_t agts = FindParm("AGTS"), cdur = FindParm("CDUR"), perf = FindParm("PERF");
    SetParmDouble(agts, 4.9);
    EXPECT_EQ(GetParmLong(agts), 4);
    SetParmDouble(agts, -4.9);
    EXPECT_EQ(GetParmLong(agts), -4);
    SetParmDouble(agts, 1e12);
    EXPECT_EQ(GetParmLong(agts), INT32_MAX);
    SetParmLong(cdur, 7);
    EXPECT_EQ(GetParmDouble(cdur), 7.0);
    EXPECT_EQ(ParmDoublePtr(agts), nullptr);
    EXPECT_EQ(ParmLongPtr(cdur), nullptr);
    // No cell: reads 0, writes go nowhere, no pointer. The same for rows outside the table.
    for (const int32_t row : {perf, 0, -1, PRMN + 1, MAXPARM + 5}) {
        SetParmDouble(row, 3.0);
        EXPECT_EQ(GetParmDouble(row), 0.0) << row;
        EXPECT_EQ(ParmDoublePtr(row), nullptr) << row;
        EXPECT_EQ(ParmLongPtr(row), nullptr) << row;
    }
    // A row without a cell has kind RETNIL.
    EXPECT_EQ(ParmKind(0), RETNIL);
    EXPECT_EQ(ParmKind(agts), RETLONGINT);
}

// Running InitCatalogue again rebuilds the tables to the same counts without duplicate messages,
// and writes every default back over the changed values.
TEST_F(Parameters, InitAgainRestoresTheDefaults) {
    SetParmDouble(FindParm("CDUR"), 42);
    SetParmLong(FindParm("AGTS"), 35);
    InitCatalogue();
    EXPECT_EQ(GetParmDouble(FindParm("CDUR")), 180.0);
    EXPECT_EQ(GetParmLong(FindParm("AGTS")), 20);
    EXPECT_EQ(PRMN, 85);
    EXPECT_EQ(DSCN, 48);
    EXPECT_EQ(FDFN, keln_export_rows);
    EXPECT_TRUE(messages.empty());
}

// SetupParmDefaults writes defaults into every row's slot, added rows included. The default 4.9 in
// a longint cell becomes 4.
TEST_F(Parameters, DefaultOfAnIntegerRowIsTruncated) {
    TPARMSLOT cell{RETLONGINT};
    AddParmDesc("XTRN", &cell, RETLONGINT, 5, 0, 0, 10, 1, 1, 4.9, "Truncated default.");
    SetupParmDefaults();
    EXPECT_EQ(cell.l, 4);
}

// A RETUNDEF or RETNIL row gets a message in row order, and its cell keeps 77. SetupParmDefaults
// goes on past such rows, and the rows before them were already set.
TEST_F(Parameters, RowOfAnUnusableKindIsReportedAndKeepsItsSlot) {
    TPARMSLOT cell{RETLONGINT, 77};
    AddParmDesc("XBAD", &cell, RETUNDEF, 5, 0, 0, 10, 1, 1, 3, "Unusable kind.");
    AddParmDesc("XNIL", &cell, RETNIL, 5, 0, 0, 10, 1, 1, 3, "Unusable kind.");
    SetupParmDefaults();
    EXPECT_EQ(cell.l, 77);
    EXPECT_EQ(messages, (std::vector<std::string>{"Invalid type for parm XBAD", "Invalid type for parm XNIL"}));
    // The rows before them still got their defaults.
    EXPECT_EQ(GetParmDouble(FindParm("CDUR")), 180.0);
}

// The duplicate check ignores case, so cslv clashes with CSLV and the first row's text stays.
// Filling up to MAXFDESC reports nothing; one row more gives the MaxFDesc message, and the count
// stays at MAXFDESC.
TEST_F(Parameters, DuplicateOrOverflowingDescriptionIsReportedAndSkipped) {
    AddFuncDesc("cslv", 'D', "again");
    EXPECT_EQ(DSCN, 48);
    EXPECT_EQ(DSCTAB[23].DSC_SHORT, "% service level");
    EXPECT_EQ(messages, std::vector<std::string>{"SetupFuncDesc: Duplicate function description code cslv"});
    messages.clear();
    for (int32_t i = DSCN; i < MAXFDESC; ++i) AddFuncDesc("X" + std::to_string(i), 'D', "filler");
    EXPECT_TRUE(messages.empty());
    AddFuncDesc("ONEMORE", 'D', "no room");
    EXPECT_EQ(DSCN, MAXFDESC);
    EXPECT_EQ(messages, std::vector<std::string>{"SetupFuncDesc: MaxFDesc reached"});
}

TEST(ModelNames, LongAndShort) {
    struct Case {
        int32_t model;
        const char* shortName;
        const char* longName;
    };
    const Case cases[] = {
        {MODELGC, "Erlang-C", "Basic Queued Calls (Erlang-C)"},
        {MODELGD, "Erlang-C Constant Service", "Constant Service (Erlang-D)"},
        {MODGGAC, "G/G/m Allen Cunneen", "G/G/m Allen Cunneen"},
        {MODELGB, "Erlang-B", "Basic Lost Calls (Erlang-B)"},
        {MODEBEX, "Erlang-B Extended", "Basic Retry (Erlang-B Extended)"},
        {MODNMKC, "Nomek-C", "Abandoned Calls (Nomek-C)"},
        {MODLQSZ, "Limited Queue Size", "Limited Queue Size"},
        {MODLWTM, "Limited Waiting Time", "Limited Waiting Time"},
        {MODRTRY, "Advanced Retry", "Advanced Retry"},
        {MODPOIS, "Poisson Distribution", "Poisson Distribution"},
        {MODERLA, "Erlang A", "Abandoned Calls (Erlang A)"},
        {11, "???", "???"},
        {-1, "???", "???"},
    };
    for (const Case& c : cases) {
        const auto m = static_cast<TQUEUEMODEL>(c.model);
        EXPECT_EQ(ModelTypeToName(m, true), c.shortName) << c.model;
        EXPECT_EQ(ModelTypeToName(m, false), c.longName) << c.model;
    }
    // QUEUEMODELTAB is 1-based, and slot i holds model i - 1.
    for (int32_t i = 1; i <= NUMQUEUEMODELS; ++i) EXPECT_EQ(QUEUEMODELTAB[i], i - 1);
}

// A parameter as a model reads it: Nomek-C raises a patience under 10 to 10, so its range starts there;
// Erlang A takes any mean patience, 0 (the loss system) included, and says so in its own words.
TEST_F(Parameters, ModelsReadAParameterTheirOwnWay) {
    // ParmMinFor and ParmShortFor give the row's own minimum and text, except where a model reads
    // the row its own way. Here Erlang A reads TLCE with minimum 0 and its own text, while Erlang
    // C and Nomek-C get the row's 10.
    const int32_t tlce = FindParm("TLCE"), cdur = FindParm("CDUR");
    struct Case {
        TQUEUEMODEL model;
        int32_t row;
        double lowest;
        const char* text;
    };
    const Case cases[] = {
        {MODNMKC, tlce, 10, "Average caller tolerance."},
        {MODERLA, tlce, 0, "Average caller patience, no floor; 0 is Erlang B."},
        {MODERLA, cdur, 0, "Average call duration, in seconds."},
        {MODELGC, tlce, 10, "Average caller tolerance."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModelTypeToName(c.model, true) + " " + PRMTAB[c.row].PRM_NAME);
        EXPECT_EQ(ParmMinFor(c.model, c.row), c.lowest);
        EXPECT_EQ(ParmShortFor(c.model, c.row), c.text);
    }
    // InRange uses the model's minimum, so 0 is allowed only under Erlang A, and -1 and 3601 fall
    // outside for both models.
    EXPECT_TRUE(InRange(MODERLA, tlce, 0));
    EXPECT_FALSE(InRange(MODNMKC, tlce, 0));
    EXPECT_FALSE(InRange(MODERLA, tlce, -1));
    EXPECT_FALSE(InRange(MODERLA, tlce, 3601));
    // The row itself keeps Nomek-C's range: the model's reading stands beside it.
    EXPECT_EQ(PRMTAB[tlce].PRM_VMN, 10);
    // Rows outside the table give minimum 0 and an empty text.
    for (const int32_t row : {0, -1, PRMN + 1}) {
        EXPECT_EQ(ParmMinFor(MODERLA, row), 0.0) << row;
        EXPECT_EQ(ParmShortFor(MODERLA, row), "") << row;
    }
}

// RETBOOLEAN has no name of its own and gives "**ERR**", the same text as the out-of-range value
// 9.
TEST(KindNames, PascalNames) {
    EXPECT_EQ(RtrnValToStr(RETNIL), "nil");
    EXPECT_EQ(RtrnValToStr(RETUNDEF), "undefined");
    EXPECT_EQ(RtrnValToStr(RETBOOLEAN), "**ERR**");
    EXPECT_EQ(RtrnValToStr(RETINTEGER), "integer");
    EXPECT_EQ(RtrnValToStr(RETLONGINT), "longint");
    EXPECT_EQ(RtrnValToStr(RETDOUBLE), "double");
    EXPECT_EQ(RtrnValToStr(static_cast<TRTRNVAL>(9)), "**ERR**");
}

}  // namespace
