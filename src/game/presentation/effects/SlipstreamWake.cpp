/*
 * Animates three slipstream effects by easing material properties and scales toward target values.
 * The wake mesh polls its ship's slipstream ability in Step, while shared ShipSlipstream events
 * report the quick boost to it and to the rings, whose handlers ignore other ships. Awake has to
 * come first, since it finds the ship and the material and, for the wake, the base values Step
 * returns to. The wake and the boost texture advance by themselves only if Pictures::Taken() was
 * true in Awake, but their public Step can also be called directly. The rings advance in every
 * Update and stay idle until a quick boost starts their timer.
 */
#include "game/presentation/effects/SlipstreamWake.hpp"

#include <cmath>

#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {
// Property ids are looked up once: these values change every frame.
int SlipColourId() {
  static const int id = Platform::Shader::PropertyToID("_SlipColor1");
  return id;
}
int V1Id() {
  static const int id = Platform::Shader::PropertyToID("_V1");
  return id;
}
int SlipstreamOpacityId() {
  static const int id = Platform::Shader::PropertyToID("_SlipstreamOpacity");
  return id;
}
int SlipOpacityId() {
  static const int id = Platform::Shader::PropertyToID("_SlipOpacity");
  return id;
}
int OpacityId() {
  static const int id = Platform::Shader::PropertyToID("_Opacity");
  return id;
}

// Closes the fraction rate * frameTime of the gap. From 0 toward 1 at rate 6, a 0.02 s frame gives
// 0.12; a 0.2 s frame would give 1.2, which the clamp cuts to 1, so a long frame lands on the
// target instead of passing it.
float Toward(float value, float target, float rate, float frameTime) {
  return value + (target - value) * Mathf::Clamp01(rate * frameTime);
}

// Tries the top of the hierarchy first, then the parents, which covers a ship that itself hangs
// under another object. Null if neither has one.
NetworkedShip* RootRacer(Platform::Component& component) {
  Platform::Transform& root = component.transform().root();
  if (auto* racer = root.gameObject().GetComponent<NetworkedShip>()) return racer;
  return component.gameObject().GetComponentInParent<NetworkedShip>(true);
}
}  // namespace

// --- the wake mesh ------------------------------------------------------------------------------

void SlipstreamScrollingTexture::Awake() {
  if (!m_meshRenderer) m_meshRenderer = gameObject().GetComponent<Platform::MeshRenderer>();
  // Step always multiplies this saved scale, not the current one, so the scaling does not compound
  // from frame to frame.
  scaleMesh = transform().localScale();
  if (Platform::MeshRenderer* renderer = m_meshRenderer.Get()) m_material = renderer->material();
  m_ship = RootRacer(*this);
  if (NetworkedShip* racer = m_ship.Get()) {
    baseTransform = &racer->transform();
    slipstream = racer->slipstreamAbility;
  }
  if (m_material) {
    // Read before any Step has written to the material: these are the values the wake goes back to
    // after a flash.
    baseColor = m_material->GetColor("_SlipColor1");
    baseMatV1Val = m_material->GetFloat("_V1");
  }
  currentColor = baseColor;
  m_pictured = Pictures::Taken();
  // Only a picture shows the wake: without any, the frame's call alone costs.
  if (!m_pictured) WantLateUpdates(false);
}

void SlipstreamScrollingTexture::OnEnable() {
  // The callback captures this component, so the handle must be kept and removed in OnDisable;
  // otherwise the event would go on calling a component that is disabled or gone.
  m_quickBoostHandle = ShipSlipstream::OnQuickBoostedBySlipstream.Add([this](IRacer* ship) { QuickBoostFeedback(NetworkedShip::Of(ship)); });
}

void SlipstreamScrollingTexture::OnDisable() { ShipSlipstream::OnQuickBoostedBySlipstream.Remove(m_quickBoostHandle); }

void SlipstreamScrollingTexture::QuickBoostFeedback(NetworkedShip* ship) {
  // The event is raised for any ship, so the others are filtered out here. A second boost during
  // the first restarts the full time.
  if (!ship || ship != m_ship.Get()) return;
  isQuickBoostPlaying = true;
  quickBoostTimer = kQuickBoostTime;
}

void SlipstreamScrollingTexture::RemainInSlipstreamFeedback(NetworkedShip* ship, bool remains) {
  if (ship && ship == m_ship.Get()) isRemainInSlipstreamPlaying = remains;
}

Vector3 SlipstreamScrollingTexture::GetTrailDir() const {
  const Platform::Transform* base = baseTransform.Get();
  return base ? base->forward().normalized() : Vector3::forward;
}

void SlipstreamScrollingTexture::LateUpdate() {
  if (m_pictured) Step(Platform::Time::deltaTime());
}

