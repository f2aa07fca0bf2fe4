/*
 * Turns inventory and state events into unlock passes over the catalogue and settles the player's
 * equipment afterwards. An inventory, whether from a refresh or an update, goes through
 * NewInventory into m_updatedInventory and waits there until TryUpdateInventory finds a menu state
 * and a profile. UpdateUnlocks then starts a pass that takes over from a running one, and
 * OnUnlocksUpdated handles the result. The flags themselves sit on the item definitions, so
 * IsUnlocked and TotalLockedItems read whatever the last pass, SaveUnlock or ResetUnlocks left
 * there.
 */
#include "game/menus/cosmetics/CosmeticsUnlocksHandler.hpp"

#include <string>

#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

using Quillarc::Framework::Systems::SystemStatus;
using Quillarc::Framework::Systems::Authentication::AuthenticationState;
using Quillarc::Framework::Systems::Authentication::IAuthenticationSystem;
using Quillarc::Framework::Systems::Inventory::IInventorySystem;

CosmeticsUnlocksHandler::CosmeticsUnlocksHandler(const CosmeticConfig& config, CosmeticManager& cosmetics)
    : m_config(config), _cosmeticManager(cosmetics) {
  _stateManager = GameManager::StateManager();
  if (_stateManager) _stateManager->AddListener(this);
  m_inventorySystem = Quillarc::QuillarcSdk::FindSystem<IInventorySystem>();
  if (m_inventorySystem) {
    m_inventorySystem->AddListener(this);
    // Asked for only after AddListener, so that the answer reaches OnInventoryRefreshed however
    // soon it comes.
    m_inventorySystem->RefreshAsync();
    m_hasRetrievedInventory = false;
  }
  m_authenticationSystem = Quillarc::QuillarcSdk::FindSystem<IAuthenticationSystem>();
  if (m_authenticationSystem) m_authenticationSystem->AddListener(this);
}

// The two services are held by shared pointers and can be called directly, but the state manager
// is a plain pointer: it is used only while GameManager still returns the same one, since it may
// have been replaced or destroyed first.
CosmeticsUnlocksHandler::~CosmeticsUnlocksHandler() {
  if (m_loadingUnlocksTask) m_loadingUnlocksTask->Cancel();
  if (m_inventorySystem) m_inventorySystem->RemoveListener(this);
  if (m_authenticationSystem) m_authenticationSystem->RemoveListener(this);
  if (_stateManager && GameManager::StateManager() == _stateManager) _stateManager->RemoveListener(this);
}

// Each early return leaves m_inventoryHasUpdated set, so an inventory that arrives outside the
// menus is kept and tried again at the next state change. Two inventories arriving in that time
// give one pass, for the later of them, because NewInventory overwrites the first.
void CosmeticsUnlocksHandler::TryUpdateInventory() {
  if (!m_inventoryHasUpdated || !m_updatedInventory) return;
  Managers::StateManager* states = GameManager::StateManager();
  if (!states || !states->InMenu()) return;
  auto* profiles = GameManager::Get<Managers::ProfileManager>();
  const Managers::ProfileManager::UserPublicProfile* profile = nullptr;
  if (!profiles || !profiles->TryGetProfile(profile)) return;
  // Cleared before the pass starts, so further state changes do not start a second pass for the
  // same inventory.
  m_inventoryHasUpdated = false;
  UpdateUnlocks(m_updatedInventory);
}

void CosmeticsUnlocksHandler::UpdateUnlocks(const std::shared_ptr<const InventoryItemMap>& newInventory) {
  Platform::Console::Log("[Inventory] Update unlocks: " + std::to_string(newInventory ? newInventory->size() : 0));
  auto load = std::make_shared<LoadCosmeticUnlocksAsync>(m_config);
  if (m_loadingUnlocksTask) {
    // What the cancelled pass had still to show goes to the new one rather than nowhere.
    load->CarryOver(m_loadingUnlocksTask->Unshown());
    m_loadingUnlocksTask->Cancel();
  }
  m_loadingUnlocksTask = load;
  // The pass keeps this callback itself, so capturing a shared pointer would make the pass own
  // itself and never be freed.
  std::weak_ptr<LoadCosmeticUnlocksAsync> weak = load;
  // A pass may end after the handler is gone (it is cancelled then, and says so later).
  load->OnCompleted().Add([this, alive = std::weak_ptr<int>(m_alive), weak](const LoadCosmeticUnlocksAsync::ResultPtr& result) {
    if (!alive.expired()) OnUnlocksUpdated(weak.lock(), result);
  });
  load->Start();
}

