#pragma once
// Turns one-off race events into timed camera effects: a damped rocking of the view when the
// player's ship hits a wall or another ship, a sustained rocking in a wind zone, a spiralling
// wobble and a field-of-view kick out of a slipstream. Each effect is a routine that only
// writes the rig's effect fields; the rig composes them into its pose every frame.

#include <functional>

#include "game/core/root/ManagerRef.hpp"
#include "game/race/visuals/ICameraAddons.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

namespace Managers {
class ShipManager;
}

class CameraAddons : public Platform::Behaviour, public ICameraAddons {
 public:
  // The last one created.
  static CameraAddons* Instance();

  void DirectionShake(IThrustsCamera* rig, float tilt, Platform::Vector3 from) override;
  void VerticalShake(IThrustsCamera* rig, float tilt);
  void HorizontalShake(IThrustsCamera* rig, float tilt);
  void DirectionMain(IThrustsCamera* rig, float tilt, Platform::Vector3 axis);
  void SustainedShake(float shake, float duration, float frequency, float delay);
  void SustainedShake(float shake, std::function<bool()> isOn, float frequency, float delay) override;
  void WhirlpoolShake(IThrustsCamera* rig, float shake, float decay) override;
  void FovOffest(float duration, const Platform::AnimationCurve& curve, float multiplier) override;
  // Evaluates curve × offset over the duration; the rig takes nothing from it yet, so the
  // value is only kept, for whoever decides which offset it should move.
  void PositionOffset(IThrustsCamera* rig, IRacer* racer, const Platform::AnimationCurve& curve, float offset,
                      float duration) override;
  float CurrentPositionOffset() const noexcept { return _positionOffset; }

  ManagerRef<Managers::ShipManager> _shipManager;
  float _currentShake = 0.0f;
  float _targetShake = 0.0f;
  float _currentWhirlpool = 0.0f;
  Platform::AnimationCurve sustainCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  bool DirectionShakeRunning() const { return _directionShake.IsRunning(); }
  bool WhirlpoolRunning() const { return _whirlpoolRunning; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The local player's rig, or null.
  IThrustsCamera* LocalRig() const;
  Platform::Routine DirectionRoutine(Platform::Ref<IThrustsCamera> rig, float tilt, Platform::Vector3 axis);
  Platform::Routine SustainedRoutine(float shake, std::function<bool(float timer)> isOn, float frequency, float delay);
  Platform::Routine WhirlpoolRoutine(Platform::Ref<IThrustsCamera> rig, float shake, float decay);
  Platform::Routine FovRoutine(float duration, Platform::AnimationCurve curve);
  Platform::Routine PositionRoutine(Platform::AnimationCurve curve, float offset, float duration);

  Platform::RoutineHandle _directionShake;
  bool _whirlpoolRunning = false;
  float _positionOffset = 0.0f;
};

}  // namespace SKV
