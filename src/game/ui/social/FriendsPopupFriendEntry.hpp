#pragma once
// A friend in the friends popup: name, avatar, what the friend is doing, and the join, invite
// and info buttons, each shown only where it can do something.

#include "game/ui/social/FriendsPopupEntryBase.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {

class FriendsPopupFriendEntry : public FriendsPopupEntryBase {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> _imgAvatar;
  Platform::Ref<Platform::UI::Image> _imgAvatarBacking;
  Platform::Ref<Platform::UI::Text> _txtDisplayName;
  Platform::Ref<Platform::UI::Text> _txtStatusState;
  Platform::Ref<Platform::UI::Text> _txtInviteButton;
  Platform::Ref<Platform::UI::Button> _btnJoin;
  Platform::Ref<Platform::UI::Button> _btnInvite;
  Platform::Ref<Platform::UI::Button> _btnInfo;
  Platform::Ref<Platform::GameObject> _groupLoading;

  bool isOnline() const;

  void Load() override;
  void Sync() override;
  void Free() override;

  void JoinPressed();
  void InvitePressed();
  void InfoPressed();

 private:
  void SyncInviteButton();
  void SyncJoinButton();

  Platform::EventHandle m_joinHandle;
  Platform::EventHandle m_inviteHandle;
  Platform::EventHandle m_infoHandle;
};

}  // namespace SKV::UI
