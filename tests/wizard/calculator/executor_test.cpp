// The dispatcher against the export table and against direct calls of the same exports.
#include <gtest/gtest.h>

#include <cstring>

#include "calculator/executor.h"
#include "keln01.h"
#include "keln01_table.h"
#include "slots.h"

using namespace keln::wiz;

namespace {

// Which rows this build provides, read from the table's own switches rather than from the executor.
struct BuiltRow {
    const char* name;
    bool built;
};
const BuiltRow kRows[] = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    {#name, KELN_CAT(KELN_BUILT_, model) == 1},
#include "keln01_exports.def"
};

using Executor = SlotsFixture;

TEST_F(Executor, HasOneCaseForEveryEntryOfTheCatalogue) {
    ASSERT_EQ(DispatchEntries(), FDFN);
    for (int32_t n = 1; n <= FDFN; ++n) {
        const BuiltRow& row = kRows[n - 1];
        ASSERT_STREQ(row.name, FDFTAB[n].FDF_EXTNAME.c_str());
        EXPECT_EQ(IsAvailable(n), row.built) << row.name;
        // Argument j is read from the slot of the entry's argument j: the counts must agree.
        if (row.built) {
            EXPECT_EQ(CallArity(n), FDFTAB[n].FDF_ARGN) << row.name;
        }
    }
}

TEST_F(Executor, PassesTheSlotsInArgumentOrder) {
    // Values chosen so that any two swapped arguments give a different answer.
    SetD("CDUR", 240);
    SetD("CRTE", 150);
    SetD("ITVL", 1800);
    SetD("TGTM", 15);
    SetD("TGPC", 85);
    SetL("AGTS", 25);

    ASSERT_EQ(Execute(Entry("ElgcSlvl")), ExecuteResult::kRan);
    EXPECT_EQ(D("CSLV"), ElgcSlvl(240, 150, 1800, 15, 25));

    ASSERT_EQ(Execute(Entry("ElgcAgsl")), ExecuteResult::kRan);
    EXPECT_EQ(L("AGSL"), ElgcAgsl(240, 150, 1800, 85, 15));
    SetL("AGSL", 0);
    ASSERT_EQ(Execute(Entry("ElgcAgts")), ExecuteResult::kRan);  // a second entry for the same result slot
    EXPECT_EQ(L("AGSL"), ElgcAgsl(240, 150, 1800, 85, 15));

    SetL("ECDE", 99);
    ASSERT_EQ(Execute(Entry("ElgcSvcLevel")), ExecuteResult::kRan);
    int32_t ecde = 99;
    EXPECT_EQ(D("CSLV"), ElgcSvcLevel(240, 150, 1800, 15, 25, &ecde));
    EXPECT_EQ(L("ECDE"), ecde);
}

TEST_F(Executor, LetsTheLibraryWriteOutputsIntoTheSlots) {
    SetL("AGTS", 35);
    SetL("AGSL", 77);  // another function's result: a Perf run must leave it alone
    ASSERT_EQ(Execute(Entry("ElgcPerf")), ExecuteResult::kRan);

    double out[9];
    int32_t ecde = -1;
    ElgcPerf(180, 300, 1800, 20, 35, &out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7],
             &out[8], &ecde);
    const char* names[] = {"ELGS", "COFU", "CUTL", "CIMD", "CSLV", "CLTE", "ATME", "DLAY", "QSZE"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(D(names[i]), out[i]) << names[i];
    EXPECT_EQ(L("ECDE"), ecde);
    EXPECT_EQ(L("AGSL"), 77);
}

TEST_F(Executor, KeepsTypedValuesAcrossFunctionsThatShareThem) {
    SetD("TGTM", 30);
    SetL("AGTS", 34);
    ASSERT_EQ(Execute(Entry("ElgcSlvl")), ExecuteResult::kRan);
    ASSERT_EQ(Execute(Entry("ElgcLate")), ExecuteResult::kRan);
    EXPECT_GT(D("CSLV"), 0.0);
    EXPECT_NEAR(D("CSLV") + D("CLTE"), 100.0, 1e-9);
}

TEST_F(Executor, CallsThePlaceholderButItWritesNoOutput) {
    int32_t n = Entry("ElgcAgtsSlvlLmts");
    ASSERT_TRUE(IsPlaceholder(n));
    EXPECT_FALSE(IsPlaceholder(Entry("ElgcAgtsSlvl")));
    SetL("RCDE", 7);
    SetL("ECDE", 5);
    ASSERT_EQ(Execute(n), ExecuteResult::kRan);
    EXPECT_EQ(L("AGSL"), -999);
    EXPECT_EQ(L("RCDE"), 7);
    EXPECT_EQ(L("ECDE"), 5);
}

TEST_F(Executor, TouchesNothingForAnEntryItCannotRun) {
    SetD("CSLV", 12.5);
    EXPECT_EQ(Execute(0), ExecuteResult::kNoEntry);
    EXPECT_EQ(Execute(FDFN + 1), ExecuteResult::kNoEntry);
    EXPECT_EQ(Execute(-3), ExecuteResult::kNoEntry);
    EXPECT_EQ(D("CSLV"), 12.5);

    // A build without some model keeps that model's entries in the catalogue: running one must say so and leave
    // its result slot alone. A build with every model has no such entry.
    for (int32_t n = 1; n <= FDFN; ++n) {
        const TFUNCDEFTYPE& e = FDFTAB[n];
        if (IsAvailable(n) || e.FDF_RESULTINDEX <= 0) continue;
        SetParmDouble(e.FDF_RESULTINDEX, 12.0);
        const ExecuteResult result = Execute(n);
        EXPECT_EQ(result, ExecuteResult::kNotAvailable) << e.FDF_EXTNAME;
        EXPECT_STREQ(ExecuteResultText(result), "not available in this build of keln01");
        EXPECT_EQ(GetParmDouble(e.FDF_RESULTINDEX), 12.0) << e.FDF_EXTNAME;
    }
}

}  // namespace
