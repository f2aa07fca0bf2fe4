#pragma once
// Authentication errors as the player reads them: a localised title and message from the
// overlay's shared texts, the popup that shows them, and which errors are connection trouble.

#include <functional>
#include <string>

#include "quillarc/auth/AuthenticationResult.hpp"

namespace Quillarc::UI {

struct AuthenticationErrorLocalization {
  AuthenticationErrorLocalization(std::string title, std::string message)
      : Title(std::move(title)), Message(std::move(message)) {}
  std::string Title;
  std::string Message;
};

class AuthenticationUIUtil {
 public:
  using AuthenticationError = Framework::Services::Authentication::AuthenticationError;
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;

  // Read at the time of the call.
  static AuthenticationErrorLocalization GetAuthenticationErrorLocalizedStrings(AuthenticationError error);
  // The errors the table names get the info popup with their texts; every other error the
  // generic error popup.
  static void ShowErrorPopup(const AuthenticationResult& result, std::function<void()> okAction,
                             std::function<void()> cancelAction, const std::string& okText,
                             const std::string& cancelText);
  static bool IsGeneralConnectionError(const AuthenticationResult& result);
};

}  // namespace Quillarc::UI
