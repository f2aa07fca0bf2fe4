// The meta-game challenges' read and claim procedures: the player's challenges, one by id
// (participants only), the templates of the "challenges" catalogue, and the claim of a
// finished challenge's reward for the player's rank (once). And the game's own challenge
// procedures that make and play them: create (the caller owns it), invite (participants
// only, within the size), post a score (within the attempts and the window, by the
// template's operator and direction) and, for development, move the end. Invitations (101)
// and opponents' scores (102) are notices of the back-end itself, never a player's, each
// naming its sender in its content. A challenge is between as many players as its template
// asks for (two at least): it is made only with them invited, and pays only once it has
// ended and that many have played. A challenge whose participants have all used their
// attempts is settled at once, with that last score due: its end moves to that moment.

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/procedures/CatalogueCheck.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/ServerContext.hpp"
#include "server/metagame/Grants.hpp"
#include "server/accounts/Users.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// One participant's challenge_members row joined with the account's names. numScores of 0 marks
// someone who has yet to play: the score is then just the column's default and must not be ranked
// or combined. Ranked fills the struct by position, so the field order here, the SELECT there and
// the row indexes must change together.
struct Member {
  std::string userId;
  std::string username;
  std::string displayName;
  std::string avatarUrl;
  std::int64_t score = 0;
  std::int64_t subscore = 0;
  std::int64_t numScores = 0;
  std::string metadata;
  std::string state;
  std::int64_t createTime = 0;
  std::int64_t updateTime = 0;
  bool claimed = false;
};

// Parses without exceptions: text that is no JSON, or JSON of another type than the fallback,
// yields the fallback. Load relies on this when it promises its callers an array of tiers and two
// objects; stored text "[]" read with an object fallback comes back as {}.
json Parsed(const std::string& text, json fallback) {
  json value = json::parse(text, nullptr, false);
  return value.is_discarded() || value.type() != fallback.type() ? fallback : value;
}

// Best first: by score in the challenge's direction, then subscore, then who got there first;
// those yet to play last, in the order they joined.
std::vector<Member> Ranked(Database& db, const std::string& challengeId, bool ascending) {
  // The inner join on users drops a member whose account row is gone, while the left join keeps
  // one without a profile. ORDER BY rowid gives the joining order that the stable sort below
  // preserves for those yet to play.
  std::vector<Member> members;
  db.Query(
      // Players show under their gamer tag where they chose one.
      "SELECT m.user_id, u.username, COALESCE(NULLIF(p.gamer_tag, ''), u.display_name), u.avatar_url, m.score,"
      " m.subscore, m.num_scores, m.metadata, m.state, m.create_time, m.update_time, m.claimed"
      " FROM challenge_members m JOIN users u ON u.id = m.user_id LEFT JOIN profiles p ON p.user_id = m.user_id"
      " WHERE m.challenge_id = ? ORDER BY m.rowid",
      {challengeId}, [&](const Row& row) {
        // The indexes follow the SELECT's column order, and the braces follow Member's field
        // order.
        members.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4), row.Int(5), row.Int(6),
                           row.Text(7), row.Text(8), row.Int(9), row.Int(10), row.Int(11) != 0});
      });
  // When either side has no score, the larger numScores goes first, so 2 attempts come before 0,
  // and two members with 0 compare equal and stay in joining order. The sort must remain stable
  // for that. In a descending challenge, scores 50, 70 and 70 with subscores 1, 2 and 5 rank as
  // 70/5, 70/2, 50/1.
  std::stable_sort(members.begin(), members.end(), [&](const Member& a, const Member& b) {
    if (a.numScores == 0 || b.numScores == 0) return a.numScores > b.numScores;
    if (a.score != b.score) return ascending ? a.score < b.score : a.score > b.score;
    if (a.subscore != b.subscore) return ascending ? a.subscore < b.subscore : a.subscore > b.subscore;
    return a.updateTime < b.updateTime;
  });
  return members;
}

// A challenge as loaded at one moment. Members are in rank order, which RankOf and ChallengeJson
// turn straight into ranks, so nothing may reorder them. The record does not follow the database:
// after a write, the procedures call Load again for a current one.
struct Record {
  json row;  // the challenge's own columns
  std::vector<Member> members;
  std::int64_t minPlayers = 2;  // the players it needs, from its template
};

// A challenge is played against someone: its template may ask for more players, never fewer.
constexpr std::int64_t kFewestPlayers = 2;

// Returns a reference into the configuration, or to a static null when there is no templates
// object; the static is what keeps that reference valid after the return.
const json& TemplateOf(const ServerContext& server, const std::string& templateId) {
  static const json none;
  const json& templates = Json::Member(server.Config("challenges"), "templates");
  return templates.is_object() ? Json::Member(templates, templateId.c_str()) : none;
}

// The larger of two and the template's own minimum: a min of 1 gives 2, a min of 4 gives 4.
std::int64_t MinPlayersOf(const json& definition) {
  return std::max(kFewestPlayers, Json::Int(Json::Member(definition, "players"), "min"));
}

