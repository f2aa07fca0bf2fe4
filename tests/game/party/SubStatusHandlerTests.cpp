/*
 * Checks how the player's place in the game becomes the status that friends see, and when that
 * status is worked out again. The first two tests use a handler that was never initialised: one
 * goes through the mapping from flow states, the other reads the record after a direct update. The
 * last boots the game core, initialises the handler and sends account-linking reports through the
 * linking system's listeners to see the record follow the current flow state again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../core/GameCoreFixture.hpp"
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
  // The states come from three different enums wrapped in EnumValue, so the mapping has to tell
  // the enum apart as well as the value. LevelSelect is a menu state yet counts as InMatch, while
  // the bare Menus state and an empty value both fall back to Initializing.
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
  // No Initialize call comes first: the record is built locally, and the state name must appear
  // both in its own field and under GameStateKey in the custom data.
  handler.UpdateSubState(EFriendGameState::MainMenu);
  EXPECT_EQ(handler.CurrentGameState(), EFriendGameState::MainMenu);
  EXPECT_EQ(handler.CurrentSubStatus().GameState, "MainMenu");
  EXPECT_EQ(handler.CurrentSubStatus().CustomData.at(SubStatusHandler::GameStateKey), "MainMenu");
  EXPECT_EQ(handler.CurrentSubStatus().PartyId, "");
  EXPECT_EQ(handler.CurrentSubStatus().PartySize, 0);
  EXPECT_FALSE(handler.PushSubStatus(SubStatusHandler::Status::Online)) << "no services to take it";
}

// A change to the player's linked accounts brings a new record, as the game state and the
// party do, whether the link went through or failed.
class SubStatusLinkingTest : public GameCoreTests::GameCoreFixture {
 protected:
  // Booting in the constructor has the flow states and the linking system ready before the test
  // body uses them.
  SubStatusLinkingTest() { Boot(); }
};

TEST_F(SubStatusLinkingTest, AnAccountLinkingChangeRecomputesTheRecord) {
  SubStatusHandler handler;
  handler.Initialize();
  states->ChangeState(EMenusState::Hub);
  // The expected value comes from the handler's own mapping, so this test does not depend on what
  // Hub maps to; the table above pins that.
  const EFriendGameState inHub = handler.FriendGameStateFromGameState(states->GetCurrentState());
  ASSERT_EQ(handler.CurrentGameState(), inHub);
  // Each report as the linking system gives it to its listeners (a successful link would also
  // set the feature manager's enrichment going, which this test does not need).
  namespace Linking = Quillarc::Framework::Systems::AccountLinking;
  using Listener = Linking::IAccountLinkingSystemListener;
  const auto discord = Linking::AccountLinkType::Discord;
  // Each report is wrapped in a function so that it fires only inside the loop, after the record
  // has been spoiled.
  const std::vector<std::function<void()>> reports{
      [&] { linking->Listeners().Dispatch<&Listener::OnUnlinked>(discord); },
      [&] { linking->Listeners().Dispatch<&Listener::OnLinkingFailed>(discord, Linking::AccountLinkingError{}, std::nullopt); },
      [&] { linking->Listeners().Dispatch<&Listener::OnUnlinkingFailed>(discord, Linking::AccountLinkingError{}, std::nullopt); }};
  for (std::size_t i = 0; i < reports.size(); ++i) {
    // Offline is not what Hub maps to, so without this reset a report that recomputed nothing
    // would still pass on the value left by the step before. The check follows directly, with no
    // frame in between, so the recompute has to happen during the dispatch.
    handler.UpdateSubState(EFriendGameState::Offline);
    reports[i]();
    EXPECT_EQ(handler.CurrentGameState(), inHub) << "report " << i;
  }
}

}  // namespace
