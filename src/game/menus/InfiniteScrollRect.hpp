#pragma once
// An endless horizontal carousel over the engine's scroll view: it pans by itself at a steady
// speed, follows the finger with momentum (the fling speed is the mean of the latest samples),
// and wraps its items round so that the row never ends.

#include <deque>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace Platform {
class Transform;
}
namespace Platform::UI {
class GraphicRaycaster;
class Image;
class ScrollRect;
}  // namespace Platform::UI

namespace SKV {

class InfiniteScrollRect : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> scrollRectInput;
  Platform::Ref<Platform::UI::ScrollRect> optionScroll;
  float scrollSensitivity = 1.0f;
  float itemShiftAmount = 16.0f;
  float minItems = 5.0f;
  float defaultPanSpeed = 1.0f;
  float panRatio = 100.0f;
  int maxVelocities = 10;
  float rotateFriction = 2.0f;

  void CheckIfCanScroll();
  void FocusScrollOnEntry(const Platform::Transform& entry);

  bool CanScroll() const noexcept { return canScroll; }
  bool Panning() const noexcept { return panning; }
  float RotateVelocity() const noexcept { return rotateVelocity; }
  float PanVelocity() const noexcept { return panVelocity; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void HandleInput(Platform::Vector2 position);
  void WrapLastToFront();
  void WrapFirstToBack();
  void Adjust(float amount);
  Platform::Transform* Row() const;

  std::deque<float> averageVelocities;
  float totalVelocity = 0.0f;
  float rotateVelocity = 0.0f;
  bool panning = false;
  float panVelocity = 0.0f;
  Platform::Ref<Platform::UI::GraphicRaycaster> raycaster;
  Platform::Vector2 initialPosition;
  bool canScroll = true;
  std::vector<Platform::UI::RaycastResult> m_hits;  // reused by every probe
};

}  // namespace SKV
