#pragma once
// The contents of the two challenge notifications of the real-time socket (code 101 an
// invitation, code 102 an opponent's new score) and the developer call that moves a
// challenge's end.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IChallengeInviteNotificationPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& FromUserId() const = 0;
  virtual const std::optional<std::string>& FromAvatarId() const = 0;
  virtual const std::optional<std::string>& FromDisplayName() const = 0;
  virtual const std::optional<std::string>& Challenge() const = 0;
};

class ChallengeInviteNotificationPayload final
    : public Wire::Message<ChallengeInviteNotificationPayload, IChallengeInviteNotificationPayload> {
 public:
  const std::optional<std::string>& FromUserId() const override { return m_fromUserId; }
  void SetFromUserId(std::optional<std::string> value) { m_fromUserId = std::move(value); }
  const std::optional<std::string>& FromAvatarId() const override { return m_fromAvatarId; }
  void SetFromAvatarId(std::optional<std::string> value) { m_fromAvatarId = std::move(value); }
  const std::optional<std::string>& FromDisplayName() const override { return m_fromDisplayName; }
  void SetFromDisplayName(std::optional<std::string> value) { m_fromDisplayName = std::move(value); }
  const std::optional<std::string>& Challenge() const override { return m_challenge; }
  void SetChallenge(std::optional<std::string> value) { m_challenge = std::move(value); }

  static const Wire::Fields<ChallengeInviteNotificationPayload> WireFields;

 private:
  std::optional<std::string> m_fromUserId;
  std::optional<std::string> m_fromAvatarId;
  std::optional<std::string> m_fromDisplayName;
  std::optional<std::string> m_challenge;
};

class IChallengeOpponentScorePostedPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& FromUserId() const = 0;
  virtual const std::optional<std::string>& FromAvatarId() const = 0;
  virtual const std::optional<std::string>& FromDisplayName() const = 0;
  virtual std::int64_t PreviousRank() const = 0;
  virtual std::int64_t CurrentRank() const = 0;
  virtual const std::optional<std::string>& Challenge() const = 0;
};

class ChallengeOpponentScorePostedPayload final
    : public Wire::Message<ChallengeOpponentScorePostedPayload, IChallengeOpponentScorePostedPayload> {
 public:
  const std::optional<std::string>& FromUserId() const override { return m_fromUserId; }
  void SetFromUserId(std::optional<std::string> value) { m_fromUserId = std::move(value); }
  const std::optional<std::string>& FromAvatarId() const override { return m_fromAvatarId; }
  void SetFromAvatarId(std::optional<std::string> value) { m_fromAvatarId = std::move(value); }
  const std::optional<std::string>& FromDisplayName() const override { return m_fromDisplayName; }
  void SetFromDisplayName(std::optional<std::string> value) { m_fromDisplayName = std::move(value); }
  const std::optional<std::string>& PreviousRankDecoded() const { return m_previousRankDecoded; }
  void SetPreviousRankDecoded(std::optional<std::string> value) { m_previousRankDecoded = std::move(value); }
  const std::optional<std::string>& CurrentRankDecoded() const { return m_currentRankDecoded; }
  void SetCurrentRankDecoded(std::optional<std::string> value) { m_currentRankDecoded = std::move(value); }
  const std::optional<std::string>& Challenge() const override { return m_challenge; }
  void SetChallenge(std::optional<std::string> value) { m_challenge = std::move(value); }

  std::int64_t PreviousRank() const override { return Wire::ParseInt64View(m_previousRankDecoded); }
  std::int64_t CurrentRank() const override { return Wire::ParseInt64View(m_currentRankDecoded); }

  static const Wire::Fields<ChallengeOpponentScorePostedPayload> WireFields;

 private:
  std::optional<std::string> m_fromUserId;
  std::optional<std::string> m_fromAvatarId;
  std::optional<std::string> m_fromDisplayName;
  std::optional<std::string> m_previousRankDecoded;
  std::optional<std::string> m_currentRankDecoded;
  std::optional<std::string> m_challenge;
};

class IChallengeSetEndTimeRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& GameName() const = 0;
  virtual const std::optional<std::string>& ChallengeId() const = 0;
  virtual std::int64_t EndTime() const = 0;
};

class ChallengeSetEndTimeRequest final
    : public Wire::Message<ChallengeSetEndTimeRequest, IChallengeSetEndTimeRequest> {
 public:
  const std::optional<std::string>& GameName() const override { return m_gameName; }
  void SetGameName(std::optional<std::string> value) { m_gameName = std::move(value); }
  const std::optional<std::string>& ChallengeId() const override { return m_challengeId; }
  void SetChallengeId(std::optional<std::string> value) { m_challengeId = std::move(value); }
  const std::optional<std::string>& EndTimeDecoded() const { return m_endTimeDecoded; }
  void SetEndTimeDecoded(std::optional<std::string> value) { m_endTimeDecoded = std::move(value); }

  std::int64_t EndTime() const override { return Wire::ParseInt64View(m_endTimeDecoded); }

  static const Wire::Fields<ChallengeSetEndTimeRequest> WireFields;

 private:
  std::optional<std::string> m_gameName;
  std::optional<std::string> m_challengeId;
  std::optional<std::string> m_endTimeDecoded;
};

}  // namespace Quillarc