// Reads the challenge, then its ranked members, then the players it needs; empty when no row has
// that id. Tiers, operator and direction come from the row as Create stored them, but minPlayers
// comes from the catalogue as it is now, so editing a template's players.min also changes
// challenges already running.
std::optional<Record> Load(ServerContext& server, const std::string& challengeId) {
  std::optional<Record> record;
  std::string templateId;
  server.Db().Query(
      "SELECT id, name, description, category, owner_id, open, max_size, max_num_score, ascending, operator,"
      " start_time, end_time, reward_tiers, additional_properties, metadata, template_id FROM challenges WHERE id = ?",
      {challengeId}, [&](const Row& row) {
        // These keys are read back through the const operator[] in the functions below, which
        // requires the key to exist. A key renamed or removed here must be changed in each reader
        // as well.
        record = Record{json{{"id", row.Text(0)},
                             {"name", row.Text(1)},
                             {"description", row.Text(2)},
                             {"category", row.Text(3)},
                             {"owner_id", row.Text(4)},
                             {"open", row.Int(5) != 0},
                             {"max_size", row.Int(6)},
                             {"max_num_score", row.Int(7)},
                             {"ascending", row.Int(8) != 0},
                             {"operator", row.Text(9)},
                             {"start_time", row.Int(10)},
                             {"end_time", row.Int(11)},
                             {"reward_tiers", Parsed(row.Text(12), json::array())},
                             {"additional_properties", Parsed(row.Text(13), json::object())},
                             {"metadata", Parsed(row.Text(14), json::object())}},
                        {}};
        // Kept out of the row because it serves just to look up minPlayers below.
        templateId = row.Text(15);
      });
  // Without a row there is no direction to rank by, so the empty result returns before any member
  // is read.
  if (!record) return record;
  record->members = Ranked(server.Db(), challengeId, record->row["ascending"].get<bool>());
  record->minPlayers = MinPlayersOf(TemplateOf(server, templateId));
  return record;
}

// Played by as many as it needs: a challenge whose players never came pays nobody.
bool HadItsPlayers(const Record& record) {
  return std::count_if(record.members.begin(), record.members.end(), [](const Member& m) { return m.numScores > 0; }) >=
         record.minPlayers;
}

// The pointer leads into record.members: it lasts as long as that record and is null for someone
// who takes no part. Callers that got their record from Participating may dereference it at once,
// since the membership was checked there.
const Member* Find(const Record& record, const std::string& userId) {
  for (const auto& member : record.members)
    if (member.userId == userId) return &member;
  return nullptr;
}

// Position in the ranked list plus one, or 0 for a non-member and for a member without a score.
// The position can serve as the rank because Ranked puts those without a score last, leaving no
// gaps among those who played.
std::int64_t RankOf(const Record& record, const std::string& userId) {
  for (std::size_t i = 0; i < record.members.size(); ++i)
    if (record.members[i].userId == userId) return record.members[i].numScores > 0 ? static_cast<std::int64_t>(i) + 1 : 0;
  return 0;
}

// The first tier whose inclusive range holds the rank, so with overlapping ranges the earlier one
// wins. With the default tiers 1-1 and 2-8, rank 1 takes the first, rank 5 the second and rank 9
// none. The pointer leads into the record's row and must not outlive it.
const json* TierFor(const Record& record, std::int64_t rank) {
  if (rank <= 0) return nullptr;
  for (const auto& tier : record.row["reward_tiers"])
    if (rank >= Json::Int(tier, "rank_min") && rank <= Json::Int(tier, "rank_max")) return &tier;
  return nullptr;
}

// Builds the answer for one viewer: can_claim depends on userId, so a result made for one player
// must not be sent to another. Times, ranks, scores and counts are written as strings, the flags
// as booleans.
json ChallengeJson(const Record& record, const std::string& userId, bool withScores) {
  const json& row = record.row;
  std::int64_t now = NowSeconds();
  std::int64_t start = row["start_time"].get<std::int64_t>();
  std::int64_t end = row["end_time"].get<std::int64_t>();
  const Member* self = Find(record, userId);
  // The end second itself already counts as ended, matching Claim, which refuses only while now is
  // below the end.
  bool ended = now >= end;
  // The same conditions that Claim enforces, so a change to one belongs in both. The test of self
  // comes before self->claimed because a viewer who is no member has no entry.
  bool canClaim = ended && self && !self->claimed && HadItsPlayers(record) && TierFor(record, RankOf(record, userId));
  json tiers = json::array();
  // Tiers are rebuilt field by field rather than passed through: the bounds come out as strings
  // however they were stored, rewards are added only when they are an object, and other fields of
  // a tier are left out.
  for (const auto& tier : row["reward_tiers"]) {
    json out{{"rank_min", std::to_string(Json::Int(tier, "rank_min"))}, {"rank_max", std::to_string(Json::Int(tier, "rank_max"))}};
    if (const auto& rewards = Json::Member(tier, "available_rewards"); rewards.is_object()) out["available_rewards"] = rewards;
    tiers.push_back(std::move(out));
  }
  json scores = json::array();
  if (withScores)
    for (std::size_t i = 0; i < record.members.size(); ++i) {
      const Member& member = record.members[i];
      // Rank follows RankOf's rule: index plus one for those who have played, 0 for the rest.
      scores.push_back(json{{"id", member.userId},
                            {"username", member.username},
                            {"display_name", member.displayName},
                            {"avatar_url", member.avatarUrl},
                            {"create_time_sec", std::to_string(member.createTime)},
                            {"update_time_sec", std::to_string(member.updateTime)},
                            {"rank", std::to_string(member.numScores > 0 ? i + 1 : 0)},
                            {"score", std::to_string(member.score)},
                            {"subscore", std::to_string(member.subscore)},
                            {"num_scores", std::to_string(member.numScores)},
                            {"metadata", member.metadata},
                            {"state", member.state}});
    }
  // claim_time_sec equals the end, as claiming opens there. With start 1000 and end 1400, the
  // state is pending at 999, active from 1000 to 1399 and ended from 1400.
  return json{{"id", row["id"]},
              {"name", row["name"]},
              {"description", row["description"]},
              {"category", row["category"]},
              {"ascending", row["ascending"]},
              {"operator", row["operator"]},
              {"start_time_sec", std::to_string(start)},
              {"end_time_sec", std::to_string(end)},
              {"claim_time_sec", std::to_string(end)},
              {"current_time_sec", std::to_string(now)},
              {"reward_tiers", tiers},
              {"additional_properties", row["additional_properties"]},
              {"metadata", row["metadata"]},
              {"size", std::to_string(record.members.size())},
              {"max_size", std::to_string(row["max_size"].get<std::int64_t>())},
              {"max_num_score", std::to_string(row["max_num_score"].get<std::int64_t>())},
              {"scores", scores},
              {"is_active", now >= start && !ended},
              {"can_claim", canClaim},
              {"open", row["open"]},
              {"owner_id", row["owner_id"]},
              {"state", ended ? "CHALLENGE_STATE_ENDED" : (now >= start ? "CHALLENGE_STATE_ACTIVE" : "CHALLENGE_STATE_PENDING")}};
}

