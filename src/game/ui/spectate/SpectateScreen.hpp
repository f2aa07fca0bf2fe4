#pragma once
// The screen shown while the local player watches another racer: the watched racer's name and
// lap, how many players watch the same racer, the end-of-game countdown with its description,
// the race leaderboard, the toolbar, a button to watch another racer and one to start a new
// game. The Spectate state feeds it and ticks it every frame.

#include <string>

#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace UI::Components {
class UIElementButton;
}

namespace SKV::UI {

class CountdownTimer;
class FinishAnimation;
class LeaderboardUI;

class SpectateScreen : public UIElementAnimated {
 public:
  // --- editor settings ---
  Platform::Ref<FinishAnimation> _finishAnimation;
  Platform::Ref<UIElement> _toolbar;
  Platform::Ref<Platform::UI::Text> _txtSpectatorCount, _txtName, _txtDescription, _txtLaps;
  Platform::Ref<Platform::UI::RectTransform> EmoteFeedAnchor;
  Platform::Ref<LeaderboardUI> _leaderboard;
  Platform::Ref<CountdownTimer> _countdown;
  Platform::Ref<::UI::Components::UIElementButton> _newGameButton;
  Platform::Ref<Platform::UI::Button> _switchPlayerButton;
  Platform::Ref<Platform::UI::CanvasGroup> _spectatorCountGroup;
  float _spectatorCountFadeInRate = 4.0f;

  Platform::Event<> SwitchPlayerPressed;

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;
  void Sync() override;
  void TickScreen();
  void SyncSpectatorDetails(const std::string& username, int currentLap);
  void SetRaceFinished(bool comingFromRaceFinish) noexcept { m_watchingAfterFinish = comingFromRaceFinish; }

  LeaderboardUI* Leaderboard() const noexcept { return _leaderboard.Get(); }
  int Watchers() const noexcept { return m_watchers; }
  int CurrentLaps() const noexcept { return m_currentLaps; }

 private:
  void RefreshLaps();

  int m_watchers = -1;
  float m_countVisibility = 0.0f;
  bool m_watchingAfterFinish = false;
  int m_currentLaps = 0;
  int m_maxLaps = 0;
};

}  // namespace SKV::UI
