#pragma once
// The game manager that owns the input-actions asset and switches all input on and off.
// The asset comes from the configuration's InputConfig: the asset written out in full, or
// the name of an asset file ("InputActions"). It is enabled at initialisation, again on
// entering the race's ready and play states, and disabled when the player's ship crosses
// the finish line of a multi-lap race.

#include <memory>

#include "game/core/root/GameSystem.hpp"
#include "game/core/input/IInputManagerListener.hpp"
#include "platform/engine/input/InputActionAsset.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class InputManager : public GameSystem<IInputManagerListener> {
 public:
  static constexpr EManagers kManagerSlot = EManagers::InputManager;
  static constexpr const char* kClassName = "InputManager";
  // Puts InputManager in the manager factory under its class name.
  static void Register();

  // Takes the asset, enables input, and is Ready at once. An asset that cannot be read is
  // logged; the manager is still Ready, with no asset.
  void Initialise(const GameManagerConfig& config) override;

  // Every map of the asset on (or off), then OnInputStateChanged.
  void EnableInput();
  void DisableInput();

  // Null before initialisation or when the configured asset could not be read.
  const std::shared_ptr<Platform::InputActionAsset>& InputAsset() const noexcept { return m_inputAsset; }

 private:
  std::shared_ptr<Platform::InputActionAsset> m_inputAsset;
};

}  // namespace SKV::Managers
