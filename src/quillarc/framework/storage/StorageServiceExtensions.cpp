#include "quillarc/framework/storage/StorageServiceExtensions.hpp"

#include <span>
#include <vector>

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
  if (!IsValidUtf8(text)) return StorageStringResult(StorageError::Corrupted, "Stored value is not valid UTF-8 text.");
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

bool StorageServiceExtensions::IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    std::uint32_t point;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, point = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace Quillarc::Framework::Services::Storage
