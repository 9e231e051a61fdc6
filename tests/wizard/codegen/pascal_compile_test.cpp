// The generated Pascal of every entry is real Pascal: Free Pascal, in Delphi mode, compiles the declarations
// of all entries and one generated call of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "keln01_table.h"
#include "pascal_program.h"

using namespace keln::wiz;
using namespace keln_test;

namespace {

TEST(GeneratedPascal, EveryDeclarationAndCallCompiles) {
    const std::string fpc = KELN_FPC;
    if (fpc.empty()) GTEST_SKIP() << "Free Pascal (fpc) was not found when the build was configured";
    InitCatalogue();
    ASSERT_EQ(FDFN, keln_export_rows);
    std::vector<int32_t> all;
    for (int32_t n = 1; n <= FDFN; ++n) all.push_back(n);

    std::string unit = "unit kelnall;\n{$mode delphi}\ninterface\n\n" + PascalVariables() + "\n" +
                       PascalDeclarations(all) + "\nprocedure CallAll;\n\nimplementation\n\nprocedure CallAll;\nbegin\n";
    for (const int32_t n : all) unit += PascalCall(n);
    unit += "end;\n\nend.\n";

    const auto dir = ScratchDir("pascal_compile");
    WriteFile(dir / "kelnall.pas", unit);
    // A unit is compiled without linking, so the library file need not exist.
    std::string output;
    const int status = RunCommand(fpc + " -Mdelphi -FU" + dir.string() + " " + (dir / "kelnall.pas").string(), output);
    EXPECT_EQ(status, 0) << output << "\n--- source ---\n" << unit;
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
