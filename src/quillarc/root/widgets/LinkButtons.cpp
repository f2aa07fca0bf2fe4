/*
 * Turns button clicks into deep links. Each action looks up the link system when it runs, so a
 * system registered after the button started is still found. The two components with a button of
 * their own subscribe in Start and unsubscribe in OnDestroy.
 */
#include "quillarc/root/widgets/LinkButtons.hpp"

#include <optional>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace Quillarc {

using Framework::Log;
using Framework::Systems::DeepLink::IDeepLinkSystem;

// --- the card collection ----------------------------------------------------------------------

void CardCollectionDeepLinkButton::Start() {
  // The handler captures this, so OnDestroy has to remove it with the handle kept here.
  if (_button) m_click = _button->onClick().Add([this] { ButtonPressed(); });
}

void CardCollectionDeepLinkButton::OnDestroy() {
  if (_button) _button->onClick().Remove(m_click);
}

void CardCollectionDeepLinkButton::ButtonPressed() {
  auto links = QuillarcSdk::FindSystem<IDeepLinkSystem>();
  if (!links) {
    Log::Warn(this, "No DeepLinkSystem in SystemRegistry yet. So deep link won't process.");
    return;
  }
  links->OpenUrl(links->CompileHubDeeplink(IDeepLinkSystem::UTM_CARD_COLLECTION, "", std::nullopt), true);
}

// --- a game's campaign ------------------------------------------------------------------------

void CustomisableDeeplinkEnactor::BuildAndOpenDeeplink() {
  auto links = QuillarcSdk::FindSystem<IDeepLinkSystem>();
  if (!links) {
    Log::Warn(this, "No DeepLinkSystem in SystemRegistry yet. Deep link can't be created");
    return;
  }
  // The three editor strings are passed on as they stand, with no check for empty ones.
  links->OpenUrl(links->CompileAppCampaignDeeplink(_gameName, _campaignID, _utmContent, std::nullopt), true);
}

// --- a store page -----------------------------------------------------------------------------

void storeRedirectButton::OnEnable() {
  // Both screens must be set before either is switched, so a half-configured button changes
  // nothing.
  if (!googleStoreScreen || !appleStoreScreen) return;
  googleStoreScreen->SetActive(true);
  appleStoreScreen->SetActive(false);
}

void storeRedirectButton::Start() {
  if (openStoreButton) m_click = openStoreButton->onClick().Add([this] { openStoreScreen(); });
}

void storeRedirectButton::OnDestroy() {
  if (openStoreButton) openStoreButton->onClick().Remove(m_click);
}

void storeRedirectButton::openStoreScreen() {
  // Without a link system the click does nothing and, unlike the two actions above, logs nothing.
  if (auto links = QuillarcSdk::FindSystem<IDeepLinkSystem>()) links->OpenUrl(storeURL, true);
}

}  // namespace Quillarc
