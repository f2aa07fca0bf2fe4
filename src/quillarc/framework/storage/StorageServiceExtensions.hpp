#pragma once
// Text and integer values over a storage service: text as its UTF-8 bytes, an integer as its
// four bytes, little-endian. Read failures come back unchanged; bytes of the wrong form read
// as Corrupted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Framework::Services::Storage {

using StorageStringResult = OperationResultWithValue<StorageError, std::string>;
using StorageInt32Result = OperationResultWithValue<StorageError, std::int32_t>;

class StorageServiceExtensions {
 public:
  // None fails with InvalidArgument "Value cannot be null.".
  static StorageResult PutString(IStorageService& storage, std::string_view storageNamespace, std::string_view key,
                                 const std::optional<std::string>& text);
  static StorageStringResult TryGetString(IStorageService& storage, std::string_view storageNamespace,
                                          std::string_view key);
  static StorageResult PutInt32(IStorageService& storage, std::string_view storageNamespace, std::string_view key,
                                std::int32_t value);
  static StorageInt32Result TryGetInt32(IStorageService& storage, std::string_view storageNamespace,
                                        std::string_view key);
};

}  // namespace Quillarc::Framework::Services::Storage
