/*
 * Turns an authentication result into what the overlay displays. ShowErrorPopup first sorts the
 * error with HasOwnTexts: one with its own wording is looked up and pushed as an info popup, any
 * other goes to the generic error popup. The texts come from the current ScreenManager, so without
 * one the lookup gives empty strings and no popup appears. IsGeneralConnectionError is a separate
 * classification that neither of the other two consults.
 */
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

#include <memory>

#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"

namespace Quillarc::UI {

namespace {

using Error = Framework::Services::Authentication::AuthenticationError;

// The errors with texts of their own; the rest read as lost connection.
bool HasOwnTexts(Error error) {
  // Keep these cases in step with the lookup below. An error added only there would still get the
  // generic popup; one added only here would get an info popup with the lost-connection text.
  switch (error) {
    case Error::InvalidCode:
    case Error::NotFound:
    case Error::EmailInUse:
    case Error::EmailNotFound:
    case Error::EmailInvalid:
    case Error::Conflict:
    case Error::AccountLimitReached:
    case Error::DeviceLimitReached:
      return true;
    default:
      return false;
  }
}

}  // namespace

AuthenticationErrorLocalization AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(AuthenticationError error) {
  const ScreenManager* texts = ScreenManager::Instance();
  if (!texts) return {"", ""};
  auto pair = [](const Platform::LocalizedString& title, const Platform::LocalizedString& message) {
    return AuthenticationErrorLocalization(title.ToString(), message.ToString());
  };
  switch (error) {
    case Error::InvalidCode:
      return pair(texts->INVALID_CODE_TITLE, texts->INVALID_CODE_PROMPT);
    case Error::NotFound:
      return pair(texts->PROFILE_NOT_FOUND_TITLE, texts->PROFILE_NOT_FOUND_PROMPT);
    // Both errors read as an address already in use, so the player cannot tell them apart.
    case Error::EmailInUse:
    case Error::Conflict:
      return pair(texts->EMAIL_ALREADY_USED_TITLE, texts->EMAIL_ALREADY_USED_PROMPT);
    case Error::EmailNotFound:
      return pair(texts->EMAIL_NOT_REGISTERED_TITLE, texts->EMAIL_NOT_REGISTERED_PROMPT);
    case Error::EmailInvalid:
      return pair(texts->LINK_EMAIL_INVALID_EMAIL_TITLE, texts->LINK_EMAIL_INVALID_EMAIL_PROMPT);
    case Error::AccountLimitReached:
      return pair(texts->PROFILE_LIMIT_REACHED_TITLE, texts->PROFILE_LIMIT_REACHED_PROMPT);
    case Error::DeviceLimitReached:
      return pair(texts->ACCOUNT_DEVICES_LIMIT_TITLE, texts->ACCOUNT_DEVICES_LIMIT_PROMT);
    // Direct callers of the lookup can land here, for example with Network; ShowErrorPopup filters
    // such errors out beforehand.
    default:
      return pair(texts->POPUP_NOTIFICATION_PROBLEM_TITLE, texts->POPUP_NOTIFICATION_CONNECTION_LOST);
  }
}

void AuthenticationUIUtil::ShowErrorPopup(const AuthenticationResult& result, std::function<void()> okAction,
                                          std::function<void()> cancelAction, const std::string& okText,
                                          const std::string& cancelText) {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  if (!HasOwnTexts(result.Error())) {
    // The callbacks and button texts are not used on this path, so neither okAction nor
    // cancelAction will run from the generic popup.
    screens->PushScreen(ScreenType::ErrorPopup, nullptr, nullptr, "push");
    return;
  }
  AuthenticationErrorLocalization texts = GetAuthenticationErrorLocalizedStrings(result.Error());
  // Besides the texts, the popup is given the error's enum name, so a NotFound result carries
  // "NotFound" along.
  screens->PushScreen(ScreenType::InfoPopup,
                      std::make_shared<InfoPopupScreen::InfoPopupParam>(
                          texts.Title, texts.Message, okText, cancelText, std::move(okAction), std::move(cancelAction),
                          "error", std::string(Platform::EnumName(result.Error())), false, false),
                      nullptr, "push");
}

// Not the opposite of HasOwnTexts: Unauthenticated has no texts of its own, yet it returns false
// here, as None does.
bool AuthenticationUIUtil::IsGeneralConnectionError(const AuthenticationResult& result) {
  switch (result.Error()) {
    case Error::Network:
    case Error::Server:
    case Error::RateLimited:
    case Error::InvalidRequest:
    case Error::Cancelled:
    case Error::Unknown:
      return true;
    default:
      return false;
  }
}

}  // namespace Quillarc::UI
