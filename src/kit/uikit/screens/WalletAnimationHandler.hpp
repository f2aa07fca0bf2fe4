#pragma once
// WalletAnimationHandler: the wallet bar. It fades in and out, grows and shrinks between its
// collapsed and expanded heights on real time, and tells every token to lay itself out side
// by side (collapsed) or stacked (expanded).

#include <vector>

#include "kit/uikit/screens/WalletToken.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Tessarine::UIKit {

class WalletAnimationHandler : public Platform::Behaviour {
 public:
  static constexpr float kFadeDuration = 0.25f;
  static constexpr float kResizeDuration = 0.6f;

  Platform::Event<bool> showWallet;
  Platform::Event<bool> hideWallet;

  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> _walletCanvasGroup;
  std::vector<Platform::Ref<Platform::UI::RectTransform>> _currencyIconTransforms;
  bool ExpandContentToFill = false;  // let the token row stretch over the whole viewport
  Platform::Ref<Platform::UI::RectTransform> _parentRect;
  std::vector<Platform::Ref<Platform::UI::ContentSizeFitter>> _tokenSizeFitters;
  Platform::Ref<Platform::UI::RectTransform> _tokenScrollContentRect;
  Platform::Ref<Platform::UI::HorizontalLayoutGroup> _tokenScrollLayout;
  Platform::Ref<Platform::UI::ContentSizeFitter> _tokenScrollSizeFitter;
  Platform::Ref<Platform::UI::RectTransform> _tokenScrollViewport;
  float ExpandedWalletHeight = 76.0f;
  float CollapsedWalletHeight = 48.0f;

  void ShowWallet();
  void HideWallet();
  // Fades the bar's group to fully shown or hidden over a quarter second, on real time.
  void ToggleCanvasVisibility(bool show);
  void SetExpandedWalletState(bool expanded, bool tweenState);

  const std::vector<Platform::Ref<WalletToken>>& childTokens() const noexcept { return _childTokens; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SwitchTokenLayouts(bool expanded);
  Platform::Routine AutoExpandTokenRow();

  std::vector<Platform::Ref<WalletToken>> _childTokens;
};

}  // namespace Tessarine::UIKit
