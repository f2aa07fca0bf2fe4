#include "game/presentation/effects/ShipModelTemplate.hpp"

#include <memory>

#include "game/core/util/Utilities.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/presentation/effects/SlipstreamCues.hpp"
#include "game/presentation/effects/SlipstreamWake.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/TrailRenderer.hpp"

namespace SKV {

namespace {
// Behind the ship's capsule, left and right of its centre line.
constexpr float kAnchorSide = 0.25f;
constexpr float kAnchorBack = -1.0f;
// The flames' shake, in world units per unit of flame size: the model is at world scale, so
// a jitter of a few hundredths keeps the flames on their boosters.
constexpr float kFlameShake = 0.02f;
constexpr float kBoostFlameShake = 0.015f;
// The slipstream wake and the arrows sit behind and ahead of the ship.
constexpr float kWakeBack = -2.0f;
constexpr float kArrowsAhead = 2.5f;

Platform::GameObject& Part(const char* name, Platform::Transform& parent, Platform::Vector3 at = {}) {
  Platform::GameObject& object = Platform::GameObject::Create(name, parent);
  object.transform().SetLocalPosition(at);
  return object;
}

Platform::MeshRenderer& Surface(Platform::GameObject& object, const char* material) {
  auto& renderer = object.AddComponent<Platform::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, material));
  return renderer;
}

// The slipstream and boost looks of the model: the wake that fades in behind a ship riding
// another's slipstream, the boost's scroll texture, the quick boost's rings, the tinted speed
// lines, the arrows before the player's camera, the ongoing flame, the player's position for
// the shaders and the shake while the slipstream boost charges.
void AddSlipstreamParts(Platform::GameObject& root, Platform::GameObject& body) {
  Platform::GameObject& wakeObject = Part("SlipstreamWake", root.transform(), {0.0f, 0.0f, kWakeBack});
  Platform::MeshRenderer& wakeSurface = Surface(wakeObject, "SlipstreamWake");
  wakeSurface.sharedMaterial()->SetColor("_SlipColor1", Platform::Color(0.3f, 0.8f, 1.0f, 1.0f));
  auto& wake = wakeObject.AddComponent<SlipstreamScrollingTexture>();
  wake.m_meshRenderer = &wakeSurface;
  wake.flashColor.SetKeys({{Platform::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f}, {Platform::Color(0.3f, 0.8f, 1.0f, 1.0f), 1.0f}},
                          {{1.0f, 0.0f}, {1.0f, 1.0f}});

  Platform::GameObject& boostObject = Part("BoostScroll", root.transform(), {0.0f, 0.0f, kWakeBack});
  boostObject.AddComponent<BoostScrollingTexture>().m_meshRenderer = &Surface(boostObject, "BoostScroll");

  Platform::GameObject& ringsObject = Part("SlipRings", root.transform());
  auto& rings = ringsObject.AddComponent<SlipstreamSlipRings>();
  rings.m_loopParticles = &Part("Loop", ringsObject.transform()).AddComponent<Platform::ParticleSystem>();
  rings.m_endParticles = &Part("End", ringsObject.transform()).AddComponent<Platform::ParticleSystem>();
  rings.m_loopRenderer = &Surface(rings.m_loopParticles->gameObject(), "SlipRings");

  Platform::GameObject& linesObject = Part("SpeedLines", root.transform(), {0.0f, 0.0f, kAnchorBack});
  auto& lines = linesObject.AddComponent<SlipstreamTrails_Visuals>();
  lines.trail = &linesObject.AddComponent<Platform::TrailRenderer>();

  Platform::GameObject& arrowsObject = Part("OvertakeArrows", root.transform(), {0.0f, 0.0f, kArrowsAhead});
  auto& arrows = arrowsObject.AddComponent<OvertakeIndicator>();
  arrows.leftArrow = &Part("LeftArrow", arrowsObject.transform());
  arrows.rightArrow = &Part("RightArrow", arrowsObject.transform());

  Platform::GameObject& flameObject = Part("OngoingFlame", root.transform(), {0.0f, 0.0f, kAnchorBack});
  flameObject.AddComponent<SlipstreamVisuals_OngoingFlame>().flame = &flameObject.AddComponent<Platform::ParticleSystem>();

  root.AddComponent<SetShaderVariables>();
  root.AddComponent<SlipstreamShipShake>().m_shipMesh = &body;
}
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
    visuals.flameShakeFactor = kFlameShake;
    visuals.boostFlameShakeFactor = kBoostFlameShake;
    for (float side : {-kAnchorSide, kAnchorSide}) {
      Platform::GameObject& anchor = Platform::GameObject::Create("TrailAnchor", root.transform());
      anchor.transform().SetLocalPosition({side, 0.0f, kAnchorBack});
      visuals.shipTrailPositions.push_back(&anchor.transform());
    }
    AddSlipstreamParts(root, body);
    // Every part on the racers' layer, as the ship's: a camera that hides the racers hides
    // their bodies, flames and trails alike.
    Utilities::SetLayerRecursive(root.transform(), RacerTemplate::kShipLayer);
    root.SetActive(wasActive);
  });
}

}  // namespace SKV
