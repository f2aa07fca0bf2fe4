/*
 * Polls the bound boost every frame and turns its state into segment fills, glow, particles and
 * bounce. Update does nothing until FindBoostAbility has bound a boost; after that it either
 * drains one segment while a boost runs, or settles a boost that has just ended and fills the next
 * segment from the charge. fullBars records which segments are full, and two cursors move over the
 * segments: currentFill is the one being filled, currentEmpty the one a boost drains.
 * ChargeCompleted and BoostEnded move these cursors and keep totalCharges in step.
 */
#include "game/ui/hud/BoostButton.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/ui/framework/UIAnimations.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "game/ui/framework/Smoothing.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

namespace {

using UI::Approach;

Platform::EngineLocal<Platform::Ref<BoostButton>> s_instance;

}  // namespace

BoostButton* BoostButton::Instance() {
  Platform::Ref<BoostButton>* instance = s_instance.Find();
  return instance ? instance->Get() : nullptr;
}

void BoostButton::Start() {
  Platform::Ref<BoostButton>& instance = s_instance.Get();
  // A later button leaves the first one registered, so Instance keeps its answer while that one
  // lives.
  if (!instance) instance = this;
  fullBars.assign(boostSegmentMasks.size(), false);
  // Taken before a pulse has changed the scale: UpdateGlow adds its growth to this value, and a
  // scale read in mid-pulse would make the glow grow for good.
  if (Platform::UI::Image* glow = chargeGlow.Get()) m_glowStartScale = glow->transform().localScale();
  if (Platform::UI::Image* glow = m_chargeGlow.Get()) {
    // A copy of its own, so the glow belongs to this button.
    auto copy = std::make_shared<Platform::Material>(*glow->material());
    // Equals the starting m_glowMaterialValue, so the first UpdateGlow continues from here without
    // a jump.
    copy->SetFloat(m_chargeGlowMatName, 1.0f);
    glow->SetMaterial(copy);
  }
}

void BoostButton::OnDestroy() {
  // A button that does not hold the slot must not clear it for the one that does.
  if (Platform::Ref<BoostButton>* instance = s_instance.Find(); instance && instance->Get() == this) instance->Reset();
}

void BoostButton::FindBoostAbility(BoostAbility_PlayerAssist& boost) {
  if (!boostAbility) boostAbility = &boost;
  ResetValues();
}

// With totalCharges back at 0, Charge finds more whole charges than counted and completes them
// anew, one per frame.
void BoostButton::ResetValues() {
  currentFill = 0;
  currentEmpty = 0;
  totalCharges = 0;
  for (auto& mask : boostSegmentMasks)
    if (mask) mask->SetFillAmount(0.0f);
  for (auto& full : boostSegmentFullImages)
    if (full) full->SetEnabled(false);
  for (auto& segment : boostSegmentImages)
    if (segment) segment->SetColor(normalColor);
}

// A negative segment becomes a huge index in the cast, so it falls back to 0 just like one past
// the end.
float BoostButton::MaskMin(int segment) const {
  const auto i = static_cast<std::size_t>(segment);
  return i < maskPercentMin.size() ? maskPercentMin[i] : 0.0f;
}
// With neither limit given both ends are 0, and the segment's mask stays empty at every charge.
float BoostButton::MaskMax(int segment) const {
  const auto i = static_cast<std::size_t>(segment);
  return i < maskPercentMax.size() ? maskPercentMax[i] : 0.0f;
}

Platform::UI::Image* BoostButton::At(const std::vector<Platform::Ref<Platform::UI::Image>>& images, int index) const {
  // The sign is tested before the cast; callers get null for a bad index and for an empty
  // reference alike, so one test covers both.
  return index >= 0 && static_cast<std::size_t>(index) < images.size() ? images[static_cast<std::size_t>(index)].Get()
                                                                        : nullptr;
}

