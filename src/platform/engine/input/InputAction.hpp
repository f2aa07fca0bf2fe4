#pragma once
// InputAction: a named input of a game (steer left, boost) bound to device controls by path
// ("<Keyboard>/a", "<Gamepad>/leftStick/left"), raising started, performed and canceled as
// its controls change. The rules, for actions without interactions:
//
//   - A bound control's value passes its binding's processors, then the action's; its
//     actuation is the processed value's magnitude. Of all bound controls, the most
//     actuated one drives the action (on a tie, the one already driving it keeps it).
//   - Value actions: when the driving actuation rises above 0 the action is started and at
//     once performed; while it stays above 0 every change of the value, or of the driving
//     control, performs again; when it returns to 0 the action is canceled (value 0) and
//     waits again.
//   - Button actions: pressed past the press point (0.5) the action is started and at once
//     performed; it is canceled when the actuation falls below the release point (0.375,
//     three quarters of the press point). Changes in between raise nothing.
//   - Enabling waits for the next change of a bound control, unless the action checks its
//     initial state: then the next input update looks at the controls as they are, so a
//     key already held performs.
//   - Disabling an action in progress cancels it first.
//   - The expected control type is a hint (as in the editor); it does not filter bindings.
//
// Processors: "AxisDeadzone" (values of magnitude below min become 0, above max become +-1,
// and in between are stretched over 0 to 1; min 0.125 and max 0.925 unless given, as in
// "AxisDeadzone(min=0.1,max=0.9)") and "StickDeadzone" (the same on the magnitude of a
// stick value; on a single axis, such as "leftStick/left", that is its absolute value).
// Several are separated by ';'. An unknown processor is reported once and ignored.
//
// Main thread only. Handlers run inside the engine's input phase.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/input/InputDevice.hpp"

namespace Platform {

class InputActionMap;
class InputSystem;

AERORIG_ENUM(InputActionType, int, (Value, 0), (Button, 1));
AERORIG_ENUM(InputActionPhase, int, (Disabled, 0), (Waiting, 1), (Started, 2), (Performed, 3), (Canceled, 4));

// A binding of an action to a control path. As a mask, empty fields match anything and
// groups match when the two share one of their ';'-separated names.
struct InputBinding {
  std::string path;
  std::string action;
  std::string processors;
  std::string interactions;
  std::string groups;

  bool MatchesMask(const InputBinding& mask) const;
};

class InputAction {
 public:
  static constexpr float kPressPoint = 0.5f;
  static constexpr float kReleasePoint = 0.375f;

  class CallbackContext {
   public:
    InputAction& action() const noexcept { return *m_action; }
    InputActionPhase phase() const noexcept { return m_phase; }
    bool started() const noexcept { return m_phase == InputActionPhase::Started; }
    bool performed() const noexcept { return m_phase == InputActionPhase::Performed; }
    bool canceled() const noexcept { return m_phase == InputActionPhase::Canceled; }
    // The control that drove the change; null only for an action with nothing bound.
    const InputControl* control() const noexcept { return m_control; }
    // Real seconds since start-up when the event was processed.
    double time() const noexcept { return m_time; }

    // The processed value of the driving control (0 on cancel).
    template <typename T>
    T ReadValue() const {
      static_assert(std::is_arithmetic_v<T>, "the stand-in's controls carry one number");
      return static_cast<T>(m_value);
    }
    bool ReadValueAsButton() const noexcept { return m_value >= kPressPoint || m_value <= -kPressPoint; }

   private:
    friend class InputAction;
    InputAction* m_action = nullptr;
    InputActionPhase m_phase = InputActionPhase::Waiting;
    const InputControl* m_control = nullptr;
    float m_value = 0.0f;
    double m_time = 0.0;
  };

  InputAction(InputActionMap& map, std::string name, InputActionType type, std::string expectedControlType,
              std::string processors, bool initialStateCheck);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const noexcept { return m_name; }
  InputActionType type() const noexcept { return m_type; }
  const std::string& expectedControlType() const noexcept { return m_expectedControlType; }
  const std::string& processors() const noexcept { return m_processors; }
  bool initialStateCheck() const noexcept { return m_initialStateCheck; }
  InputActionMap& actionMap() const noexcept { return *m_map; }
  // The action's bindings in its map.
  std::vector<InputBinding> bindings() const;

  InputActionPhase phase() const noexcept { return m_phase; }
  bool enabled() const noexcept { return m_phase != InputActionPhase::Disabled; }
  bool inProgress() const noexcept {
    return m_phase == InputActionPhase::Started || m_phase == InputActionPhase::Performed;
  }
  void Enable();
  void Disable();

  template <typename T>
  T ReadValue() const {
    static_assert(std::is_arithmetic_v<T>, "the stand-in's controls carry one number");
    return static_cast<T>(inProgress() ? m_value : 0.0f);
  }
  // The driving control while in progress, else null.
  const InputControl* activeControl() const noexcept { return inProgress() ? m_driver : nullptr; }
  // The controls the bindings resolve to in the current engine (for tests and tools).
  std::vector<const InputControl*> controls();

  Event<const CallbackContext&> started;
  Event<const CallbackContext&> performed;
  Event<const CallbackContext&> canceled;

 private:
  friend class InputSystem;
  friend class InputActionMap;

  struct Processor {
    enum class Kind { AxisDeadzone, StickDeadzone } kind;
    float min;
    float max;
  };
  struct Bound {
    const InputControl* control;
    std::vector<Processor> processors;  // the binding's, then the action's
    float value = 0.0f;                 // processed, as last evaluated
  };

  // Called by the input system after an event changed these controls.
  void OnControlsChanged(InputSystem& system, const InputControl* const* changed, int count);
  void RunInitialStateCheck(InputSystem& system);
  bool pendingInitialCheck() const noexcept { return m_pendingInitialCheck; }
  // The map's bindings, mask or devices changed: resolve again on next use.
  void InvalidateBindings() noexcept { m_resolvedFor = 0; }
  // The input system of that generation is going away with its devices: drop what points
  // at them, and stop where the action stood without calling anyone (the engine is being
  // torn down).
  void ForgetDevices(std::uint64_t generation) noexcept;

  void Resolve(InputSystem& system);
  void Evaluate();
  void Fire(InputActionPhase phase, const Event<const CallbackContext&>& event);

  InputActionMap* m_map;
  std::string m_name;
  InputActionType m_type;
  std::string m_expectedControlType;
  std::string m_processors;
  bool m_initialStateCheck;

  InputActionPhase m_phase = InputActionPhase::Disabled;
  bool m_pendingInitialCheck = false;
  std::uint64_t m_resolvedFor = 0;  // generation of the input system the bindings resolved in
  std::vector<Bound> m_bound;
  const InputControl* m_driver = nullptr;
  float m_value = 0.0f;
};

}  // namespace Platform
