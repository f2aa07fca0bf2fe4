/*
 * Gives typed access to an input asset that each instance builds for itself from embedded JSON.
 * Enable, device and binding mask calls on the outer class go to the whole asset, while those on
 * TouchesActions reach only its map. Listeners implement ITouchesActions and register through
 * Touches().
 */
#pragma once
// UIActions: the generated wrapper of the interface's input actions: an asset "UIActions"
// with the map "Touches" and its one action "Touch" (a touch, or a left or right click).

#include <memory>
#include <optional>
#include <vector>

#include "game/core/input/InputActionCallbacks.hpp"
#include "platform/engine/input/InputActionAsset.hpp"

namespace SKV {

class ITouchesActions {
 public:
  virtual ~ITouchesActions() = default;
  virtual void OnTouch(const Platform::InputAction::CallbackContext& context) = 0;
};

class UIActions {
 public:
  static const char* const kJson;

  UIActions();
  // Not copyable, since m_touches is uniquely owned and points into this object's asset.
  UIActions(const UIActions&) = delete;
  UIActions& operator=(const UIActions&) = delete;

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
  void Enable() { m_asset->Enable(); }
  void Disable() { m_asset->Disable(); }

  class TouchesActions {
   public:
    // Both pointers are borrowed from the asset, so they must not be used after it is gone.
    explicit TouchesActions(Platform::InputActionMap& map) : m_map(&map), m_touch(map.FindAction("Touch")) {}
    Platform::InputActionMap& Get() const noexcept { return *m_map; }
    Platform::InputAction& Touch() const noexcept { return *m_touch; }
    void Enable() { m_map->Enable(); }
    void Disable() { m_map->Disable(); }
    bool enabled() const { return m_map->enabled(); }
    // Ties the Touch action to OnTouch under this instance; RemoveCallbacks needs the same pointer
    // to undo it.
    void AddCallbacks(ITouchesActions* instance) {
      m_callbacks.Add(instance, {{m_touch, &ITouchesActions::OnTouch}});
    }
    void RemoveCallbacks(ITouchesActions* instance) { m_callbacks.Remove(instance); }

   private:
    Platform::InputActionMap* m_map;
    Platform::InputAction* m_touch;
    InputActionCallbacks<ITouchesActions> m_callbacks;
  };

  TouchesActions& Touches() noexcept { return *m_touches; }

 private:
  // Must stay declared before m_touches: members initialise in this order, and the wrapper is made
  // from a map found in the asset.
  std::shared_ptr<Platform::InputActionAsset> m_asset;
  std::unique_ptr<TouchesActions> m_touches;
};

}  // namespace SKV
