/*
 * Checks that VerReg matches names without regard to case, keeps an entry's first spelling and
 * raises its level only when a higher one arrives, cuts names to 40 characters and stops adding
 * entries once MAXTAB are stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/registry.h"

namespace keln {
namespace {

TEST(Registry, HigherLevelWinsAndNamesIgnoreCase) {
    VersionRegistry reg;
    VerReg(reg, "ElgcFormulas", 346, 1, 2, 2013);
    VerReg(reg, "Frame", 507, 3, 4, 2017);
    VerReg(reg, "ELGCFORMULAS", 431, 5, 6, 2016);
    // Level 346 is below the stored 431, so the entry keeps 431 and the year 2016.
    VerReg(reg, "elgcformulas", 346, 7, 8, 2018);
    ASSERT_EQ(reg.VERN, 2);
    EXPECT_STREQ(reg.TAB[1].VERNME, "ElgcFormulas");  // the stored name keeps its first spelling
    EXPECT_EQ(reg.TAB[1].VERLVL, 431);
    EXPECT_EQ(reg.TAB[1].VERYR, 2016);
    EXPECT_EQ(VerStat(reg), 507);
}

TEST(Registry, LongNamesAreCutAndAFullTableIgnoresNewcomers) {
    VersionRegistry reg;
    const std::string long_name(60, 'x');
    VerReg(reg, long_name.c_str(), 1, 1, 1, 2000);
    // Both registrations cut to the same 40 characters, so the second updates the first entry.
    VerReg(reg, long_name.c_str(), 2, 1, 1, 2000);
    EXPECT_EQ(reg.VERN, 1);
    EXPECT_EQ(std::string(reg.TAB[1].VERNME), std::string(40, 'x'));
    // Names m2 to MAXTAB fill the table; the last five are ignored.
    for (int i = 2; i <= MAXTAB + 5; ++i) VerReg(reg, ("m" + std::to_string(i)).c_str(), i, 1, 1, 2000);
    EXPECT_EQ(reg.VERN, MAXTAB);
    EXPECT_EQ(VerStat(reg), MAXTAB);
}

}  // namespace
}  // namespace keln
