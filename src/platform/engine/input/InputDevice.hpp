#pragma once
// Input devices and their controls, as the input-actions layer sees them: a device (a
// keyboard, a gamepad...) has a layout name used in binding paths ("<Keyboard>/a"), a
// display name ("Keyboard") and a fixed set of named controls, each holding one float
// (a key or button is 0 or 1, a stick half 0 to 1, a stick axis -1 to 1).
//
// Values change only when the input system processes queued state events, in the input
// phase of a frame (see InputSystem.hpp); the devices' static injection functions queue them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

class InputDevice;

AERORIG_ENUM(InputControlType, int, (Button, 0), (Axis, 1), (Key, 2));

class InputControl {
 public:
  InputControl(InputDevice& device, std::string name, InputControlType type, int index)
      : m_device(&device), m_name(std::move(name)), m_type(type), m_index(index) {}

  InputDevice& device() const noexcept { return *m_device; }
  // As written in binding paths after the device: "a", "leftStick/left".
  const std::string& name() const noexcept { return m_name; }
  // The full path, "/Keyboard/a".
  std::string path() const;
  InputControlType type() const noexcept { return m_type; }
  // Position in the device's control list.
  int index() const noexcept { return m_index; }

  // The raw value, before any binding's processors.
  float value() const noexcept { return m_value; }
  // Buttons and keys count as pressed from 0.5.
  bool isPressed() const noexcept { return m_value >= 0.5f; }
  // It went down (or up) in the input phase of the current frame.
  bool wasPressedThisFrame() const noexcept;
  bool wasReleasedThisFrame() const noexcept;

 private:
  friend class InputDevice;

  InputDevice* m_device;
  std::string m_name;
  InputControlType m_type;
  int m_index;
  float m_value = 0.0f;
  std::int64_t m_pressedFrame = -1;
  std::int64_t m_releasedFrame = -1;
};

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // The layout in binding paths: "Keyboard", "Gamepad", "Touchscreen", "Mouse".
  const std::string& layout() const noexcept { return m_layout; }
  const std::string& name() const noexcept { return m_layout; }
  const std::string& displayName() const noexcept { return m_displayName; }

  const std::vector<std::unique_ptr<InputControl>>& allControls() const noexcept { return m_controls; }
  // A control by name, ignoring case ("press" finds "Press"); null when there is none.
  InputControl* FindControl(std::string_view name) const;

 protected:
  InputDevice(std::string layout, std::string displayName)
      : m_layout(std::move(layout)), m_displayName(std::move(displayName)) {}

  InputControl& AddControl(std::string name, InputControlType type);

 private:
  friend class InputSystem;
  void SetValue(int controlIndex, float value);

  std::string m_layout;
  std::string m_displayName;
  std::vector<std::unique_ptr<InputControl>> m_controls;
};

// Case-insensitive equality, as control and action names compare.
bool InputNamesEqual(std::string_view a, std::string_view b) noexcept;

}  // namespace Platform
