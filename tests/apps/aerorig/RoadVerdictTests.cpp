// The main road's last line: the devices that agree on every race, by name, or where they
// differ.

#include <gtest/gtest.h>

#include <string>

#include "road/MainRoad.hpp"

namespace {

Aerorig::MainRoadResult Road(const std::map<std::string, std::vector<std::vector<std::string>>>& seen) {
  Aerorig::MainRoadResult result;
  result.simulatedSeconds = 61.5;
  for (const auto& [device, races] : seen)
    for (const auto& placement : races) result.races[device].push_back({"oval", placement});
  return result;
}

TEST(RoadVerdict, NamesTheDevicesThatAgreeOrWhereTheyDiffer) {
  struct Case {
    std::map<std::string, std::vector<std::vector<std::string>>> seen;
    bool agree;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{{"phone-1", {{"A", "B"}, {"B", "A"}}}, {"phone-2", {{"A", "B"}, {"B", "A"}}}, {"phone-3", {{"A", "B"}, {"B", "A"}}}},
       true,
       "aerorig: 2 races in 61.50 simulated seconds; phone-1, phone-2 and phone-3 agree on every race"},
      // A device that left after the first race agrees on the race it saw.
      {{{"phone-1", {{"A", "B"}, {"B", "A"}}}, {"phone-2", {{"A", "B"}}}},
       true,
       "aerorig: 2 races in 61.50 simulated seconds; phone-1 and phone-2 agree on every race"},
      {{{"phone-1", {{"You", "Bot 1"}, {"Bot 1", "You"}}}},
       true,
       "aerorig: 2 races in 61.50 simulated seconds; phone-1 finished every race"},
      {{{"phone-1", {{"A", "B"}, {"B", "A"}}}, {"phone-2", {{"A", "B"}, {"A", "B"}}}, {"phone-3", {{"A", "B"}, {"B", "A"}}}},
       false,
       "aerorig: 2 races in 61.50 simulated seconds; devices DIFFER; race 2: phone-2 saw 1. A  2. B; "
       "phone-1 and phone-3 saw 1. B  2. A"},
      {{}, false, "aerorig: 2 races in 61.50 simulated seconds; devices DIFFER: no device finished a race"},
  };
  for (const Case& c : cases) {
    bool agree = !c.agree;
    EXPECT_EQ(Aerorig::RoadVerdict(Road(c.seen), 2, agree), c.line);
    EXPECT_EQ(agree, c.agree) << c.line;
  }
}

}  // namespace
