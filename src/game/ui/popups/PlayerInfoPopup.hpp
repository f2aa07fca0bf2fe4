/*
 * Declares the card as a popup that also listens to friend and party events. Each listener
 * callback ignores its arguments and calls Sync, so the widgets are rebuilt from Data and the
 * managers' current state instead of being patched event by event. That makes repeated or
 * unordered events harmless to the display, at the cost of a full refresh for each one.
 */
#pragma once
// One player's card: name, avatar, games played and average placement, with the action that
// fits: add as a friend, remove from friends, or remove from the party (for its leader). It
// follows the friend manager and the party while loaded, visible or not.

#include <string>

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystemListener.hpp"
#include "game/ui/popups/PlayerInfoPopupData.hpp"
#include "game/ui/popups/UIPopupBase.hpp"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Button;
class Image;
class Text;
}  // namespace Platform::UI

namespace SKV {
class ButtonAnimation;
class IPartySystem;
}  // namespace SKV

namespace SKV::UI {

class PlayerInfoPopup : public UIPopupBase,
                        public IPlayerInfoPopup,
                        public Managers::IFriendManagerListener,
                        public Tessarine::Party::IPartySystemListener {
 public:
  // Passed along with every friend request sent from this card, to tell where it came from.
  static constexpr const char* kPlacement = "info_popup";

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> _imgAvatar;
  Platform::Ref<Platform::UI::Button> _btnClosePopup;
  Platform::Ref<Platform::UI::Button> _btnKickPartyMember;
  // Unlike its neighbours this is the animation component; the button to enable or disable sits on
  // the same object.
  Platform::Ref<ButtonAnimation> _btnAddFriend;
  Platform::Ref<Platform::UI::Button> _btnRemoveFriend;
  Platform::Ref<Platform::UI::Text> _txtDisplayName;
  Platform::Ref<Platform::UI::Text> _txtStatGamesPlayed;
  Platform::Ref<Platform::UI::Text> _txtStatAvgPlacement;
  Platform::Ref<Platform::UI::Text> _txtBtnAddFriendIdle;
  // Shown in place of the idle label once a request is pending; ShowRequestSent switches the two
  // as a pair.
  Platform::Ref<Platform::UI::Text> _txtBtnAddFriendSent;
  // Sync shows or hides these three parents, while the buttons inside them are only enabled or
  // disabled.
  Platform::Ref<Platform::GameObject> _kickButtonParent;
  Platform::Ref<Platform::GameObject> _addButtonParent;
  Platform::Ref<Platform::GameObject> _removeButtonParent;

  // The card's own copy. Load resets it, Sync overwrites IsFriend, and a kick clears
  // IsPartyMember.
  PlayerInfoPopupData Data;

  // Stores the values without redrawing; the widgets change at the next Sync.
  void SetData(const PlayerInfoPopupData& data) override { Data = data; }
  void Load() override;
  void Sync() override;
  void Free() override;

  void AddFriendPressed();
  void RemoveFriendPressed();
  void KickPartyMemberPressed();
  void CloseButtonPressed();

  // "-" without a game played, else one decimal.
  static std::string AveragePlacementText(const Managers::PlayerStatsHandler::PublicStats& stats);

  // IFriendManagerListener
  void OnFriendsListUpdated() override { Sync(); }
  void OnFriendRequestsListUpdated() override { Sync(); }
  void OnFriendRemovedCallback(const Managers::FriendData&) override { Sync(); }
  void OnFriendAcceptedRequest(const Managers::FriendData&) override { Sync(); }
  void OnFriendRequestSent(const Managers::FriendRequestData&) override { Sync(); }
  void OnFriendRequestReceived(const Managers::FriendRequestData&) override { Sync(); }
  void OnFriendRequestAccepted(const Managers::FriendRequestData&) override { Sync(); }
  void OnFriendRequestDeclined(const Managers::FriendRequestData&) override { Sync(); }
  // IPartySystemListener
  void OnUserJoinedParty(const PartyMember&, const Party&) override { Sync(); }
  void OnUserLeftParty(const PartyMember&, const Party&) override { Sync(); }
  void OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) override { Sync(); }
  void OnLeftParty(const Party&, Tessarine::Party::ELeavePartyReason) override { Sync(); }
  void OnPartyLeaderChanged(const PartyMember&, const Party&) override { Sync(); }
  void OnPartyError(Tessarine::Party::PartySystemError) override { Sync(); }
  void OnPartyDataReceived(const PartyData&) override { Sync(); }
  void OnMemberDataReceived(const std::string&, const PartyMemberData&) override { Sync(); }
  void OnPartyMessageReceived(const std::string&, std::int64_t, const std::string&) override { Sync(); }

 private:
  void ShowRequestSent(bool sent);

  // Not owned. Null before Load and after Free, and then Sync finds no friend and no pending
  // request.
  Managers::IFriendManager* _friendManager = nullptr;
  // Not owned, and null outside the same span. Sync then treats the player as a leader.
  IPartySystem* _partySystem = nullptr;
  // These handles identify the click handlers added in Load, so that Free removes those and leaves
  // others in place.
  Platform::EventHandle m_addHandle;
  Platform::EventHandle m_closeHandle;
  Platform::EventHandle m_kickHandle;
  Platform::EventHandle m_removeHandle;
};

}  // namespace SKV::UI
