/*
 * Declares a results element whose widgets are assigned from outside, while the race's data
 * arrives later through SetData. Widgets are held as Refs that the code tests before use, so a
 * layout may leave some of them out.
 */
#pragma once
// The bar at the bottom of the results screen: the track's minimap picture, name and lap
// count, the map vote's tiles, and the keep-racing button with its countdown label.

#include <functional>
#include <vector>

#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {
struct LevelConfig;
class MapVote;
class NetworkedShip;
}  // namespace SKV

namespace SKV::UI {

class CountdownTimer;
class MapVoteElement;

class TrackBottomBar : public UIElementAnimated {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> _minimap;
  Platform::Ref<Platform::UI::Text> _txtTrackName, _txtLaps, _txtCountdownLabel, _txtMapVote;
  // Colours only the word for laps; Sync writes it as hex into the rich text, and the number after
  // it keeps the text's own colour.
  Platform::Color _lapColour = Platform::Color::white;
  Platform::Ref<CountdownTimer> _countdown;
  Platform::Ref<Platform::GameObject> _countdownIcon;
  Platform::Ref<Platform::UI::Button> _keepPlayingButton;
  Platform::Template _mapVoteElementTemplate;
  Platform::Ref<Platform::UI::RectTransform> _mapVoteContainer;
  Platform::Ref<Platform::GameObject> _mapVoteOverlay;

  void Load() override;
  void SetData(NetworkedShip* playerShip, const LevelConfig* currentLevelConfig, MapVote* mapVote,
               std::function<void()> onKeepRacingPressed);
  void Sync() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;
  void KeepPlaying();

  // The bar itself never starts or reads the timer; whoever owns the countdown reaches it through
  // here and may get null.
  CountdownTimer* Countdown() const noexcept { return _countdown.Get(); }
  const std::vector<Platform::Ref<MapVoteElement>>& MapVoteElements() const noexcept { return m_elements; }

 private:
  void BuildMapVoteElements();

  std::vector<Platform::Ref<MapVoteElement>> m_elements;
  // Held as a Ref because the ship can disappear while the results are still up.
  Platform::Ref<NetworkedShip> m_playerShip;
  // Level and vote are borrowed plain pointers: they must outlive their use here or be replaced by
  // another SetData.
  const LevelConfig* m_level = nullptr;
  MapVote* m_mapVote = nullptr;
  std::function<void()> m_onKeepRacing;
  bool m_hasData = false;
};

}  // namespace SKV::UI
