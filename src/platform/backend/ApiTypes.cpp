/*
 * Converts the back-end's records to and from JSON through the from_json and to_json overloads
 * that nlohmann::json finds by argument type. That lookup is what lets get<ApiUser>() and a brace
 * list holding a record or a vector of records work without naming a converter. Reading goes field
 * by field through the shared Json helpers. Writing either emits every field or leaves out the
 * ones at their default, depending on the record.
 */
#include "platform/backend/ApiTypes.hpp"

#include "platform/net/JsonRead.hpp"

namespace Platform::Backend {

namespace Json = Net::Json;

using nlohmann::json;

void from_json(const json& j, ApiUser& v) {
  v.id = Json::String(j, "id");
  v.username = Json::String(j, "username");
  v.display_name = Json::String(j, "display_name");
  v.avatar_url = Json::String(j, "avatar_url");
  v.lang_tag = Json::String(j, "lang_tag");
  v.metadata = Json::Text(j, "metadata");
  v.online = Json::Bool(j, "online");
  // The helper's result is narrowed to the field's 32 bits, with no range check here.
  v.edge_count = static_cast<std::int32_t>(Json::Int(j, "edge_count"));
  v.create_time = Json::String(j, "create_time");
  v.update_time = Json::String(j, "update_time");
}

// Only id and username are written unconditionally. A user with online false and edge_count 0 gets
// neither key, so a reader has to take an absent key as the default.
void to_json(json& j, const ApiUser& v) {
  j = json{{"id", v.id}, {"username", v.username}};
  if (!v.display_name.empty()) j["display_name"] = v.display_name;
  if (!v.avatar_url.empty()) j["avatar_url"] = v.avatar_url;
  if (!v.lang_tag.empty()) j["lang_tag"] = v.lang_tag;
  if (!v.metadata.empty()) j["metadata"] = v.metadata;
  if (v.online) j["online"] = true;
  if (v.edge_count != 0) j["edge_count"] = v.edge_count;
  if (!v.create_time.empty()) j["create_time"] = v.create_time;
  if (!v.update_time.empty()) j["update_time"] = v.update_time;
}

// Entries of vars that are not strings are skipped rather than converted: {"a":"x","b":1} yields
// only a. Entries are added to whatever the map already holds, so the target should start out
// empty, as it does with get<ApiAccountDevice>().
void from_json(const json& j, ApiAccountDevice& v) {
  v.id = Json::String(j, "id");
  const auto& vars = Json::Member(j, "vars");
  if (vars.is_object())
    for (const auto& [key, value] : vars.items())
      if (value.is_string()) v.vars[key] = value.get<std::string>();
}

void from_json(const json& j, ApiAccount& v) {
  // The nested reader runs only on an object. A missing or null user becomes an empty ApiUser,
  // which also replaces anything v.user held before.
  v.user = Json::Member(j, "user").is_object() ? Json::Member(j, "user").get<ApiUser>() : ApiUser{};
  v.wallet = Json::Text(j, "wallet");
  v.email = Json::String(j, "email");
  v.devices = Json::List<ApiAccountDevice>(j, "devices");
  v.custom_id = Json::String(j, "custom_id");
  v.verify_time = Json::String(j, "verify_time");
  v.disable_time = Json::String(j, "disable_time");
}

// An empty wallet is written as the text {} so that the field still holds a JSON object text.
void to_json(json& j, const ApiAccount& v) {
  j = json{{"user", v.user}, {"wallet", v.wallet.empty() ? "{}" : v.wallet}};
  if (!v.email.empty()) j["email"] = v.email;
  // Devices are put together by hand because ApiAccountDevice has a from_json but no to_json. The
  // array is attached only when it has an element.
  json devices = json::array();
  for (const auto& device : v.devices) {
    json d{{"id", device.id}};
    if (!device.vars.empty()) d["vars"] = device.vars;
    devices.push_back(std::move(d));
  }
  if (!devices.empty()) j["devices"] = std::move(devices);
  if (!v.custom_id.empty()) j["custom_id"] = v.custom_id;
  if (!v.verify_time.empty()) j["verify_time"] = v.verify_time;
  if (!v.disable_time.empty()) j["disable_time"] = v.disable_time;
}

void from_json(const json& j, ApiFriend& v) {
  v.user = Json::Member(j, "user").is_object() ? Json::Member(j, "user").get<ApiUser>() : ApiUser{};
  v.state = static_cast<int>(Json::Int(j, "state"));
  v.update_time = Json::String(j, "update_time");
}

void to_json(json& j, const ApiFriend& v) {
  j = json{{"user", v.user}, {"state", v.state}, {"update_time", v.update_time}};
}

void from_json(const json& j, ApiFriendList& v) {
  v.friends = Json::List<ApiFriend>(j, "friends");
  v.cursor = Json::String(j, "cursor");
}

// Without a user_id the key is left out altogether instead of being sent as an empty string.
void to_json(json& j, const ApiReadStorageObjectId& v) {
  j = json{{"collection", v.collection}, {"key", v.key}};
  if (!v.user_id.empty()) j["user_id"] = v.user_id;
}

void from_json(const json& j, ApiStorageObject& v) {
  v.collection = Json::String(j, "collection");
  v.key = Json::String(j, "key");
  v.user_id = Json::String(j, "user_id");
  v.value = Json::Text(j, "value");
  v.version = Json::String(j, "version");
  v.permission_read = static_cast<int>(Json::Int(j, "permission_read"));
  v.permission_write = static_cast<int>(Json::Int(j, "permission_write"));
  v.create_time = Json::String(j, "create_time");
  v.update_time = Json::String(j, "update_time");
}

// Every field is written, empty or not. The value is itself JSON text and goes out as a string, so
// {"a":1} appears as "{\"a\":1}" and has to be parsed a second time by whoever reads it.
void to_json(json& j, const ApiStorageObject& v) {
  j = json{{"collection", v.collection}, {"key", v.key},
           {"user_id", v.user_id}, {"value", v.value},
           {"version", v.version}, {"permission_read", v.permission_read},
           {"permission_write", v.permission_write}, {"create_time", v.create_time},
           {"update_time", v.update_time}};
}

// The permissions are optionals because 0 is a real setting: a field holding 0 is sent as 0, while
// an unset one leaves its key out. An empty version is left out too, which makes the write
// unconditional.
void to_json(json& j, const ApiWriteStorageObject& v) {
  j = json{{"collection", v.collection}, {"key", v.key}, {"value", v.value}};
  if (!v.version.empty()) j["version"] = v.version;
  if (v.permission_read) j["permission_read"] = *v.permission_read;
  if (v.permission_write) j["permission_write"] = *v.permission_write;
}

void from_json(const json& j, ApiStorageObjectAck& v) {
  v.collection = Json::String(j, "collection");
  v.key = Json::String(j, "key");
  v.version = Json::String(j, "version");
  v.user_id = Json::String(j, "user_id");
  v.create_time = Json::String(j, "create_time");
  v.update_time = Json::String(j, "update_time");
}

void to_json(json& j, const ApiStorageObjectAck& v) {
  j = json{{"collection", v.collection}, {"key", v.key}, {"version", v.version},
           {"user_id", v.user_id}, {"create_time", v.create_time}, {"update_time", v.update_time}};
}

void from_json(const json& j, ApiNotification& v) {
  v.id = Json::String(j, "id");
  v.subject = Json::String(j, "subject");
  v.content = Json::Text(j, "content");
  v.code = static_cast<int>(Json::Int(j, "code"));
  v.sender_id = Json::String(j, "sender_id");
  v.create_time = Json::String(j, "create_time");
  v.persistent = Json::Bool(j, "persistent");
}

// The content stays a string holding JSON text and is not nested as an object. Only sender_id is
// dropped when empty.
void to_json(json& j, const ApiNotification& v) {
  j = json{{"id", v.id}, {"subject", v.subject}, {"content", v.content}, {"code", v.code},
           {"create_time", v.create_time}, {"persistent", v.persistent}};
  if (!v.sender_id.empty()) j["sender_id"] = v.sender_id;
}

}  // namespace Platform::Backend
