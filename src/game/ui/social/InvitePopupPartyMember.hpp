#pragma once
// One place of the invite popup's party row: the member's name (or the local player's own
// label), avatar and leader flag, or the empty look.

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
class Sprite;
}  // namespace Platform
namespace Platform::UI {
class Image;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {

class InvitePopupPartyMember : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> _imgAvatar;
  Platform::Ref<Platform::UI::Image> _imgLeaderFlag;
  Platform::Ref<Platform::UI::Text> _txtDisplayName;
  Platform::Ref<Platform::UI::Text> _txtLocalDisplayName;
  Platform::Ref<Platform::GameObject> _groupActive;
  Platform::Ref<Platform::GameObject> _groupInactive;

  void SetData(bool local, const std::string& displayName, std::shared_ptr<Platform::Sprite> avatar, bool isPartyLeader);
  void SetInactive();
  bool IsActive() const;
};

}  // namespace SKV::UI
