/*
 * Builds the result table and, where the session calls for it, the map vote, then loads the
 * results screen and hands it both. While the state lasts, the state's events and the per-frame
 * Update keep the screen in step, and CloseVote carries the vote's outcome to the network and to
 * the state. Exit undoes this in turn: pending loads, event handlers, screen, vote.
 */
#include "game/ui/flow/LevelCompleteStateScreens.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/race/LevelCompleteState.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/flow/EmoteUIScreens.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/results/LeaderboardManager.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/vote/MapVote.hpp"

namespace SKV::UI {

LevelCompleteStateScreens::LevelCompleteStateScreens() = default;
LevelCompleteStateScreens::~LevelCompleteStateScreens() = default;

States::LevelCompleteState* LevelCompleteStateScreens::State() const {
  Managers::StateManager* states = GameManager::StateManager();
  return states ? &states->GameplayMainState().LevelComplete() : nullptr;
}

void LevelCompleteStateScreens::Enter(EnumValue) {
  const auto* network = GameManager::Get<Managers::INetworkManager>();
  // A vote left from an earlier visit goes first, so a session that needs none shows none. The new
  // one has to exist before the load below, whose callback gives the screen a plain pointer to it.
  m_mapVote.reset();
  m_closeSent = false;
  if (network && network->IsNetworked() && network->IsPrivateSession() && network->RandomTracks())
    m_mapVote = std::make_unique<MapVote>(3);
  auto* leaderboard = GameManager::Get<Managers::LeaderboardManager>();
  if (leaderboard) {
    leaderboard->CreateEntries();
    leaderboard->SortEntries();
  }
  ClearRaceEmoteFeed();
  Managers::UIManager* ui = Flow::Interface();
  if (!ui) return;
  // The number marks this visit. If the load belongs to visit 1 and Exit has since raised the
  // count to 2, the check at the end of the call gives false even if the flow is back in
  // LevelComplete.
  const unsigned entry = ++m_entries;
  ui->AddUIElementToGroup(
      Managers::UIManager::Template(ui->UIElements().ResultsScreen), Managers::UIGroups::Screens,
      [this, leaderboard](UIElement* element) {
        auto* screen = dynamic_cast<LevelCompleteScreen*>(element);
        if (!screen) {
          // The cover is cleared on failure as well; otherwise it would stay over a state that has
          // no screen.
          Flow::ClearScreen();
          return;
        }
        m_screen = screen;
        States::LevelCompleteState* state = State();
        const auto* levels = GameManager::Get<Managers::LevelManager>();
        screen->SetData(RaceView::PlayerRacer(), levels ? levels->CurrentLevel() : nullptr,
                        leaderboard ? &leaderboard->GetEntries() : nullptr, m_mapVote.get(), [this] {
                          if (States::LevelCompleteState* results = State()) results->KeepRacing();
                        });
        if (state) {
          // The handler holds a Ref and tests it, because the state can outlive the screen and
          // raise the event after it is gone.
          m_timerHandle = state->OnCountdownTimeChanged.Add([ref = Platform::Ref<LevelCompleteScreen>(screen)](int s) {
            if (ref) ref->SetBottomBarTimer(s);
          });
          m_leaveHandle = state->OnLeaveAfterResultsSet.Add([ref = Platform::Ref<LevelCompleteScreen>(screen)] {
            if (ref) ref->Sync();
          });
        }
        screen->Sync();
        screen->Show();
        Flow::ClearScreen();
      },
      [this, entry] { return entry == m_entries && Flow::IsInState(EGameplayState::LevelComplete); });
}

void LevelCompleteStateScreens::Update() {
  if (LevelCompleteScreen* screen = m_screen.Get()) screen->Sync();
  CloseVote();
}

// The boss (offline, the player) closes the vote once the countdown is down to two seconds.
void LevelCompleteStateScreens::CloseVote() {
  States::LevelCompleteState* state = State();
  MapVote* vote = m_mapVote.get();
  if (!state || !vote) return;
  NetworkedShip* player = RaceView::PlayerRacer();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const bool decides = !RaceView::IsNetworked() || (player && player->Boss);
  // Waits until every ship is in the menus, and sends once per visit. With no winner or no player
  // the flag stays false, so the next frame tries again.
  if (decides && !m_closeSent && !vote->GetMapSelected() && ships && ships->AreAllShipsInMenus() &&
      state->CountdownTime() <= States::LevelCompleteState::_endVoteMaxTime)
    if (const LevelConfig* winner = vote->GetMostVotedMap(); winner && player) {
      m_closeSent = true;
      player->Rpc_MapVoteFinished(vote->LevelId(winner));
    }
  // Outside the boss's check, so a player who does not decide also passes the chosen track to the
  // state.
  if (const LevelConfig* selected = vote->GetMapSelected()) state->SetVotedLevel(vote->LevelId(selected));
}

void LevelCompleteStateScreens::Exit(EnumValue) {
  ++m_entries;
  if (States::LevelCompleteState* state = State()) {
    state->OnCountdownTimeChanged.Remove(m_timerHandle);
    state->OnLeaveAfterResultsSet.Remove(m_leaveHandle);
  }
  m_timerHandle = {};
  m_leaveHandle = {};
  LevelCompleteScreen* screen = m_screen.Get();
  // The pointer is taken before the Ref is emptied, so Screen() already reads null while the old
  // screen is hidden and destroyed.
  m_screen.Reset();
  if (screen) {
    screen->Hide();
    if (Managers::UIManager* ui = Flow::Interface()) ui->DestroyUIElementInGroup(screen, Managers::UIGroups::Screens);
  }
  // Freed after the screen, which was given a plain pointer to it.
  m_mapVote.reset();
}

}  // namespace SKV::UI
