#pragma once
// What the social popups share: the avatar picture of an id, and the managers they read.

#include <memory>
#include <string>

namespace Platform {
class Sprite;
}
namespace SKV {
class IPartySystem;
}
namespace SKV::Managers {
class IFriendManager;
class IMessageManager;
class UIManager;
}  // namespace SKV::Managers

namespace SKV::UI::Social {

// The services root's picture of that avatar; none without a root.
std::shared_ptr<Platform::Sprite> AvatarSprite(const std::string& avatarId);
IPartySystem* Party();
Managers::IFriendManager* Friends();
Managers::IMessageManager* Messages();
Managers::UIManager* Interface();
// Neither in the tutorial nor still starting: a game that can take an invite.
bool CanTakeInvites(int gameState);

}  // namespace SKV::UI::Social
