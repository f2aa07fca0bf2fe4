#include "game/presentation/effects/TrailItem.hpp"

#include <memory>

#include "game/core/util/Utilities.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipWallParticle.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace SKV {

Platform::Template MakeTrailItemTemplate(TrailItemLook look) {
  return Platform::Template("TrailItem", [look](Platform::GameObject& root) {
    Platform::GameObject& flame = Platform::GameObject::Create("Flame", root.transform());
    auto& outer = Platform::GameObject::Create("Outer", flame.transform()).AddComponent<Platform::MeshRenderer>();
    auto& inner = Platform::GameObject::Create("Inner", flame.transform()).AddComponent<Platform::MeshRenderer>();
    outer.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "FlameOuter"));
    inner.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "FlameInner"));
    auto& sparks = Platform::GameObject::Create("Sparks", flame.transform()).AddComponent<ParticleEffect>();
    auto& wall = Platform::GameObject::Create("WallParticles", root.transform()).AddComponent<ParticleEffect>();

    Platform::GameObject& sprayObject = Platform::GameObject::Create("WallSpray", root.transform());
    auto& spray = sprayObject.AddComponent<ShipWallParticle>();
    spray.parentParticleEffect = &sprayObject.AddComponent<ParticleEffect>();
    ShipWallParticle::DynamicParticles sparksChild;
    sparksChild.particleSystem =
        &Platform::GameObject::Create("SprayChild", sprayObject.transform()).AddComponent<Platform::ParticleSystem>();
    sparksChild.changesEmission = true;
    sparksChild.emissionCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    sparksChild.changesScale = true;
    sparksChild.scaleCurve = sparksChild.emissionCurve;
    sparksChild.changesColour = true;
    sparksChild.normalColor.SetKeys({{look.flameColor, 0.0f}, {look.flameColor, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    sparksChild.boostColor.SetKeys({{look.boostFlameColor, 0.0f}, {look.boostFlameColor, 1.0f}},
                                   {{1.0f, 0.0f}, {0.0f, 1.0f}});
    spray.dynamicParticles.push_back(std::move(sparksChild));

    Platform::GameObject& trailObject = Platform::GameObject::Create("Trail", root.transform());
    auto& custom = trailObject.AddComponent<CustomTrail>();
    custom.widthCurve = look.widthCurve;
    custom.material = std::make_shared<Platform::Material>(nullptr, "Trail");

    auto& trail = root.AddComponent<ShipTrail>();
    trail.flame = &flame;
    trail.flameWallSparks = &sparks;
    trail.m_smFlameOuterMeshRenderer = &outer;
    trail.m_smFlameInnerMeshRenderer = &inner;
    trail.wallParticleEffect = &wall;
    trail.newWallParticle = &spray;
    trail.trail = &custom;
    trail.flameColor_ = look.flameColor;
    trail.boostFlameColor = look.boostFlameColor;
    trail.trailGradient = look.trailGradient;
    trail.boostTrailGradient = look.boostTrailGradient;
    trail.boostTrailCurve = look.boostWidthCurve;
    // On the racers' layer with the rest of the ship.
    Utilities::SetLayerRecursive(root.transform(), RacerTemplate::kShipLayer);
  });
}

}  // namespace SKV
