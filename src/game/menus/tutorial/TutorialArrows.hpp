#pragma once
// The arrow that rides on the player's ship during the first turns and points at the ring to
// fly to next. It grows in when it starts and shrinks away when faded out; it removes itself
// once the player is no longer in the tutorial race.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV::States {

class FirstTurnsTutorialPart;
class TutorialRing;

class TutorialArrows : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::Transform> arrow, arrowModel;
  Platform::Vector3 arrowMinScale{0.0f, 0.0f, 0.0f};
  Platform::Vector3 arrowMaxScale{0.5f, 0.5f, 0.5f};
  Platform::AnimationCurve arrowScaleCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Platform::AnimationCurve arrowScaleDownCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float rotationSpeed = 5.0f;
  float duration = 0.45f;

  void FadeOut();
  bool FadingOut() const noexcept { return fadeOut; }
  const TutorialRing* Target() const { return target.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Scale(Platform::Vector3 from, Platform::Vector3 to, const Platform::AnimationCurve& curve, bool down);

  Platform::Ref<FirstTurnsTutorialPart> part;
  Platform::Ref<TutorialRing> target;
  bool fadeOut = false;
  float elapsedTime = 0.0f;
};

}  // namespace SKV::States
