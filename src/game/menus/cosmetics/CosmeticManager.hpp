#pragma once
// The cosmetic catalogue as a game manager: the pilots, ships, trails and emotes of the
// configuration indexed by value and by services item id, their visuals libraries, the bots'
// random picks, the unlocks handler, the garage's tile poolers and the queue of forged items
// waiting for their reveal. Screens, the race and the bots read the catalogue through it.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/menus/cosmetics/CosmeticVisuals.hpp"
#include "game/menus/cosmetics/CosmeticsUnlocksHandler.hpp"
#include "game/menus/cosmetics/RandomCosmeticHandler.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class IGaragePoolers;

class ICosmeticManagerListener {
 public:
  virtual ~ICosmeticManagerListener() = default;
};

class CosmeticManager final : public Managers::GameSystem<ICosmeticManagerListener>,
                              public Managers::ICosmeticManager,
                              public Managers::IStateManagerListener {
 public:
  static constexpr const char* kClassName = "CosmeticManager";
  static constexpr const char* kMenuInGame = "MenuInGame";

  void Initialise(const GameManagerConfig& config) override;
  void Shutdown() override;
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

  // --- catalogue ----------------------------------------------------------------------------
  const CosmeticConfig& Config() const noexcept { return m_config; }
  const std::vector<std::shared_ptr<CharacterItem>>& Characters() const { return m_config.CharacterDefinitions; }
  const std::vector<std::shared_ptr<ShipItem>>& Ships() const { return m_config.ShipDefinitions; }
  const std::vector<std::shared_ptr<TrailItem>>& Trails() const { return m_config.TrailDefinitions; }
  const std::vector<std::shared_ptr<EmoteItem>>& Emotes() const { return m_config.EmoteDefinitions; }

  using ICosmeticManager::GetItemDefinition;
  std::shared_ptr<const ShipItem> GetItemDefinition(ShipItem::SHIP value) const override;
  std::shared_ptr<const TrailItem> GetItemDefinition(TrailItem::TRAIL value) const override;
  std::shared_ptr<const CharacterItem> GetItemDefinition(CharacterItem::CHARACTER value) const override;
  std::shared_ptr<const EmoteItem> GetItemDefinition(EmoteItem::EMOTE value) const override;
  std::shared_ptr<const UnlockItemBase> GetItemWithTessarineID(const std::string& id) const override;
  // The writable records, for the unlock pass and the tests' catalogue.
  std::shared_ptr<UnlockItemBase> FindItemWithTessarineID(const std::string& id) const;

  std::shared_ptr<CharacterCosmeticVisuals> GetVisuals(CharacterItem::CHARACTER value) const;
  std::shared_ptr<ShipCosmeticVisuals> GetVisuals(ShipItem::SHIP value) const;
  std::shared_ptr<TrailCosmeticVisuals> GetVisuals(TrailItem::TRAIL value) const;

  std::optional<RarityColour> GetRarityColour(ItemRarity rarity) const override;
  std::optional<std::string> GetTextMaterial(ItemRarity rarity) const;
  // An avatar id drawn uniformly; none when the configuration lists no avatars.
  std::string GetRandomAvatarId() override;
  // value / 200, rounded up: the games a bot is made to have played for an item of that worth.
  static int ConvertItemValueIntoGamesPlayed(int value);
  // The flag prefix of the item's kind.
  std::string GetSaveKeyForItem(const UnlockItemBase& item) const;

  Managers::IRandomCosmeticHandler* RandomCosmetics() override { return m_randomCosmetic.get(); }
  RandomCosmeticHandler* RandomCosmetic() { return m_randomCosmetic.get(); }
  CosmeticsUnlocksHandler* Unlocks() { return m_unlocks.get(); }
  const CosmeticsUnlocksHandler* Unlocks() const { return m_unlocks.get(); }
  bool HasRetrievedInventory() const override { return m_unlocks && m_unlocks->HasRetrievedInventory(); }
  Platform::Event<>* UnlocksUpdated() override { return m_unlocks ? &m_unlocks->OnUpdated : nullptr; }
  std::shared_ptr<Platform::Material> LockedMaterial() const override { return m_config.LockedBlackMaterial; }
  Platform::Color LockedTrailColour() const override { return m_config.LockedTrailColor; }

  // The live tile poolers of the garage, or null.
  IGaragePoolers* GetGarageContent() const;
  Platform::GameObject* GarageContentObject() const { return m_garagePoolers.Get(); }

  // --- forge-unlock queue: services item ids in arrival order, exactly as added ------------------
  void AddItemToForgeUnlockQueue(const std::string& id) { m_forgedItemQueue.push_back(id); }
  bool IsItemInForgeUnlockQueue(const std::string& id) const;
  bool HasItemInForgeUnlockQueue() const { return !m_forgedItemQueue.empty(); }
  std::optional<std::string> GetNextItemFromForgeUnlockQueue(bool dequeue);
  std::optional<std::string> PeekForgeUnlock() const override;
  std::optional<std::string> TakeForgeUnlock() override { return GetNextItemFromForgeUnlockQueue(true); }

 private:
  void LoadConfig(const CosmeticConfig& config);

  Managers::StateManager* m_stateManager = nullptr;
  CosmeticConfig m_config;
  std::unique_ptr<ShipItemDefinitionLibrary> m_ships;
  std::unique_ptr<TrailItemDefinitionLibrary> m_trails;
  std::unique_ptr<CharacterItemDefinitionLibrary> m_characters;
  std::unique_ptr<RandomCosmeticHandler> m_randomCosmetic;
  std::unique_ptr<CosmeticsUnlocksHandler> m_unlocks;
  std::map<ShipItem::SHIP, std::shared_ptr<ShipItem>> m_shipMap;
  std::map<CharacterItem::CHARACTER, std::shared_ptr<CharacterItem>> m_characterMap;
  std::map<TrailItem::TRAIL, std::shared_ptr<TrailItem>> m_trailMap;
  std::map<EmoteItem::EMOTE, std::shared_ptr<EmoteItem>> m_emoteMap;
  std::map<std::string, std::shared_ptr<UnlockItemBase>> m_tessarineItems;
  std::deque<std::string> m_forgedItemQueue;
  Platform::Ref<Platform::GameObject> m_garagePoolers;
};

}  // namespace SKV
