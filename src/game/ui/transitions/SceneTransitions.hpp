#pragma once
// Scene transitions a designer places in a scene, each run from its own frame update: a
// camera pan towards a target, and two wipes (a filling cross wipe and a hexagon wipe) that
// change the game flow's state once the screen is covered.

#include <memory>
#include <optional>

#include "game/menus/SceneTransition.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Camera;
class Material;
class Transform;
namespace UI {
class Image;
}
}  // namespace Platform

namespace SKV {

class CameraPanSceneTransition : public SceneTransition {
 public:
  // --- editor settings ---
  float animateRate = 2.0f;
  std::optional<Platform::AnimationCurve> onAnimation;
  std::optional<Platform::AnimationCurve> offAnimation;
  Platform::Ref<Platform::Transform> endPosition;

  Platform::Transform* Target() const noexcept { return endPosition.Get(); }
  void SetTarget(Platform::Transform* target) noexcept { endPosition = target; }

  void BeginTransition(EnumValue next, Platform::Vector3 targetPosition) override;
  void BeginDetransition() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  float progress = 0.0f;
  Platform::Ref<Platform::Camera> mainCamera;
  Platform::Vector3 startPos;
  Platform::Vector3 startRot;
};

class CrossWipeSceneTrasition : public SceneTransition {
 public:
  // --- editor settings ---
  float scaleSpeed = 1.5f;
  Platform::Ref<Platform::UI::Image> squareImage;

  float Progress() const noexcept { return progress; }
  void BeginTransition(EnumValue next, Platform::Vector3 targetPosition) override;
  void BeginDetransition() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  float progress = 0.0f;
};

class HexSceneTransition : public SceneTransition {
 public:
  // --- editor settings ---
  float scaleSpeed = 1.0f;
  Platform::Ref<Platform::UI::Image> squareImage;

  float Progress() const noexcept { return _progress; }
  void BeginTransition(EnumValue next, Platform::Vector3 targetPosition) override;
  void BeginDetransition() override;
  void ForceActive(bool active) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetWipe(float value, float angle);

  float _progress = 0.0f;
  bool _forceOn = false;
  std::shared_ptr<Platform::Material> m_material;
};

}  // namespace SKV
