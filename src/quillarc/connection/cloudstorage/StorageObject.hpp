#pragma once
// One small per-user text value addressed by a collection and a key, with a copy in the
// device's preferences (under user id + collection + key). This base keeps only that copy;
// NakamaStorageObject adds the back-end's storage objects. Only the signed-in account's own
// objects can be written; another player's are read-only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/auth/AccountView.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc {

// Sent to the back-end as the object's permissions, by number.
AERORIG_ENUM(ReadPermissionType, std::int32_t, (NoRead, 0), (OwnerRead, 1), (PublicRead, 2));
AERORIG_ENUM(WritePermissionType, std::int32_t, (NoWrite, 0), (OwnerWrite, 1));

class StorageObject {
 public:
  struct StorageData {
    // True while a local change has not reached the back-end.
    bool Dirty = false;
    std::string Collection;
    std::string Key;
    std::optional<std::string> Value = std::string();
    ReadPermissionType ReadPermission = ReadPermissionType::OwnerRead;
    WritePermissionType WritePermission = WritePermissionType::OwnerWrite;
    std::string Id() const { return Collection + Key; }
  };
  using OnStorageObjectRead = std::function<void(bool successful, const std::optional<std::string>& value)>;
  // The account signed in now, or none.
  using ActiveAccountLookup = std::function<std::shared_ptr<const Framework::Systems::Authentication::AccountView>()>;

  // The active account of the authentication system registered in `systems`.
  static ActiveAccountLookup ActiveAccountOf(const Framework::Systems::SystemRegistry* systems);

  // The owner is the local user when it is the back-end user id of the active account; its
  // copy is loaded at once.
  StorageObject(std::string collection, std::string key, std::string userId, const ActiveAccountLookup& activeAccount);
  virtual ~StorageObject() = default;
  StorageObject(const StorageObject&) = delete;
  StorageObject& operator=(const StorageObject&) = delete;

  virtual void Update() {}
  // Loads the device's copy and hands the value to every waiting handler.
  virtual void Read(OnStorageObjectRead readEvent = {});
  // The local user's objects only: sets value and permissions, marks the change and keeps it.
  virtual void Write(std::string value, ReadPermissionType readPermission, WritePermissionType writePermission);

  const StorageData& Data() const noexcept { return _data; }
  bool IsLocalUser() const noexcept { return _isLocalUser; }
  const std::string& UserId() const noexcept { return _userId; }

  // The device copy's JSON: Dirty, Collection, Key, Value, the two permissions by name, Id.
  static std::string WriteRecord(const StorageData& data);
  // None when the text is not such a record.
  static std::optional<StorageData> ReadRecord(const std::string& text);

 protected:
  std::string PreferenceKey() const { return _userId + _data.Collection + _data.Key; }
  void LoadPreferenceRecord();
  void SavePreferenceRecord();
  void CallReadHandlers(bool successful);

  StorageData _data;
  std::vector<OnStorageObjectRead> _onStorageObjectReadEvent;
  std::string _userId;
  bool _isLocalUser = true;
};

}  // namespace Quillarc
