#pragma once
// Which accounts have been used on this device, per back-end environment (the server key),
// and which of them is active, kept in the cross-app account storage so the maker's other
// apps see the same accounts. Synchronous; everything is re-read from storage on every call,
// since the other apps may change it between two calls. Damaged entries are removed and
// reported as NotFound, so the caller goes on as if they had never existed.
//
// In the store's namespace:
//   "servers"                 JSON array of the server keys that have accounts
//   "index__" + server        {"Identifiers": [ids in the order first added]}
//   "account_" + id           {"ID", "Email" (empty for none), "CreatedOnBackend"}, shared by
//                             every server that lists the id
//   "active_id__" + server    the active id as plain text
//   "schema_version"          4-byte little-endian integer, 1 once older data was migrated

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quillarc/auth/AccountRecord.hpp"
#include "quillarc/auth/ICrossAppAccountStorageService.hpp"
#include "quillarc/framework/storage/StorageServiceExtensions.hpp"

namespace Quillarc::Framework::Systems::Authentication {

using Services::Storage::StorageError;
using StoreResult = OperationResult<StorageError>;
template <typename T>
using StoreValueResult = OperationResultWithValue<StorageError, T>;

class AccountStore {
 public:
  AccountStore(std::string storageNamespace,
               std::shared_ptr<Services::Authentication::ICrossAppAccountStorageService> storage);

  StoreValueResult<std::string> GetActiveAccountId(const std::string& serverKey);
  // None clears the active id.
  StoreResult SetActiveAccountId(const std::string& serverKey, const std::optional<std::string>& accountId);
  StoreValueResult<std::vector<AccountRecord>> GetKnownAccounts(const std::string& serverKey);
  // Writes the record whole and lists its id for the server (once).
  StoreResult UpsertKnownAccount(const std::string& serverKey, const std::optional<AccountRecord>& record);
  // Unlists the id for the server; its record goes when no server lists it any more, and the
  // server's active id when it was this one.
  StoreResult RemoveKnownAccount(const std::string& serverKey, const std::string& accountId);
  // Carries the device's older account data into this store, once.
  StoreResult MigrateIfNeeded();

  const std::string& StorageNamespace() const noexcept { return _storageNamespace; }

 private:
  using Ids = std::vector<std::string>;

  StoreValueResult<Ids> LoadServersList();
  StoreResult SaveServersList(const std::optional<Ids>& serverKeys);
  StoreResult EnsureServerListed(const std::string& serverKey);
  StoreValueResult<Ids> LoadIndex(const std::string& serverKey);
  StoreResult SaveIndex(const std::string& serverKey, const std::optional<Ids>& ids);
  StoreValueResult<AccountRecord> LoadRecord(const std::string& id);
  StoreResult SaveRecord(const std::optional<AccountRecord>& record);
  StoreValueResult<bool> IsIdentifierReferencedByAnyServer(const std::string& id);
  bool ShouldMirrorLegacyActiveId(const std::string& serverKey) const;

  // Steps of the migration; each answers whether it migrated a server, or the failure that
  // ends the migration.
  StoreValueResult<bool> MigrateLegacyKeychain(Ids& migrated);
  StoreValueResult<bool> MigrateOlderPreferences(Ids& migrated);
  StoreValueResult<bool> MigrateFirstStoreLayout(Ids& migrated);

  StoreValueResult<std::string> ReadText(std::string_view key);
  StoreResult WriteText(std::string_view key, const std::string& text);
  StoreResult RemoveKey(std::string_view key);
  // Removes the entry and answers NotFound with the message.
  template <typename T>
  StoreValueResult<T> Reset(std::string_view key, const char* message);

  static std::string GetIndexKey(const std::string& serverKey) { return "index__" + serverKey; }
  static std::string GetAccountKey(const std::string& id) { return "account_" + id; }
  static std::string GetActiveIdKey(const std::string& serverKey) { return "active_id__" + serverKey; }

 public:
  // Drops empty and blank ids and repeats, keeping the first of each.
  static Ids DeduplicatePreserveOrder(const Ids& ids);
  // Not blank, and "{" is its first character after leading white space.
  static bool LooksLikeJson(const std::optional<std::string>& text);

 private:
  std::string _storageNamespace;
  std::shared_ptr<Services::Authentication::ICrossAppAccountStorageService> _storage;
};

}  // namespace Quillarc::Framework::Systems::Authentication
