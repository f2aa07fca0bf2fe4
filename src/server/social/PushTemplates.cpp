#include "server/social/PushTemplates.hpp"

#include <map>
#include <optional>
#include <vector>

#include "platform/net/JsonRead.hpp"
#include "server/social/PushRegistrations.hpp"

namespace Server::Push {

namespace Json = Platform::Net::Json;
using nlohmann::json;

const char* const kDefaultPushTemplates = R"({"pushes": [
  {"subject": "challenge_invite", "challenge": true,
   "title": "Challenge Invite", "bodies": ["{sender} has challenged you to {challenge}"]},
  {"subject": "challenge_score", "challenge": true,
   "title": "{sender} just beat your score!", "bodies": ["You're now in rank {rank}"]},
  {"subject": "challenge_test", "title": "Test Push", "bodies": ["Test push notification body."]},
  {"subject": "PARTY_REQUEST", "code": "3", "title": "{sender} ", "bodies": ["{sender}"]},
  {"subject": "PARTY_REQUEST", "code": "3", "title": "FRIENDRACINGTITLE", "bodies": ["{sender}"]}
]})";

namespace {

constexpr std::size_t kMaxContentBytes = 4096;

PushRefusal NotTheGames() { return PushRefusal{"INVALID_ARGUMENT", "The push is not one the game sends."}; }

// A template's literal pieces around its "{name}" holes.
std::vector<std::string> Pieces(const std::string& pattern) {
  std::vector<std::string> pieces{std::string()};
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      pieces.back() += pattern[i];
      continue;
    }
    pieces.emplace_back();
    i = close;
  }
  return pieces;
}

// Whether the text reads as the template with anything in its holes.
bool Fits(const std::string& pattern, const std::string& text) {
  const std::vector<std::string> pieces = Pieces(pattern);
  if (pieces.size() == 1) return text == pieces.front();
  const std::string& first = pieces.front();
  const std::string& last = pieces.back();
  if (text.size() < first.size() + last.size() || text.compare(0, first.size(), first) != 0 ||
      text.compare(text.size() - last.size(), last.size(), last) != 0)
    return false;
  std::size_t at = first.size();
  const std::size_t end = text.size() - last.size();
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    const std::size_t found = text.find(pieces[i], at);
    if (found == std::string::npos || found + pieces[i].size() > end) return false;
    at = found + pieces[i].size();
  }
  return true;
}

// One pass, so a name that reads like a hole stays as it is.
std::string Filled(const std::string& pattern, const std::map<std::string, std::string>& values) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    auto value = close == std::string::npos ? values.end() : values.find(pattern.substr(i + 1, close - i - 1));
    if (value == values.end()) {
      text += pattern[i];
      continue;
    }
    text += value->second;
    i = close;
  }
  return text;
}

// The kind's code as its data carries it: a decimal number's text, or none for the kinds
// that have no code.
std::string CodeOf(const json& kind) {
  const json& code = Json::Member(kind, "code");
  if (code.is_string()) return code.get<std::string>();
  if (code.is_number_integer()) return std::to_string(code.get<std::int64_t>());
  return {};
}

std::string EnglishText(const json& templates, const char* key) {
  if (!templates.is_object() || !templates.contains("en")) return {};
  return Json::String(templates["en"], key);
}

// The name the game shows for a player, as their public profile has it: the account's display
// name, else their gamer tag without its number.
std::string DisplayNameOf(Database& db, const std::string& userId) {
  std::string name, tag;
  db.Query("SELECT u.display_name, COALESCE(p.gamer_tag, '') FROM users u LEFT JOIN profiles p ON p.user_id = u.id"
           " WHERE u.id = ?",
           {userId}, [&](const Row& row) {
             name = row.Text(0);
             tag = row.Text(1);
           });
  return name.empty() ? tag.substr(0, tag.rfind('#')) : name;
}

