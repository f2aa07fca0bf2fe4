/*
 * Declares the screen together with the little state it keeps between callbacks: the game id, two
 * run-once flags and the subscription behind the reward badge.
 */
#pragma once
// The player's challenges of one game: running and finished on two tabs, a badge with the
// number of rewards waiting, and the button that starts a new challenge.

#include <string>

#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/WidgetActiveChallengeList.hpp"
#include "quillarc/challenges/ui/widgets/WidgetTabGroup.hpp"
#include "quillarc/framework/listeners/Observable.hpp"
#include "quillarc/root/ChallengeShortcuts.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

class ActiveChallengesScreen final : public BaseChallengeSystemUIScreen {
 public:
  using ActiveChallengeParam = Quillarc::ActiveChallengeParam;

  Platform::Ref<Platform::UI::Text> _gameName;
  Platform::Ref<WebImage> _gameIcon;
  Platform::Ref<WidgetActiveChallengeList> _challenges;
  Platform::Ref<Platform::UI::Button> _btnClose;
  Platform::Ref<Platform::UI::Button> _btnNewChallenge;
  Platform::Ref<WidgetTabGroup> _tabGroup;
  // Shown when the system is ready; the spinner below is its exact opposite, and ShowReady
  // switches both.
  Platform::Ref<Platform::GameObject> _challengesSlider;
  Platform::Ref<Platform::GameObject> _loadingSpinner;
  Platform::Ref<Platform::GameObject> _notificationObject;
  Platform::Ref<Platform::UI::Text> _notificationCount;

  // A parameter of another type, or none, leaves the screen as it was.
  void Begin(ScreenType prevScreenType, const Param& data) override;
  const std::string& GameId() const noexcept { return _gameId; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowUnclaimed(std::int32_t count);
  void ShowReady(bool ready);

  std::string _gameId;
  // Set by Update once the system has been seen ready, and never reset.
  bool _hasStates = false;
  // Outlives a disable, as the tab handler does.
  bool m_tabsBound = false;
  // Weak, so the badge does not keep the system alive; if the system is gone, OnDisable has
  // nothing to unsubscribe from.
  std::weak_ptr<SC::IChallengeSystem> m_countOwner;
  Platform::EventHandle m_countHandle{};
};

}  // namespace Quillarc::UI::Challenges
