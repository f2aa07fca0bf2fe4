/*
 * Dresses a ship model for the menu: it fades the body in, seats a character, hangs trails on the
 * flame points and swaps in a locked look. Start fetches the body's material, which the fade, the
 * thruster colour and the unlocking all use, so it has to run before them. The fade goes on in
 * Update until _alpha reaches 1, then costs nothing more.
 */
#include "game/presentation/effects/ShipModel_Menu.hpp"

#include <algorithm>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

void ShipModel_Menu::Start() {
  if (Platform::Transform* seat = m_characterPosition.Get())
    seat->SetLocalScale({characterScale, characterScale, characterScale});
  if (Platform::MeshRenderer* renderer = m_meshRenderer.Get()) {
    m_shipMaterial = renderer->material();
    if (m_shipMaterial) {
      m_shipMaterial->SetFloat("_ThrusterLeft", 0.5f);
      m_shipMaterial->SetFloat("_ThrusterRight", 0.5f);
      m_shipMaterial->SetFloat(AlphaPropertyName, _alpha);
    }
  }
}

void ShipModel_Menu::Update() { Step(Platform::Time::deltaTime()); }

void ShipModel_Menu::Step(float frameTime) {
  if (_alpha >= 1.0f) return;
  _alpha = std::min(_alpha + frameTime * AlphaFadeRate, 1.0f);
  if (m_shipMaterial) m_shipMaterial->SetFloat(AlphaPropertyName, _alpha);
}

void ShipModel_Menu::ApplyCharacter(Platform::GameObject& character) {
  Platform::Transform* seat = m_characterPosition.Get();
  if (!seat) return;
  character.transform().SetParent(*seat, false);
  character.transform().SetLocalScale(Platform::Vector3::one);
  character.transform().SetLocalRotation(Platform::Quaternion::identity);
  character.transform().SetLocalPosition(Platform::Vector3::zero);
}

void ShipModel_Menu::ApplyTrails(const std::vector<ShipTrail*>& trails) {
  // The full list is kept, even trails that find no flame point below, and UpdateTrailVisibility
  // goes through it later. These are plain pointers, so the trails must outlive their place in the
  // list.
  m_trailVisuals = trails;
  for (std::size_t i = 0; i < trails.size(); ++i) {
    ShipTrail* trail = trails[i];
    // Trails and flame points pair up by index; a trail beyond the last point, or at an empty one,
    // is left where it is.
    Platform::Transform* point = i < m_flamePoints.size() ? m_flamePoints[i].Get() : nullptr;
    if (!trail || !point) continue;
    Platform::Transform& item = trail->transform();
    item.SetParent(*point, false);
    item.SetLocalPosition(Platform::Vector3::zero);
    item.SetLocalRotation(Platform::Quaternion::identity);
    item.SetLocalScale({50.0f, 50.0f, 75.0f});
    if (CustomTrail* ribbon = trail->trail) {
      ribbon->Clear();
      // The last visibility asked for is applied here, so UpdateTrailVisibility may come before or
      // after the trails.
      ribbon->SetEnabled(m_visibleTrails);
    }
    // The last trail's colour stays on the body.
    if (m_shipMaterial) m_shipMaterial->SetColor("_Thrusters", trail->flameColor());
  }
}

void ShipModel_Menu::UpdateTrailVisibility(bool visible) {
  m_visibleTrails = visible;
  for (ShipTrail* trail : m_trailVisuals)
    if (trail) trail->ShowTrail(visible);
}

void ShipModel_Menu::SetLocked(bool locked) {
  Platform::MeshRenderer* renderer = m_meshRenderer.Get();
  if (!renderer) return;
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  std::shared_ptr<Platform::Material> lockedMaterial = cosmetics ? cosmetics->LockedMaterial() : nullptr;
  // Without a locked material to show, a locked ship keeps its own.
  renderer->SetSharedMaterial(locked && lockedMaterial ? lockedMaterial : m_shipMaterial);
}

void SelectedFlameMesh::Update() {
  // Only the first flame is shown. This is set again every frame, so a flame switched elsewhere is
  // put right at the next update.
  for (std::size_t i = 0; i < flames.size(); ++i)
    if (Platform::GameObject* flame = flames[i].Get()) flame->SetActive(i == 0);
}

}  // namespace SKV