void BoostButton::Update() {
  BoostAbility_PlayerAssist* boost = boostAbility.Get();
  if (!boost) return;
  const float dt = Platform::Time::deltaTime();
  const bool active = boost->BoostActive();

  if (Platform::UI::CanvasGroup* overlay = overlayGroup.Get()) {
    // The overlay fades in while a charge is ready to use, and out with none ready or while a
    // boost runs.
    const float target = totalCharges < 1 || active ? 0.0f : 1.0f;
    if (overlay->alpha() != target) overlay->SetAlpha(Approach(overlay->alpha(), target, 5.0f, dt));
  }
  UpdateGlow(dt);

  if (active) {
    // Remembers the running boost, so that the first frame after it calls BoostEnded exactly once.
    chargeActive = true;
    // Maps the unspent part onto the mask's visible range: with limits 0.1 and 0.9 and a quarter
    // used, the fill is 0.1 + 0.8 * 0.75 = 0.7.
    if (Platform::UI::Image* mask = At(boostSegmentMasks, currentEmpty))
      mask->SetFillAmount(MaskMin(currentEmpty) + (MaskMax(currentEmpty) - MaskMin(currentEmpty)) *
                                                      (1.0f - boost->BoostUsePercent()));
    if (Platform::UI::Image* charge = At(chargeImages, currentFill); charge && charge->enabled())
      charge->SetEnabled(false);
    return;
  }
  // Must come before Charge, which compares the whole charges held with totalCharges: a spent
  // charge still counted there would delay the next completion.
  if (chargeActive) BoostEnded();
  UpdateElectricity();
  Charge(dt);
}

void BoostButton::UpdateGlow(float dt) {
  const BoostAbility_PlayerAssist& boost = *boostAbility;
  const bool active = boost.BoostActive();
  if (Platform::UI::Image* glow = chargeGlow.Get()) {
    Platform::Color colour = glow->color();
    // Two ready charges at the default glowAlpha give 50 * 2 / 255, an alpha of about 0.39.
    colour.a = Approach(colour.a, glowAlpha * static_cast<float>(totalCharges) / 255.0f, 5.0f, dt);
    glow->SetColor(colour);
  }

  const NetworkedShip* racer = NetworkedShip::Of(boost.NetworkedShipOf());
  const Ship* ship = racer ? racer->shipControl.Get() : nullptr;
  const ShipZoneCollision* zone = ship ? ship->m_zoneCollision.Get() : nullptr;
  // The material fades to 0 while the zone timer runs and back to 1 afterwards; a missing racer,
  // ship or zone counts as 1. At 2 per second the full way takes half a second.
  const float target = zone && zone->exitChargeZoneTimer > 0.0f ? 0.0f : 1.0f;
  if (!Platform::Mathf::Approximately(target, m_glowMaterialTarget)) m_glowMaterialTarget = target;
  m_glowMaterialValue = Platform::Mathf::MoveTowards(m_glowMaterialValue, m_glowMaterialTarget, 2.0f * dt);
  if (Platform::UI::Image* glow = m_chargeGlow.Get()) glow->material()->SetFloat(m_chargeGlowMatName, m_glowMaterialValue);

  // Both the start and the end of a boost restart the wave, so a pulse begins at its lowest point
  // and not somewhere in the middle.
  if (active != m_boostWasActive) m_pulseTimer = 0.0f;
  m_boostWasActive = active;
  m_pulseTimer += dt;
  Platform::Vector3 targetScale = m_glowStartScale;
  if (!active) {
    // Stays 0 for counts other than 1 and 2, which leaves the glow at its starting scale.
    float frequency = 0.0f, growth = 0.0f;
    if (totalCharges == 2) {
      frequency = m_chargeGlowPulseFrequencyRange.second;
      growth = m_chargeGlowPulseScaleRange.second;
    } else if (totalCharges == 1) {
      frequency = m_chargeGlowPulseFrequencyRange.first;
      growth = m_chargeGlowPulseScaleRange.first;
    }
    // The shift by a quarter turn makes the wave start at 0: at time 0 the sine is -1 and c is 0.
    // With one charge at 3 radians per second, c first reaches 1 after about 1.05 seconds.
    const float c = Platform::Mathf::Clamp01(
        0.5f * std::sin(m_pulseTimer * frequency - std::numbers::pi_v<float> / 2.0f) + 0.5f);
    targetScale += Platform::Vector3(growth * c, growth * c, growth * c);
  }
  if (Platform::UI::Image* glow = chargeGlow.Get()) {
    const Platform::Vector3 scale = glow->transform().localScale();
    // The clamp keeps a long frame from overshooting: 5 * 0.3 would be 1.5, which stops at 1 and
    // lands on the target.
    glow->transform().SetLocalScale(scale + (targetScale - scale) * Platform::Mathf::Clamp01(m_chargeGlowPulseLerpSpeed * dt));
  }
}

