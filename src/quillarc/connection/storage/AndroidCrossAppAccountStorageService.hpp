#pragma once
// The device account store's home: every value goes to the encrypted device storage, and for
// the store's index and active-account keys a version record beside the value ("version",
// "timestamp" in Unix milliseconds, "author" package) lets the maker's account-sync helper
// merge the change into the other apps, which it is asked to do after every change. On
// resume the helper pulls the other apps' changes for the active back-end environment.
//
// The service has no lock: a change and its version record are three inner calls, so one
// change of a key must not overlap another change of the same key. Its only user, the device
// account store, calls it from the main thread.

#include <memory>
#include <optional>
#include <string>

#include "platform/vendors/AccountSyncManager.hpp"
#include "quillarc/auth/ICrossAppAccountStorageService.hpp"
#include "quillarc/framework/registries/IServiceProvider.hpp"

namespace Quillarc::Providers::Tessarine::Services::Authentication {

class AndroidCrossAppAccountStorageService final
    : public Framework::Services::Authentication::ICrossAppAccountStorageService {
 public:
  static constexpr const char* ActiveIdPrefix = "active_id__";
  static constexpr const char* ActiveMetaPrefix = "active_meta__";
  static constexpr const char* IndexPrefix = "index__";
  static constexpr const char* IndexMetaPrefix = "index_meta__";

  AndroidCrossAppAccountStorageService(Framework::Services::IServiceProvider* provider,
                                       std::shared_ptr<Framework::Services::Storage::IStorageService> inner)
      : m_provider(provider), _inner(std::move(inner)) {}

  void ChangeActiveServerKey(std::optional<std::string> serverKey) override {
    _activeServerKey = std::move(serverKey);
  }
  bool SupportsLegacyAccountId() const override { return false; }
  std::optional<std::string> GetLegacyAccountId() const override { return std::nullopt; }
  void SetLegacyAccountId(std::optional<std::string>) override {}

  Framework::Services::Storage::StorageResult Put(std::string_view storageNamespace, std::string_view key,
                                                  std::span<const std::uint8_t> data) override;
  // Works without the sync helper.
  Framework::Services::Storage::StorageValueResult TryGet(std::string_view storageNamespace,
                                                          std::string_view key) override {
    return _inner->TryGet(storageNamespace, key);
  }
  Framework::Services::Storage::StorageResult Remove(std::string_view storageNamespace,
                                                     std::string_view key) override;

  std::string Name() const override { return "AndroidCrossAppAccountStorage"; }
  Framework::Services::ServiceType Type() const override {
    return Framework::Services::ServiceType::AccountStorage;
  }
  Framework::Services::ServiceStatus Status() const override {
    return _meshSync ? Framework::Services::ServiceStatus::Available
                     : Framework::Services::ServiceStatus::Unavailable;
  }
  Framework::Services::IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override;
  void Shutdown() override { _inner->Shutdown(); }
  void Update() override { _inner->Update(); }
  void PostUpdate() override { _inner->PostUpdate(); }
  void Pause() override { _inner->Pause(); }
  void Resume() override;

  // The sync helper, none before Initialise; for tests.
  const Platform::AccountSyncManager* SyncManager() const noexcept { return _meshSync.get(); }

 private:
  // The version record of a key that has one, after its change; failures are swallowed.
  void BumpVersionFor(std::string_view storageNamespace, std::string_view key);
  void BumpVersion(std::string_view storageNamespace, const std::string& metaKey);
  void PushChanges();

  Framework::Services::IServiceProvider* m_provider;
  std::shared_ptr<Framework::Services::Storage::IStorageService> _inner;
  std::unique_ptr<Platform::AccountSyncManager> _meshSync;
  std::optional<std::string> _activeServerKey;
  std::string _authorPackage = "unknown";
};

}  // namespace Quillarc::Providers::Tessarine::Services::Authentication