// Only participants see a challenge; to anyone else it does not exist.
Record Participating(ServerContext& server, const json& payload, const std::string& userId) {
  // An empty id, an unknown challenge and one the caller takes no part in end in the same error,
  // so the answer does not reveal which challenges exist. The returned record is sure to contain
  // the caller.
  std::string id = Json::String(payload, "challenge_id");
  auto record = id.empty() ? std::nullopt : Load(server, id);
  if (!record || !Find(*record, userId)) throw ApiError(Grpc::NotFound, "Challenge not found");
  return *record;
}

// Collects the caller's challenge ids first, then loads them one by one, so the cost grows with
// the number of challenges and their members. The order is by end time, with the id settling equal
// ends.
std::string List(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  std::vector<std::string> categories;
  // Entries that are not strings are skipped. If no usable category remains, the filter is off and
  // every category is listed.
  if (const auto& list = Json::Member(payload, "categories"); list.is_array())
    for (const auto& category : list)
      if (category.is_string()) categories.push_back(category.get<std::string>());
  bool withScores = Json::Bool(payload, "with_scores");
  std::vector<std::string> ids;
  call.server.Db().Query(
      "SELECT c.id FROM challenges c JOIN challenge_members m ON m.challenge_id = c.id WHERE m.user_id = ?"
      " ORDER BY c.end_time, c.id",
      {call.session.userId}, [&](const Row& row) { ids.push_back(row.Text(0)); });
  json challenges = json::array();
  for (const auto& id : ids) {
    auto record = Load(call.server, id);
    if (!record) continue;
    std::string category = record->row["category"].get<std::string>();
    if (!categories.empty() && std::find(categories.begin(), categories.end(), category) == categories.end()) continue;
    challenges.push_back(ChallengeJson(*record, call.session.userId, withScores));
  }
  return json{{"challenges", challenges}}.dump();
}

// The path for one challenge: Participating checks the membership and ChallengeJson shapes the
// answer, with scores only when asked for.
std::string Get(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  Record record = Participating(call.server, payload, call.session.userId);
  return ChallengeJson(record, call.session.userId, Json::Bool(payload, "with_scores")).dump();
}

// Nothing in the payload affects the answer. The templates go out as configured, or as an empty
// object when the catalogue holds none, so the field is an object either way.
std::string Templates(ProcedureCall& call, const std::string& text) {
  Payload(text);
  const json& templates = Json::Member(call.server.Config("challenges"), "templates");
  return json{{"templates", templates.is_object() ? templates : json::object()}}.dump();
}

// Runs the checks, the grant and the claimed mark in one transaction, so that the mark and the
// reward belong together and a later claim finds the mark set. The order of the checks decides
// which error a caller sees when several apply.
std::string Claim(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  return db.Transaction([&] {
    Record record = Participating(call.server, payload, user);
    if (NowSeconds() < record.row["end_time"].get<std::int64_t>())
      throw ApiError(Grpc::FailedPrecondition, "Challenge has not ended");
    // Find needs no null check here, because Participating has already found the caller among the
    // members.
    if (Find(record, user)->claimed) throw ApiError(Grpc::FailedPrecondition, "Challenge reward already claimed");
    if (!HadItsPlayers(record)) throw ApiError(Grpc::FailedPrecondition, "The challenge did not have its players");
    // A member who never scored has rank 0, which matches no tier, so someone who was invited but
    // did not play gets no reward even when enough others played.
    const json* tier = TierFor(record, RankOf(record, user));
    if (!tier) throw ApiError(Grpc::FailedPrecondition, "No reward for this rank");
    // The tier points into record, which stays alive until the lambda returns. The reward is
    // rolled before it is granted, and what was granted is kept for the answer.
    json reward = GrantReward(call.server, user, RollReward(call.server, Json::Member(*tier, "available_rewards")));
    // The member's time stays its last score's: it breaks ties, and a claim is no score.
    db.Execute("UPDATE challenge_members SET claimed = 1 WHERE challenge_id = ? AND user_id = ?",
               {record.row["id"].get<std::string>(), user});
    // Loaded again so that the answer shows can_claim as false; the earlier record still has the
    // member unclaimed.
    Record after = *Load(call.server, record.row["id"].get<std::string>());
    json answer = ChallengeJson(after, user, true);
    answer["reward"] = std::move(reward);
    return answer.dump();
  });
}

