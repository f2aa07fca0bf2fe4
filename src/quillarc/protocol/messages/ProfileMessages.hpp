#pragma once
// Profile procedures: public profiles of several players, the signed-in player's private
// profile and its partial update (fields left absent are not written, so the server changes
// only what is set), and random gamer-tag suggestions.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IProfileGame : public IWireMessage {
 public:
  virtual const std::optional<std::string>& GameId() const = 0;
  virtual std::int32_t Sessions() const = 0;
  virtual std::int64_t TimePlayed() const = 0;
  virtual std::int64_t LastPlayed() const = 0;
};

class ProfileGame final : public Wire::Message<ProfileGame, IProfileGame> {
 public:
  const std::optional<std::string>& GameId() const override { return m_gameId; }
  void SetGameId(std::optional<std::string> value) { m_gameId = std::move(value); }
  std::int32_t Sessions() const override { return m_sessions; }
  void SetSessions(std::int32_t value) { m_sessions = value; }
  const std::optional<std::string>& TimePlayedDecoded() const { return m_timePlayedDecoded; }
  void SetTimePlayedDecoded(std::optional<std::string> value) { m_timePlayedDecoded = std::move(value); }
  const std::optional<std::string>& LastPlayedDecoded() const { return m_lastPlayedDecoded; }
  void SetLastPlayedDecoded(std::optional<std::string> value) { m_lastPlayedDecoded = std::move(value); }

  std::int64_t TimePlayed() const override { return Wire::ParseInt64View(m_timePlayedDecoded); }
  std::int64_t LastPlayed() const override { return Wire::ParseInt64View(m_lastPlayedDecoded); }

  static const Wire::Fields<ProfileGame> WireFields;

 private:
  std::optional<std::string> m_gameId;
  std::int32_t m_sessions{};
  std::optional<std::string> m_timePlayedDecoded;
  std::optional<std::string> m_lastPlayedDecoded;
};

class IPublicProfile : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& NakamaUserId() const = 0;
  virtual const std::optional<std::string>& DisplayName() const = 0;
  virtual const std::optional<std::string>& GamerTag() const = 0;
  virtual const std::optional<std::string>& AvatarId() const = 0;
  virtual const std::optional<std::string>& Tier() const = 0;
  virtual Wire::ListView<IProfileGame> InstalledGames() const = 0;
  virtual std::int64_t CreationTimestamp() const = 0;
};

class PublicProfile final : public Wire::Message<PublicProfile, IPublicProfile> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& NakamaUserId() const override { return m_nakamaUserId; }
  void SetNakamaUserId(std::optional<std::string> value) { m_nakamaUserId = std::move(value); }
  const std::optional<std::string>& DisplayName() const override { return m_displayName; }
  void SetDisplayName(std::optional<std::string> value) { m_displayName = std::move(value); }
  const std::optional<std::string>& GamerTag() const override { return m_gamerTag; }
  void SetGamerTag(std::optional<std::string> value) { m_gamerTag = std::move(value); }
  const std::optional<std::string>& AvatarId() const override { return m_avatarId; }
  void SetAvatarId(std::optional<std::string> value) { m_avatarId = std::move(value); }
  const std::optional<std::string>& Tier() const override { return m_tier; }
  void SetTier(std::optional<std::string> value) { m_tier = std::move(value); }
  const std::optional<std::vector<::Quillarc::ProfileGame>>& InstalledGamesDecoded() const {
    return m_installedGamesDecoded;
  }
  void SetInstalledGamesDecoded(std::optional<std::vector<::Quillarc::ProfileGame>> value) {
    m_installedGamesDecoded = std::move(value);
  }
  const std::optional<std::string>& CreationTimestampDecoded() const { return m_creationTimestampDecoded; }
  void SetCreationTimestampDecoded(std::optional<std::string> value) {
    m_creationTimestampDecoded = std::move(value);
  }

  Wire::ListView<IProfileGame> InstalledGames() const override {
    return Wire::ListOf<IProfileGame>(m_installedGamesDecoded);
  }
  std::int64_t CreationTimestamp() const override { return Wire::ParseInt64View(m_creationTimestampDecoded); }

  static const Wire::Fields<PublicProfile> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_nakamaUserId;
  std::optional<std::string> m_displayName;
  std::optional<std::string> m_gamerTag;
  std::optional<std::string> m_avatarId;
  std::optional<std::string> m_tier;
  std::optional<std::vector<::Quillarc::ProfileGame>> m_installedGamesDecoded;
  std::optional<std::string> m_creationTimestampDecoded;
};

