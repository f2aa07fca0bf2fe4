// The season pass. The "season_pass" catalogue holds the passes ({"passes": [config]}, in the
// form the clients read) and the experience each game event is worth ({"xp_events"}). A
// player's level follows from their experience over the pass's "xp_level_requirements"; the
// premium rails open once the player owns the pass's premium item. Earns and claims are
// idempotent by the user and their request id: the same request again gets the first answer
// and grants nothing again, and another request under a used id is refused (two devices of
// one account may count their ids alike). Experience is multiplied by the player's tier.
//
// The races behind the game events run on the devices, out of the back-end's sight, so what
// it decides is how often they come: a one-time event is granted once per account, and any
// race's event only once a race could have been run since the account's last one. A race
// finished in a party with a friend is remembered, for the tier task that asks for one.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/net/JsonRead.hpp"
#include "server/ServerContext.hpp"
#include "server/http/ApiError.hpp"
#include "server/metagame/Grants.hpp"
#include "server/metagame/TierXp.hpp"
#include "server/procedures/CatalogueCheck.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/store/Crypto.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// The refusals of a claim, each with its own number so that a client can tell them apart.
// ClaimRewards throws them with 409; plain mistakes in the request use the Grpc codes instead.
constexpr int kPassExpired = 14, kNoProgress = 15, kNoRailAccess = 16, kLevelInvalid = 17, kAlreadyClaimed = 18;
// Stands in when a pass names no premium_item, and is also the id of the default catalogue's
// premium rail. AvailableRails looks for "Premium" in rail ids, so that word in it matters.
constexpr const char* kPremiumItem = "SeasonPass_Generic_Premium";
// These names are both the procedures' names in the table and the rpc column of season_answers.
// Changing one would hide the answers kept under the old name, and a repeated earn would then be
// granted again.
constexpr const char* kEarnRpc = "RPC_V2_EARN_XP_FROM_GAME_EVENT";
constexpr const char* kClaimRpc = "RPC_V2_CLAIM_REWARDS";

const json& Catalogue(const ServerContext& server) { return server.Config("season_pass"); }

