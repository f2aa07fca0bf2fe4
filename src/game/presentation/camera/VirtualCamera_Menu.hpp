#pragma once
// A marker on one of the menu's virtual cameras: the ship stand it frames and where it stood
// when the scene started.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class VirtualCamera_Menu : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::Transform> m_shipStand;
  Platform::Vector3 m_startPosition;

 protected:
  void Start() override { m_startPosition = transform().position(); }
};

}  // namespace SKV