// --- the game's challenge procedures ---------------------------------------------------------

constexpr std::int64_t kUnlimitedAttempts = 99999;
// Text sizes are in bytes, not characters. kMaxMetadata counts the entries a creator may send,
// before Create adds its own two.
constexpr std::size_t kMaxText = 256, kMaxMetadata = 32, kMaxInvitees = 64;
// Used when neither the challenge's metadata nor its properties give a usable closing_sec.
constexpr std::int64_t kDefaultClosingSeconds = 60;
// A challenge takes scores for most of its time: its closing period is at most this share.
constexpr std::int64_t kClosingShareOfDuration = 4;
// A score, and any sum of scores, stays within this: far beyond any race's points or times,
// and far from where 64 bits end.
constexpr std::int64_t kMaxScore = 1'000'000'000'000'000;

// Accepts zero, so a caller that needs at least one must check that itself, as Create does for
// max_scores. The error names the offending key.
std::int64_t WholeNumber(const json& payload, const char* key) {
  auto value = Json::CheckedInt(payload, key);
  if (!value || *value < 0) throw ApiError(Grpc::InvalidArgument, std::string(key) + " is invalid");
  return *value;
}

// Rejects text over the limit instead of cutting it; exactly 256 bytes still pass.
std::string BoundedText(const json& payload, const char* key) {
  std::string text = Json::String(payload, key);
  if (text.size() > kMaxText) throw ApiError(Grpc::InvalidArgument, std::string(key) + " is too long");
  return text;
}

// Turns the payload's list into distinct ids other than the caller's. A missing list counts as
// empty, but another type, or one entry that is no string, rejects the request.
std::vector<std::string> Invitees(const json& payload, const std::string& caller) {
  std::vector<std::string> ids;
  const json& list = Json::Member(payload, "invitees");
  if (!list.is_null() && !list.is_array()) throw ApiError(Grpc::InvalidArgument, "invitees is invalid");
  for (const auto& id : list) {
    if (!id.is_string()) throw ApiError(Grpc::InvalidArgument, "invitees is invalid");
    std::string text = id.get<std::string>();
    // Empty ids, the caller and repeats are dropped silently, so ["a", "a", ""] becomes just "a".
    // Without this a repeat would take up a second seat in the callers' size checks.
    if (text.empty() || text == caller || std::find(ids.begin(), ids.end(), text) != ids.end()) continue;
    ids.push_back(std::move(text));
  }
  // Checked after the repeats are gone, so the limit is on distinct players.
  if (ids.size() > kMaxInvitees) throw ApiError(Grpc::InvalidArgument, "too many invitees");
  return ids;
}

// What a notice tells of its sender: the gamer tag when there is one, else the account's name.
struct Sender {
  std::string id, displayName, avatarId;
};

// Starts from the account's display name and lets a non-empty gamer tag replace it, the same
// preference as in Ranked's query. With neither an account nor a profile row, just the id is
// filled in.
Sender SenderOf(Database& db, const std::string& userId) {
  Sender sender{userId, {}, {}};
  if (auto user = Users::Find(db, "id", userId)) sender.displayName = user->displayName;
  db.Query("SELECT gamer_tag, avatar_id FROM profiles WHERE user_id = ?", {userId}, [&](const Row& row) {
    if (auto tag = row.OptionalText(0); tag && !tag->empty()) sender.displayName = *tag;
    sender.avatarId = row.OptionalText(1).value_or("");
  });
  return sender;
}

// A notice waiting for its transaction to finish. Procedures collect these inside the transaction
// and pass them to Send afterwards.
struct Outgoing {
  std::string to;
  Notification notification;
};

// A notice of the back-end's own (no sender id) about the challenge as its receiver sees it.
Outgoing ChallengeNotice(const Record& record, const std::string& to, int code, const Sender& from, json extra = {}) {
  Outgoing out{to, {}};
  out.notification.code = code;
  out.notification.subject = code == 101 ? "ChallengeInvite" : "ChallengeOpponentScored";
  // The challenge travels as a JSON string inside the JSON content, so the receiver parses it a
  // second time. It is built for the receiver, not the sender, which makes its can_claim the
  // receiver's own.
  out.notification.content = json{{"FromUserId", from.id},
                                   {"FromAvatarId", from.avatarId},
                                   {"FromDisplayName", from.displayName},
                                   {"Challenge", ChallengeJson(record, to, true).dump()}};
  // The default extra is null and adds nothing. Fields in extra replace those of the same name set
  // above.
  if (extra.is_object()) out.notification.content.update(extra);
  return out;
}

// Call this after the transaction has returned: if the transaction throws, control does not reach
// Send, and nobody hears of a change that was not kept.
void Send(ServerContext& server, const std::vector<Outgoing>& notices) {
  for (const auto& notice : notices) server.Notify(notice.to, notice.notification);
}

