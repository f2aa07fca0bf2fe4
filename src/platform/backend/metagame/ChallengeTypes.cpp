/*
 * Reads challenges, their scores and templates from JSON and writes the request bodies for
 * creating, inviting and submitting. NetJson supplies the plain fields, and Json from JsonMaps.hpp
 * the optional records, lists and text maps. Nested records go through the converters here, so a
 * change to one reaches each record that contains it.
 */
#include "platform/backend/metagame/ChallengeTypes.hpp"

#include "platform/backend/metagame/JsonMaps.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame {

using nlohmann::json;
namespace NetJson = Net::Json;

// Used for the tiers of both Challenge and ChallengeTemplate.
void from_json(const json& j, ChallengeRewardTier& v) {
  v.rank_min = NetJson::Int(j, "rank_min");
  v.rank_max = NetJson::Int(j, "rank_max");
  // No fallback is given, so a tier without rewards stays distinct from one whose rewards are
  // empty.
  v.available_rewards = Json::Optional<AvailableRewards>(j, "available_rewards");
}

void from_json(const json& j, ChallengeScore& v) {
  v.id = NetJson::String(j, "id");
  v.username = NetJson::String(j, "username");
  v.display_name = NetJson::String(j, "display_name");
  v.avatar_url = NetJson::String(j, "avatar_url");
  v.create_time_sec = NetJson::Int(j, "create_time_sec");
  v.update_time_sec = NetJson::Int(j, "update_time_sec");
  v.rank = NetJson::Int(j, "rank");
  v.score = NetJson::Int(j, "score");
  v.subscore = NetJson::Int(j, "subscore");
  v.num_scores = NetJson::Int(j, "num_scores");
  // A score's metadata is read as a single text, whereas the metadata of a Challenge is read as a
  // text map.
  v.metadata = NetJson::Text(j, "metadata");
  v.state = NetJson::String(j, "state");
}

void from_json(const json& j, Challenge& v) {
  v.id = NetJson::String(j, "id");
  v.name = NetJson::String(j, "name");
  v.description = NetJson::String(j, "description");
  v.category = NetJson::String(j, "category");
  v.ascending = NetJson::Bool(j, "ascending");
  // The trailing underscore is needed because operator is a C++ keyword; the JSON key has none.
  v.operator_ = NetJson::String(j, "operator");
  v.start_time_sec = NetJson::Int(j, "start_time_sec");
  v.end_time_sec = NetJson::Int(j, "end_time_sec");
  v.claim_time_sec = NetJson::Int(j, "claim_time_sec");
  v.current_time_sec = NetJson::Int(j, "current_time_sec");
  v.size = NetJson::Int(j, "size");
  v.max_size = NetJson::Int(j, "max_size");
  v.max_num_score = NetJson::Int(j, "max_num_score");
  v.is_active = NetJson::Bool(j, "is_active");
  v.can_claim = NetJson::Bool(j, "can_claim");
  v.open = NetJson::Bool(j, "open");
  v.owner_id = NetJson::String(j, "owner_id");
  v.state = NetJson::String(j, "state");
  // A missing list becomes an empty vector, so callers can loop over tiers and scores without
  // testing for presence.
  v.reward_tiers = Json::OptionalList<ChallengeRewardTier>(j, "reward_tiers").value_or(std::vector<ChallengeRewardTier>{});
  v.scores = Json::OptionalList<ChallengeScore>(j, "scores").value_or(std::vector<ChallengeScore>{});
  // Stays empty when there is no reward, so test it before use.
  v.reward = Json::Optional<Reward>(j, "reward");
  v.additional_properties = Json::TextMap(j, "additional_properties");
  v.metadata = Json::TextMap(j, "metadata");
}

// Serves both the players and the duration of a template, so the unit of the bounds depends on the
// field that holds them.
void from_json(const json& j, ChallengeRange& v) {
  v.min = NetJson::Int(j, "min");
  v.max = NetJson::Int(j, "max");
}

void from_json(const json& j, ChallengeTemplate& v) {
  v.reward_tiers = Json::OptionalList<ChallengeRewardTier>(j, "reward_tiers").value_or(std::vector<ChallengeRewardTier>{});
  // A missing range becomes a default ChallengeRange, which readers cannot tell from one sent with
  // the same bounds.
  v.players = Json::Optional<ChallengeRange>(j, "players").value_or(ChallengeRange{});
  v.duration = Json::Optional<ChallengeRange>(j, "duration").value_or(ChallengeRange{});
  v.start_delay_max = NetJson::Int(j, "start_delay_max");
  v.max_num_score = NetJson::Int(j, "max_num_score");
  v.ascending = NetJson::Bool(j, "ascending");
  v.operator_ = NetJson::String(j, "operator");
  v.additional_properties = Json::TextMap(j, "additional_properties");
}

// The numeric fields are sent as decimal strings, so a max_scores of 10 goes out as "10", while
// open is passed on unconverted. Every key is written even when its field is empty, so the request
// cannot express "not given".
void to_json(json& j, const ChallengeCreateRequest& v) {
  j = json{{"template_id", v.template_id},
           {"name", v.name},
           {"description", v.description},
           {"invitees", v.invitees},
           {"open", v.open},
           {"max_scores", std::to_string(v.max_scores)},
           {"start_delay_sec", std::to_string(v.start_delay_sec)},
           {"duration_sec", std::to_string(v.duration_sec)},
           {"max_participants", std::to_string(v.max_participants)},
           {"category", v.category},
           {"metadata", v.metadata}};
}

void to_json(json& j, const ChallengeInviteRequest& v) {
  j = json{{"challenge_id", v.challenge_id}, {"invitees", v.invitees}};
}

void to_json(json& j, const ChallengeSubmitScoreRequest& v) {
  // The score is text as well: 1500 is sent as "1500".
  j = json{{"challenge_id", v.challenge_id}, {"score", std::to_string(v.score)}, {"metadata", v.metadata}};
  // An unset subscore leaves the key out, but a set 0 is sent as "0", so the two remain different.
  // The conditional flag below follows the same rule, without the conversion to text.
  if (v.subscore) j["subscore"] = std::to_string(*v.subscore);
  if (v.conditional_metadata_update) j["conditional_metadata_update"] = *v.conditional_metadata_update;
}

}  // namespace Platform::MetaGame
