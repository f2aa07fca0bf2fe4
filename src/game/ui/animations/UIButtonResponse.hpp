#pragma once
// An image that swells along the response curve while a finger or the pointer is on it and
// shrinks back once released. While a bouncing button on the same object animates, the
// bounce has the image to itself.

#include <vector>

#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace Platform::UI {
class Dropdown;
class GraphicRaycaster;
class Image;
}  // namespace Platform::UI

namespace SKV {

class ButtonAnimation;

class UIButtonResponse : public Platform::Behaviour,
                         public Platform::UI::IPointerEnterHandler,
                         public Platform::UI::IPointerExitHandler {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> image;
  Platform::Ref<Platform::UI::Dropdown> dropdown;
  float animationRate = 5.0f;
  UI::AnimationCurveIds responseCurveId = UI::AnimationCurveIds::UIButtonResponse;
  bool interactable = true;

  bool ButtonDown() const noexcept { return buttonDown; }
  float Percent() const noexcept { return percent; }

  void OnPointerEnter(Platform::UI::PointerEventData& eventData) override;
  void OnPointerExit(Platform::UI::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool CanBeUsed() const;
  bool FirstHitUnder(Platform::Vector2 screenPosition);

  Platform::AnimationCurve responseCurve;
  bool hasCurve = false;
  Platform::Ref<ButtonAnimation> buttonAnimation;
  bool buttonDown = false;
  float percent = 0.0f;
  Platform::Vector3 startingScale = Platform::Vector3::one;
  Platform::Ref<Platform::UI::GraphicRaycaster> raycaster;
  bool curserOn = false;
  std::vector<Platform::UI::RaycastResult> m_hits;  // reused every frame
};

}  // namespace SKV
