// The meta-game challenges' read and claim procedures: the player's challenges, one by id
// (participants only), the templates of the "challenges" catalogue, and the claim of a
// finished challenge's reward for the player's rank (once). Challenges are made by the
// game's own challenge procedures, into the tables kept here.

#include <algorithm>

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/ServerContext.hpp"
#include "server/metagame/Grants.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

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

json Parsed(const std::string& text, json fallback) {
  json value = json::parse(text, nullptr, false);
  return value.is_discarded() || value.type() != fallback.type() ? fallback : value;
}

// Best first: by score in the challenge's direction, then subscore, then who got there first.
std::vector<Member> Ranked(Database& db, const std::string& challengeId, bool ascending) {
  std::vector<Member> members;
  db.Query(
      "SELECT m.user_id, u.username, u.display_name, u.avatar_url, m.score, m.subscore, m.num_scores, m.metadata,"
      " m.state, m.create_time, m.update_time, m.claimed FROM challenge_members m JOIN users u ON u.id = m.user_id"
      " WHERE m.challenge_id = ?",
      {challengeId}, [&](const Row& row) {
        members.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4), row.Int(5), row.Int(6),
                           row.Text(7), row.Text(8), row.Int(9), row.Int(10), row.Int(11) != 0});
      });
  std::stable_sort(members.begin(), members.end(), [&](const Member& a, const Member& b) {
    if (a.numScores == 0 || b.numScores == 0) return a.numScores > b.numScores;
    if (a.score != b.score) return ascending ? a.score < b.score : a.score > b.score;
    if (a.subscore != b.subscore) return ascending ? a.subscore < b.subscore : a.subscore > b.subscore;
    return a.updateTime < b.updateTime;
  });
  return members;
}

struct Record {
  json row;  // the challenge's own columns
  std::vector<Member> members;
};

std::optional<Record> Load(Database& db, const std::string& challengeId) {
  std::optional<Record> record;
  db.Query(
      "SELECT id, name, description, category, owner_id, open, max_size, max_num_score, ascending, operator,"
      " start_time, end_time, reward_tiers, additional_properties, metadata FROM challenges WHERE id = ?",
      {challengeId}, [&](const Row& row) {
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
      });
  if (record) record->members = Ranked(db, challengeId, record->row["ascending"].get<bool>());
  return record;
}

const Member* Find(const Record& record, const std::string& userId) {
  for (const auto& member : record.members)
    if (member.userId == userId) return &member;
  return nullptr;
}

std::int64_t RankOf(const Record& record, const std::string& userId) {
  for (std::size_t i = 0; i < record.members.size(); ++i)
    if (record.members[i].userId == userId) return record.members[i].numScores > 0 ? static_cast<std::int64_t>(i) + 1 : 0;
  return 0;
}

const json* TierFor(const Record& record, std::int64_t rank) {
  if (rank <= 0) return nullptr;
  for (const auto& tier : record.row["reward_tiers"])
    if (rank >= Json::Int(tier, "rank_min") && rank <= Json::Int(tier, "rank_max")) return &tier;
  return nullptr;
}

json ChallengeJson(const Record& record, const std::string& userId, bool withScores) {
  const json& row = record.row;
  std::int64_t now = NowSeconds();
  std::int64_t start = row["start_time"].get<std::int64_t>();
  std::int64_t end = row["end_time"].get<std::int64_t>();
  const Member* self = Find(record, userId);
  bool ended = now >= end;
  bool canClaim = ended && self && !self->claimed && TierFor(record, RankOf(record, userId));
  json tiers = json::array();
  for (const auto& tier : row["reward_tiers"]) {
    json out{{"rank_min", std::to_string(Json::Int(tier, "rank_min"))}, {"rank_max", std::to_string(Json::Int(tier, "rank_max"))}};
    if (const auto& rewards = Json::Member(tier, "available_rewards"); rewards.is_object()) out["available_rewards"] = rewards;
    tiers.push_back(std::move(out));
  }
  json scores = json::array();
  if (withScores)
    for (std::size_t i = 0; i < record.members.size(); ++i) {
      const Member& member = record.members[i];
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
  std::string id = Json::String(payload, "challenge_id");
  auto record = id.empty() ? std::nullopt : Load(server.Db(), id);
  if (!record || !Find(*record, userId)) throw ApiError(Grpc::NotFound, "Challenge not found");
  return *record;
}

std::string List(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  std::vector<std::string> categories;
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
    auto record = Load(call.server.Db(), id);
    if (!record) continue;
    std::string category = record->row["category"].get<std::string>();
    if (!categories.empty() && std::find(categories.begin(), categories.end(), category) == categories.end()) continue;
    challenges.push_back(ChallengeJson(*record, call.session.userId, withScores));
  }
  return json{{"challenges", challenges}}.dump();
}

std::string Get(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  Record record = Participating(call.server, payload, call.session.userId);
  return ChallengeJson(record, call.session.userId, Json::Bool(payload, "with_scores")).dump();
}

std::string Templates(ProcedureCall& call, const std::string& text) {
  Payload(text);
  const json& templates = Json::Member(call.server.Config("challenges"), "templates");
  return json{{"templates", templates.is_object() ? templates : json::object()}}.dump();
}

std::string Claim(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  return db.Transaction([&] {
    Record record = Participating(call.server, payload, user);
    if (NowSeconds() < record.row["end_time"].get<std::int64_t>())
      throw ApiError(Grpc::FailedPrecondition, "Challenge has not ended");
    if (Find(record, user)->claimed) throw ApiError(Grpc::FailedPrecondition, "Challenge reward already claimed");
    const json* tier = TierFor(record, RankOf(record, user));
    if (!tier) throw ApiError(Grpc::FailedPrecondition, "No reward for this rank");
    json reward = GrantReward(call.server, user, RollReward(call.server, Json::Member(*tier, "available_rewards")));
    db.Execute("UPDATE challenge_members SET claimed = 1, update_time = ? WHERE challenge_id = ? AND user_id = ?",
               {NowSeconds(), record.row["id"].get<std::string>(), user});
    Record after = *Load(db, record.row["id"].get<std::string>());
    json answer = ChallengeJson(after, user, true);
    answer["reward"] = std::move(reward);
    return answer.dump();
  });
}

}  // namespace

void RegisterChallengeProcedures(ProcedureTable& table) {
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
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM challenge_members WHERE user_id = ?", {userId});
  });
  table.Add("RPC_ID_CHALLENGE_LIST", List);
  table.Add("RPC_ID_CHALLENGE_GET", Get);
  table.Add("RPC_ID_CHALLENGES_GET_TEMPLATES", Templates);
  table.Add("RPC_ID_CHALLENGE_CLAIM", Claim);
}

}  // namespace Server::MetaGame
