/*
 * Runs the slipstream cues as separate behaviours that share only the racer lookups at the top.
 * The trail lines and the arrows keep their clocks in Step, which takes the frame time from
 * Update. Start must come before Step, since it stores the looks and offsets that the later frames
 * blend from or measure against. The flame polls the slipstream state, and the shake runs when
 * RunShipShake is called, not from its own Update.
 */
#include "game/presentation/effects/SlipstreamCues.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {
NetworkedShip* RootRacer(Platform::Component& component) {
  if (auto* racer = component.transform().root().gameObject().GetComponent<NetworkedShip>()) return racer;
  return component.gameObject().GetComponentInParent<NetworkedShip>(true);
}

// A null racer or an absent ship manager also answers false. Callers act on that answer lastingly:
// the arrows disable themselves and the shake destroys itself, so the player's ship has to be
// registered before they ask.
bool IsPlayersShip(const NetworkedShip* racer) {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return racer && ships && ships->GetPlayerShip() == racer;
}
}  // namespace

// --- trail lines ---------------------------------------------------------------------------------

void SlipstreamTrails_Visuals::Start() {
  if (!trail) trail = gameObject().GetComponent<Platform::TrailRenderer>();
  m_ship = gameObject().GetComponentInParent<NetworkedShip>(true);
  if (const NetworkedShip* racer = m_ship.Get())
    if (const BoostAbility_PlayerAssist* boost = racer->BoostAbility.Get()) boostDuration = boost->BoostDuration();
  // The line's own looks are taken before Step first changes them; they are the start of the boost
  // blend and the colours it returns to.
  if (const Platform::TrailRenderer* line = trail.Get()) {
    initialCurve = line->widthCurve();
    initialTrailGradient = line->colorGradient();
  }
  m_pictured = Pictures::Taken();
}

void SlipstreamTrails_Visuals::Update() { Step(Platform::Time::deltaTime()); }

// The result has as many keys as a. A key that b lacks blends with itself, so it keeps its colour
// or alpha and its time, apart from the brightness factor. Weights beyond 1 are clamped, which
// lets callers pass a fast-growing value.
Platform::Gradient SlipstreamTrails_Visuals::LerpGradient(const Platform::Gradient& a, const Platform::Gradient& b,
                                                         float t) const {
  t = Mathf::Clamp01(t);
  std::vector<Platform::GradientColorKey> colours = a.colorKeys();
  std::vector<Platform::GradientAlphaKey> alphas = a.alphaKeys();
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const auto& other = i < b.colorKeys().size() ? b.colorKeys()[i] : colours[i];
    colours[i].color = Platform::Color::LerpUnclamped(colours[i].color, other.color, t) * brightnessMultiplier;
    colours[i].time += (other.time - colours[i].time) * t;
  }
  for (std::size_t i = 0; i < alphas.size(); ++i) {
    const auto& other = i < b.alphaKeys().size() ? b.alphaKeys()[i] : alphas[i];
    alphas[i].alpha = (alphas[i].alpha + (other.alpha - alphas[i].alpha) * t) * brightnessMultiplier;
    alphas[i].time += (other.time - alphas[i].time) * t;
  }
  Platform::Gradient blended;
  blended.SetKeys(std::move(colours), std::move(alphas));
  return blended;
}

Platform::AnimationCurve SlipstreamTrails_Visuals::LerpCurve(const Platform::AnimationCurve& a,
                                                             const Platform::AnimationCurve& b, float t) const {
  t = Mathf::Clamp01(t);
  // Keys are paired by index, so the surplus keys of the longer curve are dropped; an empty curve
  // on either side gives an empty result.
  const int count = std::min(a.length(), b.length());
  std::vector<Platform::Keyframe> keys;
  keys.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Platform::Keyframe key = a[i];
    key.time += (b[i].time - key.time) * t;
    key.value += (b[i].value - key.value) * t;
    keys.push_back(key);
  }
  if (!keys.empty() && !BoostActive) keys.front().value *= widthMultiplier;
  return Platform::AnimationCurve(std::move(keys));
}

