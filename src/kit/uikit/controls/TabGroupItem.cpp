/*
 * Ties one tab button to its record and its group. RefreshFromTabData finds the label and toggle,
 * fills in the text, icon and object name, and ends by passing the toggle's state through
 * ToggleChanged. From OnEnable to OnDisable the toggle's listeners take the same path, which
 * colours the button, tells the group and raises the record's events. wasSelected holds the last
 * state handled, so that a repeated notice raises no event.
 */
#include "kit/uikit/controls/TabGroupItem.hpp"

#include "kit/uikit/support/ComponentsBelow.hpp"
#include "kit/uikit/controls/TabGroup.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Palette.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

void TabGroupItem::Initialise(TabGroup* group, int index, std::shared_ptr<TabData> td) {
  tabGroup = group;
  tabIndex = index;
  RefreshFromTabData(std::move(td));
}

void TabGroupItem::RefreshFromTabData(std::shared_ptr<TabData> td) {
  if (!td) {
    Console::LogError("TabData is null. Please assign a valid TabData to " + GetName() + ".", this);
    return;
  }
  if (!label) label = FirstComponentBelow<Text>(gameObject());
  if (!toggle) toggle = FirstComponentBelow<Platform::UI::Toggle>(gameObject());
  // Without a label or toggle the refresh stops here, before the new record is stored, and the
  // item keeps the one it had.
  if (!label || !toggle) return;
  tabData = std::move(td);

  if (Image* icon = iconSlot.Get(); icon && tabData->Icon) {
    icon->gameObject().SetActive(true);
    icon->SetSprite(tabData->Icon);
    // The handle keeps repeated refreshes from adding this listener twice.
    if (!m_iconListener) m_iconListener = toggle->onValueChanged().Add([this](bool on) { UpdateColor(on); });
  }
  UpdateLabelTranslation();
  if (objectName.empty() || objectName != tabData->TabName) {
    objectName = tabData->TabName;
    gameObject().SetName(tabData->TabName + " TabGroupItem");
  }
  // Set to the present state first, so the call below colours the button and informs the group but
  // raises neither selection event.
  wasSelected = toggle->isOn();
  ToggleChanged(wasSelected);
}

void TabGroupItem::UpdateLabelTranslation() {
  if (Text* text = label.Get(); text && tabData) text->SetText(tabData->Label.ToString());
}

void TabGroupItem::OnEnable() {
  Platform::UI::Toggle* control = toggle.Get();
  if (!control) {
    UpdateColor(false);
    return;
  }
  control->onValueChanged().Add([this](bool on) { UpdateColor(on); });
  control->onValueChanged().Add([this](bool on) { ToggleChanged(on); });
  // The toggle may have changed while no listener was on it, so the colour is set from its present
  // state.
  UpdateColor(control->isOn());
}

void TabGroupItem::OnDisable() {
  if (Platform::UI::Toggle* control = toggle.Get()) control->onValueChanged().Clear();
  // Clear took the icon's listener off too; with the handle empty, a later refresh can add it
  // again.
  m_iconListener = {};
}

void TabGroupItem::ToggleChanged(bool on) {
  UpdateColor(on);
  if (!Application::isPlaying()) return;
  if (on) {
    // The group is told before OnSelected is raised, so a listener that reads the group's
    // selectedTab finds this tab's number there.
    if (TabGroup* group = tabGroup.Get()) group->OnTabSelected(tabIndex, true);
    if (!wasSelected && tabData) tabData->OnSelected.Invoke();
  } else if (wasSelected && tabData) {
    tabData->OnDeselected.Invoke();
  }
  wasSelected = on;
}

// Without an active palette or a matching entry the icon and label keep the colours they have.
void TabGroupItem::UpdateColor(bool on) {
  const Palette* palette = Palette::Active();
  if (!palette) return;
  std::optional<Color> colour = palette->GetActiveColor(on ? activeColor : inactiveColor);
  if (!colour) return;
  if (Image* icon = iconSlot.Get()) icon->SetColor(*colour);
  if (Text* text = label.Get()) text->SetColor(*colour);
}

}  // namespace Tessarine::UIKit
