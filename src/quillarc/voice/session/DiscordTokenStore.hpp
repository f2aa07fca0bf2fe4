#pragma once
// One chat-and-voice token per game account, kept in the device's encrypted storage under
// "qlpsdk.Discord.Token." + the account id. The record holds an access and a refresh token, so
// it never goes to plain preferences or to the log; one that an older build left in plain
// preferences is moved into the encrypted storage when it is read.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/voice/session/DiscordToken.hpp"

namespace Quillarc::Providers::Discord {

class DiscordTokenStore {
 public:
  static constexpr const char* kKeyPrefix = "qlpsdk.Discord.Token.";
  static constexpr const char* kNamespace = "qlpsdk.Discord";

  explicit DiscordTokenStore(std::shared_ptr<Framework::Services::Storage::IStorageService> storage)
      : m_storage(std::move(storage)) {}

  // False, writing nothing, for an empty id or when the storage refuses; no token deletes.
  bool SaveToken(const std::string& accountId, const std::optional<DiscordToken>& token);
  std::optional<DiscordToken> LoadToken(const std::string& accountId);

 private:
  std::shared_ptr<Framework::Services::Storage::IStorageService> m_storage;
};

}  // namespace Quillarc::Providers::Discord
