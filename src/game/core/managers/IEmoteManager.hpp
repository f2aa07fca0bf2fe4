#pragma once
// What the race and its presentation ask of the emote manager: an emote arrived from a racer,
// the emote catalogue (definitions, a random emote of a category) and the player's six chosen
// emotes, and its listeners (the emote feed and the race's emote interface).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "game/core/root/EManagers.hpp"

namespace Platform {
class Sprite;
}

namespace SKV {
class NetworkedShip;
}

namespace SKV::Managers {

// One emote of the catalogue.
using EmoteDefinition = EmoteItem;

class IEmoteManagerListener {
 public:
  virtual ~IEmoteManagerListener() = default;
  virtual void OnChangeEmoteWheel() {}
  virtual void OnEmoteReceived(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* ship) {}
};

class IEmoteManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::EmoteManager;
  virtual ~IEmoteManager() = default;
  // Tells the emote manager's listeners (the emote feed) that the racer sent the emote.
  virtual void DisplayEmote(EmoteItem::EMOTE emote, const std::string& playerName, NetworkedShip* ship) = 0;

  // The catalogue's definition; null for an emote it does not hold.
  virtual std::shared_ptr<const EmoteDefinition> GetEmote(EmoteItem::EMOTE emote) const { return nullptr; }
  // A uniformly chosen emote of the category; none when the catalogue holds none of it.
  virtual std::optional<EmoteItem::EMOTE> GetRandomEmote(EmoteItem::CATEGORY category) const { return std::nullopt; }
  // The player's chosen emotes of the wheel, in slot order (null: an empty slot).
  virtual std::vector<std::shared_ptr<const EmoteDefinition>> ChosenEmotes() const { return {}; }
  // Puts an emote (null: none) into one slot of the wheel; a slot past the six is ignored.
  virtual void SetChosenEmote(std::size_t slot, std::shared_ptr<const EmoteDefinition> emote) {}
  virtual void AddEmoteListener(IEmoteManagerListener* listener) {}
  virtual void RemoveEmoteListener(IEmoteManagerListener* listener) {}
};

}  // namespace SKV::Managers
