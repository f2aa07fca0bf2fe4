#pragma once
// The deployments of the game back-end the services layer can talk to, one row per
// environment, and the clients made for them. The environment's name keys the device's
// account records, so its values and names are stored data. A release build refuses to make a
// client that would talk plain HTTP to anything but the loopback address.

#include <array>
#include <memory>
#include <string>

#include "platform/backend/IClient.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/net/IHttpTransport.hpp"
#include "platform/net/IWebSocketTransport.hpp"
#include "quillarc/connection/provider/EnvironmentSettings.hpp"

namespace Quillarc::Providers::HeroicLabs {

struct ClientTransports {
  std::shared_ptr<Platform::Net::IHttpTransport> http;
  std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets;
};

class NakamaEnvironmentConfig {
 public:
  AERORIG_NESTED_ENUM(Environment, int, (LocalWin, 0), (LocalMac, 1), (Dev, 2), (Staging, 3), (Prod, 4));

  const std::string& Scheme() const noexcept { return m_settings.scheme; }
  const std::string& Host() const noexcept { return m_settings.host; }
  int Port() const noexcept { return m_settings.port; }
  const std::string& ServerKey() const noexcept { return m_settings.key; }
  const std::string& DebugName() const noexcept { return m_debugName; }
  // The row's own environment; written by GetConfig.
  Environment Env() const noexcept { return m_env; }

  // The shared row; ArgumentOutOfRangeException for a value outside the enumeration.
  static NakamaEnvironmentConfig& GetConfig(Environment environment);
  static std::shared_ptr<Platform::Backend::IClient> CreateClient(Environment environment,
                                                                  const ClientTransports& transports);
  // A client of this deployment; its own session refresh is off (the session managers renew).
  // InvalidOperationException for plain HTTP to a host other than loopback in a release build.
  std::shared_ptr<Platform::Backend::IClient> CreateClient(const ClientTransports& transports) const;

  // Sets a row's values (start-up only, before any client is made).
  static void Configure(Environment environment, EnvironmentSettings settings);

 private:
  static std::array<NakamaEnvironmentConfig, 5>& Rows();
  NakamaEnvironmentConfig(EnvironmentSettings settings, std::string debugName)
      : m_settings(std::move(settings)), m_debugName(std::move(debugName)) {}

  EnvironmentSettings m_settings;
  std::string m_debugName;
  Environment m_env = Environment::LocalWin;
};

}  // namespace Quillarc::Providers::HeroicLabs
