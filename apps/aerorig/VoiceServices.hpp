#pragma once
// Chat and voice on one device: the chat-and-voice provider over the service the devices of
// the process share, with its tokens in the device's encrypted storage; the voice chat system
// with the shipped configuration; and the account-linking system that drives the provider's
// linking service.

#include <functional>
#include <memory>

#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/root/ServiceCatalogue.hpp"

namespace Platform::ChatVoice {
class ChatVoiceCloud;
}

namespace Aerorig {

// The chat-and-voice service every device of this process talks to.
std::shared_ptr<Platform::ChatVoice::ChatVoiceCloud> SharedChatVoiceCloud();

using StorageLookup = std::function<std::shared_ptr<Quillarc::Framework::Services::Storage::IStorageService>()>;
void AddVoiceServices(Quillarc::ServiceCatalogue& catalogue, StorageLookup storage);

}  // namespace Aerorig