// A stored limit of zero or less means one attempt, not an unlimited number; that is what
// kUnlimitedAttempts stands for.
std::int64_t MaxScoresOf(const json& row) {
  std::int64_t max = row["max_num_score"].get<std::int64_t>();
  return max <= 0 ? 1 : max;
}

// Metadata is asked before the properties, and the first usable value wins. Only a string made up
// wholly of a number of zero or more counts: "30" gives 30, while "30s", "-5" or a JSON number is
// passed over and the search goes on, ending at the default.
std::int64_t ClosingSecondsIn(const json& metadata, const json& properties) {
  for (const json* map : {&metadata, &properties})
    if (auto found = map->find("closing_sec"); found != map->end() && found->is_string()) {
      const std::string& text = found->get_ref<const std::string&>();
      std::int64_t value = 0;
      auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars stops at the first character it cannot use and still reports success, so
      // comparing the end position is what rejects "30s".
      if (!text.empty() && error == std::errc() && at == text.data() + text.size() && value >= 0) return value;
    }
  return kDefaultClosingSeconds;
}

// Worked out from the current start and end, so moving the end also changes the cap. A duration of
// 100 seconds allows 25 at most, and one of 400 allows 100, which leaves the default of 60 in
// force. The floor of 0 covers an end that was moved before the start.
std::int64_t ClosingSecondsOf(const json& row) {
  const std::int64_t duration = row["end_time"].get<std::int64_t>() - row["start_time"].get<std::int64_t>();
  return std::min(ClosingSecondsIn(row["metadata"], row["additional_properties"]),
                  std::max<std::int64_t>(0, duration / kClosingShareOfDuration));
}

// The invitees that exist and can hear from the inviter: one who blocked the inviter is left
// out without a word, as the inviter's direct messages are.
std::vector<std::string> Reachable(Database& db, const std::vector<std::string>& ids, const std::string& inviter) {
  // Keeps the order of the ids it is given. Since it may shorten the list, a caller must check the
  // minimum number of players on the result, not on what was asked for.
  std::vector<std::string> found;
  for (const auto& id : ids)
    if (Users::Find(db, "id", id) &&
        !db.QueryInt("SELECT 1 FROM friends WHERE user_id = ? AND other_id = ? AND state = 3", {id, inviter}))
      found.push_back(id);
  return found;
}

// An id that is already a member is ignored through the table's primary key, so its score, state
// and times survive. The order of insertion matters: it becomes the joining order by which Ranked
// lists those yet to play.
void AddMembers(Database& db, const std::string& challengeId, const std::vector<std::string>& ids, const char* state) {
  const std::int64_t now = NowSeconds();
  for (const auto& id : ids)
    db.Execute("INSERT OR IGNORE INTO challenge_members (challenge_id, user_id, state, create_time, update_time)"
               " VALUES (?, ?, ?, ?, ?)",
               {challengeId, id, std::string(state), now, now});
}

