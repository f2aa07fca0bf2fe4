/*
 * Shows one game's challenges, with a spinner until the challenge system is ready for the user.
 * Begin takes the game id and fills the header and list, and Update sets the list up once more
 * when the system becomes ready. Tab changes go to the list as filters, and the reward badge
 * follows the system's count while the screen is enabled.
 */
#include "quillarc/challenges/ui/running/ActiveChallengesScreen.hpp"

#include "platform/engine/core/Console.hpp"
#include "quillarc/challenges/ui/flow/ChallengeGameHeader.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

void ActiveChallengesScreen::Start() {
  if (Platform::UI::Button* close = _btnClose.Get()) close->onClick().Add([this] { PopScreen(); });
  if (Platform::UI::Button* create = _btnNewChallenge.Get())
    create->onClick().Add([this] {
      if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowChallengeSelection(_gameId);
    });
}

void ActiveChallengesScreen::OnEnable() {
  BaseChallengeSystemUIScreen::OnEnable();
  if (WidgetTabGroup* tabs = _tabGroup.Get()) {
    // The tab handler is never removed, so the flag stops later enables from adding another. It is
    // bound before ChangeSelection so that a change raised there already reaches the list.
    if (!m_tabsBound) {
      m_tabsBound = true;
      // The tab index is cast straight to the filter, so the tabs must stand in the order of the
      // Filter values.
      tabs->OnSelectionChanged.Add([this](int tab) {
        if (WidgetActiveChallengeList* list = _challenges.Get())
          list->SetCurrentFilter(static_cast<WidgetActiveChallengeList::Filter>(tab));
      });
    }
    tabs->ChangeSelection(0);
  }
  auto system = ChallengeSystem();
  if (system) {
    auto& count = system->UnclaimedRewardCount();
    count.ValueChanged().Remove(m_countHandle);
    m_countHandle = count.ValueChanged().Add([this](const std::int32_t&, const std::int32_t& now) { ShowUnclaimed(now); });
    // Remembers which system holds the handle, so that OnDisable removes it from that same one.
    m_countOwner = system;
    // The event reports later changes only, so the present value is drawn by hand.
    ShowUnclaimed(count.Value());
  }
  const bool ready = system && system->IsInitialisedForUser();
  ShowReady(ready);
  if (ready) system->RefreshChallengeListAsync();
}

void ActiveChallengesScreen::OnDisable() {
  BaseChallengeSystemUIScreen::OnDisable();
  if (auto owner = m_countOwner.lock()) owner->UnclaimedRewardCount().ValueChanged().Remove(m_countHandle);
  m_countOwner.reset();
  m_countHandle = {};
}

void ActiveChallengesScreen::ShowReady(bool ready) {
  Show(_loadingSpinner, !ready);
  Show(_challengesSlider, ready);
}

// At 0 the badge is hidden; at 3 it is shown and reads "3".
void ActiveChallengesScreen::ShowUnclaimed(std::int32_t count) {
  Show(_notificationObject, count > 0);
  if (Platform::UI::Text* text = _notificationCount.Get()) text->SetText(std::to_string(count));
}

void ActiveChallengesScreen::Begin(ScreenType, const Param& data) {
  const auto* param = dynamic_cast<const ActiveChallengeParam*>(data.get());
  if (!param) return;
  // Stored before the config lookup, so the new-challenge button and Update have the id even if
  // that lookup fails.
  _gameId = param->GameId;
  auto system = ChallengeSystem();
  const SC::ChallengesGameConfig* config = system ? system->GetGameConfig(_gameId) : nullptr;
  if (!config) {
    Platform::Console::LogError("Failed to get game details for game id '" + _gameId + "' for activeChallengesScreen");
    return;
  }
  ShowGameHeader(*config, _gameName.Get(), _gameIcon.Get());
  if (WidgetActiveChallengeList* list = _challenges.Get()) list->Setup(_gameId);
}

// Polls until the system is ready, then acts once: the flag is never cleared. The list is set up
// again because Begin may have run before the system had its data.
void ActiveChallengesScreen::Update() {
  if (_hasStates) return;
  auto system = ChallengeSystem();
  if (!system || !system->IsInitialisedForUser()) return;
  _hasStates = true;
  ShowReady(true);
  if (WidgetActiveChallengeList* list = _challenges.Get()) list->Setup(_gameId);
}

}  // namespace Quillarc::UI::Challenges
