/*
 * Moves a course of rings forward one pass at a time. Awake records the starting scale and arrow
 * position and hides the ring, Start adds it to the total if it counts, and Init links it to the
 * rings after it. Each Update tests the ship's path before stepping the look, so a pass starts its
 * transition in the same frame. Trigger hands the active role to the next ring, and the shared
 * RingsPassed picks the ring whose arrow grows.
 */
#include "game/menus/tutorial/TutorialRing.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/tutorial/FirstTurnsTutorialPart.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/core/managers/ICameraManager.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV::States {

namespace {
const Platform::EngineLocal<TutorialRing::Counters> s_counters;

// from and to must differ, as their gap is the divisor. Map01(0.1, 0, 0.25) gives 0.4, and values
// outside the range stop at 0 or 1.
float Map01(float value, float from, float to) { return std::clamp((value - from) / (to - from), 0.0f, 1.0f); }

NetworkedShip* Player() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return ships ? ships->GetPlayerShip() : nullptr;
}
}  // namespace

TutorialRing::Counters& TutorialRing::Shared() { return s_counters.Get(); }

// Drawn over the track and under the interface.
constexpr int kRingSortingOrder = 2;
constexpr const char* kAlpha = "_Alpha";

void TutorialRing::Awake() {
  if (Platform::MeshRenderer* mesh = ringMeshRenderer.Get()) {
    ringBaseScale = mesh->transform().localScale();
    m_material = mesh->material();
    mesh->SetSortingOrder(kRingSortingOrder);
  }
  if (Platform::Transform* holder = arrowContainer.Get()) arrowContainerStart = holder->localPosition();
  transitionCurve = UI::AnimationCurvesContainer::Instance().GetCurve(UI::AnimationCurveIds::TutorialRing);
  Hide();
  // Each ring clears the counters here and counts itself in Start, so the total holds as long as
  // all rings of a course wake before any of them starts.
  Shared() = {};
}

void TutorialRing::Start() {
  if (contributesToTotalRings) ++Shared().TotalRings;
}

void TutorialRing::Hide() {
  m_color = grayColor;
  m_color.a = 0.0f;
  m_colliderEnabled = false;
  if (Platform::Transform* holder = arrowContainer.Get()) holder->SetLocalScale(Platform::Vector3::zero);
  Paint();
}

void TutorialRing::Paint() {
  if (!m_material) return;
  m_material->SetColor(m_color);
  m_material->SetFloat(kAlpha, overrideAsInvisible ? 0.0f : m_color.a);
}

void TutorialRing::Activate() {
  m_colliderEnabled = true;
  isActivated = true;
}

int TutorialRing::IndexInContainer() const { return transform().GetSiblingIndex(); }

bool TutorialRing::IsLastChild() const {
  const Platform::Transform* parent = transform().parent();
  return parent && IndexInContainer() == parent->childCount() - 1;
}

void TutorialRing::Init(FirstTurnsTutorialPart* part) {
  if (m_isInit) return;
  m_isInit = true;
  _part = part;
  Platform::Transform* parent = transform().parent();
  if (!parent) return;
  const int index = IndexInContainer();
  const int count = parent->childCount();
  // The first ring sets up the whole course: with a ringDepth of 2, rings 0 and 1 are shown, but
  // only ring 0 can be passed.
  if (index == 0)
    for (int i = 0; i < count; ++i) {
      auto* ring = parent->GetChild(i).GetComponent<TutorialRing>();
      if (!ring) continue;
      if (i < ringDepth) {
        ring->Show();
        if (i == 0) ring->Activate();
      } else {
        ring->Hide();
      }
    }
  nextRings.clear();
  // In a course of five with a ringDepth of 2, ring 0 gets rings 1 and 2, ring 3 gets only ring 4,
  // and ring 4 gets none, which ends the chain in Trigger.
  for (int i = index + 1; i <= index + ringDepth && i < count; ++i)
    if (auto* ring = parent->GetChild(i).GetComponent<TutorialRing>()) nextRings.push_back(ring);
}

void TutorialRing::Trigger() {
  ++Shared().RingsPassed;
  isTriggered = true;
  m_colliderEnabled = false;
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->PlaySound(ESoundName::tutorial_achievement, Platform::Vector3::zero);
  for (TutorialRing* ring : nextRings) ring->Show();
  if (!nextRings.empty()) {
    nextRings.front()->Activate();
    if (FirstTurnsTutorialPart* part = _part.Get()) part->SetCurrentTutorialRing(nextRings.front());
  }
}

