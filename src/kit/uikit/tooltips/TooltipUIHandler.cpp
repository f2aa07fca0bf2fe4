/*
 * Shows and hides a tooltip with a slide and fade, and keeps its texts, page indicators, page
 * buttons and arrow in step. Handlers reach each other through two static events: one announces
 * that a tooltip is shown or hidden, so others can close, and one asks the listening tooltips to
 * hide. _isShowing stays true from Show until a hide has finished, and _isHiding marks the closing
 * stretch. Awake must run before Show, as it finds the components Show needs; the first Show
 * records the resting position and pivot used from then on.
 */
#include "kit/uikit/tooltips/TooltipUIHandler.hpp"

#include <array>

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;
using Platform::Tweening::Sequence;

namespace {
const char* Missing(bool missing) { return missing ? "Y" : "N"; }
}  // namespace

// The static local is created at the first call and shared by all handlers, so the order in which
// tooltips wake does not matter.
Event<bool, TooltipUIHandler*>& TooltipUIHandler::OnTooltipDisplayStateChange() {
  static Event<bool, TooltipUIHandler*> event;
  return event;
}

Event<>& TooltipUIHandler::CloseAllTooltips() {
  static Event<> event;
  return event;
}

// --- life cycle ---------------------------------------------------------------------------------

void TooltipUIHandler::OnAttached() {
  RectTransform::Of(gameObject());
  if (!GetComponent<CanvasGroup>()) gameObject().AddComponent<CanvasGroup>();
}

void TooltipUIHandler::Awake() {
  _canvasGroup = GetComponent<CanvasGroup>();
  _rectTransform = RectTransform::Find(gameObject());
  _canvasParent = GetComponentInParent<Canvas>();
  if (CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
  }
  if (_autoCloseOnOtherTooltipsShown)
    m_displayStateListener = OnTooltipDisplayStateChange().Add(
        [this](bool shown, TooltipUIHandler* other) { OnGlobalTooltipDisplayChange(shown, other); });
  // The listeners capture this and the events outlive the handler, so OnDestroy must remove them.
  m_closeAllListener = CloseAllTooltips().Add([this] { Hide(); });
}

void TooltipUIHandler::Start() {
  UpdateTextDisplay();
  UpdatePagination();
  UpdatePageButtons();
}

void TooltipUIHandler::OnDestroy() {
  _animationSequence.Kill();
  OnTooltipDisplayStateChange().Remove(m_displayStateListener);
  CloseAllTooltips().Remove(m_closeAllListener);
}

void TooltipUIHandler::OnValidate() {
  if (!isActiveAndEnabled()) return;
  // Image lookups read a cached map, so the checks below would judge the old pairs without this.
  _directionalImages.RebuildMap();
  std::vector<AnchorPosition> missing = _directionalImages.GetMissingDirections();
  if (!missing.empty()) {
    std::string names;
    for (AnchorPosition direction : missing) names += (names.empty() ? "" : ", ") + EnumName(direction);
    Console::LogWarning("Tooltip '" + GetName() + "' is missing images for directions: " + names, this);
  }
  if (!_directionalImages.HasImage(_direction))
    Console::LogWarning(
        "Tooltip '" + GetName() + "' has no image assigned for the selected direction: " + EnumName(_direction), this);
  UpdateDirectionalImages();
  UpdateTextDisplay();
}

// --- showing and hiding -------------------------------------------------------------------------

