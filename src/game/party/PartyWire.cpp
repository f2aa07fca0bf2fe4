/*
 * Turns party records into JSON text and back. Writing emits keys in the order they are assigned;
 * reading passes through ParseObject, then through small readers that swap a missing or mistyped
 * value for a default, so one bad field does not cost the whole record. The key strings are the
 * contract between both directions: one changed in a serializer must change in its deserializer
 * too.
 */
#include "game/party/PartyWire.hpp"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/vendors/DeviceCrypto.hpp"

namespace Tessarine::Party {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using SKV::Managers::EFriendGameState;

std::optional<json> ParseObject(const std::string& bytes) {
  // With exceptions turned off, malformed text comes back as a discarded value. Valid JSON such as
  // [1] is refused as well, because the readers look up keys in an object.
  json parsed = json::parse(bytes, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<std::string> MaybeText(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::int32_t Int(const json& j, const char* key) {
  auto it = j.find(key);
  // A floating-point number counts as missing, so 3.0 gives 0. So does 3000000000, which does not
  // fit 32 bits.
  if (it == j.end() || !it->is_number_integer()) return 0;
  const auto value = it->get<std::int64_t>();
  return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<std::int32_t>(value);
}

}  // namespace

std::string SerializeMemberData(const SKV::PartyMemberData& data) {
  ordered_json j;
  j["i"] = data.canonicalID;
  j["c"] = data.character;
  j["s"] = data.ship;
  j["r"] = data.trail;
  j["m"] = data.seenInMatch;
  j["g"] = std::string(Platform::EnumName(data.gameState));
  // Absent stats write no "p" at all, which keeps a member without stats apart from one with zero
  // games.
  if (data.stats) j["p"] = ordered_json{{"g", data.stats->GamesPlayed}, {"p", data.stats->TotalPlacement}};
  j["u"] = data.username;
  j["a"] = data.avatarId;
  j["t"] = data.tier;
  j["v"] = data.version;
  // By default dump throws on invalid UTF-8, for instance in a username; the replace handler
  // writes U+FFFD instead.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<SKV::PartyMemberData> DeserializeMemberData(const std::string& bytes) {
  const auto j = ParseObject(bytes);
  if (!j) return std::nullopt;
  SKV::PartyMemberData data;
  data.canonicalID = Text(*j, "i");
  data.character = Int(*j, "c");
  data.ship = Int(*j, "s");
  data.trail = Int(*j, "r");
  auto seen = j->find("m");
  data.seenInMatch = seen != j->end() && seen->is_boolean() && seen->get<bool>();
  data.gameState = Platform::EnumParse<EFriendGameState>(Text(*j, "g")).value_or(EFriendGameState::None);
  data.stats.reset();
  if (auto stats = j->find("p"); stats != j->end() && stats->is_object())
    data.stats = SKV::PartyMemberStats{Int(*stats, "g"), Int(*stats, "p")};
  data.username = Text(*j, "u");
  data.avatarId = Text(*j, "a");
  data.tier = Text(*j, "t");
  data.version = Text(*j, "v");
  return data;
}

std::string SerializePartyData(const SKV::PartyData& data) {
  // A default-constructed value is null and would dump as "null" when no field is set, which
  // ParseObject refuses. Starting from an object gives "{}".
  ordered_json j = ordered_json::object();
  if (data.serverCode) j["sID"] = *data.serverCode;
  if (data.regionCode) j["rID"] = *data.regionCode;
  if (data.voiceSecret) j["vID"] = *data.voiceSecret;
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<SKV::PartyData> DeserializePartyData(const std::string& bytes) {
  const auto j = ParseObject(bytes);
  if (!j) return std::nullopt;
  return SKV::PartyData{MaybeText(*j, "sID"), MaybeText(*j, "rID"), MaybeText(*j, "vID")};
}

std::string NewVoiceChatSecret(const std::string& partyId) {
  std::array<std::uint8_t, 24> bytes{};
  Platform::Crypto::RandomBytes(bytes);
  // The 24 random bytes become 48 hex digits after the slash.
  return partyId + "/" + Platform::Crypto::HexLower(bytes);
}

bool UpdateSeenInMatch(SKV::PartyMemberData& data, EFriendGameState state) {
  switch (state) {
    case EFriendGameState::InMatch:
    case EFriendGameState::InLobby:
    case EFriendGameState::InQueue:
    case EFriendGameState::GameStart:
    case EFriendGameState::GameEnd:
    case EFriendGameState::Spectating: data.seenInMatch = true; break;
    case EFriendGameState::None:
    case EFriendGameState::Away: break;
    // States not listed above, such as MainMenu or Customize, clear the mark, and so will a new
    // enum value until it gets its own case.
    default: data.seenInMatch = false; break;
  }
  return data.seenInMatch;
}

}  // namespace Tessarine::Party