void CosmeticsUnlocksHandler::NewInventory(std::shared_ptr<const InventoryItemMap> items) {
  m_updatedInventory = std::move(items);
  m_inventoryHasUpdated = true;
  TryUpdateInventory();
}

void CosmeticsUnlocksHandler::OnUnlocksUpdated(const std::shared_ptr<LoadCosmeticUnlocksAsync>&,
                                               const LoadCosmeticUnlocksAsync::ResultPtr& result) {
  m_loadingUnlocksTask.reset();
  // Without success the equipped items stay as they are and OnUpdated is not raised, so nothing is
  // taken off the player on the strength of an unfinished walk.
  if (!result || !result->IsSuccess()) {
    const bool cancelled = result && result->Error() == LoadCosmeticUnlocksError::Cancelled;
    Platform::Console::Log(cancelled ? "[CosmeticManager] Cancelled updating unlocks"
                                     : "[CosmeticManager] Failed to update unlocks");
    return;
  }
  m_hasRetrievedInventory = true;
  if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) {
    const EquippedCosmetics& equipped = profiles->GetEquippedCosmetics();
    // Put back on the defaults in memory only: the stored set keeps the old item until the
    // player saves again, so an inventory that comes back restores it.
    if (!IsUnlocked(equipped.Ship)) profiles->UpdateEquippedCosmetic(ShipItem::SHIP::AERORIG, false);
    if (!IsUnlocked(equipped.Trail)) profiles->UpdateEquippedCosmetic(TrailItem::TRAIL::YELLOW, false);
    if (!IsUnlocked(equipped.Character)) profiles->UpdateEquippedCosmetic(CharacterItem::CHARACTER::PELLOW, false);
    // The log answers whether an item is locked, hence the reversed words: an unlocked ship prints
    // False.
    const auto locked = [](bool unlocked) { return unlocked ? std::string("False") : std::string("True"); };
    Platform::Console::Log("[Cosmetics] Check unlocks: Ship " + locked(IsUnlocked(equipped.Ship)) + ", Trail " +
                           locked(IsUnlocked(equipped.Trail)) + ", Character " +
                           locked(IsUnlocked(equipped.Character)));
  }
  // Raised last, so that listeners run after the defaults have been put in place. It is raised
  // even when there is no profile manager.
  OnUpdated.Invoke();
}

namespace {
// A value without a definition counts as locked, so an equipped item that has left the catalogue
// also falls back to its default.
template <typename TItem>
bool UnlockedFlag(const std::shared_ptr<const TItem>& item) {
  return item && item->unlocked;
}
}  // namespace

bool CosmeticsUnlocksHandler::IsUnlocked(ShipItem::SHIP value) const {
  return UnlockedFlag(_cosmeticManager.GetItemDefinition(value));
}
bool CosmeticsUnlocksHandler::IsUnlocked(TrailItem::TRAIL value) const {
  return UnlockedFlag(_cosmeticManager.GetItemDefinition(value));
}
bool CosmeticsUnlocksHandler::IsUnlocked(CharacterItem::CHARACTER value) const {
  return UnlockedFlag(_cosmeticManager.GetItemDefinition(value));
}
bool CosmeticsUnlocksHandler::IsUnlocked(EmoteItem::EMOTE value) const {
  return UnlockedFlag(_cosmeticManager.GetItemDefinition(value));
}

