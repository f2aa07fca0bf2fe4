/*
 * Owns the screens objects of the race states, the menus states and matchmaking, and turns a
 * change of the current state into an Exit on the old object and an Enter on the new one. The
 * listener callback and the per-frame Update both end in Follow, which compares the manager's
 * state with m_current, so whichever runs first does the switch and the other finds nothing to do.
 * Awake fills the maps; a state with no entry simply has no screens to drive.
 */
#include "game/ui/flow/GameFlowScreens.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/flow/GarageStateScreens.hpp"
#include "game/ui/flow/HubStateScreens.hpp"
#include "game/ui/flow/LevelCompleteStateScreens.hpp"
#include "game/ui/flow/LevelSelectStateScreens.hpp"
#include "game/ui/flow/MatchMakingStateScreens.hpp"
#include "game/ui/flow/PlacementStateScreens.hpp"
#include "game/ui/flow/PlayStateScreens.hpp"
#include "game/ui/flow/ReadyStateScreens.hpp"
#include "game/ui/flow/SpectateStateScreens.hpp"
#include "game/ui/flow/UnlockStateScreens.hpp"

namespace SKV::UI {

void GameFlowScreens::Awake() {
  m_screens[EGameplayState::Ready] = std::make_unique<ReadyStateScreens>();
  m_screens[EGameplayState::Play] = std::make_unique<PlayStateScreens>(EGameplayState::Play);
  m_screens[EGameplayState::TutorialPlay] = std::make_unique<PlayStateScreens>(EGameplayState::TutorialPlay);
  m_screens[EGameplayState::Placement] = std::make_unique<PlacementStateScreens>();
  m_screens[EGameplayState::Spectate] = std::make_unique<SpectateStateScreens>(EGameplayState::Spectate);
  m_screens[EGameplayState::TutorialSpectate] =
      std::make_unique<SpectateStateScreens>(EGameplayState::TutorialSpectate);
  m_screens[EGameplayState::LevelComplete] = std::make_unique<LevelCompleteStateScreens>();
  m_menuScreens[EMenusState::Hub] = std::make_unique<HubStateScreens>();
  m_menuScreens[EMenusState::Garage] = std::make_unique<GarageStateScreens>();
  m_menuScreens[EMenusState::Unlock] = std::make_unique<UnlockStateScreens>();
  m_menuScreens[EMenusState::LevelSelect] = std::make_unique<LevelSelectStateScreens>();
  m_matchMakingScreens = std::make_unique<MatchMakingStateScreens>();
}

// The game flow's manager may have gone before the canvas (the root lets its managers go
// first): only a live one is told.
void GameFlowScreens::OnDestroy() {
  if (m_states && GameManager::StateManager() == m_states) m_states->RemoveListener(this);
  m_states = nullptr;
}

StateScreens* GameFlowScreens::ScreensOf(EGameplayState state) const {
  auto found = m_screens.find(state);
  return found == m_screens.end() ? nullptr : found->second.get();
}

StateScreens* GameFlowScreens::ScreensOf(EMenusState state) const {
  auto found = m_menuScreens.find(state);
  return found == m_menuScreens.end() ? nullptr : found->second.get();
}

StateScreens* GameFlowScreens::ScreensOf(const EnumValue& state) const {
  // As yields a value only when the state belongs to that enum, so a race state is never looked up
  // among the menus states. An empty or unlisted state falls through to null, which the callers
  // treat as nothing to do.
  if (const auto gameplay = state.As<EGameplayState>()) return ScreensOf(*gameplay);
  if (const auto menus = state.As<EMenusState>()) return ScreensOf(*menus);
  if (state == SKV::MainState::MatchMaking) return m_matchMakingScreens.get();
  return nullptr;
}

void GameFlowScreens::OnStateChanged(EnumValue, EnumValue) { Follow(); }

void GameFlowScreens::Follow() {
  const EnumValue current = m_states ? m_states->GetCurrentState() : EnumValue();
  if (current == m_current) return;
  const EnumValue previous = m_current;
  // Stored before Exit and Enter run: if one of them moves the flow and so leads back into Follow,
  // the nested call compares against this state and does not repeat the switch.
  m_current = current;
  const bool wasRacing = previous.As<EGameplayState>().has_value();
  const bool racing = current.As<EGameplayState>().has_value();
  if (StateScreens* leaving = ScreensOf(previous)) leaving->Exit(current);
  // Ready to Play stays within the race, so neither line runs; Hub to Ready enters the emotes and
  // LevelComplete to Hub exits them. A race state's own screens are entered after the emotes and
  // exited before them.
  if (wasRacing && !racing) m_emotes.Exit();
  if (racing && !wasRacing) m_emotes.Enter();
  if (StateScreens* entering = ScreensOf(current)) entering->Enter(previous);
}

void GameFlowScreens::Update() {
  // The game flow's manager exists once the game root has made its managers.
  Managers::StateManager* states = GameManager::StateManager();
  if (states != m_states) {
    // Stored so that the next frame sees the same manager and does not add this listener again.
    m_states = states;
    if (states) states->AddListener(this);
  }
  if (!m_states) return;
  // Picks up a state that was already current when the listener was added, since that change was
  // never told here.
  Follow();
  if (StateScreens* screens = ScreensOf(m_current)) screens->Update();
}

}  // namespace SKV::UI
