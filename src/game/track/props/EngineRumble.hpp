#pragma once
// EngineRumble: scenery whose height jitters by a random amount every frame, as a running
// engine shakes.

#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class EngineRumble : public Platform::Behaviour {
 public:
  bool m_rumble = true;
  float m_range = 1.0f;
  float m_startScale = 1.0f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
