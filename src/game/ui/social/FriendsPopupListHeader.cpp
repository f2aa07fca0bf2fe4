/*
 * Runs the heading above one list: it shows the count, puts up a placeholder when the list is
 * empty and folds the rows away on a click. Setup has to come first, as it binds the entries
 * object that folding works on; Sync then takes each new count.
 */
#include "game/ui/social/FriendsPopupListHeader.hpp"

#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

void FriendsPopupListHeader::Setup(Platform::Transform& entriesParent) {
  _btn = GetComponent<Platform::UI::Button>();
  _rectEntries = &entriesParent;
  _objEntries = &entriesParent.gameObject();
  if (auto* button = _btn.Get()) {
    // Taking off the earlier handler keeps a repeated Setup from leaving two, which would fold and
    // unfold on one click.
    button->onClick().Remove(m_clickHandle);
    const Platform::Ref<FriendsPopupListHeader> self(this);
    m_clickHandle = button->onClick().Add([self] {
      if (self) self->ToggleCollapsed();
    });
  }
  // Made once and kept across Setups. As a child of the entries parent it folds away with the
  // rows.
  if (_templateEmptyEntry && !_objEmptyEntry)
    _objEmptyEntry = Platform::Object::Instantiate(_templateEmptyEntry, &entriesParent, false);
  if (auto* icon = _imgCollapsedIcon.Get()) icon->SetSprite(_sprExpanded);
  Sync(0);
}

void FriendsPopupListHeader::Sync(int numEntries) {
  if (auto* empty = _objEmptyEntry.Get()) empty->SetActive(numEntries == 0);
  if (auto* count = _txtCount.Get()) count->SetText(std::to_string(numEntries));
}

void FriendsPopupListHeader::ToggleCollapsed() {
  Platform::GameObject* entries = _objEntries.Get();
  if (!entries) return;
  entries->SetActive(!entries->activeSelf());
  // Read after the flip, so the icon follows the new state: an open list has just become inactive
  // and gets the collapsed sprite.
  if (auto* icon = _imgCollapsedIcon.Get()) icon->SetSprite(entries->activeSelf() ? _sprExpanded : _sprCollapsed);
}

// False until Setup has bound the entries object.
bool FriendsPopupListHeader::IsExpanded() const { return _objEntries && _objEntries->activeSelf(); }
bool FriendsPopupListHeader::ShowsPlaceholder() const { return _objEmptyEntry && _objEmptyEntry->activeSelf(); }

}  // namespace SKV::UI