// The receiver's place in the challenge as its list ranks it (0 before their first score):
// by score in the challenge's direction, then subscore, then who got there first.
std::int64_t RankOf(Database& db, const std::string& challengeId, const std::string& userId) {
  return db
      .QueryInt(
          "SELECT CASE WHEN t.num_scores = 0 THEN 0 ELSE 1 + (SELECT COUNT(*) FROM challenge_members o"
          " WHERE o.challenge_id = t.challenge_id AND o.user_id != t.user_id AND o.num_scores > 0 AND"
          " (CASE WHEN c.ascending != 0 THEN (o.score < t.score OR (o.score = t.score AND (o.subscore < t.subscore"
          "   OR (o.subscore = t.subscore AND o.update_time < t.update_time))))"
          "  ELSE (o.score > t.score OR (o.score = t.score AND (o.subscore > t.subscore"
          "   OR (o.subscore = t.subscore AND o.update_time < t.update_time)))) END)) END"
          " FROM challenge_members t JOIN challenges c ON c.id = t.challenge_id"
          " WHERE t.challenge_id = ? AND t.user_id = ?",
          {challengeId, userId})
      .value_or(0);
}

// The challenge a challenge push is about: one both players are in, or none.
std::optional<std::string> SharedChallengeName(Database& db, const std::string& challengeId, const std::string& a,
                                               const std::string& b) {
  return db.QueryText(
      "SELECT c.name FROM challenges c JOIN challenge_members x ON x.challenge_id = c.id"
      " JOIN challenge_members y ON y.challenge_id = c.id WHERE c.id = ? AND x.user_id = ? AND y.user_id = ?",
      {challengeId, a, b});
}

}  // namespace

ComposedPush Compose(ServerContext& server, const std::string& senderId, const std::string& receiverId,
                     const json& templates, const json& data) {
  if (!data.is_object()) throw NotTheGames();
  const std::string subject = Json::String(data, "subject");
  const std::string code = Json::String(data, "code");
  const json& pushes = Json::Member(server.Config("push_templates"), "pushes");
  if (!pushes.is_array()) throw NotTheGames();

  // The kinds of this subject and code; of those, the one whose title the sender's reads as.
  const std::string title = EnglishText(templates, "title");
  const json* chosen = nullptr;
  for (const json& kind : pushes) {
    if (!kind.is_object() || Json::String(kind, "subject") != subject || CodeOf(kind) != code) continue;
    if (!chosen) chosen = &kind;
    if (Fits(Json::String(kind, "title"), title)) {
      chosen = &kind;
      break;
    }
  }
  if (subject.empty() || !chosen) throw NotTheGames();

  Database& db = server.Db();
  std::map<std::string, std::string> values{{"sender", DisplayNameOf(db, senderId)}};
  json outData{{"subject", subject}};
  if (Json::Bool(*chosen, "challenge")) {
    const json payload = json::parse(Json::String(data, "payload"), nullptr, false);
    const std::string challengeId = payload.is_object() ? Json::String(payload, "ChallengeInstanceId") : std::string();
    auto name = challengeId.empty() ? std::nullopt : SharedChallengeName(db, challengeId, senderId, receiverId);
    if (!name) throw PushRefusal{"INVALID_ARGUMENT", "The challenge is not one both players are in."};
    values["challenge"] = *name;
    values["rank"] = std::to_string(RankOf(db, challengeId, receiverId));
    outData["payload"] = json{{"ChallengeInstanceId", challengeId}}.dump();
  } else if (!code.empty()) {
    // A message between players: its content is the receiving game's to read, and only read.
    const std::string content = Json::String(data, "content");
    const json parsed = json::parse(content, nullptr, false);
    if (content.size() > kMaxContentBytes || !parsed.is_object()) throw NotTheGames();
    outData["code"] = code;
    outData["content"] = content;
  } else {
    outData["payload"] = "{}";
  }

  // The body the sender's reads as, else the kind's first.
  const json& bodies = Json::Member(*chosen, "bodies");
  std::string body;
  if (bodies.is_array() && !bodies.empty() && bodies.front().is_string()) body = bodies.front().get<std::string>();
  const std::string sentBody = EnglishText(templates, "body");
  for (const json& candidate : bodies)
    if (candidate.is_string() && Fits(candidate.get<std::string>(), sentBody)) {
      body = candidate.get<std::string>();
      break;
    }
  ComposedPush push;
  push.templates = json{{"en",
                         {{"title", Filled(Json::String(*chosen, "title"), values)},
                          {"body", Filled(body, values)},
                          {"data", {{"language", "en"}}}}}};
  push.data = std::move(outData);
  return push;
}

}  // namespace Server::Push
