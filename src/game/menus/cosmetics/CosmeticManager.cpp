/*
 * Initialise copies the configuration, indexes its items, then builds the visuals libraries, the
 * random picker and the unlocks handler from that copy; Shutdown withdraws the listener and takes
 * the handler, libraries and poolers down. Item lookups read the maps and give null for an unknown
 * key. The maps and the configuration lists share the same records, so a change made through the
 * writable lookup shows in both. State changes drive a shader global and send the garage tiles
 * back, while the forge queue stands apart from the catalogue.
 */
#include "game/menus/cosmetics/CosmeticManager.hpp"

#include <cmath>
#include <stdexcept>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/IGaragePoolers.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace SKV {

namespace {

// Files each item under its value and its services id, both pointing to one record. Null entries
// are skipped, and a duplicate key keeps the last item. The id map is shared by the four kinds, so
// an id used by both a ship and an emote would resolve to the emote, which is indexed later.
template <typename TMap, typename TItem>
void Index(TMap& byValue, std::map<std::string, std::shared_ptr<UnlockItemBase>>& byId,
           const std::vector<std::shared_ptr<TItem>>& items) {
  for (const auto& item : items) {
    if (!item) continue;
    byValue[item->type] = item;
    byId[item->tessarineItemID] = item;
  }
}

template <typename TMap, typename TValue>
auto Lookup(const TMap& map, TValue value) -> typename TMap::mapped_type {
  const auto found = map.find(value);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

void CosmeticManager::Initialise(const GameManagerConfig& config) {
  m_stateManager = GameManager::StateManager();
  if (m_stateManager) m_stateManager->AddListener(this);
  // Has to come before the constructors below, which read m_config. The unlocks handler also
  // receives this manager, so it is built once the maps are filled.
  LoadConfig(config.CosmeticManagerConfig);
  m_ships = std::make_unique<ShipItemDefinitionLibrary>(m_config.ShipDefinitions);
  m_trails = std::make_unique<TrailItemDefinitionLibrary>(m_config.TrailDefinitions);
  m_characters = std::make_unique<CharacterItemDefinitionLibrary>(m_config.CharacterDefinitions);
  m_randomCosmetic = std::make_unique<RandomCosmeticHandler>(m_config);
  m_unlocks = std::make_unique<CosmeticsUnlocksHandler>(m_config, *this);
  // Without a template or an instance the reference stays empty and GetGarageContent returns null,
  // which OnStateChanged checks for.
  if (const Platform::Template* poolers = UI::UITemplates::Find(m_config.GaragePoolers)) {
    if (Platform::GameObject* object = Platform::Object::Instantiate(*poolers)) {
      // Keeps the poolers alive across scene loads, so Shutdown has to destroy them explicitly.
      Platform::Object::DontDestroyOnLoad(object);
      m_garagePoolers = object;
    }
  }
  GameSystem::Initialise(config);
}

void CosmeticManager::LoadConfig(const CosmeticConfig& config) {
  m_config = config;
  Index(m_shipMap, m_tessarineItems, m_config.ShipDefinitions);
  Index(m_trailMap, m_tessarineItems, m_config.TrailDefinitions);
  Index(m_characterMap, m_tessarineItems, m_config.CharacterDefinitions);
  Index(m_emoteMap, m_tessarineItems, m_config.EmoteDefinitions);
}

void CosmeticManager::Shutdown() {
  // The listener was registered as a bare pointer, so it must be withdrawn before this object goes
  // away.
  if (m_stateManager) m_stateManager->RemoveListener(this);
  m_stateManager = nullptr;
  // From here on HasRetrievedInventory gives false and UnlocksUpdated gives null.
  m_unlocks.reset();
  if (m_ships) m_ships->Dispose();
  if (m_trails) m_trails->Dispose();
  if (m_characters) m_characters->Dispose();
  if (Platform::GameObject* poolers = m_garagePoolers.Get()) Platform::Object::Destroy(poolers);
  GameSystem::Shutdown();
}

void CosmeticManager::OnStateChanged(EnumValue, EnumValue newState) {
  // Menu states other than these two set the global to 1 but leave the tiles out, since the later
  // test looks at the type of the state and not its value.
  const bool inMenu = newState == EMenusState::Hub || newState == EMenusState::Garage;
  Platform::Shader::SetGlobalFloat(kMenuInGame, inMenu ? 0.0f : 1.0f);
  // Out of the menus altogether (a main or a race state), the tiles go back to their poolers.
  if (!newState.Is<EMenusState>())
    if (IGaragePoolers* poolers = GetGarageContent()) poolers->ReturnToPooler();
}

std::shared_ptr<const ShipItem> CosmeticManager::GetItemDefinition(ShipItem::SHIP value) const {
  return Lookup(m_shipMap, value);
}
std::shared_ptr<const TrailItem> CosmeticManager::GetItemDefinition(TrailItem::TRAIL value) const {
  return Lookup(m_trailMap, value);
}
std::shared_ptr<const CharacterItem> CosmeticManager::GetItemDefinition(CharacterItem::CHARACTER value) const {
  return Lookup(m_characterMap, value);
}
std::shared_ptr<const EmoteItem> CosmeticManager::GetItemDefinition(EmoteItem::EMOTE value) const {
  return Lookup(m_emoteMap, value);
}
std::shared_ptr<const UnlockItemBase> CosmeticManager::GetItemWithTessarineID(const std::string& id) const {
  return FindItemWithTessarineID(id);
}
std::shared_ptr<UnlockItemBase> CosmeticManager::FindItemWithTessarineID(const std::string& id) const {
  return Lookup(m_tessarineItems, id);
}

std::shared_ptr<CharacterCosmeticVisuals> CosmeticManager::GetVisuals(CharacterItem::CHARACTER value) const {
  return m_characters ? m_characters->GetVisual(value) : nullptr;
}
std::shared_ptr<ShipCosmeticVisuals> CosmeticManager::GetVisuals(ShipItem::SHIP value) const {
  return m_ships ? m_ships->GetVisual(value) : nullptr;
}
std::shared_ptr<TrailCosmeticVisuals> CosmeticManager::GetVisuals(TrailItem::TRAIL value) const {
  return m_trails ? m_trails->GetVisual(value) : nullptr;
}

std::optional<Managers::ICosmeticManager::RarityColour> CosmeticManager::GetRarityColour(ItemRarity rarity) const {
  for (const RarityColour& colour : m_config.rarityColours)
    if (colour.rarity == rarity) return colour;
  return std::nullopt;
}

std::optional<std::string> CosmeticManager::GetTextMaterial(ItemRarity rarity) const {
  const auto colour = GetRarityColour(rarity);
  return colour ? std::optional<std::string>(colour->textMaterial) : std::nullopt;
}

std::string CosmeticManager::GetRandomAvatarId() {
  const auto& avatars = m_config.SocialAvatars;
  // A configuration without avatars gives no id rather than reading past the list.
  if (avatars.empty()) return {};
  // The index relies on an exclusive upper bound: three avatars need 0 to 2.
  return avatars[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(avatars.size())))].id;
}

