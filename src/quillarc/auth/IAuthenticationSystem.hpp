#pragma once
// Who is signed in, as the rest of the services layer and the game see it.

#include <memory>

#include "quillarc/auth/AccountView.hpp"
#include "quillarc/auth/AuthenticationState.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::Authentication {

class IAuthenticationSystemListener {
 public:
  virtual ~IAuthenticationSystemListener() = default;
  // Every change of state, with the account concerned or null.
  virtual void OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) {}
};

class IAuthenticationSystem : public virtual ISystemWithListeners<IAuthenticationSystemListener> {
 public:
  virtual AuthenticationState CurrentState() const = 0;
  // The signed-in account, or null.
  virtual std::shared_ptr<const AccountView> CurrentActiveAccount() const = 0;
};

}  // namespace Quillarc::Framework::Systems::Authentication
