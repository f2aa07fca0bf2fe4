#pragma once
// TabGroupItem: the component of a tab's button. It shows the tab's label and icon, colours
// them from the palette by its toggle's state, tells its group when its toggle turns on, and
// raises its tab's selection events.

#include <memory>
#include <string>

#include "kit/uikit/controls/TabData.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Image;
class Text;
class Toggle;
}  // namespace Platform::UI

namespace Tessarine::UIKit {

class TabGroup;

class TabGroupItem : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::string activeColor;    // palette entry ids
  std::string inactiveColor;
  Platform::Ref<Platform::UI::Image> iconSlot;
  std::shared_ptr<TabData> tabData;
  Platform::Ref<TabGroup> tabGroup;
  int tabIndex = 0;
  Platform::Ref<Platform::UI::Text> label;    // the first text below the item
  Platform::Ref<Platform::UI::Toggle> toggle;  // the first toggle below the item

  Platform::UI::Toggle* Toggle() const noexcept { return toggle.Get(); }

  // Stores the group and number, then refreshes from the entry.
  void Initialise(TabGroup* group, int index, std::shared_ptr<TabData> td);
  void RefreshFromTabData(std::shared_ptr<TabData> td);
  void UpdateLabelTranslation();

 protected:
  void Awake() override { RefreshFromTabData(tabData); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ToggleChanged(bool on);
  void UpdateColor(bool on);

  std::string objectName;  // the tab name last applied to the object's name
  bool wasSelected = false;
  Platform::EventHandle m_iconListener;
};

}  // namespace Tessarine::UIKit
