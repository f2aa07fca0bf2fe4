#pragma once
// What the overlay's challenge shortcuts need of the friend challenges: the flow state of a
// challenge being created, and the parameters of the three challenge screens.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

// The challenge being created, shared by the creation screens; made on first use.
class CreateChallengeFlowState {
 public:
  static CreateChallengeFlowState& Instance();

  std::string gameId;
  int attempts = 0;
  int durationDays = 0;
  std::vector<std::string> participants;

  // Three attempts, one day, and only the signed-in player taking part.
  void SetDefaultOptions();
};

struct SelectChallengeParam : SDKScreen::SDKScreenParam {
  explicit SelectChallengeParam(std::string gameId) : gameId(std::move(gameId)) {}
  std::string gameId;
};

struct LeaderboardChallengeParam : SDKScreen::SDKScreenParam {
  LeaderboardChallengeParam(std::string gameId, std::string challengeInstanceId)
      : gameId(std::move(gameId)), challengeInstanceId(std::move(challengeInstanceId)) {}
  std::string gameId;
  std::string challengeInstanceId;
};

struct ActiveChallengeParam : SDKScreen::SDKScreenParam {
  explicit ActiveChallengeParam(std::string gameId) : gameId(std::move(gameId)) {}
  std::string gameId;
};

}  // namespace Quillarc
