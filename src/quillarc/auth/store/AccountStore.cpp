/*
 * Keeps, as separate text entries in a key-value storage, a list of account ids per server, one
 * record per id, an active id per server and a list of the servers. A change reads a whole
 * document, alters it and writes it back. Adding an account goes from record to index to servers
 * list, and removing one goes from the index to the record to the active id. Records are shared
 * between servers, so a removal searches the indexes of the listed servers before it deletes one.
 * Callers of the loaders mostly take NotFound as an empty list and pass other errors on.
 */
#include "quillarc/auth/store/AccountStore.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

namespace Quillarc::Framework::Systems::Authentication {

using Services::Storage::StorageServiceExtensions;

namespace {

constexpr std::string_view kServersKey = "servers";
// Compared exactly and with case; no other server key is tied to the legacy id.
constexpr std::string_view kProdServer = "Prod";

// These errors concern the content of the entry, so callers delete it. Other errors leave the
// entry in place, as its content may still be good.
bool IsDamaged(StorageError error) { return error == StorageError::DecryptionFailed || error == StorageError::Corrupted; }

StoreResult Failure(StorageError error, std::optional<std::string> message) {
  return StoreResult(error, std::move(message));
}

template <typename T>
StoreValueResult<T> FailureOf(StorageError error, std::optional<std::string> message) {
  return StoreValueResult<T>(error, std::move(message));
}

StoreResult MissingServerKey() { return Failure(StorageError::InvalidArgument, "Server key must be non-empty."); }

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The index document as the engine's JSON reader takes it: none for a missing document or
// a missing array; an exception for anything it cannot read.
std::optional<std::vector<std::string>> ParseIndexDocument(const std::string& text) {
  // Blank text is caught first because parse would throw on it. Two spaces, null and
  // {"Identifiers": null} all give none, while [] throws.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  nlohmann::json document = nlohmann::json::parse(text);
  if (document.is_null()) return std::nullopt;
  if (!document.is_object()) throw std::invalid_argument("JSON must represent an object type.");
  auto identifiers = document.find("Identifiers");
  if (identifiers == document.end() || identifiers->is_null()) return std::nullopt;
  // Throws if an element is not a string, so one wrong id costs the caller the whole index.
  return identifiers->get<std::vector<std::string>>();
}

}  // namespace

// The storage pointer must not be null, since each access dereferences it without a check.
AccountStore::AccountStore(std::string storageNamespace,
                           std::shared_ptr<Services::Authentication::ICrossAppAccountStorageService> storage)
    : _storageNamespace(std::move(storageNamespace)), _storage(std::move(storage)) {}

StoreValueResult<std::string> AccountStore::ReadText(std::string_view key) {
  return StorageServiceExtensions::TryGetString(*_storage, _storageNamespace, key);
}

StoreResult AccountStore::WriteText(std::string_view key, const std::string& text) {
  return StorageServiceExtensions::PutString(*_storage, _storageNamespace, key, text);
}

StoreResult AccountStore::RemoveKey(std::string_view key) { return _storage->Remove(_storageNamespace, key); }

template <typename T>
StoreValueResult<T> AccountStore::Reset(std::string_view key, const char* message) {
  // The outcome is ignored: if the removal fails, the entry is still there and the next load tries
  // again.
  RemoveKey(key);
  return FailureOf<T>(StorageError::NotFound, message);
}

bool AccountStore::ShouldMirrorLegacyActiveId(const std::string& serverKey) const {
  return serverKey == kProdServer && _storage->SupportsLegacyAccountId();
}

// Brings the stored id in line with the legacy id first, then answers from the store. With legacy
// "b" and stored "a" it writes and returns "b"; with no legacy id and stored "a" it removes the
// entry and answers NotFound; with equal ids it writes nothing.
StoreValueResult<std::string> AccountStore::GetActiveAccountId(const std::string& serverKey) {
  if (serverKey.empty()) return FailureOf<std::string>(StorageError::InvalidArgument, "Server key must be non-empty.");
  const std::string key = GetActiveIdKey(serverKey);
  if (ShouldMirrorLegacyActiveId(serverKey)) {
    try {
      std::optional<std::string> legacy = _storage->GetLegacyAccountId();
      // A failed read counts as no stored id, so a legacy id also overwrites a damaged entry.
      auto storedRead = ReadText(key);
      std::string stored = storedRead.IsSuccess() ? storedRead.Value() : std::string();
      // The legacy id wins on read.
      if ((!legacy || legacy->empty()) && !stored.empty())
        RemoveKey(key);
      else if (legacy && !legacy->empty() && *legacy != stored)
        WriteText(key, *legacy);
    } catch (...) {
      // A platform without a working legacy id keeps the store's own.
    }
  }
  // Read again because the block above may have changed the entry. The results of its writes are
  // not checked, so this read decides what is reported.
  auto read = ReadText(key);
  if (read.IsSuccess()) {
    if (read.Value().empty()) return FailureOf<std::string>(StorageError::NotFound, "No active account is set for this server.");
    return read;
  }
  if (IsDamaged(read.Error())) return Reset<std::string>(key, "Active ID reset due to decryption failure.");
  return read;
}

// The store's entry is changed first, and a failure there returns before the legacy id is touched.
// Empty text differs from none: it is written as an empty entry, which GetActiveAccountId later
// reports as NotFound.
StoreResult AccountStore::SetActiveAccountId(const std::string& serverKey,
                                             const std::optional<std::string>& accountId) {
  if (serverKey.empty()) return MissingServerKey();
  const bool mirror = ShouldMirrorLegacyActiveId(serverKey);
  if (accountId) {
    if (auto written = WriteText(GetActiveIdKey(serverKey), *accountId); !written.IsSuccess()) return written;
  } else if (auto removed = RemoveKey(GetActiveIdKey(serverKey));
             !removed.IsSuccess() && removed.Error() != StorageError::NotFound) {
    // NotFound is let through, since an id that is not there is already cleared.
    return removed;
  }
  if (mirror) {
    // A throwing legacy id does not fail the call, as the store's own entry has already been
    // changed.
    try {
      _storage->SetLegacyAccountId(accountId);
    } catch (...) {
    }
  }
  return StoreResult();
}

// NotFound stands both for a list that was never saved and for one that was just reset. A JSON
// null is a success with no servers.
StoreValueResult<AccountStore::Ids> AccountStore::LoadServersList() {
  auto read = ReadText(kServersKey);
  if (!read.IsSuccess()) {
    if (IsDamaged(read.Error())) return Reset<Ids>(kServersKey, "Servers list reset due to decryption failure.");
    return FailureOf<Ids>(read.Error(), read.ErrorMessage());
  }
  try {
    nlohmann::json document = nlohmann::json::parse(read.Value());
    if (document.is_null()) return StoreValueResult<Ids>(Ids{});
    return StoreValueResult<Ids>(document.get<Ids>());
  } catch (const std::exception&) {
    return Reset<Ids>(kServersKey, "Servers list reset due to JSON parse failure.");
  }
}

// None is saved as []. A key that is not valid UTF-8 makes dump throw, which is answered with
// Corrupted before anything is written.
StoreResult AccountStore::SaveServersList(const std::optional<Ids>& serverKeys) {
  std::string text;
  try {
    text = nlohmann::json(serverKeys.value_or(Ids{})).dump();
  } catch (const std::exception&) {
    return Failure(StorageError::Corrupted, "Failed to serialize servers list.");
  }
  return WriteText(kServersKey, text);
}

// Appends the key if it is absent and writes nothing if it is present. A damaged or unreadable
// list is replaced by one with this key alone; another server comes back into it with its own next
// upsert.
StoreResult AccountStore::EnsureServerListed(const std::string& serverKey) {
  if (serverKey.empty()) return MissingServerKey();
  auto read = ReadText(kServersKey);
  if (read.IsSuccess()) {
    try {
      nlohmann::json document = nlohmann::json::parse(read.Value());
      Ids keys = document.is_null() ? Ids{} : document.get<Ids>();
      if (Contains(keys, serverKey)) return StoreResult();
      keys.push_back(serverKey);
      return SaveServersList(keys);
    } catch (const std::exception&) {
      RemoveKey(kServersKey);
    }
  } else if (IsDamaged(read.Error())) {
    RemoveKey(kServersKey);
  } else if (read.Error() != StorageError::NotFound) {
    // Says nothing about the content, so the list is left alone: writing a new one here would drop
    // the servers it may still hold.
    return Failure(read.Error(), read.ErrorMessage());
  }
  return SaveServersList(Ids{serverKey});
}

// Returns the ids in stored order. The cleaned list is not written back; it reaches storage only
// when a caller changes it and saves.
StoreValueResult<AccountStore::Ids> AccountStore::LoadIndex(const std::string& serverKey) {
  const std::string key = GetIndexKey(serverKey);
  auto read = ReadText(key);
  if (!read.IsSuccess()) {
    if (IsDamaged(read.Error())) return Reset<Ids>(key, "Index reset due to decryption failure.");
    return FailureOf<Ids>(read.Error(), read.ErrorMessage());
  }
  std::optional<Ids> identifiers;
  try {
    identifiers = ParseIndexDocument(read.Value());
  } catch (const std::exception&) {
    return Reset<Ids>(key, "Index reset due to JSON parse failure.");
  }
  // Blank text, a null document and a missing array are deleted just like broken JSON. An empty
  // array is a valid index and stays.
  if (!identifiers) return Reset<Ids>(key, "Index reset due to invalid JSON.");
  // An empty id names no record: left out rather than failing every later read of the list.
  Ids ids;
  // For example, ["a", "", "b", "a"] becomes a, b.
  for (auto& id : *identifiers)
    if (!id.empty() && !Contains(ids, id)) ids.push_back(std::move(id));
  return StoreValueResult<Ids>(std::move(ids));
}

// None is refused, but an empty list is written, so a server that loses its last account keeps an
// index with no ids.
StoreResult AccountStore::SaveIndex(const std::string& serverKey, const std::optional<Ids>& ids) {
  if (!ids) return Failure(StorageError::InvalidArgument, "Identifiers must be non-null.");
  std::string text;
  try {
    // The inner braces form a key and value pair, which makes the document an object such as
    // {"Identifiers": ["a", "b"]}.
    text = nlohmann::json{{"Identifiers", *ids}}.dump();
  } catch (const std::exception&) {
    return Failure(StorageError::Corrupted, "Failed to serialize index.");
  }
  return WriteText(GetIndexKey(serverKey), text);
}

// Only "ID" is required. The other fields may be missing or null and then keep their defaults, but
// a wrong type in any of the three resets the record.
StoreValueResult<AccountRecord> AccountStore::LoadRecord(const std::string& id) {
  if (id.empty()) return FailureOf<AccountRecord>(StorageError::InvalidArgument, "Identifier must be non-empty.");
  const std::string key = GetAccountKey(id);
  auto read = ReadText(key);
  if (!read.IsSuccess()) {
    if (IsDamaged(read.Error())) return Reset<AccountRecord>(key, "Account record reset due to decryption failure.");
    return FailureOf<AccountRecord>(read.Error(), read.ErrorMessage());
  }
  AccountRecord record;
  // Separates a real object from blank text and null, which do not throw and would otherwise pass
  // as an empty record.
  bool present = false;
  try {
    const std::string& text = read.Value();
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
      nlohmann::json document = nlohmann::json::parse(text);
      if (!document.is_null() && !document.is_object())
        throw std::invalid_argument("JSON must represent an object type.");
      if (document.is_object()) {
        present = true;
        if (auto it = document.find("ID"); it != document.end() && !it->is_null()) record.Id = it->get<std::string>();
        if (auto it = document.find("Email"); it != document.end() && !it->is_null()) {
          std::string email = it->get<std::string>();
          // SaveRecord writes a missing address as empty text, so empty text is turned back into
          // none here.
          if (!email.empty()) record.Email = std::move(email);
        }
        if (auto it = document.find("CreatedOnBackend"); it != document.end() && !it->is_null())
          record.CreatedOnBackend = it->get<bool>();
      }
    }
  } catch (const std::exception&) {
    return Reset<AccountRecord>(key, "Account record reset due to JSON parse failure.");
  }
  if (!present || record.Id.empty()) return Reset<AccountRecord>(key, "Account record reset due to invalid JSON.");
  return StoreValueResult<AccountRecord>(std::move(record));
}

