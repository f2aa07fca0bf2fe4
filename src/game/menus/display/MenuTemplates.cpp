#include "game/menus/display/MenuTemplates.hpp"

#include <memory>

#include "game/presentation/characters/MenuCharacter.hpp"
#include "game/presentation/effects/ShipModel_Menu.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/Renderer.hpp"

namespace SKV {

using Platform::GameObject;
using Platform::Vector3;

Platform::Template MakeMenuShipTemplate() {
  return Platform::Template("MenuShip", [](GameObject& root) {
    auto& body = root.AddComponent<Platform::MeshRenderer>();
    body.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "MenuShipBody"));
    auto& ship = root.AddComponent<ShipModel_Menu>();
    ship.m_meshRenderer = &body;
    GameObject& seat = GameObject::Create("CharacterPosition", root.transform());
    seat.transform().SetLocalPosition(Vector3(0.0f, 0.4f, 0.2f));
    ship.m_characterPosition = &seat.transform();
    ship.m_leftIK = &GameObject::Create("LeftHandTarget", root.transform()).transform();
    ship.m_rightIK = &GameObject::Create("RightHandTarget", root.transform()).transform();
    for (float side : {-1.0f, 1.0f}) {
      GameObject& point = GameObject::Create(side < 0.0f ? "FlamePointLeft" : "FlamePointRight", root.transform());
      point.transform().SetLocalPosition(Vector3(0.6f * side, 0.0f, -1.1f));
      ship.m_flamePoints.push_back(&point.transform());
    }
  });
}

Platform::Template MakeMenuPilotTemplate(CharacterItem::CHARACTER character) {
  return Platform::Template("MenuPilot_" + Platform::EnumName(character), [](GameObject& root) {
    auto& body = root.AddComponent<Platform::SkinnedMeshRenderer>();
    body.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "MenuPilotBody"));
    auto& figure = root.AddComponent<MenuCharacter>();
    figure.mesh = &body;
  });
}

}  // namespace SKV
