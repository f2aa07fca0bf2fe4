// The friend manager's reading of what friends' games publish, and the status texts the
// popups show, on records made by hand; without the services it is ready with no friends.

#include <gtest/gtest.h>

#include "game/core/root/GameManagerConfig.hpp"
#include "game/party/FriendManager.hpp"
#include "platform/engine/core/Engine.hpp"
#include "quillarc/auth/profiles/UserPresenceSubState.hpp"

namespace {

using namespace SKV::Managers;
using SubState = Quillarc::Framework::Services::UserPresence::UserPresenceSubState;
using Status = FriendData::PresenceStatus;

std::string Published(const std::string& gameState, const std::string& version, int partySize) {
  SubState state;
  state.GameState = gameState;
  state.AppVersion = version;
  state.PartySize = partySize;
  state.MaxPartySize = 3;
  state.CustomData["GAME_STATE"] = gameState;
  std::string json;
  EXPECT_TRUE(SubState::TrySerialize(state, json));
  return json;
}

FriendData Online(const std::string& subState, Status status = Status::Online) {
  FriendData data;
  data.UserId = "friend";
  data.BackendId = "friend-backend";
  data.HasPresence = true;
  data.Status = status;
  FriendManager::MapSubstatus(data, &subState);
  return data;
}

TEST(FriendManager, AFriendsSubStateIsReadOrStandsInAsUnsupported) {
  FriendData data = Online(Published("Customize", "build_1.2.0", 2));
  EXPECT_TRUE(data.HasValidSubstatus);
  EXPECT_EQ(data.GameState, EFriendGameState::Customize);
  EXPECT_EQ(data.Substatus.GameState, "Customize");
  EXPECT_EQ(data.Substatus.AppVersion, "build_1.2.0");
  EXPECT_EQ(data.Substatus.PartySize, 2);
  EXPECT_EQ(data.Substatus.MaxPartySize, 3);
  EXPECT_EQ(data.Substatus.CustomData.at("GAME_STATE"), "Customize");
  const std::string unreadable = "not a sub-state";
  for (const std::string* text : {static_cast<const std::string*>(nullptr), &unreadable}) {
    FriendManager::MapSubstatus(data, text);
    EXPECT_FALSE(data.HasValidSubstatus);
    EXPECT_EQ(data.GameState, EFriendGameState::None);
    // The whole record stands in, not only its version: nothing of the last one is left.
    EXPECT_EQ(data.Substatus.GameState, "None");
    EXPECT_EQ(data.Substatus.AppVersion, FriendData::UnsupportedSubstatusAppVersion);
    EXPECT_EQ(data.Substatus.PartyId, "");
    EXPECT_EQ(data.Substatus.PartySize, 0);
    EXPECT_EQ(data.Substatus.MaxPartySize, 0);
    EXPECT_TRUE(data.Substatus.CustomData.empty());
  }
  // Busy counts as online; away and invisible do not.
  EXPECT_TRUE(Online("", Status::Busy).IsConsideredOnline());
  EXPECT_FALSE(Online("", Status::Away).IsConsideredOnline());
  EXPECT_FALSE(Online("", Status::Invisible).IsConsideredOnline());
}

// A friend plays this game when its presence names the game of the device's services options.
TEST(FriendManager, AFriendPlaysThisGameOnlyWhenItsActiveGameIsTheOptionsGame) {
  struct Case {
    const char* active;
    const char* options;
    bool playing;
  };
  for (const Case& c : {Case{"aerorig", "aerorig", true}, Case{"othergame", "aerorig", false}, Case{"", "aerorig", false},
                        Case{"", "", false}, Case{"aerorig", "", false}}) {
    FriendData data;
    data.ActiveGame = c.active;
    data.OptionsGameName = c.options;
    EXPECT_EQ(data.IsPlayingSkvgame(), c.playing) << c.active << " / " << c.options;
  }
}

TEST(FriendManager, WithoutTheServicesItIsReadyAndTellsStatusesFromItsConfiguration) {
  Platform::Engine engine;
  Platform::EngineScope scope(engine);
  engine.Boot();
  SKV::GameManagerConfig config;
  config.LocalizationConfig.PartyTerm_Solo = "SOLO";
  config.LocalizationConfig.PartyTerm_InParty = "INPARTY";
  config.LocalizationConfig.PartyTerm_FullParty = "INFULLPARTY";
  config.LocalizationConfig.SKVGameStatus = {{EFriendGameState::Offline, "OFFLINE"}, {EFriendGameState::MainMenu, "IN MENUS"}};
  FriendManager manager;
  manager.Initialise(config);
  EXPECT_EQ(manager.State(), EManagerState::Ready);
  EXPECT_FALSE(manager.FriendsListUpdated());
  EXPECT_TRUE(manager.OnlineFriends().empty());

  struct Case {
    int partySize;
    const char* status;
  };
  // The party's real limit (three by default), not a fixed six.
  for (const Case& c : {Case{1, "SOLO"}, Case{2, "INPARTY"}, Case{3, "INFULLPARTY"}, Case{6, "INFULLPARTY"}}) {
    const FriendData data = Online(Published("MainMenu", "1.0.0", c.partySize));
    EXPECT_EQ(manager.BuildPartyStatus(&data), c.status) << c.partySize;
  }
  FriendData offline = Online(Published("MainMenu", "1.0.0", 2), Status::Offline);
  EXPECT_EQ(manager.BuildPartyStatus(&offline), "");
  EXPECT_EQ(manager.BuildGameStatus(&offline), "OFFLINE");
  FriendData other = Online(Published("MainMenu", "1.0.0", 2));
  other.ActiveGame = other.OptionsGameName = "aerorig";
  // Without a networking manager to compare with, another version shows as such.
  EXPECT_EQ(manager.BuildGameStatus(&other), "1.0.0");
  EXPECT_EQ(manager.BuildGameStatus(nullptr), "");
  manager.Shutdown();
}

}  // namespace