class IPrivateProfile : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& NakamaUserId() const = 0;
  virtual const std::optional<std::string>& Email() const = 0;
  virtual bool Subscribed() const = 0;
  virtual bool Registered() const = 0;
};

class PrivateProfile final : public Wire::Message<PrivateProfile, IPrivateProfile> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& NakamaUserId() const override { return m_nakamaUserId; }
  void SetNakamaUserId(std::optional<std::string> value) { m_nakamaUserId = std::move(value); }
  const std::optional<std::string>& Email() const override { return m_email; }
  void SetEmail(std::optional<std::string> value) { m_email = std::move(value); }
  bool Subscribed() const override { return m_subscribed; }
  void SetSubscribed(bool value) { m_subscribed = value; }
  bool Registered() const override { return m_registered; }
  void SetRegistered(bool value) { m_registered = value; }

  static const Wire::Fields<PrivateProfile> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_nakamaUserId;
  std::optional<std::string> m_email;
  bool m_subscribed{};
  bool m_registered{};
};

class IGetPublicProfilesRequest : public IWireMessage {
 public:
  virtual std::span<const std::string> UserIds() const = 0;
};

class GetPublicProfilesRequest final
    : public Wire::Message<GetPublicProfilesRequest, IGetPublicProfilesRequest> {
 public:
  const std::optional<std::vector<std::string>>& UserIdsDecoded() const { return m_userIdsDecoded; }
  void SetUserIdsDecoded(std::optional<std::vector<std::string>> value) {
    m_userIdsDecoded = std::move(value);
  }

  std::span<const std::string> UserIds() const override { return Wire::ViewOf(m_userIdsDecoded); }

  static const Wire::Fields<GetPublicProfilesRequest> WireFields;

 private:
  std::optional<std::vector<std::string>> m_userIdsDecoded;
};

class IGetPublicProfilesResponse : public IWireMessage {
 public:
  virtual Wire::ListView<IPublicProfile> Profiles() const = 0;
  virtual std::span<const std::string> NotFound() const = 0;
};

class GetPublicProfilesResponse final
    : public Wire::Message<GetPublicProfilesResponse, IGetPublicProfilesResponse> {
 public:
  const std::optional<std::vector<::Quillarc::PublicProfile>>& ProfilesDecoded() const {
    return m_profilesDecoded;
  }
  void SetProfilesDecoded(std::optional<std::vector<::Quillarc::PublicProfile>> value) {
    m_profilesDecoded = std::move(value);
  }
  const std::optional<std::vector<std::string>>& NotFoundDecoded() const { return m_notFoundDecoded; }
  void SetNotFoundDecoded(std::optional<std::vector<std::string>> value) {
    m_notFoundDecoded = std::move(value);
  }

  Wire::ListView<IPublicProfile> Profiles() const override {
    return Wire::ListOf<IPublicProfile>(m_profilesDecoded);
  }
  std::span<const std::string> NotFound() const override { return Wire::ViewOf(m_notFoundDecoded); }

  static const Wire::Fields<GetPublicProfilesResponse> WireFields;

 private:
  std::optional<std::vector<::Quillarc::PublicProfile>> m_profilesDecoded;
  std::optional<std::vector<std::string>> m_notFoundDecoded;
};

class IGetPrivateProfileRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
};

class GetPrivateProfileRequest final
    : public Wire::Message<GetPrivateProfileRequest, IGetPrivateProfileRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }

  static const Wire::Fields<GetPrivateProfileRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
};

class IGetPrivateProfileResponse : public IWireMessage {
 public:
  virtual const IPrivateProfile* Profile() const = 0;
};

class GetPrivateProfileResponse final
    : public Wire::Message<GetPrivateProfileResponse, IGetPrivateProfileResponse> {
 public:
  const std::optional<::Quillarc::PrivateProfile>& ProfileDecoded() const { return m_profileDecoded; }
  void SetProfileDecoded(std::optional<::Quillarc::PrivateProfile> value) {
    m_profileDecoded = std::move(value);
  }

  const IPrivateProfile* Profile() const override {
    return Wire::NestedOf<IPrivateProfile>(m_profileDecoded);
  }

  static const Wire::Fields<GetPrivateProfileResponse> WireFields;

 private:
  std::optional<::Quillarc::PrivateProfile> m_profileDecoded;
};

class IUpdatePrivateProfileRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& GamerTag() const = 0;
  virtual const std::optional<std::string>& AvatarId() const = 0;
  virtual std::span<const std::string> InstalledGames() const = 0;
};

class UpdatePrivateProfileRequest final
    : public Wire::Message<UpdatePrivateProfileRequest, IUpdatePrivateProfileRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& GamerTag() const override { return m_gamerTag; }
  void SetGamerTag(std::optional<std::string> value) { m_gamerTag = std::move(value); }
  const std::optional<std::string>& AvatarId() const override { return m_avatarId; }
  void SetAvatarId(std::optional<std::string> value) { m_avatarId = std::move(value); }
  const std::optional<std::vector<std::string>>& InstalledGamesDecoded() const {
    return m_installedGamesDecoded;
  }
  void SetInstalledGamesDecoded(std::optional<std::vector<std::string>> value) {
    m_installedGamesDecoded = std::move(value);
  }

  std::span<const std::string> InstalledGames() const override {
    return Wire::ViewOf(m_installedGamesDecoded);
  }

  static const Wire::Fields<UpdatePrivateProfileRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_gamerTag;
  std::optional<std::string> m_avatarId;
  std::optional<std::vector<std::string>> m_installedGamesDecoded;
};

class IUpdatePrivateProfileResponse : public IWireMessage {
 public:
  virtual const IPublicProfile* PublicProfile() const = 0;
  virtual const IPrivateProfile* Profile() const = 0;
};

class UpdatePrivateProfileResponse final
    : public Wire::Message<UpdatePrivateProfileResponse, IUpdatePrivateProfileResponse> {
 public:
  const std::optional<::Quillarc::PublicProfile>& PublicProfileDecoded() const {
    return m_publicProfileDecoded;
  }
  void SetPublicProfileDecoded(std::optional<::Quillarc::PublicProfile> value) {
    m_publicProfileDecoded = std::move(value);
  }
  const std::optional<::Quillarc::PrivateProfile>& ProfileDecoded() const { return m_profileDecoded; }
  void SetProfileDecoded(std::optional<::Quillarc::PrivateProfile> value) {
    m_profileDecoded = std::move(value);
  }

  const IPublicProfile* PublicProfile() const override {
    return Wire::NestedOf<IPublicProfile>(m_publicProfileDecoded);
  }
  const IPrivateProfile* Profile() const override {
    return Wire::NestedOf<IPrivateProfile>(m_profileDecoded);
  }

  static const Wire::Fields<UpdatePrivateProfileResponse> WireFields;

 private:
  std::optional<::Quillarc::PublicProfile> m_publicProfileDecoded;
  std::optional<::Quillarc::PrivateProfile> m_profileDecoded;
};

class IGenerateRandomGamerTagRequest : public IWireMessage {
 public:
  virtual std::int32_t Count() const = 0;
};

class GenerateRandomGamerTagRequest final
    : public Wire::Message<GenerateRandomGamerTagRequest, IGenerateRandomGamerTagRequest> {
 public:
  std::int32_t Count() const override { return m_count; }
  void SetCount(std::int32_t value) { m_count = value; }

  static const Wire::Fields<GenerateRandomGamerTagRequest> WireFields;

 private:
  std::int32_t m_count{};
};

class IGenerateRandomGamerTagResponse : public IWireMessage {
 public:
  virtual std::span<const std::string> Gamertags() const = 0;
};

class GenerateRandomGamerTagResponse final
    : public Wire::Message<GenerateRandomGamerTagResponse, IGenerateRandomGamerTagResponse> {
 public:
  const std::optional<std::vector<std::string>>& GamertagsDecoded() const { return m_gamertagsDecoded; }
  void SetGamertagsDecoded(std::optional<std::vector<std::string>> value) {
    m_gamertagsDecoded = std::move(value);
  }

  std::span<const std::string> Gamertags() const override { return Wire::ViewOf(m_gamertagsDecoded); }

  static const Wire::Fields<GenerateRandomGamerTagResponse> WireFields;

 private:
  std::optional<std::vector<std::string>> m_gamertagsDecoded;
};

}  // namespace Quillarc