// Checks for none before reading Id, and UpsertKnownAccount relies on this check when it uses the
// record afterwards.
StoreResult AccountStore::SaveRecord(const std::optional<AccountRecord>& record) {
  if (!record) return Failure(StorageError::InvalidArgument, "Record must be non-null.");
  if (record->Id.empty()) return Failure(StorageError::InvalidArgument, "Record.Id must be non-empty.");
  std::string text;
  try {
    nlohmann::ordered_json document;
    document["ID"] = record->Id;
    document["Email"] = record->Email.value_or("");
    document["CreatedOnBackend"] = record->CreatedOnBackend;
    text = document.dump();
  } catch (const std::exception&) {
    return Failure(StorageError::Corrupted, "Failed to serialize account record.");
  }
  return WriteText(GetAccountKey(record->Id), text);
}

// Joins the index with the records. An id whose record is missing or was just reset is skipped but
// stays in the index; any other error drops the records gathered so far and fails the call.
StoreValueResult<std::vector<AccountRecord>> AccountStore::GetKnownAccounts(const std::string& serverKey) {
  using Records = std::vector<AccountRecord>;
  if (serverKey.empty()) return FailureOf<Records>(StorageError::InvalidArgument, "Server key must be non-empty.");
  auto index = LoadIndex(serverKey);
  if (!index.IsSuccess()) {
    if (index.Error() == StorageError::NotFound) return StoreValueResult<Records>(Records{});
    return FailureOf<Records>(index.Error(), index.ErrorMessage());
  }
  Records records;
  for (const std::string& id : index.Value()) {
    auto record = LoadRecord(id);
    if (record.IsSuccess())
      records.push_back(record.Value());
    else if (record.Error() != StorageError::NotFound)
      return FailureOf<Records>(record.Error(), record.ErrorMessage());
  }
  return StoreValueResult<Records>(std::move(records));
}

