#include "quillarc/voice/linking/DiscordAccountLinkingService.hpp"

#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/voice/linking/DiscordLinkOperations.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"

namespace Quillarc::Providers::Discord {

Framework::Services::IServiceProvider* DiscordAccountLinkingService::Provider() const { return m_provider; }

bool DiscordAccountLinkingService::Initialise() {
  if (auto* connection = m_provider->ConnectionManager()) {
    std::weak_ptr<DiscordAccountLinkingService> weak = weak_from_this();
    m_connectFailedHandle = connection->OnConnectFailed.Add([weak](DiscordConnectionError error, const std::string&) {
      auto self = weak.lock();
      // Only a linked account has a token to drop; a refused provisional token would otherwise
      // unlink, sign in, be refused and unlink again without end.
      if (self && error == DiscordConnectionError::Unauthorized && self->HoldsFullToken()) ForcedUnlinkAsync(self);
    });
  }
  return true;
}

void DiscordAccountLinkingService::Shutdown() {
  if (auto* connection = m_provider->ConnectionManager()) connection->OnConnectFailed.Remove(m_connectFailedHandle);
}

bool DiscordAccountLinkingService::HoldsFullToken() const {
  if (IsLinked()) return true;
  const auto& account = m_authentication->CanonicalId();
  auto stored = account ? m_authentication->LoadToken(*account) : std::nullopt;
  return stored && !stored->IsProvisional;
}

bool DiscordAccountLinkingService::IsLinked() const {
  auto* sessions = m_provider->SessionManager();
  DiscordSessionPtr session = sessions ? sessions->Current() : nullptr;
  return session && session->Token() && !session->Token()->IsProvisional;
}

std::optional<std::string> DiscordAccountLinkingService::GetLinkedAccountName() const {
  const auto& client = m_provider->Client();
  auto user = client ? client->GetCurrentUser() : std::nullopt;
  if (!user || !IsLinked()) return std::nullopt;
  return user->username;
}

std::shared_ptr<LinkAccountOperation> DiscordAccountLinkingService::LinkAsync() {
  return std::make_shared<DiscordLinkAccountOperation>(m_provider->Client(), m_provider->Config() ? *m_provider->Config() : DiscordConfig{},
                                                       m_authentication);
}

std::shared_ptr<UnlinkAccountOperation> DiscordAccountLinkingService::UnlinkAsync() {
  return std::make_shared<DiscordUnlinkAccountOperation>(m_authentication);
}

Framework::Task<void> DiscordAccountLinkingService::ForcedUnlinkAsync(std::shared_ptr<DiscordAccountLinkingService> self) {
  auto unlink = Framework::AsyncOperationRunExtensions::Run(self->UnlinkAsync());
  auto result = co_await unlink->GetTask();
  if (result->IsSuccess())
    self->Listeners().Dispatch<&IAccountLinkingServiceListener::OnUnlinked>(AccountLinkType::Discord);
  else
    self->Listeners().Dispatch<&IAccountLinkingServiceListener::OnUnlinkingFailed>(AccountLinkType::Discord, result->Error(),
                                                                                   result->ErrorMessage());
}

}  // namespace Quillarc::Providers::Discord
