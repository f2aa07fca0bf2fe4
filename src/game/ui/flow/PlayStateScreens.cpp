/*
 * Runs the race HUD for one of two states, Play or TutorialPlay, chosen at construction; that
 * choice picks the template, the state object and the check on late loads. Enter starts the load,
 * its callback hands the screen to the state, and Update waits for the screen before it attaches
 * the emotes or reacts to the finish.
 */
#include "game/ui/flow/PlayStateScreens.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/race/PlayState.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/ui/flow/EmoteUIScreens.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/hud/PlayScreen.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

States::PlayState* PlayStateScreens::State() const {
  Managers::StateManager* states = GameManager::StateManager();
  if (!states) return nullptr;
  States::GameplayState& race = states->GameplayMainState();
  // The cast gives both arms of the conditional the same pointer type.
  return m_state == EGameplayState::TutorialPlay ? static_cast<States::PlayState*>(&race.TutorialPlay()) : &race.Play();
}

void PlayStateScreens::Enter(EnumValue) {
  m_emotesShown = false;
  Managers::UIManager* ui = Flow::Interface();
  if (!ui) return;
  const unsigned entry = ++m_entries;
  m_piecesAway = false;
  const auto& names = ui->UIElements();
  const std::string& name = m_state == EGameplayState::TutorialPlay ? names.TutorialPlayScreen : names.PlayScreen;
  ui->AddUIElementToGroup(
      Managers::UIManager::Template(name), Managers::UIGroups::Screens,
      [this, entry](UIElement* element) {
        auto* screen = dynamic_cast<PlayScreen*>(element);
        if (!screen) {
          Flow::ClearScreen();
          return;
        }
        m_screen = screen;
        // The state keeps a pointer to the screen, which Exit sets back to null before the screen
        // is destroyed.
        if (States::PlayState* play = State()) play->SetPlayScreen(screen);
        screen->Sync();
        screen->Show();
        Flow::ClearScreen();
      },
      [this, entry] { return entry == m_entries && Flow::IsInState(m_state); });
}

void PlayStateScreens::Update() {
  PlayScreen* screen = m_screen.Get();
  // Tried again each frame until it reports success, then left alone for the rest of the visit.
  if (screen && !m_emotesShown) m_emotesShown = ShowRaceEmotes(screen->EmoteFeedAnchor.Get());
  if (!screen || m_piecesAway) return;
  const Ship* player = RaceView::PlayerShip();
  // Happens once, as m_piecesAway ends later frames early. Offline the HUD stays visible after the
  // finish.
  if (player && player->HasFinishedLevel && RaceView::IsNetworked()) {
    screen->SetVisible(false);
    m_piecesAway = true;
  }
}

void PlayStateScreens::Exit(EnumValue) {
  // Makes a load still under way fail its entry check, so it cannot put a HUD up after the state
  // was left.
  ++m_entries;
  HideRaceEmotes();
  if (States::PlayState* play = State()) play->SetPlayScreen(nullptr);
  PlayScreen* screen = m_screen.Get();
  m_screen.Reset();
  if (!screen) return;
  screen->SetVisible(true);
  screen->Hide();
  if (Managers::UIManager* ui = Flow::Interface()) ui->DestroyUIElementInGroup(screen, Managers::UIGroups::Screens);
}

}  // namespace SKV::UI
