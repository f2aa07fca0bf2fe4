/*
 * Turns changes of device controls into started, performed and canceled events for one named
 * action. Enable registers the action with the input system, whose change notices lead to Resolve,
 * which matches binding paths to controls, and then to Evaluate, which picks the driving control
 * and moves the phase. Events leave through Fire, which runs handlers synchronously, so a handler
 * may disable the action in the middle of Evaluate; the phase is therefore checked again after a
 * handler has run and before the next step.
 */
#include "platform/engine/input/InputAction.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/input/InputActionMap.hpp"
#include "platform/engine/input/InputSystem.hpp"
#include "platform/engine/core/Time.hpp"

namespace Platform {

namespace {

constexpr float kDefaultDeadzoneMin = 0.125f;
constexpr float kDefaultDeadzoneMax = 0.925f;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Splits at a separator, trimming each piece and dropping empty ones.
template <typename Each>
void Split(std::string_view text, char separator, Each&& each) {
  // For "a; ;b" the callback gets "a" and "b". Without a separator the whole text is one piece,
  // and empty text gives no calls.
  while (!text.empty()) {
    std::size_t at = text.find(separator);
    std::string_view piece = Trim(text.substr(0, at));
    if (!piece.empty()) each(piece);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
}

bool ShareGroup(std::string_view a, std::string_view b) {
  bool shared = false;
  Split(a, ';', [&](std::string_view one) {
    Split(b, ';', [&](std::string_view other) { shared = shared || InputNamesEqual(one, other); });
  });
  return shared;
}

// Magnitudes from min to max are stretched over 0 to 1 and keep their sign. With min 0.125 and max
// 0.925, -0.525 gives -(0.4 / 0.8) = -0.5, while 0.1 gives 0 and 0.95 gives 1.
float DeadzoneOf(float value, float min, float max) {
  float magnitude = std::fabs(value);
  if (magnitude < min) return 0.0f;
  float sign = value < 0.0f ? -1.0f : 1.0f;
  if (magnitude > max) return sign;
  return sign * ((magnitude - min) / (max - min));
}

}  // namespace

bool InputBinding::MatchesMask(const InputBinding& mask) const {
  if (!mask.path.empty() && !InputNamesEqual(path, mask.path)) return false;
  if (!mask.action.empty() && !InputNamesEqual(action, mask.action)) return false;
  if (!mask.groups.empty() && !ShareGroup(groups, mask.groups)) return false;
  return true;
}

// The map is held by plain pointer and read again whenever bindings are needed, so it must outlive
// the action. A new action is disabled until Enable is called.
InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type,
                         std::string expectedControlType, std::string processors, bool initialStateCheck)
    : m_map(&map),
      m_name(std::move(name)),
      m_type(type),
      m_expectedControlType(std::move(expectedControlType)),
      m_processors(std::move(processors)),
      m_initialStateCheck(initialStateCheck) {}

// Raises no canceled event, even for an action in progress; Disable is the call that does.
InputAction::~InputAction() { InputSystem::Unregister(*this); }

std::vector<InputBinding> InputAction::bindings() const {
  std::vector<InputBinding> own;
  for (const InputBinding& binding : m_map->bindings())
    if (InputNamesEqual(binding.action, m_name)) own.push_back(binding);
  return own;
}

// Clears what an earlier run left behind, so the next actuation starts the action anew. Enabling
// twice does nothing and does not interrupt an action in progress.
void InputAction::Enable() {
  if (enabled()) return;
  m_phase = InputActionPhase::Waiting;
  m_driver = nullptr;
  m_value = 0.0f;
  for (Bound& bound : m_bound) bound.value = 0.0f;
  m_pendingInitialCheck = m_initialStateCheck;
  InputSystem::Register(*this);
}

void InputAction::Disable() {
  if (!enabled()) return;
  // Read before the phase changes, because inProgress is derived from the phase.
  bool wasInProgress = inProgress();
  m_phase = InputActionPhase::Disabled;
  m_pendingInitialCheck = false;
  InputSystem::Unregister(*this);
  if (wasInProgress) {
    m_value = 0.0f;
    // The phase is already Disabled here, so handlers see a disabled action, and the context still
    // carries the driver, which is cleared only afterwards.
    Fire(InputActionPhase::Canceled, canceled);
  }
  m_driver = nullptr;
}

std::vector<const InputControl*> InputAction::controls() {
  std::vector<const InputControl*> found;
  if (InputSystem* system = InputSystem::Current()) {
    Resolve(*system);
    for (const Bound& bound : m_bound) found.push_back(bound.control);
  }
  return found;
}

void InputAction::Resolve(InputSystem& system) {
  // Bindings are resolved once per input system generation; InvalidateBindings sets the stored
  // value to 0 to force another pass. Marking it before the work also keeps a bad binding from
  // being reported on every event.
  if (m_resolvedFor == system.generation()) return;
  m_resolvedFor = system.generation();
  m_bound.clear();
  const std::string where = "\"" + m_map->name() + "/" + m_name + "\"";

  auto parseProcessors = [&](std::string_view text, std::vector<Processor>& out) {
    Split(text, ';', [&](std::string_view entry) {
      std::string_view kind = Trim(entry.substr(0, entry.find('(')));
      Processor processor{Processor::Kind::AxisDeadzone, kDefaultDeadzoneMin, kDefaultDeadzoneMax};
      if (InputNamesEqual(kind, "StickDeadzone")) {
        processor.kind = Processor::Kind::StickDeadzone;
      } else if (!InputNamesEqual(kind, "AxisDeadzone")) {
        Console::LogWarning("[Input] action " + where + ": unknown processor \"" + std::string(kind) +
                            "\" ignored");
        return;
      }
      // Without a well-formed pair of parentheses the defaults stand. "AxisDeadzone(min=0.2)" sets
      // min to 0.2 and leaves max at 0.925.
      std::size_t open = entry.find('('), close = entry.rfind(')');
      if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        Split(entry.substr(open + 1, close - open - 1), ',', [&](std::string_view parameter) {
          std::size_t equals = parameter.find('=');
          std::string_view key = Trim(parameter.substr(0, equals));
          std::string_view text =
              equals == std::string_view::npos ? std::string_view() : Trim(parameter.substr(equals + 1));
          float value = 0.0f;
          auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
          // The end check refuses trailing text such as "0.1x". A parameter without "=" has empty
          // text, which fails to parse and is reported here too.
          if (ec != std::errc() || end != text.data() + text.size()) {
            Console::LogWarning("[Input] action " + where + ": bad processor parameter \"" +
                                std::string(parameter) + "\"");
          } else if (InputNamesEqual(key, "min")) {
            processor.min = value;
          } else if (InputNamesEqual(key, "max")) {
            processor.max = value;
          } else {
            Console::LogWarning("[Input] action " + where + ": unknown processor parameter \"" +
                                std::string(key) + "\"");
          }
        });
      }
      out.push_back(processor);
    });
  };

