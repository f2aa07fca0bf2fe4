/*
 * Fills the game system factory with a creator for each core manager, stored under a string key.
 * No manager is built here: each entry holds a lambda that makes a new one when the factory calls
 * it.
 */
#include "game/core/CoreGameSystems.hpp"

#include <memory>

#include "game/core/AdManager.hpp"
#include "game/core/AnalyticsManager.hpp"
#include "game/core/FeatureManager.hpp"
#include "game/core/GameSystemFactory.hpp"
#include "game/core/InputManager.hpp"
#include "game/core/OnboardingManager.hpp"
#include "game/core/ProfileManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SettingsManager.hpp"
#include "game/core/StateManager.hpp"

namespace SKV::Managers {

namespace {
template <typename T>
void RegisterAs(const char* name) {
  GameSystemFactory::Register(name, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterCoreGameSystems() {
  RegisterAs<SaveManager>("SKV.Managers.SaveManager");
  RegisterAs<SettingsManager>("SKV.Managers.SettingsManager");
  RegisterAs<StateManager>("SKV.Managers.StateManager");
  RegisterAs<ProfileManager>("SKV.Managers.ProfileManager");
  // InputManager supplies its own key, kClassName, which is plain "InputManager" without the
  // "SKV.Managers." prefix that the other keys carry.
  InputManager::Register();
  RegisterAs<FeatureManager>("SKV.Managers.FeatureManager");
  RegisterAs<OnboardingManager>("SKV.Managers.OnboardingManager");
  RegisterAs<AdManager>("SKV.Managers.AdManager");
  RegisterAs<AnalyticsManager>("SKV.Managers.AnalyticsManager");
}

}  // namespace SKV::Managers
