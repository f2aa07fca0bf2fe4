/*
 * Moves the first-time flow forward and keeps it stored per user. Initialise subscribes to the
 * profile manager, whose UserChanged call loads the state and makes this manager ready.
 * CompleteState then advances, saves and announces it, and Shutdown unsubscribes before a last
 * save.
 */
#include "game/core/player/OnboardingManager.hpp"

#include <stdexcept>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"

namespace SKV::Managers {

void OnboardingManager::Initialise(const GameManagerConfig& config) {
  _saveManager = GameManager::Get<SaveManager>();
  _profileManager = GameManager::Get<ProfileManager>();
  if (_profileManager) _profileManager->AddListener(this);
}

void OnboardingManager::Shutdown() {
  if (_profileManager) _profileManager->RemoveListener(this);
  if (_saveManager) _saveManager->Save(*this);
  GameSystem::Shutdown();
}

void OnboardingManager::CompleteState(OnboardingState completedState) {
  // Steps may be skipped but not undone: in FirstLoad, completing FirstTutorialRace (1) leads to
  // FirstOnlineRace (2).
  if (completedState < _onboardingState) return;
  auto next = static_cast<std::int32_t>(completedState) + 1;
  OnboardingState newState = next > static_cast<std::int32_t>(OnboardingState::Completed)
                                 ? OnboardingState::Completed
                                 : static_cast<OnboardingState>(next);
  // Completing Completed gives 4, capped back to 3, so a repeat neither saves nor announces.
  if (newState == _onboardingState) return;
  OnboardingState oldState = _onboardingState;
  _onboardingState = newState;
  if (_saveManager) _saveManager->Save(*this);
  // Dispatched last, so a listener that asks for the state already gets the new one.
  Listeners().Dispatch<&IOnboardingManagerListener::OnOnboardingStateChanged>(oldState, newState);
}

bool OnboardingManager::Save(SaveManager& saveManager) {
  return saveManager.SetValue(TUTORIAL_KEY, Platform::EnumName(_onboardingState));
}

bool OnboardingManager::Load(SaveManager& saveManager) {
  std::string stored = saveManager.GetValue(TUTORIAL_KEY);
  if (stored.empty()) {
    _onboardingState = OnboardingState::FirstLoad;
    return false;
  }
  auto parsed = Platform::EnumParse<OnboardingState>(stored);
  // Thrown before the assignment, so an unknown name leaves the state as it was.
  if (!parsed) throw std::invalid_argument("no onboarding state is called \"" + stored + "\"");
  _onboardingState = *parsed;
  return true;
}

void OnboardingManager::UserChanged() {
  std::string userId = _profileManager ? _profileManager->UserId() : std::string();
  if (userId != m_loadedUserId) {
    // A record of the new user that cannot be read must not leave the previous user's state.
    _onboardingState = OnboardingState::FirstLoad;
    m_loadedUserId = userId;
  }
  if (_saveManager) _saveManager->Load(*this);
  // Set whatever Load returns, since a new player's empty record gives false.
  SetState(EManagerState::Ready);
}

}  // namespace SKV::Managers
