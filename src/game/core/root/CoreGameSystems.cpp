/*
 * Gives the factory a way to make core managers, and must run before the game root wakes, because
 * the root's start-up stops at the first manager the factory cannot create.
 */
#include "game/core/root/CoreGameSystems.hpp"

#include <memory>

#include "game/core/services/AdManager.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/services/FeatureManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/input/InputManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/states/StateManager.hpp"

namespace SKV::Managers {

namespace {
template <typename T>
void RegisterAs(const char* name) {
  // No manager is built here: each run of the lambda makes a new one, owned by the caller.
  GameSystemFactory::Register(name, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterCoreGameSystems() {
  // The order of these calls does not decide creation order; the root follows EManagers for that.
  RegisterAs<SaveManager>("SKV.Managers.SaveManager");
  RegisterAs<SettingsManager>("SKV.Managers.SettingsManager");
  RegisterAs<StateManager>("SKV.Managers.StateManager");
  RegisterAs<ProfileManager>("SKV.Managers.ProfileManager");
  InputManager::Register();
  RegisterAs<FeatureManager>("SKV.Managers.FeatureManager");
  RegisterAs<OnboardingManager>("SKV.Managers.OnboardingManager");
  RegisterAs<AdManager>("SKV.Managers.AdManager");
  RegisterAs<AnalyticsManager>("SKV.Managers.AnalyticsManager");
}

}  // namespace SKV::Managers