namespace {
// An item counts when it is in use, still locked, of the asked rarity and has a requirement; in a
// beta it must be marked for the beta as well. If three items meet the first conditions and one of
// them is not in the beta, the result is 2 in a beta and 3 otherwise.
template <typename TItem>
int CountLocked(const std::vector<std::shared_ptr<TItem>>& items, UnlockItemBase::ItemRarity rarity, bool beta) {
  int count = 0;
  for (const auto& item : items)
    if (item && item->rarity == rarity && !item->unlocked && item->isUsed &&
        item->unlockRequirement != UnlockItemBase::UnlockRequirement::None && (!beta || item->inBeta))
      ++count;
  return count;
}
// Changes the flags in memory only; what Preferences holds stays as it was. Without force, items
// whose requirement is None keep their flag.
template <typename TItem>
void Reset(const std::vector<std::shared_ptr<TItem>>& items, bool force) {
  for (const auto& item : items)
    if (item && (force || item->unlockRequirement != UnlockItemBase::UnlockRequirement::None)) item->unlocked = false;
}
}  // namespace

int CosmeticsUnlocksHandler::TotalLockedItems(UnlockItemBase::ItemRarity rarity) const {
  const bool beta = m_config.IsBetaVersion;
  return CountLocked(m_config.CharacterDefinitions, rarity, beta) + CountLocked(m_config.ShipDefinitions, rarity, beta) +
         CountLocked(m_config.TrailDefinitions, rarity, beta) + CountLocked(m_config.EmoteDefinitions, rarity, beta);
}

// The item's real type picks the prefix, and the enumeration's number completes the key: a ship
// whose type has the value 3 is stored under SHIP_KEY followed by 3. Renumbering an enumeration
// would therefore attach stored flags to other items.
void CosmeticsUnlocksHandler::SaveUnlock(UnlockItemBase& item, bool unlocked) {
  item.unlocked = unlocked;
  std::string key;
  if (const auto* ship = dynamic_cast<const ShipItem*>(&item))
    key = m_config.SHIP_KEY + std::to_string(static_cast<int>(ship->type));
  else if (const auto* trail = dynamic_cast<const TrailItem*>(&item))
    key = m_config.TRAIL_KEY + std::to_string(static_cast<int>(trail->type));
  else if (const auto* pilot = dynamic_cast<const CharacterItem*>(&item))
    key = m_config.CHARACTER_KEY + std::to_string(static_cast<int>(pilot->type));
  else if (const auto* emote = dynamic_cast<const EmoteItem*>(&item))
    key = m_config.EMOTE_KEY + std::to_string(static_cast<int>(emote->type));
  // An item of another kind has no key and is flagged in memory only.
  if (!key.empty()) Platform::Preferences::SetInt(key, unlocked ? 1 : 0);
}

void CosmeticsUnlocksHandler::ResetUnlocks(bool force) {
  Reset(m_config.CharacterDefinitions, force);
  Reset(m_config.ShipDefinitions, force);
  Reset(m_config.TrailDefinitions, force);
  Reset(m_config.EmoteDefinitions, force);
}

void CosmeticsUnlocksHandler::OnStatusChanged(SystemStatus status) {
  if (status != SystemStatus::Unavailable) return;
  m_hasRetrievedInventory = false;
  OnUnloaded.Invoke();
}

void CosmeticsUnlocksHandler::OnInventoryRefreshed(bool successful) {
  if (!successful) {
    // A failed refresh stops the garage waiting for it.
    m_hasRetrievedInventory = true;
    return;
  }
  if (!m_inventorySystem || m_inventorySystem->Status() != SystemStatus::Available) return;
  // Takes a copy, so the waiting inventory stays as it was at the refresh even if the system's own
  // map changes.
  NewInventory(std::make_shared<const InventoryItemMap>(m_inventorySystem->InventoryItems()));
}

void CosmeticsUnlocksHandler::OnInventoryUpdated(
    const std::shared_ptr<const InventoryItemMap>& items,
    const std::vector<Quillarc::Framework::Systems::Inventory::UpdatedInventoryItemData>&) {
  if (!m_inventorySystem || m_inventorySystem->Status() != SystemStatus::Available) return;
  // Stays false until a pass succeeds or a refresh fails, so HasRetrievedInventory tells callers
  // that the flags may be behind the inventory.
  m_hasRetrievedInventory = false;
  NewInventory(items);
}

void CosmeticsUnlocksHandler::OnStateChanged(
    AuthenticationState state, std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView>) {
  if (state != AuthenticationState::UnAuthenticated) return;
  m_hasRetrievedInventory = false;
  OnUnloaded.Invoke();
}

}  // namespace SKV
