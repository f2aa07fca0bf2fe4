/*
 * Converts the socket's messages between JSON and their structs through the from_json and to_json
 * functions that nlohmann::json finds by argument type. Larger messages build on smaller ones, so
 * a Party or a presence event reads its members with UserPresence's conversion. Most fields are
 * read leniently, but party data with an unreadable op code or payload throws, which the socket
 * reports as a malformed push.
 */
#include "platform/backend/SocketTypes.hpp"

#include <stdexcept>

#include "platform/net/JsonRead.hpp"
#include "platform/net/Base64.hpp"

namespace Platform::Backend {

namespace Json = Net::Json;

using nlohmann::json;

void from_json(const json& j, UserPresence& v) {
  v.user_id = Json::String(j, "user_id");
  v.session_id = Json::String(j, "session_id");
  v.username = Json::String(j, "username");
  v.persistence = Json::Bool(j, "persistence");
  // Only a string sets the status; a missing or null one leaves the optional as it was, so "no
  // status" stays distinct from an empty one.
  if (auto it = j.find("status"); it != j.end() && it->is_string()) v.status = it->get<std::string>();
}

void to_json(json& j, const UserPresence& v) {
  j = json{{"user_id", v.user_id}, {"session_id", v.session_id}, {"username", v.username}};
  // Persistence is written only when true and status only when set, which keeps a plain presence
  // to its three names.
  if (v.persistence) j["persistence"] = true;
  if (v.status) j["status"] = *v.status;
}

void from_json(const json& j, Party& v) {
  v.party_id = Json::String(j, "party_id");
  v.open = Json::Bool(j, "open");
  v.hidden = Json::Bool(j, "hidden");
  v.max_size = static_cast<int>(Json::Int(j, "max_size"));
  // A missing nested object leaves the member as it is instead of failing the whole party.
  if (Json::Member(j, "self").is_object()) v.self = Json::Member(j, "self").get<UserPresence>();
  if (Json::Member(j, "leader").is_object()) v.leader = Json::Member(j, "leader").get<UserPresence>();
  v.presences = Json::List<UserPresence>(j, "presences");
  v.label = Json::String(j, "label");
}

void to_json(json& j, const Party& v) {
  j = json{{"party_id", v.party_id}, {"open", v.open},   {"hidden", v.hidden},       {"max_size", v.max_size},
           {"self", v.self},         {"leader", v.leader}, {"presences", v.presences}};
  if (!v.label.empty()) j["label"] = v.label;
}

void from_json(const json& j, PartyPresenceEvent& v) {
  v.party_id = Json::String(j, "party_id");
  v.joins = Json::List<UserPresence>(j, "joins");
  v.leaves = Json::List<UserPresence>(j, "leaves");
}

void from_json(const json& j, PartyJoinRequest& v) {
  v.party_id = Json::String(j, "party_id");
  v.presences = Json::List<UserPresence>(j, "presences");
}

void from_json(const json& j, PartyLeader& v) {
  v.party_id = Json::String(j, "party_id");
  if (Json::Member(j, "presence").is_object()) v.presence = Json::Member(j, "presence").get<UserPresence>();
}

void from_json(const json& j, StatusPresenceEvent& v) {
  v.joins = Json::List<UserPresence>(j, "joins");
  v.leaves = Json::List<UserPresence>(j, "leaves");
}

void from_json(const json& j, StreamId& v) {
  v.mode = static_cast<int>(Json::Int(j, "mode"));
  v.subject = Json::String(j, "subject");
  v.subcontext = Json::String(j, "subcontext");
  v.label = Json::String(j, "label");
}

void to_json(json& j, const StreamId& v) {
  j = json{{"mode", v.mode}, {"subject", v.subject}, {"subcontext", v.subcontext}, {"label", v.label}};
}

void from_json(const json& j, StreamData& v) {
  if (Json::Member(j, "stream").is_object()) v.stream = Json::Member(j, "stream").get<StreamId>();
  if (Json::Member(j, "sender").is_object()) v.sender = Json::Member(j, "sender").get<UserPresence>();
  // Kept as the text that came, unlike party data, which is decoded from base64.
  v.data = Json::String(j, "data");
  v.reliable = Json::Bool(j, "reliable");
}

void from_json(const json& j, StreamPresenceEvent& v) {
  if (Json::Member(j, "stream").is_object()) v.stream = Json::Member(j, "stream").get<StreamId>();
  v.joins = Json::List<UserPresence>(j, "joins");
  v.leaves = Json::List<UserPresence>(j, "leaves");
}

void from_json(const json& j, Status& v) { v.presences = Json::List<UserPresence>(j, "presences"); }

void from_json(const json& j, PartyData& v) {
  v.party_id = Json::String(j, "party_id");
  if (Json::Member(j, "presence").is_object()) v.presence = Json::Member(j, "presence").get<UserPresence>();
  const auto& opCode = Json::Member(j, "op_code");
  // Int alone cannot tell a real zero from unreadable text, so a string that reads as 0 must be
  // exactly "0": "12" and "0" pass, "abc" throws. A null code passes too.
  bool readable = opCode.is_null() || opCode.is_number_integer() ||
                  (opCode.is_string() && (Json::Int(j, "op_code") != 0 || opCode.get<std::string>() == "0"));
  if (!readable) throw std::invalid_argument("party data op code is not a number");
  v.op_code = Json::Int(j, "op_code");
  // Undoes the encoding done by SendPartyDataAsync, so "aGk=" becomes "hi".
  auto data = Net::Base64Decode(Json::String(j, "data"));
  if (!data) throw std::invalid_argument("party data is not base64");
  v.data = std::move(*data);
  // A missing flag counts as reliable; only a field that is present can make it false.
  v.reliable = !j.contains("reliable") || Json::Bool(j, "reliable");
}

}  // namespace Platform::Backend
