#pragma once
// Small components the services screens put on their objects to keep layouts, bindings and
// simple motions right: layout rebuilders, a switch for every data binding below an object, a
// guard for data-bound animations, a screen orientation lock, a placeholder for an image
// without a sprite and a spinning wheel.

#include <optional>
#include <string>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Quillarc {

// Lays out every group and size fitter below its object, deepest first, then rebuilds one
// rectangle at once.
class SDK_RebuildLayoutUICallback : public Platform::Behaviour {
 public:
  void RebuildLayout();
  // The content of the nearest enclosing scroll view becomes the rectangle to rebuild.
  void LocateScrollViewContentToRebuild();
  Platform::UI::RectTransform* TransformToRebuild() const { return transformToRebuild.Get(); }
  void SetTransformToRebuild(Platform::UI::RectTransform* rect) { transformToRebuild = rect; }

  Platform::Ref<Platform::UI::RectTransform> transformToRebuild;
  bool rebuildAfterEnable = false;

 protected:
  void OnEnable() override;

 private:
  Platform::Routine RebuildAfterTwoFrames();
};

// Many rebuild requests in one frame cost one rebuild, after the frame's updates.
class RectLayoutRebuilder : public Platform::Behaviour {
 public:
  void QueueLayoutRebuild();
  int rebuilds() const noexcept { return m_rebuilds; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Platform::Ref<Platform::UI::RectTransform> _targetContentRect;
  bool _queuedRebuild = false;
  int m_rebuilds = 0;
};

// Pauses (inactive) or resumes (active) every data binding on its object and below.
class SetDataBindingStateOnHierarchy : public Platform::Behaviour {
 public:
  void MakeDataBindingsActive() { SetIgnoringSourceUpdates(false); }
  void MakeDataBindingsInactive() { SetIgnoringSourceUpdates(true); }

 private:
  void SetIgnoringSourceUpdates(bool ignore);
};

// Switches its object's animation controller off once the animation has played through twice,
// and on disable leaves the object resting on the animation's final pose.
class DataBindingAnimation : public Platform::Behaviour {
 public:
  // Bindable; no caller has settled what a play request should start, so it does nothing.
  void SetPlayAnimation(bool) {}

  std::string _animationString;
  float _delay = 0.0f;
  float AnimationSpeed = 1.0f;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::optional<bool> _playAnimation;
  Platform::Ref<Platform::Animator> _anim;
};

// Holds the screen in one orientation while enabled and gives the previous one back.
class ForceScreenOrientation : public Platform::Behaviour {
 public:
  void ForceOrientation();
  void RevertOrientation();

  bool _forceOrientationOnEnable = true;
  bool _revertOrientationOnDisable = true;
  Platform::ScreenOrientation _forcedOrientation = Platform::ScreenOrientation::Portrait;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::ScreenOrientation _previousOrientation = Platform::ScreenOrientation::AutoRotation;
};

// An image without a sprite turns invisible and shows its placeholder instead.
class ShowPlaceholderWhenSpriteIsNull : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Image> _image;
  Platform::Ref<Platform::GameObject> _placeholder;
  Platform::Color _visibleColour{1, 1, 1, 1};
  Platform::Color _invisibleColour{1, 1, 1, 0};

 protected:
  void Update() override;
};

class SpinningWheelScript : public Platform::Behaviour {
 public:
  float rotationSpeed = 900.0f;  // degrees per second, about the screen normal

 protected:
  void Update() override;
};

}  // namespace Quillarc
