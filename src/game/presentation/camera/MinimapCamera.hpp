#pragma once
// A camera that hovers over the local player's ship for a minimap, looking down the z axis
// from a fixed depth with an orthographic view.

#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class Camera;
}

namespace SKV {

namespace Managers {
class ShipManager;
}

class MinimapCamera : public Platform::Behaviour {
 public:
  float m_trailSpeed = 10.0f;
  float m_zPos = 250.0f;
  float m_fov = 1000.0f;
  Platform::Template playerImageTemplate;

  void UpdateMinimap();

  ManagerRef<Managers::ShipManager> _shipManager;
  Platform::Vector3 _pos;
  Platform::Camera* _cam = nullptr;

 protected:
  void Start() override;
  void Update() override { UpdateMinimap(); }
};

}  // namespace SKV
