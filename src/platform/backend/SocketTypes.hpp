/*
 * Plain value records for parties, statuses and streams, each built around UserPresence, which
 * names one connected session of a user. nlohmann::json finds the conversion functions by
 * argument-dependent lookup, so they must stay in this namespace beside the structs. UserPresence,
 * Party and StreamId convert both ways, while the events are declared for reading alone.
 */
#pragma once
// The records of the real-time socket's envelopes, with their JSON (op codes as decimal
// strings, party data as base64 on the wire and as plain bytes here).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/ApiTypes.hpp"

namespace Platform::Backend {

struct UserPresence {
  std::string user_id;
  std::string session_id;
  std::string username;
  bool persistence = false;
  // None means no status was given, which is distinct from an empty text.
  std::optional<std::string> status;
  // Identity is user and session together: {u1, s1, "online"} equals {u1, s1, "away"}, but {u1,
  // s1} and {u1, s2} differ. Username, persistence and status do not count, so compare those by
  // hand to detect a change.
  friend bool operator==(const UserPresence& a, const UserPresence& b) {
    return a.user_id == b.user_id && a.session_id == b.session_id;
  }
};

struct Party {
  std::string party_id;
  bool open = false;
  bool hidden = false;
  int max_size = 0;
  UserPresence self;
  UserPresence leader;
  std::vector<UserPresence> presences;
  std::string label;
};

struct PartyClose {
  std::string party_id;
};

struct PartyData {
  std::string party_id;
  UserPresence presence;
  std::int64_t op_code = 0;
  std::string data;  // the bytes, decoded
  // Starts true, whereas StreamData::reliable starts false; code that fills these records by hand
  // should set the flag rather than count on one default.
  bool reliable = true;
};

struct PartyJoinRequest {
  std::string party_id;
  std::vector<UserPresence> presences;
};

struct PartyLeader {
  std::string party_id;
  UserPresence presence;
};

struct PartyPresenceEvent {
  std::string party_id;
  std::vector<UserPresence> joins;
  std::vector<UserPresence> leaves;
};

struct StatusPresenceEvent {
  std::vector<UserPresence> joins;
  std::vector<UserPresence> leaves;
};

struct StreamId {
  int mode = 0;
  std::string subject;
  std::string subcontext;
  std::string label;
};

struct StreamData {
  StreamId stream;
  // None when the data names no sender, so test it before use.
  std::optional<UserPresence> sender;
  std::string data;
  bool reliable = false;
};

struct StreamPresenceEvent {
  StreamId stream;
  std::vector<UserPresence> joins;
  std::vector<UserPresence> leaves;
};

struct Status {
  std::vector<UserPresence> presences;
};

void from_json(const nlohmann::json& j, UserPresence& v);
void to_json(nlohmann::json& j, const UserPresence& v);
void from_json(const nlohmann::json& j, Party& v);
void to_json(nlohmann::json& j, const Party& v);
void from_json(const nlohmann::json& j, PartyPresenceEvent& v);
void from_json(const nlohmann::json& j, PartyJoinRequest& v);
void from_json(const nlohmann::json& j, PartyLeader& v);
void from_json(const nlohmann::json& j, StatusPresenceEvent& v);
void from_json(const nlohmann::json& j, StreamId& v);
void to_json(nlohmann::json& j, const StreamId& v);
void from_json(const nlohmann::json& j, StreamData& v);
void from_json(const nlohmann::json& j, StreamPresenceEvent& v);
void from_json(const nlohmann::json& j, Status& v);
// Throws std::invalid_argument when the op code or the base64 data is malformed.
void from_json(const nlohmann::json& j, PartyData& v);

}  // namespace Platform::Backend
