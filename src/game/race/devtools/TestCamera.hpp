#pragma once
// Keeps its object (a camera) over the followed object, at height 10 on z.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class TestCamera final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> m_toTrack;

 protected:
  void Update() override;
};

}  // namespace SKV
