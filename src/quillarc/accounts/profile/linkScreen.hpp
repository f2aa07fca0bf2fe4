#pragma once
// The first screen of the friends-from-linked-accounts flow: find friends, or skip to the
// profile. Finding friends has nothing behind it yet, so its button stays hidden.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class linkScreen : public SDKScreen {
 public:
  void btnAction_findDiscordFriends();
  void btnAction_skipFindFriends();

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Button> findDiscordFriendsButton, skipFindFriendsButton;
  Platform::Ref<Platform::GameObject> linkErrorText;
  std::shared_ptr<Platform::Sprite> GameCenterImage, GooglePlayGamesImage, MetaQuestImage;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Quillarc
