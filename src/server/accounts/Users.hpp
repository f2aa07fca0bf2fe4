#pragma once
// The back-end's user accounts: lookups, creation with a unique random user name, the REST
// record, and deletion with everything that hangs off an account.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/store/Database.hpp"

namespace Server {

class ServerContext;

struct UserRecord {
  std::string id;
  std::string username;
  std::optional<std::string> customId;
  std::optional<std::string> email;
  std::optional<std::string> passwordHash;
  std::string displayName;
  std::string avatarUrl;
  std::string langTag;
  std::string metadata;
  std::string wallet;
  std::int64_t createTime = 0;
  std::int64_t updateTime = 0;
  std::optional<std::int64_t> verifyTime;
  std::optional<std::int64_t> disableTime;
};

namespace Users {

// column: "id", "custom_id", "email" or "username".
std::optional<UserRecord> Find(Database& db, const char* column, const std::string& value);
// Throws ApiError 3 unless the name is 1-128 characters of valid UTF-8 without white space,
// control or bidirectional formatting characters.
void CheckUsername(std::string_view name);
// Throws ApiError 6 when the custom id or user name is taken, 3 when the name is invalid.
UserRecord Create(Database& db, const std::optional<std::string>& customId, const std::optional<std::string>& username);
nlohmann::json ApiUser(const UserRecord& user, bool online = false);
nlohmann::json ApiAccount(const UserRecord& user);
// The account, its friends edges both ways, storage, notifications, sessions, and its
// live-operations identity with its properties, messages and tokens.
void Delete(ServerContext& server, const std::string& userId);

}  // namespace Users

}  // namespace Server
