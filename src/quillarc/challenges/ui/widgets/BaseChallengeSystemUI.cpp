/*
 * Finds the challenge system and manages listening to it, holding it only weakly so that screens
 * do not extend its life.
 */
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"

#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

std::shared_ptr<SC::IChallengeSystem> ChallengeSystemLink::Get() {
  // An expired pointer leads to a new lookup.
  if (auto system = _challengeSystem.lock()) return system;
  auto system = QuillarcSdk::FindSystem<SC::IChallengeSystem>();
  _challengeSystem = system;
  return system;
}

std::shared_ptr<SC::IChallengeFriendsSnapshot> ChallengeSystemLink::FriendsSnapshot() {
  // A missing system casts to null too.
  return std::dynamic_pointer_cast<SC::IChallengeFriendsSnapshot>(Get());
}

void ChallengeSystemLink::Listen(SC::IChallengeSystemListener& listener) {
  // Leaves any earlier registration first, so repeated calls keep just one.
  StopListening(listener);
  if (auto system = Get()) {
    system->AddListener(&listener);
    m_listenedTo = system;
  }
}

void ChallengeSystemLink::StopListening(SC::IChallengeSystemListener& listener) {
  // Uses the system registered with, which may differ from what Get now finds.
  if (auto system = m_listenedTo.lock()) system->RemoveListener(&listener);
  m_listenedTo.reset();
}

void BaseChallengeSystemUIScreen::ShowLoadingIndicator(bool show) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowSpinningWheel(show);
}

}  // namespace Quillarc::UI::Challenges
