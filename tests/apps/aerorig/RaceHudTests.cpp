// What the player sees of a whole race, read off the interface as it changes: the HUD's laps
// and places, then (networked) the placement banner, then the results table, offline and
// between three devices.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road/DevicesRace.hpp"
#include "race/HudNarration.hpp"
#include "race/RaceCommand.hpp"
#include "platform/engine/core/Time.hpp"

namespace {

using Events = std::vector<std::string>;

// Index of the first event that starts with `prefix`, or the event count.
std::size_t First(const Events& events, const std::string& prefix) {
  const auto it = std::find_if(events.begin(), events.end(), [&](const std::string& e) { return e.starts_with(prefix); });
  return static_cast<std::size_t>(it - events.begin());
}
std::size_t Last(const Events& events, const std::string& prefix) {
  for (std::size_t i = events.size(); i-- > 0;)
    if (events[i].starts_with(prefix)) return i;
  return events.size();
}
std::vector<std::string> Rows(const std::string& table) {
  std::vector<std::string> rows;
  for (std::size_t at = table.find('\n'); at != std::string::npos;) {
    const std::size_t next = table.find('\n', at + 1);
    rows.push_back(table.substr(at + 3, next == std::string::npos ? std::string::npos : next - at - 3));
    at = next;
  }
  return rows;
}

// The lap counter counts 0, 1, ... up to the total and never past it; places show with their
// ending; every HUD line comes before the results table.
void ExpectLapsThenTable(const Events& events, int laps) {
  std::vector<std::string> lapTexts;
  for (const std::string& e : events)
    if (e.starts_with("hud: lap ")) lapTexts.push_back(e.substr(9));
  std::vector<std::string> expected;
  for (int lap = 0; lap <= laps; ++lap) expected.push_back(std::to_string(lap) + "/" + std::to_string(laps));
  EXPECT_EQ(lapTexts, expected);
  const std::size_t table = First(events, "results table:");
  ASSERT_LT(table, events.size());
  EXPECT_LT(First(events, "hud: place "), table);
  EXPECT_LT(Last(events, "hud: "), table);
}

TEST(RaceHud, AnOfflineRaceCountsItsLapsToTheTotalThenShowsTheTableWithThePlayersTime) {
  Aerorig::RaceOptions options;
  options.bots = 3;
  options.laps = 2;
  options.seed = 3;
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  ASSERT_TRUE(result.ended);
  const Events& events = result.hudEvents;
  ExpectLapsThenTable(events, 2);
  const std::string& table = events[First(events, "results table:")];
  const auto rows = Rows(table);
  ASSERT_EQ(rows.size(), 4u) << table;
  EXPECT_LT(First(events, "hud: place 1ST"), events.size());
  // The player finished first: the results open on the player's finish, with its time.
  EXPECT_TRUE(rows[0].starts_with("1ST")) << table;
  EXPECT_NE(rows[0].find(":"), std::string::npos) << "the winner's row shows a time\n" << table;
}

TEST(RaceHud, ANetworkedRaceShowsThePlacementBannerBeforeTheTable) {
  Aerorig::DevicesRaceOptions options;
  options.devices = 3;
  options.bots = 2;
  options.laps = 1;
  options.seed = 7;
  const Aerorig::DevicesRaceResult result = Aerorig::RunDevicesRace(options, nullptr);
  ASSERT_TRUE(result.raced) << result.failure;
  const Events& events = result.hudEvents;
  ExpectLapsThenTable(events, 1);
  const std::size_t banner = First(events, "banner: ");
  ASSERT_LT(banner, events.size());
  EXPECT_LT(Last(events, "hud: "), banner);
  EXPECT_LT(banner, First(events, "results table:"));
  const auto rows = Rows(events[First(events, "results table:")]);
  EXPECT_EQ(rows.size(), 5u);
  // The banner reads the place and time of the first device's player, as its row does.
  const std::string shown = events[banner].substr(8);
  const std::string place = shown.substr(0, shown.find(' '));
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
    return row.starts_with(place) && row.find(shown.substr(shown.rfind(' ') + 1)) != std::string::npos;
  })) << shown;
}

// In a pack the warnings flicker from frame to frame and from ship to ship: each side is told
// at most once in two seconds, and something is told.
TEST(RaceHud, ShipsClosingInAreToldAsTheyChangeNotEveryFrame) {
  Aerorig::RaceOptions options;
  options.track = "sbends";
  options.bots = 7;
  options.laps = 1;
  options.seed = 5;
  std::vector<std::pair<float, std::string>> told;
  Aerorig::HudNarrator hud([&](const std::string& line) {
    if (line.starts_with("hud: closing in")) told.emplace_back(Platform::Time::time(), line);
  });
  options.afterFrame = [&] {
    hud.Observe();
    return true;
  };
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  ASSERT_FALSE(told.empty()) << "a pack of eight closes in on the player";
  for (const char* side : {"hud: closing in on the left", "hud: closing in on the right"}) {
    float last = -100.0f;
    for (const auto& [time, line] : told) {
      if (!line.starts_with(side)) continue;
      EXPECT_GE(time - last, 2.0f - 1e-3f) << line << " at " << time;
      last = time;
    }
  }
}

TEST(RaceHud, ShownTextDropsTagsAndShowsEscapedOnesAsTyped) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1<sup>ST", "1ST"},
      {"<color=#76ffa3>Juno</color>", "Juno"},
      {"<noparse><</noparse>b>bold", "<b>bold"},
      {"a < b", "a < b"},
  };
  for (const auto& [rich, shown] : cases) EXPECT_EQ(Aerorig::HudNarrator::Shown(rich), shown) << rich;
}

}  // namespace
