#include "platform/engine/input/InputActionMap.hpp"

#include <algorithm>

#include "platform/engine/input/InputActionAsset.hpp"

namespace Platform {

InputActionMap::InputActionMap(InputActionAsset* asset, std::string name)
    : m_asset(asset), m_name(std::move(name)) {}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type,
                                       std::string expectedControlType, std::string processors,
                                       bool initialStateCheck) {
  m_actions.push_back(std::make_unique<InputAction>(*this, std::move(name), type,
                                                    std::move(expectedControlType), std::move(processors),
                                                    initialStateCheck));
  return *m_actions.back();
}

void InputActionMap::AddBinding(InputBinding binding) {
  m_bindings.push_back(std::move(binding));
  InvalidateBindings();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& action : m_actions)
    if (InputNamesEqual(action->name(), name)) return action.get();
  return nullptr;
}

bool InputActionMap::enabled() const {
  return !m_actions.empty() &&
         std::all_of(m_actions.begin(), m_actions.end(), [](const auto& a) { return a->enabled(); });
}

void InputActionMap::Enable() {
  for (const auto& action : m_actions) action->Enable();
}

void InputActionMap::Disable() {
  for (const auto& action : m_actions) action->Disable();
}

void InputActionMap::SetBindingMask(std::optional<InputBinding> mask) {
  m_bindingMask = std::move(mask);
  InvalidateBindings();
}

void InputActionMap::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
  m_devices = std::move(devices);
  InvalidateBindings();
}

const std::optional<InputBinding>& InputActionMap::effectiveBindingMask() const noexcept {
  return m_bindingMask || !m_asset ? m_bindingMask : m_asset->bindingMask();
}

const std::optional<std::vector<InputDevice*>>& InputActionMap::effectiveDevices() const noexcept {
  return m_devices || !m_asset ? m_devices : m_asset->devices();
}

void InputActionMap::InvalidateBindings() {
  for (const auto& action : m_actions) action->InvalidateBindings();
}

}  // namespace Platform
