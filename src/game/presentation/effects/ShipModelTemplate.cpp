#include "game/presentation/effects/ShipModelTemplate.hpp"

#include <memory>

#include "game/core/util/Utilities.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace SKV {

namespace {
// Behind the ship's capsule, left and right of its centre line.
constexpr float kAnchorSide = 0.25f;
constexpr float kAnchorBack = -1.0f;
}  // namespace

Platform::Template MakeShipModelTemplate() {
  return Platform::Template("ShipModel", [](Platform::GameObject& root) {
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    Platform::GameObject& body = Platform::GameObject::Create("Body", root.transform());
    auto& renderer = body.AddComponent<Platform::MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "ShipBody"));
    auto& visuals = root.AddComponent<ShipVisuals>();
    visuals.m_shipMeshRenderer = &renderer;
    visuals.shipMesh = &body;
    visuals.CharacterPosition = &Platform::GameObject::Create("Seat", body.transform());
    for (float side : {-kAnchorSide, kAnchorSide}) {
      Platform::GameObject& anchor = Platform::GameObject::Create("TrailAnchor", root.transform());
      anchor.transform().SetLocalPosition({side, 0.0f, kAnchorBack});
      visuals.shipTrailPositions.push_back(&anchor.transform());
    }
    // Every part on the racers' layer, as the ship's: a camera that hides the racers hides
    // their bodies, flames and trails alike.
    Utilities::SetLayerRecursive(root.transform(), RacerTemplate::kShipLayer);
    root.SetActive(wasActive);
  });
}

}  // namespace SKV