void SlipstreamTrails_Visuals::Step(float frameTime) {
  if (isPaused) return;
  Platform::TrailRenderer* line = trail.Get();
  NetworkedShip* racer = m_ship.Get();
  BoostActive = RaceQueries::IsBoosting(racer);
  if (racer && line) line->SetTime(2.0f);
  // Both speeds are rewritten on every step, so the header's 4 and 1, or a value set from
  // elsewhere, do not last.
  boostColorSpeed = 8.0f;
  initialColorSpeed = 0.25f;
  if (line) {
    // The blends are the lines' looks: an engine that takes no pictures keeps only the clocks.
    const float duration = boostDuration > 0.0f ? boostDuration : 1.0f;
    if (BoostActive) {
      timeToSwitch += frameTime;
      if (timeToSwitch < duration) {
        el = 0.0f;
        // With a duration of 2.5 and 0.125 s on the clock, s is 0.1: the colour weight is 0.1 * 8
        // = 0.8 and, at the default scaleUpSpeed of 2, the width weight is 0.2. The colour
        // therefore arrives well before the width.
        const float s = timeToSwitch / duration * 2.0f;
        if (m_pictured) {
          line->SetColorGradient(LerpGradient(initialTrailGradient, boostTrailGradient, s * boostColorSpeed));
          line->SetWidthCurve(LerpCurve(initialCurve, curve, s * scaleUpSpeed));
        }
      } else {
        timeToSwitch = 0.0f;
      }
    } else {
      // The blend starts from the line's present gradient, not from the boost one, so each frame
      // closes part of the remaining gap. After 1 s with a duration of 2.5 the weight is 0.2, and
      // it reaches 1 at 5 s. The boost branch sets el back to 0 so that the next fade starts
      // gently.
      el += frameTime;
      if (m_pictured)
        line->SetColorGradient(
            LerpGradient(line->colorGradient(), initialTrailGradient, el / duration * 2.0f * initialColorSpeed));
    }
  }
  if (racer && racer->slipstreamAbility) InSlipstream = RaceQueries::InSlipstream(racer);
  // The multipliers are settled after the blends, so a change shows in the next step. The width
  // eases by a share of the remaining distance: at 0.02 s a frame, 1 moves to 1.06 in the
  // slipstream. The clamp keeps a long frame from overshooting.
  brightnessMultiplier = 1.0f;
  if (BoostActive)
    widthMultiplier = 1.0f;
  else if (InSlipstream)
    widthMultiplier += (2.0f - widthMultiplier) * Mathf::Clamp01(frameTime * 3.0f);
  else
    widthMultiplier += (1.0f - widthMultiplier) * Mathf::Clamp01(frameTime * 2.0f);
}

// --- overtake arrows ----------------------------------------------------------------------------

void OvertakeIndicator::Start() {
  NetworkedShip* racer = RootRacer(*this);
  // Passing this check also proves racer is not null, which the lines below rely on.
  if (!IsPlayersShip(racer)) {
    SetEnabled(false);
    return;
  }
  if (!m_cam)
    if (Platform::Camera* camera = Platform::Camera::main()) m_cam = &camera->transform();
  slipstreamAssist = racer->slipstreamAbility;
  offsetFromParent = transform().localPosition();
}

void OvertakeIndicator::EnableOneArrow(bool left) {
  if (Platform::GameObject* arrow = leftArrow.Get()) arrow->SetActive(left);
  if (Platform::GameObject* arrow = rightArrow.Get()) arrow->SetActive(!left);
}

void OvertakeIndicator::Update() { Step(Platform::Time::deltaTime()); }

