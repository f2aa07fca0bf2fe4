/*
 * Registers catalogue factories for the chat-and-voice provider, the voice chat system and the
 * account-linking system. The provider's factory gathers configuration, network monitor, cloud
 * client and storage from the root and the captured arguments. It also hands over a callback that
 * fetches the player's current ID token from the identity service each time it is called.
 */
#include "services/VoiceServices.hpp"

#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "quillarc/auth/linking/AccountLinkingSystem.hpp"
#include "quillarc/connection/identity/FirebaseIdentityService.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/system/VoiceChatSystem.hpp"

namespace Aerorig {

namespace {

using Quillarc::Providers::Firebase::Services::Authentication::FirebaseIdentityService;

// Searches the registered identity providers in order and returns the first service that is the
// Firebase one; other implementations fail the cast and are passed over. Null when there is none.
std::shared_ptr<FirebaseIdentityService> IdentityService(Quillarc::QuillarcSdk& root) {
  for (const auto& provider : root.ProviderRegistry().GetProvidersFor<Quillarc::Framework::Services::Authentication::IIdentityService>(false))
    if (auto identity = std::dynamic_pointer_cast<FirebaseIdentityService>(
            provider->GetService<Quillarc::Framework::Services::Authentication::IIdentityService>()))
      return identity;
  return nullptr;
}

// A coroutine, so the root comes as a pointer and the token by value: the pointer must stay valid
// until the body has used it.
Quillarc::Framework::Task<std::optional<std::string>> CurrentIdToken(Quillarc::QuillarcSdk* root,
                                                                     Quillarc::Framework::CancellationToken token) {
  // Looked up on each call, so an identity provider registered after this callback was made is
  // still found. The shared pointer keeps the service alive across the await.
  auto identity = IdentityService(*root);
  // No identity service and no signed-in player give the same answer, an empty optional instead of
  // an error.
  if (!identity || !identity->IsSignedIn()) co_return std::nullopt;
  co_return co_await identity->Adapter()->GetIdTokenAsync(false, token);
}

}  // namespace

void AddVoiceServices(Quillarc::ServiceCatalogue& catalogue, Platform::ChatVoice::RemoteService service, StorageLookup storage) {
  catalogue.providers["DiscordServiceProvider"] = [service, storage](Quillarc::QuillarcSdk& root) {
    // Loaded only when the root has no configuration yet, then kept on the root for later builds.
    // If loading fails it stays null, and the provider is built with that null.
    if (!root._discordConfig)
      if (auto loaded = Quillarc::DiscordConfig::Load()) root._discordConfig = std::make_shared<const Quillarc::DiscordConfig>(*loaded);
    Quillarc::Providers::Discord::DiscordProviderOptions options;
    options.config = root._discordConfig;
    options.networkMonitor = root.SharedNetworkConnectivityMonitor();
    // The service checks the identity platform's ID token itself: it names the player.
    options.cloud = std::make_shared<Platform::ChatVoice::ChatVoiceCloud>(service);
    // The lookup runs when the provider is built, not at registration; an empty function gives
    // null storage.
    options.storage = storage ? storage() : nullptr;
    // The identity platform's own client holds the player's ID token and renews it.
    Quillarc::QuillarcSdk* owner = &root;
    options.identityToken = [owner](Quillarc::Framework::CancellationToken token) { return CurrentIdToken(owner, token); };
    return std::make_shared<Quillarc::Providers::Discord::DiscordServiceProvider>(std::move(options));
  };
  catalogue.systems["VoiceChatSystem"] = [](Quillarc::QuillarcSdk& root) {
    if (!root._voiceChatConfig)
      if (auto loaded = Quillarc::VoiceChatConfig::Load()) root._voiceChatConfig = std::make_shared<const Quillarc::VoiceChatConfig>(*loaded);
    // As with the provider, the configuration may be null here when none was set and loading
    // failed.
    return std::make_shared<Quillarc::Framework::Systems::VoiceChat::VoiceChatSystem>(root._voiceChatConfig);
  };
  catalogue.systems["AccountLinkingSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Framework::Systems::AccountLinking::AccountLinkingSystem>();
  };
}

}  // namespace Aerorig
