#pragma once
// Waits a moment and then until the network manager's new runner wrapper is ready; the
// session start itself is the manager's once this succeeds.

#include "game/net/MatchmakingJoinSessionOperationCancellable.hpp"
#include "platform/tasks/Task.hpp"

namespace SKV {

class JoinSessionAsync final : public MatchmakingJoinSessionOperationCancellable {
 public:
  static constexpr int joinDelayMilliseconds = 100;

  JoinSessionAsync() = default;

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override;
};

}  // namespace SKV
