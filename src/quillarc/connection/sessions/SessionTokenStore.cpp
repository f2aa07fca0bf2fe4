#include "quillarc/connection/sessions/SessionTokenStore.hpp"

#include "platform/engine/device/Preferences.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::HeroicLabs {

using Framework::Services::Storage::StorageError;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string SessionTokenStore::Read(std::string_view key,
                                    std::initializer_list<std::string_view> legacyKeys) {
  if (m_storage) {
    auto record = m_storage->TryGet(StorageNamespace, key);
    if (record.IsSuccess()) return std::string(record.Value().begin(), record.Value().end());
    if (record.Error() != StorageError::NotFound)
      Framework::Log::Warn(m_owner, "Stored session key {0} could not be read: {1} {2}", std::string(key),
                           record.Error(), record.ErrorMessage());
  }
  for (std::string_view legacy : legacyKeys) {
    if (!Platform::Preferences::HasKey(legacy)) continue;
    std::string token = Platform::Preferences::GetString(legacy);
    if (token.empty()) continue;
    if (m_storage && m_storage->Put(StorageNamespace, key, Bytes(token)).IsSuccess()) {
      Platform::Preferences::DeleteKey(legacy);
      Platform::Preferences::Save();
    }
    return token;
  }
  return {};
}

void SessionTokenStore::Write(std::string_view key, const std::string& token) {
  if (!m_storage) return;
  auto stored = m_storage->Put(StorageNamespace, key, Bytes(token));
  if (!stored.IsSuccess())
    Framework::Log::Warn(m_owner, "Session key {0} could not be stored: {1} {2}", std::string(key),
                         stored.Error(), stored.ErrorMessage());
}

void SessionTokenStore::Remove(std::string_view key) {
  if (m_storage) m_storage->Remove(StorageNamespace, key);
  if (Platform::Preferences::HasKey(key)) Platform::Preferences::DeleteKey(key);
}

}  // namespace Quillarc::Providers::HeroicLabs
