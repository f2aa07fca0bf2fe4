#pragma once
// SwipeToDismiss: a bottom sheet dragged down by its handle. Released after a fast enough
// last step down, or far enough down, it slides out below the canvas; otherwise it snaps back
// to where it rests. Both motions run on the game's time. DismissModal dismisses from code,
// interactable or not.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {
class Camera;
}
namespace Platform::UI {
class Canvas;
class RectTransform;
}  // namespace Platform::UI

class SwipeToDismiss : public Platform::Behaviour,
                       public Platform::UI::IBeginDragHandler,
                       public Platform::UI::IDragHandler,
                       public Platform::UI::IEndDragHandler {
 public:
  static constexpr float kSnapBackSeconds = 0.25f;

  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _containerTransform;  // the sheet that moves
  Platform::Ref<Platform::GameObject> _handleGraphic;              // visible while interactable
  Platform::Event<> _onDismissed;          // when a dismissal starts
  Platform::Event<> _onDismissedFinished;  // when its slide ends
  float _swipeSpeedThresholdForDismiss = -35.0f;  // screen units in the last drag step; down is negative
  float _swipePercentThresholdForDismiss = 0.5f;  // 0 to 1: the share of the sheet dragged down
  float _dismissAnimationDuration = 1.0f / 6.0f;
  int _dragHeightAboveInitialPosition = 0;  // how far above its resting place it may be pulled
  int _dismissalHidePadding = 0;            // added to the height it slides down to
  bool _snapToInitialAnchorOnEnable = true;
  bool _recordInitialAnchorOnAwake = true;

  bool Interactable() const noexcept { return _interactable; }
  void SetInteractable(bool interactable) noexcept { _interactable = interactable; }
  void DismissModal();

  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override;
  void OnEndDrag(Platform::UI::PointerEventData& eventData) override;
  void OnDrag(Platform::UI::PointerEventData& eventData) override;

  float swipingSpeed() const noexcept { return _swipingSpeed; }
  float swipePercent() const noexcept { return _swipePercent; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool PointerInCanvas(const Platform::UI::PointerEventData& eventData, Platform::Vector2& local) const;
  float CanvasScale() const;

  bool _interactable = true;
  Platform::Vector2 _pointerDownPosition;
  Platform::Vector2 _containerInitialAnchoredPosition;  // the resting place
  float _swipingSpeed = 0.0f;
  float _swipePercent = 0.0f;
  Platform::Ref<Platform::Camera> _camera;
  Platform::Ref<Platform::UI::Canvas> _parentCanvas;
  Platform::Ref<Platform::UI::RectTransform> _canvasRectTransform;
};
