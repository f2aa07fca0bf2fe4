/*
 * Plain value records with defaults, and the free functions that nlohmann::json uses to convert
 * them. The direction is split: records that come from the back-end have from_json, while the
 * three requests have to_json, so no record here converts both ways. A Challenge holds its tiers
 * and scores by value, so a copy is independent of the one it came from. The converters are found
 * by argument-dependent lookup and must stay in the records' own namespace.
 */
#pragma once
// The meta-game challenges' records: a challenge with its participants' scores, a template
// challenges are made from, and the create, invite and score requests (the game sends those
// three through its own remote procedures, with these records as their JSON).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/metagame/RewardTypes.hpp"

namespace Platform::MetaGame {

struct ChallengeRewardTier {
  std::int64_t rank_min = 0;
  std::int64_t rank_max = 0;
  // Optional, so a tier without rewards stays distinct from one whose rewards record is merely
  // empty.
  std::optional<AvailableRewards> available_rewards;
};

struct ChallengeScore {
  std::string id;  // the participant's user id
  std::string username;
  std::string display_name;
  std::string avatar_url;
  std::int64_t create_time_sec = 0;
  std::int64_t update_time_sec = 0;
  std::int64_t rank = 0;
  std::int64_t score = 0;
  std::int64_t subscore = 0;
  std::int64_t num_scores = 0;
  std::string metadata;  // JSON text
  std::string state;
};

struct Challenge {
  std::string id;
  std::string name;
  std::string description;
  std::string category;
  bool ascending = false;
  // The trailing underscore is needed because operator is a C++ keyword; the JSON member has no
  // underscore.
  std::string operator_;  // "operator"
  std::int64_t start_time_sec = 0;
  std::int64_t end_time_sec = 0;
  std::int64_t claim_time_sec = 0;
  std::int64_t current_time_sec = 0;
  std::int64_t size = 0;
  std::int64_t max_size = 0;
  std::int64_t max_num_score = 0;
  bool is_active = false;
  bool can_claim = false;
  bool open = false;
  std::string owner_id;
  std::string state;
  std::vector<ChallengeRewardTier> reward_tiers;
  std::vector<ChallengeScore> scores;
  std::optional<Reward> reward;
  std::map<std::string, std::string> additional_properties;
  std::map<std::string, std::string> metadata;
};

struct ChallengeRange {
  std::int64_t min = 0;
  std::int64_t max = 0;
};

// The record carries no id. The id is the key of the map ChallengesSystem hands out, so whoever
// copies a template out must keep its key too.
struct ChallengeTemplate {
  std::vector<ChallengeRewardTier> reward_tiers;
  ChallengeRange players;
  ChallengeRange duration;
  std::int64_t start_delay_max = 0;
  std::int64_t max_num_score = 0;
  bool ascending = false;
  std::string operator_;
  std::map<std::string, std::string> additional_properties;
};

struct ChallengeCreateRequest {
  std::string template_id;
  std::string name;
  std::string description;
  std::vector<std::string> invitees;
  bool open = false;
  std::int64_t max_scores = 0;
  std::int64_t start_delay_sec = 0;
  std::int64_t duration_sec = 0;
  std::int64_t max_participants = 0;
  std::string category;
  std::map<std::string, std::string> metadata;
};

struct ChallengeInviteRequest {
  std::string challenge_id;
  std::vector<std::string> invitees;
};

struct ChallengeSubmitScoreRequest {
  std::string challenge_id;
  std::int64_t score = 0;
  // Optional because 0 is a valid value: a set 0 is sent, an unset subscore is not.
  std::optional<std::int64_t> subscore;
  std::string metadata;
  // Three states: unset, false and true. A plain bool would turn unset into false.
  std::optional<bool> conditional_metadata_update;
};

// answer.get<Challenge>() ends in these overloads. It default-constructs the record first and then
// fills it, so each type read this way needs a default constructor.
void from_json(const nlohmann::json& j, ChallengeRewardTier& v);
void from_json(const nlohmann::json& j, ChallengeScore& v);
void from_json(const nlohmann::json& j, Challenge& v);
void from_json(const nlohmann::json& j, ChallengeRange& v);
void from_json(const nlohmann::json& j, ChallengeTemplate& v);
// 64-bit numbers as decimal text; unset optional members left out.
void to_json(nlohmann::json& j, const ChallengeCreateRequest& v);
void to_json(nlohmann::json& j, const ChallengeInviteRequest& v);
void to_json(nlohmann::json& j, const ChallengeSubmitScoreRequest& v);

}  // namespace Platform::MetaGame
