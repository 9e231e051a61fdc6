// The whole-agent searches keep their answers when their arithmetic is reorganised for speed: every count and
// code on a dense grid equals the frozen one, and the service level at the answer (and one agent below it) is
// the one the single-count measure gives.
#include <gtest/gtest.h>

#include "models/erlang_b/formulas.h"
#include "models/erlang_c/formulas.h"
#include "search_grid.h"

namespace keln::grid {
namespace {

#include "search_grid_answers.inc"

constexpr double kTs = 180;

TEST(SearchGrid, ErlangCWholeAgentsMatchFrozenAnswers) {
    ASSERT_EQ(std::size(kElgcGrid), std::size(kGridTraffic) * std::size(kGridLevels) * std::size(kGridTimes));
    for (const GridRow& row : kElgcGrid) {
        int32_t code = -1;
        const int32_t agents = ELGC_AGTSFORSLVL(row.target, row.time, row.traffic / kTs, kTs, code);
        EXPECT_EQ(agents, row.agents) << row.traffic << " E, " << row.target << " %, " << row.time << " s";
        EXPECT_EQ(code, row.code) << row.traffic << " E, " << row.target << " %, " << row.time << " s";
        // The answer is the fewest that meet the target, judged by the measure callers see.
        bool valid = false;
        EXPECT_GE(ELGC_WAITCDF(row.time, row.traffic / kTs, kTs, agents, valid), row.target / 100) << row.traffic;
        if (agents > 1) {
            const double below = ELGC_WAITCDF(row.time, row.traffic / kTs, kTs, agents - 1, valid);
            EXPECT_TRUE(!valid || below < row.target / 100) << row.traffic << " E, " << row.target << " %";
        }
    }
}

TEST(SearchGrid, ErlangBWholeAgentsMatchFrozenAnswers) {
    ASSERT_EQ(std::size(kElgbGrid), std::size(kGridTraffic) * std::size(kGridLosses));
    for (const GridRow& row : kElgbGrid) {
        int32_t code = -1;
        EXPECT_EQ(ELGB_AGTSFORLOSS(row.target / 100, row.traffic / kTs, kTs, code), row.agents)
            << row.traffic << " E, " << row.target << " %";
        EXPECT_EQ(code, row.code) << row.traffic << " E, " << row.target << " %";
    }
}

}  // namespace
}  // namespace keln::grid
