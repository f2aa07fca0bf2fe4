/*
 * Solves a shoulder, elbow and hand chain directly, without iterating, and eases the bones toward
 * the result. Solve only reads the transforms and returns a pose; SetArmRotation takes that pose,
 * gets the step from BlendFactor and writes the three rotations. No state is kept between calls,
 * so following a moving target takes a call per frame.
 */
#include "game/presentation/characters/CharacterIK.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Quaternion;
using Platform::Vector3;

CharacterIK::Solution CharacterIK::Solve(const Platform::Transform& shoulder, const Platform::Transform& elbow,
                                         const Platform::Transform& hand, const Platform::Transform& target,
                                         Vector3 elbowHint) {
  // 1. The bend plane; a hint in line with the target falls back to a fixed axis.
  const Vector3 s = shoulder.position();
  const Vector3 t = target.position() - s;
  const Vector3 e = elbowHint - s;
  Vector3 n = Vector3::Normalize(Vector3::Cross(t, e));
  if (n == Vector3::zero) {
    // Right is used when the target lies more along y than x, else up, so the axis is never
    // parallel to a nonzero t.
    const Vector3 fallback = std::fabs(t.x) < std::fabs(t.y) ? Vector3::right : Vector3::up;
    n = Vector3::Normalize(Vector3::Cross(t, fallback));
  }

  // 2. Bone lengths.
  const float scale = elbow.lossyScale().x;
  // One scale serves both bones, which assumes an arm scaled uniformly.
  const float upper = elbow.localPosition().magnitude() * scale;
  const float lower = hand.localPosition().magnitude() * scale;
  const float d = t.magnitude();
  const Vector3 u = d > 0.0f ? t / d : Vector3::zero;

  // 3. The elbow point: straight toward a target out of reach, else on the circle of the
  // two bone lengths, on the hint's side.
  Vector3 p;
  if (d > upper + lower) {
    p = s + u * upper;
  } else {
    // Law of cosines: a is how far along the target line the elbow sits and h how far off it.
    // Bones of 3 and 4 with the target at 5 give a = (25 + 9 - 16) / 10 = 1.8 and h = sqrt(9 -
    // 3.24) = 2.4.
    const float a = d > 0.0f ? (d * d + upper * upper - lower * lower) / (2.0f * d) : 0.0f;
    // The clamp keeps the root from turning into NaN when the target is nearer than the difference
    // of the bone lengths.
    float h = std::sqrt(std::max(upper * upper - a * a, 0.0f));
    const Vector3 b = Vector3::Cross(n, u);
    if (Vector3::Dot(e, b) < 0.0f) h = -h;
    p = s + u * a + b * h;
  }

  // 4. The shoulder, turned in the plane across its own up axis first, then the rest.
  const Vector3 wantedUpper = Vector3::Normalize(p - s);
  Vector3 w = wantedUpper;
  Vector3 c = Vector3::Normalize(elbow.position() - s);
  const Vector3 k = shoulder.up();
  if (k.sqrMagnitude() >= std::numeric_limits<float>::denorm_min()) {
    // Taking out the part along the up axis leaves two directions across it, so r turns the
    // shoulder about that axis alone.
    w = Vector3::Normalize(w - k * Vector3::Dot(w, k));
    c = Vector3::Normalize(c - k * Vector3::Dot(c, k));
  }
  const Quaternion r = Quaternion::FromToRotation(c, w) * shoulder.rotation();
  const Vector3 v = Vector3::Normalize(r * elbow.localPosition());
  // v is where the upper arm points after the first turn; q2 swings it through the angle still
  // left.
  const Quaternion q2 = Quaternion::AngleAxis(Vector3::Angle(v, wantedUpper), Vector3::Normalize(Vector3::Cross(v, wantedUpper)));

  // 5. The elbow about its own z, 6. the hand as the target.
  const Vector3 lowerDirection = Vector3::Normalize(target.position() - p);
  // atan2 gives a signed angle about n, so the elbow can bend either way.
  const float angle = std::atan2(Vector3::Dot(n, Vector3::Cross(wantedUpper, lowerDirection)),
                                 Vector3::Dot(wantedUpper, lowerDirection)) *
                      Platform::Mathf::Rad2Deg;
  return {p, q2 * r, Quaternion::AngleAxis(angle, Vector3::forward), target.rotation()};
}

float CharacterIK::BlendFactor(float strength, float frameTime) {
  // Without this, a frame time of 0 would give 1 - pow(0, 0) = 0 even at full strength.
  if (Platform::Mathf::Approximately(strength, 1.0f)) return 1.0f;
  const int target = Platform::Application::targetFrameRate();
  const float fps = static_cast<float>(target > 0 ? target : FallbackFps);
  // At 60 fps a strength of 0.5 moves 0.5 in 1/60 s and 0.75 in 1/30 s, the same as two short
  // frames in a row.
  return 1.0f - std::pow(1.0f - strength, fps * frameTime);
}

void CharacterIK::SetArmRotation(Platform::Transform& shoulder, Platform::Transform& elbow, Platform::Transform& hand,
                                 const Platform::Transform& target, Vector3 elbowHint, float strength, bool flip) {
  const Solution wanted = Solve(shoulder, elbow, hand, target, elbowHint);
  const float s = BlendFactor(strength, Platform::Time::deltaTime());
  shoulder.SetRotation(Quaternion::Lerp(shoulder.rotation(), wanted.shoulder, s));
  elbow.SetLocalRotation(Quaternion::Lerp(elbow.localRotation(), wanted.elbowLocal, s));
  // The hand's world rotation is set last, because turning the bones above it carries it along.
  hand.SetRotation(Quaternion::Lerp(hand.rotation(), wanted.hand, s));
}

}  // namespace SKV