StoreResult AccountStore::UpsertKnownAccount(const std::string& serverKey, const std::optional<AccountRecord>& record) {
  if (serverKey.empty()) return MissingServerKey();
  // The record goes first, so the index never gains an id whose record failed to save. If a later
  // step fails, the call can be repeated: the record is overwritten and ids or servers already
  // listed are not added twice.
  if (auto saved = SaveRecord(record); !saved.IsSuccess()) return saved;
  auto index = LoadIndex(serverKey);
  if (!index.IsSuccess() && index.Error() != StorageError::NotFound) return Failure(index.Error(), index.ErrorMessage());
  Ids ids = index.IsSuccess() ? index.Value() : Ids{};
  // A known id keeps its place, and the index is not rewritten.
  if (!Contains(ids, record->Id)) {
    ids.push_back(record->Id);
    if (auto saved = SaveIndex(serverKey, ids); !saved.IsSuccess()) return saved;
  }
  // Runs even when the id was already listed, which puts the server back after the servers list
  // was lost or reset.
  return EnsureServerListed(serverKey);
}

StoreValueResult<bool> AccountStore::IsIdentifierReferencedByAnyServer(const std::string& id) {
  auto servers = LoadServersList();
  if (!servers.IsSuccess()) {
    // Without a servers list no server can be found that uses the id, so this is a plain false
    // rather than an error.
    if (servers.Error() == StorageError::NotFound) return StoreValueResult<bool>(false);
    return FailureOf<bool>(servers.Error(), servers.ErrorMessage());
  }
  for (const std::string& server : servers.Value()) {
    auto index = LoadIndex(server);
    if (index.IsSuccess() && Contains(index.Value(), id)) return StoreValueResult<bool>(true);
  }
  return StoreValueResult<bool>(false);
}

