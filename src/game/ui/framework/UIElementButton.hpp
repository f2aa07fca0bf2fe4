#pragma once
// An animated element that acts as a button: its visual part grows while hovered or pressed
// and plays a click response, both on curves designers set; a click gives the interface
// haptic pulse (when the setting allows), plays its sounds in order and runs OnClick. A
// failing sound or pulse never keeps a click from OnClick.

#include <functional>
#include <memory>
#include <vector>

#include "game/presentation/ESoundName.hpp"
#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace UI::Components {

// How a button responds, made in the editor.
struct UIElementButtonVisualConfig {
  Platform::AnimationCurve HoverCurve;
  Platform::AnimationCurve ClickCurve;
  float SpeedHoverIncrement = 0.0f;  // per second
  float SpeedHoverDecrement = 0.0f;
  float SpeedClickAnimate = 0.0f;
  Platform::Vector3 ScaleHovered;  // added to the resting scale
  Platform::Vector3 ScaleClicked;
};

class UIElementButton : public SKV::UI::UIElementAnimated,
                        public Platform::UI::IPointerDownHandler,
                        public Platform::UI::IPointerUpHandler,
                        public Platform::UI::IPointerEnterHandler,
                        public Platform::UI::IPointerExitHandler,
                        public Platform::UI::IPointerClickHandler {
 public:
  // --- editor settings ---
  std::shared_ptr<const UIElementButtonVisualConfig> _visualConfig;
  std::vector<SKV::ESoundName> _clickSounds;
  Platform::Ref<Platform::UI::RectTransform> _rectVisual;

  std::function<void()> OnClick;

  bool IsInteractable() const noexcept { return m_isInteractable; }
  bool IsPressed() const noexcept { return m_isPressed; }
  bool IsHovered() const noexcept { return m_isHovered; }
  float PrimedProgress() const noexcept { return _primedProgress; }

  void Load() override;
  void SetInteractable(bool value);
  // Both act at once and play no sequence.
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  // Scales the visual part to the response.
  void Sync() override;
  // The object's own canvas group and rectangle become the visual part.
  void AttachVisualGroup(Platform::GameObject& object);

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
  void OnPointerUp(Platform::UI::PointerEventData& eventData) override;
  void OnPointerEnter(Platform::UI::PointerEventData& eventData) override;
  void OnPointerExit(Platform::UI::PointerEventData& eventData) override;
  void OnPointerClick(Platform::UI::PointerEventData& eventData) override;
  // What a click does.
  void Click();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Feedback();

  Platform::Ref<Platform::UI::RectTransform> _rect;
  Platform::Ref<Platform::UI::CanvasGroup> _group;
  Platform::Ref<Platform::UI::CanvasGroup> _groupVisual;
  bool m_isInteractable = false;
  bool m_isPressed = false;
  bool m_isHovered = false;
  float _primedProgress = 0.0f;
  float _clickProgress = 0.0f;
  Platform::Vector3 _baseVisualScale = Platform::Vector3::one;
};

}  // namespace UI::Components
