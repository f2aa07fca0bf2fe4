#pragma once
// Hides chosen objects of the menu scene while an unlocked item is revealed, and shows them
// again once the reveal is left.

#include <vector>

#include "game/core/states/IStateManagerListener.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class UnlockAnimationHideObjects : public Platform::Behaviour, public Managers::IStateManagerListener {
 public:
  // --- editor settings ---
  std::vector<Platform::Ref<Platform::GameObject>> _gameObjectsToHideInUnlockState;

  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetShown(bool shown);
};

}  // namespace SKV
