/*
 * Holds a set of slipstream effects in a resting state. On start, the components look up the
 * renderers, particle systems and ship abilities they refer to; a display reference that is
 * already set wins over its look-up. Most of the per-frame methods then write the hidden, stopped
 * or transparent state again, so whatever switches an effect on in between is overruled. The
 * components share no state with one another; the ship's slipstream is reached through the racer
 * found from the component or, for the player's look, through the ship manager.
 */
#include "game/presentation/effects/SlipstreamRetired.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV {

using Platform::Vector3;

namespace {
// Gives null both when no racer is found and when the racer has no ability, so callers can store
// the result untested.
ShipSlipstream* RootSlipstream(Platform::Component& component) {
  NetworkedShip* racer = RaceQueries::RootRacer(component);
  return racer ? racer->slipstreamAbility.Get() : nullptr;
}

// Switches off the whole object the system sits on, not just its emission. An unset reference is
// skipped.
void Hide(Platform::ParticleSystem* system) {
  if (system) system->gameObject().SetActive(false);
}

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }
}  // namespace

// --- rings ---------------------------------------------------------------------------------------

void SlipstreamRings::Start() {
  if (!ring) ring = gameObject().GetComponent<Platform::SpriteRenderer>();
  slipstream = RootSlipstream(*this);
  if (const Platform::SpriteRenderer* sprite = ring.Get()) {
    defColor = sprite->color();
    // Only the alpha is cleared: the ring keeps its tint, and Update writes this colour back every
    // frame.
    defColor.a = 0.0f;
  }
  const Vector3 local = transform().localPosition();
  // The authored x and z are kept and only the height is replaced, so start and end lie 400 units
  // apart on one vertical line.
  startPos = Vector3(local.x, kStartHeight, local.z);
  endPos = Vector3(local.x, kEndHeight, local.z);
  initScale = transform().localScale();
}

void SlipstreamRings::Update() {
  transform().SetLocalPosition(startPos);
  if (Platform::SpriteRenderer* sprite = ring.Get()) sprite->SetColor(defColor);
}

// --- the player's old look -----------------------------------------------------------------------

void SlipstreamVisuals_Olvar::Start() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr) slipstream = player->slipstreamAbility;
}

void SlipstreamVisuals_Olvar::Update() {
  // Testing the flag first means SetActive is called only on frames where something has switched
  // the object on.
  if (Platform::GameObject* shown = visuals.Get(); shown && shown->activeSelf()) shown->SetActive(false);
}

// --- wind mesh -----------------------------------------------------------------------------------

void SlipstreamWindMesh::Start() {
  if (!particle) particle = gameObject().GetComponentInChildren<Platform::ParticleSystem>(true);
  // The look-ups form a chain: the renderer is sought on the particle system's object, the
  // material comes from the renderer and the colour from the material. A missing link leaves the
  // later ones unset, and the null tests skip them.
  if (!particleSystemRenderer)
    if (Platform::ParticleSystem* system = particle.Get())
      particleSystemRenderer = system->gameObject().GetComponent<Platform::MeshRenderer>();
  if (Platform::MeshRenderer* renderer = particleSystemRenderer.Get()) m_material = renderer->material();
  if (m_material) c = m_material->GetColor("_SlipColor");
  // Both look-ups start from this component, so they must run while it still hangs under the ship;
  // the SetParent call below cuts that link.
  ship = RaceQueries::RootRacer(*this);
  slipstream = RootSlipstream(*this);
  // It once streamed in world space behind the ship.
  transform().SetParent(nullptr, true);
  if (m_material) m_material->SetFloat("_SpeedScaler", 0.0f);
}

void SlipstreamWindMesh::Update() {
  if (Platform::ParticleSystem* system = particle.Get()) system->gameObject().SetActive(false);
}

// --- on-screen particles -------------------------------------------------------------------------

void SlipstreamOnScreenParticles::Start() {
  if (!m_particleSystem) m_particleSystem = gameObject().GetComponent<Platform::ParticleSystem>();
}

void SlipstreamOnScreenParticles::LateUpdate() {
  Platform::ParticleSystem* system = m_particleSystem.Get();
  if (system && system->isPlaying()) system->Stop();
  // The camera is looked up again on any frame where the reference is empty, so one that appears
  // late is still picked up.
  if (!m_camera)
    if (Platform::Camera* main = Platform::Camera::main()) m_camera = &main->transform();
  const Platform::Transform* view = m_camera.Get();
  if (!view) return;
  const Vector3 ahead = Flat(view->forward()).normalized();
  // The offsets act in the ground plane, so the height stays the camera's. With the camera at (0,
  // 50, 0) looking along +z, a forwardOffset of 10 and an upOffset of 2 give (0, 50, 8).
  transform().SetPosition(view->position() + ahead * forwardOffset - Vector3::forward * upOffset);
  const Vector3 toCamera = Flat(view->position() - transform().position());
  // With no flat distance to the camera there is no direction to face, and the old rotation stays.
  if (toCamera.sqrMagnitude() > 0.0f) transform().SetRotation(Platform::Quaternion::LookRotation(toCamera));
}

// --- three particle looks ------------------------------------------------------------------------

void SlipstreamVisuals_Tarvo::Start() { DisableParticles(); }

void SlipstreamVisuals_Tarvo::DisableParticles() {
  Hide(m_particleSystem.Get());
  Hide(m_particleSystem_mesh2.Get());
  Hide(m_particleSystem_NoTube.Get());
}

void SlipstreamVisuals_Tarvo::UpdateVisuals(const NetworkedShip* racer, const ShipSlipstream* stream) {
  const bool isNull = stream == nullptr;
  if (isNull == wasNull) return;
  // Recorded before the racer test, so a change that arrives without a racer still counts as seen.
  // As the flag starts true, a first call without a stream does nothing.
  wasNull = isNull;
  if (!racer) return;
  Vector3 sum = Flat(racer->transform().up()) + Flat(racer->Velocity().normalized());
  if (stream) sum += Flat(stream->CurrentSlipStreamDir());
  const Vector3 target = sum.normalized();
  // A level ship at rest outside a slipstream adds up to zero, which has no direction; the up
  // vector is then left alone.
  if (target.sqrMagnitude() == 0.0f) return;
  transform().SetUp(Vector3::SmoothDamp(transform().up(), target, velocity, smoothTime, Platform::Time::deltaTime()));
}

// --- look-ups only -------------------------------------------------------------------------------

void ForceFieldSlipstream::Start() {
  NetworkedShip* racer = RaceQueries::RootRacer(*this);
  m_slipstream = racer ? racer->slipstreamAbility.Get() : nullptr;
  m_boost = racer ? racer->BoostAbility.Get() : nullptr;
}

void DebugSlipstreamParticlesDisable::Start() {
  if (!slipstreamParticles) slipstreamParticles = gameObject().GetComponent<Platform::ParticleSystem>();
}

}  // namespace SKV
