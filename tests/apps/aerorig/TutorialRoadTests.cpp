// A new guest's first run plays the tutorial race, the bot driver steering the player's ship:
// every lesson starts in turn, the goals tick, the lessons with a direction target turn the
// ship, and the player reaches the hub; the next run of the same guest goes straight there, and
// new players in a returning player's party finish it before their leader's race.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "road/MainRoad.hpp"

namespace {

using Aerorig::MainRoadOptions;
using Aerorig::MainRoadResult;
using Aerorig::RunMainRoad;

struct GuestFolder {
  std::filesystem::path path;
  GuestFolder() {
    path = std::filesystem::temp_directory_path() / ("aerorig-tutorial-road-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~GuestFolder() { std::filesystem::remove_all(path); }
};

std::vector<std::string> Until(const std::vector<std::string>& flow, const std::string& last) {
  const auto end = std::find(flow.begin(), flow.end(), last);
  return {flow.begin(), end == flow.end() ? end : end + 1};
}

TEST(TutorialRoad, ANewGuestPlaysEveryLessonAndAReturningOneStartsInTheHub) {
  GuestFolder folder;
  MainRoadOptions options;
  options.tutorial = true;
  options.offline = true;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  options.keepDeviceData = true;

  const MainRoadResult first = RunMainRoad(options, nullptr);
  ASSERT_EQ(first.failure, "");
  EXPECT_EQ(Until(first.flow.at("phone-1"), "Hub"),
            (std::vector<std::string>{"TutorialNotStarted", "TutorialPlay", "TutorialSpectate", "Hub"}));
  EXPECT_EQ(first.tutorialLessons.at("phone-1"),
            (std::vector<std::string>{"TutorialStep_FirstTurns", "TutorialStep_WallAvoidance", "TutorialStep_FirstGrind",
                                      "TutorialStep_SlowZone", "TutorialStep_CutoutZone", "TutorialStep_BoostZone",
                                      "TutorialStep_RaceAI"}));
  // Every goal shown is ticked, the race's at the race's end.
  EXPECT_EQ(first.tutorialObjectives.at("phone-1"),
            (std::vector<std::string>{"Fly through the rings", "Avoid the walls", "Win the race"}));
  // The five pan lessons have a direction target and no position target: their guidance runs
  // on the direction alone, turning the ship whenever it faces away from the track ahead by the
  // minimum angle (on this road the bot driver already has the ship facing the grind and the
  // charge zone lessons' targets when they start).
  const std::vector<std::string>& guided = first.tutorialGuided.at("phone-1");
  int turned = 0;
  for (const char* lesson : {"TutorialStep_WallAvoidance", "TutorialStep_FirstGrind", "TutorialStep_SlowZone",
                             "TutorialStep_CutoutZone", "TutorialStep_BoostZone"})
    turned += std::find(guided.begin(), guided.end(), lesson) != guided.end();
  EXPECT_GE(turned, 3);
  ASSERT_EQ(first.races.at("phone-1").size(), 1u) << "then the road's own race";

  const MainRoadResult second = RunMainRoad(options, nullptr);
  ASSERT_EQ(second.failure, "");
  ASSERT_FALSE(second.flow.at("phone-1").empty());
  EXPECT_EQ(second.flow.at("phone-1").front(), "Hub");
  EXPECT_EQ(std::count(second.flow.at("phone-1").begin(), second.flow.at("phone-1").end(), "TutorialPlay"), 0);
  EXPECT_TRUE(second.tutorialLessons.count("phone-1") == 0 || second.tutorialLessons.at("phone-1").empty());
}

// A returning player forms a party with two new ones while they are still in the tutorial: the
// party's race waits until both have finished it and wait in the hub, and every device races
// and reaches the end of the road.
TEST(TutorialRoad, AReturningLeaderWaitsForNewMembersToFinishTheTutorial) {
  GuestFolder folder;
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  options.keepDeviceData = true;
  ASSERT_EQ(RunMainRoad(options, nullptr).failure, "");  // phone-1's guest, past the tutorial

  options.tutorial = true;
  options.devices = 3;
  const MainRoadResult party = RunMainRoad(options, nullptr);
  ASSERT_EQ(party.failure, "");
  EXPECT_EQ(party.quitCleanly.size(), 3u);
  ASSERT_FALSE(party.flow.at("phone-1").empty());
  EXPECT_EQ(party.flow.at("phone-1").front(), "Hub");
  ASSERT_TRUE(party.races.contains("phone-1")) << "the leader recorded no race";
  for (const char* member : {"phone-2", "phone-3"}) {
    EXPECT_EQ(Until(party.flow.at(member), "Hub"),
              (std::vector<std::string>{"TutorialNotStarted", "TutorialPlay", "TutorialSpectate", "Hub"}))
        << member;
    ASSERT_TRUE(party.races.contains(member)) << member << " recorded no race";
    ASSERT_EQ(party.races.at(member).size(), 1u) << member;
    EXPECT_EQ(party.races.at(member).front().placement, party.races.at("phone-1").front().placement) << member;
  }
}

}  // namespace
