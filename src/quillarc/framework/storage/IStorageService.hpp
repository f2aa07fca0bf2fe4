#pragma once
// Small private values kept on the device: opaque bytes by namespace and key. Synchronous,
// callable from any thread, and every expected failure is a result, never an exception.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quillarc/framework/registries/IService.hpp"
#include "quillarc/framework/operations/OperationResult.hpp"
#include "quillarc/framework/operations/OperationResultWithValue.hpp"
#include "quillarc/framework/storage/StorageError.hpp"

namespace Quillarc::Framework::Services::Storage {

using StorageResult = OperationResult<StorageError>;
using StorageValueResult = OperationResultWithValue<StorageError, std::vector<std::uint8_t>>;

class IStorageService : public virtual IService {
 public:
  // Replaces any value held under the namespace and key; an empty value is a value.
  virtual StorageResult Put(std::string_view storageNamespace, std::string_view key,
                            std::span<const std::uint8_t> data) = 0;
  virtual StorageValueResult TryGet(std::string_view storageNamespace, std::string_view key) = 0;
  virtual StorageResult Remove(std::string_view storageNamespace, std::string_view key) = 0;
};

}  // namespace Quillarc::Framework::Services::Storage
