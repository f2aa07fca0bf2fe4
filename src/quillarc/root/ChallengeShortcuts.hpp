#pragma once
// What the overlay's challenge shortcuts need of the friend challenges: the state of the
// challenge being created, which the challenge screens install, and the parameters of the
// three challenge screens the shortcuts open.

#include <memory>
#include <string>

#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

// The creation flow's state as the overlay resets it when it opens the challenge selection.
class ICreateChallengeFlowState {
 public:
  virtual ~ICreateChallengeFlowState() = default;
  virtual void SetGameId(std::string gameId) = 0;
  // Three attempts, one day, and only the signed-in player taking part.
  virtual void SetDefaultOptions() = 0;

  // This engine's flow state; none until the challenge screens have installed theirs.
  static ICreateChallengeFlowState* Installed();
  static void Install(ICreateChallengeFlowState* state);
};

struct SelectChallengeParam : SDKScreen::SDKScreenParam {
  explicit SelectChallengeParam(std::string id) : GameId(std::move(id)) {}
  std::string GameId;
};

struct LeaderboardChallengeParam : SDKScreen::SDKScreenParam {
  LeaderboardChallengeParam(std::string id, std::string challengeInstanceId)
      : GameId(std::move(id)), ChallengeInstanceId(std::move(challengeInstanceId)) {}
  std::string GameId;
  std::string ChallengeInstanceId;
};

struct ActiveChallengeParam : SDKScreen::SDKScreenParam {
  explicit ActiveChallengeParam(std::string id) : GameId(std::move(id)) {}
  std::string GameId;
};

}  // namespace Quillarc
