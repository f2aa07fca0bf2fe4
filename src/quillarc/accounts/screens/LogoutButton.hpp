#pragma once
// Signs the player out after a confirmation: the device forgets the account and signs in
// automatically afterwards.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/localization/LocalizedString.hpp"

namespace Quillarc {

class LogoutButton : public Platform::Behaviour {
 public:
  void OnLogoutButtonPressed();

  // --- editor-set ---------------------------------------------------------------------------
  Platform::LocalizedString DELETE_USER_OK{"Quillarc/DELETE_USER_OK"};
  Platform::LocalizedString DELETE_USER_CANCEL{"Quillarc/DELETE_USER_CANCEL"};
  Platform::LocalizedString LOGOUT_USER_INFO{"Quillarc/LOGOUT_USER_INFO"};
  Platform::LocalizedString LOGOUT_USER_PROMPT{"Quillarc/LOGOUT_USER_PROMPT"};

 private:
  void SignOut();
};

}  // namespace Quillarc
