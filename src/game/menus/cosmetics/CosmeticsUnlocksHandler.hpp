#pragma once
// Keeps the catalogue's unlock flags in step with the services inventory. It remembers the
// newest inventory it was told about and applies it by one unlock pass once the player is in
// the hub or the garage with a profile; a pass that succeeds puts the equipped ship, trail or
// pilot back on its default when the player no longer owns it, and raises OnUpdated. The
// inventory going away or a sign-out raises OnUnloaded.

#include <memory>

#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/menus/cosmetics/LoadCosmeticUnlocksAsync.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"

namespace SKV {

namespace Managers {
class StateManager;
}
class CosmeticManager;

class CosmeticsUnlocksHandler final
    : public Managers::IStateManagerListener,
      public Quillarc::Framework::Systems::Inventory::IInventorySystemListener,
      public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using InventoryItemMap = Quillarc::Framework::Systems::Inventory::InventoryItemMap;

  CosmeticsUnlocksHandler(const CosmeticConfig& config, CosmeticManager& cosmetics);
  ~CosmeticsUnlocksHandler() override;

  Platform::Event<> OnUpdated;
  Platform::Event<> OnUnloaded;

  bool HasRetrievedInventory() const noexcept { return m_hasRetrievedInventory; }
  // Applies the waiting inventory when the player is in the hub or the garage with a profile.
  void TryUpdateInventory();
  void UpdateUnlocks(const std::shared_ptr<const InventoryItemMap>& newInventory);
  void NewInventory(std::shared_ptr<const InventoryItemMap> items);

  bool IsUnlocked(ShipItem::SHIP value) const;
  bool IsUnlocked(TrailItem::TRAIL value) const;
  bool IsUnlocked(CharacterItem::CHARACTER value) const;
  bool IsUnlocked(EmoteItem::EMOTE value) const;
  // Locked items of the rarity that the player could still unlock.
  int TotalLockedItems(UnlockItemBase::ItemRarity rarity) const;
  static bool CanUnlock(const UnlockItemBase& item) {
    return item.unlockRequirement != UnlockItemBase::UnlockRequirement::None;
  }
  // Flags the item and, for a ship, trail, pilot or emote, stores the flag on the device under
  // the kind's prefix and the value's number (no user id; the loading pass keeps its own keys).
  void SaveUnlock(UnlockItemBase& item, bool unlocked);
  // Clears the flag of every item with a requirement, or of every item when forced.
  void ResetUnlocks(bool force);

  // The running pass, or null.
  const std::shared_ptr<LoadCosmeticUnlocksAsync>& RunningLoad() const noexcept { return m_loadingUnlocksTask; }

  // --- listeners --------------------------------------------------------------------------
  void OnStateChanged(EnumValue oldState, EnumValue newState) override { TryUpdateInventory(); }
  void OnStatusChanged(Quillarc::Framework::Systems::SystemStatus status) override;
  void OnInventoryRefreshed(bool successful) override;
  void OnInventoryUpdated(const std::shared_ptr<const InventoryItemMap>& items,
                          const std::vector<Quillarc::Framework::Systems::Inventory::UpdatedInventoryItemData>&) override;
  void OnStateChanged(Quillarc::Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView>) override;

 private:
  void OnUnlocksUpdated(const std::shared_ptr<LoadCosmeticUnlocksAsync>& load,
                        const LoadCosmeticUnlocksAsync::ResultPtr& result);

  const CosmeticConfig& m_config;
  CosmeticManager& _cosmeticManager;
  Managers::StateManager* _stateManager = nullptr;
  std::shared_ptr<Quillarc::Framework::Systems::Inventory::IInventorySystem> m_inventorySystem;
  std::shared_ptr<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem> m_authenticationSystem;
  bool m_hasRetrievedInventory = false;
  bool m_inventoryHasUpdated = false;
  std::shared_ptr<const InventoryItemMap> m_updatedInventory;
  std::shared_ptr<LoadCosmeticUnlocksAsync> m_loadingUnlocksTask;
  // Expires with the handler: a pass's completion checks it before calling back.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace SKV
