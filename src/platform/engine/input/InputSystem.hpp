#pragma once
// InputSystem: the engine's input service. It owns one keyboard, gamepad, touchscreen and
// mouse, takes the state events that tests and the program queue through the devices'
// static functions, and in the input phase of every frame (the first FrameStart hook of
// Engine::Tick, before any behaviour's Update) applies them in the order queued, one event
// at a time, and lets every enabled input action react to each (see InputAction.hpp). A
// press and a release queued for the same frame therefore still give both callbacks.
//
// Made on first use by InputSystem::Current() on the current engine; main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {

class InputAction;

// One change of one device, as it waits in the queue.
struct InputStateEvent {
  enum class Kind { Controls, TouchBegin, TouchMove, TouchEnd, MousePosition };
  static constexpr int kMaxChanges = 6;

  InputDevice* device = nullptr;
  Kind kind = Kind::Controls;
  int count = 0;                                             // changes used
  std::array<std::pair<int, float>, kMaxChanges> changes{};  // control index, new value
  int touchId = 0;
  Vector2 position;
};

class InputSystem final : public EngineService {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  // The current engine's input system, made (with its frame hook) on first use; null, with
  // an error logged, when there is no engine.
  static InputSystem* Current();

  Keyboard& keyboard() noexcept { return m_keyboard; }
  Gamepad& gamepad() noexcept { return m_gamepad; }
  Touchscreen& touchscreen() noexcept { return m_touchscreen; }
  Mouse& mouse() noexcept { return m_mouse; }
  std::array<InputDevice*, 4> devices() noexcept {
    return {&m_keyboard, &m_gamepad, &m_touchscreen, &m_mouse};
  }
  // The first device with this layout ("Keyboard"...), ignoring case; null when none.
  InputDevice* FindDevice(std::string_view layout) noexcept;

  void Queue(const InputStateEvent& event) { m_queue.push_back(event); }
  std::size_t queuedEvents() const noexcept { return m_queue.size(); }

  // The input phase: queued events in order, then the first look of newly enabled actions
  // that check the state they start in. The frame hook calls it; calling it between frames
  // processes the queue at once.
  void Update();

  // Tells apart the input systems of successive engines, so actions rebind to the devices
  // of the engine they run in.
  std::uint64_t generation() const noexcept { return m_generation; }

  // Enabled actions hear every processed event, whichever engine made their asset.
  static void Register(InputAction& action);
  static void Unregister(InputAction& action) noexcept;

 private:
  void Apply(const InputStateEvent& event);
  void Notify(const InputControl* const* changed, int count);

  Keyboard m_keyboard;
  Gamepad m_gamepad;
  Touchscreen m_touchscreen;
  Mouse m_mouse;
  std::vector<InputStateEvent> m_queue;
  std::vector<InputStateEvent> m_processing;  // the queue being worked through, reused
  std::uint64_t m_generation;
};

}  // namespace Platform
