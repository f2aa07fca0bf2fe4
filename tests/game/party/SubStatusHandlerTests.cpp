#include <gtest/gtest.h>

#include "game/core/states/GameFlowStates.hpp"
#include "game/party/SubStatusHandler.hpp"

namespace {

using namespace SKV;
using namespace SKV::Managers;

TEST(SubStatusHandler, FriendsSeeWhereInTheGameThePlayerIs) {
  struct Case {
    EnumValue state;
    EFriendGameState seen;
  };
  const SubStatusHandler handler;
  for (const Case& c : std::vector<Case>{{EnumValue(EMenusState::Hub), EFriendGameState::MainMenu},
                                         {EnumValue(EMenusState::Garage), EFriendGameState::Customize},
                                         {EnumValue(EMenusState::Unlock), EFriendGameState::Customize},
                                         {EnumValue(EMenusState::LevelSelect), EFriendGameState::InMatch},
                                         {EnumValue(EGameplayState::Ready), EFriendGameState::GameStart},
                                         {EnumValue(EGameplayState::Placement), EFriendGameState::InMatch},
                                         {EnumValue(EGameplayState::Spectate), EFriendGameState::Spectating},
                                         {EnumValue(EGameplayState::LevelComplete), EFriendGameState::GameEnd},
                                         {EnumValue(EGameplayState::TutorialPlay), EFriendGameState::InTutorial},
                                         {EnumValue(MainState::MatchMaking), EFriendGameState::InQueue},
                                         {EnumValue(MainState::Menus), EFriendGameState::Initializing},
                                         {EnumValue(), EFriendGameState::Initializing}})
    EXPECT_EQ(handler.FriendGameStateFromGameState(c.state), c.seen) << c.state.ToString();
}

TEST(SubStatusHandler, ARecordWithoutAPartyCarriesNoPartyAndWaitsForItsPush) {
  SubStatusHandler handler;
  handler.UpdateSubState(EFriendGameState::MainMenu);
  EXPECT_EQ(handler.CurrentGameState(), EFriendGameState::MainMenu);
  EXPECT_EQ(handler.CurrentSubStatus().GameState, "MainMenu");
  EXPECT_EQ(handler.CurrentSubStatus().CustomData.at(SubStatusHandler::GameStateKey), "MainMenu");
  EXPECT_EQ(handler.CurrentSubStatus().PartyId, "");
  EXPECT_EQ(handler.CurrentSubStatus().PartySize, 0);
  EXPECT_FALSE(handler.PushSubStatus(SubStatusHandler::Status::Online)) << "no services to take it";
}

}  // namespace
