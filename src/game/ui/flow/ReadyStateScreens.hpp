#pragma once
// The pre-race lobby of the Ready state: loaded when the state is entered and prepared with the
// wait left, its rows and wait timer refreshed every frame, its sliding pieces put away when
// the start countdown begins, and taken down once the countdown reads 3 or the state is left.
// The lobby's start button starts the countdown through the state. The start light is set
// again on entry and told the seconds left every frame of the countdown; it is put away when
// they reach 0 and when the state is left, and stays a little into the race for its go.

#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::States {
class ReadyState;
}

namespace SKV::UI {

class PregameLobbyScreen;
class RaceTrafficLightsScreen;

class ReadyStateScreens : public StateScreens {
 public:
  void Enter(EnumValue previous) override;
  void Update() override;
  void Exit(EnumValue next) override;
  PregameLobbyScreen* Screen() const noexcept { return m_screen.Get(); }
  RaceTrafficLightsScreen* TrafficLights() const noexcept { return m_lights.Get(); }
  // How long the start light stays after the state was left: its go plays into the race.
  static constexpr float kLightsLinger = 3.0f;

 private:
  States::ReadyState* State() const;
  void TakeDown();
  void LoadTrafficLights();
  void UpdateTrafficLights(const States::ReadyState& state);

  Platform::Ref<PregameLobbyScreen> m_screen;
  Platform::Ref<RaceTrafficLightsScreen> m_lights;
  bool m_lightsPutAway = false;
  unsigned m_entries = 0;
  bool m_countdownSeen = false;
  Platform::EventHandle m_playHandle;
};

}  // namespace SKV::UI
