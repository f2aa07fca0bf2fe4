#pragma once
// What the rest of the game asks of the interface manager: its popup stack, the back key and
// the sorting of single objects above the canvas.

#include <functional>
#include <string>

#include "game/core/managers/LoadingStatus.hpp"
#include "game/core/managers/UIGroups.hpp"
#include "game/core/managers/UIPopups.hpp"
#include "game/core/root/EManagers.hpp"
#include "platform/tasks/CancellationToken.hpp"

namespace Platform {
class GameObject;
}

namespace SKV::UI {
class PopupStack;
class UIElement;
}  // namespace SKV::UI

namespace SKV::Managers {

class IFirstTimeFlowPopup;
class IMainMenuScreen;

class IUIManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::UIManager;
  virtual ~IUIManager() = default;

  // Switches the whole game interface on or off (the marketing fly-through hides it).
  virtual void SetUIEnabled(bool enabled) {}

  // Opens the popup on top of the stack and returns it (null for an id without a popup).
  virtual UI::UIElement* ShowPopup(UIPopups popup) = 0;
  virtual void ClosePopup(UIPopups popup) = 0;
  virtual bool QueryPopupIsOpen(UIPopups popupToQuery) const = 0;
  // Closes every popup of the stack.
  virtual void CloseAllPopups() = 0;
  // Closes the topmost popup and calls `completed` at once, without waiting for its hide.
  virtual void CloseCurrentPopup(std::function<void()> completed) {}
  // The back key's switch, and its temporary block (what an open notice or a dialogue that
  // must be answered sets).
  virtual void SetBackButtonEnabled(bool enabled) {}
  virtual void SetBackButtonTemporarilyDisabled(bool enabled) {}
  // Fills and opens the confirmation popup: the question, what accepting and declining do.
  virtual void ConfigureAndShowConfirmationDialogue(const std::string& question, std::function<void()> onAccept,
                                                    std::function<void()> onDecline, bool confirmOnly = false,
                                                    const std::string& acceptButtonText = {},
                                                    const std::string& declineButtonText = {}) {}
  // Shows the loading notice with `message` until the poll says the wait is over, `timeout`
  // seconds pass or the token is cancelled; `complete` hears how it ended.
  virtual void SetLoadingActive(std::string message, float timeout, LoadingCondition condition, LoadingComplete complete,
                                Quillarc::Framework::CancellationToken token = {}) {}
  // Null before the interface manager initialised.
  virtual UI::PopupStack* GetPopupStack() const { return nullptr; }
  // Gives the object a canvas of its own that draws `priority` above the game canvas.
  virtual void AddSortingPriority(Platform::GameObject& object, SortingPriority priority) {}
  virtual void RemoveSortingPriority(Platform::GameObject& object) {}
  // Builds the interface's template of that name into the group now and loads it; null when
  // there is no such template or it builds no element.
  virtual Platform::GameObject* AddUIElementToGroupInstant(const std::string& templateName, UIGroups group) {
    return nullptr;
  }
  // The first-time-flow popup; null when the interface has none.
  virtual IFirstTimeFlowPopup* FirstTimeFlowPopup() const { return nullptr; }
  // The hub's main menu screen while it is loaded; null otherwise.
  virtual IMainMenuScreen* MainMenuScreen() const { return nullptr; }
};

}  // namespace SKV::Managers
