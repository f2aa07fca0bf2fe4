#pragma once
// The game's popups, built once when the interface manager initialises and then opened and
// closed many times: one pre-built instance per popup id, the ordered list of the open ones
// (the last on top), a veil under the topmost, and the back-key rule.
//
// Closed popups are parked, deactivated, under the inactive container; open ones live under
// the active container. The back key counts only while its switch is on, nothing blocks it,
// the services layer's overlay stack exists with no screen open, and it went down this frame;
// then it closes the topmost popup, and counts as taken even when none was open.
//
// The temporary block has owners (an open loading notice, a dialogue that must be answered):
// it holds while any of them holds it, so one clearing its block leaves the others' standing.

#include <map>
#include <set>
#include <vector>

#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/UIPopups.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

class PopupStack : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _rectMain;
  Platform::Ref<Platform::UI::RectTransform> _rectVeil;
  Platform::Ref<Platform::UI::RectTransform> _rectInactive;
  Platform::Ref<Platform::UI::RectTransform> _rectActive;
  Platform::Ref<UIElement> _veil;
  bool _backButtonEnabled = true;

  int ActivePopupCount() const noexcept { return static_cast<int>(_stack.size()); }
  // Builds every popup of the configuration, parked and loaded, and hides the veil.
  void Initialise(const UIManagerConfig& config);
  // Frees every pre-built popup that still exists.
  void Teardown();

  UIElement* OpenPopup(Managers::UIPopups popup);
  // Null when that popup is not open.
  UIElement* ClosePopup(Managers::UIPopups popup);
  // Null when nothing is open (the veil is hidden all the same).
  UIElement* CloseTopPopup();
  // Closes every open popup and the veil; the open list is empty at once.
  void CloseAllPopups();

  // The pre-built popup of that id, or null.
  UIElement* Popup(Managers::UIPopups popup) const;
  template <typename T>
  T* GetPopup(Managers::UIPopups popup) const {
    UIElement* element = Popup(popup);
    return element ? element->GetComponent<T>() : nullptr;
  }
  bool IsPopupOpen(Managers::UIPopups popup) const;
  // The open popups, bottom first.
  const std::vector<Platform::Ref<UIElement>>& OpenPopups() const noexcept { return _stack; }

  // The unlock screen and the reward popup each switch the back key off and on again, and may
  // overlap: each switch-off counts, and the key comes back when the last one is switched on.
  void SetBackButtonEnabled(bool enabled) noexcept {
    if (!enabled)
      ++_backButtonSwitchedOff;
    else if (_backButtonSwitchedOff > 0)
      --_backButtonSwitchedOff;
  }
  bool BackButtonEnabled() const noexcept { return _backButtonEnabled && _backButtonSwitchedOff == 0; }
  // The block of one owner; the back key is blocked while any owner holds it.
  void SetBackButtonTemporarilyDisabled(const void* owner, bool temporaryDisablingEnabled);
  bool BackButtonTemporarilyDisabled() const noexcept { return !_temporaryBlocks.empty(); }

  bool HandleBackButtonInput(UIElement*& poppedElement);

 private:
  void DismissPopup(UIElement& popup);
  // Parks a closed popup, unless it was opened again since it started closing.
  void Park(UIElement& popup, unsigned opening);
  void RaiseTopPopup();

  // How many times a popup was opened: a close that finishes after a newer open is stale. A
  // closing popup's completion holds its record and the count it closed at, small enough to
  // be kept without an allocation.
  struct Openings {
    PopupStack* stack = nullptr;
    Platform::Ref<UIElement> popup;
    unsigned count = 0;
  };
  Openings& OpeningsOf(UIElement& popup);

  std::map<Managers::UIPopups, Platform::Ref<UIElement>> _popups;
  std::vector<Platform::Ref<UIElement>> _stack;
  std::map<const UIElement*, Openings> _openings;
  std::set<const void*> _temporaryBlocks;
  int _backButtonSwitchedOff = 0;
  UIManagerConfig _config;
};

}  // namespace SKV::UI
