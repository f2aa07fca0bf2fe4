// The experience toast's bar, level by level.

#include <gtest/gtest.h>

#include "game/ui/results/SeasonPassToastUI.hpp"

namespace UITests {
namespace {

namespace SP = Quillarc::Framework::Systems::SeasonPass;
using SKV::UI::SeasonPassToastUI;

std::unique_ptr<SP::SeasonPassDataV2> Pass(std::int32_t levels, std::vector<const char*> firstRailSlots) {
  auto config = std::make_shared<SP::SeasonPassConfig>();
  config->PassID = "S1";
  config->TotalLevels = levels;
  config->XPRequirements = {{1, 100}};
  SP::SeasonPassRailConfig rail;
  for (const char* level : firstRailSlots) rail.Rewards.Set(level, SP::SeasonPassRewardConfig{});
  config->Rails.Set("Free", rail);
  return std::make_unique<SP::SeasonPassDataV2>(SP::SeasonPassData{config, nullptr, {"Free"}});
}

}  // namespace

TEST(SeasonPassToast, TheBarFillsEachLevelInItsShareOfTwoSeconds) {
  // From 80 % of level 3 to 40 % of level 5: 1.6 levels of bar.
  auto pass = Pass(10, {"4"});
  const auto segments = SeasonPassToastUI::XpSegments(*pass, 3, 5, 0.8f, 0.4f, 2.0f);
  ASSERT_EQ(segments.size(), 3u);
  struct Expected {
    std::int32_t level;
    float from, to, duration, pause;
    bool reaches;
  };
  const Expected expected[] = {{3, 0.8f, 1.0f, 0.25f, 2.0f, true},   // level 4 holds a reward
                               {4, 0.0f, 1.0f, 1.25f, 0.85f, true},
                               {5, 0.0f, 0.4f, 0.5f, 0.0f, false}};
  for (std::size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(segments[i].level, expected[i].level) << i;
    EXPECT_NEAR(segments[i].from, expected[i].from, 1e-5) << i;
    EXPECT_NEAR(segments[i].to, expected[i].to, 1e-5) << i;
    EXPECT_NEAR(segments[i].duration, expected[i].duration, 1e-5) << i;
    EXPECT_NEAR(segments[i].pause, expected[i].pause, 1e-5) << i;
    EXPECT_EQ(segments[i].reachesLevel, expected[i].reaches) << i;
  }
}

TEST(SeasonPassToast, AnEarnThatReachesTheLastLevelEndsOnAFullBar) {
  auto pass = Pass(5, {});
  const auto segments = SeasonPassToastUI::XpSegments(*pass, 4, 6, 0.5f, 0.0f, 2.0f);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_FALSE(segments[0].full);
  EXPECT_TRUE(segments[0].reachesLevel);
  EXPECT_TRUE(segments[1].full);
  EXPECT_EQ(segments[1].level, 5);
  EXPECT_NEAR(segments[1].pause, 0.4f, 1e-5);

  // Within one level nothing is reached and the whole fill takes the whole time.
  const auto within = SeasonPassToastUI::XpSegments(*pass, 1, 1, 0.2f, 0.7f, 2.0f);
  ASSERT_EQ(within.size(), 1u);
  EXPECT_NEAR(within[0].duration, 2.0f, 1e-5);
  EXPECT_FALSE(within[0].reachesLevel);
}

TEST(SeasonPassToast, TheMultiplierShowsAtMostTwoDecimals) {
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(1.25f), "1.25");
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(1.5f), "1.5");
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(1.2f), "1.2");
  EXPECT_EQ(SeasonPassToastUI::MultiplierText(3.0f), "3");
}

}  // namespace UITests
