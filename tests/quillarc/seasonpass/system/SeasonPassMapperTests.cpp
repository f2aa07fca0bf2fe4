// The back-end's season numbers as the client takes them: what no track can show is refused
// with its reason, experience below nothing is read as none.

#include <gtest/gtest.h>

#include <limits>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/LogCapture.hpp"
#include "quillarc/seasonpass/system/NakamaSeasonPassMapper.hpp"

namespace {

using Quillarc::Providers::HeroicLabs::Services::SeasonPass::NakamaSeasonPassMapper;

// An empty result means that nothing was thrown, so a refusal without a message would look like an
// acceptance. What does not derive from std::exception passes through and fails the test.
std::string Refusal(const std::function<void()>& map) {
  try {
    map();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(SeasonPassMapper, ASeasonOrLevelOutOfRangeIsRefusedWithTheFieldAndItsValue) {
  struct Case {
    std::int32_t totalLevels, currentLevel;
    const char* reason;  // empty: taken
  };
  // 1000 itself is still taken, which pins the upper bound as inclusive. The bound on a level is
  // 1000000 whatever total_levels says.
  const Case cases[] = {
      {30, 4, ""},
      {1000, 0, ""},
      {std::numeric_limits<std::int32_t>::max(), 4, "total_levels 2147483647, outside 0 to 1000"},
      {-1, 4, "total_levels -1, outside 0 to 1000"},
      {30, std::numeric_limits<std::int32_t>::max(), "current_level 2147483647, outside 0 to 1000000"},
      {30, -3, "current_level -3, outside 0 to 1000000"},
  };
  for (const Case& c : cases) {
    Quillarc::SeasonPassConfig config;
    config.SetPassId("season_1");
    config.SetTotalLevels(c.totalLevels);
    Quillarc::SeasonPassUserProgress progress;
    progress.SetPassId("season_1");
    progress.SetCurrentXpDecoded("250");
    progress.SetCurrentLevel(c.currentLevel);
    // The configuration is mapped first, so a bad total_levels throws before the progress is
    // looked at; the rows about current_level therefore carry a valid total of 30.
    const std::string refused = Refusal([&] {
      NakamaSeasonPassMapper::MapSeasonPassConfig(&config);
      NakamaSeasonPassMapper::MapSeasonPassProgress(&progress);
    });
    // reason is a plain pointer, so its first character tells whether it is empty.
    if (*c.reason == '\0')
      EXPECT_EQ(refused, "") << c.totalLevels << "/" << c.currentLevel;
    else
      EXPECT_NE(refused.find(c.reason), std::string::npos) << refused;
  }
}

TEST(SeasonPassMapper, ExperienceBelowNothingIsReadAsNoneAndSaidSo) {
  QuillarcTests::LogCapture log;
  Quillarc::SeasonPassUserProgress progress;
  progress.SetPassId("season_1");
  // The smallest 64-bit value, which has no positive counterpart in 64 bits.
  progress.SetCurrentXpDecoded("-9223372036854775808");
  const auto mapped = NakamaSeasonPassMapper::MapSeasonPassProgress(&progress);
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(mapped->CurrentXP, 0);
  EXPECT_EQ(log.Count("current_xp -9223372036854775808, below 0: read as 0"), 1u);
}

}  // namespace