// Takes the drained segment out of the full ones and picks the next to drain. With both of two
// segments full and segment 1 just spent, totalCharges falls to 1, currentFill stays 1 and
// currentEmpty becomes 0.
void BoostButton::BoostEnded() {
  chargeActive = false;
  --totalCharges;
  if (currentEmpty >= 0 && static_cast<std::size_t>(currentEmpty) < fullBars.size())
    fullBars[static_cast<std::size_t>(currentEmpty)] = false;
  if (Platform::UI::Image* full = At(boostSegmentFullImages, currentEmpty)) full->SetEnabled(false);
  // The fill cursor moves only if it stands on a full segment; a partly filled one keeps the
  // cursor and its progress.
  if (currentFill != currentEmpty && currentFill >= 0 && static_cast<std::size_t>(currentFill) < fullBars.size() &&
      fullBars[static_cast<std::size_t>(currentFill)])
    currentFill = currentEmpty;
  // Searched after the spent segment is cleared, or it could be found again. With no full segment
  // left, currentEmpty stays where it is.
  const int lowestFull = LowestIndex(true);
  if (lowestFull >= 0) currentEmpty = lowestFull;
}

int BoostButton::LowestIndex(bool full) const {
  for (std::size_t i = 0; i < fullBars.size(); ++i)
    if (fullBars[i] == full) return static_cast<int>(i);
  return -1;
}

// Shows the part of the charge beyond the last whole one in the segment at currentFill, and
// reports a newly reached whole charge.
void BoostButton::Charge(float dt) {
  const BoostAbility_PlayerAssist& boost = *boostAbility;
  const float size = boost.BoostAmount();
  const float charge = boost.BoostCharge();
  const auto segments = static_cast<float>(boostSegmentMasks.size());
  if (charge < size * segments) {
    // With a size of 50 and a charge of 70, the remainder is 20 / 50 = 0.4. The guard keeps a size
    // of 0 out of fmod and the division.
    const float remainder = size > 0.0f ? std::fmod(charge, size) / size : 0.0f;
    if (Platform::UI::Image* mask = At(boostSegmentMasks, currentFill)) {
      const float target = MaskMin(currentFill) + remainder * (MaskMax(currentFill) - MaskMin(currentFill));
      mask->SetFillAmount(Approach(mask->fillAmount(), target, 15.0f, dt));
    }
    if (Platform::UI::Image* segment = At(boostSegmentImages, currentFill)) segment->SetColor(chargingColor);
  } else if (Platform::UI::Image* segment = At(boostSegmentImages, currentFill)) {
    segment->SetColor(normalColor);
  }
  // Completes at most one charge per frame: a jump from 0 to two whole charges takes two frames,
  // each filling its own segment.
  if (size > 0.0f && static_cast<int>(std::floor(charge / size)) > totalCharges) ChargeCompleted();
}