// Checks the request against its template, then in one transaction stores the challenge and seats
// the owner and invitees. The template's rules are copied into the row, so later catalogue edits
// leave them alone, apart from the minimum of players that Load looks up afresh.
std::string Create(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string& owner = call.session.userId;
  const std::string templateId = Json::String(payload, "template_id");
  const json& templates = Json::Member(call.server.Config("challenges"), "templates");
  // When templates is no object it stands in for the definition itself, which then fails the
  // is_object test below and ends in the same error as an unknown id.
  const json& definition = templates.is_object() ? Json::Member(templates, templateId.c_str()) : templates;
  if (templateId.empty() || !definition.is_object()) throw ApiError(Grpc::InvalidArgument, "Unknown challenge template");

  const std::int64_t maxScores = WholeNumber(payload, "max_scores");
  if (maxScores < 1) throw ApiError(Grpc::InvalidArgument, "max_scores is invalid");
  const std::int64_t duration = WholeNumber(payload, "duration_sec");
  const std::int64_t startDelay = WholeNumber(payload, "start_delay_sec");
  const json& durations = Json::Member(definition, "duration");
  // A duration of at least one second is required whatever the template says, so a challenge
  // cannot end in the second it starts. A maximum of 0 or less sets no upper limit.
  const std::int64_t minDuration = std::max<std::int64_t>(1, Json::Int(durations, "min"));
  const std::int64_t maxDuration = Json::Int(durations, "max");
  if (duration < minDuration || (maxDuration > 0 && duration > maxDuration))
    throw ApiError(Grpc::InvalidArgument, "duration_sec is outside the template's range");
  // With a start_delay_max of 0, as in the default template, only an immediate start passes.
  if (startDelay > Json::Int(definition, "start_delay_max"))
    throw ApiError(Grpc::InvalidArgument, "start_delay_sec is outside the template's range");
  const json& players = Json::Member(definition, "players");
  const std::int64_t minPlayers = MinPlayersOf(definition);
  // Kept from falling below the minimum: a template with min 4 and max 2 seats 4.
  const std::int64_t mostPlayers = std::max(minPlayers, Json::Int(players, "max"));
  std::int64_t maxParticipants = WholeNumber(payload, "max_participants");
  // Zero asks for the template's maximum, and a larger wish is lowered to it without an error.
  // With a maximum of 8, both 0 and 20 become 8, while 5 stays 5.
  if (maxParticipants == 0 || maxParticipants > mostPlayers) maxParticipants = mostPlayers;

  std::vector<std::string> invitees = Invitees(payload, owner);
  // The extra one is the owner's seat. This counts the invitees as requested, before Reachable
  // removes any, so the answer does not hint that someone was left out.
  if (static_cast<std::int64_t>(invitees.size()) + 1 > maxParticipants)
    throw ApiError(Grpc::InvalidArgument, "More invitees than the challenge can seat");
  json metadata = json::object();
  // Metadata that is not an object is ignored, but an object with an entry that is no string, or
  // too long, rejects the request.
  if (const json& given = Json::Member(payload, "metadata"); given.is_object()) {
    if (given.size() > kMaxMetadata) throw ApiError(Grpc::InvalidArgument, "metadata is too long");
    for (const auto& [key, value] : given.items()) {
      if (!value.is_string() || key.size() > kMaxText || value.get_ref<const std::string&>().size() > kMaxText)
        throw ApiError(Grpc::InvalidArgument, "metadata is invalid");
      metadata[key] = value;
    }
  }
  // Written after the creator's entries on purpose: this value and closing_sec below replace any
  // the creator sent under those names.
  metadata["max_scores"] = std::to_string(maxScores);
  json properties = Json::Member(definition, "additional_properties").is_object()
                        ? Json::Member(definition, "additional_properties")
                        : json::object();
  // The server's closing period, written where the clients read it, so both close alike.
  metadata["closing_sec"] = std::to_string(
      std::min(ClosingSecondsIn(json::object(), properties), duration / kClosingShareOfDuration));
  const json& tiers = Json::Member(definition, "reward_tiers");
  // Combined treats a name other than set, incr and decr as best.
  const std::string operatorName = Json::String(definition, "operator").empty() ? "best" : Json::String(definition, "operator");

  Database& db = call.server.Db();
  const std::string id = RandomHex(16);
  const std::int64_t now = NowSeconds();
  std::vector<Outgoing> notices;
  json answer = db.Transaction([&] {
    // Done inside the transaction, so the accounts and blocks it reads belong to the same
    // transaction as the members added below.
    invitees = Reachable(db, invitees, owner);
    // Unlike the seat check, this counts the reachable invitees. Together the two also reject a
    // max_participants below the minimum: with room for 1 and a minimum of 2, one invitee is too
    // many and none is too few.
    if (static_cast<std::int64_t>(invitees.size()) + 1 < minPlayers)
      throw ApiError(Grpc::InvalidArgument,
                     "The challenge needs " + std::to_string(minPlayers) + " players: invite " +
                         std::to_string(minPlayers - 1) + " at least");
    db.Execute(
        "INSERT INTO challenges (id, template_id, name, description, category, owner_id, open, max_size, max_num_score,"
        " ascending, operator, start_time, end_time, reward_tiers, additional_properties, metadata, create_time)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, templateId, BoundedText(payload, "name"), BoundedText(payload, "description"),
         BoundedText(payload, "category"), owner, static_cast<std::int64_t>(Json::Bool(payload, "open")), maxParticipants,
         maxScores, static_cast<std::int64_t>(Json::Bool(definition, "ascending")), operatorName, now + startDelay,
         now + startDelay + duration, (tiers.is_array() ? tiers : json::array()).dump(), properties.dump(),
         metadata.dump(), now});
    // The owner goes in first and so heads the list until someone scores.
    AddMembers(db, id, {owner}, "joined");
    AddMembers(db, id, invitees, "invited");
    // Loaded after both inserts, so that the answer and each notice show the full set of members.
    Record record = *Load(call.server, id);
    const Sender from = SenderOf(db, owner);
    for (const auto& invitee : invitees) notices.push_back(ChallengeNotice(record, invitee, 101, from));
    return ChallengeJson(record, owner, true);
  });
  Send(call.server, notices);
  return answer.dump();
}

// Lets any participant, not just the owner, add players until the end. Ids that already take part
// are dropped before the size check, so inviting them again costs no seat and sends no second
// notice. If nobody new remains, the answer is simply the present challenge.
std::string Invite(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  std::vector<Outgoing> notices;
  json answer = db.Transaction([&] {
    Record record = Participating(call.server, payload, user);
    if (NowSeconds() >= record.row["end_time"].get<std::int64_t>()) throw ApiError(Grpc::FailedPrecondition, "Challenge has ended");
    std::vector<std::string> fresh;
    for (const auto& id : Reachable(db, Invitees(payload, user), user))
      if (!Find(record, id)) fresh.push_back(id);
    // With 6 members and a max_size of 8, two new players fit and three are refused; none of the
    // three is added then.
    if (static_cast<std::int64_t>(record.members.size() + fresh.size()) > record.row["max_size"].get<std::int64_t>())
      throw ApiError(Grpc::FailedPrecondition, "Challenge is full");
    const std::string id = record.row["id"].get<std::string>();
    AddMembers(db, id, fresh, "invited");
    // The notices need the new members in the list, because ChallengeNotice builds the receiver's
    // view from this record.
    Record after = *Load(call.server, id);
    const Sender from = SenderOf(db, user);
    for (const auto& invitee : fresh) notices.push_back(ChallengeNotice(after, invitee, 101, from));
    return ChallengeJson(after, user, true);
  });
  Send(call.server, notices);
  return answer.dump();
}

