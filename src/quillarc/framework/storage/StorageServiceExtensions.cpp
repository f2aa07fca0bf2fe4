#include "quillarc/framework/storage/StorageServiceExtensions.hpp"

#include <span>
#include <vector>

#include "platform/engine/core/TextEncoding.hpp"

namespace Quillarc::Framework::Services::Storage {

StorageResult StorageServiceExtensions::PutString(IStorageService& storage, std::string_view storageNamespace,
                                                  std::string_view key, const std::optional<std::string>& text) {
  if (!text) return StorageResult(StorageError::InvalidArgument, "Value cannot be null.");
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
  return storage.Put(storageNamespace, key, bytes);
}

StorageStringResult StorageServiceExtensions::TryGetString(IStorageService& storage,
                                                           std::string_view storageNamespace, std::string_view key) {
  StorageValueResult read = storage.TryGet(storageNamespace, key);
  if (!read.IsSuccess()) return StorageStringResult(read.Error(), read.ErrorMessage());
  std::string text(read.Value().begin(), read.Value().end());
  if (!Platform::UI::TextEncoding::IsValid(text))
    return StorageStringResult(StorageError::Corrupted, "Stored value is not valid UTF-8 text.");
  return StorageStringResult(std::move(text));
}

StorageResult StorageServiceExtensions::PutInt32(IStorageService& storage, std::string_view storageNamespace,
                                                 std::string_view key, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                           static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  return storage.Put(storageNamespace, key, bytes);
}

StorageInt32Result StorageServiceExtensions::TryGetInt32(IStorageService& storage, std::string_view storageNamespace,
                                                         std::string_view key) {
  StorageValueResult read = storage.TryGet(storageNamespace, key);
  if (!read.IsSuccess()) return StorageInt32Result(read.Error(), read.ErrorMessage());
  const std::vector<std::uint8_t>& bytes = read.Value();
  if (bytes.size() != 4) return StorageInt32Result(StorageError::Corrupted, "Stored value is not a 32-bit integer.");
  std::uint32_t bits = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return StorageInt32Result(static_cast<std::int32_t>(bits));
}

}  // namespace Quillarc::Framework::Services::Storage
