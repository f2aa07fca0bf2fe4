/*
 * Builds in-memory doubles for the card facade, which a test drives through public fields and a
 * few helper calls. A test defines items, owns copies of them, sets the rules and then hands
 * `CardWorld::Lookups` to the facade, so the code under test and the test work on the same
 * objects. Requests are recorded in vectors and counters rather than carried out, and results come
 * back only when the test triggers them, through `Claimed` or `Finish`. An item must be defined
 * before it can be owned, and the economy has to be set before the lookups are taken.
 */
#pragma once
// Stand-ins for the services systems the card collection reads: an inventory whose items and
// codex the test fills, a card system that records requests and holds the rules, a season
// pass with a first-time-flow slot, a wallet, and a texture cache whose downloads finish when
// the test says so.

#include <memory>
#include <string>
#include <vector>

#include "game/cards/Cards.hpp"
#include "game/core/FakeServices.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardsTests {

namespace QF = Quillarc::Framework;
namespace Inv = Quillarc::Framework::Systems::Inventory;
namespace CS = Quillarc::Framework::Systems::Cards;
namespace SP = Quillarc::Framework::Systems::SeasonPass;
namespace Eco = Quillarc::Framework::Systems::Economy;
using CardCollection::Cards;
using CardCollection::ItemPtr;
using Inv::InventoryItem;

// Serves for definitions and for loose items alike. The name starts out equal to the id, so a test
// that needs a readable name sets it afterwards, and before `Own`, which copies the definition as
// it is then.
inline std::shared_ptr<InventoryItem> Item(std::string id, std::string category, std::map<std::string, std::string> strings = {},
                                           std::map<std::string, double> numbers = {}, std::string instanceId = {},
                                           std::int64_t count = 1) {
  auto item = std::make_shared<InventoryItem>();
  item->Id = std::move(id);
  item->Name = item->Id;
  item->Category = std::move(category);
  item->StringProperties = std::move(strings);
  item->NumericProperties = std::move(numbers);
  item->InstanceId = std::move(instanceId);
  item->Count = count;
  return item;
}

class FakeInventory final
    : public GameCoreTests::FakeListenedSystem<Inv::IInventorySystem, Inv::IInventorySystemListener> {
 public:
  FakeInventory() : FakeListenedSystem("InventorySystem", QF::Systems::SystemType::Inventory) {}
  bool IsRefreshing() const override { return false; }
  void RefreshAsync() override { ++refreshes; }
  void ConsumeItemAsync(const std::string&, std::int64_t) override {}
  void ConsumeItemInstanceAsync(const std::string&, std::int64_t) override {}
  std::map<std::string, std::shared_ptr<const InventoryItem>> GetInventoryItemsForCategory(const std::string&) const override {
    return {};
  }
  // Looks up by definition id, while `owned` is keyed by instance id, hence the walk. With several
  // copies of one item it returns the first one the map yields, whatever its count, even 0.
  std::shared_ptr<const InventoryItem> GetOwnedInventoryItem(const std::string& id) const override {
    for (const auto& [instance, item] : owned)
      if (item->Id == id) return item;
    return nullptr;
  }
  std::shared_ptr<const InventoryItem> GetOwnedInventoryItemInstance(const std::string& id) const override {
    const auto* item = owned.Get(id);
    return item ? *item : nullptr;
  }
  // Gives null unless the status is Available, so a test can take the definitions away by changing
  // `status` while the map keeps its contents. `InventoryItems` has no such check and still
  // returns the owned items.
  const Inv::ItemDefinitionMap* GetItemDefinitions() const override {
    return status == QF::Systems::SystemStatus::Available ? &definitions : nullptr;
  }
  const Inv::InventoryItemMap& InventoryItems() const override { return owned; }

  void Define(const std::shared_ptr<InventoryItem>& definition) { definitions[definition->Id] = definition; }
  // An owned instance of a defined item, with the definition's properties unless given.
  std::shared_ptr<InventoryItem> Own(const std::string& id, const std::string& instanceId,
                                     std::map<std::string, std::string> strings = {}, std::int64_t count = 1) {
    // A copy, so later changes to the owned item leave the definition alone, and changes to the
    // definition don't reach items already owned. `at` throws `std::out_of_range` when the id was
    // never defined.
    auto item = std::make_shared<InventoryItem>(*definitions.at(id));
    item->InstanceId = instanceId;
    item->Count = count;
    // The given strings replace the whole map and are not merged: passing only a rarity would drop
    // the forge target or the card back. An empty map means "keep the definition's", so an item
    // without strings can't be made this way.
    if (!strings.empty()) item->StringProperties = std::move(strings);
    owned.Set(instanceId, item);
    return item;
  }

  Inv::ItemDefinitionMap definitions;
  Inv::InventoryItemMap owned;
  int refreshes = 0;
};

