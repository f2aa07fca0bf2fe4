/*
 * Keeps an arrow over the player's ship, pointed at the current ring of the first-turns lesson
 * that Start looks up once. Update works out scale and heading, and LateUpdate then puts the
 * object on the ship, after the frame's Update calls. Growing and shrinking share elapsedTime, so
 * FadeOut rewinds it when it switches direction.
 */
#include "game/menus/tutorial/TutorialArrows.hpp"

#include "game/menus/tutorial/FirstTurnsTutorialPart.hpp"

#include <cmath>

#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/tutorial/FirstTurnsTutorialPart.hpp"
#include "game/menus/tutorial/TutorialRing.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV::States {

void TutorialArrows::Start() {
  part = Platform::Object::FindFirstObjectOfType<FirstTurnsTutorialPart>();
  if (Platform::Transform* model = arrowModel.Get()) model->SetLocalScale(arrowMinScale);
}

void TutorialArrows::FadeOut() {
  fadeOut = true;
  elapsedTime = 0.0f;
}

void TutorialArrows::Scale(Platform::Vector3 from, Platform::Vector3 to, const Platform::AnimationCurve& curve, bool down) {
  elapsedTime += Platform::Time::deltaTime();
  Platform::Transform* model = arrowModel.Get();
  if (!model) return;
  // Past the duration a growing arrow keeps its last scale, while a shrinking one is set to
  // exactly zero. With the default 0.45 s and linear curves, 0.225 s is halfway, 0.25 on each
  // axis.
  if (elapsedTime < duration)
    model->SetLocalScale(from + (to - from) * curve.Evaluate(elapsedTime / duration));
  else if (down)
    model->SetLocalScale(Platform::Vector3::zero);
}

void TutorialArrows::Update() {
  const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  if (!onboarding || !onboarding->IsInTutorialRace()) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  FirstTurnsTutorialPart* owner = part.Get();
  TutorialRing* current = owner ? owner->CurrentTutorialRing() : nullptr;
  // Without a current ring the scaling, the fade and the turning all pause, as elapsedTime
  // advances only inside Scale.
  if (!current) return;
  if (fadeOut) {
    Scale(arrowMaxScale, arrowMinScale, arrowScaleDownCurve, true);
    return;
  }
  Scale(arrowMinScale, arrowMaxScale, arrowScaleCurve, false);
  target = current;
  Platform::Transform* pointer = arrow.Get();
  if (!pointer) return;
  const Platform::Vector3 to = current->transform().position() - pointer->position();
  // Height plays no part, and x before z measures the heading from +z: an offset of (10, 3, 0)
  // gives 90 degrees.
  const float heading = std::atan2(to.x, to.z) * Platform::Mathf::Rad2Deg;
  const Platform::Quaternion goal = Platform::Quaternion::Euler(0.0f, heading, -90.0f);
  // Turns by a share of the remaining angle, so it slows as it closes in: a 0.02 s frame at speed
  // 5 covers a tenth.
  pointer->SetRotation(Platform::Quaternion::Slerp(pointer->rotation(), goal, Platform::Time::deltaTime() * rotationSpeed));
}

void TutorialArrows::LateUpdate() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (const NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr)
    transform().SetPosition(player->transform().position());
}

}  // namespace SKV::States
