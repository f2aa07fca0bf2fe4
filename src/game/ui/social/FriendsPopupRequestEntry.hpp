#pragma once
// A friend request or a received party invite in the friends popup, with accept and decline.

#include "game/ui/social/FriendsPopupEntryBase.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Button;
class Image;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {

class FriendsPopupRequestEntry : public FriendsPopupEntryBase {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> _btnAccept;
  Platform::Ref<Platform::UI::Button> _btnDecline;
  Platform::Ref<Platform::UI::Text> _txtDisplayName;
  Platform::Ref<Platform::UI::Image> _imgAvatar;

  void Load() override;
  void Sync() override;
  void Free() override;

  void OnAccept();
  void OnDecline();

 private:
  void Answer(bool accept);

  Platform::EventHandle m_acceptHandle;
  Platform::EventHandle m_declineHandle;
};

}  // namespace SKV::UI