class FakeCardSystem final : public GameCoreTests::FakeListenedSystem<CS::ICardSystem, CS::ICardSystemListener> {
 public:
  FakeCardSystem() : FakeListenedSystem("CardSystem", QF::Systems::SystemType::Cards) {}
  CS::CardSystemConfigPtr CardSystemConfig() const override { return config; }
  bool GetCardSystemConfigAsync() override { return false; }
  // The id is recorded before the answer is given, so a request refused through `acceptRequests =
  // false` still shows up in the list. Crush, forge and upgrade work the same way.
  bool OpenCardPackAsync(const std::string& id) override {
    opened.push_back(id);
    return acceptRequests;
  }
  bool CrushCardAsync(const std::string& id) override {
    crushed.push_back(id);
    return acceptRequests;
  }
  bool ForgeCardAsync(const std::string& id) override {
    forged.push_back(id);
    return acceptRequests;
  }
  // Only the id of the card is kept; the target rarity and the list of further ids are dropped, so
  // a test can't check them here.
  bool UpgradeCardAsync(const std::string& id, const std::string&, const std::vector<std::string>&) override {
    upgraded.push_back(id);
    return acceptRequests;
  }
  bool ClaimDailyRewardAsync(std::any) override { return false; }
  // Appends, so the ids of several calls pile up in call order, duplicates included.
  void RemoveCancelledCardRewards(const std::vector<std::string>& ids) override {
    removedFromCancelled.insert(removedFromCancelled.end(), ids.begin(), ids.end());
  }
  void ResetStorage() override {}  // the game's card tests keep nothing on the device

  std::shared_ptr<const CS::CardsGetCardSystemConfigResponse> config;
  bool acceptRequests = true;
  std::vector<std::string> opened, crushed, forged, upgraded, removedFromCancelled;
};

inline std::shared_ptr<SP::SeasonPassSlotRewardV2> Slot(const std::string& rail, std::int32_t level,
                                                        std::vector<SP::RewardItem> items = {}) {
  auto slot = std::make_shared<SP::SeasonPassSlotRewardV2>();
  slot->RailID = rail;
  slot->Level = level;
  // Without items the slot holds an empty list, not a null pointer.
  slot->Items = std::make_shared<const std::vector<SP::RewardItem>>(std::move(items));
  return slot;
}