// Sums saturate at the score bound: a score is bounded, its sum over many attempts too.
std::int64_t Combined(const std::string& operatorName, bool ascending, const Member& member, std::int64_t score) {
  // The first score must not meet the column's default of 0: in an ascending challenge, min(0, 90)
  // would keep 0 as a best that nobody achieved. For decr the first score is negated, as if
  // subtracted from zero.
  if (member.numScores == 0) return operatorName == "decr" ? -score : score;
  if (operatorName == "set") return score;
  // Both operands lie within kMaxScore, so the sum is at most twice that and fits 64 bits before
  // it is clamped. With scores 40 then 25, incr gives 65, decr gives -65 and set gives 25; best
  // gives 40, or 25 when ascending.
  if (operatorName == "incr") return std::clamp(member.score + score, -kMaxScore, kMaxScore);
  if (operatorName == "decr") return std::clamp(member.score - score, -kMaxScore, kMaxScore);
  return ascending ? std::min(member.score, score) : std::max(member.score, score);
}

// Validates the score, then in one transaction checks the window and the attempts, combines the
// score with the stored one, settles the challenge if that was the last attempt, and prepares a
// notice for the other members.
std::string SubmitScore(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string& user = call.session.userId;
  auto score = Json::CheckedInt(payload, "score");
  if (!score || *score < -kMaxScore || *score > kMaxScore) throw ApiError(Grpc::InvalidArgument, "score is invalid");
  // A subscore that cannot be read counts as 0, whereas a score that cannot be read rejects the
  // request.
  const std::int64_t subscore = Json::CheckedInt(payload, "subscore").value_or(0);
  if (subscore < -kMaxScore || subscore > kMaxScore) throw ApiError(Grpc::InvalidArgument, "subscore is invalid");
  const std::string metadata = Json::Text(payload, "metadata");
  if (metadata.size() > 4096) throw ApiError(Grpc::InvalidArgument, "metadata is too long");
  Database& db = call.server.Db();
  std::vector<Outgoing> notices;
  json answer = db.Transaction([&] {
    Record record = Participating(call.server, payload, user);
    const json& row = record.row;
    const std::int64_t now = NowSeconds();
    const std::int64_t start = row["start_time"].get<std::int64_t>(), end = row["end_time"].get<std::int64_t>();
    const std::int64_t closing = ClosingSecondsOf(row);
    if (now < start) throw ApiError(Grpc::FailedPrecondition, "Challenge has not started");
    // The last second that takes scores is end minus closing, inclusive. For start 1000 and end
    // 1400 with 60 closing seconds, 1340 is accepted and 1341 refused.
    if (now > end - closing) throw ApiError(Grpc::FailedPrecondition, "Challenge takes no more scores");
    // This reference and row lead into record, which is left untouched for the rest of the lambda;
    // the state after the update goes into a separate record.
    const Member& self = *Find(record, user);
    const std::int64_t maxScores = MaxScoresOf(row);
    // The unlimited value is tested first, so reaching 99999 attempts does not stop a player
    // there.
    if (maxScores != kUnlimitedAttempts && self.numScores >= maxScores)
      throw ApiError(Grpc::FailedPrecondition, "No attempts left");
    const std::string operatorName = row["operator"].get<std::string>();
    const bool ascending = row["ascending"].get<bool>();
    // Taken before the update; 0 when this is the player's first score.
    const std::int64_t previousRank = RankOf(record, user);
    // Posting a score is also what turns an invited member into a joined one. The score is
    // replaced by the combined value, while the attempt count is raised by the statement itself.
    db.Execute(
        "UPDATE challenge_members SET score = ?, subscore = ?, num_scores = num_scores + 1, metadata = ?,"
        " state = 'joined', update_time = ? WHERE challenge_id = ? AND user_id = ?",
        {Combined(operatorName, ascending, self, *score), subscore, metadata, now, row["id"].get<std::string>(), user});
    const std::string id = row["id"].get<std::string>();
    Record after = *Load(call.server, id);
    // Everyone has played every attempt: the results are final now.
    const bool settled = maxScores != kUnlimitedAttempts &&
                         static_cast<std::int64_t>(after.members.size()) >= after.minPlayers &&
                         std::all_of(after.members.begin(), after.members.end(),
                                     [&](const Member& member) { return member.numScores >= maxScores; });
    if (settled) {
      db.Execute("UPDATE challenges SET end_time = ? WHERE id = ?", {now, id});
      // Loaded again because the end has moved: the answer and notices built below then show the
      // challenge as ended and, where a tier applies, claimable.
      after = *Load(call.server, id);
    }
    const Sender from = SenderOf(db, user);
    const json ranks{{"PreviousRank", std::to_string(previousRank)}, {"CurrentRank", std::to_string(RankOf(after, user))}};
    // Invited members who have not played yet are told as well. The ranks are the sender's, before
    // and after this score.
    for (const auto& member : after.members)
      if (member.userId != user) notices.push_back(ChallengeNotice(after, member.userId, 102, from, ranks));
    return ChallengeJson(after, user, true);
  });
  Send(call.server, notices);
  return answer.dump();
}

