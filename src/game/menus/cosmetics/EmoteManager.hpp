#pragma once
// Emotes: the catalogue's emote definitions by value and category, the player's six-slot wheel
// kept in step with the equipped set, the one emote-bubble object of the races, and received
// emotes told to the listeners (the race's emote controls and the emote feed).

#include <memory>
#include <optional>
#include <vector>

#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class EmoteManager final : public Managers::GameSystem<Managers::IEmoteManagerListener>,
                           public Managers::IEmoteManager,
                           public Managers::IProfileManagerListener {
 public:
  static constexpr const char* kClassName = "EmoteManager";
  static constexpr std::size_t MaxChosenEmotes = 6;

  ~EmoteManager() override;
  void Initialise(const GameManagerConfig& config) override;
  void Shutdown() override;

  // The cosmetic catalogue's emotes, read at every call.
  const std::vector<std::shared_ptr<EmoteItem>>& Emotes() const;
  std::vector<std::shared_ptr<const EmoteItem>> ChosenEmotes() const override {
    return {m_chosenEmotes.begin(), m_chosenEmotes.end()};
  }
  void SetChosenEmote(std::size_t slot, std::shared_ptr<const EmoteItem> emote) override;

  std::shared_ptr<const EmoteItem> GetEmote(EmoteItem::EMOTE emote) const override;
  std::shared_ptr<Platform::Sprite> GetEmoteSprite(EmoteItem::EMOTE emote) const;
  EmoteItem::CATEGORY GetEmoteCategory(EmoteItem::EMOTE emote) const;
  bool IsEmoteUnlocked(EmoteItem::EMOTE emote) const;
  // A uniformly drawn emote of the category; none when the catalogue has none of it.
  std::optional<EmoteItem::EMOTE> GetEmoteOfType(EmoteItem::CATEGORY category) const;
  std::optional<EmoteItem::EMOTE> GetRandomEmote(EmoteItem::CATEGORY category) const override {
    return GetEmoteOfType(category);
  }
  Platform::GameObject* GetGrabEmote() const { return m_grabEmote.Get(); }

  void DisplayEmote(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* ship) override;
  void InvokeOnChangedEmoteWheel();
  void AddEmoteListener(Managers::IEmoteManagerListener* listener) override { AddListener(listener); }
  void RemoveEmoteListener(Managers::IEmoteManagerListener* listener) override { RemoveListener(listener); }

  // Fills the wheel from the equipped set; with nothing equipped slot 0 gets RobotWellPlayed.
  void EquippedEmotesChanged() override;

 private:
  std::vector<std::shared_ptr<const EmoteItem>> m_chosenEmotes;
  EmoteConfig m_config;
  Platform::Ref<Platform::GameObject> m_grabEmote;
  bool m_listening = false;
};

}  // namespace SKV