void SlipstreamScrollingTexture::Step(float frameTime) {
  // Without an ability the three public fields keep their last values, so a caller can set them
  // itself before Step, for instance for a model that only has a base transform.
  if (const ShipSlipstream* ability = slipstream.Get()) {
    InSlipstream = ability->InSlipstream();
    ReadyToBoost = ability->ReadyToBoost();
    CurrentSlipStreamDir = ability->CurrentSlipStreamDir();
  }
  const Platform::Transform* base = baseTransform.Get();
  if (!base) return;
  if (Platform::MeshRenderer* renderer = m_meshRenderer.Get()) renderer->SetEnabled(true);
  // The half turn about y points the mesh's z axis opposite to the ship's.
  transform().SetRotation(base->rotation() * Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));

  float scaleTarget = 1.0f;
  float rate = 0.3f;
  // The ready flash takes precedence over a quick boost, whose timer counts down only in its own
  // branch and so waits while the flash lasts.
  if (ReadyToBoost) {
    // Maps the sine from -1..1 to 0..1, one pulse in about 0.63 s. Where the sine is 0, w is 0.5,
    // giving a _V1 of 0.25 and a scale target of 1.25.
    const float w = (std::sin(Platform::Time::time() * 10.0f) + 1.0f) * 0.5f;
    // The high target makes up for the slow rate: from 0, a 0.02 s frame adds 0.03, where a target
    // of 1 would add 0.006.
    opacityTarget = 5.0f;
    currentColor = flashColor.Evaluate(w);
    if (m_material) {
      m_material->SetVector(SlipColourId(), Platform::Vector4(currentColor));
      m_material->SetFloat(V1Id(), w * 0.5f);
    }
    scaleTarget = 1.0f + w * 0.5f;
    rate = 0.3f;
  } else if (isQuickBoostPlaying) {
    opacityTarget = 0.0f;
    quickBoostTimer -= frameTime;
    if (quickBoostTimer < 0.0f) isQuickBoostPlaying = false;
    scaleTarget = 1.5f;
    rate = 8.0f;
  } else {
    const Vector3 offBase(currentColor.r - baseColor.r, currentColor.g - baseColor.g, currentColor.b - baseColor.b);
    const float alphaOff = currentColor.a - baseColor.a;
    // True after a flash has changed the colour. The threshold is a squared distance, so a single
    // channel must be off by about 0.00001; once the base colour is back, the material is not
    // written again.
    if (offBase.sqrMagnitude() + alphaOff * alphaOff >= 1e-10f && m_material) {
      m_material->SetVector(SlipColourId(), Platform::Vector4(baseColor));
      m_material->SetFloat(V1Id(), baseMatV1Val);
      currentColor = baseColor;
    }
    if (!InSlipstream) {
      opacityTarget = 0.0f;
      scaleTarget = 1.1f;
      rate = 6.0f;
    } else {
      // On entering a slipstream the target jumps to 0.5, with the faster rate for that one frame.
      // It then climbs by 1 per second, so after two seconds it is about 2.5; leaving the
      // slipstream sets it back to 0.
      if (opacityTarget < 0.5f) {
        opacityTarget = 0.5f;
        rate = 1.2f;
      } else {
        rate = 0.3f;
      }
      opacityTarget += frameTime;
      scaleTarget = 1.0f;
    }
  }
  m_opacity = Toward(m_opacity, opacityTarget, rate, frameTime);
  m_scale = Toward(m_scale, scaleTarget, rate, frameTime);
  transform().SetLocalScale(scaleMesh * m_scale);

  // Facing across the wake fades it; facing against it hides it.
  const float d = Vector3::Dot(base->forward(), CurrentSlipStreamDir);
  // A d of 0 or more gives 1, -0.25 gives 0.5, and -0.5 or less gives 0. A zero slipstream
  // direction gives d = 0 and so no fade.
  const float factor = d > 0.0f ? 1.0f : Mathf::Clamp01((d + 0.5f) / 0.5f);
  // The factor goes into the stored opacity, so it builds up over frames: at 0.5 the wake loses
  // half its opacity each frame, on top of the easing.
  m_opacity *= factor;
  if (m_material) m_material->SetFloat(SlipstreamOpacityId(), m_opacity);
}

// --- the boost's scroll texture -----------------------------------------------------------------

void BoostScrollingTexture::Awake() {
  if (!m_meshRenderer) m_meshRenderer = gameObject().GetComponent<Platform::MeshRenderer>();
  if (Platform::MeshRenderer* renderer = m_meshRenderer.Get()) m_material = renderer->material();
  transform().SetLocalScale(Vector3::one);
  m_ship = RootRacer(*this);
  m_pictured = Pictures::Taken();
  if (!m_pictured) WantLateUpdates(false);
}

