/*
 * Answers picture lookups by trying three sources in turn: currency configuration, inventory
 * codex, store. The inventory and economy systems are found through the services registry and kept
 * as weak references, which the listener methods share with the lookup. The first source that
 * knows the item ends the search, even if it has no picture.
 */
#include "quillarc/root/widgets/ItemUtils.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"

#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

namespace {

template <typename T>
std::shared_ptr<T> Remembered(std::weak_ptr<T>& cache) {
  // The weak reference does not keep a system alive after its services are gone. A failed search
  // stores null, so the next call searches again.
  if (auto known = cache.lock()) return known;
  auto found = QuillarcSdk::FindSystem<T>();
  cache = found;
  return found;
}

template <typename Properties>
const std::string* ImageOf(const Properties& properties) {
  auto image = properties.find("image");
  return image == properties.end() ? nullptr : &image->second;
}

}  // namespace

// One per device's engine: it remembers the inventory and economy of that device's services.
ItemUtils& ItemUtils::Instance() {
  // Code running with no current engine shares one separate instance, since there is no engine to
  // key it by.
  static const Platform::EngineLocal<ItemUtils> perEngine;
  if (Platform::Engine::Current()) return perEngine.Get();
  static ItemUtils outside;
  return outside;
}

std::shared_ptr<Framework::Systems::Inventory::IInventorySystem> ItemUtils::InventorySystem() {
  return Remembered(m_inventory);
}
std::shared_ptr<Framework::Systems::IEconomySystem> ItemUtils::EconomySystem() {
  return Remembered(m_economy);
}

bool ItemUtils::GetItemSprite(const std::string& itemId, const Economy::CurrenciesConfig* config, int count,
                              std::string& url, bool useThumbnail) {
  // 1. A currency shows its own picture for the count.
  url = config ? config->GetCurrencyIconURL(itemId, count, useThumbnail).value_or("") : std::string();
  // A currency icon needs no inventory, so it is returned even while the inventory is unavailable.
  if (!url.empty()) return true;
  // 2. Items wait for the inventory; a missing inventory system is one that is not available.
  auto inventory = InventorySystem();
  if (!inventory || inventory->Status() == Framework::Systems::SystemStatus::Unavailable) return false;
  // 3. The codex first, then the store.
  if (const auto* definitions = inventory->GetItemDefinitions()) {
    // A null definition counts as not found and falls through to the store.
    if (auto item = definitions->find(itemId); item != definitions->end() && item->second) {
      const std::string* image = ImageOf(item->second->StringProperties);
      url = image ? *image : std::string();
      return true;
    }
  }
  auto economy = EconomySystem();
  if (!economy) return true;
  const auto& store = economy->StoreItems();
  const auto* item = store.Get(itemId);
  // The store returns a pointer to its own pointer: the first test covers an unknown id, the
  // second an empty entry.
  if (!item || !*item) return true;
  const std::string* image = (*item)->AdditionalProperties ? ImageOf(*(*item)->AdditionalProperties) : nullptr;
  url = image ? *image : std::string();
  return true;
}

void ItemUtils::GetItemSprite(const std::string& itemId, const Economy::CurrenciesConfig* config, std::string& url,
                              bool useThumbnail) {
  GetItemSprite(itemId, config, 1, url, useThumbnail);
}

void ItemUtils::AddListener(IInventorySystemListener& listener) {
  if (auto inventory = InventorySystem()) inventory->AddListener(&listener);
}

void ItemUtils::RemoveListener(IInventorySystemListener& listener) {
  // Uses only the remembered inventory: removing a listener should not start a new registry
  // search.
  if (auto inventory = m_inventory.lock()) inventory->RemoveListener(&listener);
}

}  // namespace Quillarc
