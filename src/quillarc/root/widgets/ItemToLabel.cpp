/*
 * Picks a label's text from the item id's prefix and hides the label when no name is found.
 */
#include "quillarc/root/widgets/ItemToLabel.hpp"

#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

void ItemToLabel::SetItemId(const std::string& itemId) {
  if (itemId.empty()) return;
  if (itemId.starts_with("Pack")) {
    auto inventory = QuillarcSdk::FindSystem<Framework::Systems::Inventory::IInventorySystem>();
    auto owned = inventory ? inventory->GetOwnedInventoryItem(itemId) : nullptr;
    Show(owned ? owned->Name : std::string());
    return;
  }
  // ItemCount is read only here, so set it before the id; 0 and 1 give the singular title, 2 the
  // plural.
  Show(_currenciesConfig ? _currenciesConfig->GetCurrencyTitle(itemId, ItemCount > 1) : std::string());
}

void ItemToLabel::Show(const std::string& text) {
  Platform::UI::Text* label = _itemLabel.Get();
  if (!label) return;
  label->gameObject().SetActive(!text.empty());
  if (!text.empty()) label->SetText(text);
}

}  // namespace Quillarc
