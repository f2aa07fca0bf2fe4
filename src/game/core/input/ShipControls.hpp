#pragma once
// ShipControls: the generated wrapper of the ship's input actions. It builds its own asset,
// "ShipControls", with the maps "Ship" and "Ship2", from the JSON it carries, and offers
// typed access to them. The game itself works through InputManager's asset instead; the
// wrapper is for tools and tests that want the ship controls on their own.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/input/InputActionCallbacks.hpp"
#include "platform/engine/input/InputActionAsset.hpp"

namespace SKV {

class IShipActions {
 public:
  virtual ~IShipActions() = default;
  virtual void OnLeftBoost(const Platform::InputAction::CallbackContext& context) = 0;
  virtual void OnRightBoost(const Platform::InputAction::CallbackContext& context) = 0;
  virtual void OnBothBoost(const Platform::InputAction::CallbackContext& context) = 0;
};

class IShip2Actions {
 public:
  virtual ~IShip2Actions() = default;
  virtual void OnLeftBoost(const Platform::InputAction::CallbackContext& context) = 0;
  virtual void OnRightBoost(const Platform::InputAction::CallbackContext& context) = 0;
  virtual void OnBothBoost(const Platform::InputAction::CallbackContext& context) = 0;
};

class ShipControls {
 public:
  // The asset as the editor wrote it.
  static const char* const kJson;

  ShipControls();
  ShipControls(const ShipControls&) = delete;
  ShipControls& operator=(const ShipControls&) = delete;

  Platform::InputActionAsset& asset() const noexcept { return *m_asset; }

  const std::optional<Platform::InputBinding>& bindingMask() const noexcept { return m_asset->bindingMask(); }
  void SetBindingMask(std::optional<Platform::InputBinding> mask) {
    m_asset->SetBindingMask(std::move(mask));
  }
  const std::optional<std::vector<Platform::InputDevice*>>& devices() const noexcept {
    return m_asset->devices();
  }
  void SetDevices(std::optional<std::vector<Platform::InputDevice*>> devices) {
    m_asset->SetDevices(std::move(devices));
  }

  bool Contains(const Platform::InputAction* action) const;
  Platform::InputAction* FindAction(std::string_view nameOrPath) const {
    return m_asset->FindAction(nameOrPath);
  }
  void Enable() { m_asset->Enable(); }
  void Disable() { m_asset->Disable(); }

  // One map's typed access.
  template <typename TInterface>
  class Actions {
   public:
    Actions(Platform::InputActionMap& map)
        : m_map(&map),
          m_leftBoost(map.FindAction("LeftBoost")),
          m_rightBoost(map.FindAction("RightBoost")),
          m_bothBoost(map.FindAction("BothBoost")) {}

    Platform::InputActionMap& Get() const noexcept { return *m_map; }
    Platform::InputAction& LeftBoost() const noexcept { return *m_leftBoost; }
    Platform::InputAction& RightBoost() const noexcept { return *m_rightBoost; }
    Platform::InputAction& BothBoost() const noexcept { return *m_bothBoost; }
    void Enable() { m_map->Enable(); }
    void Disable() { m_map->Disable(); }
    bool enabled() const { return m_map->enabled(); }

    void AddCallbacks(TInterface* instance) {
      m_callbacks.Add(instance, {{m_leftBoost, &TInterface::OnLeftBoost},
                                 {m_rightBoost, &TInterface::OnRightBoost},
                                 {m_bothBoost, &TInterface::OnBothBoost}});
    }
    void RemoveCallbacks(TInterface* instance) { m_callbacks.Remove(instance); }

   private:
    Platform::InputActionMap* m_map;
    Platform::InputAction* m_leftBoost;
    Platform::InputAction* m_rightBoost;
    Platform::InputAction* m_bothBoost;
    InputActionCallbacks<TInterface> m_callbacks;
  };

  Actions<IShipActions>& Ship() noexcept { return *m_ship; }
  Actions<IShip2Actions>& Ship2() noexcept { return *m_ship2; }

 private:
  std::shared_ptr<Platform::InputActionAsset> m_asset;  // first: outlives the callbacks
  std::unique_ptr<Actions<IShipActions>> m_ship;
  std::unique_ptr<Actions<IShip2Actions>> m_ship2;
};

}  // namespace SKV