// Each part tolerates NotFound, so the call can be repeated after a failure halfway, and removing
// an unknown account succeeds.
StoreResult AccountStore::RemoveKnownAccount(const std::string& serverKey, const std::string& accountId) {
  if (serverKey.empty()) return MissingServerKey();
  if (accountId.empty()) return Failure(StorageError::InvalidArgument, "Account id must be non-empty.");
  auto index = LoadIndex(serverKey);
  if (index.IsSuccess()) {
    Ids ids = index.Value();
    if (auto it = std::find(ids.begin(), ids.end(), accountId); it != ids.end()) {
      ids.erase(it);
      if (auto saved = SaveIndex(serverKey, ids); !saved.IsSuccess()) return saved;
    }
  } else if (index.Error() != StorageError::NotFound) {
    return Failure(index.Error(), index.ErrorMessage());
  }
  // Must come after the shortened index is saved, or this server's own entry would still count as
  // a reference. If two servers list "a", removing it from the first keeps the record, and
  // removing it from the second deletes it.
  auto referenced = IsIdentifierReferencedByAnyServer(accountId);
  if (!referenced.IsSuccess()) return Failure(referenced.Error(), referenced.ErrorMessage());
  if (!referenced.Value()) {
    auto removed = RemoveKey(GetAccountKey(accountId));
    if (!removed.IsSuccess() && removed.Error() != StorageError::NotFound) return removed;
  }
  const std::string activeKey = GetActiveIdKey(serverKey);
  auto active = ReadText(activeKey);
  // Another account's active id is left alone. An entry that is damaged is cleared too, since it
  // can no longer name any account.
  if ((active.IsSuccess() && active.Value() == accountId) || (!active.IsSuccess() && IsDamaged(active.Error()))) {
    auto removed = RemoveKey(activeKey);
    // A failed removal is reported only when the entry was readable and named this account;
    // clearing a damaged one is a best effort.
    if (active.IsSuccess() && !removed.IsSuccess() && removed.Error() != StorageError::NotFound) return removed;
  }
  return StoreResult();
}

// Ids are compared exactly and kept untrimmed, so " a", "a", " ", "a" gives " a", "a".
AccountStore::Ids AccountStore::DeduplicatePreserveOrder(const Ids& ids) {
  Ids kept;
  for (const std::string& id : ids)
    if (id.find_first_not_of(" \t\r\n\v\f") != std::string::npos && !Contains(kept, id)) kept.push_back(id);
  return kept;
}

// Judges by one character and does not parse: "  {x" passes, while "[1]" and blank text do not.
bool AccountStore::LooksLikeJson(const std::optional<std::string>& text) {
  if (!text) return false;
  std::size_t first = text->find_first_not_of(" \t\r\n\v\f");
  return first != std::string::npos && (*text)[first] == '{';
}

}  // namespace Quillarc::Framework::Systems::Authentication

