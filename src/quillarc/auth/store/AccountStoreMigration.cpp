// The one-time carry-over of the device's older account data into the store: the legacy
// keychain map of the preferences, then the older comma-separated preferences, then the
// store's own first layout. One bad id never fails it; only a failed active-id, servers-list
// or schema write does, and then it runs again at the next start.

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/device/Preferences.hpp"
#include "quillarc/auth/store/AccountStore.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Systems::Authentication {

using Services::Storage::StorageServiceExtensions;

namespace {

constexpr std::string_view kSchemaVersionKey = "schema_version";
// A stored version equal to or above this skips the migration.
constexpr std::int32_t kSchemaVersion = 1;
constexpr std::size_t kMaxLegacyIdsPerServer = 5;
// Receives the accounts from sources that do not name a server.
constexpr const char* kDefaultServer = "default";
constexpr const char* kLegacyKeychainPreference = "QLSDK_tessarine_id";
constexpr const char* kAccountIdsPreference = "account_ids";
constexpr const char* kDefaultAccountIdPreference = "def_account_id";

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

// Blank text gives an empty string; white space inside the text stays.
std::string Trimmed(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n\v\f");
  if (begin == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
  return text.substr(begin, end - begin + 1);
}

// Keeps a missing key apart from stored empty text. MigrateOlderPreferences depends on it: a blank
// id list ends that step, while a missing one makes it look for a single id.
std::optional<std::string> Preference(const char* key) {
  if (!Platform::Preferences::HasKey(key)) return std::nullopt;
  return Platform::Preferences::GetString(key);
}

AccountRecord MigratedRecord(const std::string& id) { return AccountRecord{id, std::nullopt, true}; }

}  // namespace

// Tries the sources in order until one yields a server, then records the version. Running it again
// after a failure is possible because upserts do not list an id or server twice.
StoreResult AccountStore::MigrateIfNeeded() {
  auto schema = StorageServiceExtensions::TryGetInt32(*_storage, _storageNamespace, kSchemaVersionKey);
  if (schema.IsSuccess() && schema.Value() >= kSchemaVersion) return StoreResult();
  // A missing or damaged version counts as not yet migrated. Any other error ends the call before
  // anything is written.
  if (!schema.IsSuccess() && schema.Error() != StorageError::NotFound && schema.Error() != StorageError::Corrupted &&
      schema.Error() != StorageError::DecryptionFailed)
    return StoreResult(schema.Error(), schema.ErrorMessage());

  Ids migrated;
  for (auto step : {&AccountStore::MigrateLegacyKeychain, &AccountStore::MigrateOlderPreferences,
                    &AccountStore::MigrateFirstStoreLayout}) {
    // The first source that yields a server wins; the later ones are not read.
    if (!migrated.empty()) break;
    auto outcome = (this->*step)(migrated);
    if (!outcome.IsSuccess()) return StoreResult(outcome.Error(), outcome.ErrorMessage());
  }
  if (!migrated.empty())
    if (auto saved = SaveServersList(migrated); !saved.IsSuccess()) return saved;
  // Written last, so that a failure above leaves the version as it was and the work is repeated.
  // It is also written when no source had data, which ends the search for good.
  return StorageServiceExtensions::PutInt32(*_storage, _storageNamespace, kSchemaVersionKey, kSchemaVersion);
}

// Expects an object from server key to a snapshot with its ids and the position of the default
// one. Text that does not start like an object is left for MigrateOlderPreferences, which may take
// it as a single id.
StoreValueResult<bool> AccountStore::MigrateLegacyKeychain(Ids& migrated) {
  std::optional<std::string> text = Preference(kLegacyKeychainPreference);
  if (!LooksLikeJson(text)) return StoreValueResult<bool>(false);
  try {
    // The map keeps the order the other app wrote its servers in.
    nlohmann::ordered_json map = nlohmann::ordered_json::parse(*text);
    for (const auto& [serverKey, snapshot] : map.items()) {
      if (IsBlank(serverKey)) continue;
      Ids customIds;
      // On a snapshot that is not an object, find gives the end, so such a server has no ids and
      // is skipped below.
      if (auto it = snapshot.find("CustomIds"); it != snapshot.end() && !it->is_null()) customIds = it->get<Ids>();
      // Stands for no position. That, or a position past the end, selects the first id: for ids a,
      // b, position 1 gives b, while -1 and 2 give a.
      int defaultIndex = -1;
      if (auto it = snapshot.find("DefaultCustomIdIndex"); it != snapshot.end() && !it->is_null())
        defaultIndex = it->get<int>();
      if (customIds.empty()) continue;
      // The cut comes before the repeats are dropped, so fewer than five may remain: a, a, b, c,
      // d, e, f is cut to a, a, b, c, d and ends as a, b, c, d.
      customIds.resize(std::min(customIds.size(), kMaxLegacyIdsPerServer));
      Ids ids = DeduplicatePreserveOrder(customIds);
      if (ids.empty()) continue;
      // The position counts in the deduplicated list, not in the one stored.
      const std::string& defaultId =
          defaultIndex >= 0 && static_cast<std::size_t>(defaultIndex) < ids.size() ? ids[defaultIndex] : ids.front();
      for (const std::string& id : ids) {
        auto upserted = UpsertKnownAccount(serverKey, MigratedRecord(id));
        if (!upserted.IsSuccess())
          Log::Warn(this, "AccountStore migration: failed to upsert identifier {0} for server {1}: {2}", id, serverKey,
                    upserted.ErrorMessage().value_or(""));
      }
      if (auto active = SetActiveAccountId(serverKey, defaultId); !active.IsSuccess())
        return StoreValueResult<bool>(active.Error(), active.ErrorMessage());
      // Added only once the active id is written, so a server in this list has finished its step.
      migrated.push_back(serverKey);
    }
  } catch (const std::exception& failure) {
    // Ends the loop but not the migration. Servers finished before the error stay in the list, and
    // with at least one of them the step still answers true.
    Log::Warn(this, "AccountStore migration: failed to parse QLSDK_tessarine_id JSON: {0}", std::string(failure.what()));
  }
  return StoreValueResult<bool>(!migrated.empty());
}

// Handles two forms: a comma-separated list with an optional default, or, when there is no list at
// all, one single id that is also the active one.
StoreValueResult<bool> AccountStore::MigrateOlderPreferences(Ids& migrated) {
  std::optional<std::string> accountIds = Preference(kAccountIdsPreference);
  std::optional<std::string> defaultPreference = Preference(kDefaultAccountIdPreference);
  Ids ids;
  std::string defaultId;
  if (accountIds) {
    if (IsBlank(*accountIds)) return StoreValueResult<bool>(false);
    Ids parts;
    std::size_t start = 0;
    // A start equal to the size is allowed, as substr then gives an empty part. So "a, b," yields
    // "a", " b" and an empty part, which is dropped, and trimming leaves a and b.
    while (start <= accountIds->size()) {
      std::size_t comma = accountIds->find(',', start);
      std::string part = accountIds->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!part.empty()) parts.push_back(Trimmed(part));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Also drops parts that were only white space and became empty when trimmed.
    ids = DeduplicatePreserveOrder(parts);
    if (ids.empty()) return StoreValueResult<bool>(false);
    std::string preferred = defaultPreference ? Trimmed(*defaultPreference) : std::string();
    // The preferred id counts only if it is in the list: with ids a, b, a preference for c falls
    // back to a.
    defaultId = !preferred.empty() && std::find(ids.begin(), ids.end(), preferred) != ids.end() ? preferred : ids.front();
  } else {
    std::optional<std::string> candidate = defaultPreference;
    if (!candidate) {
      std::optional<std::string> legacy = Preference(kLegacyKeychainPreference);
      // This preference can hold a plain id instead of a map. Text that looks like JSON is never
      // taken as an id.
      if (legacy && !LooksLikeJson(legacy)) candidate = legacy;
    }
    if (!candidate || IsBlank(*candidate)) return StoreValueResult<bool>(false);
    defaultId = Trimmed(*candidate);
    ids = {defaultId};
  }
  for (const std::string& id : ids) {
    auto upserted = UpsertKnownAccount(kDefaultServer, MigratedRecord(id));
    if (!upserted.IsSuccess())
      Log::Warn(this, "AccountStore migration: failed to upsert identifier {0} (older format): {1}", id,
                upserted.ErrorMessage().value_or(""));
  }
  if (auto active = SetActiveAccountId(kDefaultServer, defaultId); !active.IsSuccess())
    return StoreValueResult<bool>(active.Error(), active.ErrorMessage());
  migrated.push_back(kDefaultServer);
  return StoreValueResult<bool>(true);
}

// Reads the entries whose keys carry no server suffix and lists their accounts under the default
// server.
StoreValueResult<bool> AccountStore::MigrateFirstStoreLayout(Ids& migrated) {
  constexpr std::string_view kOldIndexKey = "index";
  constexpr std::string_view kOldActiveIdKey = "active_id";
  auto index = ReadText(kOldIndexKey);
  if (!index.IsSuccess()) {
    if (index.Error() == StorageError::DecryptionFailed || index.Error() == StorageError::Corrupted)
      RemoveKey(kOldIndexKey);
    return StoreValueResult<bool>(false);
  }
  if (index.Value().empty()) return StoreValueResult<bool>(false);
  Ids ids;
  try {
    nlohmann::json document = nlohmann::json::parse(index.Value());
    if (document.is_object())
      if (auto it = document.find("Identifiers"); it != document.end() && !it->is_null()) ids = it->get<Ids>();
    // A null document or an object without the array is accepted with no ids; the old active id is
    // then still carried over and the server still counted.
    if (!document.is_null() && !document.is_object()) throw std::invalid_argument("JSON must represent an object type.");
  } catch (const std::exception& failure) {
    Log::Warn(this, "AccountStore migration: failed to parse v1 index: {0}", std::string(failure.what()));
    RemoveKey(kOldIndexKey);
    return StoreValueResult<bool>(false);
  }
  for (const std::string& id : DeduplicatePreserveOrder(ids)) {
    auto upserted = UpsertKnownAccount(kDefaultServer, MigratedRecord(id));
    if (!upserted.IsSuccess())
      Log::Warn(this, "AccountStore migration: failed to upsert identifier {0} from v1 store: {1}", id,
                upserted.ErrorMessage().value_or(""));
  }
  auto active = ReadText(kOldActiveIdKey);
  // A missing or empty old active id is no failure; the default server's active id is then not
  // touched.
  if (active.IsSuccess() && !active.Value().empty()) {
    if (auto set = SetActiveAccountId(kDefaultServer, active.Value()); !set.IsSuccess())
      return StoreValueResult<bool>(set.Error(), set.ErrorMessage());
  } else if (!active.IsSuccess() &&
             (active.Error() == StorageError::DecryptionFailed || active.Error() == StorageError::Corrupted)) {
    RemoveKey(kOldActiveIdKey);
  }
  // The old entries that could be read are not deleted here; the schema version keeps later calls
  // from reading them again.
  migrated.push_back(kDefaultServer);
  return StoreValueResult<bool>(true);
}

}  // namespace Quillarc::Framework::Systems::Authentication
