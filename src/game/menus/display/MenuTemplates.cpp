/*
 * Builds menu models in code instead of loading them. Each template function returns a name and a
 * builder that fills an empty root with renderers, the menu component and the child transforms
 * that component points to. The touch area function instead works on an existing stand, giving it
 * the collider that its drag test compares ray hits with.
 */
#include "game/menus/display/MenuTemplates.hpp"

#include <memory>

#include "game/presentation/characters/MenuCharacter.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/presentation/effects/ShipModel_Menu.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/Renderer.hpp"

namespace SKV {

using Platform::GameObject;
using Platform::Vector3;

namespace {

constexpr float kFlamePointScale = 0.02f;
constexpr Platform::Color kHullColour{0.72f, 0.78f, 0.88f, 1.0f};

// The menu ship's hull as the pictures show it: a flat dart pointing along +z, as the race's
// pictures draw the racers.
std::shared_ptr<Platform::Mesh> HullMesh() {
  auto mesh = std::make_shared<Platform::Mesh>();
  // Nose, right rear corner, the notch between the thrusters, left rear corner.
  mesh->SetVertices({{0.0f, 0.2f, 1.6f}, {0.9f, 0.2f, -1.2f}, {0.0f, 0.2f, -0.6f}, {-0.9f, 0.2f, -1.2f}});
  // The two triangles meet along the line from nose to notch. Splitting the outline between the
  // rear corners instead would fill in the notch.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

}  // namespace

Platform::Template MakeMenuShipTemplate() {
  // The hull is made once and captured, so ships from this template share one mesh.
  return Platform::Template("MenuShip", [hull = HullMesh()](GameObject& root) {
    root.AddComponent<Platform::MeshFilter>().SetSharedMesh(hull);
    auto& body = root.AddComponent<Platform::MeshRenderer>();
    // Made inside the builder, so each ship has its own material and recolouring one leaves the
    // others alone.
    auto paint = std::make_shared<Platform::Material>(nullptr, "MenuShipBody");
    paint->SetColor(kHullColour);
    body.SetSharedMaterial(std::move(paint));
    auto& ship = root.AddComponent<ShipModel_Menu>();
    ship.m_meshRenderer = &body;
    GameObject& seat = GameObject::Create("CharacterPosition", root.transform());
    seat.transform().SetLocalPosition(Vector3(0.0f, 0.4f, 0.2f));
    ship.m_characterPosition = &seat.transform();
    ship.m_leftIK = &GameObject::Create("LeftHandTarget", root.transform()).transform();
    ship.m_rightIK = &GameObject::Create("RightHandTarget", root.transform()).transform();
    for (float side : {-1.0f, 1.0f}) {
      // Left comes first, so index 0 of the flame points is at x = -0.6 and index 1 at x = 0.6,
      // both just ahead of the hull's rear corners at z = -1.2.
      GameObject& point = GameObject::Create(side < 0.0f ? "FlamePointLeft" : "FlamePointRight", root.transform());
      point.transform().SetLocalPosition(Vector3(0.6f * side, 0.0f, -1.1f));
      // A trail mounted here takes the race ship's flame scale; the menu ship is that much smaller.
      point.transform().SetLocalScale(Vector3(kFlamePointScale, kFlamePointScale, kFlamePointScale));
      ship.m_flamePoints.push_back(&point.transform());
    }
  });
}

Platform::Template MakeMenuPilotTemplate(CharacterItem::CHARACTER character) {
  // The character affects only the template's name; the builder captures nothing and makes the
  // same figure for each.
  return Platform::Template("MenuPilot_" + Platform::EnumName(character), [](GameObject& root) {
    auto& body = root.AddComponent<Platform::SkinnedMeshRenderer>();
    body.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "MenuPilotBody"));
    auto& figure = root.AddComponent<MenuCharacter>();
    figure.mesh = &body;
  });
}

Platform::GameObject& AddStandTouchArea(SpinningModel& stand, Platform::GameObject& parent) {
  Platform::GameObject& touch = Platform::GameObject::Create("SpinTouchArea", parent.transform());
  // Set in world space, because the parent need not be the stand. The area keeps this place
  // relative to its parent and does not follow the stand if that moves on its own.
  touch.transform().SetPosition(stand.transform().position());
  auto& area = touch.AddComponent<Platform::BoxCollider>();
  area.SetSize(kStandTouchArea);
  // Raised by half its height, so the box rests on the stand's origin: a height of 2 gives a
  // centre at 1 and a span from 0 to 2.
  area.SetCenter({0.0f, kStandTouchArea.y * 0.5f, 0.0f});
  stand.colliderRaycastTarget = &area;
  return touch;
}

}  // namespace SKV
