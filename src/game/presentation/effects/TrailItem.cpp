/*
 * Builds a template whose closure fills a root object with the flame, sparks, wall effects and
 * ribbon, and then adds a ShipTrail that refers to those parts. The look is copied into the
 * closure, so later changes to the caller's look do not reach the template. The two flame meshes
 * are made once and shared by every item built from it, while the materials are made anew for each
 * item. Order matters in the closure: the parts must exist before ShipTrail is wired to them, and
 * the layer is set last so that it reaches every child.
 */
#include "game/presentation/effects/TrailItem.hpp"

#include <memory>

#include "game/core/util/Utilities.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipWallParticle.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace SKV {

namespace {

// A flame's unit shape, flat on the ship's ground plane: a short nose at the booster and a
// tongue reaching back along -z. The visuals scale the flame object (length with z, width
// with x), so the shape is as long as the presentation makes the flame.
constexpr float kFlameLength = 0.4f;   // world units per unit of the flame's z scale
// Measured from the centre line, so at an x scale of 1 the flame is 0.4 wide.
constexpr float kFlameHalfWidth = 0.2f;  // per unit of its x scale
// Without this gap the two flat shapes would lie in the same plane and flicker against each other.
constexpr float kCoreLift = 0.02f;     // the core sits just over the outer flame

// Makes a kite of four points around the origin, which is where the booster sits. For a length of
// 0.4 the nose is at z = 0.06 and the tip at z = -0.4, so the whole shape is 0.46 long.
std::shared_ptr<Platform::Mesh> FlameMesh(float length, float halfWidth, float lift) {
  auto mesh = std::make_shared<Platform::Mesh>();
  mesh->SetVertices({{0.0f, lift, 0.15f * length},
                     {halfWidth, lift, 0.0f},
                     {0.0f, lift, -length},
                     {-halfWidth, lift, 0.0f}});
  // The two triangles share the edge from nose to tip and wind the same way, so both halves face
  // the same side.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

Platform::MeshRenderer& FlameShape(Platform::Transform& flame, const char* name, std::shared_ptr<Platform::Mesh> mesh) {
  Platform::GameObject& object = Platform::GameObject::Create(name, flame);
  object.AddComponent<Platform::MeshFilter>().SetSharedMesh(std::move(mesh));
  return object.AddComponent<Platform::MeshRenderer>();
}

}  // namespace

Platform::Template MakeTrailItemTemplate(TrailItemLook look) {
  const auto outerShape = FlameMesh(kFlameLength, kFlameHalfWidth, 0.0f);
  // The core reaches back 0.22 and is 0.1 wide on each side, against 0.4 and 0.2 for the outer
  // shape, so a rim of the outer flame shows around it.
  const auto innerShape = FlameMesh(kFlameLength * 0.55f, kFlameHalfWidth * 0.5f, kCoreLift);
  // The captured pointers keep the meshes alive for as long as the template can still build items.
  return Platform::Template("TrailItem", [look, outerShape, innerShape](Platform::GameObject& root) {
    Platform::GameObject& flame = Platform::GameObject::Create("Flame", root.transform());
    auto& outer = FlameShape(flame.transform(), "Outer", outerShape);
    auto& inner = FlameShape(flame.transform(), "Inner", innerShape);
    outer.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "FlameOuter"));
    inner.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, "FlameInner"));
    // Each shape has just been given its own new material, so setting the colour through the
    // shared one tints this flame alone.
    for (Platform::MeshRenderer* shape : {&outer, &inner}) shape->sharedMaterial()->SetColor("_Color", look.flameColor);
    // The sparks hang under the flame and so follow its scale and are hidden with it; the wall
    // particles hang under the root and are not affected.
    auto& sparks = Platform::GameObject::Create("Sparks", flame.transform()).AddComponent<ParticleEffect>();
    auto& wall = Platform::GameObject::Create("WallParticles", root.transform()).AddComponent<ParticleEffect>();

    Platform::GameObject& sprayObject = Platform::GameObject::Create("WallSpray", root.transform());
    auto& spray = sprayObject.AddComponent<ShipWallParticle>();
    spray.parentParticleEffect = &sprayObject.AddComponent<ParticleEffect>();
    ShipWallParticle::DynamicParticles sparksChild;
    sparksChild.particleSystem =
        &Platform::GameObject::Create("SprayChild", sprayObject.transform()).AddComponent<Platform::ParticleSystem>();
    sparksChild.changesEmission = true;
    // The output equals the input, so 0.5 gives 0.5. The scale uses the same curve and grows along
    // with the emission.
    sparksChild.emissionCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    sparksChild.changesScale = true;
    sparksChild.scaleCurve = sparksChild.emissionCurve;
    sparksChild.changesColour = true;
    // Both colour keys hold the same colour and only the alpha changes, from 1 at time 0 to 0 at
    // time 1. The boost gradient has the same form.
    sparksChild.normalColor.SetKeys({{look.flameColor, 0.0f}, {look.flameColor, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    sparksChild.boostColor.SetKeys({{look.boostFlameColor, 0.0f}, {look.boostFlameColor, 1.0f}},
                                   {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Moved in once its fields are complete; sparksChild must not be read after this.
    spray.dynamicParticles.push_back(std::move(sparksChild));

    Platform::GameObject& trailObject = Platform::GameObject::Create("Trail", root.transform());
    auto& custom = trailObject.AddComponent<CustomTrail>();
    // The ribbon gets only the normal width curve; the boost curve and both gradients go to
    // ShipTrail below.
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
