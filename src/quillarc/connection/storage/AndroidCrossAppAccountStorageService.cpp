/*
 * Each change goes to the inner storage first, then BumpVersionFor writes the version record for
 * keys that have one, and PushChanges asks the helper to spread the result. That order matters,
 * because a push before the bump would run with the old version record in storage. The inner
 * storage decides what the caller is told: a failed bump or push does not turn a successful change
 * into an error.
 */
#include "quillarc/connection/storage/AndroidCrossAppAccountStorageService.hpp"

#include <chrono>
#include <nlohmann/json.hpp>

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::Tessarine::Services::Authentication {

using Framework::Services::Storage::StorageError;
using Framework::Services::Storage::StorageResult;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool AndroidCrossAppAccountStorageService::Initialise() {
  if (!_inner->Initialise()) return false;
  try {
    // Put and Remove answer Unavailable until this helper exists. The catch drops it again, since
    // reading the package name can fail after it was made.
    _meshSync = std::make_unique<Platform::AccountSyncManager>();
    _authorPackage = Platform::AccountSyncManager::ApplicationPackageName();
    return true;
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "Android init failed: {0}", std::string(error.what()));
    _meshSync.reset();
    return false;
  }
}

StorageResult AndroidCrossAppAccountStorageService::Put(std::string_view storageNamespace,
                                                        std::string_view key,
                                                        std::span<const std::uint8_t> data) {
  if (!_meshSync) return StorageResult(StorageError::Unavailable, "Manager not initialised");
  StorageResult stored = _inner->Put(storageNamespace, key, data);
  if (!stored.IsSuccess()) return stored;
  BumpVersionFor(storageNamespace, key);
  PushChanges();
  return StorageResult();
}

StorageResult AndroidCrossAppAccountStorageService::Remove(std::string_view storageNamespace,
                                                           std::string_view key) {
  if (!_meshSync) return StorageResult(StorageError::Unavailable, "Manager not initialised");
  auto current = _inner->TryGet(storageNamespace, key);
  // An empty stored value counts as absent: removing it bumps no version and answers NotFound,
  // though the inner removal and the push still take place.
  bool heldValue = current.IsSuccess() && !current.Value().empty();
  StorageResult removed = _inner->Remove(storageNamespace, key);
  if (!removed.IsSuccess() && removed.Error() != StorageError::NotFound) return removed;
  if (heldValue) BumpVersionFor(storageNamespace, key);
  PushChanges();
  return heldValue ? StorageResult() : StorageResult(StorageError::NotFound, "Key not found");
}

void AndroidCrossAppAccountStorageService::Resume() {
  if (_meshSync) {
    try {
      _meshSync->RunSyncFromResume(_activeServerKey);
    } catch (const std::exception&) {
      Framework::Log::Error(this, "Failed to call runSyncFromResume");
    }
  }
  _inner->Resume();
}

void AndroidCrossAppAccountStorageService::BumpVersionFor(std::string_view storageNamespace,
                                                          std::string_view key) {
  // The part after the prefix is carried over, so active_id__eu gets its record under
  // active_meta__eu. Meta keys match neither prefix, and a key outside both gets no record.
  if (StartsWith(key, ActiveIdPrefix))
    BumpVersion(storageNamespace,
                ActiveMetaPrefix + std::string(key.substr(std::string_view(ActiveIdPrefix).size())));
  else if (StartsWith(key, IndexPrefix))
    BumpVersion(storageNamespace,
                IndexMetaPrefix + std::string(key.substr(std::string_view(IndexPrefix).size())));
}

void AndroidCrossAppAccountStorageService::BumpVersion(std::string_view storageNamespace,
                                                       const std::string& metaKey) {
  try {
    std::int32_t version = 0;
    auto old = _inner->TryGet(storageNamespace, metaKey);
    if (old.IsSuccess() && !old.Value().empty()) {
      // Parsing with exceptions off gives a discarded value for bad text, which is not an object;
      // the version then stays 0 and the new record starts at 1.
      auto record = nlohmann::json::parse(old.Value().begin(), old.Value().end(), nullptr, false);
      if (record.is_object()) {
        auto found = record.find("version");
        if (found != record.end() && found->is_number_integer())
          version = static_cast<std::int32_t>(static_cast<std::uint32_t>(found->get<std::int64_t>()));
      }
    }
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    nlohmann::ordered_json record;
    // Added as unsigned so that the largest value wraps instead of overflowing: 2147483647 becomes
    // -2147483648.
    record["version"] = static_cast<std::int32_t>(static_cast<std::uint32_t>(version) + 1u);
    record["timestamp"] = now;
    record["author"] = _authorPackage;
    std::string text = record.dump();
    _inner->Put(storageNamespace, metaKey,
                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  } catch (...) {
    // A version that cannot be bumped leaves the change stored; the sync merges it later.
  }
}

void AndroidCrossAppAccountStorageService::PushChanges() {
  try {
    // Needs the helper, which Put and Remove check before they get here.
    _meshSync->RunSyncPushOnly();
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "runSyncPushOnly failed: {0}", std::string(error.what()));
  }
}

}  // namespace Quillarc::Providers::Tessarine::Services::Authentication
