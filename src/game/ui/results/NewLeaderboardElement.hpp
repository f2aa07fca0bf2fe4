#pragma once
// One row of the race leaderboard: place, name, avatar, time or retirement, with a party
// mark, the local player's and the party's colours, and buttons for the racer's details, a
// friend request and (while spectating) watching the racer.

#include <functional>
#include <memory>
#include <string>

#include "game/ui/LeaderboardEntry.hpp"
#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::UI {

class NewLeaderboardElement : public UIElementAnimated {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _container;
  Platform::Ref<Platform::UI::Text> _name, _time, _placement;
  Platform::Ref<Platform::UI::Image> _icon, _playerIconBackground, _partyIndicatorImage;
  std::shared_ptr<Platform::Sprite> _normalPlayerIconBackground, _highlightedPlayerIconBackground;
  Platform::Color _defaultTextColor = Platform::Color::white, _highlightTextColor = Platform::Color::white;
  Platform::Color _defaultColor = Platform::Color::white, _playerColor = Platform::Color::white,
                  _partyColor = Platform::Color::white;
  Platform::Color _defaultUnderlineColor = Platform::Color::white, _highlightUnderlineColor = Platform::Color::white;
  Platform::Ref<Platform::UI::Image> _backgroundImage, _backgroundFade, _backgroundUnderline;
  Platform::Ref<Platform::UI::Button> _detailsButton, _addButton, _spectateButton;
  Platform::Ref<Platform::Behaviour> _spectateResponsive;

  std::shared_ptr<LeaderboardEntry> Entry;
  std::function<void(NetworkedShip*)> ActionSpectatePressed;

  Platform::UI::RectTransform* RectHandle() const noexcept { return _container.Get(); }

  void Load() override;
  void Sync() override;
  void Free() override;

  // The place followed by its ending: "st", "nd" and "rd" for 1 to 3, "th" for every other.
  static std::string GetPlacementString(std::int32_t place);
  // Minutes and seconds, then milliseconds: 65.25 s reads "1:05.250".
  static std::string GetRaceTimeString(float seconds);

  void SpectatePressed();
  void DetailsPressed();
  void AddFriendPressed();

 protected:
  void SetupSequences() override;
};

}  // namespace SKV::UI
