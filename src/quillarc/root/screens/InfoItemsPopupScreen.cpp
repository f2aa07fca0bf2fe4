/*
 * Extends the message popup with a row of objects that the caller hands over. Begin lets the base
 * class fill in the popup, switches the objects that depend on a title, empties the old row and
 * moves the new items in. UpdateRow then waits for the layout, measures through RowWidth and
 * decides whether the row scrolls.
 */
#include "quillarc/root/screens/InfoItemsPopupScreen.hpp"

#include "platform/engine/core/Console.hpp"

namespace Quillarc {

void InfoItemsPopupScreen::Begin(ScreenType prevScreenType, const Param& data) {
  InfoPopupScreen::Begin(prevScreenType, data);
  auto* param = dynamic_cast<const InfoItemsPopupParam*>(data.get());
  if (!param) return;
  const bool titled = !param->Title.empty();
  for (const auto& object : _activeObjectsWhenTitleActive)
    if (object) object->SetActive(titled);
  for (const auto& object : _inactiveObjectsWhenTitleActive)
    if (object) object->SetActive(!titled);

  if (Platform::Transform* root = _itemsRoot.Get()) {
    // Runs until no child is left, so it relies on the detach below: Destroy alone would leave
    // childCount unchanged within the frame and the loop would not end.
    while (root->childCount() > 0) {
      Platform::Transform& child = root->GetChild(0);
      child.SetParent(nullptr, false);  // leaves the row at once; gone at the end of the frame
      Destroy(&child.gameObject());
    }
  }
  if (param->Items.empty() || !_items || !_itemsRoot) return;
  for (const auto& item : param->Items) {
    if (!item) continue;
    item->transform().SetParent(_itemsRoot.Get(), false);
    item->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  // The routine takes its own copy of the list, as it runs on after this call.
  StartCoroutine(UpdateRow(param->Items));
}

float InfoItemsPopupScreen::RowWidth(const std::vector<Platform::Ref<Platform::GameObject>>& items) const {
  const Platform::UI::HorizontalLayoutGroup* layout = _itemsHorizontalLayout.Get();
  if (!layout || items.empty()) return 0.0f;
  float itemWidth = 0.0f;
  if (items.front())
    if (auto* rect = Platform::UI::RectTransform::Find(*items.front())) itemWidth = rect->rect().width;
  const float count = static_cast<float>(items.size());
  // Three items 100 wide with spacing 10 and a total padding of 20 give 300 + 20 + 20 = 340.
  return itemWidth * count + layout->spacing() * (count - 1.0f) + static_cast<float>(layout->padding().horizontal());
}

Platform::Routine InfoItemsPopupScreen::UpdateRow(std::vector<Platform::Ref<Platform::GameObject>> items) {
  // The layout settles over two frames before the row can be measured.
  co_await Platform::WaitForNextFrame{};
  co_await Platform::WaitForNextFrame{};
  const float width = RowWidth(items);
  if (Platform::UI::ScrollRect* scroll = _itemsScrollRect.Get()) {
    scroll->SetHorizontalNormalizedPosition(0.0f);
    scroll->SetHorizontal(_items && width > _items->rect().width);
  }
}

}  // namespace Quillarc
