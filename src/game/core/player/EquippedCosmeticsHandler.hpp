#pragma once
// What the local player races with: one pilot, one ship, one trail and six emote slots,
// stored per user as compact JSON under "SKV_COSMETICS", every value by its name:
//   {"c":"PELLOW","s":"AERORIG","t":"YELLOW","Emotes":["None","None","None","None","None","None"]}
// The profile manager owns the handler, loads the set when the player's profile arrives and
// changes it through UpdateCosmetic.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/player/ISaveable.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/player/CosmeticItems.hpp"

namespace SKV {

class EquippedCosmetics : public Managers::ISaveable {
 public:
  static constexpr int kEmoteSlots = 6;

  CharacterItem::CHARACTER Character = CharacterItem::CHARACTER::PELLOW;
  ShipItem::SHIP Ship = ShipItem::SHIP::AERORIG;
  TrailItem::TRAIL Trail = TrailItem::TRAIL::YELLOW;
  std::vector<EmoteItem::EMOTE> Emotes = std::vector<EmoteItem::EMOTE>(kEmoteSlots, EmoteItem::EMOTE::None);

  std::string ToStoredForm() const {
    nlohmann::ordered_json record;
    record["c"] = Platform::EnumName(Character);
    record["s"] = Platform::EnumName(Ship);
    record["t"] = Platform::EnumName(Trail);
    nlohmann::ordered_json emotes = nlohmann::ordered_json::array();
    for (EmoteItem::EMOTE emote : Emotes) emotes.push_back(Platform::EnumName(emote));
    record["Emotes"] = std::move(emotes);
    return record.dump();
  }

  bool Save(Managers::SaveManager& saveManager) override;

  // Empty or "{}": false and nothing changes. Otherwise the set is replaced; a record without
  // "Emotes" gives an empty emote list. A text that does not parse, or names a value the
  // catalogue does not have, throws and changes nothing.
  bool Load(Managers::SaveManager& saveManager) override {
    std::string stored = saveManager.GetValue(KEY);
    if (stored.empty() || stored == "{}") return false;
    nlohmann::json record = nlohmann::json::parse(stored);
    if (!record.is_object()) throw std::runtime_error("equipped cosmetics are not an object");
    EquippedCosmetics parsed;
    ReadName(record, "c", parsed.Character);
    ReadName(record, "s", parsed.Ship);
    ReadName(record, "t", parsed.Trail);
    parsed.Emotes.clear();
    if (auto emotes = record.find("Emotes"); emotes != record.end() && !emotes->is_null()) {
      for (const auto& name : *emotes) parsed.Emotes.push_back(Parse<EmoteItem::EMOTE>(name));
    }
    Character = parsed.Character;
    Ship = parsed.Ship;
    Trail = parsed.Trail;
    Emotes = std::move(parsed.Emotes);
    return true;
  }

  static constexpr const char* KEY = "SKV_COSMETICS";

 private:
  template <typename E>
  static E Parse(const nlohmann::json& name) {
    auto value = Platform::EnumParse<E>(name.get<std::string>());
    if (!value) throw std::runtime_error("unknown cosmetic \"" + name.get<std::string>() + "\"");
    return *value;
  }
  template <typename E>
  static void ReadName(const nlohmann::json& record, const char* member, E& field) {
    if (auto found = record.find(member); found != record.end() && !found->is_null()) field = Parse<E>(*found);
  }
};

inline bool EquippedCosmetics::Save(Managers::SaveManager& saveManager) {
  return saveManager.SetValue(KEY, ToStoredForm());
}

class EquippedCosmeticsHandler {
 public:
  static constexpr const char* COSMETICS_KEY = EquippedCosmetics::KEY;

  EquippedCosmetics& Cosmetics() noexcept { return m_cosmetics; }
  const EquippedCosmetics& Cosmetics() const noexcept { return m_cosmetics; }
  void SetCosmetics(EquippedCosmetics cosmetics) { m_cosmetics = std::move(cosmetics); }

  // Changes the slot the value's type names; any other type changes nothing. Neither
  // notifies nor saves.
  template <typename T>
  void UpdateCosmetic(const T& value) {
    if constexpr (std::is_same_v<T, CharacterItem::CHARACTER>)
      m_cosmetics.Character = value;
    else if constexpr (std::is_same_v<T, ShipItem::SHIP>)
      m_cosmetics.Ship = value;
    else if constexpr (std::is_same_v<T, TrailItem::TRAIL>)
      m_cosmetics.Trail = value;
    else if constexpr (std::is_same_v<T, std::vector<EmoteItem::EMOTE>>)
      m_cosmetics.Emotes = value;
    else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<const EmoteItem>>>) {
      // A wheel of definitions: each slot's value, an empty slot none.
      std::vector<EmoteItem::EMOTE> emotes;
      for (const auto& definition : value) emotes.push_back(definition ? definition->type : EmoteItem::EMOTE::None);
      m_cosmetics.Emotes = std::move(emotes);
    }
  }

 private:
  EquippedCosmetics m_cosmetics;
};

}  // namespace SKV
