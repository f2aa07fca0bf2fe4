/*
 * Moves a sheet vertically with the pointer and decides on release between dismissal and snapping
 * back. Awake gathers the resting place, camera and canvas. OnBeginDrag stores where the pointer
 * went down, OnDrag measures from there and records a speed and a share, and OnEndDrag judges by
 * these two. DismissModal serves both the drag and outside callers.
 */
#include "kit/uikit/controls/SwipeToDismiss.hpp"

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

using namespace Platform;
using namespace Platform::UI;

void SwipeToDismiss::Awake() {
  if (_recordInitialAnchorOnAwake)
    if (RectTransform* sheet = _containerTransform.Get()) _containerInitialAnchoredPosition = sheet->anchoredPosition();
  _camera = Camera::main();
  _parentCanvas = GetComponentInParent<Canvas>();
  if (Canvas* canvas = _parentCanvas.Get()) _canvasRectTransform = RectTransform::Find(canvas->gameObject());
}

void SwipeToDismiss::OnEnable() {
  if (!_snapToInitialAnchorOnEnable) return;
  if (RectTransform* sheet = _containerTransform.Get()) sheet->SetAnchoredPosition(_containerInitialAnchoredPosition);
}

void SwipeToDismiss::Update() {
  // Polled each frame because SetInteractable only stores the flag.
  if (GameObject* handle = _handleGraphic.Get(); handle && handle->activeSelf() != _interactable)
    handle->SetActive(_interactable);
}

bool SwipeToDismiss::PointerInCanvas(const PointerEventData& eventData, Vector2& local) const {
  RectTransform* canvasRect = _canvasRectTransform.Get();
  if (!canvasRect) return false;
  const Canvas* canvas = _parentCanvas.Get();
  // An overlay canvas is drawn without a camera, and the conversion takes null for that case.
  const Camera* camera = canvas && canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : _camera.Get();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, eventData.position, camera, local);
}

float SwipeToDismiss::CanvasScale() const {
  RectTransform* canvasRect = _canvasRectTransform.Get();
  return canvasRect ? canvasRect->transform().localScale().x : 1.0f;
}

void SwipeToDismiss::OnBeginDrag(PointerEventData& eventData) {
  if (!_interactable) return;
  // A snap-back still running would pull the sheet away from the finger.
  if (RectTransform* sheet = _containerTransform.Get()) Tweening::Tween::Kill(sheet);
  PointerInCanvas(eventData, _pointerDownPosition);
}

void SwipeToDismiss::OnDrag(PointerEventData& eventData) {
  RectTransform* sheet = _containerTransform.Get();
  if (!_interactable || !sheet) return;
  Vector2 pointer;
  if (!PointerInCanvas(eventData, pointer)) return;
  // The sheet follows the pointer's travel since the drag began. With a rest of 0, a pointer going
  // from 300 to 100 puts y at -200; upward travel stops at the allowed height.
  const float resting = _containerInitialAnchoredPosition.y;
  const float y = Mathf::Min(resting + (pointer.y - _pointerDownPosition.y),
                             resting + static_cast<float>(_dragHeightAboveInitialPosition));
  sheet->SetAnchoredPosition({sheet->anchoredPosition().x, y});
  _swipingSpeed = eventData.delta.y;
  // With height 800 and rest 0, y = -200 gives 0.25. Pulled above its rest, such a sheet has a
  // negative share.
  _swipePercent = (resting - y) / (sheet->rect().height + resting);
}

void SwipeToDismiss::OnEndDrag(PointerEventData& eventData) {
  RectTransform* sheet = _containerTransform.Get();
  if (!_interactable || !sheet) return;
  // Down is negative, hence <=. Scales below 1 count as 1: against -35, a last step of -20 passes
  // at scale 2 (-40) but not at scale 0.5 (-20).
  const bool fastEnough = _swipingSpeed * Mathf::Max(CanvasScale(), 1.0f) <= _swipeSpeedThresholdForDismiss;
  const bool farEnough = _swipePercent >= _swipePercentThresholdForDismiss;
  if (fastEnough || farEnough) {
    DismissModal();
    return;
  }
  Tweening::Tween::Kill(sheet);
  Tweening::DOAnchorPosY(*sheet, _containerInitialAnchoredPosition.y, kSnapBackSeconds);
}

void SwipeToDismiss::DismissModal() {
  RectTransform* sheet = _containerTransform.Get();
  if (!sheet) return;
  // A positive padding shortens the slide: height 1920 and padding 20 give a target of -1900.
  const float canvasHeight = _canvasRectTransform ? _canvasRectTransform->rect().height : 0.0f;
  Tweening::Tween::Kill(sheet);
  // The slide may outlive this component, and then the finished event is skipped.
  Ref<SwipeToDismiss> self(this);
  Tweening::DOAnchorPosY(*sheet, static_cast<float>(_dismissalHidePadding) - canvasHeight, _dismissAnimationDuration)
      .OnComplete([self] {
        if (self) self->_onDismissedFinished.Invoke();
      });
  _onDismissed.Invoke();
}
