#include "game/race/devtools/TestCamera.hpp"

#include "platform/engine/core/Transform.hpp"

namespace SKV {

void TestCamera::Update() {
  // Nothing to follow until the scene names an object.
  Platform::GameObject* target = m_toTrack.Get();
  if (!target) return;
  Platform::Vector3 p = target->transform().position();
  transform().SetPosition(Platform::Vector3(p.x, p.y, 10.0f));
}

}  // namespace SKV
