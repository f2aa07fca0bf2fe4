// Profiles and gamer tags. Public profiles are asked for by account id (the custom id); the
// private profile, its update and every gamer-tag change are the caller's own, whatever user
// id a payload names. A gamer tag is a name, "#" and five digits, unique without regard to
// case; the server picks the digits when the name comes without them (or with "00000").

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "platform/net/JsonRead.hpp"
#include "server/ServerContext.hpp"
#include "server/accounts/Users.hpp"
#include "server/http/ApiError.hpp"
#include "server/metagame/TierXp.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/procedures/ProcedureTable.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// Answers profile and gamer-tag calls from the profiles table, joined in memory with the account
// record from Users. RegisterProfileProcedures binds the handlers to their procedure names. A
// handler parses its payload, reaches the caller through the session rather than the payload, and
// returns JSON text, with refusals thrown as ApiError. Profile rows are made on demand, so the
// read paths call EnsureProfile before ReadProfile and may write. A new tag passes CheckGamerTag
// first and then FreeTag, which settles its digits against the lower-cased gamer_tag_key column.
constexpr std::size_t kMaxPublicIds = 100;
constexpr std::size_t kMaxInstalledGames = 50;
constexpr std::size_t kMaxGameIdLength = 64;
constexpr std::size_t kMaxAvatarIdLength = 64;
constexpr std::int64_t kMaxSuggestions = 10;
// Counts the name alone, without "#" and the digits, so a stored tag runs from 9 to 22 characters.
constexpr std::size_t kMinNameLength = 3, kMaxNameLength = 16;
constexpr const char* kDefaultAvatar = "!@__DEFAULT__@!";

// The verdicts the client reads from the message of a refused tag.
constexpr int kInvalidChars = 202, kInvalidLength = 203, kProfanity = 204, kReserved = 205, kInvalid = 299;

// Compared with the whole lower-cased name, so "Admin" is refused and "admin1" passes. Entries
// must be lower case or they can't match.
constexpr std::array<std::string_view, 6> kReservedNames{"admin", "moderator", "quillarc", "tessarine", "support",
                                                         "system"};
// Searched for anywhere in the lower-cased name, so "Scrappy" is refused for its "crap". A short
// new entry can therefore shut out many harmless names.
constexpr std::array<std::string_view, 4> kProfanities{"damn", "crap", "idiot", "stupid"};
// Generated names don't go through CheckGamerTag, so new words here and in kNouns must keep to its
// rules. The longest pair today, such as "SilentDrifter", has 13 of the 16 characters allowed.
constexpr std::array<std::string_view, 8> kAdjectives{"Swift", "Brave", "Lucky", "Silent",
                                                      "Rapid", "Bold",  "Sly",   "Bright"};
constexpr std::array<std::string_view, 8> kNouns{"Falcon", "Comet", "Rider", "Drifter",
                                                 "Pilot",  "Spark", "Nova",  "Racer"};

// The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
// which a plain char above 127 can become.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The error's message is itself a JSON text with the verdict code and the words, so the client has
// to parse it a second time to get at the code.
[[noreturn]] void RefuseTag(int code, const std::string& message) {
  throw ApiError(Grpc::InvalidArgument, json{{"code", code}, {"message", message}}.dump());
}

struct GamerTag {
  std::string name;
  std::string digits;  // empty: the server picks them
};

// Splits and checks a tag; throws the verdict the client maps.
GamerTag CheckGamerTag(const std::string& tag) {
  // Splitting at the last "#" leaves any earlier one in the name: "a#b#12345" gives the name
  // "a#b", which the next check refuses. That check comes before the character check, which would
  // otherwise answer with kInvalidChars instead of kInvalid.
  const std::size_t hash = tag.rfind('#');
  GamerTag parsed{hash == std::string::npos ? tag : tag.substr(0, hash),
                  hash == std::string::npos ? std::string() : tag.substr(hash + 1)};
  if (parsed.name.find('#') != std::string::npos) RefuseTag(kInvalid, "Gamer tag is invalid");
  // A tag that ends in "#" has empty digits and is refused here. Past this check, empty digits can
  // only mean that the tag had no "#".
  if (hash != std::string::npos &&
      (parsed.digits.size() != 5 || !std::all_of(parsed.digits.begin(), parsed.digits.end(), ::isdigit)))
    RefuseTag(kInvalid, "Gamer tag extension must be five digits");
  // Has to follow the five-digit check, which empty digits would fail. Cleared digits send FreeTag
  // to its drawing branch.
  if (parsed.digits == "00000") parsed.digits.clear();
  for (unsigned char c : parsed.name)
    if (!std::isalnum(c) && c != '_') RefuseTag(kInvalidChars, "Gamer tag has invalid characters");
  if (parsed.name.size() < kMinNameLength || parsed.name.size() > kMaxNameLength)
    RefuseTag(kInvalidLength, "Gamer tag must be 3 to 16 characters");
  // The order of checks decides which verdict a name with several faults gets: characters, then
  // length, then profanity, then reserved names. "a!" is therefore reported for its character, not
  // its length.
  const std::string folded = Lower(parsed.name);
  for (std::string_view word : kProfanities)
    if (folded.find(word) != std::string::npos) RefuseTag(kProfanity, "Gamer tag is not allowed");
  for (std::string_view word : kReservedNames)
    if (folded == word) RefuseTag(kReserved, "Gamer tag is reserved");
  return parsed;
}

