/*
 * Looks secrets up by account id and makes a random one when the storage holds none.
 */
#include "quillarc/connection/identity/DeviceSecretStore.hpp"

#include <array>
#include <cstdint>
#include <span>

#include "platform/vendors/DeviceCrypto.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

using Framework::Services::Storage::StorageError;

std::optional<std::string> DeviceSecretStore::GetOrCreate(const std::string& accountId) {
  if (!m_storage || accountId.empty()) return std::nullopt;
  auto stored = m_storage->TryGet(StorageNamespace, accountId);
  // An empty entry counts as none: it passes the error test below as well and is replaced by a new
  // secret.
  if (stored.IsSuccess() && !stored.Value().empty())
    return std::string(stored.Value().begin(), stored.Value().end());
  // Only a secret that is really not there is made anew; one the storage cannot read now may
  // still be readable later.
  if (!stored.IsSuccess() && stored.Error() != StorageError::NotFound) return std::nullopt;

  std::array<std::uint8_t, 32> random{};
  Platform::Crypto::RandomBytes(random);
  // 32 random bytes become 64 lowercase hex digits, and that text is the secret.
  std::string secret = Platform::Crypto::HexLower(random);
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size());
  // A secret that could not be stored is not handed out, since the next call would make a
  // different one.
  if (!m_storage->Put(StorageNamespace, accountId, bytes).IsSuccess()) return std::nullopt;
  return secret;
}

void DeviceSecretStore::Remove(const std::string& accountId) {
  if (m_storage && !accountId.empty()) m_storage->Remove(StorageNamespace, accountId);
}

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