void TooltipUIHandler::Show() {
  // Also returns while a hide is still animating, because _isShowing is cleared only at its end.
  if (_isShowing) return;
  RectTransform* rect = _rectTransform.Get();
  if (!_hasShown) {
    // Where the editor's layout puts it, once laid out, is the place it returns to.
    Canvas::ForceUpdateCanvases();
    CaptureOriginalTransform();
    _hasShown = true;
  }
  // Raised before _isShowing is set: other open tooltips begin to close first, and this one's own
  // listener ignores it.
  OnTooltipDisplayStateChange().Invoke(true, this);

  if (rect) {
    rect->SetAnchoredPosition(_originalPosition);
    if (_autoFlipVerticalAlignment && _canvasParent && IsBottomBelowScreen(rect, _canvasParent.Get(), 0.0f)) {
      // Mirrors the pivot, then writes the anchored position again, so the tooltip swings to the
      // other side of that point. With height 100, pivot y 1 puts it from 100 below up to the
      // point; pivot y 0 puts it from the point to 100 above.
      SetPivotPreservePosition(*rect, {_originalPivot.x, 1.0f - _originalPivot.y});
      rect->SetAnchoredPosition(_originalPosition);
      _direction = _altFlippedDirection;
      UpdateDirectionalImages();
    }
  }

  // ShowPage leaves the index alone when there are no pages, so it is reset here.
  _currentPageIndex = 0;
  UpdatePagination();
  UpdatePageButtons();
  ShowPage(0);

  _animationSequence.Kill();
  _isShowing = true;

  CanvasGroup* group = _canvasGroup.Get();
  if (!rect || !group) {
    Console::LogError(std::string("[TooltipUIHandler - Show] rectTransform (") + Missing(!rect) + ") or canvasGroup (" +
                          Missing(!group) + ") was null on show",
                      this);
    return;
  }
  rect->SetAnchoredPosition(_originalPosition + GetSlideOffset());
  group->SetAlpha(0.0f);
  Ref<CanvasGroup> groupRef(group);
  _animationSequence = Sequence::Create()
                           .Append(Tweening::DOAnchorPos(*rect, _originalPosition, _animationDuration).SetEase(_animationEase))
                           .Join(Tweening::DOFade(*group, 1.0f, _animationDuration).SetEase(_animationEase))
                           .SetUpdate(true)
                           .OnComplete([groupRef] {
                             // Input is let in only once the tooltip has fully appeared; the group
                             // may be gone by then, hence the Ref.
                             if (!groupRef) return;
                             groupRef->SetBlocksRaycasts(true);
                             groupRef->SetInteractable(true);
                           });
}

void TooltipUIHandler::Hide() {
  if (!_isShowing) return;
  OnTooltipDisplayStateChange().Invoke(false, this);
  _animationSequence.Kill();
  // Keeps OnGlobalTooltipDisplayChange from calling Hide again and restarting the animation.
  _isHiding = true;

  RectTransform* rect = _rectTransform.Get();
  CanvasGroup* group = _canvasGroup.Get();
  if (!rect || !group) {
    Console::LogError(std::string("[TooltipUIHandler - Hide] rectTransform (") + Missing(!rect) + ") or canvasGroup (" +
                          Missing(!group) + ") was null on hide",
                      this);
    return;
  }
  // Input is cut before the fade, so a tooltip on its way out no longer reacts.
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  Ref<TooltipUIHandler> self(this);
  _animationSequence =
      Sequence::Create()
          .Append(Tweening::DOAnchorPos(*rect, _originalPosition + GetSlideOffset(), _animationDuration)
                      .SetEase(_animationEase))
          .Join(Tweening::DOFade(*group, 0.0f, _animationDuration).SetEase(_animationEase))
          .SetUpdate(true)
          .OnComplete([self] {
            if (!self) return;
            self->_isShowing = false;
            self->_isHiding = false;
          });
}

// Can also cut short a running hide. That sequence is killed before it completes, so both flags
// are cleared here instead.
void TooltipUIHandler::HideImmediate() {
  if (!_isShowing) return;
  _animationSequence.Kill();
  CanvasGroup* group = _canvasGroup.Get();
  if (!group) {
    Console::LogError(
        std::string("[TooltipUIHandler - HideImmediate] canvasGroup (") + Missing(true) + ") was null on hide immediate",
        this);
    return;
  }
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  _isShowing = false;
  _isHiding = false;
}

void TooltipUIHandler::OnGlobalTooltipDisplayChange(bool shown, TooltipUIHandler* other) {
  if (_autoCloseOnOtherTooltipsShown && shown && _isShowing && !_isHiding && other != this) Hide();
}

