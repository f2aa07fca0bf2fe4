#pragma once
// The sign-in secret of each device account, kept in the device's encrypted storage.
//
// The identity functions mint a custom token for an account id only together with the secret
// that was first presented for it, so an id read from a profile or a link does not sign anyone
// in. The secret is made on this device at the account's first sign-in and stored before it is
// sent; it is a secret: never logged.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

class DeviceSecretStore {
 public:
  static constexpr const char* StorageNamespace = "quillarc_identity";

  explicit DeviceSecretStore(std::shared_ptr<Framework::Services::Storage::IStorageService> storage)
      : m_storage(std::move(storage)) {}

  // The account's secret; a new one, stored first, when it has none. None when the storage
  // cannot read or keep it.
  std::optional<std::string> GetOrCreate(const std::string& accountId);
  // Forgets the account's secret (after the account was deleted).
  void Remove(const std::string& accountId);

 private:
  std::shared_ptr<Framework::Services::Storage::IStorageService> m_storage;
};

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
