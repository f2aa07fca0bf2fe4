#include "game/presentation/props/TrackSceneryBuilder.hpp"

#include <array>
#include <memory>
#include <string_view>

#include "game/presentation/props/ColliderMeshReference.hpp"
#include "game/presentation/props/LevelScientist.hpp"
#include "game/presentation/props/SmallProps.hpp"
#include "game/presentation/props/TriggerZone.hpp"
#include "game/race/zones/BoostZoneFlash.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "game/track/props/TrackPropBuilder.hpp"
#include "game/track/props/TrackProps.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/Renderer.hpp"

namespace SKV {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;

// A block of unit size standing on its foot: the sides of a unit square, one unit high.
std::shared_ptr<Platform::Mesh> UnitBlock() {
  const std::array<Platform::Vector2, 4> square = {
      Platform::Vector2{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  return std::make_shared<Platform::Mesh>(Platform::Mesh::ExtrudePolyline(square, 1.0f, true));
}

// The visible block of a piece, sized as the asset says, in the piece's colour.
GameObject& Block(GameObject& piece, Vector3 size, Color colour, const std::shared_ptr<Platform::Mesh>& mesh) {
  GameObject& block = GameObject::Create("Block", piece.transform());
  block.transform().SetLocalScale(size);
  block.AddComponent<Platform::MeshFilter>().SetSharedMesh(mesh);
  auto& renderer = block.AddComponent<Platform::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "Scenery"));
  renderer.sharedMaterial()->SetColor("_Color", colour);
  return block;
}

void AddScientist(GameObject& piece, const TrackScenery& scenery) {
  auto& animator = piece.AddComponent<Platform::Animator>();
  for (const char* state : {"Idle", "Walk", "Panic", "Cheer"}) animator.AddState({state, 1.0f});
  auto& scientist = piece.AddComponent<LevelScientist>();
  scientist.m_animator = &animator;
  scientist.m_walkPoints = scenery.walkPoints;
  scientist.m_defaultState = scenery.walkPoints.size() >= 2 ? LevelScientist::SCIENTIST_STATE::Walk
                                                            : LevelScientist::SCIENTIST_STATE::Idle;
  scientist.m_reactRange = scenery.range;
  scientist.m_canCheer = scenery.canCheer;
  scientist.m_canPanic = !scenery.canCheer;
}

// The pad's plate on the floor of its zone, a little above the road so it is seen on it.
std::shared_ptr<Platform::Mesh> PadPlate(Vector3 size) {
  constexpr float kAboveRoad = 0.05f;
  const float x = size.x / 2, z = size.z / 2, y = -size.y / 2 + kAboveRoad;
  auto plate = std::make_shared<Platform::Mesh>();
  plate->SetVertices({{-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}});
  plate->SetTriangles({0, 1, 2, 0, 2, 3});
  return plate;
}

std::shared_ptr<Platform::Material> PadMaterial(const char* name, Color colour) {
  auto material = std::make_shared<Platform::Material>(nullptr, name);
  material->SetColor("_Color", colour);
  return material;
}

}  // namespace

void BuildZoneMesh(GameObject& zone, const TrackZone& asset) {
  zone.AddComponent<Platform::MeshFilter>().SetSharedMesh(PadPlate(asset.size));
  // A track mesh's renderer, a material for each part: the plate, its rim and, in the
  // flash's slot, the glow whose colour the flash drives.
  auto& renderer = zone.AddComponent<Platform::Renderer>();
  auto glow = PadMaterial("BoostPadGlow", Color(0.15f, 0.85f, 1.0f, 1.0f));
  glow->SetColor(BoostZoneFlash::kColourProperty, Color(0.15f, 0.85f, 1.0f, 1.0f));
  renderer.SetSharedMaterials({PadMaterial("BoostPad", Color(0.10f, 0.45f, 0.85f, 1.0f)),
                               PadMaterial("BoostPadRim", Color(0.90f, 0.90f, 0.95f, 1.0f)), std::move(glow)});
  static_assert(BoostZoneFlash::kMaterialSlot == 2, "the glow is the pad's third material");
  // After the renderer: it takes the materials the pad starts with when it wakes.
  zone.AddComponent<ColliderMeshReference>();
}

void BuildTrackScenery(const TrackScenery& scenery, Platform::Transform& parent) {
  const std::shared_ptr<Platform::Mesh> block = UnitBlock();
  GameObject& piece = GameObject::Create(scenery.name.empty() ? scenery.kind : scenery.name, parent);
  piece.SetActive(false);
  piece.transform().SetPositionAndRotation(scenery.position, Platform::Quaternion::Euler(0.0f, scenery.yaw, 0.0f));
  const std::string_view kind = scenery.kind;
  if (kind == "Spinner") {
    Block(piece, scenery.size, Color(0.55f, 0.60f, 0.70f, 1.0f), block);
    auto& spinner = piece.AddComponent<Spinner>();
    spinner.speed = scenery.speed;
  } else if (kind == "Mover") {
    Block(piece, scenery.size, Color(0.45f, 0.65f, 0.55f, 1.0f), block);
    auto& mover = piece.AddComponent<Mover>();
    mover.displacement = scenery.displacement;
    mover.time = scenery.period;
  } else if (kind == "SecurityCamera") {
    Block(piece, scenery.size, Color(0.25f, 0.25f, 0.30f, 1.0f), block);
    piece.AddComponent<SecurityCamera>();
  } else if (kind == "Scientist") {
    Block(piece, scenery.size, Color(0.95f, 0.95f, 0.95f, 1.0f), block);
    AddScientist(piece, scenery);
  } else if (kind == "TriggerZone") {
    // The gate stands while no racer is near and opens, hidden, while one is.
    auto& zone = piece.AddComponent<TriggerZone>();
    zone.obj = &Block(piece, scenery.size, Color(0.85f, 0.55f, 0.20f, 1.0f), block);
    zone.distance = scenery.range;
  }
  piece.SetActive(true);
}

// The scenery is built into every device's track as it is loaded.
void RegisterTrackScenery() {
  TrackPropBuilder::SetSceneryBuilder(&BuildTrackScenery);
  TrackBuilder::SetZoneMeshBuilder(&BuildZoneMesh);
}

}  // namespace SKV
