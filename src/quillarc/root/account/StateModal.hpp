#pragma once
// The base of the services layer's multi-step modal screens: the content is one of several
// panels, chosen by a state of the enumeration T. Changing the state hides every other
// state's panels, shows the new one's, then tells the modal which state it left and entered.
// The opener names the first state, the state that counts as finished, and a callback that
// runs once when the modal closes in the finished state. A remembered return state lets an
// error panel's try-again button go back to the right step.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc::UI {

template <typename T>
class StateModal : public SDKScreen {
  static_assert(std::is_enum_v<T>, "a modal's states are an enumeration");

 public:
  struct StateData {
    T Type{};
    std::vector<Platform::Ref<Platform::GameObject>> EnabledObjects;
  };

  class StateModalScreenParam : public SDKScreen::SDKScreenParam {
   public:
    StateModalScreenParam(T defaultState, T finishState, std::function<void()> onStateFlowCompletedAction)
        : DefaultState(defaultState), FinishedState(finishState), OnStateFlowCompletedAction(std::move(onStateFlowCompletedAction)) {}
    const T DefaultState;
    const T FinishedState;
    const std::function<void()> OnStateFlowCompletedAction;
  };

  void Begin(ScreenType prevScreenType, const Param& data) override {
    if (auto* param = dynamic_cast<const StateModalScreenParam*>(data.get())) {
      ChangeState(param->DefaultState);
      _finishedState = param->FinishedState;
      _onStateFlowCompletedAction = param->OnStateFlowCompletedAction;
      m_completionReported = false;
    } else {
      ChangeState(T{});
      _onStateFlowCompletedAction = nullptr;
    }
  }

  void End(ScreenType nextScreenType) override {
    // Only leaving the overlay completes the flow: a screen pushed over the finished modal
    // does not, and one flow completes once.
    if (!IsClosing() || m_completionReported || _currentState != _finishedState) return;
    m_completionReported = true;
    if (_onStateFlowCompletedAction) _onStateFlowCompletedAction();
  }

  void ChangeState(T newState) {
    if (newState == _currentState) return;
    const T oldState = _currentState;
    _currentState = newState;
    const StateData* entered = nullptr;
    for (const StateData& state : _states) {
      if (state.Type == newState) {
        entered = &state;
        continue;
      }
      for (const auto& object : state.EnabledObjects)
        if (object) object->SetActive(false);
    }
    // After every other panel is hidden, so a panel listed for several states ends up shown.
    if (entered)
      for (const auto& object : entered->EnabledObjects)
        if (object) object->SetActive(true);
    OnExitState(oldState);
    OnEnterState(newState);
  }

  void OnTryAgainButtonPressed() { ChangeState(_stateToReturnToAfterError); }

  T CurrentState() const noexcept { return _currentState; }
  T FinishedState() const noexcept { return _finishedState; }

  // --- editor-set ---------------------------------------------------------------------------
  std::vector<StateData> _states;

 protected:
  void ChangeStateWithReturn(T state) {
    _stateToReturnToAfterError = state;
    ChangeState(state);
  }
  void SetStateToReturnToAfterError(T state) { _stateToReturnToAfterError = state; }
  virtual void OnEnterState(T state) = 0;
  virtual void OnExitState(T state) = 0;

 private:
  T _currentState{};
  T _finishedState{};
  T _stateToReturnToAfterError{};
  std::function<void()> _onStateFlowCompletedAction;
  bool m_completionReported = false;
};

}  // namespace Quillarc::UI
