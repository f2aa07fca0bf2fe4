#pragma once
// One pooled row of the friends popup's lists: a friend, a friend request or a party invite.
// A pooled row without data shows nothing.

#include <optional>
#include <string>

#include "game/core/managers/IFriendManager.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/framework/UIElement.hpp"

namespace Platform {
class Transform;
}

namespace SKV::UI {

class FriendsPopupEntryBase : public UIElement {
 public:
  enum class EntryType : int { Friend = 0, FriendRequest = 1, PartyInvite = 2 };

  struct FriendsPopupEntryData {
    EntryType Type = EntryType::Friend;
    std::string UserID;
    std::string DisplayName;
    std::string AvatarID;
    std::optional<Managers::FriendData> FriendInfo;  // friends only

    static FriendsPopupEntryData From(const Managers::FriendData& friendData);
    static FriendsPopupEntryData From(const Managers::FriendRequestData& request);
    // A received party invite: its sender.
    static FriendsPopupEntryData From(const Managers::Message& invite);
  };

  std::optional<FriendsPopupEntryData> Data;
  bool hasData() const noexcept { return Data.has_value(); }

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;

  void SetupAndShow(FriendsPopupEntryData data, Platform::Transform& parent);
  void ClearAndHide();
};

}  // namespace SKV::UI
