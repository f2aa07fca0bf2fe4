/*
 * Turns arrow-key input into thrust and spin each frame, then into a move and an angle for the
 * ship. Update applies friction to the velocity first, then sums the thrusters, turns, accelerates
 * and brakes towards the speed limit before it moves. The hit callback rewrites the velocity that
 * the next Update starts from, and hasCollided links the two: the callback sets it and Update
 * counts it down.
 */
#include "game/race/devtools/BasicShipControl_Test.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

bool Held(Platform::Key key) {
  Platform::Keyboard* keyboard = Platform::Keyboard::current();
  return keyboard && keyboard->IsPressed(key);
}

}  // namespace

void BasicShipControl_Test::Start() { controller = GetComponent<Platform::CharacterController>(); }

void BasicShipControl_Test::Update() {
  const float dt = Platform::Time::deltaTime();
  velocity -= velocity * friction * dt;

  const bool left = Held(Platform::Key::LeftArrow);
  const bool right = Held(Platform::Key::RightArrow);
  const bool up = Held(Platform::Key::UpArrow);

  float thrust = 0.0f;
  bool boosted = false;
  for (const auto& ref : thrusters) {
    BasicShipThruster_Test* thruster = ref.Get();
    if (!thruster) continue;
    // Up counts as both sides, so alone it fires left and right thrusters without turning the
    // ship.
    thrust += thruster->GetAcceleration(left || up, right || up);
    boosted = boosted || thruster->isBoosted;
  }

  if (left != right) {
    rotationalVelocity += (left ? -rotationAcc : rotationAcc) * dt;
    rotationalVelocity = Mathf::Clamp(rotationalVelocity, -maxRotationSpeed, maxRotationSpeed);
  }
  rotation += rotationalVelocity * dt;
  rotationalVelocity -= rotationalVelocity * rotateFriction * dt;

  velocity += transform().up() * thrust * dt;

  const float limit = boosted ? maxVelocityBoosting : maxVelocity;
  float speed = velocity.magnitude();
  // A soft limit: only the excess shrinks. With limit 0.05, rate 0.3 and dt 0.02, a speed of 1.05
  // drops to 1.044.
  if (speed > limit) speed -= (speed - limit) * decellerationRate * dt;
  velocity = velocity.normalized() * speed;

  if (Platform::CharacterController* mover = controller.Get()) mover->Move(velocity);
  // Written whole from rotation, so a turn made elsewhere is overwritten.
  transform().SetEulerAngles(Vector3(0.0f, 0.0f, rotation));

  if (hasCollided > 0.0f) hasCollided -= dt;
}

void BasicShipControl_Test::OnControllerColliderHit(const Platform::ControllerColliderHit& hit) {
  Platform::GameObject* other = hit.gameObject();
  if (!other || (obstacleMask.value & (1 << other->layer())) == 0 || hasCollided > 0.0f) return;
  hasCollided = collisionDelay;
  const Vector3 n(hit.normal.x, hit.normal.y, 0.0f);
  Platform::Console::Log("Collided: " + velocity.ToString() + ":" + n.ToString());
  const Vector3 v = velocity * bounceBackBaseVelocity;
  const float e = Vector3::Dot(n, v);
  // Mirrors v at the wall, then adds back part of its normal component to weaken the rebound. With
  // the defaults, a head-on hit at speed 1 is scaled to 0.9 and leaves at 0.9 - 0.54 = 0.36.
  velocity = (v - n * (2.0f * e)) + Vector3::Project(v, n) * bounceBackNormalsVelocity;
}

}  // namespace SKV
