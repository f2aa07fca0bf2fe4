#include "quillarc/framework/storage/StorageOperations.hpp"

namespace Quillarc::Framework::Services::Storage {

namespace {

template <typename TOperation, typename... Args>
std::shared_ptr<TOperation> Started(Args&&... args) {
  auto operation = std::make_shared<TOperation>(std::forward<Args>(args)...);
  operation->Start();
  return operation;
}

}  // namespace

std::shared_ptr<StoragePutOperation> StorageServiceAsync::PutAsync(Storage storage, std::string ns, std::string key,
                                                                   std::span<const std::uint8_t> data) {
  return Started<StoragePutOperation>(std::move(storage), std::move(ns), std::move(key), data);
}

std::shared_ptr<StorageGetOperation> StorageServiceAsync::TryGetAsync(Storage storage, std::string ns, std::string key) {
  return Started<StorageGetOperation>(std::move(storage), std::move(ns), std::move(key));
}

std::shared_ptr<StorageRemoveOperation> StorageServiceAsync::RemoveAsync(Storage storage, std::string ns,
                                                                         std::string key) {
  return Started<StorageRemoveOperation>(std::move(storage), std::move(ns), std::move(key));
}

std::shared_ptr<StoragePutStringOperation> StorageServiceAsync::PutStringAsync(Storage storage, std::string ns,
                                                                               std::string key,
                                                                               std::optional<std::string> text) {
  return Started<StoragePutStringOperation>(std::move(storage), std::move(ns), std::move(key), std::move(text));
}

std::shared_ptr<StorageGetStringOperation> StorageServiceAsync::TryGetStringAsync(Storage storage, std::string ns,
                                                                                  std::string key) {
  return Started<StorageGetStringOperation>(std::move(storage), std::move(ns), std::move(key));
}

std::shared_ptr<StoragePutInt32Operation> StorageServiceAsync::PutInt32Async(Storage storage, std::string ns,
                                                                             std::string key, std::int32_t value) {
  return Started<StoragePutInt32Operation>(std::move(storage), std::move(ns), std::move(key), value);
}

std::shared_ptr<StorageGetInt32Operation> StorageServiceAsync::TryGetInt32Async(Storage storage, std::string ns,
                                                                               std::string key) {
  return Started<StorageGetInt32Operation>(std::move(storage), std::move(ns), std::move(key));
}

}  // namespace Quillarc::Framework::Services::Storage
