#include "platform/engine/input/InputDevice.hpp"

#include <cctype>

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

InputControl& InputDevice::AddControl(std::string name, InputControlType type) {
  int index = static_cast<int>(m_controls.size());
  m_controls.push_back(std::make_unique<InputControl>(*this, std::move(name), type, index));
  return *m_controls.back();
}

}  // namespace Platform
