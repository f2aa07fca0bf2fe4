#pragma once
// The hub between races: race, private race, garage, profile and friends, with the toolbar.
// The race button reads "join race" while the party's leader is in a match; a badge counts
// friend requests and party invites, a counter the friends online; while the player is still
// to play a first online race, a hand points at the race button.

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IMainMenuScreen.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/party/IMessageManager.hpp"
#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::Managers {
class FriendManager;
class ILocalizationManager;
class ITransitionManager;
class MessageManager;
class NetworkManager;
class OnboardingManager;
class ProfileManager;
class StateManager;
class UIManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class Toolbar;

class MainMenuScreen : public UIElementAnimated,
                       public Managers::IMainMenuScreen,
                       public Managers::IFriendManagerListener,
                       public Managers::IMessageManagerListener,
                       public Tessarine::Party::IPartySystemListener {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _rectLft;
  Platform::Ref<Platform::UI::RectTransform> _rectRht;
  Platform::Ref<Toolbar> _toolbar;
  Platform::Ref<Platform::UI::Button> _btnRace;
  Platform::Ref<Platform::UI::Button> _btnGarage;
  Platform::Ref<Platform::UI::Button> _btnPrivate;
  Platform::Ref<Platform::UI::Button> _btnProfile;
  Platform::Ref<Platform::UI::Button> _btnFriends;
  Platform::Ref<Platform::UI::Text> _txtRaceButton;
  Platform::Ref<Platform::UI::Text> _txtNotificationCount;
  Platform::Ref<Platform::GameObject> _objNotifications;
  Platform::Ref<Platform::UI::Text> _txtOnlineFriendsCount;
  Platform::Ref<Platform::UI::Image> _imgOnlineFriendsIcon;
  Platform::Color _colOnline{0.45f, 0.95f, 0.45f, 1.0f};
  Platform::Color _colOffline{0.6f, 0.6f, 0.6f, 1.0f};
  Platform::Ref<Platform::UI::RectTransform> _handTargetRT;

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Sync() override;
  void Free() override;

  void RacePressed(bool isPrivateRace);
  void PrivatePressed();
  void JoinPrivateRacePressed();
  void GaragePressed();
  void ProfilePressed();
  void TeamPressed();
  // Hands the first-time-flow popup the toolbar's services anchor, or nothing once the menu
  // goes, and shows or hides it there.
  void LinkFTFToToolbar(bool link) override;
  void ShowFTFFromToolbar(bool show) override;

  void SyncRaceButton();
  void SyncRequestsNotificationCrumb();
  void SyncOnlineFriendsCounter();
  void SyncHandNotice();

  Toolbar* GetToolbar() const noexcept { return _toolbar.Get(); }

  // IFriendManagerListener
  void OnFriendsListUpdated() override { SyncOnlineFriendsCounter(); }
  void OnFriendRequestsListUpdated() override { SyncRequestsNotificationCrumb(); }
  // IMessageManagerListener
  void OnInboxUpdated(const Managers::Inbox*) override { SyncRequestsNotificationCrumb(); }
  // IPartySystemListener: every change of the party may change what the race button does.
  void OnUserJoinedParty(const PartyMember&, const Party&) override { SyncRaceButton(); }
  void OnUserLeftParty(const PartyMember&, const Party&) override { SyncRaceButton(); }
  void OnJoinedParty(const Party&, Tessarine::Party::EJoinPartyReason) override { SyncRaceButton(); }
  void OnLeftParty(const Party&, Tessarine::Party::ELeavePartyReason) override { SyncRaceButton(); }
  void OnPartyLeaderChanged(const PartyMember&, const Party&) override { SyncRaceButton(); }
  void OnPartyError(Tessarine::Party::PartySystemError) override { SyncRaceButton(); }
  void OnPartyDataReceived(const PartyData&) override { SyncRaceButton(); }
  void OnMemberDataReceived(const std::string&, const PartyMemberData&) override { SyncRaceButton(); }
  void OnPartyMessageReceived(const std::string&, std::int64_t, const std::string&) override { SyncRaceButton(); }

 protected:
  void SetupSequences() override;

 private:
  bool Transitioning() const;
  bool LeaderInMatch() const;

  Platform::Ref<Platform::UI::Canvas> _canvas;
  Platform::Ref<Platform::UI::RectTransform> _rect;
  Managers::UIManager* _uiManager = nullptr;
  IPartySystem* _partySystem = nullptr;
  Managers::ProfileManager* _profileManager = nullptr;
  Managers::ILocalizationManager* _localizationManager = nullptr;
  Managers::ITransitionManager* _transitionManager = nullptr;
  Managers::MessageManager* _messageManager = nullptr;
  Managers::FriendManager* _friendManager = nullptr;
  Managers::StateManager* _stateManager = nullptr;
  Managers::NetworkManager* _networkManager = nullptr;
  Managers::OnboardingManager* _onboardingManager = nullptr;
  bool _slidingIn = false;
};

}  // namespace SKV::UI
