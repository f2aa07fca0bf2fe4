/*
 * Drives one side warning from two places. UpdateWarning takes the two ships, works out a sideways
 * offset and picks one of three outcomes: fade out, flashing sign or growing arrow. Update
 * separately eases the object towards the stored offset and blanks the images outside the play
 * state. The hide timer links the outcomes, since it rises while the arrow shows, falls once there
 * is no ship, and scales the drawn alpha both ways.
 */
#include "game/ui/hud/IncomingShipWarning.hpp"

#include <algorithm>
#include <cmath>

#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

// A near-zero vector gives zero instead of a division by almost nothing, so a ship standing still
// yields a dot product of 0 and fails the direction tests below.
Vector3 UnitOrZero(Vector3 v) {
  const float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector3::zero;
}

}  // namespace

void IncomingShipWarning::Start() { m_startPos = transform().position(); }

void IncomingShipWarning::Update() {
  const float dt = Platform::Time::deltaTime();
  const Vector3 target{m_startPos.x + m_currentSideOffset, m_startPos.y, m_startPos.z};
  const Vector3 current = transform().position();
  // The clamp keeps a long frame from overshooting: from 0.2 s upwards the step lands exactly on
  // the target.
  transform().SetPosition(current + (target - current) * Mathf::Clamp01(5.0f * dt));
  if (!RaceView::InPlayState() && arrowImage && arrowImage->enabled()) SetAlpha(0.0f);
}

void IncomingShipWarning::SetAlpha(float alpha) {
  for (Platform::UI::Image* image : {arrowImage.Get(), indicatorImage.Get()})
    if (image) {
      Platform::Color colour = image->color();
      colour.a = alpha;
      image->SetColor(colour);
    }
}

void IncomingShipWarning::Flash(Platform::UI::Image& image, float dt) {
  m_flashTimer -= dt;
  if (m_flashTimer > 0.0f) return;
  image.SetEnabled(!image.enabled());
  // The lit phase lasts 0.15 s and the dark one 0.075 s. The arrow and the sign share this one
  // timer.
  m_flashTimer = image.enabled() ? FlashRate : FlashRate * 0.5f;
}

void IncomingShipWarning::UpdateWarning(const NetworkedShip* myShip, const NetworkedShip* closestShip) {
  const float dt = Platform::Time::deltaTime();
  Platform::UI::Image* arrow = arrowImage.Get();
  Platform::UI::Image* sign = indicatorImage.Get();
  if (!myShip || !closestShip) {
    if (m_hideDelayTimer > 0.0f) {
      // Fades in proportion to the time left: with 0.2 s of the 0.4 s remaining, half of the last
      // alpha is drawn.
      SetAlpha(m_drawAlpha * m_hideDelayTimer / HideDelay);
      m_hideDelayTimer -= dt;
    } else {
      if (arrow) arrow->SetEnabled(false);
      if (sign) sign->SetEnabled(false);
      m_drawAlpha = 0.0f;
    }
    m_timeSinceActive += dt;
    return;
  }

  // Which side, and how far out: the more the ship comes from straight behind, the further in.
  const float width = static_cast<float>(Platform::Screen::width());
  Vector3 forward = Vector3::forward;
  if (const Platform::Camera* camera = Platform::Camera::main()) forward = camera->transform().forward();
  // Drops the camera's pitch so that looking up or down does not shift the warning.
  forward.y = 0.0f;
  forward = UnitOrZero(forward);
  const Vector3 toMe = UnitOrZero(myShip->transform().position() - closestShip->transform().position());
  // Cubing keeps the warning far out until the ship is nearly straight behind. On a 1920 wide
  // screen the limit is 96: a dot of 1 gives +96, 0.9 gives about +44, and 0 or less gives -96.
  // The right-hand warning mirrors the sign.
  const float v = std::pow(Vector3::Dot(forward, toMe), 3.0f);
  float offset = std::clamp(-SidePercent * width + v * 2.0f * SidePercent * width, -SidePercent * width,
                            SidePercent * width);
  if (!isLeftWarning) offset = -offset;
  m_currentSideOffset = offset;
  // After more than a second without a ship the object jumps to its place instead of sliding in
  // from an old one. The infinite starting value makes the first warning jump too.
  if (m_timeSinceActive > 1.0f) transform().SetPosition({m_startPos.x + offset, m_startPos.y, m_startPos.z});
  m_timeSinceActive = 0.0f;

  const float gap = myShip->placement.RaceDistance() - closestShip->placement.RaceDistance();
  const float closestSpeed = closestShip->movementVelocity.magnitude();
  const bool faster = closestSpeed > myShip->movementVelocity.magnitude();
  const Vector3 myForward = myShip->transform().forward();

  const BoostAbility_PlayerAssist* boost = closestShip->BoostAbility.Get();
  const float usedShare = boost ? boost->BoostUsePercent() : 0.0f;
  const float distance = Vector3::Distance(myShip->transform().position(), closestShip->transform().position());
  // The ramming range shrinks as the boost is used up: 7.5 units at a share of 0, 2.5 at a share
  // of 1.
  if (closestShip->IsBoostActive_Offline && faster && distance < (0.75f - 0.5f * usedShare) * WarningDist &&
      Vector3::Dot(UnitOrZero(closestShip->movementVelocity), myForward) > 0.25f) {
    if (sign) {
      Platform::Color colour = sign->color();
      // SetAlpha also writes the sign's alpha while the arrow is showing, so full opacity has to
      // be restored here.
      colour.a = 1.0f;
      sign->SetColor(colour);
      Flash(*sign, dt);
      if (sign->sprite() != urgentSprite) sign->SetSprite(urgentSprite);
      sign->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    }
    // With the timer at zero the sign goes out at once when the ship is gone, and a following
    // arrow fades in from nothing.
    m_hideDelayTimer = 0.0f;
    if (arrow) arrow->SetEnabled(false);
    return;
  }

  if (arrow) {
    const bool sameWay =
        Vector3::Dot(UnitOrZero(closestShip->movementVelocity), UnitOrZero(myShip->movementVelocity)) > 0.0f;
    if (faster && gap <= 4.0f && sameWay)
      Flash(*arrow, dt);
    else
      arrow->SetEnabled(true);
  }
  m_hideDelayTimer = std::min(HideDelay, m_hideDelayTimer + dt);
  if (sign) sign->SetEnabled(false);

  // A gap of 5 gives t = 0.8, hence a target scale of 1.44 and a target alpha of 0.88. A ship
  // level or ahead gives 1, one 25 or more behind gives 0.
  const float t = Mathf::Clamp01(1.0f - gap / DistRange);
  if (arrow) {
    const float scale = arrow->transform().localScale().x;
    const float next = std::min(1.8f, scale + (1.8f * t - scale) * Mathf::Clamp01(2.0f * dt));
    arrow->transform().SetLocalScale({next, next, next});
  }
  m_drawAlpha += (std::min(1.1f * t, 1.0f) - m_drawAlpha) * Mathf::Clamp01(2.0f * dt);
  SetAlpha(m_drawAlpha * m_hideDelayTimer / HideDelay);
  if (sign && sign->sprite() != warningSprite) sign->SetSprite(warningSprite);
}

}  // namespace SKV
