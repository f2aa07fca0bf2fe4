#pragma once
// TooltipUIHandler: a panel placed next to what it explains: a localised title and a
// description of one or several pages (with page indicators and previous and next buttons),
// an arrow image for one of twelve anchor directions, and a slide-and-fade animation on
// unscaled time.
//
// Hidden (alpha 0, inert) -> showing (animating in) -> shown (takes input) -> hiding
// (animating out) -> hidden. It counts as showing until a hide animation completes, so Show
// while hiding does nothing. Showing one tooltip can close the others, every tooltip closes on
// CloseAllTooltips, and with _autoFlipVerticalAlignment a tooltip that would reach below the
// screen turns its vertical alignment over (and keeps it so).
//
// The object must carry a canvas group; adding the component adds one when it has none.

#include <string>
#include <vector>

#include "kit/uikit/tooltips/AnchorPosition.hpp"
#include "kit/uikit/tooltips/TooltipDirectionImageMap.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Platform::UI

namespace Tessarine::UIKit {

class TooltipUIHandler : public Platform::Behaviour {
 public:
  // --- editor settings ---
  AnchorPosition _direction = AnchorPosition::TopLeft;  // the arrow's place; also the slide's direction
  TooltipDirectionImageMap _directionalImages;
  bool _showTitle = true;
  bool _showDescription = true;
  bool _autoFlipVerticalAlignment = false;
  AnchorPosition _altFlippedDirection = AnchorPosition::TopLeft;  // the direction once turned over
  bool _autoCloseOnOtherTooltipsShown = true;
  Platform::Ref<Platform::UI::Text> _titleText;
  Platform::Ref<Platform::UI::Text> _descriptionText;
  Platform::LocalizedString _title{"Tooltip Title"};
  Platform::LocalizedString _description{"Tooltip description text goes here."};  // without pages
  std::vector<Platform::LocalizedString> _multiPageDescriptions;
  Platform::Ref<Platform::GameObject> _paginationRow;
  Platform::Template _paginatorPrefab;  // one page indicator: a button whose first child marks the current page
  Platform::Ref<Platform::UI::RectTransform> _paginationButtonContainer;
  Platform::Ref<Platform::UI::Button> _leftPageButton;
  Platform::Ref<Platform::UI::Button> _rightPageButton;
  float _slideDistance = 50.0f;
  float _animationDuration = 0.3f;
  Platform::Tweening::Ease _animationEase = Platform::Tweening::Ease::OutBack;

  // Raised by every show (true) and hide (false), with the tooltip.
  static Platform::Event<bool, TooltipUIHandler*>& OnTooltipDisplayStateChange();
  // Every tooltip hides on it.
  static Platform::Event<>& CloseAllTooltips();

  void Show();
  void Hide();
  void HideImmediate();
  // Limited to the existing pages.
  void ShowPage(int index);
  // true: the following page, false: the preceding one.
  void ShowNextPage(bool isLeft);
  bool IsShowing() const noexcept { return _isShowing; }
  bool IsHiding() const noexcept { return _isHiding; }
  int currentPageIndex() const noexcept { return _currentPageIndex; }
  void CaptureOriginalTransform();
  // What the editor does on a change of a setting: checks the arrow images, shows the right
  // one and refreshes the texts.
  void OnValidate();

  static bool IsBottomBelowScreen(const Platform::UI::RectTransform* rectangle, const Platform::UI::Canvas* canvas,
                                  float margin);
  static void SetPivotPreservePosition(Platform::UI::RectTransform& rectangle, Platform::Vector2 pivot);
  static void SetPivotPreserveAnchoredPosition(Platform::UI::RectTransform& rectangle, Platform::Vector2 pivot);

 protected:
  void OnAttached() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGlobalTooltipDisplayChange(bool shown, TooltipUIHandler* other);
  Platform::Vector2 GetSlideOffset() const;
  void UpdateTextDisplay();
  void UpdatePageButtons();
  void UpdatePagination();
  void UpdateDirectionalImages();
  int PageCount() const noexcept { return static_cast<int>(_multiPageDescriptions.size()); }

  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
  Platform::Ref<Platform::UI::Canvas> _canvasParent;
  Platform::Ref<Platform::UI::RectTransform> _rectTransform;
  Platform::Vector2 _originalPosition;
  Platform::Vector2 _originalPivot;
  int _currentPageIndex = 0;
  Platform::Tweening::Sequence _animationSequence;
  bool _isShowing = false;
  bool _isHiding = false;
  bool _hasShown = false;
  Platform::EventHandle m_displayStateListener, m_closeAllListener;
};

}  // namespace Tessarine::UIKit
