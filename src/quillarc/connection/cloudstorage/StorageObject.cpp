/*
 * Holds one user's value in memory and mirrors it as a JSON record in the device's preferences.
 * The constructor settles whether the object belongs to the active account, and that answer
 * decides whether the copy is loaded at once and whether Write has any effect. WriteRecord and
 * ReadRecord convert between the data and its text; the load and save methods move that text in
 * and out of the preferences.
 */
#include "quillarc/connection/cloudstorage/StorageObject.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/device/Preferences.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/protocol/wire/JsonWriter.hpp"

namespace Quillarc {

using Framework::Systems::Authentication::IAuthenticationSystem;

// The registry is asked at each call of the lookup, so an account that becomes active later is
// seen. `systems` is captured as a plain pointer and must outlive the returned function.
StorageObject::ActiveAccountLookup StorageObject::ActiveAccountOf(const Framework::Systems::SystemRegistry* systems) {
  return [systems]() -> std::shared_ptr<const Framework::Systems::Authentication::AccountView> {
    auto authentication = systems ? systems->GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
    return authentication ? authentication->CurrentActiveAccount() : nullptr;
  };
}

StorageObject::StorageObject(std::string collection, std::string key, std::string userId,
                             const ActiveAccountLookup& activeAccount)
    : _userId(std::move(userId)) {
  _data.Collection = std::move(collection);
  _data.Key = std::move(key);
  auto account = activeAccount ? activeAccount() : nullptr;
  // Settled once: a later change of account does not alter it for this object. With no active
  // account it is false.
  _isLocalUser = account && account->BackendUserId() == _userId;
  if (_isLocalUser) LoadPreferenceRecord();
}

void StorageObject::Read(OnStorageObjectRead readEvent) {
  if (readEvent) _onStorageObjectReadEvent.push_back(std::move(readEvent));
  LoadPreferenceRecord();
  // Reports success even when no copy was found; the handlers then get the value already in
  // memory.
  CallReadHandlers(true);
}

void StorageObject::Write(std::string value, ReadPermissionType readPermission, WritePermissionType writePermission) {
  // Dropped without an error, so a caller that needs to know must ask IsLocalUser.
  if (!_isLocalUser) return;
  _data.Value = std::move(value);
  _data.ReadPermission = readPermission;
  _data.WritePermission = writePermission;
  _data.Dirty = true;
  SavePreferenceRecord();
}

void StorageObject::CallReadHandlers(bool successful) {
  // The list is taken out first because a handler may call Read and add to it; looping over the
  // member itself could then use invalid iterators. Each handler is thus called once.
  auto handlers = std::move(_onStorageObjectReadEvent);
  _onStorageObjectReadEvent.clear();
  for (const auto& handler : handlers) handler(successful, _data.Value);
}

std::string StorageObject::WriteRecord(const StorageData& data) {
  std::string text;
  Wire::JsonWriter writer(text);
  writer.BeginObject();
  writer.Key("Dirty");
  writer.Bool(data.Dirty);
  writer.Key("Collection");
  writer.String(data.Collection);
  writer.Key("Key");
  writer.String(data.Key);
  // Leaving the member out keeps "no value" apart from an empty string; ReadRecord turns a missing
  // member back into none.
  if (data.Value) {
    writer.Key("Value");
    writer.String(*data.Value);
  }
  writer.Key("ReadPermission");
  writer.String(Platform::EnumName(data.ReadPermission));
  writer.Key("WritePermission");
  writer.String(Platform::EnumName(data.WritePermission));
  // Derived from collection and key, and not read back by ReadRecord.
  writer.Key("Id");
  writer.String(data.Id());
  writer.EndObject();
  return text;
}

std::optional<StorageObject::StorageData> StorageObject::ReadRecord(const std::string& text) {
  // Parsing without exceptions: malformed text gives a discarded value, which the object test
  // below turns away.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  StorageData data;
  auto text_of = [&](const char* name) -> std::optional<std::string> {
    auto found = json.find(name);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
  };
  if (auto dirty = json.find("Dirty"); dirty != json.end() && dirty->is_boolean()) data.Dirty = dirty->get<bool>();
  data.Collection = text_of("Collection").value_or("");
  data.Key = text_of("Key").value_or("");
  data.Value = text_of("Value");
  // A missing permission keeps the owner-only default, but an unknown name rejects the whole
  // record rather than guessing who has access.
  if (auto read = text_of("ReadPermission")) {
    auto parsed = Platform::EnumParse<ReadPermissionType>(*read);
    if (!parsed) return std::nullopt;
    data.ReadPermission = *parsed;
  }
  if (auto write = text_of("WritePermission")) {
    auto parsed = Platform::EnumParse<WritePermissionType>(*write);
    if (!parsed) return std::nullopt;
    data.WritePermission = *parsed;
  }
  return data;
}

void StorageObject::LoadPreferenceRecord() {
  const std::string key = PreferenceKey();
  if (!Platform::Preferences::HasKey(key)) return;
  auto stored = ReadRecord(Platform::Preferences::GetString(key));
  if (!stored) {
    // A damaged copy is dropped and counts as none.
    Platform::Preferences::DeleteKey(key);
    Platform::Preferences::Save();
    return;
  }
  // The address stays this object's; the copy gives the value and its state.
  _data.Dirty = stored->Dirty;
  _data.Value = stored->Value;
  _data.ReadPermission = stored->ReadPermission;
  _data.WritePermission = stored->WritePermission;
}

void StorageObject::SavePreferenceRecord() {
  Platform::Preferences::SetString(PreferenceKey(), WriteRecord(_data));
  Platform::Preferences::Save();
}

}  // namespace Quillarc
