#pragma once
// The message popup with a row of item objects under its text: the items move into the row,
// which scrolls sideways only when it is wider than its visible area.

#include <vector>

#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"

namespace Quillarc {

class InfoItemsPopupScreen : public InfoPopupScreen {
 public:
  class InfoItemsPopupParam : public InfoPopupParam {
   public:
    InfoItemsPopupParam(InfoPopupParam popup, std::vector<Platform::Ref<Platform::GameObject>> items)
        : InfoPopupParam(std::move(popup)), Items(std::move(items)) {}
    std::vector<Platform::Ref<Platform::GameObject>> Items;
  };

  void Begin(ScreenType prevScreenType, const Param& data) override;
  // The row's width for its items: (first item's width) x count + spacing between them + padding.
  float RowWidth(const std::vector<Platform::Ref<Platform::GameObject>>& items) const;

  // --- editor-set ---------------------------------------------------------------------------
  std::vector<Platform::Ref<Platform::GameObject>> _activeObjectsWhenTitleActive;
  std::vector<Platform::Ref<Platform::GameObject>> _inactiveObjectsWhenTitleActive;
  Platform::Ref<Platform::UI::RectTransform> _items;  // the row's visible area
  Platform::Ref<Platform::UI::ScrollRect> _itemsScrollRect;
  Platform::Ref<Platform::Transform> _itemsRoot;
  Platform::Ref<Platform::UI::HorizontalLayoutGroup> _itemsHorizontalLayout;

 private:
  Platform::Routine UpdateRow(std::vector<Platform::Ref<Platform::GameObject>> items);
};

}  // namespace Quillarc
