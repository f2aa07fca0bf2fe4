#pragma once
// One friend the player can invite into the party, with its invite button: greyed and
// labelled as sent while the invite waits in the inbox.

#include <memory>
#include <string>

#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform {
class Sprite;
}
namespace Platform::UI {
class Button;
class Image;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {

class InvitePopupFriendEntry : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> _btnInvite;
  Platform::Ref<Platform::UI::Image> _imgAvatar;
  Platform::Ref<Platform::UI::Text> _txtDisplayName;
  Platform::Ref<Platform::UI::Text> _txtStatus;
  Platform::Ref<Platform::UI::Text> _txtBtnInvite;

  const std::string& UserId() const noexcept { return _userId; }

  void Load() override;
  void Sync() override;
  void Free() override;

  void PushData(std::string userId, const std::string& displayName, std::shared_ptr<Platform::Sprite> avatar,
                const std::string& status, Platform::Color statusColor);
  void InvitePressed();

 private:
  std::string _userId;
  Platform::EventHandle m_inviteHandle;
};

}  // namespace SKV::UI
