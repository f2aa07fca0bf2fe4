/*
 * Builds the whole cosmetic configuration in one call: pilots, ships and trails by walking their
 * enums from 0, emotes from a hand-written table, then the rarity colours and avatars. Every item
 * goes through one template function that fills the common fields and picks the name term by
 * overload on the enum type; the loops then add what only that kind has. Numeric enum order
 * matters: it indexes the term tables and decides rarity and part of the ownership, so reordering
 * values changes all three.
 */
#include "services/CosmeticCatalogue.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>

#include "game/menus/display/MenuTemplates.hpp"
#include "game/presentation/characters/PilotTemplate.hpp"
#include "game/presentation/effects/ShipModelTemplate.hpp"
#include "game/presentation/effects/TrailItem.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Aerorig {

using namespace SKV;
using Rarity = UnlockItemBase::ItemRarity;
using Requirement = UnlockItemBase::UnlockRequirement;

namespace {

// The lambda takes unsigned char because tolower is undefined for a negative char, which a
// non-ASCII byte can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The game's table names each item's term after the item's marketing name, not its value.
constexpr const char* kPilotTerms[] = {"PELLOW",  "ODILE",       "KORVATH",      "LINNET",      "PROFESSORMORWICK",
                                       "HOLLIS",  "ROBOPELLOW",  "VESPEROS",     "PARTYHOLLIS", "MASKEDHOLLIS",
                                       "SAFETYHOLLIS"};
constexpr const char* kShipTerms[] = {"MACHINEGUNAERORIG", "COINWREN",   "GRAVITY", "CRAZYTELEPORTER", "GALAXYSHIP",
                                      "LILTRAMPLER",       "MRFLUFFTON", "TURBINE", "GRAPPLER"};
// Indexed straight by the trail's enum value with no bounds check, so a new trail needs its term
// at the same position.
constexpr const char* kTrailTerms[] = {"RED",    "PURPLE",  "LIGHTBLUE", "BLUE",      "ORANGE", "YELLOW",
                                       "BRONZE", "TEAL",    "RAINBOW",   "GALAXY",    "SMOKEYRED", "LAVA",
                                       "PRISMATIC", "PINK", "MAROON",    "GREEN"};

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::string NameTerm(CharacterItem::CHARACTER value) {
  return std::string("Skvgame_Characters_ITEM_CHARACTER_") + kPilotTerms[static_cast<std::size_t>(value)];
}
// Metal and gold ships have terms of their own, named after the plain ship's.
std::string NameTerm(ShipItem::SHIP value) {
  const auto v = static_cast<std::size_t>(value);
  // Values 0 to 8 are plain, 9 to 17 metal and 18 up gold, each block in the order of kShipTerms.
  // Value 20 takes GOLD_ and, as 20 % 9 is 2, GRAVITY: Skvgame_Ships_ITEM_SHIP_GOLD_GRAVITY.
  const char* variant = v >= 18 ? "GOLD_" : v >= 9 ? "METAL_" : "";
  return std::string("Skvgame_Ships_ITEM_SHIP_") + variant + kShipTerms[v % 9];
}
std::string NameTerm(TrailItem::TRAIL value) {
  return std::string("Skvgame_Trails_ITEM_TRAIL_") + kTrailTerms[static_cast<std::size_t>(value)];
}
// Emotes have no term table: the term follows whatever EnumName returns, in capitals.
std::string NameTerm(EmoteItem::EMOTE value) { return "Skvgame_Emotes_ITEM_EMOTES_" + Upper(Platform::EnumName(value)); }

template <typename TItem, typename TValue>
std::shared_ptr<TItem> Item(TValue value, const std::string& kind, Rarity rarity, bool alwaysOwned) {
  auto item = std::make_shared<TItem>();
  item->type = value;
  item->name = kind + "_" + Platform::EnumName(value);
  item->itemName = NameTerm(value);
  // The inventory id is the lower-cased item name: kind Emote with enum name RobotGG gives
  // Emote_RobotGG, then emote_robotgg. An always-owned item has an empty id, no requirement and
  // starts unlocked, so these three lines must agree.
  item->tessarineItemID = alwaysOwned ? std::string() : Lower(item->name);
  item->unlockRequirement = alwaysOwned ? Requirement::None : Requirement::PACK;
  item->unlocked = alwaysOwned;
  item->rarity = rarity;
  item->EstimateItemValue = rarity == Rarity::Legendary ? 1200 : rarity == Rarity::Rare ? 600 : 200;
  item->render = std::make_shared<Platform::Sprite>();
  return item;
}

Platform::Color TrailColour(TrailItem::TRAIL trail) {
  switch (trail) {
    case TrailItem::TRAIL::RED: return {1.0f, 0.15f, 0.1f, 1.0f};
    case TrailItem::TRAIL::PURPLE: return {0.6f, 0.2f, 0.9f, 1.0f};
    case TrailItem::TRAIL::BLUE_LT: return {0.4f, 0.8f, 1.0f, 1.0f};
    case TrailItem::TRAIL::BLUE_DK: return {0.1f, 0.2f, 0.8f, 1.0f};
    case TrailItem::TRAIL::ORANGE: return {1.0f, 0.55f, 0.1f, 1.0f};
    case TrailItem::TRAIL::YELLOW: return {1.0f, 0.9f, 0.2f, 1.0f};
    case TrailItem::TRAIL::BRONZE: return {0.8f, 0.5f, 0.2f, 1.0f};
    case TrailItem::TRAIL::TEAL: return {0.1f, 0.8f, 0.7f, 1.0f};
    case TrailItem::TRAIL::PINK: return {1.0f, 0.5f, 0.8f, 1.0f};
    case TrailItem::TRAIL::MAROON: return {0.5f, 0.05f, 0.15f, 1.0f};
    case TrailItem::TRAIL::GREEN: return {0.2f, 0.9f, 0.3f, 1.0f};
    // PRISMATIC, like any other trail without a case above, gets plain white.
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

}  // namespace

CosmeticConfig MakeCosmeticCatalogue() {
  CosmeticConfig config;
  for (std::int32_t v = 0; v < static_cast<std::int32_t>(CharacterItem::CHARACTER::TOTAL_CHARACTERS); ++v) {
    const auto value = static_cast<CharacterItem::CHARACTER>(v);
    // The highest bound is tested first: pilots 0 to 3 are Common, 4 to 6 Rare and 7 up Legendary.
    // Pilots 0 and 1 are always owned.
    const Rarity rarity = v >= 7 ? Rarity::Legendary : v >= 4 ? Rarity::Rare : Rarity::Common;
    auto item = Item<CharacterItem>(value, "Character", rarity, v <= 1);
    item->RaceTemplate = MakePilotTemplate(value);
    item->MenuTemplate = MakeMenuPilotTemplate(value);
    config.CharacterDefinitions.push_back(std::move(item));
  }
  // Made once before the loop, since all ships use the same race and menu templates; the type, the
  // two flags and the common fields tell them apart.
  const Platform::Template raceShip = MakeShipModelTemplate();
  const Platform::Template menuShip = MakeMenuShipTemplate();
  for (std::int32_t v = 0; v < static_cast<std::int32_t>(ShipItem::SHIP::TOTAL_SHIPS); ++v) {
    const auto value = static_cast<ShipItem::SHIP>(v);
    const bool gold = v >= 18, metal = v >= 9 && v < 18;
    const Rarity rarity = gold ? Rarity::Legendary : metal ? Rarity::Rare : Rarity::Common;
    auto item = Item<ShipItem>(value, "Ship", rarity, v == 0 || v == 1);
    item->IsGold = gold;
    item->isMetal = metal;
    item->VisualTemplate = raceShip;
    item->hiDefModel = menuShip;
    config.ShipDefinitions.push_back(std::move(item));
  }
  for (std::int32_t v = 0; v < static_cast<std::int32_t>(TrailItem::TRAIL::TOTAL_TRAILS); ++v) {
    const auto value = static_cast<TrailItem::TRAIL>(v);
    // Rarity does not rise with the value here: 0 to 7 are Common, 8 to 11 Legendary and 12 up
    // Rare. The test for 12 has to come first, or those trails would turn Legendary.
    const Rarity rarity = v >= 12 ? Rarity::Rare : v >= 8 ? Rarity::Legendary : Rarity::Common;
    auto item = Item<TrailItem>(value, "Trail", rarity, value == TrailItem::TRAIL::YELLOW || value == TrailItem::TRAIL::RED);
    // The store's neon trail is the prismatic one.
    if (value == TrailItem::TRAIL::PRISMATIC) item->tessarineItemID = "trail_neon";
    TrailItemLook look;
    look.flameColor = TrailColour(value);
    item->VisualTemplate = MakeTrailItemTemplate(look);
    item->model = item->VisualTemplate;
    config.TrailDefinitions.push_back(std::move(item));
  }
  using Emote = EmoteItem::EMOTE;
  using Category = EmoteItem::CATEGORY;
  // Unlike the enum loops, only the emotes listed here get a definition, so a new enumerator stays
  // out of the catalogue until it has a row with its category.
  const std::pair<Emote, Category> emotes[] = {
      {Emote::PellowAngry, Category::Anger},      {Emote::PellowCrying, Category::Sad},
      {Emote::PellowShocked, Category::Surprise}, {Emote::PellowSunglasses, Category::Taunt},
      {Emote::PellowWorried, Category::Sad},      {Emote::RobotArgh, Category::Anger},
      {Emote::RobotChill, Category::Happy},       {Emote::RobotCrazy, Category::Taunt},
      {Emote::RobotGG, Category::Encourage},      {Emote::RobotLike, Category::Happy},
      {Emote::RobotSorry, Category::Sad},         {Emote::RobotWellPlayed, Category::Encourage},
      {Emote::RobotWow, Category::Surprise}};
  for (const auto& [value, category] : emotes) {
    // The first of each category, and the wheel's default, come with the game.
    const bool owned = value == Emote::RobotWellPlayed || value <= Emote::PellowSunglasses || value == Emote::RobotChill;
    // Every emote is Common and so valued at 200. The ownership test above compares enum values: a
    // listed emote whose value is below that of PellowSunglasses comes already owned.
    auto item = Item<EmoteItem>(value, "Emote", Rarity::Common, owned);
    item->category = category;
    // The store's wave is the robot's like.
    if (value == Emote::RobotLike) item->tessarineItemID = "emote_wave";
    config.EmoteDefinitions.push_back(std::move(item));
  }
  // Covers the three rarities handed out above; using another one there needs a row here too.
  config.rarityColours = {{Rarity::Common, {0.55f, 0.6f, 0.65f, 1.0f}, {0.35f, 0.4f, 0.45f, 1.0f}, "TextCommon"},
                          {Rarity::Rare, {0.2f, 0.5f, 1.0f, 1.0f}, {0.1f, 0.25f, 0.6f, 1.0f}, "TextRare"},
                          {Rarity::Legendary, {1.0f, 0.75f, 0.1f, 1.0f}, {0.7f, 0.3f, 0.0f, 1.0f}, "TextLegendary"}};
  config.SocialAvatars = {{"avatar_pellow", 0}, {"avatar_robot", 0}, {"avatar_hollis", 0}, {"avatar_odile", 0}};
  return config;
}

}  // namespace Aerorig