// The ring's collider is enabled exactly while it is the active one: the ship passing
// through it then is what triggers it.
void TutorialRing::CheckPass() {
  const NetworkedShip* player = Player();
  if (!player) {
    // Forgets the old position, so a ship that comes back elsewhere is not treated as having flown
    // the stretch between.
    m_hasLastShipPosition = false;
    return;
  }
  const Platform::Vector3 now = player->transform().position();
  const Platform::Vector3 from = m_hasLastShipPosition ? m_lastShipPosition : now;
  // Stored even while the ring is inactive, so the first check after Activate covers one frame's
  // move and not a path from long ago.
  m_lastShipPosition = now;
  m_hasLastShipPosition = true;
  if (!m_colliderEnabled || isTriggered) return;
  // The nearest the ship came to the ring's centre along this frame's move.
  const Platform::Vector3 move = now - from, toRing = transform().position() - from;
  const float length = Platform::Vector3::Dot(move, move);
  // Projects the ring's centre onto the move and keeps the result between its ends. From (0, 0, 0)
  // to (0, 0, 60) with the ring at (5, 0, 30), the share is 1800 / 3600 = 0.5 and the nearest
  // distance 5, so the ring is passed though both ends lie about 30 away. A ship at rest takes 0,
  // which avoids dividing by zero.
  const float share = length > 0.0f ? std::clamp(Platform::Vector3::Dot(toRing, move) / length, 0.0f, 1.0f) : 0.0f;
  if (Platform::Vector3::Distance(from + move * share, transform().position()) <= passRadius) Trigger();
}

void TutorialRing::Update() {
  CheckPass();
  // 1. An invisible ring keeps its collider and counts, and draws nothing.
  if (overrideAsInvisible) {
    if (m_material) m_material->SetFloat(kAlpha, 0.0f);
    return;
  }
  Step(Platform::Time::deltaTime());
  Paint();
}

void TutorialRing::Step(float dt) {
  const auto* cameras = GameManager::Get<Managers::ICameraManager>();
  if (Platform::Camera* main = cameras ? cameras->GetMainCamera() : nullptr; main && arrowObject && Player()) {
      const Platform::Vector3 camera = main->transform().position();
      const Platform::Vector3 here = transform().position();
      // Height is left out, so the arrow turns about the vertical only. A camera straight above
      // leaves no direction, and the arrow keeps its rotation.
      Platform::Vector3 look{camera.x - here.x, 0.0f, camera.z - here.z};
      look = look.magnitude() < 0.00001f ? Platform::Vector3::zero : look.normalized();
      if (look != Platform::Vector3::zero) arrowObject->SetRotation(Platform::Quaternion::LookRotation(look, Platform::Vector3::up));
    }
  if (IsLastChild() && contributesToTotalRings) Shared().Complete = isTriggered;
  if (isTriggered) {
    transitionTimer += dt;
    m_color = Platform::Color::Lerp(redColor, greenColor, transitionCurve.Evaluate(Map01(transitionTimer, 0.0f, 0.25f)));
    // The clamp keeps the alpha below within 0 to 1 even if the curve overshoots. At c = 0.4 the
    // ring has 1.2 times its base size and an alpha of 0.6.
    const float c = std::clamp(transitionCurve.Evaluate(Map01(transitionTimer, 0.0f, 1.0f)), 0.0f, 1.0f);
    if (Platform::MeshRenderer* mesh = ringMeshRenderer.Get())
      mesh->transform().SetLocalScale(Platform::Vector3::Lerp(ringBaseScale, ringBaseScale * 1.5f, c));
    m_color.a = 1.0f - c;
    const float shrink = shrinkCurve.Evaluate(Map01(transitionTimer, 0.0f, 0.5f));
    if (Platform::Transform* holder = arrowContainer.Get()) holder->SetLocalScale({shrink, shrink, shrink});
    return;
  }
  if (!isVisible) return;
  // Alpha blends along with the colour, which is how a ring left at 0 by Hide fades in after Show.
  // A frame of 0.02 s closes a tenth of the gap.
  m_color = Platform::Color::Lerp(m_color, isActivated ? redColor : grayColor, dt * 5.0f);
  // After two passes RingsPassed is 2, so the arrow of ring 2 grows; rings outside the total do
  // not wait for their turn.
  if (Shared().RingsPassed == IndexInContainer() || !contributesToTotalRings)
    if (Platform::Transform* holder = arrowContainer.Get())
      holder->SetLocalScale(Platform::Vector3::Lerp(holder->localScale(), Platform::Vector3::one, std::min(dt * 10.0f, 1.0f)));
  if (Platform::Transform* holder = arrowContainer.Get())
    holder->SetLocalPosition(arrowContainerStart +
                             Platform::Vector3::up * bobCurve.Evaluate(std::fmod(Platform::Time::time(), 1.0f)));
}

}  // namespace SKV::States
