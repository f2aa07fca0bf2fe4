#pragma once
// RacerBotHandover: the racer's bot duties and how ships change hands. The boss sets a new
// bot up, names it and makes up its career figures, makes room for a joining player, and a
// bot whose owner goes silent (or the ship of a player who left) is taken over by another
// device, which puts it on its slot once the level is there.
//
// Owned by its NetworkedShip; main thread only.

#include "platform/engine/core/Routine.hpp"

namespace SKV {

class NetworkedShip;

class RacerBotHandover {
 public:
  // How often UpdateToBotName draws before it names a bot without drawing.
  static constexpr int kBotNameDraws = 32;

  explicit RacerBotHandover(NetworkedShip& racer) noexcept : m_racer(racer) {}
  RacerBotHandover(const RacerBotHandover&) = delete;
  RacerBotHandover& operator=(const RacerBotHandover&) = delete;

  // The boss, right after it spawned this bot: a hidden, paused bot of the lobby.
  void SpawnedBot();
  // A name no other bot of the field carries: a fetched gamer tag or a configured name.
  void UpdateToBotName();
  // Career figures for a bot: games played and a total placement around its rank.
  void GenerateBotStats();
  // The bot's games played follow the value of the cosmetics it wears instead of a plain draw.
  bool calculateGamesPlayedFromTokenGainCount = false;
  // A joining player takes the place of one bot when the field is nearly full, between
  // races only.
  void RemoveBot();
  // A player who only watched the last race takes part in the next one.
  void JoiningFromSpectate();
  // The new session boss takes over the ships whose claims wait (the bots in the session).
  void ProcessShipClaims();
  // The ship of a player who left becomes a bot of this device.
  void SetLeftPlayerShipToAI(NetworkedShip* ship);
  // Another device, or this one, now holds the racer's state.
  void StateAuthorityChanged();
  // Lets another device take this ship, a bot, over when its owner goes silent.
  void AllowClaims();

  // --- steps of the render callback ---
  // Takes a bot over once its owner has been silent past the boss-change delay.
  void ClaimBotUpdate();
  // The owner despawns a ship marked for it at its next rendered frame: the ship of a
  // player who left, or the player's own ship once a bot it claims takes its place.
  bool destroyThisShip = false;
  // The owner despawns a ship marked for it.
  void DestroyShipUpdate();
  // A bot's state follows its ship's race, else the player's state.
  void BotStateUpdate();
  // A remote copy follows the owner's word on whether the ship is a bot.
  void BotSyncUpdate();
  // The racer takes a bot's place on this device (the player's camera follows it).
  bool claimThisShip() const noexcept { return m_claimThisShip; }

 private:
  // The new owner of a handed-over ship puts it on its slot once the level is there.
  Platform::Routine ClaimRoutine();

  NetworkedShip& m_racer;
  Platform::RoutineHandle m_claimRoutine;
  bool m_claimThisShip = false;
};

}  // namespace SKV
