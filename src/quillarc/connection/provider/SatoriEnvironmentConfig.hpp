#pragma once
// The deployments of the live-operations service, one row per environment, and the clients
// made for them; the same rules as the game back-end's rows.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/liveops/ILiveOpsClient.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/connection/provider/NakamaEnvironmentConfig.hpp"

namespace Quillarc::Providers::HeroicLabs {

class SatoriEnvironmentConfig {
 public:
  AERORIG_NESTED_ENUM(Environment, int, (Dev, 0), (Staging, 1), (Prod, 2));

  const std::string& Scheme() const noexcept { return m_settings.scheme; }
  const std::string& Host() const noexcept { return m_settings.host; }
  int Port() const noexcept { return m_settings.port; }
  const std::string& APIKey() const noexcept { return m_settings.key; }

  static SatoriEnvironmentConfig& GetConfig(Environment environment);
  // backendToken: the game back-end session's token, which a live-operations server that
  // checks it wants beside the API key when signing a player in.
  static std::shared_ptr<Platform::LiveOps::ILiveOpsClient> CreateClient(
      Environment environment, const ClientTransports& transports,
      std::function<std::string()> backendToken = {});
  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> CreateClient(
      const ClientTransports& transports, std::function<std::string()> backendToken = {}) const;

  static void Configure(Environment environment, EnvironmentSettings settings);

 private:
  static std::array<SatoriEnvironmentConfig, 3>& Rows();
  explicit SatoriEnvironmentConfig(EnvironmentSettings settings) : m_settings(std::move(settings)) {}

  EnvironmentSettings m_settings;
};

}  // namespace Quillarc::Providers::HeroicLabs
