#pragma once
// A lesson's camera pan: the path the camera flies along and what it looks at (its own
// object when there is no focus).

#include "game/track/paths/LevelPath.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::States {

struct TutorialCameraPan {
  Platform::Ref<LevelPath> _bezierPath;
  Platform::Ref<Platform::GameObject> _focusPoint;

  LevelPath* BezierPath() const { return _bezierPath.Get(); }
  Platform::GameObject* FocusPoint() const { return _focusPoint.Get(); }
};

}  // namespace SKV::States
