/*
 * Gathers the player's statistics in memory and converts them to and from their stored forms.
 * UpdateStatistic changes only the collection; nothing is kept until StatsCollection::Save writes
 * the public and private parts as one JSON record, which Load reads back. The public part also has
 * forms of its own: bytes of the same short JSON, a list and a dictionary. In the JSON forms a
 * missing member keeps its default, while one of the wrong type throws.
 */
#include "game/core/player/PlayerStatsHandler.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "game/core/player/SaveManager.hpp"

namespace SKV::Managers {

namespace {

// A float cut to a 32-bit integer the way a C# cast does for values that fit.
std::int32_t Truncate(float value) {
  // Casting NaN or an out-of-range float to an integer is undefined, so both are dealt with before
  // the cast. 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
  if (std::isnan(value)) return 0;
  // A double holds both 32-bit limits exactly; a float would round the upper one to 2147483648.
  double truncated = std::trunc(static_cast<double>(value));
  if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(truncated);
}

// Counters wrap as the game's 32-bit integers always have, instead of overflowing.
void AddWrapping(std::int32_t& field, std::int32_t amount) {
  // Unsigned addition wraps by definition where signed overflow is undefined: 2147483647 plus 1
  // becomes -2147483648.
  field = static_cast<std::int32_t>(static_cast<std::uint32_t>(field) + static_cast<std::uint32_t>(amount));
}

// Leaves the field alone when the member is missing, so a record without it still loads.
template <typename T>
void ReadMember(const nlohmann::json& object, const char* name, T& field) {
  auto found = object.find(name);
  if (found != object.end()) found->get_to(field);
}

nlohmann::ordered_json ToJson(const PlayerStatsHandler::PublicStats& stats) {
  nlohmann::ordered_json json;
  json["g"] = stats.GamesPlayed;
  json["p"] = stats.TotalPlacement;
  return json;
}

PlayerStatsHandler::PublicStats PublicFromJson(const nlohmann::json& json) {
  PlayerStatsHandler::PublicStats stats;
  // Needed because find on a non-object just reports nothing found, so an array or a number would
  // pass as default statistics.
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "public statistics are not an object", &json);
  ReadMember(json, "g", stats.GamesPlayed);
  ReadMember(json, "p", stats.TotalPlacement);
  return stats;
}

// True only when the whole text is one 32-bit number: "12" and "-3" pass, while "", "12a", " 12"
// and "+12" fail. The value may be written even on failure ("12a" leaves 12), so use it only after
// true.
bool ParseInt(const std::string& text, std::int32_t& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto result = std::from_chars(begin, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool PlayerStatsHandler::PublicStats::CalcAveragePlacement(float& average) const {
  if (GamesPlayed == 0) {
    average = -1.0f;
    return false;
  }
  // 30 places over 12 games give 2.5. The clamp keeps the result from 1 to 6 even when the two
  // totals do not fit together.
  average = std::clamp(static_cast<float>(TotalPlacement) / static_cast<float>(GamesPlayed), 1.0f, 6.0f);
  return true;
}

// The order, games first and placement second, is the one ConvertFromIntArray expects.
std::vector<std::string> PlayerStatsHandler::PublicStats::ConvertToLegacyStringRepresentation() const {
  return {std::to_string(GamesPlayed), std::to_string(TotalPlacement)};
}

PlayerStatsHandler::PublicStats PlayerStatsHandler::PublicStats::ConvertFromIntArray(
    const std::vector<std::int32_t>& statsArray) {
  PublicStats stats;
  // A short list leaves the remaining fields at their defaults; entries past the second are
  // ignored.
  if (statsArray.size() > 0) stats.GamesPlayed = statsArray[0];
  if (statsArray.size() > 1) stats.TotalPlacement = statsArray[1];
  return stats;
}

PlayerStatsHandler::PublicStats PlayerStatsHandler::PublicStats::TryParseFromDictionary(
    const std::map<std::string, std::string>& values) {
  PublicStats stats;
  // Shared by both lookups, which copy it only after ParseInt succeeds; a bad number is skipped
  // without an error.
  std::int32_t parsed = 0;
  if (auto found = values.find("GamesPlayed"); found != values.end() && ParseInt(found->second, parsed))
    stats.GamesPlayed = parsed;
  if (auto found = values.find("TotalPlacement"); found != values.end() && ParseInt(found->second, parsed))
    stats.TotalPlacement = parsed;
  return stats;
}

std::vector<std::uint8_t> PlayerStatsHandler::PublicStats::Serialize() const {
  // 12 games and a placement total of 30 become the 15 bytes of {"g":12,"p":30}, with no
  // terminator.
  std::string text = ToJson(*this).dump();
  return {text.begin(), text.end()};
}

PlayerStatsHandler::PublicStats PlayerStatsHandler::PublicStats::Deserialize(
    const std::vector<std::uint8_t>& byteStream) {
  // Throws on bytes that are not valid JSON or not an object, so callers must be ready for that.
  return PublicFromJson(nlohmann::json::parse(byteStream.begin(), byteStream.end()));
}

bool PlayerStatsHandler::StatsCollection::Save(SaveManager& saveManager) {
  nlohmann::ordered_json record;
  record["Public"] = ToJson(Public);
  nlohmann::ordered_json priv;
  // These names must match the ones Load reads; a name changed on one side only would quietly
  // bring that statistic back as its default.
  priv["Wins"] = Private.Wins;
  priv["Tokens"] = Private.Tokens;
  priv["Collisions"] = Private.Collisions;
  priv["Boosts"] = Private.Boosts;
  priv["GamesPlayedInParty"] = Private.GamesPlayedInParty;
  priv["Distance"] = Private.Distance;
  priv["Speed"] = Private.Speed;
  priv["Grind"] = Private.Grind;
  priv["Rank"] = Private.Rank;
  priv["CompletedRaces"] = Private.CompletedRaces;
  record["Private"] = std::move(priv);
  return saveManager.SetValue(STATS_KEY, record.dump());
}

bool PlayerStatsHandler::StatsCollection::Load(SaveManager& saveManager) {
  std::string stored = saveManager.GetValue(STATS_KEY);
  // Having no record counts as success and leaves the current values standing.
  if (stored.empty() || stored == "{}") return true;
  nlohmann::json record = nlohmann::json::parse(stored);
  // Both parts are filled here and copied over only at the end, so a throw midway changes nothing.
  // A part missing from the record comes back as defaults, not as its previous values.
  PublicStats publicStats;
  PrivateStats privateStats;
  if (auto found = record.find("Public"); found != record.end()) publicStats = PublicFromJson(*found);
  if (auto found = record.find("Private"); found != record.end()) {
    if (!found->is_object()) throw nlohmann::json::type_error::create(302, "private statistics are not an object", &*found);
    ReadMember(*found, "Wins", privateStats.Wins);
    ReadMember(*found, "Tokens", privateStats.Tokens);
    ReadMember(*found, "Collisions", privateStats.Collisions);
    ReadMember(*found, "Boosts", privateStats.Boosts);
    ReadMember(*found, "GamesPlayedInParty", privateStats.GamesPlayedInParty);
    ReadMember(*found, "Distance", privateStats.Distance);
    ReadMember(*found, "Speed", privateStats.Speed);
    ReadMember(*found, "Grind", privateStats.Grind);
    ReadMember(*found, "Rank", privateStats.Rank);
    ReadMember(*found, "CompletedRaces", privateStats.CompletedRaces);
  }
  Public = publicStats;
  Private = privateStats;
  return true;
}

// Counters add the value with its fraction cut off, distance adds it whole, and speed and grind
// keep the highest seen.
void PlayerStatsHandler::UpdateStatistic(EPlayerStats stat, float value) {
  PublicStats& pub = m_collection.Public;
  PrivateStats& priv = m_collection.Private;
  switch (stat) {
    case EPlayerStats::Collisions: AddWrapping(priv.Collisions, Truncate(value)); break;
    case EPlayerStats::Boosts: AddWrapping(priv.Boosts, Truncate(value)); break;
    case EPlayerStats::GamesPlayedInParty: AddWrapping(priv.GamesPlayedInParty, Truncate(value)); break;
    case EPlayerStats::CompletedRaces: AddWrapping(priv.CompletedRaces, Truncate(value)); break;
    case EPlayerStats::Wins: AddWrapping(priv.Wins, Truncate(value)); break;
    case EPlayerStats::Tokens: AddWrapping(priv.Tokens, Truncate(value)); break;
    case EPlayerStats::GamesPlayed: AddWrapping(pub.GamesPlayed, Truncate(value)); break;
    // Adds to a total; CalcAveragePlacement divides it by GamesPlayed, so each placement needs its
    // own GamesPlayed update.
    case EPlayerStats::Placement: AddWrapping(pub.TotalPlacement, Truncate(value)); break;
    case EPlayerStats::Distance: priv.Distance += value; break;
    case EPlayerStats::Speed: priv.Speed = std::max(priv.Speed, value); break;
    case EPlayerStats::Grind: priv.Grind = std::max(priv.Grind, value); break;
    // The newest value weighs half, unlike a plain mean: from 4, a 2 gives 3 and another 2 gives
    // 2.5.
    case EPlayerStats::Rank: priv.Rank = (priv.Rank + value) / 2.0f; break;
    default: break;
  }
}

}  // namespace SKV::Managers