void BoostButton::ChargeCompleted() {
  if (Platform::UI::Image* charge = At(chargeImages, currentFill); charge && charge->enabled()) charge->SetEnabled(false);
  if (Platform::ParticleSystem* particles = m_boostUIParticle.Get()) particles->Stop();
  ++totalCharges;
  // Set outright, because the smoothed fill still trails and the remainder starts again near 0
  // once the charge is whole.
  if (Platform::UI::Image* mask = At(boostSegmentMasks, currentFill)) mask->SetFillAmount(MaskMax(currentFill));
  if (Platform::UI::Image* full = At(boostSegmentFullImages, currentFill)) full->SetEnabled(true);
  if (currentFill >= 0 && static_cast<std::size_t>(currentFill) < fullBars.size())
    fullBars[static_cast<std::size_t>(currentFill)] = true;
  // The segment filled last is the first to be drained.
  currentEmpty = currentFill;
  // Searched after the segment is marked full, so it is not picked again. When all are full,
  // currentFill stays on the last one.
  const int lowestEmpty = LowestIndex(false);
  if (lowestEmpty >= 0) currentFill = lowestEmpty;
  if (Platform::UI::RectTransform* icon = m_buttonIconContainer.Get())
    UI::UIAnimations::BounceUI(&icon->gameObject(), m_buttonBounceScale, m_buttonBounceDuration,
                               m_buttonBounceEaseIn, m_buttonBounceEaseOut);
}

// Acts only when the wanted state and the playing state differ, so particles and camera are
// switched together and not restarted every frame.
void BoostButton::UpdateElectricity() {
  Platform::ParticleSystem* particles = m_boostUIParticle.Get();
  if (!particles) return;
  const BoostAbility_PlayerAssist& boost = *boostAbility;
  const NetworkedShip* racer = NetworkedShip::Of(boost.NetworkedShipOf());
  const Ship* ship = racer ? racer->shipControl.Get() : nullptr;
  const Managers::StateManager* states = GameManager::StateManager();
  const bool wanted = _rootCanvasGroup && _rootCanvasGroup->alpha() > 0.0f && boost.IsFullCapacity() &&
                      states && states->InPlayState() && ship && !ship->HasFinishedLevel;
  if (wanted && !particles->isPlaying()) {
    if (Platform::Camera* camera = m_particleCamera.Get()) camera->SetEnabled(true);
    particles->Play();
  } else if (!wanted && particles->isPlaying()) {
    particles->Stop();
    if (Platform::Camera* camera = m_particleCamera.Get()) camera->SetEnabled(false);
  }
}

void BoostButton::Shake() {
  // Two routines running at once would both write the position of the same rect.
  StopCoroutine(m_shake);
  m_shake = StartCoroutine(ShakeRoutine());
}

// Moves the rect around a shrinking circle. A screen 1920 wide starts at a radius of 19.2, which
// drops below 0.01 after about 1.6 seconds.
Platform::Routine BoostButton::ShakeRoutine() {
  float amplitude = 0.01f * static_cast<float>(Platform::Screen::width());
  float angle = 0.0f;
  while (true) {
    // Looked up anew each frame, since the rect can go away between two frames; the routine then
    // still runs down and ends.
    Platform::UI::RectTransform* rect = parentRect.Get();
    if (amplitude <= 0.01f) {
      if (rect) rect->SetAnchoredPosition({0.0f, 0.0f});
      co_return;
    }
    const float dt = Platform::Time::deltaTime();
    angle += Platform::Random::Range(580.0f, 1580.0f) * dt;
    // Raising to the power of dt leaves one hundredth of the amplitude after a second at any frame
    // rate.
    amplitude *= std::pow(0.01f, dt);
    const float radians = angle * Platform::Mathf::Deg2Rad;
    if (rect) rect->SetAnchoredPosition({amplitude * std::sin(radians), amplitude * std::cos(radians)});
    co_await Platform::WaitForNextFrame{};
  }
}

}  // namespace SKV
