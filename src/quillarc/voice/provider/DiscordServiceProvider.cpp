/*
 * Builds the SDK client, session manager and connection manager, then registers the services that
 * work through them. The client doubles as the started flag: frame and lifecycle calls pass on
 * only while it exists, so they do nothing before a successful Initialise or after Shutdown. Each
 * frame the services update before the connection manager.
 */
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/voice/linking/DiscordAccountLinkingService.hpp"
#include "quillarc/voice/presence/DiscordUserPresenceService.hpp"
#include "quillarc/voice/service/DiscordVoiceChatService.hpp"
#include "quillarc/voice/session/DiscordAuthenticationService.hpp"

namespace Quillarc::Providers::Discord {

namespace ChatVoice = Platform::ChatVoice;

DiscordServiceProvider::DiscordServiceProvider(DiscordProviderOptions options) : m_options(std::move(options)) {}

// Expires the life token before any member is destroyed, so an operation checking it never finds a
// half-destroyed provider.
DiscordServiceProvider::~DiscordServiceProvider() { m_alive.reset(); }

bool DiscordServiceProvider::Initialise() {
  Framework::Log::Debug(this, "Discord provider initialising");
  if (!m_options.config) {
    Framework::Log::Error(this,
                          "Discord provider failed to initialise because we couldn't find the voice chat config in the configs "
                          "folder! Please add it manually or complete the voice chat feature step in the QLA initialization script");
    // No client has been created yet, so Started stays false and later calls return at once.
    return false;
  }
  if (!m_options.cloud) m_options.cloud = std::make_shared<ChatVoice::ChatVoiceCloud>();
  m_client = ChatVoice::ChatVoiceClient::Create(m_options.cloud, ChatVoice::AudioSystem::Game);
  m_client->AddLogCallback([this](const std::string& message, ChatVoice::LoggingSeverity severity) { OnLog(message, severity); },
                           static_cast<ChatVoice::LoggingSeverity>(m_options.config->LoggingLevel));
  m_sessionManager = std::make_unique<DiscordSessionManager>();
  // The client and session manager must exist by now, because the manager's Initialise subscribes
  // to both through this provider. It also needs the shared ownership made here.
  m_connectionManager = std::make_shared<DiscordConnectionManager>(*this, m_options.clock);
  m_connectionManager->Initialise();

  auto authentication = std::make_shared<DiscordAuthenticationService>(this);
  RegisterService(authentication);
  // Account linking receives the same authentication object that was registered, not a second one.
  RegisterService(std::make_shared<DiscordAccountLinkingService>(this, authentication));
  RegisterService(std::make_shared<DiscordUserPresenceService>(this));
  RegisterService(std::make_shared<DiscordVoiceChatService>(this, m_options.activeAccount));
  return ServiceProviderBase::Initialise();
}

void DiscordServiceProvider::OnLog(const std::string& message, ChatVoice::LoggingSeverity severity) {
  switch (severity) {
    case ChatVoice::LoggingSeverity::Warning: Framework::Log::Warn(this, message); break;
    case ChatVoice::LoggingSeverity::Error: Framework::Log::Error(this, message); break;
    // Messages of severity None are dropped; those not named here are logged as information.
    case ChatVoice::LoggingSeverity::None: break;
    default: Framework::Log::Info(this, message); break;
  }
}

void DiscordServiceProvider::Update() {
  if (!Started()) return;
  ServiceProviderBase::Update();
  m_connectionManager->Update();
}

void DiscordServiceProvider::PostUpdate() {
  if (Started()) ServiceProviderBase::PostUpdate();
}

void DiscordServiceProvider::Pause() {
  if (Started()) ServiceProviderBase::Pause();
}

void DiscordServiceProvider::Resume() {
  if (Started()) ServiceProviderBase::Resume();
}

void DiscordServiceProvider::Shutdown() {
  if (!Started()) return;
  ServiceProviderBase::Shutdown();
  // Runs after the services have stopped but before the client is released, since the manager
  // reaches the client through this provider to disconnect it.
  m_connectionManager->Shutdown();
  m_client.reset();
}

}  // namespace Quillarc::Providers::Discord
