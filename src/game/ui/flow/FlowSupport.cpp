/*
 * Wraps the manager lookups that screens share: Interface can return null, which callers check,
 * while a missing transition manager makes ClearScreen do nothing and a missing state manager
 * makes IsInState answer false.
 */
#include "game/ui/flow/FlowSupport.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI::Flow {

Managers::UIManager* Interface() { return GameManager::Get<Managers::UIManager>(); }

void ClearScreen() {
  if (auto* transition = GameManager::Get<Managers::ITransitionManager>())
    transition->ClearScreen(nullptr);
}

bool IsInState(const EnumValue& state) {
  const Managers::StateManager* states = GameManager::StateManager();
  return states && states->IsInState(state);
}

}  // namespace SKV::UI::Flow
