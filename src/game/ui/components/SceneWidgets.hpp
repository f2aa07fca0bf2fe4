#pragma once
// Small pieces of the interface's scenes: the blur's fading influence and its weights, a
// marquee of texts, a circular layout, a content-height fitter, the build-number label, a
// tagged trigger volume's event, and five one-line helpers.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/physics/ITriggerReceiver.hpp"
#include "platform/engine/rendering/ComputeBuffer.hpp"
#include "platform/engine/rendering/ComputeShader.hpp"
#include "platform/engine/rendering/IRenderImageEffect.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/ui/layout/LayoutGroup.hpp"

namespace Platform {
class Camera;
class Transform;
namespace UI {
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV {

// The interface blur over the camera's image. Its influence decays towards none; its program's
// two passes weigh 31 neighbours with a Gaussian of standard deviation 7.5 (the kernel radius
// halved), across and then down, the second blending the result over the image by influence.
class GaussianBlur : public Platform::Behaviour, public Platform::IRenderImageEffect {
 public:
  static constexpr int kKernelRadius = 15;
  // The current device's blur, or null.
  static GaussianBlur* Instance() noexcept;
  float Influence = 0.0f;
  std::shared_ptr<Platform::ComputeShader> gaussianBlur;

  // The weights at positions 0..30 (centre 15), summing to 1.
  static std::array<float, 2 * kKernelRadius + 1> Weights();

  void OnRenderImage(Platform::RenderTexture& source, Platform::RenderTexture& destination) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<Platform::RenderTexture> interm;
  std::unique_ptr<Platform::RenderTexture> target;
  Platform::Ref<Platform::Camera> cam;
  std::vector<std::unique_ptr<Platform::ComputeBuffer>> dispose;
};

// The blur's program as the editor builds it: "Horizontal" writes "Result" from "Source" across,
// "Vertical" writes "Result" from "Interm" down and blends it over "Source" by "influence";
// both read "gaussianWeights" and "kernelRadius", in thread groups of 8 x 8, and clamp at the edges.
std::shared_ptr<Platform::ComputeShader> MakeGaussianBlurProgram();

// Texts scrolling across: each moves left while right of the far right end, else starts
// again from the far left.
class ScrollingTextPool : public Platform::Behaviour {
 public:
  std::vector<Platform::Ref<Platform::UI::RectTransform>> rects;
  Platform::Ref<Platform::UI::RectTransform> leftFarPos;
  Platform::Ref<Platform::UI::RectTransform> rightFarPos;

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<Platform::Camera> cam;
};

// Children on a circle, from the start angle on, evenly spread unless an increment is given.
class RadialLayoutGroup : public Platform::UI::LayoutGroup {
 public:
  float radius = 100.0f;
  float startAngle = 0.0f;
  float angleIncrement = 0.0f;

  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override;
};

// Sets its rectangle's height to what the vertical layouts among its children need.
class ScrollFitter : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::RectTransform> m_rectTransform;

 protected:
  void Update() override;
};

class ShowBuildNumber : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Text> m_buildNumberText;

 protected:
  void Start() override;
};

// Raises its event when an object of the given tag enters (or leaves) the volume, and may
// remove itself then.
class ColliderEventTrigger : public Platform::Behaviour, public Platform::ITriggerReceiver {
 public:
  Platform::Event<> _event;
  std::string _collidingTag;
  bool _triggerOnEnter = true;
  bool _triggerOnExit = false;
  bool _destroyOnEnter = false;
  bool _destroyOnExit = false;

  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

 private:
  void Contact(Platform::Collider& other, bool trigger, bool destroy);
};

class DisableOnStart : public Platform::Behaviour {
 protected:
  void Start() override;
};

class DontDestroy : public Platform::Behaviour {
 protected:
  void Awake() override;
};

class EditorScaler : public Platform::Behaviour {};

class ReparentChilds : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::Transform> m_newParent;
  // Moves every child under the new parent, in order, keeping where they are in the world.
  void ReparentChildsToNewParent();
};

class ScaleParticlesWithScreenSize : public Platform::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Vector2 _initialResolution;
  float _initialScale = 1.0f;
};

}  // namespace SKV