// The caller's own row doesn't count, so a player may send the present tag again or change just
// its case.
bool TagTaken(Database& db, const std::string& tag, const std::string& self) {
  return db.QueryInt("SELECT 1 FROM profiles WHERE gamer_tag_key = ? AND user_id != ?", {Lower(tag), self})
      .has_value();
}

// Pads with zeros on the left: a draw of 42 becomes "00042". The bound of 100000 keeps the number
// to five digits, without which the pad length would wrap around.
std::string FiveDigits(const std::function<std::uint32_t(std::uint32_t)>& below) {
  std::string digits = std::to_string(below(100000));
  return std::string(5 - digits.size(), '0') + digits;
}

// Draws below a bound: repeatable with the server's seed, else from the secure source.
std::function<std::uint32_t(std::uint32_t)> Draws(ProcedureCall& call, std::string_view kind) {
  // Held by shared pointer so that copies of the returned function advance one engine. With an
  // engine each, copies would repeat the same numbers.
  auto draws = std::make_shared<std::optional<std::mt19937_64>>(call.server.RequestDraws(kind, call.session.userId));
  return [draws](std::uint32_t bound) {
    // The distribution includes its upper end, hence bound - 1. A bound of 0 would wrap to the
    // largest value, so callers must pass at least 1.
    return *draws ? std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(**draws) : RandomBelow(bound);
  };
}

// The full tag to store: the given digits when free, else free digits of the server's.
std::string FreeTag(Database& db, const GamerTag& tag, const std::string& self,
                    const std::function<std::uint32_t(std::uint32_t)>& below) {
  // Digits the player chose are taken as they are or refused; no others are put in their place.
  if (!tag.digits.empty()) {
    std::string full = tag.name + "#" + tag.digits;
    if (TagTaken(db, full, self)) throw ApiError(Grpc::AlreadyExists, "Gamer tag is taken");
    return full;
  }
  // Fifty draws bound the work when a name is crowded. With half of its 100000 numbers in use, the
  // chance that every draw fails is about 1 in 2 to the 50th; a name with no free number ends in
  // AlreadyExists.
  for (int attempt = 0; attempt < 50; ++attempt) {
    std::string full = tag.name + "#" + FiveDigits(below);
    if (!TagTaken(db, full, self)) return full;
  }
  throw ApiError(Grpc::AlreadyExists, "Gamer tag is taken");
}

// An existing row is left untouched, its last_profile_update included. A new row has a NULL tag
// until one is set.
void EnsureProfile(Database& db, const std::string& userId) {
  db.Execute("INSERT OR IGNORE INTO profiles (user_id, last_profile_update) VALUES (?, ?)", {userId, NowSeconds()});
}

struct ProfileRow {
  std::string gamerTag;
  std::string avatarId;
  json installedGames = json::array();
  bool subscribed = false;
};

// A missing row gives the same result as an empty profile: empty strings, an empty array and not
// subscribed.
ProfileRow ReadProfile(Database& db, const std::string& userId) {
  ProfileRow row;
  db.Query("SELECT gamer_tag, avatar_id, installed_games, subscribed FROM profiles WHERE user_id = ?", {userId},
           [&](const Row& r) {
             row.gamerTag = r.OptionalText(0).value_or("");
             row.avatarId = r.OptionalText(1).value_or("");
             // With exceptions turned off, text that doesn't parse yields a discarded value, which
             // is not an array, so the list stays empty and the profile can still be read.
             auto games = json::parse(r.Text(2), nullptr, false);
             if (games.is_array()) row.installedGames = std::move(games);
             row.subscribed = r.Int(3) != 0;
           });
  return row;
}

