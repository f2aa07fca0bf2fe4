#pragma once
// Keeps its object (a camera) over the followed object, at height 10 on z.

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {

class TestCamera final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> m_toTrack;

 protected:
  void Update() override;
};

}  // namespace SKV
