/*
 * Holds profile data as value types that own their strings and lists, so a record stays valid
 * apart from whatever produced it. Read results are either plain structs or classes filled once by
 * their constructor. The update arguments work the other way round: they start empty, and each
 * setter stores a value and marks it as present, so a reader has to look at the flag before the
 * value.
 */
#pragma once
// The provider-neutral profile records the profile service and system answer with.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/tiers/TierType.hpp"

namespace Quillarc::Framework::Services::UserProfile {

// One of the maker's games in a profile; the numbers are the server's.
struct ProfileGame {
  std::string GameId;
  // The zero defaults keep a record with only its id filled in from holding indeterminate numbers.
  std::int32_t Sessions = 0;
  std::int64_t TimePlayed = 0;
  std::int64_t LastPlayed = 0;
};

// What any player may see of another.
class UserPublicProfile {
 public:
  // The first five parameters are all strings, so two swapped arguments still compile; check the
  // order at each call. The strings and the list are taken by value and moved, which lets a caller
  // hand over its own without a copy.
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
  // Gives the same string as InternalDisplayName(), not the gamer tag with its extension.
  const std::string& DisplayName() const noexcept { return m_internalDisplayName; }
  // The chosen name, "#" and a five-digit extension.
  const std::string& GamerTag() const noexcept { return m_gamerTag; }
  const std::string& AvatarId() const noexcept { return m_avatarId; }
  Tiers::TierType Tier() const noexcept { return m_tier; }
  const std::vector<ProfileGame>& InstalledGames() const noexcept { return m_installedGames; }
  // Unix seconds.
  std::int64_t CreationTimestamp() const noexcept { return m_creationTimestamp; }

 private:
  std::string m_userId;
  std::string m_backendId;
  std::string m_internalDisplayName;
  std::string m_gamerTag;
  std::string m_avatarId;
  // Has no default value; the constructor is what guarantees that a tier is set.
  Tiers::TierType m_tier;
  std::vector<ProfileGame> m_installedGames;
  std::int64_t m_creationTimestamp;
};

// What only the player sees.
struct UserPrivateProfile {
  // The texts are plain strings, so a missing e-mail can only show as an empty one here, unlike
  // the optional address of an identity.
  std::string UserId;
  std::string BackendId;
  std::string Email;
  bool Subscribed = false;
  bool Registered = false;
};

// Profiles can be none, which is distinct from a list that is present but empty; test it before
// reading.
struct PublicProfilesResult {
  std::optional<std::vector<UserPublicProfile>> Profiles;
  // The requested ids that have no profile.
  std::vector<std::string> NotFound;
};

// A partial update: a value is written only when its flag is set, and setting a value sets
// its flag.
class UpdateUserProfileArgs {
 public:
  // These flags are data members, and the methods that set them carry the suffix Value. Setting a
  // flag by hand marks the field for writing with whatever value is held, which is empty at first.
  bool SetGamerTag = false;
  bool SetAvatarId = false;
  bool SetSubState = false;
  bool SetInstalledGames = false;

  const std::string& GamerTag() const noexcept { return m_gamerTag; }
  // An empty text counts as a value too: after SetGamerTagValue("") the tag is empty and the flag
  // true, while an untouched tag is empty with the flag false.
  void SetGamerTagValue(std::string gamerTag) {
    m_gamerTag = std::move(gamerTag);
    SetGamerTag = true;
  }
  const std::string& AvatarId() const noexcept { return m_avatarId; }
  void SetAvatarIdValue(std::string avatarId) {
    m_avatarId = std::move(avatarId);
    SetAvatarId = true;
  }
  const std::string& SubState() const noexcept { return m_subState; }
  void SetSubStateValue(std::string subState) {
    m_subState = std::move(subState);
    SetSubState = true;
  }
  const std::vector<std::string>& InstalledGameIds() const noexcept { return m_installedGameIds; }
  // An empty list also raises the flag, so "no games" can be told from "games not given".
  void SetInstalledGameIdsValue(std::vector<std::string> ids) {
    m_installedGameIds = std::move(ids);
    SetInstalledGames = true;
  }

 private:
  std::string m_gamerTag;
  std::string m_avatarId;
  std::string m_subState;
  std::vector<std::string> m_installedGameIds;
};

// The two halves are independent optionals; one being present says nothing about the other.
struct UpdateUserProfileResult {
  std::optional<UserPublicProfile> Public;
  std::optional<UserPrivateProfile> Private;
};

class FindUserIdByGamerTagResult {
 public:
  // The parameters start with the user id while the members start with the gamer tag. Members are
  // initialised in the order of their declaration, and as each parameter is moved just once, the
  // difference does no harm.
  FindUserIdByGamerTagResult(std::string userId, std::string backendId, std::string gamerTag)
      : m_gamerTag(std::move(gamerTag)), m_userId(std::move(userId)), m_backendId(std::move(backendId)) {}

  const std::string& GamerTag() const noexcept { return m_gamerTag; }
  const std::string& UserId() const noexcept { return m_userId; }
  const std::string& BackendId() const noexcept { return m_backendId; }

 private:
  std::string m_gamerTag;
  std::string m_userId;
  std::string m_backendId;
};

struct GenerateRandomGamerTagsResult {
  std::vector<std::string> GamerTags;
};

// 202 to 299 are the server's verdicts on a gamer tag.
AERORIG_ENUM(UserProfileError, std::int32_t, (None, 0), (NotFound, 1), (Unauthorised, 2), (Unavailable, 3),
             (Cancelled, 4), (Network, 5), (InvalidArgument, 6), (Unsupported, 7), (Conflict, 8), (RateLimited, 9),
             (Timeout, 10), (GamerTagInvalidChars, 202), (GamerTagInvalidLength, 203), (GamerTagProfanity, 204),
             (GamerTagReserved, 205), (GamerTagInvalid, 299), (Unknown, 1000));

}  // namespace Quillarc::Framework::Services::UserProfile