json PublicProfile(ServerContext& server, const UserRecord& user) {
  Database& db = server.Db();
  EnsureProfile(db, user.id);
  ProfileRow row = ReadProfile(db, user.id);
  std::string displayName = user.displayName;
  // Falls back on the tag's name part: "SwiftFalcon#00420" shows as "SwiftFalcon". Without a tag
  // the display name stays empty.
  if (displayName.empty()) displayName = row.gamerTag.substr(0, row.gamerTag.rfind('#'));
  json games = json::array();
  for (const json& game : row.installedGames) {
    if (!game.is_string()) continue;
    const std::string id = game.get<std::string>();
    // Play time comes from game_metadata, one query per installed game. A game without a row there
    // is listed with "0".
    auto played = db.QueryInt("SELECT CAST(time_played AS INTEGER) FROM game_metadata WHERE user_id = ? AND game_name = ?",
                              {user.id, id});
    games.push_back({{"game_id", id},
                     {"sessions", 0},
                     {"time_played", std::to_string(played.value_or(0))},
                     {"last_played", "0"}});
  }
  return json{{"user_id", user.customId.value_or("")},
              {"nakama_user_id", user.id},
              {"display_name", displayName},
              {"gamer_tag", row.gamerTag},
              {"avatar_id", row.avatarId},
              {"tier", MetaGame::TierOf(server, user.id)},
              {"installed_games", games},
              {"creation_timestamp", std::to_string(user.createTime)}};
}

json PrivateProfile(Database& db, const UserRecord& user) {
  EnsureProfile(db, user.id);
  ProfileRow row = ReadProfile(db, user.id);
  return json{{"user_id", user.customId.value_or("")},
              {"nakama_user_id", user.id},
              {"email", user.email.value_or("")},
              {"subscribed", row.subscribed},
              {"registered", user.email.has_value() && !user.email->empty()}};
}

// The session may name an account whose row is gone, so the lookup can fail and ends in NotFound.
UserRecord Caller(ProcedureCall& call) {
  auto user = Users::Find(call.server.Db(), "id", call.session.userId);
  if (!user) throw ApiError(Grpc::NotFound, "User not found");
  return *user;
}

std::string GetPublic(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const json& ids = Json::Member(payload, "user_ids");
  if (!ids.is_array()) throw ApiError(Grpc::InvalidArgument, "user_ids is required");
  // Checked before the loop because each id costs several queries, plus one for each installed
  // game.
  if (ids.size() > kMaxPublicIds) throw ApiError(Grpc::InvalidArgument, "Too many user ids");
  Database& db = call.server.Db();
  json profiles = json::array(), notFound = json::array();
  for (const json& id : ids) {
    // Entries that aren't strings appear in neither list. An empty string goes to not_found
    // without a lookup, and an id sent twice is answered twice.
    if (!id.is_string()) continue;
    auto user = id.get<std::string>().empty() ? std::nullopt : Users::Find(db, "custom_id", id.get<std::string>());
    if (user)
      profiles.push_back(PublicProfile(call.server, *user));
    else
      notFound.push_back(id);
  }
  return json{{"profiles", profiles}, {"not_found", notFound}}.dump();
}

std::string GetPrivate(ProcedureCall& call, const std::string& text) {
  // The parsed payload is dropped: the account comes from the session alone.
  Payload(text);
  return json{{"profile", PrivateProfile(call.server.Db(), Caller(call))}}.dump();
}

// Checks every field before the transaction, so a bad one is refused before anything is written. A
// field that is absent leaves its column alone, and so does a null gamer_tag.
std::string UpdatePrivate(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  UserRecord user = Caller(call);
  Database& db = call.server.Db();
  std::optional<GamerTag> tag;
  if (payload.contains("gamer_tag") && !payload["gamer_tag"].is_null()) {
    if (!payload["gamer_tag"].is_string()) RefuseTag(kInvalid, "Gamer tag is invalid");
    tag = CheckGamerTag(payload["gamer_tag"].get<std::string>());
  }
  std::optional<std::string> avatar;
  if (payload.contains("avatar_id")) {
    avatar = Json::String(payload, "avatar_id");
    // The default avatar is stored as an empty string, the same value ReadProfile gives for a
    // column that was never set.
    if (*avatar == kDefaultAvatar) avatar = "";
    if (avatar->size() > kMaxAvatarIdLength) throw ApiError(Grpc::InvalidArgument, "Invalid avatar_id");
  }
  std::optional<json> games;
  if (payload.contains("installed_games")) {
    const json& list = payload["installed_games"];
    // The limit applies to the list as sent, before repeats are dropped, so 51 copies of one id
    // are refused.
    if (!list.is_array() || list.size() > kMaxInstalledGames)
      throw ApiError(Grpc::InvalidArgument, "Invalid installed_games");
    games = json::array();
    for (const json& game : list) {
      if (!game.is_string() || game.get<std::string>().empty() || game.get<std::string>().size() > kMaxGameIdLength)
        throw ApiError(Grpc::InvalidArgument, "Invalid installed_games");
      // Keeps the first of each id in the order sent: ["a","b","a"] is stored as ["a","b"].
      if (std::find(games->begin(), games->end(), game) == games->end()) games->push_back(game);
    }
  }
  db.Transaction([&] {
    // The updates below change nothing when the row is missing, so it has to exist first.
    EnsureProfile(db, user.id);
    if (tag) {
      // Looking for a free tag and storing it share one transaction. A name sent without digits
      // gets newly drawn ones even when the caller already holds that name.
      std::string full = FreeTag(db, *tag, user.id, Draws(call, "gamertag"));
      // Both columns must change together: the key serves lookups and uniqueness, the other keeps
      // the spelling the player chose.
      db.Execute("UPDATE profiles SET gamer_tag = ?, gamer_tag_key = ? WHERE user_id = ?", {full, Lower(full), user.id});
    }
    if (avatar) db.Execute("UPDATE profiles SET avatar_id = ? WHERE user_id = ?", {*avatar, user.id});
    if (games) db.Execute("UPDATE profiles SET installed_games = ? WHERE user_id = ?", {games->dump(), user.id});
    db.Execute("UPDATE profiles SET last_profile_update = ? WHERE user_id = ?", {NowSeconds(), user.id});
  });
  // Both profiles are read again after the transaction, so the answer shows what was stored, such
  // as the digits drawn.
  return json{{"public_profile", PublicProfile(call.server, user)}, {"profile", PrivateProfile(db, user)}}.dump();
}

