/*
 * Runs a scientist as a small state machine whose state picks both the animation and the movement.
 * Start fixes the anchor that the walk points are offsets from and enters the default state. Each
 * Update lets React change the state first and then walks if the resulting state is Walk or Panic,
 * so a scientist who starts to cheer stops in that same frame. SetState is the way into and out of
 * a reaction and keeps the animator's flags in step with m_state.
 */
#include "game/presentation/props/LevelScientist.hpp"

#include <string>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Platform::Quaternion;
using Platform::Vector3;

namespace {

void Show(const Platform::Ref<Platform::GameObject>& prop, bool on) {
  if (Platform::GameObject* object = prop.Get()) object->SetActive(on);
}

// Range leaves out its upper bound for integers, so this is true for 0 out of 0, 1 and 2: one time
// in three.
bool Draw() { return Platform::Random::Range(0, 3) == 0; }

}  // namespace

void LevelScientist::Start() {
  _stateManager = GameManager::StateManager();
  m_relativePointPosition = transform().position();
  m_started = true;
  // Set directly, not through SetState, which would return early when the default is Idle, the
  // initial value, and leave the animator's flags unwritten.
  m_state = m_defaultState;
  const bool handsBusy = m_defaultState == SCIENTIST_STATE::Type || m_defaultState == SCIENTIST_STATE::Fishing ||
                         m_defaultState == SCIENTIST_STATE::Picnic;
  // In the three states above, the pencil and clipboard are left as the scene has them.
  if (!handsBusy) {
    const bool writes = m_defaultState == SCIENTIST_STATE::Write;
    Show(m_pencil, writes || Draw());
    Show(m_clipboard, writes || Draw());
  }
  Show(m_headphones, Draw());
  SetAnimationBooleans();
}

void LevelScientist::OnDrawGizmos() {
  const Vector3 origin = m_started ? m_relativePointPosition : transform().position();
  Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.0f, 1.0f, 1.0f));
  for (std::size_t i = 0; i < m_walkPoints.size(); ++i) {
    Platform::Gizmos::DrawSphere(origin + m_walkPoints[i], 0.5f);
    if (i + 1 < m_walkPoints.size()) Platform::Gizmos::DrawLine(origin + m_walkPoints[i], origin + m_walkPoints[i + 1]);
  }
  if (m_canCheer || m_canPanic) {
    Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.92f, 0.016f, 1.0f));
    Platform::Gizmos::DrawWireSphere(transform().position(), m_reactRange);
  }
}

void LevelScientist::SetState(SCIENTIST_STATE state) {
  // Asking for the current state again must not restart a cheer or pick another clip.
  if (state == m_state) return;
  m_state = state;
  SetAnimationBooleans();
  // Picks clip 1 or 2, since the upper bound 3 is left out.
  if (state == SCIENTIST_STATE::Cheer)
    if (Platform::Animator* animator = m_animator.Get())
      animator->Play("Skvgame_Scientist_Cheering_0" + std::to_string(Platform::Random::Range(1, 3)));
}

void LevelScientist::SetAnimationBooleans() {
  Platform::Animator* animator = m_animator.Get();
  if (!animator) return;
  // Sitting is independent of the state. Of the flags below exactly one is true, so a new state
  // needs its own line here.
  animator->SetBool("IsSitting", m_seated);
  animator->SetBool("IsTalking", m_state == SCIENTIST_STATE::Talk);
  animator->SetBool("IsWriting", m_state == SCIENTIST_STATE::Write);
  animator->SetBool("IsIdle", m_state == SCIENTIST_STATE::Idle);
  animator->SetBool("IsWalking", m_state == SCIENTIST_STATE::Walk);
  animator->SetBool("IsPanicked", m_state == SCIENTIST_STATE::Panic);
  animator->SetBool("IsCheering", m_state == SCIENTIST_STATE::Cheer);
  animator->SetBool("IsTyping", m_state == SCIENTIST_STATE::Type);
  animator->SetBool("IsPicnic", m_state == SCIENTIST_STATE::Picnic);
  animator->SetBool("IsFishing", m_state == SCIENTIST_STATE::Fishing);
}

