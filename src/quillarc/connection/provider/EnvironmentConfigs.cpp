/*
 * Keeps two tables of deployment settings, five rows for the game back-end and three for live
 * operations, and makes clients from their rows. Configure replaces a row's settings, GetConfig
 * finds a row, and CreateClient copies the row's values into the options of a new client. Both
 * tables are built on first use and share one lock, which covers the lookup or the replacement
 * only. Configure therefore belongs before the first CreateClient for its row.
 */
#include <array>
#include <mutex>

#include "platform/backend/Client.hpp"
#include "platform/backend/liveops/LiveOpsClient.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/net/Url.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/connection/provider/NakamaEnvironmentConfig.hpp"
#include "quillarc/connection/provider/SatoriEnvironmentConfig.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::HeroicLabs {

namespace {

// Not recursive: code that holds it must not call GetConfig or Configure, which lock it
// themselves.
std::mutex g_tableMutex;

EnvironmentSettings LocalDefaults() { return EnvironmentSettings{"http", "127.0.0.1", 7360, {}}; }
EnvironmentSettings RemoteDefaults() { return EnvironmentSettings{"https", {}, 443, {}}; }

void RefusePlainHttpInRelease(const EnvironmentSettings& settings) {
  if (settings.scheme == "http" && !Platform::Application::isDebugBuild() &&
      !Platform::Net::IsLoopbackHost(settings.host))
    throw Framework::InvalidOperationException(
        "A release build talks plain HTTP to the loopback address only; the environment's host needs HTTPS.");
}

template <typename Row, std::size_t N>
Row& RowAt(std::array<Row, N>& rows, int index) {
  // The check comes before the cast to an unsigned index, where -1 would turn into a huge number.
  // With five rows, 0 to 4 pass and -1 or 5 throws.
  if (index < 0 || index >= static_cast<int>(N)) throw Framework::ArgumentOutOfRangeException("environment");
  return rows[static_cast<std::size_t>(index)];
}

}  // namespace

// --- the game back-end -----------------------------------------------------------------------

NakamaEnvironmentConfig& NakamaEnvironmentConfig::GetConfig(Environment environment) {
  std::lock_guard lock(g_tableMutex);
  NakamaEnvironmentConfig& row = RowAt(Rows(), static_cast<int>(environment));
  row.m_env = environment;
  return row;
}

void NakamaEnvironmentConfig::Configure(Environment environment, EnvironmentSettings settings) {
  std::lock_guard lock(g_tableMutex);
  // The row is replaced whole, not merged: settings with only a host filled in leave an empty
  // scheme and port 0.
  RowAt(Rows(), static_cast<int>(environment)).m_settings = std::move(settings);
}

std::shared_ptr<Platform::Backend::IClient> NakamaEnvironmentConfig::CreateClient(
    Environment environment, const ClientTransports& transports) {
  Framework::Log::Debug("NakamaEnvironmentConfig", "Creating client using {0} environment", environment);
  return GetConfig(environment).CreateClient(transports);
}

std::shared_ptr<Platform::Backend::IClient> NakamaEnvironmentConfig::CreateClient(
    const ClientTransports& transports) const {
  Framework::Log::Debug(this, "Creating client {0}://{1}:{2}", Scheme(), Host(), Port());
  // Checked before the options are filled, so a refused host throws to the caller and no client is
  // made.
  RefusePlainHttpInRelease(m_settings);
  Platform::Backend::ClientOptions options;
  options.scheme = Scheme();
  options.host = Host();
  options.port = Port();
  options.serverKey = ServerKey();
  return Platform::Backend::CreateClient(options, transports.http, transports.webSockets);
}

std::array<NakamaEnvironmentConfig, 5>& NakamaEnvironmentConfig::Rows() {
  static std::array<NakamaEnvironmentConfig, 5> rows = [] {
    using C = NakamaEnvironmentConfig;
    // The position in this list is the environment's numeric value, so the order must follow the
    // enumeration: value 2 gets the remote defaults with "Dev_".
    return std::array<C, 5>{C(LocalDefaults(), "L_"), C(LocalDefaults(), "L_"), C(RemoteDefaults(), "Dev_"),
                            C(RemoteDefaults(), "S_"), C(RemoteDefaults(), "")};
  }();
  return rows;
}

// --- the live-operations service -------------------------------------------------------------

std::array<SatoriEnvironmentConfig, 3>& SatoriEnvironmentConfig::Rows() {
  static std::array<SatoriEnvironmentConfig, 3> rows = [] {
    using C = SatoriEnvironmentConfig;
    // No row starts with a host here, so each needs Configure before its client can reach
    // anything.
    return std::array<C, 3>{C(RemoteDefaults()), C(RemoteDefaults()), C(RemoteDefaults())};
  }();
  return rows;
}

SatoriEnvironmentConfig& SatoriEnvironmentConfig::GetConfig(Environment environment) {
  std::lock_guard lock(g_tableMutex);
  return RowAt(Rows(), static_cast<int>(environment));
}

void SatoriEnvironmentConfig::Configure(Environment environment, EnvironmentSettings settings) {
  std::lock_guard lock(g_tableMutex);
  RowAt(Rows(), static_cast<int>(environment)).m_settings = std::move(settings);
}

std::shared_ptr<Platform::LiveOps::ILiveOpsClient> SatoriEnvironmentConfig::CreateClient(
    Environment environment, const ClientTransports& transports, std::function<std::string()> backendToken) {
  Framework::Log::Debug("SatoriEnvironmentConfig", "Creating client using {0} environment", environment);
  return GetConfig(environment).CreateClient(transports, std::move(backendToken));
}

std::shared_ptr<Platform::LiveOps::ILiveOpsClient> SatoriEnvironmentConfig::CreateClient(
    const ClientTransports& transports, std::function<std::string()> backendToken) const {
  Framework::Log::Debug(this, "Creating client {0}://{1}:{2}", Scheme(), Host(), Port());
  RefusePlainHttpInRelease(m_settings);
  Platform::LiveOps::LiveOpsClientOptions options;
  options.scheme = Scheme();
  options.host = Host();
  options.port = Port();
  options.apiKey = APIKey();
  // The token travels as a function, so it can be looked up after the client is made, when
  // somebody has signed in.
  options.backendToken = std::move(backendToken);
  return Platform::LiveOps::CreateLiveOpsClient(options, transports.http);
}

}  // namespace Quillarc::Providers::HeroicLabs
