#pragma once
// The game back-end's REST records that the client hands back, with their JSON (field names
// as the server spells them; 64-bit numbers and times as the server writes them).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::Backend {

struct ApiUser {
  std::string id;
  std::string username;
  std::string display_name;
  std::string avatar_url;
  std::string lang_tag;
  std::string metadata;  // a JSON object text
  bool online = false;
  std::int32_t edge_count = 0;
  std::string create_time;  // RFC 3339
  std::string update_time;
};

struct ApiAccountDevice {
  std::string id;
  std::map<std::string, std::string> vars;
};

struct ApiAccount {
  ApiUser user;
  std::string wallet;  // a JSON object text: currency -> amount
  std::string email;
  std::vector<ApiAccountDevice> devices;
  std::string custom_id;
  std::string verify_time;
  std::string disable_time;
};

struct ApiRpc {
  std::string id;
  std::string payload;
};

// Friend states: 0 friends, 1 invitation sent, 2 invitation received, 3 blocked.
struct ApiFriend {
  ApiUser user;
  int state = 0;
  std::string update_time;
};

struct ApiFriendList {
  std::vector<ApiFriend> friends;
  std::string cursor;
};

struct ApiReadStorageObjectId {
  std::string collection;
  std::string key;
  std::string user_id;
};

struct ApiStorageObject {
  std::string collection;
  std::string key;
  std::string user_id;
  std::string value;  // a JSON object text
  std::string version;
  int permission_read = 0;
  int permission_write = 0;
  std::string create_time;
  std::string update_time;
};

struct ApiWriteStorageObject {
  std::string collection;
  std::string key;
  std::string value;  // a JSON object text
  std::string version;  // empty: write whatever is there; "*": only when absent
  std::optional<int> permission_read;
  std::optional<int> permission_write;
};

struct ApiStorageObjectAck {
  std::string collection;
  std::string key;
  std::string version;
  std::string user_id;
  std::string create_time;
  std::string update_time;
};

struct ApiNotification {
  std::string id;
  std::string subject;
  std::string content;  // a JSON object text
  int code = 0;
  std::string sender_id;
  std::string create_time;
  bool persistent = false;
};

void from_json(const nlohmann::json& j, ApiUser& v);
void to_json(nlohmann::json& j, const ApiUser& v);
void from_json(const nlohmann::json& j, ApiAccountDevice& v);
void from_json(const nlohmann::json& j, ApiAccount& v);
void to_json(nlohmann::json& j, const ApiAccount& v);
void from_json(const nlohmann::json& j, ApiFriend& v);
void from_json(const nlohmann::json& j, ApiFriendList& v);
void to_json(nlohmann::json& j, const ApiFriend& v);
void to_json(nlohmann::json& j, const ApiReadStorageObjectId& v);
void from_json(const nlohmann::json& j, ApiStorageObject& v);
void to_json(nlohmann::json& j, const ApiStorageObject& v);
void to_json(nlohmann::json& j, const ApiWriteStorageObject& v);
void from_json(const nlohmann::json& j, ApiStorageObjectAck& v);
void to_json(nlohmann::json& j, const ApiStorageObjectAck& v);
void from_json(const nlohmann::json& j, ApiNotification& v);
void to_json(nlohmann::json& j, const ApiNotification& v);

}  // namespace Platform::Backend