  const auto& mask = m_map->effectiveBindingMask();
  const auto& devices = m_map->effectiveDevices();
  for (const InputBinding& binding : m_map->bindings()) {
    if (!InputNamesEqual(binding.action, m_name)) continue;
    if (mask && !binding.MatchesMask(*mask)) continue;
    std::string_view path = Trim(binding.path);
    // "<Gamepad>/leftStick/left" has its ">" at index 8, so the device is the 7 characters from
    // index 1, "Gamepad", and the control is everything from index 10, "leftStick/left".
    std::size_t close = path.find('>');
    if (path.empty() || path.front() != '<' || close == std::string_view::npos || close + 1 >= path.size() ||
        path[close + 1] != '/') {
      Console::LogWarning("[Input] action " + where + ": binding path \"" + binding.path +
                          "\" is not <Device>/control");
      continue;
    }
    InputDevice* device = system.FindDevice(path.substr(1, close - 1));
    InputControl* control = device ? device->FindControl(path.substr(close + 2)) : nullptr;
    if (!control) {
      Console::LogWarning("[Input] action " + where + ": binding path \"" + binding.path +
                          "\" matches no control");
      continue;
    }
    // A control on a device outside the map's list is left out without a warning, since the
    // binding itself is valid.
    if (devices && std::find(devices->begin(), devices->end(), device) == devices->end()) continue;
    Bound bound{control, {}};
    // The order matters, as each processor works on the result of the one before it.
    parseProcessors(binding.processors, bound.processors);
    parseProcessors(m_processors, bound.processors);
    m_bound.push_back(std::move(bound));
  }
  // A driver that is no longer bound must not be kept. For a value action in progress, the cleared
  // driver makes the next actuation count as a change and perform again.
  if (m_driver &&
      std::none_of(m_bound.begin(), m_bound.end(), [&](const Bound& b) { return b.control == m_driver; }))
    m_driver = nullptr;
}