class FakeSeasonPass final : public GameCoreTests::FakeSystem<SP::ISeasonPassSystemV2> {
 public:
  FakeSeasonPass() : FakeSystem("SeasonPassSystemV2", QF::Systems::SystemType::SeasonPass) {}
  std::shared_ptr<const SP::SeasonPassDataV2> CurrentSeasonPass() const override { return nullptr; }
  std::shared_ptr<SP::SeasonPassSlotRewardV2> ClaimableFirstTimeFlowReward() const override { return firstTimeFlow; }
  // Keeps the slot ids in call order, so a test can tell which reward displays were skipped and
  // how often.
  void SkipRewardDisplayForReward(const SP::SeasonPassSlotRewardV2::SlotRewardId& slot) override { skipped.push_back(slot); }
  void AddListener(SP::ISeasonPassSystemListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(SP::ISeasonPassSystemListener* listener) override { std::erase(listeners, listener); }
  // Plays the back-end's answer to a claim: each registered listener gets the same success flag,
  // payload and response, with the third argument fixed to false.
  void Claimed(bool success, const SP::ClaimRewardsPayload& payload,
               const std::shared_ptr<const QF::Systems::Rewards::ClaimedRewardResponse>& response) {
    // Walks a copy of the list because a listener may add or remove itself inside the callback,
    // which would invalidate the iterators of `listeners`. One removed during the walk is still
    // called from the copy, so it has to outlive the call.
    for (auto* listener : std::vector(listeners)) listener->OnRewardsClaimed(success, payload, false, response);
  }

  std::shared_ptr<SP::SeasonPassSlotRewardV2> firstTimeFlow;
  std::vector<SP::SeasonPassSlotRewardV2::SlotRewardId> skipped;
  std::vector<SP::ISeasonPassSystemListener*> listeners;
};

// The systems a test installs the facade over; absent ones stay null.
struct CardWorld {
  std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
  std::shared_ptr<FakeCardSystem> cards = std::make_shared<FakeCardSystem>();
  std::shared_ptr<FakeSeasonPass> seasonPass = std::make_shared<FakeSeasonPass>();
  // Null by default, so the economy lookup returns null until a test puts a wallet here.
  std::shared_ptr<CardCollection::EconomySystem> economy;

  CardCollection::CardServices::Lookups Lookups() const {
    // The lambdas hold their own shared pointers. Changing a fake's fields later is seen through
    // the facade, but putting another object into `inventory` or `economy` after this call is not.
    return {[s = seasonPass] { return std::static_pointer_cast<CardCollection::SeasonPassSystem>(s); },
            [e = economy] { return e; },
            [i = inventory] { return std::static_pointer_cast<CardCollection::InventorySystem>(i); },
            [c = cards] { return std::static_pointer_cast<CardCollection::CardSystem>(c); }};
  }
};

// A texture cache whose downloads finish when the test says so.
class HeldTextures : public Quillarc::TextureManager {
 public:
  std::shared_ptr<CacheTexture> BackgroundDownloadTexture(const std::string& url, Quillarc::DownloadPriority, bool,
                                                          bool) override {
    // An empty address gives no entry and isn't recorded in `requests`.
    if (url.empty()) return nullptr;
    requests.push_back(url);
    // One entry is shared by all requests for an address, while `requests` gets a line for each
    // call. Two requests for the same picture thus give two recorded addresses, one entry and a
    // count raised by two.
    auto& entry = entries[url];
    if (!entry) {
      entry = std::make_shared<CacheTexture>();
      entry->m_url = url;
    }
    ++entry->m_referenceCount;
    return entry;
  }
  void DecrementReferenceCount(const std::string& url) override {
    // The entry leaves the map when its count reaches zero. A caller that still has the shared
    // pointer keeps the object alive, but `Holds` then answers false for it.
    if (auto found = entries.find(url); found != entries.end() && --found->second->m_referenceCount <= 0) entries.erase(found);
  }
  void FreeCacheEntry(const std::string& url) override { entries.erase(url); }
  // Compares the object as well as the address: after an entry is freed and the same address
  // requested again, the old entry is no longer held although its address is found.
  bool Holds(const CacheTexture& entry) const override {
    auto found = entries.find(entry.m_url);
    return found != entries.end() && found->second.get() == &entry;
  }
  // Until this call the entry has no texture from this cache. Finishing an address that was never
  // requested, or was already released, does nothing.
  void Finish(const std::string& url) {
    if (auto found = entries.find(url); found != entries.end())
      found->second->m_texture = std::make_shared<Platform::Texture2D>(url, 4, 4);
  }
  // An unknown or released address counts as 0 and is not added to the map, which `entries[url]`
  // would do.
  int References(const std::string& url) const {
    auto found = entries.find(url);
    return found == entries.end() ? 0 : found->second->m_referenceCount;
  }
  std::map<std::string, std::shared_ptr<CacheTexture>> entries;
  std::vector<std::string> requests;
};

}  // namespace CardsTests
