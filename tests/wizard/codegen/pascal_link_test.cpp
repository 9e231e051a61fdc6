// Generated Pascal linked against the Linux build of the library and run: every export this build provides,
// called through its generated declaration and call, gives bit for bit what the same call gives from C++.
//
// The generated declarations say stdcall; on x86-64 Free Pascal uses the platform's one calling convention
// for it, which is the library's. Only the library clause changes: the Linux library is libkeln01.so,
// named 'keln01' for the linker.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calculator/executor.h"
#include "catalogue/catalogue.h"
#include "keln01.h"
#include "pascal_program.h"

using namespace keln::wiz;
using namespace keln_test;

namespace {

// Inputs where the models have a steady state, so the results are numbers rather than error codes.
void SetInputs() {
    InitCatalogue();
    SetParmLong(FindParm("AGTS"), 35);
    SetParmDouble(FindParm("AGFR"), 34.5);
    SetParmLong(FindParm("MNAG"), 10);
}

// Pascal assignments of the input slots as they are now.
std::string PascalInputs() {
    std::string text;
    for (int32_t i = 1; i <= 32; ++i) {
        char value[64];
        if (PRMTAB[i].PRM_VTYP == RETDOUBLE)
            std::snprintf(value, sizeof value, "%.17g", GetParmDouble(i));
        else
            std::snprintf(value, sizeof value, "%d", GetParmLong(i));
        text += "  " + PRMTAB[i].PRM_NAME + ":=" + value + ";\n";
    }
    return text;
}

// The record of one call: its name, then the result slot and every by-reference output, doubles as bit
// patterns so that the comparison is exact.
std::string Record(int32_t n) {
    const TFUNCDEFTYPE& f = FDFTAB[n];
    std::string text = f.FDF_EXTNAME;
    auto add = [&](int32_t row) {
        char value[32];
        if (ParmKind(row) == RETDOUBLE) {
            const double d = GetParmDouble(row);
            int64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            std::snprintf(value, sizeof value, " %" PRId64, bits);
        } else {
            std::snprintf(value, sizeof value, " %d", GetParmLong(row));
        }
        text += value;
    };
    if (f.FDF_RtrnVal != RETNIL) add(f.FDF_RESULTINDEX);
    for (int32_t j = 1; j <= f.FDF_ARGN; ++j)
        if (f.FDF_ARGVAR[j]) add(f.FDF_ARGIDX[j]);
    return text;
}

std::string PascalRecord(int32_t n) {
    const TFUNCDEFTYPE& f = FDFTAB[n];
    std::string text = "  write('" + f.FDF_EXTNAME + "');\n";
    auto add = [&](int32_t row) {
        const std::string& name = PRMTAB[row].PRM_NAME;
        text += ParmKind(row) == RETDOUBLE ? "  write(' ', PInt64(@" + name + ")^);\n"
                                           : "  write(' ', " + name + ");\n";
    };
    if (f.FDF_RtrnVal != RETNIL) add(f.FDF_RESULTINDEX);
    for (int32_t j = 1; j <= f.FDF_ARGN; ++j)
        if (f.FDF_ARGVAR[j]) add(f.FDF_ARGIDX[j]);
    return text + "  writeln;\n";
}

TEST(GeneratedPascal, LinkedAgainstTheLibraryGivesTheSameResultsAsC) {
    const std::string preload = KELN_PRELOAD;
    if (preload == "missing") GTEST_SKIP() << "no sanitizer runtime found to load the sanitized library with";
    const std::string fpc = KELN_FPC;
    if (fpc.empty()) GTEST_SKIP() << "Free Pascal (fpc) was not found when the build was configured";

    SetInputs();
    std::vector<int32_t> entries;
    for (int32_t n = 1; n <= DispatchEntries(); ++n)
        if (IsAvailable(n)) entries.push_back(n);
    ASSERT_FALSE(entries.empty());

    const std::string saved = KELNDLLNAME;
    KELNDLLNAME = "keln01";
    std::string program = "program kelnrun;\n{$mode delphi}\n\n" + PascalVariables() + "\n" +
                          PascalDeclarations(entries) + "\nbegin\n" + PascalInputs();
    for (const int32_t n : entries) program += PascalCall(n) + PascalRecord(n);
    program += "end.\n";
    KELNDLLNAME = saved;

    std::string expected;
    // The same calls from C++, through the executor with the same slot values.
    for (const int32_t n : entries) {
        EXPECT_EQ(Execute(n), ExecuteResult::kRan) << FDFTAB[n].FDF_EXTNAME;
        expected += Record(n) + "\n";
    }

    const auto dir = ScratchDir("pascal_link");
    WriteFile(dir / "kelnrun.pas", program);
    std::string output;
    const std::string lib = KELN_LIB_DIR;
    int status = RunCommand(fpc + " -Mdelphi -Fl" + lib + " -FU" + dir.string() + " -o" + (dir / "kelnrun").string() +
                         " " + (dir / "kelnrun.pas").string(),
                     output);
    ASSERT_EQ(status, 0) << output << "\n--- source ---\n" << program;
    const std::string env = preload.empty() ? "" : "LD_PRELOAD=" + preload + " ASAN_OPTIONS=detect_leaks=0 ";
    status = RunCommand(env + "LD_LIBRARY_PATH=" + lib + " " + (dir / "kelnrun").string(), output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output, expected);
    InitCatalogue();
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
