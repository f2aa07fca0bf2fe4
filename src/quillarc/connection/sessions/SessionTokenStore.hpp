#pragma once
// Session tokens on the device: one encrypted record per token, in the session managers'
// storage namespace. Earlier versions kept them in the device preferences; a token found
// only there is moved into its record and the preference deleted. A record that cannot be
// read counts as missing (the storage removes a damaged one). Tokens are secrets: no log line
// of this carries one.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "quillarc/framework/logging/LogContext.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Providers::HeroicLabs {

class SessionTokenStore {
 public:
  static constexpr const char* StorageNamespace = "quillarc_sessions";

  // `owner` is the context of the store's log lines.
  SessionTokenStore(std::shared_ptr<Framework::Services::Storage::IStorageService> storage,
                    Framework::LogContext owner)
      : m_storage(std::move(storage)), m_owner(owner) {}

  // The record under `key`, else the first preference of `legacyKeys` that holds a value
  // (moved into the record), else empty.
  std::string Read(std::string_view key, std::initializer_list<std::string_view> legacyKeys);
  void Write(std::string_view key, const std::string& token);
  // Removes the record and the preferences of the same names.
  void Remove(std::string_view key);

 private:
  std::shared_ptr<Framework::Services::Storage::IStorageService> m_storage;
  Framework::LogContext m_owner;
};

}  // namespace Quillarc::Providers::HeroicLabs
