#pragma once
// The hook through which the back-end session manager asks for the player to be signed in
// again when its session was refused: on the main thread it starts the authentication
// system's automatic sign-in, with itself as the caller's context, and waits for nothing.
//
// The services root sits above this layer, so it hands in how to reach that sign-in: a
// function that answers none while the root is missing or not yet initialised or has no
// authentication system, else whether StartOrResume(context) started.

#include <functional>
#include <optional>

#include "quillarc/connection/sessions/ISessionManager.hpp"

namespace Quillarc::Providers::HeroicLabs {

class TempNakamaSessionAuthenticator final : public INakamaSessionAuthenticator {
 public:
  using StartOrResume = std::function<std::optional<bool>(const void* context)>;

  explicit TempNakamaSessionAuthenticator(StartOrResume startOrResume = {})
      : m_startOrResume(std::move(startOrResume)) {}

  void AuthenticateOnSessionExpiry() override;

 private:
  StartOrResume m_startOrResume;
};

}  // namespace Quillarc::Providers::HeroicLabs
