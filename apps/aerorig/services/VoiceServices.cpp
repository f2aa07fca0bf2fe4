#include "services/VoiceServices.hpp"

#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "quillarc/auth/linking/AccountLinkingSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/system/VoiceChatSystem.hpp"

namespace Aerorig {

void AddVoiceServices(Quillarc::ServiceCatalogue& catalogue, Platform::ChatVoice::RemoteService service, StorageLookup storage) {
  catalogue.providers["DiscordServiceProvider"] = [service, storage](Quillarc::QuillarcSdk& root) {
    if (!root._discordConfig)
      if (auto loaded = Quillarc::DiscordConfig::Load()) root._discordConfig = std::make_shared<const Quillarc::DiscordConfig>(*loaded);
    Quillarc::Providers::Discord::DiscordProviderOptions options;
    options.config = root._discordConfig;
    options.networkMonitor = root.SharedNetworkConnectivityMonitor();
    // The service checks the identity platform's ID token itself: it names the player.
    options.cloud = std::make_shared<Platform::ChatVoice::ChatVoiceCloud>(service);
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