void InputAction::ForgetDevices(std::uint64_t generation) noexcept {
  // An action resolved in another generation holds none of the departing devices' controls and is
  // left alone.
  if (m_resolvedFor != generation) return;
  m_resolvedFor = 0;
  m_bound.clear();
  m_driver = nullptr;
  m_value = 0.0f;
  if (inProgress()) m_phase = InputActionPhase::Waiting;
}

void InputAction::OnControlsChanged(InputSystem& system, const InputControl* const* changed, int count) {
  if (!enabled()) return;
  Resolve(system);
  for (const Bound& bound : m_bound)
    for (int i = 0; i < count; ++i)
      if (bound.control == changed[i]) {
        // One evaluation covers all bound controls, however many changed. Returning at once also
        // matters because a handler may cause the bindings to be resolved again, which would
        // invalidate this loop.
        Evaluate();
        return;
      }
}

void InputAction::RunInitialStateCheck(InputSystem& system) {
  // Cleared before any handler runs, so a handler that disables and enables the action again can
  // set up a new check.
  m_pendingInitialCheck = false;
  if (!enabled()) return;
  Resolve(system);
  Evaluate();
}

void InputAction::Evaluate() {
  // Processed values, and the most actuated control (the current driver keeps a tie).
  float best = 0.0f;
  for (Bound& bound : m_bound) {
    float value = bound.control->value();
    for (const Processor& processor : bound.processors)
      value = DeadzoneOf(value, processor.min, processor.max);
    bound.value = value;
    best = std::max(best, std::fabs(value));
  }
  const Bound* driver = nullptr;
  for (const Bound& bound : m_bound) {
    // Exact comparison works because best was taken from one of these values. The first control at
    // the maximum wins unless a later one is the current driver: with two controls at 1, the one
    // already driving stays.
    if (std::fabs(bound.value) != best) continue;
    if (!driver || bound.control == m_driver) driver = &bound;
  }

  if (m_type == InputActionType::Value) {
    if (best > 0.0f) {
      // Compared before the two fields are overwritten below. An actuation above 0 means that some
      // control is bound, so driver is not null.
      bool changed = driver->control != m_driver || driver->value != m_value;
      m_driver = driver->control;
      m_value = driver->value;
      if (m_phase == InputActionPhase::Waiting) {
        Fire(InputActionPhase::Started, started);
        if (m_phase != InputActionPhase::Started) return;  // a handler disabled it
        Fire(InputActionPhase::Performed, performed);
      } else if (inProgress() && changed) {
        Fire(InputActionPhase::Performed, performed);
      }
    } else if (inProgress()) {
      m_value = 0.0f;
      Fire(InputActionPhase::Canceled, canceled);
      // Canceled lasts only while the handlers run. If one of them disabled the action, the phase
      // is no longer Canceled and must not be put back to Waiting.
      if (m_phase == InputActionPhase::Canceled) m_phase = InputActionPhase::Waiting;
    }
    return;
  }

  // Buttons.
  if (m_phase == InputActionPhase::Waiting && best >= kPressPoint) {
    m_driver = driver->control;
    m_value = driver->value;
    Fire(InputActionPhase::Started, started);
    if (m_phase != InputActionPhase::Started) return;
    Fire(InputActionPhase::Performed, performed);
  } else if (inProgress() && best < kReleasePoint) {
    m_value = 0.0f;
    Fire(InputActionPhase::Canceled, canceled);
    if (m_phase == InputActionPhase::Canceled) m_phase = InputActionPhase::Waiting;
  } else if (inProgress() && driver) {
    // No event is raised, but ReadValue and activeControl still follow the control while the
    // button is held.
    m_driver = driver->control;
    m_value = driver->value;
  }
}

void InputAction::Fire(InputActionPhase phase, const Event<const CallbackContext&>& event) {
  // A cancel from Disable leaves the action disabled; every other phase is the action's own.
  if (m_phase != InputActionPhase::Disabled) m_phase = phase;
  // The control and value are copied before the call, so a handler that disables the action does
  // not alter what later handlers read from this context.
  CallbackContext context;
  context.m_action = this;
  context.m_phase = phase;
  context.m_control = m_driver;
  context.m_value = m_value;
  context.m_time = Time::realtimeSinceStartupAsDouble();
  event.Invoke(context);
}

}  // namespace Platform
