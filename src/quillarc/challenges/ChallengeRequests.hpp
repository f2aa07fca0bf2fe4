#pragma once
// A challenge operation that runs, with what the caller gave it: the challenge system keeps
// one per running operation and reads it back when the operation has finished.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "quillarc/challenges/IChallengeService.hpp"

namespace Quillarc::Framework::Services::Challenges {

template <typename TOperation>
struct ChallengeRequest {
  SC::ChallengePtr Challenge;
  std::shared_ptr<TOperation> Operation;
};

using ChallengeClaimRewardRequest = ChallengeRequest<ChallengeClaimRewardOperationCancellable>;
using ChallengeDebugSetEndTimeRequest = ChallengeRequest<ChallengeDebugSetEndTimeOperationCancellable>;
using ChallengeInviteRequest = ChallengeRequest<ChallengeInviteOperationCancellable>;

struct ChallengeCreateRequest {
  std::shared_ptr<SC::ChallengeDefinition> Definition;
  std::shared_ptr<ChallengeCreateOperationCancellable> Operation;
};

struct RefreshChallengeRequest {
  std::string ChallengeId;
  std::shared_ptr<ChallengeRefreshChallengeOperationCancellable> Operation;
};

struct ChallengeSubmitScoreRequest {
  SC::ChallengePtr Challenge;
  // Back-end user id -> rank before the post.
  std::map<std::string, std::int64_t> PreviousRank;
  std::shared_ptr<ChallengeSubmitScoreOperationCancellable> Operation;
};

}  // namespace Quillarc::Framework::Services::Challenges
