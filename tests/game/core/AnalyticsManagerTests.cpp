/*
 * Checks which analytics events the manager emits, with which field names and values, and when it
 * stays silent. The fixture boots the game with fake network, ship, level and party objects, so a
 * test sets the world through those fakes, calls the manager and reads the result from
 * analytics->events. Race and tutorial events depend on the build kind, and the race event also
 * needs a networked game and a player ship. The last test goes through the share sheet instead of
 * calling the manager itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "GameCoreFixture.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "platform/vendors/RecordingShareSheet.hpp"
#include "platform/vendors/ShareSheet.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;
using Value = Analytics::AnalyticsEvent::Value;

namespace {

class AnalyticsManagerTest : public GameCoreFixture {
 protected:
  // Brings the game up in a fixed order. The factories go in before Boot, because running them is
  // what fills network, ships and levels, and the lines after Boot dereference two of those
  // pointers. The debug flag is set first, so the whole boot already sees the chosen build kind.
  void Start(bool debugBuild = false) {
    Platform::Application::SetIsDebugBuild(debugBuild);
    GameSystemFactory::Register("NetworkManager", [this] {
      auto made = std::make_unique<FakeNetworkManager>();
      // The unique_ptr is handed on to the game, so the fixture keeps a plain pointer that it must
      // not delete. The other two factories follow the same pattern.
      network = made.get();
      return made;
    });
    GameSystemFactory::Register("ShipManager", [this] {
      auto made = std::make_unique<FakeShipManager>();
      ships = made.get();
      return made;
    });
    GameSystemFactory::Register("LevelManager", [this] {
      auto made = std::make_unique<FakeLevelManager>();
      levels = made.get();
      return made;
    });
    party = &Platform::GameObject::Create("PartySystem").AddComponent<FakePartySystem>();
    // Three members while the fake's inParty stays false. The race event is expected to report 3,
    // so its number comes from the member list and not from the presence count, which the fake
    // gives as 0 outside a party.
    party->members = {{{"user-1"}}, {{"buddy"}}, {{"pal"}}};
    Boot();
    manager = GameManager::Get<AnalyticsManager>();
    levels->level.Scene = "Track_Canyon";
    ships->playerShip = &ship;
    SignIn("user-1");
  }

  // These pointers own nothing and stay null until Start has run, so a test has to call Start
  // before it touches them.
  FakeNetworkManager* network = nullptr;
  FakeShipManager* ships = nullptr;
  FakeLevelManager* levels = nullptr;
  FakePartySystem* party = nullptr;
  AnalyticsManager* manager = nullptr;
  FakeShip ship;
};

}  // namespace

TEST_F(AnalyticsManagerTest, TheRaceFinishedEventCarriesTheRaceAndThePlayer) {
  Start();
  profile->UpdateStat(EPlayerStats::GamesPlayed, 7, false);
  profile->UpdateStat(EPlayerStats::GamesPlayedInParty, 2, false);
  // The argument comes back as the Completed field. Track, ship, trail, character and place are
  // not passed in; the manager gathers them from the fakes, and the two totals from the profile
  // stats set above.
  manager->EmitRaceFinished(1);
  ASSERT_EQ(analytics->events.size(), 1u);
  const auto& event = analytics->events[0];
  EXPECT_EQ(event.Name(), "RaceFinished");
  EXPECT_EQ(event.Version(), 1u);
  EXPECT_EQ(event.Get("TotalGamesPlayed"), Value(7));
  EXPECT_EQ(event.Get("InParty"), Value(3));
  EXPECT_EQ(event.Get("TotalGamesPlayedInParty"), Value(2));
  EXPECT_EQ(event.Get("Completed"), Value(1));
  // The fake ship finishes in place 3 without a DNF, which still counts as a podium.
  EXPECT_EQ(event.Get("ReachedPodium"), Value(1));
  EXPECT_EQ(event.Get("Placement"), Value(3));
  EXPECT_EQ(event.Get("TrackName"), Value(std::string("Track_Canyon")));
  EXPECT_EQ(event.Get("CharacterUsed"), Value(std::string("ODILE")));
  EXPECT_EQ(event.Get("ShipUsed"), Value(std::string("UFO_GOLD")));
  EXPECT_EQ(event.Get("TrailUsed"), Value(std::string("LAVA")));
  EXPECT_EQ(event.Get("DNF"), Value(0));
  // Pins the field count as well as the first and last name, so an added field or a changed order
  // at either end fails here even though each lookup by name would still succeed.
  ASSERT_EQ(event.Fields().size(), 11u);
  EXPECT_EQ(event.Fields().front().name, "TotalGamesPlayed");
  EXPECT_EQ(event.Fields().back().name, "DNF");
}

TEST_F(AnalyticsManagerTest, LeavingANetworkedRaceReportsItNotCompleted) {
  Start();
  // The ship's place is still 3 here, yet ReachedPodium is expected to be 0: a place alone does
  // not earn the podium in a race that was left.
  ship.dnf = true;
  levels->current = false;
  manager->EmitRaceFinished(0);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].Get("Completed"), Value(0));
  EXPECT_EQ(analytics->events[0].Get("ReachedPodium"), Value(0));
  EXPECT_EQ(analytics->events[0].Get("DNF"), Value(1));
  // A default-constructed Value is what Get gives for a field that was not sent, which differs
  // from a field holding an empty string.
  EXPECT_EQ(analytics->events[0].Get("TrackName"), Value()) << "no level: not sent";
}

TEST_F(AnalyticsManagerTest, NoRaceEventOfflineOrWithoutAShipOrFromADevelopmentBuild) {
  Start();
  network->networked = false;
  manager->EmitRaceFinished(1);
  // The network is switched back on so that the second call can be stopped by the missing ship and
  // by nothing else.
  network->networked = true;
  ships->playerShip = nullptr;
  manager->EmitRaceFinished(1);
  EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AnalyticsManagerTest, DevelopmentBuildsSendOnlyTheStandardEvents) {
  Start(true);
  EXPECT_FALSE(manager->AnalyticsEnabled());
  // In a debug build the tutorial and race events are dropped while the party and share events
  // below still go out. The size check of 2 also proves that nothing was queued for later.
  manager->EmitTutorialStepCompleted(3, "TutorialStep_Grind", 1, 12);
  manager->EmitRaceFinished(1);
  EXPECT_TRUE(analytics->events.empty());
  manager->EmitJoinParty("main_menu", true, false);
  manager->EmitContentShare("social_menu", "chat", "share_party", true);
  ASSERT_EQ(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[0].Name(), "JoinParty");
  EXPECT_EQ(analytics->events[0].Get("Success"), Value(true));
  EXPECT_EQ(analytics->events[1].Name(), "ContentShare");
  EXPECT_EQ(analytics->events[1].Get("Destination"), Value(std::string("chat")));
  EXPECT_EQ(analytics->events[1].Get("ContentType"), Value(std::string("share_party")));
}

TEST_F(AnalyticsManagerTest, TutorialStepsAndTheOtherStandardEvents) {
  Start();
  manager->EmitTutorialStepCompleted(11, "PlayedSecondRace", 0, 0);
  manager->EmitInviteToParty("social_menu", 2);
  manager->EmitAddFriend("qr_code", 9);
  ASSERT_EQ(analytics->events.size(), 3u);
  EXPECT_EQ(analytics->events[0].Name(), "TutorialStep");
  EXPECT_EQ(analytics->events[0].Get("StepNumber"), Value(11));
  EXPECT_EQ(analytics->events[0].Get("StepName"), Value(std::string("PlayedSecondRace")));
  EXPECT_EQ(analytics->events[1].Get("UsersInParty"), Value(2));
  EXPECT_EQ(analytics->events[2].Get("FriendCount"), Value(9));
  EXPECT_EQ(analytics->events[2].Get("Source"), Value(std::string("qr_code")));
}

TEST_F(AnalyticsManagerTest, ThePlacementWordFollowsTheGameFlow) {
  Start();
  EXPECT_EQ(manager->GetPlacementStringFromCurrentGameState(), "main_menu") << "no state yet";
  // The states come from three different enum types, which EnumValue lets one table hold. Garage
  // comes last, after LevelComplete, to show that the word returns to main_menu once play is over.
  const std::pair<EnumValue, const char*> cases[] = {
      {EMenusState::Hub, "main_menu"},
      {MainState::MatchMaking, "level_start"},
      {EGameplayState::NotStarted, "level_start"},
      {EGameplayState::TutorialNotStarted, "level_start"},
      {EGameplayState::Ready, "level_start"},
      {EGameplayState::Play, "ingame_noti"},
      {EGameplayState::TutorialPlay, "ingame_noti"},
      {EGameplayState::Placement, "ingame_noti"},
      {EGameplayState::Spectate, "ingame_noti"},
      {EGameplayState::TutorialSpectate, "ingame_noti"},
      {EGameplayState::LevelComplete, "level_end"},
      {EMenusState::Garage, "main_menu"},
  };
  for (const auto& [state, word] : cases) {
    states->ChangeState(state);
    EXPECT_EQ(manager->GetPlacementStringFromCurrentGameState(), word) << state.ToString();
  }
}

TEST_F(AnalyticsManagerTest, ASharedTextIsReportedWhenTheShareSheetAnswers) {
  Start();
  auto sheet = std::make_shared<Platform::RecordingShareSheet>();
  // The sheet is installed as the current one for everything that shares, so the test puts null
  // back at its end to keep it from reaching other tests.
  Platform::ShareSheet::SetCurrent(sheet);
  Utilities::NativeShareString("join my party", "Aerorig", "party_popup");
  ASSERT_EQ(sheet->requests().size(), 1u);
  EXPECT_EQ(sheet->requests()[0].text, "join my party");
  EXPECT_EQ(sheet->requests()[0].subject, "Aerorig");
  EXPECT_TRUE(analytics->events.empty()) << "nothing is reported while the sheet is open";

  ASSERT_TRUE(sheet->Close(Platform::ShareResult::Shared, "chat"));
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].Name(), "ContentShare");
  EXPECT_EQ(analytics->events[0].Get("Placement"), Value(std::string("party_popup")));
  EXPECT_EQ(analytics->events[0].Get("Destination"), Value(std::string("chat")));
  EXPECT_EQ(analytics->events[0].Get("ContentType"), Value(std::string("share_user")));
  EXPECT_EQ(analytics->events[0].Get("Success"), Value(true));

  Utilities::NativeShareString("again", "Aerorig", "party_popup");
  // Closing without sharing is still reported, as a second ContentShare whose Success is false.
  ASSERT_TRUE(sheet->Close(Platform::ShareResult::NotShared));
  ASSERT_EQ(analytics->events.size(), 2u);
  EXPECT_EQ(analytics->events[1].Get("Success"), Value(false));
  Platform::ShareSheet::SetCurrent(nullptr);
}