void OvertakeIndicator::Step(float frameTime) {
  const ShipSlipstream* slipstream = slipstreamAssist.Get();
  if (!slipstream || !slipstream->ReadyToBoost()) {
    if (Platform::GameObject* arrow = leftArrow.Get()) arrow->SetActive(false);
    if (Platform::GameObject* arrow = rightArrow.Get()) arrow->SetActive(false);
    // Clearing the clock makes the next display begin with the left arrow.
    timeCounter = 0.0f;
    return;
  }
  if (const Platform::Transform* camera = m_cam.Get()) {
    transform().SetRotation(Platform::Quaternion::LookRotation(-camera->forward(), camera->up()));
    if (const Platform::Transform* parent = transform().parent()) {
      // Only the length of the starting offset is kept: the arrows sit that far from the parent,
      // on the side toward the camera, wherever the camera goes.
      const Vector3 toCamera = (camera->position() - parent->position()).normalized();
      transform().SetPosition(parent->position() + toCamera * offsetFromParent.magnitude());
    }
  }
  // The quotient's parity picks the side: below 0.35 s it is 0 and shows left, up to 0.7 s it is 1
  // and shows right, and at 0.8 s it is 2 and shows left again.
  EnableOneArrow(static_cast<int>(std::floor(timeCounter / timeToSwitch)) % 2 == 0);
  timeCounter += frameTime;
}

// --- ongoing flame, shader position, shake --------------------------------------------------------

void SlipstreamVisuals_OngoingFlame::Update() {
  if (!ship) ship = gameObject().GetComponentInParent<NetworkedShip>(true);
  Platform::ParticleSystem* system = flame.Get();
  if (!system) return;
  if (RaceQueries::InSlipstream(ship.Get())) {
    // Play and Stop are sent only when the state has to change, so a running flame is not started
    // afresh each frame.
    if (!system->isPlaying()) system->Play();
  } else if (system->isPlaying()) {
    system->Stop();
  }
}

void SetShaderVariables::Awake() {
  m_pictured = Pictures::Taken();
  if (!m_pictured) WantUpdates(false);
}

void SetShaderVariables::Update() {
  if (!m_pictured) return;
  // This is a global shader value, so with several of these components active the last one to
  // update sets it.
  static const int id = Platform::Shader::PropertyToID("PlayerPos");
  const Vector3 p = transform().position();
  Platform::Shader::SetGlobalVector(id, Platform::Vector4(p.x, p.y, p.z, 0.0f));
}

void SlipstreamShipShake::Update() {
  if (!networkedShip) networkedShip = RootRacer(*this);
  if (!IsPlayersShip(networkedShip.Get())) Destroy(this);
}

void SlipstreamShipShake::UpdateShipShake() {
  const NetworkedShip* racer = networkedShip.Get();
  const ShipSlipstream* slipstream = racer ? racer->slipstreamAbility.Get() : nullptr;
  const float p = slipstream ? Mathf::Clamp01(slipstream->DurationPercent()) : 0.0f;
  // The shake starts wide and quick and tightens as p grows: p = 0 gives 2 units every 0.01 s, p =
  // 0.5 gives 1.05 every 0.02 s, and p = 1 gives 0.1 every 0.03 s. Without a slipstream ability p
  // stays 0.
  shipShakeAmplitude = 2.0f - 1.9f * p;
  shipShakeRate = 0.01f + 0.02f * p;
}

void SlipstreamShipShake::RunShipShake() {
  if (!networkedShip) networkedShip = RootRacer(*this);
  // The rest position is read once, before the first offset is applied. Reading it again later
  // would take a shaken position as rest and let the model drift.
  if (!m_meshFound) {
    if (!m_shipMesh)
      if (const NetworkedShip* racer = networkedShip.Get())
        if (const IShipVisuals* visuals = racer->chosenVisual.Get()) m_shipMesh = visuals->shipMesh;
    if (Platform::GameObject* mesh = m_shipMesh.Get()) {
      m_shipMeshLocalInitialPos = mesh->transform().localPosition();
      m_meshFound = true;
    }
  }
  UpdateShipShake();
  Platform::GameObject* mesh = m_shipMesh.Get();
  if (!mesh) return;
  shipShakeTimer += Platform::Time::deltaTime();
  // At most one new offset is applied per call, and the time beyond the step is dropped, so frames
  // longer than the step shake once each.
  if (shipShakeTimer < shipShakeRate) return;
  shipShakeTimer = 0.0f;
  const float a = shipShakeAmplitude;
  mesh->transform().SetLocalPosition(m_shipMeshLocalInitialPos + Vector3(Platform::Random::Range(-a, a),
                                                                         Platform::Random::Range(-a, a),
                                                                         Platform::Random::Range(-a, a)));
}

}  // namespace SKV
