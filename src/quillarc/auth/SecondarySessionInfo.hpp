/*
 * Keeps a session together with the service it belongs to and a back-end user id, all set at
 * construction and only read afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "quillarc/auth/Session.hpp"

namespace Quillarc::Framework::Services::Authentication {
// A declaration is enough for a shared_ptr member; code that calls the service needs its full
// header.
class ISessionService;
}

namespace Quillarc::Framework::Systems::Authentication {

// A session of a secondary session service that belongs to the signed-in account.
class SecondarySessionInfo {
 public:
  SecondarySessionInfo(std::string backendUserId, std::shared_ptr<Services::Authentication::Session> session,
                       std::shared_ptr<Services::Authentication::ISessionService> service)
      : m_backendUserId(std::move(backendUserId)), m_session(std::move(session)), m_service(std::move(service)) {}

  const std::string& BackendUserId() const noexcept { return m_backendUserId; }
  // Inside the class this accessor hides the type of the same name, so the type is written with
  // its namespace.
  const std::shared_ptr<Services::Authentication::Session>& Session() const noexcept { return m_session; }
  const std::shared_ptr<Services::Authentication::ISessionService>& Service() const noexcept { return m_service; }

 private:
  std::string m_backendUserId;
  // Shared ownership keeps the session and its service alive as long as this record.
  std::shared_ptr<Services::Authentication::Session> m_session;
  std::shared_ptr<Services::Authentication::ISessionService> m_service;
};

}  // namespace Quillarc::Framework::Systems::Authentication
