#pragma once
// The services layer's provider for the chat-and-voice SDK, fourth of the root's providers.
// It owns the SDK client, the configuration, the session holder and the connection manager,
// and registers the session, account-linking, rich-presence and voice chat services in that
// order. Without its configuration asset it starts nothing and stays inert.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/voice/provider/DiscordConfig.hpp"
#include "quillarc/voice/provider/DiscordConnectionManager.hpp"
#include "quillarc/voice/session/DiscordToken.hpp"

namespace Quillarc::Providers::Discord {

struct DiscordProviderOptions {
  std::shared_ptr<const DiscordConfig> config;  // may be missing
  std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor;
  // The chat-and-voice service the SDK client talks to.
  std::shared_ptr<Platform::ChatVoice::ChatVoiceCloud> cloud;
  // The device's encrypted storage, where the tokens are kept.
  std::shared_ptr<Framework::Services::Storage::IStorageService> storage;
  DiscordConnectionManager::Clock clock;
  // The signed-in game account's id; none: the root's authentication system says.
  std::function<std::optional<std::string>()> activeAccount;
  // The identity layer's current ID token for the signed-in player, renewed by it when close
  // to its end: none when nobody is signed in there; it throws when it cannot be had now.
  // Without it a renewal presents the token of the last sign-in again.
  using IdentityTokenSource = std::function<Framework::Task<std::optional<std::string>>(Framework::CancellationToken)>;
  IdentityTokenSource identityToken;
};

class DiscordServiceProvider final : public Framework::Services::ServiceProviderBase {
 public:
  explicit DiscordServiceProvider(DiscordProviderOptions options);
  ~DiscordServiceProvider() override;

  std::string Name() const override { return "Discord"; }
  bool Initialise() override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override;
  void Pause() override;
  void Resume() override;

  const std::shared_ptr<Platform::ChatVoice::ChatVoiceClient>& Client() const noexcept { return m_client; }
  const DiscordConfig* Config() const noexcept { return m_options.config.get(); }
  DiscordSessionManager* SessionManager() const noexcept { return m_sessionManager.get(); }
  DiscordConnectionManager* ConnectionManager() const noexcept { return m_connectionManager.get(); }
  Framework::INetworkConnectivityMonitor* NetworkMonitor() const noexcept { return m_options.networkMonitor.get(); }
  const std::shared_ptr<Framework::Services::Storage::IStorageService>& Storage() const noexcept { return m_options.storage; }
  const DiscordProviderOptions::IdentityTokenSource& IdentityToken() const noexcept { return m_options.identityToken; }
  // Expires as the provider goes: an operation resumed after a step checks it before touching
  // the provider or its services again, since a shutdown can end the provider meanwhile.
  std::weak_ptr<const void> LifeToken() const noexcept { return m_alive; }

 private:
  void OnLog(const std::string& message, Platform::ChatVoice::LoggingSeverity severity);
  bool Started() const noexcept { return m_client != nullptr; }

  DiscordProviderOptions m_options;
  std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> m_client;
  std::unique_ptr<DiscordSessionManager> m_sessionManager;
  std::shared_ptr<DiscordConnectionManager> m_connectionManager;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Quillarc::Providers::Discord
