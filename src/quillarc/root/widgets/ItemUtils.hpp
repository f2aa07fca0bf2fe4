#pragma once
// The services' item picture lookup: a currency's picture by count from the currency
// configuration, else the "image" property of the item, from the inventory's codex or else
// from the store. The inventory and economy systems come from the services root's registry;
// each is remembered once found and looked up again while missing (or gone).
//
// Main thread only.

#include <memory>
#include <string>

#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"

namespace Quillarc {

class ItemUtils final : public IItemPictureSource {
 public:
  static ItemUtils& Instance();

  // False only while the inventory is not available (url then holds the currency picture
  // lookup's answer); true once the lookup is done, url holding the picture or empty.
  bool GetItemSprite(const std::string& itemId, const Economy::CurrenciesConfig* config, int count, std::string& url,
                     bool useThumbnail) override;
  // For a count of 1, when whether the inventory answered does not matter.
  void GetItemSprite(const std::string& itemId, const Economy::CurrenciesConfig* config, std::string& url,
                     bool useThumbnail);

  // With no inventory system registered there is nothing to listen to.
  void AddListener(IInventorySystemListener& listener) override;
  void RemoveListener(IInventorySystemListener& listener) override;

 private:
  std::shared_ptr<Framework::Systems::Inventory::IInventorySystem> InventorySystem();
  std::shared_ptr<Framework::Systems::IEconomySystem> EconomySystem();

  std::weak_ptr<Framework::Systems::Inventory::IInventorySystem> m_inventory;
  std::weak_ptr<Framework::Systems::IEconomySystem> m_economy;
};

}  // namespace Quillarc
