/*
 * Keeps account data in a map under joined namespace and key, and lets a test choose the failures
 * through public fields. Put, TryGet and Remove check failAll before anything else, and it stays
 * in force until the test resets it. SetText, Text and Has go straight to the map and ignore the
 * failures. The inherited call log, failNext and script are not used here.
 */
#pragma once
// A cross-app account storage held in memory, with the failures a device can give: a key
// can be made unreadable (DecryptionFailed), and every call can be made to fail with one
// error. The legacy active id can be switched on, and made to throw.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/auth/ICrossAppAccountStorageService.hpp"
#include "quillarc/auth/ScriptedServices.hpp"

namespace QuillarcTests {

class MemoryAccountStorage final : public FakeServiceBase,
                                   public Quillarc::Framework::Services::Authentication::ICrossAppAccountStorageService {
 public:
  using StorageError = Quillarc::Framework::Services::Storage::StorageError;
  using StorageResult = Quillarc::Framework::Services::Storage::StorageResult;
  using StorageValueResult = Quillarc::Framework::Services::Storage::StorageValueResult;

  StorageResult Put(std::string_view ns, std::string_view key, std::span<const std::uint8_t> data) override {
    if (failAll) return StorageResult(*failAll, "storage failed");
    // The match is on the key alone, in whichever namespace. The old value and a damage mark
    // survive the failed write, which is not counted in writes.
    if (!failPutsOf.empty() && key == failPutsOf) return StorageResult(StorageError::Unavailable, "write failed");
    ++writes;
    // A write that succeeds makes a damaged key readable again.
    damaged.erase(Key(ns, key));
    values[Key(ns, key)] = std::vector<std::uint8_t>(data.begin(), data.end());
    return StorageResult();
  }
  StorageValueResult TryGet(std::string_view ns, std::string_view key) override {
    if (failAll) return StorageValueResult(*failAll, "storage failed");
    // Tested before the lookup, so a damaged key gives DecryptionFailed even when it has no value.
    if (damaged.count(Key(ns, key))) return StorageValueResult(StorageError::DecryptionFailed, "bad tag");
    auto it = values.find(Key(ns, key));
    if (it == values.end()) return StorageValueResult(StorageError::NotFound, "Key not found.");
    return StorageValueResult(it->second);
  }
  StorageResult Remove(std::string_view ns, std::string_view key) override {
    if (failAll) return StorageResult(*failAll, "storage failed");
    bool held = values.erase(Key(ns, key)) > 0;
    // The |= does not short-circuit, so the mark is cleared as well as the value. A key that was
    // only damaged counts as held, and its removal succeeds.
    held |= damaged.erase(Key(ns, key)) > 0;
    return held ? StorageResult() : StorageResult(StorageError::NotFound, "Key not found.");
  }

  void ChangeActiveServerKey(std::optional<std::string> serverKey) override { activeServerKey = std::move(serverKey); }
  bool SupportsLegacyAccountId() const override { return legacySupported; }
  std::optional<std::string> GetLegacyAccountId() const override {
    if (legacyThrows) throw std::runtime_error("bridge gone");
    return legacyId;
  }
  void SetLegacyAccountId(std::optional<std::string> id) override {
    // Throws before the assignment, so legacyId keeps its old value.
    if (legacyThrows) throw std::runtime_error("bridge gone");
    legacyId = std::move(id);
  }

  std::string Name() const override { return "MemoryAccountStorage"; }
  Quillarc::Framework::Services::ServiceType Type() const override {
    return Quillarc::Framework::Services::ServiceType::AccountStorage;
  }

  // Test access, by namespace and key.
  void SetText(std::string_view ns, std::string_view key, std::string_view text) {
    // Leaves writes and a damage mark as they are: after Damage, SetText alone does not make
    // TryGet succeed.
    values[Key(ns, key)] = std::vector<std::uint8_t>(text.begin(), text.end());
  }
  std::optional<std::string> Text(std::string_view ns, std::string_view key) const {
    auto it = values.find(Key(ns, key));
    if (it == values.end()) return std::nullopt;
    return std::string(it->second.begin(), it->second.end());
  }
  bool Has(std::string_view ns, std::string_view key) const { return values.count(Key(ns, key)) > 0; }
  // The stored value stays, so Text still returns it. Presence in the map is the mark; the bool is
  // not read.
  void Damage(std::string_view ns, std::string_view key) { damaged.insert({Key(ns, key), true}); }

  std::map<std::string, std::vector<std::uint8_t>> values;
  std::map<std::string, bool> damaged;
  std::optional<StorageError> failAll;
  std::string failPutsOf;  // a key whose writes fail
  bool legacySupported = false;
  bool legacyThrows = false;
  std::optional<std::string> legacyId;
  std::optional<std::string> activeServerKey;
  int writes = 0;

 private:
  static std::string Key(std::string_view ns, std::string_view key) {
    return std::string(ns) + "/" + std::string(key);
  }
};

}  // namespace QuillarcTests
