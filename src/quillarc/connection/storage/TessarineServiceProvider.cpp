/*
 * Settles one data folder, derives the keystore's folder from it, and registers two services that
 * share a single storage object. The storage takes over the keystore and is registered first,
 * because the account storage is built with a pointer to it.
 */
#include "quillarc/connection/storage/TessarineServiceProvider.hpp"

#include "platform/engine/device/DataFolder.hpp"
#include "quillarc/connection/storage/StorageServiceUtils.hpp"

namespace Quillarc::Providers::Tessarine {

TessarineServiceProvider::TessarineServiceProvider(std::filesystem::path persistentDataPath) {
  if (persistentDataPath.empty()) persistentDataPath = Platform::DataFolder::Path();
  Services::Storage::StorageServiceUtils::SetPersistentDataPath(persistentDataPath);
  Services::Storage::AndroidKeystoreRsaWrapper keystore(
      Platform::DeviceKeystore(Platform::DeviceKeystore::FolderFor(persistentDataPath)));
  auto storage = std::make_shared<Services::Storage::AndroidStorageService>(this, std::move(keystore));
  RegisterService(storage);
  RegisterService(
      std::make_shared<Services::Authentication::AndroidCrossAppAccountStorageService>(this, storage));
}

}  // namespace Quillarc::Providers::Tessarine
