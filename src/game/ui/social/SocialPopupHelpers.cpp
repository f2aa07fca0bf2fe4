/*
 * Gives the social popups one place to reach the managers and avatar pictures. Nothing is cached:
 * each call looks the manager up again, so a caller may later get one that was missing before, and
 * has to test the result for null.
 */
#include "game/ui/social/SocialPopupHelpers.hpp"

#include "game/core/managers/EFriendGameState.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI::Social {

std::shared_ptr<Platform::Sprite> AvatarSprite(const std::string& avatarId) {
  auto* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->GetAvatarSprite(avatarId) : nullptr;
}

IPartySystem* Party() { return GameManager::GetPartySystem(); }
Managers::IFriendManager* Friends() { return GameManager::Get<Managers::IFriendManager>(); }
Managers::IMessageManager* Messages() { return GameManager::Get<Managers::IMessageManager>(); }
Managers::UIManager* Interface() { return GameManager::Get<Managers::UIManager>(); }

// Takes the enum as an int, so the header need not include it; values other than these two pass.
bool CanTakeInvites(int gameState) {
  using Managers::EFriendGameState;
  return gameState != static_cast<int>(EFriendGameState::InTutorial) &&
         gameState != static_cast<int>(EFriendGameState::Initializing);
}

}  // namespace SKV::UI::Social
