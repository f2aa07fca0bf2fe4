#pragma once
// Friend challenges on the road, played through the challenge screens. The first device's
// player opens the challenges in the hub, picks the back-end's first definition, chooses the
// attempts for the session's races, selects the other devices' players in the picker and
// starts the challenge, then looks at it in the running list and on its leaderboard. Every
// device posts its race points; once the challenge is settled, each player claims the reward
// on the finished tab and sees the currency fly into the wallet. A player with nobody to
// challenge looks through the screens before quitting. What the player sees is printed.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.hpp"
#include "quillarc/challenges/IChallengeSystem.hpp"
#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"

namespace Quillarc {
class CurrencyRewardModal;
class SDKScreen;
}

namespace Aerorig {

class ChallengeNarrator final : public Quillarc::Framework::Systems::Challenges::IChallengeSystemListener {
 public:
  using Challenges = Quillarc::Framework::Systems::Challenges::IChallengeSystem;
  using ChallengePtr = Quillarc::Framework::Systems::Challenges::ChallengePtr;

  // rivals: the back-end ids of the players to invite, known once each has signed in; none:
  // this device only joins what it is invited to.
  ChallengeNarrator(std::function<void(const std::string&)> say, std::function<std::vector<std::string>()> rivals,
                    int races, int players)
      : m_say(std::move(say)), m_rivals(std::move(rivals)), m_races(races), m_players(players) {}
  ~ChallengeNarrator() override;

  // Once a frame on the device.
  void Frame();
  // The player finished a race at this place (1 first) among this many racers.
  void RaceFinished(int place, int racers);
  // Asked in the hub when the player would move on: true while the player is on the
  // challenge screens, a challenge is being made, or its reward is due.
  bool Holding();
  // What the claim gave, as "rank N: what"; empty before a claim.
  const std::string& Claimed() const noexcept { return m_claimed; }

  void OnChallengeCreated(bool success, const Quillarc::Framework::Systems::Challenges::DefinitionPtr& definition,
                          const ChallengePtr& challenge) override;
  void OnAttemptChallenge(const ChallengePtr& challenge) override;
  void OnInvitedToChallenge(
      const std::shared_ptr<Quillarc::Framework::Systems::Challenges::ChallengeNotificationInvitedToChallenge>& notification)
      override;
  void OnOpponentScored(const std::shared_ptr<Quillarc::Framework::Systems::Challenges::ChallengeNotificationOpponentScorePosted>&
                            notification) override;
  void OnChallengeScoreSubmitted(bool success, const ChallengePtr& challenge) override;
  void OnChallengeRewardClaimed(bool success, const ChallengePtr& challenge) override;
  void OnRequestGameConfig(
      const std::function<void(const Quillarc::Framework::Systems::Challenges::ChallengesGameConfig&)>& registerGame) override;

 private:
  enum class Step {
    Waiting,
    // the creation flow
    Selecting, Configuring, ChoosingAttempts, Picking, Starting, Creating,
    // a look at the new challenge
    Viewing, ViewingList, Leaderboard, LeavingList,
    Playing,
    // the reward
    ClaimList, Claiming, ShowingReward, Rewarding,
    // nobody to challenge: a look through the screens
    TourList, TourSelect, TourStart, TourBack,
    Done
  };

  std::shared_ptr<Challenges> System();
  ChallengePtr Mine() const;
  std::string Standings(const ChallengePtr& challenge) const;
  std::string SelfId() const;
  bool HoldFor(std::chrono::seconds most);
  void Go(Step step);
  bool RivalsCanBePicked();
  int AttemptsToChoose() const;
  // One step on the screens; false while waiting for the screen to show what it should.
  bool Screens();
  bool CreationStep(Quillarc::SDKScreen* top);
  bool ViewStep(Quillarc::SDKScreen* top);
  bool RewardStep(Quillarc::SDKScreen* top);
  bool TourStep(Quillarc::SDKScreen* top);

  std::function<void(const std::string&)> m_say;
  std::function<std::vector<std::string>()> m_rivals;
  int m_races, m_players;
  std::weak_ptr<Challenges> m_system;
  Step m_step = Step::Waiting;
  std::string m_challengeId;
  int m_posted = 0;
  int m_finished = 0;
  std::chrono::steady_clock::time_point m_holdSince{};
  bool m_holding = false;
  bool m_attemptAsked = false;
  std::string m_claimed;
  std::optional<Quillarc::Framework::Systems::Rewards::ClaimedRewardResponse::CountMap> m_rewardCurrencies;
  // The reward screen closes itself; it is read once it has.
  Platform::Ref<Quillarc::CurrencyRewardModal> m_modal;
};

}  // namespace Aerorig
