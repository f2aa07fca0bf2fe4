#pragma once
// InputActionMap: a named set of actions and their bindings ("Ship": LeftBoost, RightBoost,
// BothBoost), enabled and disabled together. A binding mask or a device list narrows which
// bindings take part; the map's own override its asset's.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/InputAction.hpp"

namespace Platform {

class InputActionAsset;
class InputDevice;

class InputActionMap {
 public:
  InputActionMap(InputActionAsset* asset, std::string name);
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const noexcept { return m_name; }
  // Null for a map made on its own.
  InputActionAsset* asset() const noexcept { return m_asset; }

  InputAction& AddAction(std::string name, InputActionType type, std::string expectedControlType = {},
                         std::string processors = {}, bool initialStateCheck = false);
  void AddBinding(InputBinding binding);

  const std::vector<std::unique_ptr<InputAction>>& actions() const noexcept { return m_actions; }
  const std::vector<InputBinding>& bindings() const noexcept { return m_bindings; }
  // By name, ignoring case; null when there is none.
  InputAction* FindAction(std::string_view name) const;

  // Enabled when every action is.
  bool enabled() const;
  void Enable();
  void Disable();

  // Only bindings that match the mask take part; none clears it.
  const std::optional<InputBinding>& bindingMask() const noexcept { return m_bindingMask; }
  void SetBindingMask(std::optional<InputBinding> mask);
  // Only controls of these devices take part; none means every device.
  const std::optional<std::vector<InputDevice*>>& devices() const noexcept { return m_devices; }
  void SetDevices(std::optional<std::vector<InputDevice*>> devices);

  // The mask and devices in force: the map's own, else the asset's.
  const std::optional<InputBinding>& effectiveBindingMask() const noexcept;
  const std::optional<std::vector<InputDevice*>>& effectiveDevices() const noexcept;

 private:
  friend class InputActionAsset;
  void InvalidateBindings();

  InputActionAsset* m_asset;
  std::string m_name;
  std::vector<std::unique_ptr<InputAction>> m_actions;
  std::vector<InputBinding> m_bindings;
  std::optional<InputBinding> m_bindingMask;
  std::optional<std::vector<InputDevice*>> m_devices;
};

}  // namespace Platform
