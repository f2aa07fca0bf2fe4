/*
 * Turns each camera effect request into a log entry and moves no camera. Numbers and objects go in
 * separate lists, each in parameter order, so a test reads them by index. The log has no room for
 * a callable, so the shake's predicate is held beside it.
 */
#pragma once
// Stands in for the camera effects until the race presentation lands. The predicate of a
// sustained shake is kept for tests to ask.

#include <functional>
#include <utility>

#include "game/race/visuals/ICameraAddons.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingCameraAddons final : public Platform::Behaviour, public ICameraAddons {
 public:
  void DirectionShake(IThrustsCamera* camera, float strength, Platform::Vector3 p) override {
    calls.Record("DirectionShake", {strength, p.x, p.y, p.z}, {camera});
  }
  void SustainedShake(float shake, std::function<bool()> isOn, float frequency, float delay) override {
    // Replaces the predicate of any earlier shake and is not called here. It is empty until the
    // first SustainedShake, and calling an empty std::function throws.
    sustainedShakeIsOn = std::move(isOn);
    calls.Record("SustainedShake", {shake, frequency, delay});
  }
  void WhirlpoolShake(IThrustsCamera* camera, float shake, float decay) override {
    calls.Record("WhirlpoolShake", {shake, decay}, {camera});
  }
  void PositionOffset(IThrustsCamera* camera, IRacer* racer, const Platform::AnimationCurve& curve,
                      float offset, float duration) override {
    // Just the curve's address is kept: compare it, but don't read through it, as the curve may be
    // gone by then.
    calls.Record("PositionOffset", {offset, duration}, {camera, racer, &curve});
  }
  void FovOffest(float duration, const Platform::AnimationCurve& curve, float mult) override {
    calls.Record("FovOffest", {duration, mult}, {&curve});
  }

  std::function<bool()> sustainedShakeIsOn;
  PresentationCallLog calls;
};

}  // namespace SKV