void BoostScrollingTexture::LateUpdate() {
  if (m_pictured) Step(Platform::Time::deltaTime());
}

void BoostScrollingTexture::Step(float frameTime) {
  if (Platform::MeshRenderer* renderer = m_meshRenderer.Get()) renderer->SetEnabled(true);
  if (const NetworkedShip* racer = m_ship.Get()) {
    const Vector3 forward = transform().forward();
    const Vector3 target = racer->transform().forward();
    // Turns a fifth of the way toward the ship's heading in a 0.02 s frame, and all the way in one
    // of 0.1 s or longer.
    transform().SetForward(Vector3::Lerp(forward, target, Mathf::Clamp01(frameTime * 10.0f)));
  }
  // The targets are fixed, so a speed or opacity set from outside dies away by itself, by 12
  // percent in a 0.02 s frame, while the scale settles at 1.5.
  m_ySpeed = Toward(m_ySpeed, 0.0f, 6.0f, frameTime);
  m_opacity = Toward(m_opacity, 0.0f, 6.0f, frameTime);
  m_scale = Toward(m_scale, 1.5f, 6.0f, frameTime);
  transform().SetLocalScale(Vector3::one * m_scale);
  if (m_material) m_material->SetFloat(SlipOpacityId(), m_opacity);
}

// --- the quick boost's rings --------------------------------------------------------------------

void SlipstreamSlipRings::Awake() {
  if (Platform::MeshRenderer* renderer = m_loopRenderer.Get()) {
    loopMatInstance = renderer->material();
    if (loopMatInstance) loopMatInstance->SetFloat("_Opacity", 0.0f);
  }
  m_ship = RootRacer(*this);
}

void SlipstreamSlipRings::OnEnable() {
  m_quickBoostHandle =
      ShipSlipstream::OnQuickBoostedBySlipstream.Add([this](IRacer* ship) { QuickBoostFeedback(NetworkedShip::Of(ship)); });
  m_remainHandle = ShipSlipstream::OnSlipstreamRemainTrigger.Add(
      [this](IRacer* ship, bool remains) { RemainInSlipstreamFeedback(NetworkedShip::Of(ship), remains); });
}

void SlipstreamSlipRings::OnDisable() {
  ShipSlipstream::OnQuickBoostedBySlipstream.Remove(m_quickBoostHandle);
  ShipSlipstream::OnSlipstreamRemainTrigger.Remove(m_remainHandle);
}

void SlipstreamSlipRings::QuickBoostFeedback(NetworkedShip* ship) {
  if (!ship || ship != m_ship.Get()) return;
  // Clears what an earlier boost left, so that Step fades the loop in from nothing. The time is
  // the wake mesh's own, which keeps the two effects equally long.
  if (loopMatInstance) loopMatInstance->SetFloat("_Opacity", 0.0f);
  isQuickBoostPlaying = true;
  quickBoostTimer = SlipstreamScrollingTexture::kQuickBoostTime;
}

void SlipstreamSlipRings::RemainInSlipstreamFeedback(NetworkedShip* ship, bool remains) {
  if (!ship || ship != m_ship.Get() || remains) return;
  EndRings();
}

void SlipstreamSlipRings::EndRings() {
  if (Platform::ParticleSystem* loop = m_loopParticles.Get()) loop->Stop();
  if (loopMatInstance) loopMatInstance->SetFloat("_Opacity", 0.0f);
  // Both the end of the timer and leaving the slipstream lead here, so a burst that is already
  // playing is not started again.
  if (Platform::ParticleSystem* end = m_endParticles.Get(); end && !end->isPlaying()) end->Play();
}

void SlipstreamSlipRings::Update() { Step(Platform::Time::deltaTime()); }

void SlipstreamSlipRings::Step(float frameTime) {
  if (!isQuickBoostPlaying) return;
  if (Platform::ParticleSystem* loop = m_loopParticles.Get(); loop && !loop->isPlaying()) loop->Play();
  // The material itself holds the fade's state: the opacity is read back, eased and written, so
  // setting it to 0 elsewhere restarts the fade.
  if (loopMatInstance)
    loopMatInstance->SetFloat(OpacityId(), Toward(loopMatInstance->GetFloat(OpacityId()), 1.0f, 5.0f, frameTime));
  quickBoostTimer -= frameTime;
  // Tested after the fade step, so the zero opacity that EndRings writes is the last value of the
  // frame.
  if (quickBoostTimer < 0.0f) {
    EndRings();
    isQuickBoostPlaying = false;
  }
}

}  // namespace SKV
