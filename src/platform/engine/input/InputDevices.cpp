#include "platform/engine/input/InputDevices.hpp"

#include <cctype>
#include <cmath>

#include "platform/engine/input/InputSystem.hpp"

namespace Platform {

namespace {

std::string LowerFirst(std::string_view name) {
  std::string text(name);
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// Not a number counts as 0.
float Held(float value, float low, float high) {
  if (std::isnan(value)) return 0.0f;
  return value < low ? low : (value > high ? high : value);
}

void QueueControls(InputDevice& device, std::initializer_list<std::pair<int, float>> changes) {
  InputStateEvent event;
  event.device = &device;
  for (const auto& change : changes) event.changes[static_cast<std::size_t>(event.count++)] = change;
  InputSystem::Current()->Queue(event);
}

void QueueTouch(InputStateEvent::Kind kind, int touchId, Vector2 position) {
  InputSystem* system = InputSystem::Current();
  if (!system) return;
  InputStateEvent event;
  event.device = &system->touchscreen();
  event.kind = kind;
  event.touchId = touchId;
  event.position = position;
  system->Queue(event);
}

}  // namespace

// --- keyboard --------------------------------------------------------------------------------

Keyboard::Keyboard() : InputDevice("Keyboard", "Keyboard") {
  for (const auto& entry : EnumEntries<Key>()) AddControl(LowerFirst(entry.name), InputControlType::Key);
}

InputControl& Keyboard::key(Key key) const { return *allControls().at(static_cast<std::size_t>(key)); }

Keyboard* Keyboard::current() {
  InputSystem* system = InputSystem::Current();
  return system ? &system->keyboard() : nullptr;
}

void Keyboard::Press(Key key) {
  if (Keyboard* keyboard = current()) QueueControls(*keyboard, {{static_cast<int>(key), 1.0f}});
}

void Keyboard::Release(Key key) {
  if (Keyboard* keyboard = current()) QueueControls(*keyboard, {{static_cast<int>(key), 0.0f}});
}

// --- gamepad ---------------------------------------------------------------------------------

Gamepad::Gamepad() : InputDevice("Gamepad", "Gamepad") {
  for (const auto& entry : EnumEntries<GamepadButton>()) {
    std::string name = LowerFirst(entry.name);
    if (name.rfind("dpad", 0) == 0) name = "dpad/" + LowerFirst(name.substr(4));
    AddControl(std::move(name), InputControlType::Button);
  }
  m_leftTrigger = AddControl("leftTrigger", InputControlType::Axis).index();
  AddControl("rightTrigger", InputControlType::Axis);
  for (const char* stick : {"leftStick", "rightStick"}) {
    int first = static_cast<int>(allControls().size());
    for (const char* part : {"x", "y", "left", "right", "up", "down"})
      AddControl(std::string(stick) + "/" + part, InputControlType::Axis);
    (std::string(stick) == "leftStick" ? m_leftStick : m_rightStick) = first;
  }
}

InputControl& Gamepad::button(GamepadButton button) const {
  return *allControls().at(static_cast<std::size_t>(button));
}

Vector2 Gamepad::leftStick() const {
  return {allControls()[static_cast<std::size_t>(m_leftStick)]->value(),
          allControls()[static_cast<std::size_t>(m_leftStick + 1)]->value()};
}
Vector2 Gamepad::rightStick() const {
  return {allControls()[static_cast<std::size_t>(m_rightStick)]->value(),
          allControls()[static_cast<std::size_t>(m_rightStick + 1)]->value()};
}
float Gamepad::leftTrigger() const { return allControls()[static_cast<std::size_t>(m_leftTrigger)]->value(); }
float Gamepad::rightTrigger() const {
  return allControls()[static_cast<std::size_t>(m_leftTrigger + 1)]->value();
}

Gamepad* Gamepad::current() {
  InputSystem* system = InputSystem::Current();
  return system ? &system->gamepad() : nullptr;
}

void Gamepad::Press(GamepadButton button) {
  if (Gamepad* gamepad = current()) QueueControls(*gamepad, {{static_cast<int>(button), 1.0f}});
}

void Gamepad::Release(GamepadButton button) {
  if (Gamepad* gamepad = current()) QueueControls(*gamepad, {{static_cast<int>(button), 0.0f}});
}

namespace {

void SetStick(Gamepad& gamepad, int first, float x, float y) {
  x = Held(x, -1.0f, 1.0f);
  y = Held(y, -1.0f, 1.0f);
  QueueControls(gamepad, {{first, x},
                          {first + 1, y},
                          {first + 2, x < 0.0f ? -x : 0.0f},
                          {first + 3, x > 0.0f ? x : 0.0f},
                          {first + 4, y > 0.0f ? y : 0.0f},
                          {first + 5, y < 0.0f ? -y : 0.0f}});
}

}  // namespace

void Gamepad::SetLeftStick(float x, float y) {
  if (Gamepad* gamepad = current()) SetStick(*gamepad, gamepad->StickControl(true), x, y);
}

void Gamepad::SetRightStick(float x, float y) {
  if (Gamepad* gamepad = current()) SetStick(*gamepad, gamepad->StickControl(false), x, y);
}

void Gamepad::SetLeftTrigger(float value) {
  if (Gamepad* gamepad = current())
    QueueControls(*gamepad, {{gamepad->m_leftTrigger, Held(value, 0.0f, 1.0f)}});
}

void Gamepad::SetRightTrigger(float value) {
  if (Gamepad* gamepad = current())
    QueueControls(*gamepad, {{gamepad->m_leftTrigger + 1, Held(value, 0.0f, 1.0f)}});
}

// --- touchscreen ---------------------------------------------------------------------------------

Touchscreen::Touchscreen() : InputDevice("Touchscreen", "Touchscreen") {
  AddControl("press", InputControlType::Button);
}

Touchscreen* Touchscreen::current() {
  InputSystem* system = InputSystem::Current();
  return system ? &system->touchscreen() : nullptr;
}

void Touchscreen::BeginTouch(int touchId, Vector2 position) {
  QueueTouch(InputStateEvent::Kind::TouchBegin, touchId, position);
}
void Touchscreen::MoveTouch(int touchId, Vector2 position) {
  QueueTouch(InputStateEvent::Kind::TouchMove, touchId, position);
}
void Touchscreen::EndTouch(int touchId) { QueueTouch(InputStateEvent::Kind::TouchEnd, touchId, {}); }

// --- mouse -----------------------------------------------------------------------------------

Mouse::Mouse() : InputDevice("Mouse", "Mouse") {
  for (const auto& entry : EnumEntries<MouseButton>())
    AddControl(LowerFirst(entry.name) + "Button", InputControlType::Button);
}

InputControl& Mouse::button(MouseButton button) const {
  return *allControls().at(static_cast<std::size_t>(button));
}

Mouse* Mouse::current() {
  InputSystem* system = InputSystem::Current();
  return system ? &system->mouse() : nullptr;
}

void Mouse::Press(MouseButton button) {
  if (Mouse* mouse = current()) QueueControls(*mouse, {{static_cast<int>(button), 1.0f}});
}

void Mouse::Release(MouseButton button) {
  if (Mouse* mouse = current()) QueueControls(*mouse, {{static_cast<int>(button), 0.0f}});
}

void Mouse::SetPosition(Vector2 position) {
  InputSystem* system = InputSystem::Current();
  if (!system) return;
  InputStateEvent event;
  event.device = &system->mouse();
  event.kind = InputStateEvent::Kind::MousePosition;
  event.position = position;
  system->Queue(event);
}

}  // namespace Platform

namespace Platform {

void Touchscreen::EndFrame() {
  m_frameTouches.clear();
  m_first = -1;
  auto down = m_touches.begin();
  auto lifted = m_lifted.begin();
  const auto phaseOf = [this](int id, TouchPhase unchanged) {
    auto change = m_changes.find(id);
    return change == m_changes.end() ? unchanged : change->second;
  };
  while (down != m_touches.end() || lifted != m_lifted.end()) {
    const bool takeDown = lifted == m_lifted.end() || (down != m_touches.end() && down->first < lifted->first);
    const int id = takeDown ? down->first : lifted->first;
    const auto moved = m_deltas.find(id);
    const Vector2 delta = moved == m_deltas.end() ? Vector2{} : moved->second;
    if (takeDown) {
      m_frameTouches.push_back({id, down->second, phaseOf(id, TouchPhase::Stationary), delta});
      ++down;
    } else {
      m_frameTouches.push_back({id, lifted->second, TouchPhase::Ended, delta});
      ++lifted;
    }
    const auto order = [this](const Touch& touch) {
      const auto found = m_downOrder.find(touch.fingerId);
      return found == m_downOrder.end() ? UINT64_MAX : found->second;
    };
    if (m_first < 0 || order(m_frameTouches.back()) < order(m_frameTouches[static_cast<std::size_t>(m_first)]))
      m_first = static_cast<int>(m_frameTouches.size()) - 1;
  }
  for (const auto& [id, position] : m_lifted) m_downOrder.erase(id);
  m_changes.clear();
  m_lifted.clear();
  m_deltas.clear();
}

}  // namespace Platform