void LevelScientist::Update() {
  const float frame = Platform::Time::deltaTime();
  // The reaction's countdown runs only in the play state, so a reaction under way is held when
  // play stops; walking does not depend on it.
  if (_stateManager && _stateManager->InPlayState() && (m_canCheer || m_canPanic)) React(frame);
  if ((m_state == SCIENTIST_STATE::Walk || m_state == SCIENTIST_STATE::Panic) && m_walkPoints.size() >= 2) Walk(frame);
}

void LevelScientist::React(float frame) {
  auto* ships = GameManager::Get<Managers::ShipManager>();
  NetworkedShip* player = ships ? ships->m_playerShip.Get() : nullptr;
  if (m_reactDuration > 0.0f) {
    // Only a cheering scientist turns to the ship; a panicking one is turned by Walk. Height is
    // dropped from the direction so the body stays upright.
    if (m_state == SCIENTIST_STATE::Cheer && player) {
      const Vector3 to = player->transform().position() - transform().position();
      const Vector3 flat(to.x, 0.0f, to.z);
      if (flat.sqrMagnitude() > 0.0f)
        transform().SetRotation(
            Quaternion::Lerp(transform().rotation(), Quaternion::LookRotation(flat), m_rotateSpeed * frame));
    }
    m_reactDuration -= frame;
    if (m_reactDuration <= 0.0f) {
      m_reactDuration = 0.0f;
      SetState(m_defaultState);
    }
    // A running reaction is never extended. With frames of 0.5 s the three seconds end on the
    // sixth call, and a player still in reach sets off a new one on the seventh.
    return;
  }
  if (player && Vector3::Distance(player->transform().position(), transform().position()) <= m_reactRange) {
    // One that can do both cheers.
    SetState(m_canCheer ? SCIENTIST_STATE::Cheer : SCIENTIST_STATE::Panic);
    m_reactDuration = kReactSeconds;
  }
}

// Needs at least two points, which Update checks. With three points a loop visits 0, 1, 2, 0,
// while back and forth visits 0, 1, 2, 1, 0; the latter stays in range because Walk flips
// m_walkPointOrder at the ends.
int LevelScientist::NextWalkPoint() const {
  const int count = static_cast<int>(m_walkPoints.size());
  if (m_loopWalk) return (m_currentWalkPoint + 1) % count;
  return m_currentWalkPoint + m_walkPointOrder;
}

void LevelScientist::Walk(float frame) {
  const int count = static_cast<int>(m_walkPoints.size());
  const int next = NextWalkPoint();
  const Vector3 goal = m_relativePointPosition + m_walkPoints[static_cast<std::size_t>(next)];
  Platform::Transform& own = transform();
  const Vector3 to = goal - own.position();
  const Vector3 flat(to.x, 0.0f, to.z);
  if (flat.sqrMagnitude() > 0.0f)
    own.SetRotation(Quaternion::Lerp(own.rotation(), Quaternion::LookRotation(flat), m_rotateSpeed * frame));
  const float step = (m_state == SCIENTIST_STATE::Panic ? m_runSpeed : m_walkSpeed) * frame;
  own.SetPosition(Vector3::MoveTowards(own.position(), goal, step));
  // A point counts as reached once no more than one step is left. At speed 0.9 and a 0.1 s frame
  // the step is 0.09, so from 0.15 away the move leaves 0.06 and the next point becomes the goal.
  if (Vector3::Distance(own.position(), goal) > step) return;
  if (m_loopWalk) {
    m_currentWalkPoint = next;
    return;
  }
  m_currentWalkPoint = next;
  // Back and forth: turn around at either end.
  if (m_currentWalkPoint >= count - 1) m_walkPointOrder = -1;
  if (m_currentWalkPoint <= 0) m_walkPointOrder = 1;
}

}  // namespace SKV
