#pragma once
// One state object per value of an enumeration, and the current value. Nothing is caught
// here: an Exit that throws leaves the machine at the old value, an Enter that throws
// leaves it at the new one.

#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/util/EnumValue.hpp"
#include "game/core/states/IState.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace SKV::States {

template <typename TStateEnum>
class StateMachine {
  static_assert(std::is_enum_v<TStateEnum>, "a state machine is keyed by an enumeration");
  static_assert(Platform::NamedEnum<TStateEnum>, "declare the state enumeration with AERORIG_ENUM");

 public:
  StateMachine() {
    for (const auto& entry : Platform::EnumEntries<TStateEnum>()) m_states.emplace_back(entry.value, nullptr);
  }
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  TStateEnum CurrentEnum() const noexcept { return m_current; }
  IState* GetCurrentState() const { return Find(m_current); }

  // Registers (not owns) the state of a value, replacing an earlier one; an undefined value is ignored.
  void AddState(TStateEnum stateEnum, IState* state) {
    for (auto& [value, registered] : m_states)
      if (value == stateEnum) registered = state;
  }

  void ChangeState(TStateEnum stateEnum) {
    if (!Platform::EnumIsDefined(stateEnum) || stateEnum == m_current) return;
    if (IState* current = GetCurrentState()) current->Exit(EnumValue(stateEnum));
    EnumValue previous(m_current);
    m_current = stateEnum;
    if (IState* next = GetCurrentState()) next->Enter(previous);
  }

  // Switches without Exit or Enter.
  void ChangeStateSilently(TStateEnum stateEnum) {
    if (Platform::EnumIsDefined(stateEnum)) m_current = stateEnum;
  }

  void Enter(EnumValue previousState) {
    if (IState* current = GetCurrentState()) current->Enter(std::move(previousState));
  }
  void Update() {
    if (IState* current = GetCurrentState()) current->Update();
  }
  void Exit(EnumValue nextState) {
    if (IState* current = GetCurrentState()) current->Exit(std::move(nextState));
  }

 private:
  IState* Find(TStateEnum stateEnum) const {
    for (const auto& [value, state] : m_states)
      if (value == stateEnum) return state;
    return nullptr;
  }

  std::vector<std::pair<TStateEnum, IState*>> m_states;
  TStateEnum m_current{};
};

}  // namespace SKV::States