Vector2 TooltipUIHandler::GetSlideOffset() const {
  switch (_direction) {
    case AnchorPosition::BottomLeft:
    case AnchorPosition::BottomCenter:
    case AnchorPosition::BottomRight:
    case AnchorPosition::RightBottom:
    case AnchorPosition::LeftBottom:
      // With a slide distance of 20, an arrow at the bottom gives +20: the tooltip starts 20 above
      // its resting place and comes down towards its target, and hiding takes it back up.
      return {0.0f, _slideDistance};
    case AnchorPosition::TopLeft:
    case AnchorPosition::TopCenter:
    case AnchorPosition::TopRight:
    case AnchorPosition::RightTop:
    case AnchorPosition::LeftTop:
      return {0.0f, -_slideDistance};
    default:  // the centred sides only fade
      return {0.0f, 0.0f};
  }
}

void TooltipUIHandler::CaptureOriginalTransform() {
  if (RectTransform* rect = _rectTransform.Get()) {
    _originalPosition = rect->anchoredPosition();
    _originalPivot = rect->pivot();
  }
}

// --- geometry -----------------------------------------------------------------------------------

bool TooltipUIHandler::IsBottomBelowScreen(const RectTransform* rectangle, const Canvas* canvas, float margin) {
  if (!rectangle) return false;
  if (!canvas) canvas = rectangle->gameObject().GetComponentInParent<Canvas>();
  const Camera* camera = nullptr;
  if (canvas && canvas->renderMode() != RenderMode::ScreenSpaceOverlay) camera = canvas->worldCamera();
  std::array<Vector3, 4> corners;
  rectangle->GetWorldCorners(corners);
  // All four corners are compared, because on a rotated rectangle any of them can be the lowest.
  float lowest = Mathf::Infinity;
  for (const Vector3& corner : corners)
    lowest = Mathf::Min(lowest, RectTransformUtility::WorldToScreenPoint(camera, corner).y);
  // The screen's bottom edge is y 0, and a positive margin allows that much overhang: a lowest
  // corner at -5 is below with margin 0 but not with margin 10, as -5 + 10 is 5.
  return lowest + margin < 0.0f;
}

void TooltipUIHandler::SetPivotPreservePosition(RectTransform& rectangle, Vector2 pivot) {
  const Vector2 current = rectangle.pivot();
  if ((current - pivot).magnitude() < 1e-5f) return;
  // Setting the pivot keeps the anchored position, which moves the rectangle; moving the pivot
  // point by as much the other way, in the parent's space, leaves it where it was.
  const Vector2 shift = Vector2::Scale(rectangle.rect().size(), pivot - current);
  // The size is in the rectangle's own units, so the shift goes through world space into the
  // parent's, which takes in rotation and scale. For a 200 by 100 rectangle going from pivot (0.5,
  // 1) to (0.5, 0) the shift is (0, -100).
  Vector3 moved = rectangle.transform().TransformVector(Vector3(shift.x, shift.y, 0.0f));
  if (Transform* parent = rectangle.transform().parent()) moved = parent->InverseTransformVector(moved);
  rectangle.SetPivot(pivot);
  rectangle.transform().SetLocalPosition(rectangle.transform().localPosition() + moved);
}

// Makes the correction through the anchored position, which therefore changes: pivot x from 0 to 1
// on a width of 200 takes x from 10 to 210. Rotation and scale are not counted, so the rectangle
// stays put only without them.
void TooltipUIHandler::SetPivotPreserveAnchoredPosition(RectTransform& rectangle, Vector2 pivot) {
  const Vector2 current = rectangle.pivot();
  if ((current - pivot).magnitude() < 1e-5f) return;
  const Vector2 anchored = rectangle.anchoredPosition() + Vector2::Scale(rectangle.rect().size(), pivot - current);
  rectangle.SetPivot(pivot);
  rectangle.SetAnchoredPosition(anchored);
}

// --- texts, pages and arrows --------------------------------------------------------------------