// 64-bit numbers travel as decimal text; the catalogue may write them either way.
std::int64_t Number(const json& j, const char* key) {
  // Both "1767225600" and 1767225600 give the same number. A missing member, a fraction or text
  // that is no whole number gives 0, so a caller that must tell absence from zero cannot use this.
  const json& value = Json::Member(j, key);
  if (value.is_string()) return Json::CheckedInt(value).value_or(0);
  return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

// Both ends count as live. A pass without an end_date reads it as 0 and so is not live at any
// present time.
bool Live(const json& pass, std::int64_t now) {
  return Number(pass, "start_date") <= now && now <= Number(pass, "end_date");
}

// The pass asked for; without an id the live one (else the first configured).
const json* FindPass(const ServerContext& server, const std::string& passId) {
  const json& passes = Json::Member(Catalogue(server), "passes");
  if (!passes.is_array() || passes.empty()) return nullptr;
  if (!passId.empty()) {
    for (const json& pass : passes)
      if (Json::String(pass, "pass_id") == passId) return &pass;
    return nullptr;
  }
  const std::int64_t now = NowSeconds();
  // When seasons overlap, the one listed first wins.
  for (const json& pass : passes)
    if (Live(pass, now)) return &pass;
  return &passes.front();
}

// The experience that reaching this level costs, on top of the level before it. The table is
// walked from its end and the first entry starting at or below the level decides, so entries must
// stand in rising order of starting_level. In the default catalogue level 12 passes over the entry
// for 20 and takes the one for 10, which is 150; level 9 falls to the entry for 2, which is 100.
std::int64_t Requirement(const json& pass, std::int64_t level) {
  const json& table = Json::Member(pass, "xp_level_requirements");
  if (level <= 0 || !table.is_array() || table.empty()) return 0;
  for (auto entry = table.rbegin(); entry != table.rend(); ++entry)
    if (Json::Int(*entry, "starting_level") <= level) return Json::Int(*entry, "xp_per_level");
  // A level below the first entry's start costs what the first entry says.
  return Json::Int(table.front(), "xp_per_level");
}

// Levels paid by the experience, at most the pass's last.
std::int32_t LevelFor(const json& pass, std::int64_t xp) {
  // With the default table 400 experience pays 150 for level 1 and 100 each for levels 2 and 3;
  // the 50 left do not reach the 100 of level 4, so the level is 3. All 30 levels cost 150 + 800 +
  // 1500 + 2200 = 4650. xp is the function's own copy, so the caller's total stays whole.
  const std::int64_t total = Json::Int(pass, "total_levels");
  std::int32_t level = 0;
  while (level < total) {
    const std::int64_t cost = Requirement(pass, level + 1);
    if (xp < cost) break;
    xp -= cost;
    ++level;
  }
  return level;
}

// exists tells a player with no row from one who has 0 experience: reading treats the two alike,
// but a claim refuses the first. The level is not kept, since LevelFor works it out from xp each
// time.
struct Progress {
  bool exists = false;
  std::int64_t xp = 0;
  json claimed = json::object();  // rail id -> [levels]
};

// No row gives the defaults, so a reader can show a new player's progress without writing
// anything.
Progress ReadProgress(Database& db, const std::string& userId, const std::string& passId) {
  Progress progress;
  db.Query("SELECT xp, claimed FROM season_progress WHERE user_id = ? AND pass_id = ?", {userId, passId},
           [&progress](const Row& row) {
             progress.exists = true;
             progress.xp = row.Int(0);
             // The last argument makes bad text give a discarded value instead of throwing. That
             // fails is_object, so claimed stays an object, which ProgressJson and the claims
             // count on.
             json claimed = json::parse(row.Text(1), nullptr, false);
             if (claimed.is_object()) progress.claimed = std::move(claimed);
           });
  return progress;
}

// Replaces both columns on a conflict. The caller must therefore pass on everything ReadProgress
// gave it, read in the same transaction, or another request's experience or claims would be
// overwritten.
void WriteProgress(Database& db, const std::string& userId, const std::string& passId, const Progress& progress) {
  db.Execute("INSERT INTO season_progress (user_id, pass_id, xp, claimed) VALUES (?, ?, ?, ?)"
             " ON CONFLICT(user_id, pass_id) DO UPDATE SET xp = excluded.xp, claimed = excluded.claimed",
             {userId, passId, progress.xp, progress.claimed.dump()});
}

// Counts rows of the inventory, not units. It is asked anew on each call, so the rails open with
// the first request after the item arrives, with no state of their own to update.
bool OwnsPremium(Database& db, const std::string& userId, const json& pass) {
  const std::string item = Json::String(pass, "premium_item").empty() ? kPremiumItem : Json::String(pass, "premium_item");
  return db.QueryInt("SELECT COUNT(*) FROM inventory WHERE user_id = ? AND item_id = ?", {userId, item}).value_or(0) > 0;
}

// The rail's id decides whether it is premium: with "Premium" anywhere in it, in this spelling,
// the rail needs the item. In the default catalogue a player without the item gets SeasonPass_Free
// alone.
json AvailableRails(Database& db, const std::string& userId, const json& pass) {
  json rails = json::array();
  const bool premium = OwnsPremium(db, userId, pass);
  if (const json& all = Json::Member(pass, "rail_rewards"); all.is_object())
    for (const auto& [railId, rail] : all.items())
      if (railId.find("Premium") == std::string::npos || premium) rails.push_back(railId);
  return rails;
}

// Keeps only id and count and writes the count as text. Both the shown configuration and the
// claims go through here, so what a player sees on a slot is what the claim pays.
json RewardItems(const json& rewards) {
  json items = json::array();
  if (rewards.is_array())
    for (const json& item : rewards)
      items.push_back(json{{"id", Json::String(item, "id")}, {"count", std::to_string(Number(item, "count"))}});
  return items;
}

// The configuration as the clients read it: dates and counts as decimal text.
json ConfigJson(const json& pass) {
  // A copy, because the catalogue is shared by all requests and the lines below change what they
  // touch.
  json config = pass;
  // Clients learn which rails are open from available_rails, so the item behind the premium rail
  // is left out.
  config.erase("premium_item");
  config["start_date"] = std::to_string(Number(pass, "start_date"));
  config["end_date"] = std::to_string(Number(pass, "end_date"));
  if (json& rails = config["rail_rewards"]; rails.is_object())
    for (auto& [railId, rail] : rails.items())
      if (json& levels = rail["levels"]; levels.is_object())
        for (auto& [level, slot] : levels.items()) slot["rewards"] = RewardItems(Json::Member(slot, "rewards"));
  return config;
}

// Turns the stored {"rail": [1, 2]} into {"rail": {"levels": [1, 2]}}. Since the level is derived
// here, a change to the pass's level costs moves existing players' levels at their next request.
json ProgressJson(const json& pass, const Progress& progress) {
  json claimed = json::object();
  for (const auto& [railId, levels] : progress.claimed.items()) claimed[railId] = json{{"levels", levels}};
  const std::int32_t level = LevelFor(pass, progress.xp);
  return json{{"pass_id", Json::String(pass, "pass_id")},
              {"current_xp", std::to_string(progress.xp)},
              {"current_level", level},
              {"start_date", std::to_string(Number(pass, "start_date"))},
              {"end_date", std::to_string(Number(pass, "end_date"))},
              {"completed", level >= Json::Int(pass, "total_levels") && Json::Int(pass, "total_levels") > 0},
              {"tier_awarded_levels", 0},
              {"claimed_rewards", claimed}};
}

// For a player without a row this shows zero experience and no claims.
json PassRecord(Database& db, const std::string& userId, const json& pass) {
  return json{{"config", ConfigJson(pass)},
              {"user_progress", ProgressJson(pass, ReadProgress(db, userId, Json::String(pass, "pass_id")))},
              {"available_rails", AvailableRails(db, userId, pass)}};
}

// The first answer to this request of this user, if there was one; a request id already
// used for another request is refused. Answers kept before requests were compared
// (season_requests) cannot be matched to theirs, so their ids are refused too.
std::optional<std::string> Remembered(Database& db, const std::string& userId, const char* rpc,
                                      const std::string& requestId, const std::string& request) {
  // Three outcomes: nothing for a new id, the stored text for the same request, and a throw for an
  // id that belongs to another. Call it in the transaction that later calls Remember; otherwise
  // two copies of one request could both find nothing and both be granted.
  std::optional<std::string> answer;
  bool same = false;
  db.Query("SELECT request, answer FROM season_answers WHERE user_id = ? AND rpc = ? AND request_id = ?",
           {userId, std::string(rpc), requestId}, [&](const Row& row) {
             same = row.Text(0) == request;
             answer = row.Text(1);
           });
  // emplace() sets an empty answer, which is still an answer, while same stays false. Together
  // they lead to the refusal below, and the empty text is not returned.
  if (!answer && db.QueryText("SELECT answer FROM season_requests WHERE user_id = ? AND rpc = ? AND request_id = ?",
                              {userId, std::string(rpc), requestId}))
    answer.emplace();
  if (answer && !same) throw ApiError(Grpc::AlreadyExists, "request_id " + requestId + " was used for another request");
  return answer;
}

// A plain INSERT: the primary key lets an id be stored once per user and procedure, so a second
// write fails instead of replacing the first answer.
void Remember(Database& db, const std::string& userId, const char* rpc, const std::string& requestId,
              const std::string& request, const std::string& answer) {
  db.Execute("INSERT INTO season_answers (user_id, rpc, request_id, request, answer) VALUES (?, ?, ?, ?, ?)",
             {userId, std::string(rpc), requestId, request, answer});
}

// The game's event of a player's first finished race: worth its experience once.
constexpr const char* kOneTimeEvents[] = {"first_race_complete"};
// Must match the event's name in xp_events. Such a race earns experience and counts for the
// pacing, but not as a race finished with a friend.
constexpr const char* kDidNotFinish = "dnf";

bool OneTime(const std::string& eventType) {
  return std::find(std::begin(kOneTimeEvents), std::end(kOneTimeEvents), eventType) != std::end(kOneTimeEvents);
}

// When each account's last race event was taken, on the race clock. Kept in memory: a restart
// forgets it, which lets at most one race more through per account and restart. Entries
// older than a race no longer hold anyone back and are dropped as new ones come.
class RacePacing {
 public:
  // Takes the account's race now, or false when its last one was too recent.
  bool Take(const std::string& userId, double now, double shortest) {
    // Test and note happen under one lock, so two events of one account arriving together cannot
    // both pass.
    std::lock_guard lock(m_mutex);
    // With a shortest race of 60, an event at 100 makes one at 130 fail and one at 160 pass. A
    // refusal leaves the noted time as it was, so asking too early does not lengthen the wait.
    if (auto last = m_last.find(userId); last != m_last.end() && now - last->second < shortest) return false;
    // The sweep visits every entry, so it waits until the map is large. An entry it drops would
    // have passed the test above anyway, so dropping it changes no decision. Recent entries stay,
    // and the map may grow past this size.
    if (m_last.size() >= kPruneAt) std::erase_if(m_last, [&](const auto& entry) { return now - entry.second >= shortest; });
    m_last[userId] = now;
    return true;
  }

 private:
  static constexpr std::size_t kPruneAt = 4096;
  std::mutex m_mutex;
  std::unordered_map<std::string, double> m_last;
};

// The steady clock does not jump when the system's time is set, so the gap between two races stays
// true. Its values mean nothing outside this process. A raceClock from the options must count in
// the same unit as shortestRace, since Take compares the two.
double RaceNow(const ServerContext& server) {
  if (server.Options().raceClock) return server.Options().raceClock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A friend of the player's in one of their parties, as the party raced together.
bool RacedWithFriend(ServerContext& server, const std::string& userId) {
  // One mate who is a friend is enough, and the search stops there. The row is looked up from the
  // player's side, with the player as user_id.
  for (const std::string& mate : server.Realtime().PartyMatesOf(userId))
    if (server.Db().QueryInt("SELECT COUNT(*) FROM friends WHERE user_id = ? AND other_id = ? AND state = 0", {userId, mate})
            .value_or(0) > 0)
      return true;
  return false;
}

// A refusal that is still a normal answer and not an error, so it can be remembered like any
// other. The zero levels are placeholders and not the player's level; the reason tells the client
// why nothing was earned.
json NoExperience(const std::string& reason) {
  return json{{"success", false}, {"xp_earned", "0"}, {"base_xp", "0"}, {"multiplier", 1.0},
              {"previous_level", 0}, {"current_level", 0}, {"reason", reason}};
}

// The id is what a repeated request is recognised by, so a request without one is turned away
// before anything is read or granted.
std::string RequestIdOf(const json& payload) {
  const std::string id = Json::String(payload, "request_id");
  if (id.empty()) throw ApiError(Grpc::InvalidArgument, "request_id is required");
  return id;
}

// Adds experience to the live pass; the answer of an earn.
json Earn(ServerContext& server, const std::string& userId, const json& pass, std::int64_t baseXp, bool multiply) {
  Database& db = server.Db();
  const std::string passId = Json::String(pass, "pass_id");
  Progress progress = ReadProgress(db, userId, passId);
  const double multiplier = multiply ? TierXpMultiplier(server, userId) : 1.0;
  // Within 64 bits before it is rounded: a developer's grant may ask for any amount.
  const std::int64_t earned = std::llround(std::clamp(static_cast<double>(baseXp) * multiplier, 0.0, 4.0e18));
  // Taken before the addition, which changes progress.xp in place.
  const std::int32_t before = LevelFor(pass, progress.xp);
  // On overflow the builtin still stores the wrapped sum, which would be negative here, so it is
  // replaced by the largest value. Two earns of 4.0e18 fit; a third would reach 12.0e18 and ends
  // at that maximum.
  if (__builtin_add_overflow(progress.xp, earned, &progress.xp)) progress.xp = std::numeric_limits<std::int64_t>::max();
  WriteProgress(db, userId, passId, progress);
  // Holds everything either caller may answer; the game event drops current_xp from it and the
  // developer's grant drops base_xp.
  return json{{"success", true},
              {"xp_earned", std::to_string(earned)},
              {"base_xp", std::to_string(baseXp)},
              {"multiplier", multiplier},
              {"previous_level", before},
              {"current_level", LevelFor(pass, progress.xp)},
              {"current_xp", std::to_string(progress.xp)},
              {"user_progress", ProgressJson(pass, progress)}};
}

// What the level walk and the sums can take: a level costs at least 1 experience, so a walk
// ends within the pass's levels, and no sum of them leaves 64 bits.
constexpr std::int64_t kMaxLevels = 1000, kMaxXpPerLevel = 1'000'000'000'000, kMaxEventXp = 1'000'000;
// ClaimRewards sums counts of one id in 64 bits. At this limit it would take more than nine
// million rewards in a single claim to overflow.
constexpr std::int64_t kMaxRewardCount = 1'000'000'000'000;

// Throws at the first bad value, with the path to it. The procedures read these fields without
// checking their ranges again, so a new numeric field they compute with needs its check here too.
void CheckCatalogue(const json& catalogue) {
  if (const json& passes = Json::Member(catalogue, "passes"); !passes.is_null()) {
    if (!passes.is_array()) throw CatalogueError("passes must be a list");
    for (std::size_t i = 0; i < passes.size(); ++i) {
      const std::string path = FieldPath("passes", i);
      RequireWhole(passes[i], "total_levels", 0, kMaxLevels, path);
      const json& table = Json::Member(passes[i], "xp_level_requirements");
      if (!table.is_null() && !table.is_array()) throw CatalogueError(FieldPath(path, "xp_level_requirements") + " must be a list");
      // A missing table is accepted; the is_array test in the condition then skips the loop.
      for (std::size_t r = 0; table.is_array() && r < table.size(); ++r) {
        const std::string entry = FieldPath(FieldPath(path, "xp_level_requirements"), r);
        RequireWhole(table[r], "starting_level", 1, kMaxLevels, entry, true);
        // The lower bound of 1 makes every paid level use up experience in LevelFor, and the upper
        // one keeps 1000 levels at 10^15 in all, far inside 64 bits.
        RequireWhole(table[r], "xp_per_level", 1, kMaxXpPerLevel, entry, true);
      }
      if (const json& rails = Json::Member(passes[i], "rail_rewards"); rails.is_object())
        for (const auto& [railId, rail] : rails.items())
          for (const auto& [level, slot] : Json::Member(rail, "levels").items()) {
            // The path names rail and level as well as the pass, since one season holds many slots
            // that look alike.
            const std::string slotPath = FieldPath(FieldPath(FieldPath(path, "rail_rewards." + railId), "levels"), level);
            const json& rewards = Json::Member(slot, "rewards");
            for (std::size_t r = 0; rewards.is_array() && r < rewards.size(); ++r)
              RequireWhole(rewards[r], "count", 1, kMaxRewardCount, FieldPath(FieldPath(slotPath, "rewards"), r), true);
          }
    }
  }
  // Zero is allowed: such an event is known and answered, but earns nothing. An event missing from
  // the map is refused as unknown.
  if (const json& events = Json::Member(catalogue, "xp_events"); events.is_object())
    for (const auto& [name, worth] : events.items())
      RequireWhole(events, name.c_str(), 0, kMaxEventXp, "xp_events", true);
}

// --- procedures ---------------------------------------------------------------------------------

std::string GetSeasonPass(ProcedureCall& call, const std::string& text) {
  const json payload = Payload(text);
  json passes = json::array();
  if (const json* pass = FindPass(call.server, Json::String(payload, "pass_id")))
    passes.push_back(PassRecord(call.server.Db(), call.session.userId, *pass));
  return json{{"passes", passes}, {"current_time", std::to_string(NowSeconds())}}.dump();
}

// Only reads. Looking at a pass makes no progress row, so a player who has earned nothing still
// cannot claim on it.
std::string GetProgress(ProcedureCall& call, const std::string& text) {
  const json* pass = FindPass(call.server, Json::String(Payload(text), "pass_id"));
  if (!pass) throw ApiError(Grpc::NotFound, "Season pass not found");
  Database& db = call.server.Db();
  return json{{"user_progress", ProgressJson(*pass, ReadProgress(db, call.session.userId, Json::String(*pass, "pass_id")))},
              {"current_time", std::to_string(NowSeconds())},
              {"available_rails", AvailableRails(db, call.session.userId, *pass)}}
      .dump();
}

std::string EarnXpFromGameEvent(RacePacing& pacing, ProcedureCall& call, const std::string& text) {
  const json payload = Payload(text);
  const std::string requestId = RequestIdOf(payload);
  const std::string eventType = Json::String(payload, "event_type");
  // The client names the event and the catalogue sets its worth, so no amount is taken from the
  // payload.
  const auto worth = Json::CheckedInt(Json::Member(Catalogue(call.server), "xp_events"), eventType.c_str());
  if (eventType.empty() || !worth) throw ApiError(Grpc::InvalidArgument, "Unknown game event: " + eventType);
  // Built from the parsed event and not from the raw text, so a repeat with other spacing or extra
  // members still counts as the same request.
  const std::string request = json{{"event_type", eventType}}.dump();
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  // The look for an earlier answer, the grant and the storing of the new answer stand or fall
  // together. If the grant were kept without its answer, a retry would earn twice.
  return db.Transaction([&] {
    if (auto first = Remembered(db, user, kEarnRpc, requestId, request)) return *first;
    // An empty id can give a pass that is not live, hence the test for Live next to the test for
    // null.
    const json* pass = FindPass(call.server, {});
    json answer;
    if (!pass || !Live(*pass, NowSeconds())) {
      answer = NoExperience("No live season pass");
    } else if (OneTime(eventType) &&
               db.QueryInt("SELECT COUNT(*) FROM season_one_time_events WHERE user_id = ? AND event = ?", {user, eventType})
                       .value_or(0) > 0) {
      answer = NoExperience("Earned once already: " + eventType);
    } else if (!pacing.Take(user, RaceNow(call.server),
                            static_cast<double>(call.server.Options().shortestRace.count()))) {
      answer = NoExperience("No race could have been run since the last one");
    } else {
      // The current pass's worth goes in unmultiplied; Earn applies the tier.
      answer = Earn(call.server, user, *pass, *worth, true);
      answer.erase("current_xp");
      answer["reason"] = eventType;
      // Written in the same transaction as the experience, so the event is spent exactly when it
      // has paid.
      if (OneTime(eventType))
        db.Execute("INSERT INTO season_one_time_events (user_id, event, time) VALUES (?, ?, ?)", {user, eventType, NowSeconds()});
      // OR IGNORE keeps the row of the player's first such race; later ones leave its time
      // unchanged.
      if (eventType != kDidNotFinish && RacedWithFriend(call.server, user))
        db.Execute("INSERT OR IGNORE INTO races_with_friends (user_id, time) VALUES (?, ?)", {user, NowSeconds()});
    }
    const std::string dumped = answer.dump();
    // Refusals are stored as well. A client told that no race could have been run gets the same
    // words again for that request_id, however long it waits, and needs a new id for its next
    // race.
    Remember(db, user, kEarnRpc, requestId, request, dumped);
    return dumped;
  });
}

std::string ClaimRewards(ProcedureCall& call, const std::string& text) {
  const json payload = Payload(text);
  const std::string requestId = RequestIdOf(payload);
  const std::string passId = Json::String(payload, "pass_id");
  // Reading falls back to the live pass, but a claim must name its pass, so it cannot land on
  // another season when one ends.
  if (passId.empty()) throw ApiError(Grpc::InvalidArgument, "pass_id is required");
  const json* found = FindPass(call.server, passId);
  if (!found) throw ApiError(Grpc::InvalidArgument, "Season pass not found: " + passId);
  const json& pass = *found;
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  const json& definitions = Json::Member(Codex(call.server), "items");
  // JSON objects are written with sorted names, so member order does not matter, but list order
  // does: levels [1, 2] and [2, 1] under one request_id count as two different requests.
  const std::string request = json{{"pass_id", passId}, {"claims", Json::Member(payload, "claims")}}.dump();
  return db.Transaction([&] {
    // Comes before the check of the end date, so a claim that went through in time still gets its
    // answer when it is repeated after the season.
    if (auto first = Remembered(db, user, kClaimRpc, requestId, request)) return *first;
    if (NowSeconds() > Number(pass, "end_date") && !Json::Bool(pass, "allow_expired_claims"))
      throw ApiError(kPassExpired, "The season pass has ended", 409);
    Progress progress = ReadProgress(db, user, passId);
    if (!progress.exists) throw ApiError(kNoProgress, "No progress in this season pass", 409);
    const std::int32_t level = LevelFor(pass, progress.xp);
    // Read once for the whole request, before anything is granted, so a premium item won by this
    // claim opens its rail only for the next one.
    const json owned = AvailableRails(db, user, pass);
    json currencies = json::object(), items = json::object(), claimedRewards = json::array();
    // Keeps running totals as text, the form GrantReward takes. Claiming free levels 1 and 2 of
    // the default season adds 60 and then 70 FreeCurrency, which makes "130".
    const auto add = [](json& counts, const std::string& id, std::int64_t count) {
      counts[id] = std::to_string(Json::CheckedInt(Json::Member(counts, id.c_str())).value_or(0) + count);
    };
    const json& claims = Json::Member(payload, "claims");
    if (!claims.is_array()) throw ApiError(Grpc::InvalidArgument, "claims are required");
    for (const json& claim : claims) {
      const std::string railId = Json::String(claim, "rail_id");
      const json& slots = Json::Member(Json::Member(Json::Member(pass, "rail_rewards"), railId.c_str()), "levels");
      // An unknown rail is told apart from one the player does not own, so the two get different
      // codes.
      if (!slots.is_object()) throw ApiError(kLevelInvalid, "No such rail: " + railId, 409);
      if (std::find(owned.begin(), owned.end(), railId) == owned.end())
        throw ApiError(kNoRailAccess, "The rail is not owned: " + railId, 409);
      const json& levels = Json::Member(claim, "levels");
      if (!levels.is_array()) throw ApiError(Grpc::InvalidArgument, "levels are required");
      for (const json& asked : levels) {
        // Anything that is no whole number becomes 0 and is refused by the test for levels below
        // 1.
        const std::int64_t slotLevel = Json::CheckedInt(asked).value_or(0);
        const json& slot = Json::Member(slots, std::to_string(slotLevel).c_str());
        // A slot must exist and its level must be reached. On the default premium rail level 2 has
        // no slot and is refused even for a player at level 30.
        if (!slot.is_object() || slotLevel < 1 || slotLevel > level)
          throw ApiError(kLevelInvalid, "Level " + std::to_string(slotLevel) + " cannot be claimed on " + railId, 409);
        // Changes only the copy in memory. A throw at a later claim leaves the stored progress
        // untouched, so a request is granted whole or not at all.
        json& taken = progress.claimed[railId];
        if (!taken.is_array()) taken = json::array();
        // Finds levels from earlier requests and from this one alike, since each is added as it is
        // accepted: asking for [3, 3] fails at the second 3.
        if (std::find(taken.begin(), taken.end(), slotLevel) != taken.end())
          throw ApiError(kAlreadyClaimed, "Already claimed: " + railId + " level " + std::to_string(slotLevel), 409);
        taken.push_back(slotLevel);
        const json rewards = RewardItems(Json::Member(slot, "rewards"));
        for (const json& item : rewards) {
          const std::string id = Json::String(item, "id");
          // The codex decides: an id it defines is an item, and any other id is credited as a
          // currency of that name.
          add(Json::Member(definitions, id.c_str()).is_object() ? items : currencies, id, Number(item, "count"));
        }
        claimedRewards.push_back(json{{"rail_id", railId}, {"level", slotLevel}, {"items", rewards}});
      }
    }
    // One grant for the sums of all claims. It runs before the progress is written, but in the
    // same transaction, so rewards cannot be given without their levels being marked as claimed.
    const json granted = GrantReward(call.server, user, json{{"currencies", currencies}, {"items", items}});
    WriteProgress(db, user, passId, progress);
    json instances = json::object(), grantedCurrencies = json::object(), grantedItems = json::object();
    // This part of the answer carries counts as JSON numbers, unlike the decimal text used
    // elsewhere, so the granted text is converted back.
    for (const auto& [id, count] : Json::Member(granted, "currencies").items()) grantedCurrencies[id] = Json::CheckedInt(count).value_or(0);
    for (const auto& [id, count] : Json::Member(granted, "items").items()) grantedItems[id] = Json::CheckedInt(count).value_or(0);
    // Gives clients the instance id with its item id alone, not the whole item.
    for (const auto& [instance, item] : Json::Member(granted, "item_instances").items()) instances[instance] = Json::String(item, "id");
    const std::string answer =
        json{{"success", true},
             {"claimed_rewards", claimedRewards},
             {"user_progress", ProgressJson(pass, progress)},
             {"granted_rewards", {{"currencies", grantedCurrencies}, {"items", grantedItems}, {"itemInstances", instances},
                                  {"customRewards", json::object()}}}}
            .dump();
    Remember(db, user, kClaimRpc, requestId, request, answer);
    return answer;
  });
}

// Clears the progress, and on request the premium item, for the calling player. Remembered answers
// and spent one-time events stay, so a test after a reset needs new request ids.
std::string DebugReset(ProcedureCall& call, const std::string& text) {
  const json payload = Payload(text);
  const json* pass = FindPass(call.server, Json::String(payload, "pass_id"));
  if (!pass) throw ApiError(Grpc::NotFound, "Season pass not found");
  Database& db = call.server.Db();
  db.Transaction([&] {
    db.Execute("DELETE FROM season_progress WHERE user_id = ? AND pass_id = ?",
               {call.session.userId, Json::String(*pass, "pass_id")});
    if (Json::Bool(payload, "reset_inventory_items"))
      db.Execute("DELETE FROM inventory WHERE user_id = ? AND item_id = ?", {call.session.userId, std::string(kPremiumItem)});
    return 0;
  });
  return "{}";
}

// Takes no request_id, so each call adds the amount again. It also passes by the event list and
// the race pacing.
std::string DebugEarnXp(ProcedureCall& call, const std::string& text) {
  const json payload = Payload(text);
  const std::int64_t amount = Number(payload, "amount");
  if (amount <= 0) throw ApiError(Grpc::InvalidArgument, "amount must be positive");
  const json* pass = FindPass(call.server, {});
  if (!pass) throw ApiError(Grpc::NotFound, "Season pass not found");
  Database& db = call.server.Db();
  return db.Transaction([&] {
    // The tier's multiplier applies unless skip_multiplier is set, so asking for 100 may earn more
    // than 100.
    json answer = Earn(call.server, call.session.userId, *pass, amount, !Json::Bool(payload, "skip_multiplier"));
    answer.erase("base_xp");
    return answer.dump();
  });
}

json Rewards(const char* id, std::int64_t count) { return json::array({json{{"id", id}, {"count", std::to_string(count)}}}); }

// One season of 30 levels over this year and the next ten, a free and a premium rail. A new
// player's first finished race pays the first level, which opens the first-time-flow reward
// and its free pack after that race; a win pays it too, a lower place does not.
std::string DefaultSeasonCatalogue() {
  json free = json::object(), premium = json::object();
  for (int level = 1; level <= 30; ++level) {
    const std::string key = std::to_string(level);
    // Every fifth level pays premium currency and the others a rising amount of the free one:
    // level 1 pays 60, level 4 pays 90, level 5 pays 5 PremiumCurrency.
    json rewards = level % 5 == 0 ? Rewards("PremiumCurrency", 5) : Rewards("FreeCurrency", 50 + 10 * level);
    // The first-time-flow reward: the free rail's first level gives the player's first card pack.
    if (level == 1) rewards.push_back(json{{"id", "pack_starter"}, {"count", "1"}});
    free[key] = json{{"rewards", rewards}, {"image_url", ""}};
    // The premium rail has slots on the 15 odd levels and on level 10, 16 in all. The other levels
    // have no key, and a claim on them is refused.
    if (level % 2 == 1 || level == 10)
      premium[key] = json{{"rewards", level == 10 ? Rewards("trail_neon", 1) : Rewards("PremiumCurrency", 3)},
                          {"image_url", ""}};
  }
  // The dates are decimal text, as Number accepts. The level costs are listed by rising
  // starting_level, as Requirement needs them.
  json pass{{"pass_id", "Season_1"},
            {"start_date", "1767225600"},
            {"end_date", "2082758400"},
            {"total_levels", 30},
            {"xp_level_requirements",
             json::array({{{"starting_level", 1}, {"xp_per_level", 150}},
                          {{"starting_level", 2}, {"xp_per_level", 100}},
                          {{"starting_level", 10}, {"xp_per_level", 150}},
                          {{"starting_level", 20}, {"xp_per_level", 200}}})},
            {"allow_expired_claims", false},
            {"premium_item", kPremiumItem},
            {"rail_rewards", {{"SeasonPass_Free", {{"levels", free}}}, {kPremiumItem, {{"levels", premium}}}}},
            {"assets",
             {{"banner", {{"type", "Url"}, {"data", "https://cdn.aerorig.example/season/season_1_banner.png"}, {"version", 1}}},
              {"card_image", {{"type", "Url"}, {"data", "https://cdn.aerorig.example/season/season_1_card.png"}, {"version", 1}}},
              // The hub card shows the title's text as it stands: a title, not a picture.
              {"title", {{"type", "Text"}, {"data", "Season 1"}, {"version", 1}}}}}};
  // These names are what a client sends as event_type. Without a multiplier, 31 first places of
  // 150 make 4650, exactly the cost of all 30 levels.
  json events{{"race_complete_1st", 150}, {"race_complete_2nd", 120}, {"race_complete_3rd", 100},
              {"race_complete_4th", 80},  {"race_complete_5th", 70},  {"race_complete_6th", 60},
              {"dnf", 25},                {"first_race_complete", 200}};
  return json{{"passes", json::array({pass})}, {"xp_events", events}}.dump(2);
}

}  // namespace

void RegisterSeasonPassProcedures(ProcedureTable& table) {
  // The primary keys carry rules of their own: one progress row per pass, one answer per request
  // id and procedure, one row per one-time event. season_requests is only read here, but
  // Remembered queries it, so the table has to exist.
  table.AddSchema("CREATE TABLE IF NOT EXISTS season_progress (user_id TEXT NOT NULL, pass_id TEXT NOT NULL,"
                  " xp INTEGER NOT NULL, claimed TEXT NOT NULL, PRIMARY KEY (user_id, pass_id));"
                  "CREATE TABLE IF NOT EXISTS season_requests (user_id TEXT NOT NULL, rpc TEXT NOT NULL,"
                  " request_id TEXT NOT NULL, answer TEXT NOT NULL, PRIMARY KEY (user_id, rpc, request_id));"
                  "CREATE TABLE IF NOT EXISTS season_answers (user_id TEXT NOT NULL, rpc TEXT NOT NULL,"
                  " request_id TEXT NOT NULL, request TEXT NOT NULL, answer TEXT NOT NULL,"
                  " PRIMARY KEY (user_id, rpc, request_id));"
                  "CREATE TABLE IF NOT EXISTS season_one_time_events (user_id TEXT NOT NULL, event TEXT NOT NULL,"
                  " time INTEGER NOT NULL, PRIMARY KEY (user_id, event));"
                  "CREATE TABLE IF NOT EXISTS races_with_friends (user_id TEXT PRIMARY KEY, time INTEGER NOT NULL);");
  // A new table that keeps rows by user must be added to this list, or its rows would outlast the
  // account. The table names are constants joined into the statement; the user id is bound as a
  // value.
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    for (const char* kept : {"season_progress", "season_requests", "season_answers", "season_one_time_events",
                             "races_with_friends"})
      db.Execute(std::string("DELETE FROM ") + kept + " WHERE user_id = ?", {userId});
  });
  table.AddDefaultCatalogue("season_pass", DefaultSeasonCatalogue());
  table.AddCatalogueCheck("season_pass", CheckCatalogue);
  table.Add("RPC_V2_GET_SEASON_PASS", GetSeasonPass);
  table.Add(kClaimRpc, ClaimRewards);
  table.Add("RPC_V2_GET_PROGRESS", GetProgress);
  // One RacePacing shared by every call. Made inside the lambda, it would forget the last race at
  // once and hold no one back.
  auto pacing = std::make_shared<RacePacing>();
  table.Add(kEarnRpc, [pacing](ProcedureCall& call, const std::string& text) { return EarnXpFromGameEvent(*pacing, call, text); });
  table.Add("RPC_V2_DEBUG_RESET_SEASON_PASS", DebugReset, true);
  table.Add("RPC_V2_DEBUG_EARN_XP", DebugEarnXp, true);
}

}  // namespace Server::MetaGame
