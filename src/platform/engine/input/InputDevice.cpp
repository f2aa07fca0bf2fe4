#include "platform/engine/input/InputDevice.hpp"

#include <cctype>

#include "platform/engine/core/Time.hpp"

namespace Platform {

bool InputNamesEqual(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string InputControl::path() const { return "/" + m_device->layout() + "/" + m_name; }

InputControl* InputDevice::FindControl(std::string_view name) const {
  for (const auto& control : m_controls)
    if (InputNamesEqual(control->name(), name)) return control.get();
  return nullptr;
}

bool InputControl::wasPressedThisFrame() const noexcept { return m_pressedFrame == Time::frameCount(); }
bool InputControl::wasReleasedThisFrame() const noexcept { return m_releasedFrame == Time::frameCount(); }

void InputDevice::SetValue(int controlIndex, float value) {
  InputControl& control = *m_controls[static_cast<std::size_t>(controlIndex)];
  const bool wasPressed = control.isPressed();
  control.m_value = value;
  if (control.isPressed() != wasPressed) (wasPressed ? control.m_releasedFrame : control.m_pressedFrame) = Time::frameCount();
}

InputControl& InputDevice::AddControl(std::string name, InputControlType type) {
  int index = static_cast<int>(m_controls.size());
  m_controls.push_back(std::make_unique<InputControl>(*this, std::move(name), type, index));
  return *m_controls.back();
}

}  // namespace Platform