void TooltipUIHandler::UpdateTextDisplay() {
  if (Text* title = _titleText.Get()) {
    title->gameObject().SetActive(_showTitle);
    // An empty title leaves the label's present text in place.
    if (_showTitle)
      if (std::string text = _title.ToString(); !text.empty()) title->SetText(std::move(text));
  }
  if (Text* description = _descriptionText.Get()) {
    description->gameObject().SetActive(_showDescription);
    if (!_showDescription) return;
    if (_multiPageDescriptions.empty()) {
      if (std::string text = _description.ToString(); !text.empty()) description->SetText(std::move(text));
    } else {
      // Pages take precedence over the single description, and the clamp keeps the lookup inside
      // the list.
      const int page = Mathf::Clamp(_currentPageIndex, 0, PageCount() - 1);
      description->SetText(_multiPageDescriptions[static_cast<std::size_t>(page)].ToString());
    }
  }
}

// A number out of range goes to the nearest page: with 3 pages, 7 gives index 2 and -1 gives 0.
void TooltipUIHandler::ShowPage(int index) {
  if (PageCount() > 0) _currentPageIndex = Mathf::Clamp(index, 0, PageCount() - 1);
  UpdatePagination();
  UpdatePageButtons();
  UpdateTextDisplay();
}

// True moves to the next higher index and false to the next lower, without wrapping: with 3 pages,
// index 2 stays on true and index 0 stays on false.
void TooltipUIHandler::ShowNextPage(bool isLeft) {
  if (PageCount() < 2) return;
  if (isLeft) {
    if (_currentPageIndex >= PageCount() - 1) return;
    ++_currentPageIndex;
  } else {
    if (_currentPageIndex <= 0) return;
    --_currentPageIndex;
  }
  UpdateTextDisplay();
  UpdatePagination();
  UpdatePageButtons();
}

void TooltipUIHandler::UpdatePageButtons() {
  const bool paged = PageCount() >= 2;
  if (Button* left = _leftPageButton.Get()) left->gameObject().SetActive(paged && _currentPageIndex != 0);
  if (Button* right = _rightPageButton.Get()) right->gameObject().SetActive(paged && _currentPageIndex != PageCount() - 1);
}

void TooltipUIHandler::UpdatePagination() {
  if (GameObject* row = _paginationRow.Get()) row->SetActive(PageCount() > 0);
  if (PageCount() == 0) return;
  RectTransform* container = _paginationButtonContainer.Get();
  if (!container) return;
  Transform& parent = container->transform();
  Ref<TooltipUIHandler> self(this);
  while (parent.childCount() < PageCount()) {
    GameObject* indicator = Object::Instantiate(_paginatorPrefab, &parent);
    // Without a new child the count never reaches the page count, and the loop would not end.
    if (!indicator) break;
    if (Button* button = indicator->GetComponent<Button>()) {
      Ref<Transform> where(indicator->transform());
      // The position is read at the click, not stored, because removing indicators from the front
      // shifts the rest: the one at index 3 is at index 1 after two have gone.
      button->onClick().Add([self, where] {
        if (self && where) self->ShowPage(where->GetSiblingIndex());
      });
    }
  }
  // Surplus indicators go from the first on; out of the container at once, so the count and
  // every indicator's position are right before the end of the frame takes them.
  while (parent.childCount() > PageCount()) {
    GameObject& surplus = parent.GetChild(0).gameObject();
    surplus.transform().SetParent(nullptr, false);
    Object::Destroy(&surplus);
  }
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform& indicator = parent.GetChild(i);
    // The first child of an indicator serves as its mark for the current page.
    if (indicator.childCount() > 0) indicator.GetChild(0).gameObject().SetActive(i == _currentPageIndex);
  }
}

void TooltipUIHandler::UpdateDirectionalImages() {
  // All arrows go off before one comes on, so an image shared by two directions still ends up
  // shown. A direction without an image leaves no arrow.
  for (const auto& [direction, image] : _directionalImages.ImageMap())
    if (Image* shown = image.Get()) shown->gameObject().SetActive(false);
  if (Image* arrow = _directionalImages.GetImage(_direction)) arrow->gameObject().SetActive(true);
}

}  // namespace Tessarine::UIKit
