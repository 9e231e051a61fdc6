// The whole-agent searches keep their answers when their arithmetic is reorganised for speed: every count and
// code on a dense grid equals the frozen one, and the service level at the answer (and one agent below it) is
// the one the single-count measure gives.
#include <gtest/gtest.h>

#include <cmath>

#include "models/erlang_b/formulas.h"
#include "models/erlang_c/formulas.h"
#include "models/nomek/model.h"
#include "search_grid.h"

namespace keln::grid {
namespace {

#include "search_grid_answers.inc"
#include "search_grid_measures.inc"

constexpr double kTs = 180;

TEST(SearchGrid, ErlangCWholeAgentsMatchFrozenAnswers) {
    ASSERT_EQ(std::size(kElgcGrid), std::size(kGridTraffic) * std::size(kGridLevels) * std::size(kGridTimes));
    for (const GridRow& row : kElgcGrid) {
        const Result found = ELGC_AGTSFORSLVL(row.target, row.time, row.traffic / kTs, kTs);
        const auto agents = static_cast<int32_t>(found.value);
        EXPECT_EQ(agents, row.agents) << row.traffic << " E, " << row.target << " %, " << row.time << " s";
        EXPECT_EQ(found.code, row.code) << row.traffic << " E, " << row.target << " %, " << row.time << " s";
        // The answer is the fewest that meet the target, judged by the measure callers see.
        EXPECT_GE(ELGC_WAITCDF(row.time, row.traffic / kTs, kTs, agents).value, row.target / 100) << row.traffic;
        if (agents > 1) {
            const Result below = ELGC_WAITCDF(row.time, row.traffic / kTs, kTs, agents - 1);
            EXPECT_TRUE(!below.ok() || below.value < row.target / 100) << row.traffic << " E, " << row.target << " %";
        }
    }
}

// The measures at the answers keep their values to 1e-12 relative however the sums behind them are formed.
TEST(SearchGrid, MeasuresAtTheAnswersMatchFrozenValues) {
    ASSERT_EQ(std::size(kElgcMeasures), std::size(kElgcGrid));
    ASSERT_EQ(std::size(kElgbMeasures), std::size(kElgbGrid));
    const auto near = [](double x, double frozen) { return std::fabs(x - frozen) <= 1e-12 * std::fabs(frozen); };
    for (size_t i = 0; i < std::size(kElgcGrid); ++i) {
        const GridRow& row = kElgcGrid[i];
        if (row.agents < 1 || row.code != 0) continue;
        ElgcState S;
        ELGC_CALC(row.traffic / kTs, kTs, row.agents, S);
        const double level = ELGC_WAITCDF(row.time, row.traffic / kTs, kTs, row.agents).value;
        EXPECT_TRUE(near(S.PDLY, kElgcMeasures[i].delay_probability)) << row.traffic << " E, " << row.agents;
        EXPECT_TRUE(near(S.TW, kElgcMeasures[i].mean_wait)) << row.traffic << " E, " << row.agents;
        EXPECT_TRUE(near(level, kElgcMeasures[i].level)) << row.traffic << " E, " << row.agents;
    }
    for (size_t i = 0; i < std::size(kElgbGrid); ++i) {
        const GridRow& row = kElgbGrid[i];
        if (row.agents < 1 || row.code != 0) continue;
        EXPECT_TRUE(near(ELGB_LOSS(row.traffic / kTs, kTs, row.agents), kElgbMeasures[i].loss)) << row.traffic;
        EXPECT_TRUE(near(ELGB_LOSS(row.traffic / kTs, kTs, row.agents - 1), kElgbMeasures[i].loss_one_below))
            << row.traffic;
    }
}

// Every row's count and code as frozen; `search(row, code)` answers one row.
template <size_t N, class Search>
void ExpectFrozen(const GridRow (&rows)[N], Search search) {
    for (const GridRow& row : rows) {
        int32_t code = -1;
        EXPECT_EQ(search(row, code), row.agents) << row.traffic << " E, " << row.target << " %, " << row.time << " s";
        EXPECT_EQ(code, row.code) << row.traffic << " E, " << row.target << " %, " << row.time << " s";
    }
}

TEST(SearchGrid, ErlangBWholeAgentsMatchFrozenAnswers) {
    ASSERT_EQ(std::size(kElgbGrid), std::size(kGridTraffic) * std::size(kGridLosses));
    ExpectFrozen(kElgbGrid, [](const GridRow& row, int32_t& code) {
        const Result found = ELGB_AGTSFORLOSS(row.target / 100, row.traffic / kTs, kTs);
        code = found.code;
        return static_cast<int32_t>(found.value);
    });
}

// The rows come patience by patience, each block covering the whole traffic grid.
TEST(SearchGrid, AbandonmentWholeAgentsMatchFrozenAnswers) {
    constexpr size_t kSlvlBlock = std::size(kNmkcSlvlGrid) / std::size(kGridPatience);
    constexpr size_t kAbndBlock = std::size(kNmkcAbndGrid) / std::size(kGridPatience);
    ASSERT_EQ(kAbndBlock, std::size(kGridTraffic) * std::size(kGridLosses));
    size_t i = 0;
    ExpectFrozen(kNmkcSlvlGrid, [&](const GridRow& row, int32_t& code) {
        const double patience = kGridPatience[i++ / kSlvlBlock];
        const Result found = NomekC::level_agents(
            {.CDUR = kTs, .CRTE = row.traffic, .ITVL = kTs, .TGTM = row.time, .TGPC = row.target, .TLCE = patience});
        code = found.code;
        return static_cast<int32_t>(found.value);
    });
    // Where the target is exactly 1 - M / U, heavy overload leaves the share abandoned above it by less than
    // e^-700: the last bit of the traffic (180 s times the rate U / 180) decides between M and M + 1, and
    // summing the same terms another way may too. There the answer may be either, and nowhere else.
    for (size_t k = 0; k < std::size(kNmkcAbndGrid); ++k) {
        const GridRow& row = kNmkcAbndGrid[k];
        const double patience = kGridPatience[k / kAbndBlock];
        const Result found =
            NomekC::abandon_agents({.CDUR = kTs, .CRTE = row.traffic, .ITVL = kTs, .TGAB = row.target, .TLCE = patience});
        const auto agents = static_cast<int32_t>(found.value);
        EXPECT_EQ(found.code, row.code) << row.traffic << " E, " << row.target << " %";
        if (agents == row.agents) continue;
        const double tied = 1 - (row.target / 100);
        const bool tie = std::abs(agents - row.agents) == 1 &&
                         std::min(agents, row.agents) == static_cast<int32_t>(std::lround(tied * row.traffic)) &&
                         std::fabs(tied * row.traffic - std::lround(tied * row.traffic)) < 1e-9;
        EXPECT_TRUE(tie) << row.traffic << " E, " << row.target << " %, patience " << patience << ": " << agents
                         << " agents, frozen " << row.agents;
    }
}

}  // namespace
}  // namespace keln::grid
