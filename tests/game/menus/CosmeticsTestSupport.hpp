/*
 * Lets a test decide what the player owns and then watch the game react. BootCatalogue puts a
 * catalogue and the fake inventory into the core fixture, boots it, and fetches the two managers
 * that the cases query. Grant and Take change the item map and then dispatch a snapshot to the
 * listeners; Unlocked reads the resulting flag from the catalogue's item. Pump moves the manual
 * clock and the frames together for work that takes time. BootCatalogue must run before cosmetics
 * or emotes is used, as both are null until then.
 */
#pragma once
// The boot scene of the cosmetics' tests: the services root with an inventory the test fills,
// the game root with the real cosmetic and emote managers over a small catalogue, and the
// core's managers, so that unlocks, the equipped set and the states run for real.

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameCoreFixture.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/cosmetics/CosmeticsSetup.hpp"
#include "game/menus/cosmetics/EmoteManager.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"

namespace CosmeticsTests {

namespace Inventory = Quillarc::Framework::Systems::Inventory;
using Rarity = SKV::UnlockItemBase::ItemRarity;
using Requirement = SKV::UnlockItemBase::UnlockRequirement;

// The player's services inventory: items the test grants and takes, told to the listeners as
// the real system tells them.
class FakeInventory final
    : public GameCoreTests::FakeListenedSystem<Inventory::IInventorySystem, Inventory::IInventorySystemListener> {
 public:
  FakeInventory() : FakeListenedSystem("InventorySystem", Quillarc::Framework::Systems::SystemType::Inventory) {}
  bool IsRefreshing() const override { return false; }
  // Counts the request and answers nothing: the test ends the refresh itself by calling Refreshed
  // with the outcome it wants.
  void RefreshAsync() override { ++refreshes; }
  void ConsumeItemAsync(const std::string&, std::int64_t) override {}
  void ConsumeItemInstanceAsync(const std::string&, std::int64_t) override {}
  std::map<std::string, std::shared_ptr<const Inventory::InventoryItem>> GetInventoryItemsForCategory(
      const std::string&) const override {
    return {};
  }
  std::shared_ptr<const Inventory::InventoryItem> GetOwnedInventoryItem(const std::string& id) const override {
    // The map is keyed by instance id, so finding an item by its definition id takes a walk over
    // the entries. Null entries are skipped and the first match is returned.
    for (const auto& [instance, item] : items)
      if (item && item->Id == id) return item;
    return nullptr;
  }
  std::shared_ptr<const Inventory::InventoryItem> GetOwnedInventoryItemInstance(const std::string&) const override {
    return nullptr;
  }
  const Inventory::ItemDefinitionMap* GetItemDefinitions() const override { return nullptr; }
  const Inventory::InventoryItemMap& InventoryItems() const override { return items; }

  // The instance id is the item id plus a fixed suffix, "ship_bird" becoming "ship_bird-1".
  // Granting the same id twice therefore uses the same key and does not make a second instance.
  void Grant(const std::string& id) {
    auto item = std::make_shared<Inventory::InventoryItem>();
    item->Id = id;
    item->InstanceId = id + "-1";
    items.Set(item->InstanceId, item);
    Updated();
  }
  void Take(const std::string& id) {
    // Builds the key just as Grant does; the two suffixes have to stay equal or nothing would be
    // removed.
    items.Erase(id + "-1");
    Updated();
  }
  void Updated() {
    // Listeners get a copy of the map, so a later Grant or Take does not change a snapshot they
    // still hold. The list of changed items is sent empty, which leaves the snapshot as the sole
    // source of what changed.
    auto snapshot = std::make_shared<const Inventory::InventoryItemMap>(items);
    Listeners().Dispatch<&Inventory::IInventorySystemListener::OnInventoryUpdated>(
        snapshot, std::vector<Inventory::UpdatedInventoryItemData>{});
  }
  // Reports the end of a refresh without touching the items; a test that wants new items as well
  // calls Grant or Take.
  void Refreshed(bool successful) {
    Listeners().Dispatch<&Inventory::IInventorySystemListener::OnInventoryRefreshed>(successful);
  }

  Inventory::InventoryItemMap items;
  int refreshes = 0;
};

// Builds an item whose ownership follows from its id: an empty id means no requirement and
// unlocked from the start, while an id such as "ship_bird" means a PACK requirement and locked
// until something unlocks it.
template <typename TItem, typename TValue>
std::shared_ptr<TItem> MakeItem(TValue value, Rarity rarity, std::string id) {
  auto item = std::make_shared<TItem>();
  item->type = value;
  item->name = Platform::EnumName(value);
  item->itemName = item->name;
  item->rarity = rarity;
  // The id is moved from here, so the lines below must ask the item's own field and not the
  // parameter.
  item->tessarineItemID = std::move(id);
  item->unlockRequirement = item->tessarineItemID.empty() ? Requirement::None : Requirement::PACK;
  item->unlocked = item->tessarineItemID.empty();
  item->render = std::make_shared<Platform::Sprite>();
  return item;
}

// Three ships (the default always owned), two trails, two pilots and four emotes.
inline SKV::CosmeticConfig SmallCatalogue() {
  using namespace SKV;
  CosmeticConfig config;
  config.ShipDefinitions = {MakeItem<ShipItem>(ShipItem::SHIP::AERORIG, Rarity::Common, ""),
                            MakeItem<ShipItem>(ShipItem::SHIP::BIRD, Rarity::Rare, "ship_bird"),
                            MakeItem<ShipItem>(ShipItem::SHIP::GRAVITY, Rarity::Legendary, "ship_gravity")};
  config.TrailDefinitions = {MakeItem<TrailItem>(TrailItem::TRAIL::RED, Rarity::Common, "trail_red"),
                             MakeItem<TrailItem>(TrailItem::TRAIL::PURPLE, Rarity::Rare, "trail_purple")};
  // The default trail sits at its own value: the lists need not start at 0 for lookups.
  config.TrailDefinitions.push_back(MakeItem<TrailItem>(TrailItem::TRAIL::YELLOW, Rarity::Common, ""));
  config.CharacterDefinitions = {MakeItem<CharacterItem>(CharacterItem::CHARACTER::PELLOW, Rarity::Common, ""),
                                 MakeItem<CharacterItem>(CharacterItem::CHARACTER::ODILE, Rarity::Rare, "pilot_odile")};
  using Emote = EmoteItem::EMOTE;
  using Category = EmoteItem::CATEGORY;
  // The ids are held as const char pointers, which gives the four tuples one type for the loop;
  // MakeItem turns them into strings.
  for (auto [value, category, id] : {std::tuple{Emote::PellowAngry, Category::Anger, ""},
                                     std::tuple{Emote::RobotGG, Category::Encourage, ""},
                                     std::tuple{Emote::RobotWellPlayed, Category::Encourage, ""},
                                     std::tuple{Emote::RobotWow, Category::Surprise, "emote_wow"}}) {
    auto emote = MakeItem<EmoteItem>(value, Rarity::Common, id);
    emote->category = category;
    config.EmoteDefinitions.push_back(emote);
  }
  // Rare alone has colours and a text material, so a lookup for another rarity can be tested as a
  // miss.
  config.rarityColours = {{Rarity::Rare, {0, 0, 1, 1}, {0, 0, 0.5f, 1}, "TextRare"}};
  config.SocialAvatars = {{"a", 0}, {"b", 0}};
  return config;
}

class CosmeticsFixture : public GameCoreTests::GameCoreFixture {
 protected:
  void BootCatalogue(SKV::CosmeticConfig catalogue = SmallCatalogue()) {
    SKV::RegisterCosmetics();
    // The catalogue and the inventory have to be in place before Boot, and the managers can be
    // fetched only after it.
    config.CosmeticManagerConfig = std::move(catalogue);
    moreSystems.push_back(inventory);
    Boot();
    cosmetics = SKV::GameManager::Get<SKV::CosmeticManager>();
    emotes = SKV::GameManager::Get<SKV::EmoteManager>();
    ASSERT_NE(cosmetics, nullptr);
    ASSERT_NE(emotes, nullptr);
  }
  // Runs frames and the fake clock until `done`, at most `frames` frames.
  template <typename Done>
  bool Pump(Done done, int frames = 120) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // default limit of 120 steps of 50 ms covers 6 seconds on the manual clock.
    for (int i = 0; i < frames && !done(); ++i) {
      // The clock moves first, so the frame that follows sees the timers that have just run out.
      timers.Advance(std::chrono::milliseconds(50));
      Tick();
    }
    return done();
  }
  void ToHub() {
    states->ChangeState(SKV::EMenusState::Hub);
    Tick();
  }
  // An id the catalogue does not know reads as not unlocked, so a mistyped id makes a negative
  // check pass.
  bool Unlocked(const std::string& id) const {
    const auto item = cosmetics->GetItemWithTessarineID(id);
    return item && item->unlocked;
  }

  Quillarc::Framework::ManualTimerService timers;
  // Holds a reference to timers and must stay declared after it, so that it is built later and
  // destroyed earlier.
  Quillarc::Framework::TimerServiceScope timerScope{timers};
  std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
  // Plain pointers obtained from GameManager; the fixture does not delete them.
  SKV::CosmeticManager* cosmetics = nullptr;
  SKV::EmoteManager* emotes = nullptr;
};

}  // namespace CosmeticsTests
