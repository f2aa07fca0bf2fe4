#pragma once
// One track tile of the map vote on the results screen: the track's thumbnail, an avatar per
// vote, the local player's choice outlined with their avatar, and once the vote closes the
// winner's flag (the other tiles dimmed).

#include <vector>

#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {
struct LevelConfig;
class MapVote;
class NetworkedShip;
}  // namespace SKV

namespace SKV::UI {

class MapVoteElement : public UIElementAnimated {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> _outline, _flag, _bottomTintImage, _thumbnail;
  std::vector<Platform::Ref<Platform::UI::Image>> _votes;
  Platform::Ref<Platform::UI::Button> _voteButton;
  Platform::Color _optionDisabledColor{0.4f, 0.4f, 0.4f, 1.0f};
  Platform::Ref<Platform::GameObject> _localPlayerVoteGameobject;
  Platform::Ref<Platform::UI::Image> _localPlayerVoteIconImage;

  void Load() override;
  void SetData(MapVote* mapVote, const LevelConfig* levelConfig);
  void Sync() override;
  void Free() override;
  void OnVoteClicked();

  const LevelConfig* Level() const noexcept { return _levelConfig; }
  bool ShowedResult() const noexcept { return m_resultShown; }

 private:
  void Unsubscribe();

  MapVote* _mapVote = nullptr;
  const LevelConfig* _levelConfig = nullptr;
  bool m_resultShown = false;
  std::vector<std::pair<Platform::Ref<NetworkedShip>, std::pair<Platform::EventHandle, Platform::EventHandle>>> m_ships;
};

}  // namespace SKV::UI
