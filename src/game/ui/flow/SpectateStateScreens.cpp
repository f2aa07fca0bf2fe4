/*
 * Puts the spectate screen up when the state is entered, feeds it each frame and takes it down on
 * exit. Enter prepares the leaderboard and requests the screen; the callback stores it in
 * m_screen, wires its buttons and clears the cover. Until then Update finds no screen and does
 * nothing. Enter and Exit both advance m_entries, so a load belongs to one visit only.
 */
#include "game/ui/flow/SpectateStateScreens.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/race/SpectateState.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/flow/EmoteUIScreens.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/results/LeaderboardManager.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/spectate/SpectateScreen.hpp"

namespace SKV::UI {

namespace {
Managers::LeaderboardManager* Leaderboard() { return GameManager::Get<Managers::LeaderboardManager>(); }
}  // namespace

// Looked up anew on each call, and null without a state manager, so callers test it. The cast
// gives both branches of the conditional the same pointer type.
States::SpectateState* SpectateStateScreens::State() const {
  Managers::StateManager* states = GameManager::StateManager();
  if (!states) return nullptr;
  States::GameplayState& race = states->GameplayMainState();
  return m_state == EGameplayState::TutorialSpectate ? static_cast<States::SpectateState*>(&race.TutorialSpectate())
                                                     : &race.Spectate();
}

void SpectateStateScreens::Enter(EnumValue) {
  m_emotesShown = false;
  if (Managers::LeaderboardManager* leaderboard = Leaderboard()) {
    leaderboard->CreateEntries();
    leaderboard->SortEntries();
  }
  Managers::UIManager* ui = Flow::Interface();
  if (!ui) return;
  // The request remembers this number. If Enter makes it 1 and Exit then makes it 2, the condition
  // passed with the request compares 1 with 2 and fails, even if the same state is current again
  // by then.
  const unsigned entry = ++m_entries;
  ui->AddUIElementToGroup(
      Managers::UIManager::Template(ui->UIElements().SpectateScreen), Managers::UIGroups::Screens,
      [this](UIElement* element) {
        auto* screen = dynamic_cast<SpectateScreen*>(element);
        // The cast gives null both for a null element and for one of another type. The cover is
        // still cleared, and m_screen stays unset.
        if (!screen) {
          Flow::ClearScreen();
          return;
        }
        m_screen = screen;
        States::SpectateState* state = State();
        if (state) {
          screen->SetRaceFinished(state->WeFinishedTheRace);
          // The handler asks State() at press time instead of keeping the pointer from load time.
          // The handle is kept because Exit needs it to remove the handler.
          m_switchHandle = screen->SwitchPlayerPressed.Add([this] {
            if (States::SpectateState* spectate = State()) spectate->SwitchPlayer();
          });
        }
        if (LeaderboardUI* list = screen->Leaderboard()) {
          if (Managers::LeaderboardManager* leaderboard = Leaderboard()) list->SetEntries(&leaderboard->GetEntries());
          list->SpectatePressedCallbackFromElement = [this](NetworkedShip* ship) {
            if (States::SpectateState* spectate = State(); spectate && ship) spectate->TrySpectateShip(*ship);
          };
        }
        // The screen is synced before it shows, and the cover goes last, so what appears is
        // already filled in.
        screen->Sync();
        screen->Show();
        Flow::ClearScreen();
      },
      [this, entry] { return entry == m_entries && Flow::IsInState(m_state); });
}

void SpectateStateScreens::Update() {
  SpectateScreen* screen = m_screen.Get();
  if (!screen) return;
  // Tried every frame until ShowRaceEmotes returns true, then not again during this visit.
  if (!m_emotesShown) m_emotesShown = ShowRaceEmotes(screen->EmoteFeedAnchor.Get());
  if (Managers::LeaderboardManager* leaderboard = Leaderboard()) {
    leaderboard->UpdateEntries();
    leaderboard->SortEntries();
    if (LeaderboardUI* list = screen->Leaderboard()) list->SetEntries(&leaderboard->GetEntries());
  }
  const States::SpectateState* state = State();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (state && ships) {
    const std::int32_t index = state->CurrentSpectateIndex();
    // An index outside the list, such as -1, or 3 with three loaded ships, skips the update, so
    // the details keep their last values.
    if (index >= 0 && static_cast<std::size_t>(index) < ships->LoadedShips.size())
      if (const NetworkedShip* watched = ships->LoadedShips[static_cast<std::size_t>(index)].Get()) {
        // A racer without a ship object still has its name shown, with lap 0.
        const Ship* ship = watched->shipControl.Get();
        screen->SyncSpectatorDetails(watched->MyName, ship ? ship->myLapCount : 0);
      }
  }
  screen->TickScreen();
  screen->Sync();
}

void SpectateStateScreens::Exit(EnumValue) {
  ++m_entries;
  HideRaceEmotes();
  SpectateScreen* screen = m_screen.Get();
  // The raw pointer was taken first because the teardown below needs it. With the reference empty,
  // a later Update or Exit finds no screen.
  m_screen.Reset();
  if (!screen) return;
  screen->SwitchPlayerPressed.Remove(m_switchHandle);
  screen->Hide();
  if (Managers::UIManager* ui = Flow::Interface()) ui->DestroyUIElementInGroup(screen, Managers::UIGroups::Screens);
}

}  // namespace SKV::UI
