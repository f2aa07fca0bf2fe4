#pragma once
// A friend challenge on the road: the first device creates one from the back-end's first
// definition for the session's races and invites the other devices' players; every device
// posts its race points after each race, and claims its reward once the challenge is settled.
// What happens is printed.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/challenges/IChallengeSystem.hpp"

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
  // The player should stay in the hub: a challenge is being made, or its reward is due.
  bool Holding();
  // What the claim gave, as "rank N: what"; empty before a claim.
  const std::string& Claimed() const noexcept { return m_claimed; }

  void OnChallengeCreated(bool success, const Quillarc::Framework::Systems::Challenges::DefinitionPtr& definition,
                          const ChallengePtr& challenge) override;
  void OnInvitedToChallenge(
      const std::shared_ptr<Quillarc::Framework::Systems::Challenges::ChallengeNotificationInvitedToChallenge>& notification)
      override;
  void OnOpponentScored(const std::shared_ptr<Quillarc::Framework::Systems::Challenges::ChallengeNotificationOpponentScorePosted>&
                            notification) override;
  void OnChallengeScoreSubmitted(bool success, const ChallengePtr& challenge) override;
  void OnChallengeRewardClaimed(bool success, const ChallengePtr& challenge) override;

 private:
  enum class Step { Waiting, Creating, Playing, Claiming, Done };
  std::shared_ptr<Challenges> System();
  ChallengePtr Mine() const;
  std::string Standings(const ChallengePtr& challenge) const;
  std::string SelfId() const;
  bool HoldFor(std::chrono::seconds most);

  std::function<void(const std::string&)> m_say;
  std::function<std::vector<std::string>()> m_rivals;
  int m_races, m_players;
  std::weak_ptr<Challenges> m_system;
  Step m_step = Step::Waiting;
  std::string m_challengeId;
  int m_posted = 0;
  std::chrono::steady_clock::time_point m_holdSince{};
  bool m_holding = false;
  std::string m_claimed;
};

}  // namespace Aerorig
