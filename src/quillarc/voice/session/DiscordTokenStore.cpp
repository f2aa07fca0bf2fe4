/*
 * Keeps each account's Discord token as JSON bytes in the storage service. SaveToken writes or
 * deletes a record, and LoadToken reads it back, passing one found in plain preferences through
 * SaveToken.
 */
#include "quillarc/voice/session/DiscordTokenStore.hpp"

#include <span>

#include "platform/engine/device/Preferences.hpp"

namespace Quillarc::Providers::Discord {

namespace {

// The view borrows the string's buffer, so the string must outlive it; SaveToken therefore holds
// the JSON in a local.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool DiscordTokenStore::SaveToken(const std::string& accountId, const std::optional<DiscordToken>& token) {
  if (accountId.empty() || !m_storage) return false;
  const std::string key = kKeyPrefix + accountId;
  if (!token) {
    auto removed = m_storage->Remove(kNamespace, key);
    // A record that was never there counts as deleted, so deleting twice still returns true.
    return removed.IsSuccess() || removed.Error() == Framework::Services::Storage::StorageError::NotFound;
  }
  try {
    const std::string record = token->ToJson();
    return m_storage->Put(kNamespace, key, Bytes(record)).IsSuccess();
  } catch (...) {
    return false;
  }
}

std::optional<DiscordToken> DiscordTokenStore::LoadToken(const std::string& accountId) {
  if (accountId.empty() || !m_storage) return std::nullopt;
  const std::string key = kKeyPrefix + accountId;
  auto stored = m_storage->TryGet(kNamespace, key);
  if (stored.IsSuccess()) {
    const auto& bytes = stored.Value();
    return DiscordToken::FromJson(std::string(bytes.begin(), bytes.end()));
  }
  // Reached on every failed read, not only for a missing record.
  if (!Platform::Preferences::HasKey(key)) return std::nullopt;
  // A record in plain preferences: read it once and keep it only in the protected storage.
  const std::string legacy = Platform::Preferences::GetString(key);
  Platform::Preferences::DeleteKey(key);
  Platform::Preferences::Save();
  std::optional<DiscordToken> token = DiscordToken::FromJson(legacy);
  // Text that does not parse is not stored, and the caller gets no token.
  if (token) SaveToken(accountId, token);
  return token;
}

}  // namespace Quillarc::Providers::Discord
