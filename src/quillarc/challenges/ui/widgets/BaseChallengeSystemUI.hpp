#pragma once
// The two bases that tie a challenge screen or a challenge widget to the challenge system:
// the system is looked up on first use, and the object listens to it exactly while enabled.
// Every listener callback is empty until a derived class overrides it.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "quillarc/challenges/IChallengeFriendsSnapshot.hpp"
#include "quillarc/challenges/IChallengeSystem.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc::UI::Challenges {

namespace SC = Framework::Systems::Challenges;

// The registered challenge system, kept once found; none without a services root.
class ChallengeSystemLink {
 public:
  std::shared_ptr<SC::IChallengeSystem> Get();
  // The system's friends snapshot, when the system keeps one.
  std::shared_ptr<SC::IChallengeFriendsSnapshot> FriendsSnapshot();
  void Listen(SC::IChallengeSystemListener& listener);
  void StopListening(SC::IChallengeSystemListener& listener);

 private:
  std::weak_ptr<SC::IChallengeSystem> _challengeSystem;
  std::weak_ptr<SC::IChallengeSystem> m_listenedTo;
};

class BaseChallengeSystemUIScreen : public SDKScreen, public SC::IChallengeSystemListener {
 public:
  std::shared_ptr<SC::IChallengeSystem> ChallengeSystem() { return m_link.Get(); }
  std::shared_ptr<SC::IChallengeFriendsSnapshot> FriendsSnapshot() { return m_link.FriendsSnapshot(); }
  void ShowLoadingIndicator(bool show);

 protected:
  void OnEnable() override { m_link.Listen(*this); }
  void OnDisable() override { m_link.StopListening(*this); }

 private:
  ChallengeSystemLink m_link;
};

class BaseChallengeSystemUIComponent : public Platform::Behaviour, public SC::IChallengeSystemListener {
 public:
  std::shared_ptr<SC::IChallengeSystem> ChallengeSystem() { return m_link.Get(); }

 protected:
  void OnEnable() override { m_link.Listen(*this); }
  void OnDisable() override { m_link.StopListening(*this); }

 private:
  ChallengeSystemLink m_link;
};

}  // namespace Quillarc::UI::Challenges
