/*
 * Registers the factories for chat, voice and account linking in a device's catalogue. Nothing is
 * built at registration: each factory runs when it is called with its root, and the two that need
 * a configuration load it on first use and keep it on that root. The chat-and-voice cloud behind
 * the provider is shared by the whole process.
 */
#include "VoiceServices.hpp"

#include "platform/net/Jwt.hpp"
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "quillarc/auth/linking/AccountLinkingSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/system/VoiceChatSystem.hpp"

namespace Aerorig {

std::shared_ptr<Platform::ChatVoice::ChatVoiceCloud> SharedChatVoiceCloud() {
  // A function-local static is initialised once, even with several threads calling, so every
  // caller gets the same cloud with its subject lookup already set.
  static const std::shared_ptr<Platform::ChatVoice::ChatVoiceCloud> cloud = [] {
    auto made = std::make_shared<Platform::ChatVoice::ChatVoiceCloud>();
    // The service trusts the identity platform: a player is the subject its token names.
    made->SetExternalSubject([](const std::string& token) {
      // A token whose claims hold a text "sub" of "p42" gives "p42"; otherwise the token itself
      // serves as the subject.
      auto claims = Platform::Net::JwtClaims(token);
      if (claims && claims->contains("sub") && (*claims)["sub"].is_string()) return (*claims)["sub"].get<std::string>();
      return token;
    });
    return made;
  }();
  return cloud;
}

void AddVoiceServices(Quillarc::ServiceCatalogue& catalogue, StorageLookup storage) {
  catalogue.providers["DiscordServiceProvider"] = [storage](Quillarc::QuillarcSdk& root) {
    // A configuration already on the root wins over the shipped one; if loading yields nothing,
    // the options carry a null config.
    if (!root._discordConfig)
      if (auto loaded = Quillarc::DiscordConfig::Load()) root._discordConfig = std::make_shared<const Quillarc::DiscordConfig>(*loaded);
    Quillarc::Providers::Discord::DiscordProviderOptions options;
    options.config = root._discordConfig;
    options.networkMonitor = root.SharedNetworkConnectivityMonitor();
    options.cloud = SharedChatVoiceCloud();
    // The lookup runs here and not at registration, so the storage may be created in between. An
    // empty lookup gives null.
    options.storage = storage ? storage() : nullptr;
    return std::make_shared<Quillarc::Providers::Discord::DiscordServiceProvider>(std::move(options));
  };
  catalogue.systems["VoiceChatSystem"] = [](Quillarc::QuillarcSdk& root) {
    if (!root._voiceChatConfig)
      if (auto loaded = Quillarc::VoiceChatConfig::Load()) root._voiceChatConfig = std::make_shared<const Quillarc::VoiceChatConfig>(*loaded);
    return std::make_shared<Quillarc::Framework::Systems::VoiceChat::VoiceChatSystem>(root._voiceChatConfig);
  };
  catalogue.systems["AccountLinkingSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Framework::Systems::AccountLinking::AccountLinkingSystem>();
  };
}

}  // namespace Aerorig
