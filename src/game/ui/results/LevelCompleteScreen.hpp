#pragma once
// The results screen: the race leaderboard, the track bar with the keep-racing countdown and
// the map vote, the toolbar, the highlights, and the anchor of the season-pass toast (whose
// button offers to leave for the season pass).

#include <functional>
#include <memory>
#include <vector>

#include "game/ui/LeaderboardEntry.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {
struct LevelConfig;
class MapVote;
class NetworkedShip;
}  // namespace SKV

namespace SKV::UI {

class LeaderboardUI;
class TrackBottomBar;

class LevelCompleteScreen : public UIElement {
 public:
  using Entries = std::vector<std::shared_ptr<LeaderboardEntry>>;

  // --- editor settings ---
  Platform::Ref<UIElement> _toolbar;
  Platform::Ref<UIElement> _display;
  Platform::Ref<Platform::UI::RectTransform> _seasonPassAnchor;
  Platform::Ref<LeaderboardUI> _leaderboardUI;
  Platform::Ref<TrackBottomBar> _bottomBar;

  void SetData(NetworkedShip* playerShip, const LevelConfig* levelConfig, const Entries* leaderboardEntries,
               MapVote* mapVote, std::function<void()> onKeepRacingPressed);
  void Load() override;
  void Sync() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;
  void SetBottomBarTimer(int seconds);
  void InitSeasonPassToast();
  void HandleSeasonPassButtonPressed();

  LeaderboardUI* Leaderboard() const noexcept { return _leaderboardUI.Get(); }
  TrackBottomBar* BottomBar() const noexcept { return _bottomBar.Get(); }

 protected:
  void OnDestroy() override;

 private:
  std::vector<UIElement*> Children() const;

  const Entries* _leaderboardEntries = nullptr;
  Platform::EventHandle m_seasonPassHandle;
};

}  // namespace SKV::UI
