#pragma once
// Remembers, per user, how far the player has come through the first-time flow, and holds the
// tutorial race's run-time flags. Stored as the state's name under "SKV_TUTORIAL". Ready once
// the first signed-in user's state has been loaded.

#include <cstdint>
#include <string>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/player/ISaveable.hpp"
#include "game/core/player/OnboardingState.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class ProfileManager;
class SaveManager;

class IOnboardingManagerListener {
 public:
  virtual ~IOnboardingManagerListener() = default;
  virtual void OnOnboardingStateChanged(OnboardingState oldState, OnboardingState newState) {}
};

class OnboardingManager : public GameSystem<IOnboardingManagerListener>,
                          public ISaveable,
                          public IProfileManagerListener {
 public:
  static constexpr EManagers kManagerSlot = EManagers::OnboardingManager;
  static constexpr const char* TUTORIAL_KEY = "SKV_TUTORIAL";

  // Stays None until the first user's state is loaded.
  void Initialise(const GameManagerConfig& config) override;
  void Shutdown() override;

  OnboardingState GetOnboardingState() const noexcept { return _onboardingState; }
  // Marks a step done: the state becomes the step after it (at most Completed), saved and
  // announced when it moved. An earlier step than the current state changes nothing.
  void CompleteState(OnboardingState completedState);
  void SetIsInTutorialRace(bool value) { _isInTutorialRace = value; }
  bool IsInTutorialRace() const noexcept { return _isInTutorialRace; }
  bool SufficientOnboardingToInteractWithParties() const { return _onboardingState > OnboardingState::FirstOnlineRace; }
  void DebugResetState() {}

  std::int32_t TutorialEndPlace() const noexcept { return m_tutorialEndPlace; }
  void SetTutorialEndPlace(std::int32_t place) { m_tutorialEndPlace = place; }
  // Whether crossing the finish line may count a lap; the tutorial switches it.
  bool CanIncrementLapCount = true;

  bool Save(SaveManager& saveManager) override;
  // An empty record means FirstLoad (and counts as not loaded); a name of no state throws.
  bool Load(SaveManager& saveManager) override;

  void UserChanged() override;

 private:
  std::int32_t m_tutorialEndPlace = 0;
  OnboardingState _onboardingState = OnboardingState::FirstLoad;
  bool _isInTutorialRace = false;
  std::string m_loadedUserId;
  ManagerRef<SaveManager> _saveManager;
  ManagerRef<ProfileManager> _profileManager;
};

}  // namespace SKV::Managers
