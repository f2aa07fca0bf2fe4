#pragma once
// The storage calls as cancellable operations whose one storage call runs on a pool thread.
// A cancellation seen before the call ends the operation Cancelled without touching storage;
// once the call has run, its own result is reported: a write that took effect is never
// reported as cancelled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/storage/StorageServiceExtensions.hpp"

namespace Quillarc::Framework::Services::Storage {

// One operation over one storage call: Call runs on the pool with the service, namespace and key.
template <typename TBase>
class StorageOperation : public TBase {
 public:
  using typename TBase::ResultPtr;
  using Result = typename TBase::ResultType;

  StorageOperation(std::shared_ptr<IStorageService> storage, std::string storageNamespace, std::string key)
      : m_storage(std::move(storage)), m_namespace(std::move(storageNamespace)), m_key(std::move(key)) {}

  const std::string& Namespace() const noexcept { return m_namespace; }
  const std::string& Key() const noexcept { return m_key; }

 protected:
  virtual Result Call(IStorageService& storage, const std::string& storageNamespace, const std::string& key) = 0;

  Framework::Task<ResultPtr> ExecuteAsync() override {
    if (Cancelled()) co_return Cancellation();
    auto self = std::static_pointer_cast<StorageOperation>(this->shared_from_this());
    // The task is named before it is awaited: no temporary lives across the suspension.
    Framework::Task<ResultPtr> work = Framework::Task<ResultPtr>::Run([self] { return self->RunCall(); });
    ResultPtr result = co_await work;
    co_return result;
  }

  ResultPtr CreateResultOnException(std::exception_ptr exception) override {
    return std::make_shared<const Result>(StorageError::Unknown, ExceptionMessage(exception));
  }

 private:
  ResultPtr RunCall() {
    if (Cancelled()) return Cancellation();
    return std::make_shared<const Result>(Call(*m_storage, m_namespace, m_key));
  }
  bool Cancelled() const { return this->IsCancelRequested() || this->CancellationToken().IsCancellationRequested(); }
  static ResultPtr Cancellation() { return std::make_shared<const Result>(StorageError::Cancelled, "Operation cancelled."); }

  std::shared_ptr<IStorageService> m_storage;
  std::string m_namespace;
  std::string m_key;
};

using StorageValueOperationBase = AsyncOperationWithValueCancellable<std::vector<std::uint8_t>, StorageError>;
using StorageStringOperationBase = AsyncOperationWithValueCancellable<std::string, StorageError>;
using StorageInt32OperationBase = AsyncOperationWithValueCancellable<std::int32_t, StorageError>;
using StorageNoValueOperationBase = AsyncOperationNoValueCancellable<StorageError>;

class StorageGetOperation final : public StorageOperation<StorageValueOperationBase> {
 public:
  using StorageOperation::StorageOperation;

 protected:
  Result Call(IStorageService& storage, const std::string& ns, const std::string& key) override {
    return storage.TryGet(ns, key);
  }
};

class StorageGetStringOperation final : public StorageOperation<StorageStringOperationBase> {
 public:
  using StorageOperation::StorageOperation;

 protected:
  Result Call(IStorageService& storage, const std::string& ns, const std::string& key) override {
    return StorageServiceExtensions::TryGetString(storage, ns, key);
  }
};

class StorageGetInt32Operation final : public StorageOperation<StorageInt32OperationBase> {
 public:
  using StorageOperation::StorageOperation;

 protected:
  Result Call(IStorageService& storage, const std::string& ns, const std::string& key) override {
    return StorageServiceExtensions::TryGetInt32(storage, ns, key);
  }
};

class StoragePutOperation final : public StorageOperation<StorageNoValueOperationBase> {
 public:
  // The bytes are copied now: the caller may reuse its buffer at once.
  StoragePutOperation(std::shared_ptr<IStorageService> storage, std::string ns, std::string key,
                      std::span<const std::uint8_t> data)
      : StorageOperation(std::move(storage), std::move(ns), std::move(key)), m_data(data.begin(), data.end()) {}

 protected:
  Result Call(IStorageService& storage, const std::string& ns, const std::string& key) override {
    return storage.Put(ns, key, m_data);
  }

 private:
  std::vector<std::uint8_t> m_data;
};

class StoragePutStringOperation final : public StorageOperation<StorageNoValueOperationBase> {
 public:
  StoragePutStringOperation(std::shared_ptr<IStorageService> storage, std::string ns, std::string key,
                            std::optional<std::string> text)
      : StorageOperation(std::move(storage), std::move(ns), std::move(key)), m_text(std::move(text)) {}

 protected:
  Result Call(IStorageService& storage, const std::string& ns, const std::string& key) override {
    return StorageServiceExtensions::PutString(storage, ns, key, m_text);
  }

 private:
  std::optional<std::string> m_text;
};

class StoragePutInt32Operation final : public StorageOperation<StorageNoValueOperationBase> {
 public:
  StoragePutInt32Operation(std::shared_ptr<IStorageService> storage, std::string ns, std::string key, std::int32_t value)
      : StorageOperation(std::move(storage), std::move(ns), std::move(key)), m_value(value) {}

 protected:
  Result Call(IStorageService& storage, const std::string& ns, const std::string& key) override {
    return StorageServiceExtensions::PutInt32(storage, ns, key, m_value);
  }

 private:
  std::int32_t m_value;
};

class StorageRemoveOperation final : public StorageOperation<StorageNoValueOperationBase> {
 public:
  using StorageOperation::StorageOperation;

 protected:
  Result Call(IStorageService& storage, const std::string& ns, const std::string& key) override {
    return storage.Remove(ns, key);
  }
};

// The asynchronous forms: each makes its operation, starts it and hands it back.
class StorageServiceAsync {
 public:
  using Storage = std::shared_ptr<IStorageService>;
  static std::shared_ptr<StoragePutOperation> PutAsync(Storage storage, std::string ns, std::string key,
                                                       std::span<const std::uint8_t> data);
  static std::shared_ptr<StorageGetOperation> TryGetAsync(Storage storage, std::string ns, std::string key);
  static std::shared_ptr<StorageRemoveOperation> RemoveAsync(Storage storage, std::string ns, std::string key);
  static std::shared_ptr<StoragePutStringOperation> PutStringAsync(Storage storage, std::string ns, std::string key,
                                                                   std::optional<std::string> text);
  static std::shared_ptr<StorageGetStringOperation> TryGetStringAsync(Storage storage, std::string ns, std::string key);
  static std::shared_ptr<StoragePutInt32Operation> PutInt32Async(Storage storage, std::string ns, std::string key,
                                                                 std::int32_t value);
  static std::shared_ptr<StorageGetInt32Operation> TryGetInt32Async(Storage storage, std::string ns, std::string key);
};

}  // namespace Quillarc::Framework::Services::Storage
