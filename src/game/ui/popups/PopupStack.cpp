/*
 * Builds the configured popups once and keeps the open ones in a stack whose last entry is on top.
 * Opening moves a popup from the inactive parent to the active one and shows it. Closing takes it
 * off the stack at once but parks it only when its hide completes. Since a popup may reopen in
 * that gap, an opening count per popup lets an outdated completion recognise itself. The veil
 * stays up while anything remains on the stack.
 */
#include "game/ui/popups/PopupStack.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "quillarc/root/IScreenManager.hpp"

namespace SKV::UI {

using Managers::UIPopups;

namespace {

// The popups in the order they are built and loaded.
std::vector<std::pair<UIPopups, const std::string*>> PopupTemplates(const UIManagerConfig& config) {
  // The entries point at strings inside the config, which therefore has to outlive the returned
  // list.
  return {{UIPopups::Settings, &config.SettingsPopup},
          {UIPopups::Credits, &config.CreditsPopup},
          {UIPopups::Social, &config.SocialPopup},
          {UIPopups::Discord, &config.DiscordPopup},
          {UIPopups::Highlights, &config.HighlightsPopup},
          {UIPopups::CreatePrivateRace, &config.CreatePrivateRacePopup},
          {UIPopups::PlayerInfo, &config.PlayerInfoPopup},
          {UIPopups::SharingPopup, &config.SharingPopup},
          {UIPopups::InviteFriendsToParty, &config.InviteFriendsToPartyPopup},
          {UIPopups::ConfirmationDialogue, &config.ConfirmationDialoguePopup},
          {UIPopups::RewardPopup, &config.RewardPopup},
          {UIPopups::TimeoutPopup, &config.TimeoutPopup}};
}

}  // namespace

void PopupStack::Initialise(const UIManagerConfig& config) {
  _config = config;
  _stack.clear();
  // Room for eight open popups without reallocating; it is not a limit.
  _stack.reserve(8);
  _popups.clear();
  std::vector<Platform::Ref<UIElement>> built;
  for (const auto& [id, name] : PopupTemplates(config)) {
    const Platform::Template* prefab = UITemplates::Find(*name);
    Platform::GameObject* object =
        prefab && _rectInactive ? Platform::Object::Instantiate(*prefab, &_rectInactive->transform(), false) : nullptr;
    UIElement* popup = object ? object->GetComponent<UIElement>() : nullptr;
    if (!popup) {
      // A popup with an empty name is skipped silently; a name that yields nothing usable is
      // reported.
      if (!name->empty()) Platform::Console::LogWarning("[UIManager] no popup built from \"" + *name + "\"");
      if (object) Platform::Object::Destroy(object);
      continue;
    }
    _popups[id] = popup;
    built.emplace_back(popup);
  }
  // Loading waits for a second pass, so every popup that could be built is already registered when
  // the first Load runs.
  for (const auto& popup : built) {
    if (!popup) continue;
    popup->gameObject().SetActive(false);
    popup->Load();
  }
  if (UIElement* veil = _veil.Get()) {
    veil->Load();
    veil->Hide();
  }
}

void PopupStack::Teardown() {
  for (auto& [id, popup] : _popups)
    if (UIElement* element = popup.Get()) element->Free();
}

UIElement* PopupStack::Popup(UIPopups popup) const {
  auto found = _popups.find(popup);
  // Null both for a popup that was not built and for one destroyed since.
  return found == _popups.end() ? nullptr : found->second.Get();
}

bool PopupStack::IsPopupOpen(UIPopups popup) const {
  const UIElement* element = Popup(popup);
  return element && element->IsVisible();
}

UIElement* PopupStack::OpenPopup(UIPopups id) {
  UIElement* popup = Popup(id);
  if (!popup) return nullptr;
  if (UIElement* veil = _veil.Get()) veil->Show();
  if (_rectVeil) _rectVeil->transform().SetAsLastSibling();
  // Counted before Show, because Show can trigger the completion of an interrupted hide, which
  // must already see the new number.
  ++OpeningsOf(*popup).count;
  popup->gameObject().SetActive(true);
  if (_rectActive) popup->transform().SetParent(&_rectActive->transform(), false);
  // The veil was raised before the popup, so where the two share a parent the popup ends up above
  // it.
  popup->transform().SetAsLastSibling();
  popup->Show();
  // Keeps each popup on the stack once. With Settings below Credits, opening Settings again leaves
  // Credits below Settings.
  std::erase(_stack, Platform::Ref<UIElement>(popup));
  _stack.emplace_back(popup);
  return popup;
}

UIElement* PopupStack::ClosePopup(UIPopups id) {
  if (_stack.empty()) return nullptr;
  UIElement* popup = Popup(id);
  auto open = std::find(_stack.begin(), _stack.end(), Platform::Ref<UIElement>(popup));
  if (!popup || open == _stack.end()) return nullptr;
  // Removed before dismissal, since DismissPopup hides the veil only if it finds the stack empty.
  _stack.erase(open);
  DismissPopup(*popup);
  return popup;
}

UIElement* PopupStack::CloseTopPopup() {
  if (_stack.empty()) {
    if (UIElement* veil = _veil.Get()) veil->Hide();
    return nullptr;
  }
  // Held as a reference so that the result is null if the popup is destroyed while hiding.
  Platform::Ref<UIElement> top = _stack.back();
  _stack.pop_back();
  if (UIElement* popup = top.Get()) DismissPopup(*popup);
  return top.Get();
}

void PopupStack::CloseAllPopups() {
  if (UIElement* veil = _veil.Get()) veil->Hide();
  // The list is taken out first, so anything run by a Hide below sees an empty stack and cannot
  // disturb this loop.
  const std::vector<Platform::Ref<UIElement>> open = std::move(_stack);
  _stack.clear();
  for (const auto& ref : open) {
    UIElement* popup = ref.Get();
    if (!popup) continue;
    const unsigned opening = OpeningsOf(*popup).count;
    popup->Hide([this, ref, opening] {
      UIElement* closed = ref.Get();
      if (!closed || OpeningsOf(*closed).count != opening) return;
      if (_rectInactive) closed->transform().SetParent(&_rectInactive->transform(), false);
      closed->gameObject().SetActive(false);
    });
  }
}

void PopupStack::DismissPopup(UIElement& popup) {
  Openings& openings = OpeningsOf(popup);
  // The completion keeps a pointer to the popup's record, so that record must stay in place until
  // the hide ends.
  popup.Hide([record = &openings, opening = openings.count] {
    if (UIElement* closed = record->popup.Get()) record->stack->Park(*closed, opening);
  });
  if (_stack.empty())
    if (UIElement* veil = _veil.Get()) veil->Hide();
}

// A popup opened again during its hide has that hide cut short by its new show, which runs
// this completion after the popup moved back among the open ones: it must stay there.
void PopupStack::Park(UIElement& popup, unsigned opening) {
  // Closed at count 1 and reopened, a popup stands at 2; the old completion still carries 1 and
  // leaves it alone.
  if (OpeningsOf(popup).count != opening) return;
  if (_rectInactive) popup.transform().SetParent(&_rectInactive->transform(), false);
  popup.gameObject().SetActive(false);
  RaiseTopPopup();
}

PopupStack::Openings& PopupStack::OpeningsOf(UIElement& popup) {
  // A record is inserted only the first time a popup is seen; later calls return the same one with
  // its count intact.
  return _openings.try_emplace(&popup, Openings{this, Platform::Ref<UIElement>(popup)}).first->second;
}

void PopupStack::RaiseTopPopup() {
  if (_stack.empty()) return;
  if (UIElement* top = _stack.back().Get()) top->transform().SetAsLastSibling();
}

void PopupStack::SetBackButtonTemporarilyDisabled(const void* owner, bool temporaryDisablingEnabled) {
  if (temporaryDisablingEnabled)
    _temporaryBlocks.insert(owner);
  else
    _temporaryBlocks.erase(owner);
}

bool PopupStack::HandleBackButtonInput(UIElement*& poppedElement) {
  poppedElement = nullptr;
  if (!_temporaryBlocks.empty() || !BackButtonEnabled()) return false;
  const Platform::Keyboard* keyboard = Platform::Keyboard::current();
  if (!keyboard || !keyboard->key(Platform::Key::Escape).wasPressedThisFrame()) return false;
  const Quillarc::IScreenManager* overlay = Quillarc::IScreenManager::Instance();
  // With no overlay manager the key is ignored, just as when one of its screens is active.
  if (!overlay || overlay->IsAnyScreenActive()) return false;
  poppedElement = CloseTopPopup();
  // The press counts as handled even when no popup was open; poppedElement is then null.
  return true;
}

}  // namespace SKV::UI
