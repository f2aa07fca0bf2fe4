/*
 * Drives the speedometer once a frame from the local player's ship. Each update builds a target
 * thrust from real thrust plus whole bars added or taken for zones and boosts, then eases the
 * shown thrust toward it and fills the mask. The same update writes the speed text and its colour,
 * then the cut-out glow and electricity. The bar's cut-out comes from the ship's zone collision,
 * the glow's from the networked ship's InCutoutZone.
 */
#include "game/ui/hud/NewSpeedo.hpp"

#include <charconv>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/Smoothing.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;

namespace {

using UI::Approach;

// Round half to even, as the original's number formatting does.
float RoundEven(float value) { return std::nearbyint(value); }

}  // namespace

// The limit is tested before rounding: with a maximum of 450, a speed of 449.6 reads "450" and 450
// reads "MAX". A speed of 7 is padded to "007".
void NewSpeedo::FormatSpeed(float speed, float maxSpeed, std::string& into) {
  into.clear();
  if (speed >= maxSpeed) {
    into = "MAX";
    return;
  }
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long>(RoundEven(speed))).ptr;
  const auto length = static_cast<int>(end - digits);
  for (int i = length; i < SpeedDigits; ++i) into.push_back('0');
  into.append(digits, end);
}

void NewSpeedo::Update() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  NetworkedShip* player = ships ? ships->m_playerShip.Get() : nullptr;
  Ship* ship = player ? player->shipControl.Get() : nullptr;
  if (!ship) return;
  const float dt = Platform::Time::deltaTime();
  const ShipZoneCollision* zone = ship->m_zoneCollision.Get();
  const BoostAbility_PlayerAssist* boost = player->BoostAbility.Get();
  const bool boosting = boost && boost->BoostActive();
  // One bar is a sixth of the full thrust, about 216.7 with the default 1300, so four fake boost
  // bars add about 867.
  const float bar = m_maxThrust / static_cast<float>(BarCount);

  // 1. The thrust the bar heads for.
  m_targetThrust = ship->m_state.m_thrustPower.x * ThrustScalar;
  if (boosting) m_targetThrust += m_boostFakeBars * bar;
  if (zone && zone->inInstantBoostFrame > 0) m_targetThrust += m_instantBoostFakeBars * bar;
  if (zone && zone->chargeZoneTimer > 0) {
    const ShipInput* input = ship->m_input.Get();
    // Holding both sides cancels the charge bar; with no input object the bar is still added.
    const bool bothHeld = input && ((input->Left() && input->Right()) || input->Both());
    if (!bothHeld) m_targetThrust += m_chargeFakeBars * bar;
  }
  if (!boosting && zone && zone->inSlowZoneTime > 0) m_targetThrust += m_slowFakeBars * bar;
  // This comes after the additions because a cut-out overrides them all. The counter is refilled
  // on each frame inside, so the target stays at zero for two more frames after leaving.
  if (zone && zone->inCutoutZoneTime >= 1) {
    m_targetThrust = 0.0f;
    m_cutoutFramesLeft = CutoutExtraFrames;
  } else if (m_cutoutFramesLeft > 0) {
    m_targetThrust = 0.0f;
    --m_cutoutFramesLeft;
  }

  // 2. The bar.
  m_shownThrust = Approach(m_shownThrust, m_targetThrust, m_lerpSpeed, dt);
  if (Platform::UI::Image* mask = m_maskImage.Get()) mask->SetFillAmount(m_shownThrust / m_maxThrust);

  // 3. The read-out.
  const float speed = ship->m_state.vel.magnitude() * SpeedScalar;
  if (auto* profile = GameManager::Get<Managers::ProfileManager>())
    profile->UpdateStat(Managers::EPlayerStats::Speed, RoundEven(speed), false);
  const Platform::Color target =
      speed < m_maxSpeed ? Platform::Color::Lerp(m_speedTextMinimumColor, m_speedTextMaximumColor,
                                                 Mathf::Clamp01(speed / m_maxSpeed))
                         : Platform::Color::red;
  // The share is clamped because a long frame would overshoot: at speed 5, a dt of 0.3 gives 1.5.
  m_textColour = Platform::Color::Lerp(m_textColour, target, Mathf::Clamp01(m_lerpSpeed * dt));
  if (Platform::UI::Text* text = m_speedText.Get()) {
    text->SetColor(m_textColour);
    FormatSpeed(speed, m_maxSpeed, m_digits);
    m_text.assign("<mspace=0.5em>");
    m_text.append(m_digits);
    text->AssignText(m_text);
  }

  // 4. The cut-out glow, and 5. its electricity.
  const bool inCutout = player->InCutoutZone;
  if (Platform::UI::Image* glow = m_glowImage.Get()) {
    Platform::Color colour = glow->color();
    const float targetAlpha = inCutout ? 1.0f : 0.0f;
    // The rate depends on direction, so by default the glow rises four times as fast as it falls.
    colour.a = Approach(colour.a, targetAlpha, targetAlpha > colour.a ? m_glowLerpUpSpeed : m_glowLerpDownSpeed, dt);
    glow->SetColor(colour);
  }
  if (Platform::ParticleSystem* electricity = m_electricityParticleSystem.Get()) {
    const Managers::StateManager* states = GameManager::StateManager();
    // Stricter than the glow: the electricity also needs the play state and an unfinished race.
    // Play and Stop are called on a change, not each frame.
    const bool wanted = inCutout && states && states->InPlayState() && !ship->HasFinishedLevel;
    if (wanted && !electricity->isPlaying())
      electricity->Play();
    else if (!wanted && electricity->isPlaying())
      electricity->Stop();
  }
}

}  // namespace SKV
