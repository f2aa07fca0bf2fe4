#pragma once

#include <memory>
#include <string>

#include "platform/backend/ISession.hpp"
#include "quillarc/auth/Session.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

// The game back-end's session record: the account id, the back-end user id, and the client's
// own session object.
class NakamaSession final : public Framework::Services::Authentication::Session {
 public:
  NakamaSession(std::string canonicalId, std::string userId, std::string authToken,
                std::shared_ptr<Platform::Backend::ISession> native)
      : Session(std::move(canonicalId), std::move(userId), std::move(authToken)),
        m_native(std::move(native)) {}

  const std::shared_ptr<Platform::Backend::ISession>& Native() const noexcept { return m_native; }
  void SetNative(std::shared_ptr<Platform::Backend::ISession> native) { m_native = std::move(native); }

 private:
  std::shared_ptr<Platform::Backend::ISession> m_native;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
