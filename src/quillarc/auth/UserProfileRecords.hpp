#pragma once
// The provider-neutral profile records the profile system answers with.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/economy/TierType.hpp"

namespace Quillarc::Framework::Services::UserProfile {

struct ProfileGame {
  std::string GameId;
  std::int32_t Sessions = 0;
  std::int64_t TimePlayed = 0;
  std::int64_t LastPlayed = 0;
};

class UserPublicProfile {
 public:
  UserPublicProfile(std::string userId, std::string backendId, std::string internalDisplayName, std::string gamerTag,
                    std::string avatarId, Tiers::TierType tier, std::vector<ProfileGame> installedGames,
                    std::int64_t creationTimestamp)
      : m_userId(std::move(userId)),
        m_backendId(std::move(backendId)),
        m_internalDisplayName(std::move(internalDisplayName)),
        m_gamerTag(std::move(gamerTag)),
        m_avatarId(std::move(avatarId)),
        m_tier(tier),
        m_installedGames(std::move(installedGames)),
        m_creationTimestamp(creationTimestamp) {}

  const std::string& UserId() const noexcept { return m_userId; }
  const std::string& BackendId() const noexcept { return m_backendId; }
  const std::string& InternalDisplayName() const noexcept { return m_internalDisplayName; }
  const std::string& DisplayName() const noexcept { return m_internalDisplayName; }
  const std::string& GamerTag() const noexcept { return m_gamerTag; }
  const std::string& AvatarId() const noexcept { return m_avatarId; }
  Tiers::TierType Tier() const noexcept { return m_tier; }
  const std::vector<ProfileGame>& InstalledGames() const noexcept { return m_installedGames; }
  std::int64_t CreationTimestamp() const noexcept { return m_creationTimestamp; }

 private:
  std::string m_userId;
  std::string m_backendId;
  std::string m_internalDisplayName;
  std::string m_gamerTag;
  std::string m_avatarId;
  Tiers::TierType m_tier;
  std::vector<ProfileGame> m_installedGames;
  std::int64_t m_creationTimestamp;
};

struct PublicProfilesResult {
  std::optional<std::vector<UserPublicProfile>> Profiles;
  std::vector<std::string> NotFound;
};

struct UpdateUserProfileResult {
  std::optional<UserPublicProfile> Public;
};

struct GenerateRandomGamerTagsResult {
  std::vector<std::string> GamerTags;
};

}  // namespace Quillarc::Framework::Services::UserProfile
