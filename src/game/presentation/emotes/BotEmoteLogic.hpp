#pragma once
// A bot's emote personality: on the device that owns the bot it sends emotes when it
// overtakes, is overtaken or leads, and in reply to other racers' emotes, through the same
// remote call a player's emote takes, so everyone sees bot emotes as if a person sent them.

#include "game/net/visuals/IBotEmoteLogic.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"

namespace SKV {

class BotEmoteLogic final : public Platform::Behaviour, public IBotEmoteLogic {
 public:
  static constexpr float kSpamGap = 0.7f;

  // --- personality (drawn when it first updates) ----------------------------------------
  bool m_spams = false;
  bool m_kind = false;
  float m_emoteChance = 1.0f;
  float m_emoteReactionTime = 0.5f;
  float m_emoteDelayTime = 3.0f;
  float m_startDelay = 0.0f;
  EmoteItem::EMOTE m_happyEmote = EmoteItem::EMOTE::None;
  EmoteItem::EMOTE m_sadEmote = EmoteItem::EMOTE::None;
  EmoteItem::EMOTE m_angryEmote = EmoteItem::EMOTE::None;
  EmoteItem::EMOTE m_shockedEmote = EmoteItem::EMOTE::None;
  EmoteItem::EMOTE m_tauntEmote_1 = EmoteItem::EMOTE::None;
  EmoteItem::EMOTE m_tauntEmote_2 = EmoteItem::EMOTE::None;

  // --- state ----------------------------------------------------------------------------
  int m_currentPlace = 6;
  float m_emoteDelay = 0.0f;  // cool-down
  EmoteItem::EMOTE m_lastEmote = EmoteItem::EMOTE::None;
  bool m_isEmoting = false;
  bool m_personalityDrawn = false;
  int m_emotesSent = 0;

  void OtherPlayerEmoted(EmoteItem::EMOTE emote, NetworkedShip* player) override;
  // Sends the next emote after the reaction time.
  void PlayEmote(EmoteItem::EMOTE emote);
  void DrawPersonality();

 protected:
  void Update() override;

 private:
  bool MayAct() const;
  void RestartCooldown() { m_emoteDelay = m_emoteDelayTime; }
  void TryWinning();
  Platform::Routine PlayEmoteRoutine();

  Platform::Ref<NetworkedShip> m_networkedShip;
};

}  // namespace SKV
