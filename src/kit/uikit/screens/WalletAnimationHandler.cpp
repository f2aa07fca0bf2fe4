/*
 * Runs the wallet bar's fade, its change of height and the layout of its tokens. Awake collects
 * the tokens that later switch layout, so tokens added afterwards are not included. Start then
 * collapses the bar and launches a routine that may widen the token row once its size is known.
 * ShowWallet and HideWallet only raise events, apart from resetting the icons' scale; the fade
 * itself is in ToggleCanvasVisibility.
 */
#include "kit/uikit/screens/WalletAnimationHandler.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

void WalletAnimationHandler::Awake() {
  // Only the tokens active now belong to the bar. The bar may be waking as its tree is being
  // activated, so the tokens' own switches up to the bar are what counts.
  for (WalletToken* token : GetComponentsInChildren<WalletToken>(true)) {
    bool active = true;
    // The walk stops below the bar, so the bar's own switch is ignored, while a token under a
    // switched-off parent is left out.
    for (const Transform* at = &token->transform(); active && at && at != &transform(); at = at->parent())
      active = at->gameObject().activeSelf();
    if (active) _childTokens.emplace_back(token);
  }
}

void WalletAnimationHandler::Start() {
  // This is the animated form, so the tokens are told to lie side by side only when the resize
  // completes, 0.6 s later.
  SetExpandedWalletState(false, true);
  StartCoroutine(AutoExpandTokenRow());
}

void WalletAnimationHandler::ShowWallet() {
  showWallet.Invoke(true);
  for (const Ref<RectTransform>& icon : _currencyIconTransforms)
    if (RectTransform* rect = icon.Get()) rect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void WalletAnimationHandler::HideWallet() { hideWallet.Invoke(true); }

void WalletAnimationHandler::ToggleCanvasVisibility(bool show) {
  CanvasGroup* group = _walletCanvasGroup.Get();
  if (!group) return;
  // Only showing needs fresh layout, so the row is marked for a rebuild as the fade-in begins.
  if (show)
    if (RectTransform* content = _tokenScrollContentRect.Get()) LayoutRebuilder::MarkLayoutForRebuild(*content);
  Tweening::DOFade(*group, show ? 1.0f : 0.0f, kFadeDuration).SetUpdate(true);
}

void WalletAnimationHandler::SetExpandedWalletState(bool expanded, bool tweenState) {
  RectTransform* bar = _parentRect.Get();
  if (!bar) return;
  // The width is carried over from the bar; only the height changes.
  const Vector2 target{bar->sizeDelta().x, expanded ? ExpandedWalletHeight : CollapsedWalletHeight};
  if (!tweenState) {
    bar->SetSizeDelta(target);
    SwitchTokenLayouts(expanded);
    return;
  }
  // The link ends the tween with the bar's object. The tokens switch layout after the resize, not
  // during it.
  Tweening::DOSizeDelta(*bar, target, kResizeDuration)
      .SetUpdate(true)
      .SetLink(gameObject())
      .OnComplete([self = Ref<WalletAnimationHandler>(this), expanded] {
        if (WalletAnimationHandler* handler = self.Get()) handler->SwitchTokenLayouts(expanded);
      });
}

void WalletAnimationHandler::SwitchTokenLayouts(bool expanded) {
  // Collapsed: side by side; expanded: stacked.
  for (const Ref<WalletToken>& token : _childTokens)
    if (WalletToken* t = token.Get()) t->SwitchLayoutType(!expanded);
}

Routine WalletAnimationHandler::AutoExpandTokenRow() {
  if (!_tokenScrollContentRect) co_return;
  // The row's layout settles over the first frames.
  co_await WaitForNextFrame{};
  co_await WaitForNextFrame{};
  // Fetched again because the row may have been destroyed during the two frames waited.
  RectTransform* row = _tokenScrollContentRect.Get();
  if (!row) co_return;
  RectTransform* viewport = _tokenScrollViewport.Get();
  // Only a row narrower than its viewport is stretched: 300 in a viewport of 400 qualifies, while
  // 400 or more stays as it is.
  if (!viewport || !ExpandContentToFill || !(row->rect().width < viewport->rect().width)) co_return;
  // The fitters go off first; left enabled, they would size the row and tokens back to their
  // content.
  if (ContentSizeFitter* fitter = _tokenScrollSizeFitter.Get()) fitter->SetEnabled(false);
  for (const Ref<ContentSizeFitter>& fitter : _tokenSizeFitters)
    if (ContentSizeFitter* f = fitter.Get()) f->SetEnabled(false);
  row->SetOffsetMax({0.0f, 0.0f});
  if (HorizontalLayoutGroup* layout = _tokenScrollLayout.Get()) layout->SetChildControlWidth(true);
  // Rebuilt at once, so that the new widths apply without waiting for the next layout pass.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*viewport);
}

}  // namespace Tessarine::UIKit
