#pragma once
// The hub: the menus' home screen. Entering it saves the player's stats, starts the garage
// ambience and the menu music and clears the transition cover; the screens' side shows the
// main menu and, when the last race ended by a time-out, the popup that says why. Otherwise
// the hub asks once whether to open the season pass while its rewards wait, and it greets
// the player's online friends once a session.

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class HubState : public MenusSubState<ENone>, public Managers::IFriendManagerListener {
 public:
  explicit HubState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.HubConfig; }
  void Enter(EnumValue previousState) override;
  void Exit(EnumValue nextState) override;
  void Update() override;

  void OnFriendsListUpdated() override;

  // The season pass opens when it was asked for.
  void SeasonPassCheck();
  // Run by the screens' side once the main menu is shown: the first-time-flow popup while the
  // season pass's free first-time-flow reward waits, otherwise as SeasonPassCheck.
  void CheckSeasonPass();

  // Set by whoever sends the player to the hub to see the season pass (the results screen);
  // the hub opens the season pass when it finds it set.
  static inline bool ShowSeasonPassOnEnter = false;

 protected:
  HubConfig _config;

 private:
  void SeasonPassPrompt();
  // Whether the first-time-flow reward waits; shows its popup once a visit when it does.
  bool ShowFirstTimeFlow();
  static void OpenSeasonPass();

  bool _hasSentOnlineNotificationThisSession = false;
  // The prompt was shown for the rewards waiting now; it shows again once they are claimed
  // and new ones wait.
  bool _dismissedSeasonPassPopup = false;
  bool _firstTimeFlowShown = false;
  bool _firstTimeFlowShownOffAnchor = false;  // shown before the main menu was up
};

// Takes the first-time-flow popup down, when the interface has one (leaving the hub, entering
// matchmaking or the unlock reveal).
void HideFirstTimeFlowPopup();

}  // namespace SKV::States