std::string FindUserFromGamerTag(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  std::string tag = Json::String(payload, "GamerTag");
  if (tag.empty()) throw ApiError(Grpc::InvalidArgument, "GamerTag is required");
  // Matches the whole tag, digits included; a bare name finds nobody, since stored tags carry
  // their digits.
  auto found = call.server.Db().QueryText("SELECT user_id FROM profiles WHERE gamer_tag_key = ?", {Lower(tag)});
  if (!found) throw ApiError(Grpc::NotFound, "Gamer tag not found");
  // Answers with the owner's spelling rather than the caller's: a search for "swiftfalcon#00420"
  // can return "SwiftFalcon#00420".
  auto stored = call.server.Db().QueryText("SELECT gamer_tag FROM profiles WHERE user_id = ?", {*found});
  return json{{"nakama_id", *found}, {"gamertag", stored.value_or(tag)}}.dump();
}

std::string GenerateRandomGamerTags(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  // A count of 0 or less becomes 1, and 25 becomes 10.
  std::int64_t count = std::clamp<std::int64_t>(Json::Int(payload, "count"), 1, kMaxSuggestions);
  Database& db = call.server.Db();
  const std::function<std::uint32_t(std::uint32_t)> below = Draws(call, "gamertags");
  json tags = json::array();
  // The cap of 100 attempts ends the loop even if too few free tags turn up, so the answer may
  // hold fewer than asked for. Nothing is reserved: a suggestion can be taken before the player
  // picks it.
  for (int attempt = 0; attempt < 100 && static_cast<std::int64_t>(tags.size()) < count; ++attempt) {
    std::string name = std::string(kAdjectives[below(kAdjectives.size())]) + std::string(kNouns[below(kNouns.size())]);
    std::string full = name + "#" + FiveDigits(below);
    if (!TagTaken(db, full, call.session.userId) && std::find(tags.begin(), tags.end(), full) == tags.end())
      tags.push_back(full);
  }
  return json{{"gamertags", tags}}.dump();
}

}  // namespace

void RegisterProfileProcedures(ProcedureTable& table) {
  // The UNIQUE key backs up TagTaken in the database itself. SQLite treats NULLs as distinct
  // there, so any number of profiles can be without a tag.
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS profiles (user_id TEXT PRIMARY KEY, gamer_tag TEXT, gamer_tag_key TEXT UNIQUE,"
      " avatar_id TEXT, installed_games TEXT NOT NULL DEFAULT '[]', subscribed INTEGER NOT NULL DEFAULT 0,"
      " last_profile_update INTEGER NOT NULL DEFAULT 0);");
  // A row left behind would keep the deleted account's gamer tag taken.
  table.OnAccountDeleted(
      [](Database& db, const std::string& userId) { db.Execute("DELETE FROM profiles WHERE user_id = ?", {userId}); });
  table.Add("RPC_PROFILES_GET_PUBLIC", GetPublic);
  table.Add("RPC_PROFILES_GET_PRIVATE", GetPrivate);
  table.Add("RPC_PROFILES_UPDATE_PRIVATE", UpdatePrivate);
  table.Add("RPC_FIND_USER_FROM_GAMERTAG", FindUserFromGamerTag);
  table.Add("RPC_PROFILES_GENERATE_RANDOM_GAMERTAG", GenerateRandomGamerTags);
}

}  // namespace Server
