#pragma once
// Chat and voice on one device: the chat-and-voice provider over the service the embedded
// back-end serves, reached through the device's own transports, with its tokens in the device's encrypted storage; the voice chat system
// with the shipped configuration; and the account-linking system that drives the provider's
// linking service.

#include <functional>
#include <memory>

#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/root/ServiceCatalogue.hpp"

namespace Aerorig {

using StorageLookup = std::function<std::shared_ptr<Quillarc::Framework::Services::Storage::IStorageService>()>;
void AddVoiceServices(Quillarc::ServiceCatalogue& catalogue, Platform::ChatVoice::RemoteService service, StorageLookup storage);

}  // namespace Aerorig
