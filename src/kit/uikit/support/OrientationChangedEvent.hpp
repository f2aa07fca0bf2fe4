#pragma once
// OrientationChangedEvent: the screen-configuration change as a plain event, at most once
// per frame however many changes a frame reports (a turn changes the size and the
// orientation together).

#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

class OrientationChangedEvent : public Platform::Behaviour {
 public:
  Platform::Event<> _onOrientationChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnScreenConfigurationChanged();

  std::int64_t _frameWhenEventLastProcessed = -1;
  Platform::EventHandle m_configurationListener;
};
