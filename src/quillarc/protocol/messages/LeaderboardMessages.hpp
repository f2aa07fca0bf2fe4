#pragma once
// Leaderboard registration messages; offered by the procedure client, sent by no feature.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class IRegisterLeaderboard : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual bool Quillarc() const = 0;
  virtual const std::optional<std::string>& LeaderboardId() const = 0;
  virtual bool Authoritative() const = 0;
  virtual const std::optional<std::string>& SortOrder() const = 0;
  virtual const std::optional<std::string>& ScoreOperator() const = 0;
  virtual const std::optional<std::string>& ResetSchedule() const = 0;
  virtual const std::optional<std::string>& Metadata() const = 0;
  virtual bool EnableRanks() const = 0;
};

class RegisterLeaderboard final : public Wire::Message<RegisterLeaderboard, IRegisterLeaderboard> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }
  const std::optional<std::string>& LeaderboardId() const override { return m_leaderboardId; }
  void SetLeaderboardId(std::optional<std::string> value) { m_leaderboardId = std::move(value); }
  bool Authoritative() const override { return m_authoritative; }
  void SetAuthoritative(bool value) { m_authoritative = value; }
  const std::optional<std::string>& SortOrder() const override { return m_sortOrder; }
  void SetSortOrder(std::optional<std::string> value) { m_sortOrder = std::move(value); }
  const std::optional<std::string>& ScoreOperator() const override { return m_scoreOperator; }
  void SetScoreOperator(std::optional<std::string> value) { m_scoreOperator = std::move(value); }
  const std::optional<std::string>& ResetSchedule() const override { return m_resetSchedule; }
  void SetResetSchedule(std::optional<std::string> value) { m_resetSchedule = std::move(value); }
  const std::optional<std::string>& Metadata() const override { return m_metadata; }
  void SetMetadata(std::optional<std::string> value) { m_metadata = std::move(value); }
  bool EnableRanks() const override { return m_enableRanks; }
  void SetEnableRanks(bool value) { m_enableRanks = value; }

  static const Wire::Fields<RegisterLeaderboard> WireFields;

 private:
  std::optional<std::string> m_userId;
  bool m_quillarc{};
  std::optional<std::string> m_leaderboardId;
  bool m_authoritative{};
  std::optional<std::string> m_sortOrder;
  std::optional<std::string> m_scoreOperator;
  std::optional<std::string> m_resetSchedule;
  std::optional<std::string> m_metadata;
  bool m_enableRanks{};
};

class IDeleteLeaderboard : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual bool Quillarc() const = 0;
  virtual const std::optional<std::string>& LeaderboardId() const = 0;
};

class DeleteLeaderboard final : public Wire::Message<DeleteLeaderboard, IDeleteLeaderboard> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }
  const std::optional<std::string>& LeaderboardId() const override { return m_leaderboardId; }
  void SetLeaderboardId(std::optional<std::string> value) { m_leaderboardId = std::move(value); }

  static const Wire::Fields<DeleteLeaderboard> WireFields;

 private:
  std::optional<std::string> m_userId;
  bool m_quillarc{};
  std::optional<std::string> m_leaderboardId;
};

class ILeaderboardRecord : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual bool Quillarc() const = 0;
  virtual const std::optional<std::string>& LeaderboardId() const = 0;
  virtual const std::optional<std::string>& TargetOwner() const = 0;
  virtual const std::optional<std::string>& TargetUsername() const = 0;
  virtual std::int64_t Score() const = 0;
  virtual std::int64_t Subscore() const = 0;
  virtual const std::optional<std::string>& Metadata() const = 0;
};

class LeaderboardRecord final : public Wire::Message<LeaderboardRecord, ILeaderboardRecord> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }
  const std::optional<std::string>& LeaderboardId() const override { return m_leaderboardId; }
  void SetLeaderboardId(std::optional<std::string> value) { m_leaderboardId = std::move(value); }
  const std::optional<std::string>& TargetOwner() const override { return m_targetOwner; }
  void SetTargetOwner(std::optional<std::string> value) { m_targetOwner = std::move(value); }
  const std::optional<std::string>& TargetUsername() const override { return m_targetUsername; }
  void SetTargetUsername(std::optional<std::string> value) { m_targetUsername = std::move(value); }
  const std::optional<std::string>& ScoreDecoded() const { return m_scoreDecoded; }
  void SetScoreDecoded(std::optional<std::string> value) { m_scoreDecoded = std::move(value); }
  const std::optional<std::string>& SubscoreDecoded() const { return m_subscoreDecoded; }
  void SetSubscoreDecoded(std::optional<std::string> value) { m_subscoreDecoded = std::move(value); }
  const std::optional<std::string>& Metadata() const override { return m_metadata; }
  void SetMetadata(std::optional<std::string> value) { m_metadata = std::move(value); }

  std::int64_t Score() const override { return Wire::ParseInt64View(m_scoreDecoded); }
  std::int64_t Subscore() const override { return Wire::ParseInt64View(m_subscoreDecoded); }

  static const Wire::Fields<LeaderboardRecord> WireFields;

 private:
  std::optional<std::string> m_userId;
  bool m_quillarc{};
  std::optional<std::string> m_leaderboardId;
  std::optional<std::string> m_targetOwner;
  std::optional<std::string> m_targetUsername;
  std::optional<std::string> m_scoreDecoded;
  std::optional<std::string> m_subscoreDecoded;
  std::optional<std::string> m_metadata;
};

}  // namespace Quillarc
