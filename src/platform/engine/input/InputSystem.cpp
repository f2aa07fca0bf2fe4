#include "platform/engine/input/InputSystem.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/input/InputAction.hpp"

namespace Platform {

namespace {

std::uint64_t g_nextGeneration = 0;

// Enabled actions. Removal during a walk leaves a hole that the walk's end closes, so an
// action disabled or destroyed by a handler is never called afterwards.
struct ActionRegistry {
  std::vector<InputAction*> actions;
  int walking = 0;
  bool holes = false;
};

ActionRegistry& Registry() {
  static ActionRegistry registry;
  return registry;
}

template <typename Visit>
void ForEachRegistered(Visit&& visit) {
  ActionRegistry& registry = Registry();
  ++registry.walking;
  // Actions enabled during the walk wait for the next event.
  const std::size_t count = registry.actions.size();
  for (std::size_t i = 0; i < count; ++i)
    if (InputAction* action = registry.actions[i]) visit(*action);
  if (--registry.walking == 0 && registry.holes) {
    std::erase(registry.actions, nullptr);
    registry.holes = false;
  }
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : m_generation(++g_nextGeneration) {
  // First of the frame: every behaviour's Update sees this frame's input.
  engine.AddFrameHook(
      FramePhase::FrameStart, [this] { Update(); }, std::numeric_limits<int>::min());
}

// The engine drops its hooks with its services; only the actions bound to these devices
// need telling.
InputSystem::~InputSystem() {
  ForEachRegistered([this](InputAction& action) { action.ForgetDevices(m_generation); });
}

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::Current();
  if (!engine) {
    Console::LogError("[Input] no engine is running; the input is ignored");
    return nullptr;
  }
  if (auto* system = engine->GetService<InputSystem>()) return system;
  return &engine->AddService<InputSystem>(*engine);
}

InputDevice* InputSystem::FindDevice(std::string_view layout) noexcept {
  for (InputDevice* device : devices())
    if (InputNamesEqual(device->layout(), layout)) return device;
  return nullptr;
}

void InputSystem::Register(InputAction& action) {
  auto& actions = Registry().actions;
  if (std::find(actions.begin(), actions.end(), &action) == actions.end()) actions.push_back(&action);
}

void InputSystem::Unregister(InputAction& action) noexcept {
  ActionRegistry& registry = Registry();
  auto it = std::find(registry.actions.begin(), registry.actions.end(), &action);
  if (it == registry.actions.end()) return;
  if (registry.walking > 0) {
    *it = nullptr;
    registry.holes = true;
  } else {
    registry.actions.erase(it);
  }
}

void InputSystem::Update() {
  // Events queued by handlers wait for the next update.
  m_processing.clear();
  std::swap(m_processing, m_queue);
  for (const InputStateEvent& event : m_processing) Apply(event);
  m_processing.clear();
  m_touchscreen.EndFrame();
  ForEachRegistered([this](InputAction& action) {
    if (action.pendingInitialCheck()) action.RunInitialStateCheck(*this);
  });
}

void InputSystem::Apply(const InputStateEvent& event) {
  const InputControl* changed[InputStateEvent::kMaxChanges];
  int count = 0;
  auto set = [&](InputDevice& device, int index, float value) {
    InputControl& control = *device.allControls()[static_cast<std::size_t>(index)];
    if (control.value() == value) return;
    device.SetValue(index, value);
    changed[count++] = &control;
  };

  InputDevice& device = *event.device;
  switch (event.kind) {
    case InputStateEvent::Kind::Controls:
      for (int i = 0; i < event.count; ++i)
        set(device, event.changes[static_cast<std::size_t>(i)].first,
            event.changes[static_cast<std::size_t>(i)].second);
      break;
    case InputStateEvent::Kind::TouchBegin:
    case InputStateEvent::Kind::TouchMove:
      if (event.kind == InputStateEvent::Kind::TouchMove && !m_touchscreen.m_touches.contains(event.touchId))
        break;
      {
        const auto finger = m_touchscreen.m_touches.find(event.touchId);
        const bool down = finger != m_touchscreen.m_touches.end();
        TouchPhase& change = m_touchscreen.m_changes.try_emplace(event.touchId, TouchPhase::Moved).first->second;
        if (!down) {
          change = TouchPhase::Began;
          m_touchscreen.m_downOrder[event.touchId] = ++m_touchscreen.m_downs;
        } else {
          m_touchscreen.m_deltas[event.touchId] += event.position - finger->second;
        }
        m_touchscreen.m_lifted.erase(event.touchId);
      }
      m_touchscreen.m_touches[event.touchId] = event.position;
      set(m_touchscreen, 0, 1.0f);
      break;
    case InputStateEvent::Kind::TouchEnd:
      if (auto finger = m_touchscreen.m_touches.find(event.touchId); finger != m_touchscreen.m_touches.end()) {
        m_touchscreen.m_lifted[event.touchId] = finger->second;
        m_touchscreen.m_changes[event.touchId] = TouchPhase::Ended;
      }
      m_touchscreen.m_touches.erase(event.touchId);
      set(m_touchscreen, 0, m_touchscreen.m_touches.empty() ? 0.0f : 1.0f);
      break;
    case InputStateEvent::Kind::MousePosition:
      m_mouse.m_position = event.position;
      break;
  }
  if (count > 0) Notify(changed, count);
}

void InputSystem::Notify(const InputControl* const* changed, int count) {
  ForEachRegistered([&](InputAction& action) { action.OnControlsChanged(*this, changed, count); });
}

}  // namespace Platform
