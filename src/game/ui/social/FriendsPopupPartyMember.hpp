/*
 * Holds what one place shows and the widgets it is shown with. The data is replaced whole by
 * SetData and drawn by Sync, while the button methods act on whatever is stored when they are
 * called.
 */
#pragma once
// One member place of the friends popup's party tab: the member's name and avatar, the leader
// icon, and kick, info and add-friend buttons where they apply.

#include <optional>
#include <string>

#include "game/core/managers/IPartySystem.hpp"
#include "game/ui/framework/UIElement.hpp"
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

class FriendsPopupPartyMember : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> _txtDisplayName;
  Platform::Ref<Platform::UI::Image> _imgAvatar;
  Platform::Ref<Platform::UI::Image> _imgLeader;
  Platform::Ref<Platform::UI::Button> _btnKick;
  Platform::Ref<Platform::UI::Button> _btnInfo;
  Platform::Ref<Platform::UI::Button> _btnAddFriend;
  Platform::Ref<Platform::GameObject> _groupLoading;
  // Sync shows and hides these wrapper objects, whereas the buttons above carry the click handlers
  // and the greyed state.
  Platform::Ref<Platform::GameObject> _objButtonKick;
  Platform::Ref<Platform::GameObject> _objButtonInfo;
  Platform::Ref<Platform::GameObject> _objButtonAdd;

  // True as soon as data is set, even with an empty username, which Filled rejects.
  bool hasData() const noexcept { return _data.has_value(); }
  const std::optional<PartyMemberData>& MemberData() const noexcept { return _data; }

  void SetData(std::string nakamaId, std::optional<PartyMemberData> newData, bool localPlayer);

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Sync() override;
  void Free() override;

  void KickButtonPressed();
  void AddFriendButtonPressed();
  void InfoButtonPressed();

 private:
  bool Filled() const { return _data && !_data->username.empty(); }

  bool _isLocalPlayer = false;
  std::optional<PartyMemberData> _data;
  // Used to ask whether this member leads the party; the friend, kick and info calls go by the
  // canonicalID in _data instead.
  std::string _nakamaId;
  Platform::EventHandle m_kickHandle;
  Platform::EventHandle m_infoHandle;
  Platform::EventHandle m_addHandle;
};

}  // namespace SKV::UI
