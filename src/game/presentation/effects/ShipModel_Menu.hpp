#pragma once
// The ship shown in the garage, the hub and on the podium: it fades in, seats a menu pilot,
// hangs the equipped trail items on its flame points and can show the locked look. The
// garage's display-ship code and the podium drive it.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace SKV {

class ShipTrail;

class ShipModel_Menu final : public Platform::Behaviour {
 public:
  static constexpr float characterScale = 67.0f;
  static constexpr float AlphaFadeRate = 5.0f;
  static constexpr const char* AlphaPropertyName = "_Alpha";

  Platform::Ref<Platform::Transform> m_characterPosition;  // the pilot's seat
  Platform::Ref<Platform::Transform> m_leftIK, m_rightIK;   // hand targets
  std::vector<Platform::Ref<Platform::Transform>> m_flamePoints;
  Platform::Ref<Platform::MeshRenderer> m_meshRenderer;
  bool m_visibleTrails = true;
  float _alpha = 0.0f;

  void ApplyCharacter(Platform::GameObject& character);
  void ApplyTrails(const std::vector<ShipTrail*>& trails);
  void UpdateTrailVisibility(bool visible);
  void SetLocked(bool locked);
  const std::vector<ShipTrail*>& GetCurrentTrails() const { return m_trailVisuals; }
  const std::shared_ptr<Platform::Material>& ShipMaterial() const { return m_shipMaterial; }
  void Step(float frameTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<ShipTrail*> m_trailVisuals = std::vector<ShipTrail*>(2, nullptr);
  std::shared_ptr<Platform::Material> m_shipMaterial;
};

// Keeps only the first of several flame meshes visible.
class SelectedFlameMesh final : public Platform::Behaviour {
 public:
  std::vector<Platform::Ref<Platform::GameObject>> flames;

 protected:
  void Update() override;
};

}  // namespace SKV
