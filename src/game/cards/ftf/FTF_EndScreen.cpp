/*
 * Runs a fading panel: Show and Hide switch a flag and the canvas group's input at once, while
 * Update moves the alpha toward the flag's target frame by frame. Awake prepares the deep link and
 * the button handlers; OnEnable and OnDisable hold the subscription to the leave event that brings
 * the panel up. A store press hides the panel, pops the open screens and then opens the link.
 */
#include "game/cards/ftf/FTF_EndScreen.hpp"

#include <optional>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace CardCollection {

using Quillarc::Framework::Log;
using Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem;

void FTF_EndScreen::Link(const Parts& parts) {
  _panelCanvasGroup = parts.panelCanvasGroup;
  _backButton = parts.backButton;
  _appStoreButton = parts.appStoreButton;
  _playStoreButton = parts.playStoreButton;
}

void FTF_EndScreen::Awake() {
  if (Platform::UI::CanvasGroup* panel = _panelCanvasGroup.Get()) {
    panel->SetAlpha(0.0f);
    panel->SetInteractable(false);
    panel->SetBlocksRaycasts(false);
  }
  if (auto links = Quillarc::QuillarcSdk::FindSystem<IDeepLinkSystem>()) {
    _hubAppDeepLink = links->CompileHubDeeplink(IDeepLinkSystem::UTM_CARD_COLLECTION, "", std::nullopt);
    Platform::Console::Log("[Hub] Link: " + _hubAppDeepLink);
  } else {
    Log::Warn(this, "No DeepLinkSystem in SystemRegistry yet. Hub App deep link can't be created");
  }
  if (Platform::UI::Button* back = _backButton.Get()) back->onClick().Add([this] { Hide(); });
  for (Platform::UI::Button* store : {_appStoreButton.Get(), _playStoreButton.Get()})
    if (store) store->onClick().Add([this] { OpenStore(); });
  if (Platform::UI::Button* appStore = _appStoreButton.Get()) appStore->gameObject().SetActive(false);
}

void FTF_EndScreen::OnEnable() {
  // A second subscription would overwrite the stored handle, and OnDisable could then no longer
  // remove the first.
  if (_leaveSubscribed) return;
  // Only the first-time flow's own run ends on this screen: a pack opened anywhere else (the
  // daily pack) leaves to where it was opened from.
  _leaveSubscription = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([this](bool collection) {
    if (CardsUI_UnlockUI::IsInSDK()) Show(collection);
  });
  _leaveSubscribed = true;
}

void FTF_EndScreen::OnDisable() {
  if (_leaveSubscribed) CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(_leaveSubscription);
  _leaveSubscribed = false;
}

void FTF_EndScreen::Show(bool) {
  _isShown = true;
  if (Platform::UI::CanvasGroup* panel = _panelCanvasGroup.Get()) {
    panel->SetInteractable(true);
    panel->SetBlocksRaycasts(true);
  }
}

void FTF_EndScreen::Hide() {
  _isShown = false;
  if (Platform::UI::CanvasGroup* panel = _panelCanvasGroup.Get()) {
    panel->SetInteractable(false);
    panel->SetBlocksRaycasts(false);
  }
  // Runs on every Hide, so also when a store button is pressed, before the link opens.
  if (_hideAction) _hideAction();
}

void FTF_EndScreen::Update() {
  Platform::UI::CanvasGroup* panel = _panelCanvasGroup.Get();
  if (!panel) return;
  // At the default speed of 10, a 0.016 s frame gives 0.16, so a fade-in goes 0, 0.16, 0.2944; the
  // clamp makes frames of 0.1 s or longer land on the target instead of overshooting it.
  const float fraction = Platform::Mathf::Clamp01(_lerpSpeed * Platform::Time::unscaledDeltaTime());
  panel->SetAlpha(Platform::Mathf::Lerp(panel->alpha(), _isShown ? 1.0f : 0.0f, fraction));
}

void FTF_EndScreen::OpenStore() {
  // Returning before Hide leaves the panel up when there is no link to follow.
  if (_hubAppDeepLink.empty()) return;
  Hide();
  if (Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance()) screens->PopAllScreens();
  // Looked up afresh, not kept from Awake; by now the panel is hidden and the screens are popped,
  // even if the lookup fails.
  auto links = Quillarc::QuillarcSdk::FindSystem<IDeepLinkSystem>();
  if (!links) {
    Log::Warn(this, "No DeepLinkSystem in SystemRegistry yet. Hub url cannot be opened");
    return;
  }
  links->OpenUrl(_hubAppDeepLink, true);
}

}  // namespace CardCollection
