#pragma once
// How the parties this player creates are made, and how long invites live.

#include <cstdint>

namespace Tessarine::Party {

struct PartySystemConfig {
  std::int32_t _maxMemberCount = 3;
  bool _isInviteOnly = false;
  float _inviteTimeout = 20.0f;
  float _joinRequestTimeout = 20.0f;

  std::int32_t GetMaxMemberCount() const { return _maxMemberCount; }
  bool IsInviteOnly() const { return _isInviteOnly; }
  float GetInviteTimeout() const { return _inviteTimeout; }
  float GetJoinRequestTimeout() const { return _joinRequestTimeout; }
};

}  // namespace Tessarine::Party
