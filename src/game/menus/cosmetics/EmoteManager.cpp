/*
 * Serves emote definitions out of the cosmetic manager's catalogue and keeps the player's wheel as
 * pointers to them. The profile manager's notifications lead to EquippedEmotesChanged, which
 * rebuilds the wheel from the equipped set. Received emotes are not stored: DisplayEmote hands
 * them straight to the listeners. Initialise and Shutdown frame the life of the profile
 * subscription and of the bubble object.
 */
#include "game/menus/cosmetics/EmoteManager.hpp"

#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

namespace {
// Emotes returns a reference, so the empty answer needs a list that outlives the call.
const std::vector<std::shared_ptr<EmoteItem>> kNoEmotes;
}  // namespace

// Shutdown clears m_listening, so this removes the listener only when the manager is destroyed
// without one.
EmoteManager::~EmoteManager() {
  if (m_listening)
    if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) profiles->RemoveListener(this);
}

void EmoteManager::Initialise(const GameManagerConfig& config) {
  if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) {
    profiles->AddListener(this);
    m_listening = true;
  }
  m_chosenEmotes.assign(MaxChosenEmotes, nullptr);
  // Fills the wheel at once rather than waiting for a first change. The definitions come from the
  // cosmetic manager, so slots stay null if it is not there yet.
  EquippedEmotesChanged();
  m_config = config.EmoteConfig;
  if (const Platform::Template* bubble = UI::UITemplates::Find(m_config.EmoteBubblePrefab))
    if (Platform::GameObject* object = Platform::Object::Instantiate(*bubble)) {
      // Keeps the one bubble object through scene loads, since it is created only here.
      Platform::Object::DontDestroyOnLoad(object);
      m_grabEmote = object;
    }
  GameSystem::Initialise(config);
}

void EmoteManager::Shutdown() {
  if (m_listening)
    if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) profiles->RemoveListener(this);
  m_listening = false;
  if (Platform::GameObject* bubble = m_grabEmote.Get()) Platform::Object::Destroy(bubble);
  GameSystem::Shutdown();
}

const std::vector<std::shared_ptr<EmoteItem>>& EmoteManager::Emotes() const {
  const auto* cosmetics = GameManager::Get<CosmeticManager>();
  return cosmetics ? cosmetics->Emotes() : kNoEmotes;
}

// A slot past the end is ignored, and a null emote empties its slot. The choice lives in memory
// only: the next EquippedEmotesChanged overwrites it.
void EmoteManager::SetChosenEmote(std::size_t slot, std::shared_ptr<const EmoteItem> emote) {
  if (slot < m_chosenEmotes.size()) m_chosenEmotes[slot] = std::move(emote);
}

// The first definition with the value wins, and null means that the catalogue has none.
std::shared_ptr<const EmoteItem> EmoteManager::GetEmote(EmoteItem::EMOTE emote) const {
  for (const auto& definition : Emotes())
    if (definition && definition->type == emote) return definition;
  return nullptr;
}

std::shared_ptr<Platform::Sprite> EmoteManager::GetEmoteSprite(EmoteItem::EMOTE emote) const {
  const auto definition = GetEmote(emote);
  return definition ? definition->render : nullptr;
}

// Anger is also the answer for an unknown emote, so it does not prove that the emote exists.
EmoteItem::CATEGORY EmoteManager::GetEmoteCategory(EmoteItem::EMOTE emote) const {
  const auto definition = GetEmote(emote);
  return definition ? definition->category : EmoteItem::CATEGORY::Anger;
}

bool EmoteManager::IsEmoteUnlocked(EmoteItem::EMOTE emote) const {
  const auto definition = GetEmote(emote);
  return definition && definition->unlocked;
}

std::optional<EmoteItem::EMOTE> EmoteManager::GetEmoteOfType(EmoteItem::CATEGORY category) const {
  std::vector<EmoteItem::EMOTE> candidates;
  for (const auto& definition : Emotes())
    if (definition && definition->category == category) candidates.push_back(definition->type);
  // A category without emotes draws nothing rather than reading past the list.
  if (candidates.empty()) return std::nullopt;
  // Relies on Range leaving out its upper bound: three candidates give Range(0, 3) and the indexes
  // 0 to 2.
  return candidates[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

void EmoteManager::DisplayEmote(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* ship) {
  Listeners().Dispatch<&Managers::IEmoteManagerListener::OnEmoteReceived>(emote, player, ship);
}

void EmoteManager::InvokeOnChangedEmoteWheel() {
  Listeners().Dispatch<&Managers::IEmoteManagerListener::OnChangeEmoteWheel>();
}

void EmoteManager::EquippedEmotesChanged() {
  auto* profiles = GameManager::Get<Managers::ProfileManager>();
  std::vector<EmoteItem::EMOTE> equipped;
  if (profiles) equipped = profiles->GetEquippedCosmetics().Emotes;
  m_chosenEmotes.assign(MaxChosenEmotes, nullptr);
  bool anyChosen = false;
  // Slots keep their positions: None followed by an emote leaves slot 0 empty and fills slot 1.
  // Entries beyond the sixth are not read.
  for (std::size_t slot = 0; slot < MaxChosenEmotes && slot < equipped.size(); ++slot) {
    if (equipped[slot] == EmoteItem::EMOTE::None) continue;
    // Set before the lookup, so an equipped emote without a definition leaves an empty slot but
    // still keeps the default away.
    anyChosen = true;
    m_chosenEmotes[slot] = GetEmote(equipped[slot]);
  }
  if (!anyChosen) m_chosenEmotes[0] = GetEmote(EmoteItem::EMOTE::RobotWellPlayed);
}

}  // namespace SKV