// Development only: the owner moves the end of a challenge.
std::string SetEndTime(ProcedureCall& call, const std::string& text) {
  // The keys here are challengeId and endTime, unlike the challenge_id that the other procedures
  // read.
  json payload = Payload(text);
  const std::string id = Json::String(payload, "challengeId");
  auto end = Json::CheckedInt(payload, "endTime");
  if (id.empty() || !end || *end < 0) throw ApiError(Grpc::InvalidArgument, "challengeId and endTime are required");
  Database& db = call.server.Db();
  db.Transaction([&] {
    auto record = Load(call.server, id);
    // Membership is tested before ownership, so an outsider gets the same answer as for an unknown
    // id, and only a fellow participant learns that the owner alone may do this.
    if (!record || !Find(*record, call.session.userId)) throw ApiError(Grpc::NotFound, "Challenge not found");
    if (record->row["owner_id"].get<std::string>() != call.session.userId)
      throw ApiError(Grpc::PermissionDenied, "Only the challenge's owner moves its end");
    // An end that is not in the future finishes the challenge at once, and claims open if enough
    // members have played. A later end extends it, and the closing period follows because it is
    // counted back from the end.
    db.Execute("UPDATE challenges SET end_time = ? WHERE id = ?", {*end, id});
  });
  return "{}";
}

// A fresh deployment's challenge: points over a few races against friends, the best paid most.
constexpr const char* kDefaultChallenges = R"({"templates": {
  "race_points": {
    "players": {"min": "2", "max": "8"},
    "duration": {"min": "60", "max": "604800"},
    "start_delay_max": "0",
    "max_num_score": "3",
    "ascending": false,
    "operator": "incr",
    "additional_properties": {"display_name": "Points duel", "description": "Most race points wins",
                              "category": "race", "score_format": "number"},
    "reward_tiers": [
      {"rank_min": "1", "rank_max": "1",
       "available_rewards": {"guaranteed": {"currencies": {"FreeCurrency": {"count": {"min": "100", "max": "100"}}}}}},
      {"rank_min": "2", "rank_max": "8",
       "available_rewards": {"guaranteed": {"currencies": {"FreeCurrency": {"count": {"min": "25", "max": "25"}}}}}}
    ]
  }
}})";

}  // namespace

// Connects everything above to the server: the tables, the clean-up on account deletion, the
// procedures by name, the default catalogue and its check.
void RegisterChallengeProcedures(ProcedureTable& table) {
  // IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach a
  // database that already has the table. The primary key on challenge and user is what AddMembers
  // relies on to ignore repeats; the index on user_id serves List and the account clean-up, since
  // the key begins with the challenge.
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS challenges (id TEXT PRIMARY KEY, template_id TEXT NOT NULL DEFAULT '',"
      " name TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '', category TEXT NOT NULL DEFAULT '',"
      " owner_id TEXT NOT NULL, open INTEGER NOT NULL DEFAULT 0, max_size INTEGER NOT NULL DEFAULT 0,"
      " max_num_score INTEGER NOT NULL DEFAULT 0, ascending INTEGER NOT NULL DEFAULT 0,"
      " operator TEXT NOT NULL DEFAULT 'best', start_time INTEGER NOT NULL, end_time INTEGER NOT NULL,"
      " reward_tiers TEXT NOT NULL DEFAULT '[]', additional_properties TEXT NOT NULL DEFAULT '{}',"
      " metadata TEXT NOT NULL DEFAULT '{}', create_time INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS challenge_members (challenge_id TEXT NOT NULL, user_id TEXT NOT NULL,"
      " score INTEGER NOT NULL DEFAULT 0, subscore INTEGER NOT NULL DEFAULT 0, num_scores INTEGER NOT NULL DEFAULT 0,"
      " metadata TEXT NOT NULL DEFAULT '', state TEXT NOT NULL DEFAULT 'joined', claimed INTEGER NOT NULL DEFAULT 0,"
      " create_time INTEGER NOT NULL, update_time INTEGER NOT NULL, PRIMARY KEY (challenge_id, user_id));"
      "CREATE INDEX IF NOT EXISTS challenge_members_user ON challenge_members(user_id);");
  // Only the memberships are removed. The challenge stays for its other members, whose ranks close
  // up at the next load because ranks are computed rather than stored.
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM challenge_members WHERE user_id = ?", {userId});
  });
  table.Add("RPC_ID_CHALLENGE_LIST", List);
  table.Add("RPC_ID_CHALLENGE_GET", Get);
  table.Add("RPC_ID_CHALLENGES_GET_TEMPLATES", Templates);
  table.Add("RPC_ID_CHALLENGE_CLAIM", Claim);
  table.Add("RPC_CHALLENGE_CREATE", Create);
  table.Add("RPC_CHALLENGE_INVITE", Invite);
  table.Add("RPC_CHALLENGE_SUBMIT_SCORE", SubmitScore);
  table.Add("RPC_CHALLENGE_SET_END_TIME", SetEndTime, true);
  table.AddDefaultCatalogue("challenges", kDefaultChallenges);
  // Walks through each template's tiers and hands their rewards to the shared check, with a path
  // beginning like templates.race_points so that a report can point at the place.
  table.AddCatalogueCheck("challenges", [](const json& catalogue) {
    if (const json& templates = Json::Member(catalogue, "templates"); templates.is_object())
      for (const auto& [id, definition] : templates.items()) {
        const json& tiers = Json::Member(definition, "reward_tiers");
        // The is_array test stands in the loop condition, so a template whose tiers are missing or
        // of another type is skipped without being indexed.
        for (std::size_t i = 0; tiers.is_array() && i < tiers.size(); ++i)
          CheckAvailableRewards(Json::Member(tiers[i], "available_rewards"),
                                FieldPath(FieldPath("templates." + id, "reward_tiers"), i) + ".available_rewards");
      }
  });
}

}  // namespace Server::MetaGame