int CosmeticManager::ConvertItemValueIntoGamesPlayed(int value) {
  // The division is done in float so that the remainder counts: 450 gives 2.25 and then 3, while
  // 400 gives exactly 2.
  return static_cast<int>(std::ceil(static_cast<float>(value) / 200.0f));
}

std::string CosmeticManager::GetSaveKeyForItem(const UnlockItemBase& item) const {
  if (dynamic_cast<const EmoteItem*>(&item)) return m_config.EMOTE_KEY;
  if (dynamic_cast<const ShipItem*>(&item)) return m_config.SHIP_KEY;
  if (dynamic_cast<const TrailItem*>(&item)) return m_config.TRAIL_KEY;
  if (dynamic_cast<const CharacterItem*>(&item)) return m_config.CHARACTER_KEY;
  // Reached by an item of none of the four kinds; a new kind needs its own branch above.
  throw std::out_of_range("item");
}

IGaragePoolers* CosmeticManager::GetGarageContent() const {
  Platform::GameObject* object = m_garagePoolers.Get();
  return object ? object->GetComponent<IGaragePoolers>() : nullptr;
}

bool CosmeticManager::IsItemInForgeUnlockQueue(const std::string& id) const {
  // An id added twice is queued twice, so this stays true until both copies are taken.
  for (const std::string& queued : m_forgedItemQueue)
    if (queued == id) return true;
  return false;
}

std::optional<std::string> CosmeticManager::GetNextItemFromForgeUnlockQueue(bool dequeue) {
  if (m_forgedItemQueue.empty()) return std::nullopt;
  // Copied before the pop, which destroys the front element. With dequeue false the queue is
  // unchanged, as in PeekForgeUnlock.
  std::string first = m_forgedItemQueue.front();
  if (dequeue) m_forgedItemQueue.pop_front();
  return first;
}

std::optional<std::string> CosmeticManager::PeekForgeUnlock() const {
  if (m_forgedItemQueue.empty()) return std::nullopt;
  return m_forgedItemQueue.front();
}

}  // namespace SKV
