// The racer's replicated state: defaults, change detection and the owner's publishing.

#include "game/net/ship/RacerReplication.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/NetworkedShipState.hpp"
#include "game/net/RacerChangeCallbacks.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/track/race/RaceManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

namespace SKV {

// Takes its own copy of the detector and turns detection on. Until this has run,
// CheckChangeDetector returns at once and no change callback fires.
void RacerReplication::StartDetecting(const Platform::Realtime::ChangeDetector& detector) {
  m_changeDetector = detector;
  m_hasChangeDetector = true;
}

// Drops the flag and replaces the detector with an empty one, so later calls to
// CheckChangeDetector do nothing until StartDetecting runs again. Calling it twice, or before any
// start, is harmless.
void RacerReplication::StopDetecting() noexcept {
  m_hasChangeDetector = false;
  m_changeDetector = {};
}

// Writes the saved defaults out through the racer's own setters. It covers the same fields, in the
// same order, as CopyStateToDefaults; a new replicated value has to be added to both, or it is
// saved without being restored, or restored without having been saved.
void RacerReplication::CopyDefaultsToState() {
  const Defaults& d = m_defaults;
  m_racer.SetRotVelocity(d.RotVelocity);
  m_racer.SetNET_Rotation(d.NET_Rotation);
  m_racer.SetIgnoreCollisions(d.IgnoreCollisions);
  m_racer.SetNET_PlayerName(d.NET_PlayerName);
  m_racer.SetNetRank(d.NetRank);
  m_racer.SetStat_GamesPlayed(d.Stat_GamesPlayed);
  m_racer.SetStat_TotalPlacement(d.Stat_TotalPlacement);
  m_racer.SetModelChoice(d.ModelChoice);
  m_racer.SetTrailChoice(d.TrailChoice);
  m_racer.SetCharChoice(d.CharChoice);
  m_racer.SetNET_LastUpdateTimestamp(d.NET_LastUpdateTimestamp);
  m_racer.SetConnectionCheck(d.ConnectionCheck);
  m_racer.SetNetworkedState(d.NetworkedState);
  m_racer.SetNET_Boss(d.NET_Boss);
  m_racer.SetNET_PlayerSessionCode(d.NET_PlayerSessionCode);
  m_racer.SetNET_DoingFinalCountdown(d.NET_DoingFinalCountdown);
  m_racer.SetNet_WaitCountdown(d.Net_WaitCountdown);
  m_racer.SetNET_EndGameCountdown(d.NET_EndGameCountdown);
  m_racer.SetNET_EndingGame(d.NET_EndingGame);
  m_racer.SetNET_WillLeave(d.NET_WillLeave);
  m_racer.SetNetGameTime(d.NetGameTime);
  m_racer.SetNetStartTime(d.NetStartTime);
  m_racer.SetNET_Started(d.NET_Started);
  m_racer.SetNET_LapNumber(d.NET_LapNumber);
  m_racer.SetNET_Backwards(d.NET_Backwards);
  m_racer.SetNET_LapNode(d.NET_LapNode);
  m_racer.SetNET_Place(d.NET_Place);
  m_racer.SetNET_Finished(d.NET_Finished);
  m_racer.SetNET_DNF(d.NET_DNF);
  m_racer.SetNetSpawnID(d.NetSpawnID);
  m_racer.SetHasLoaded(d.HasLoaded);
  m_racer.SetInSpectatorMode(d.InSpectatorMode);
  m_racer.SetNET_SpectatingId(d.NET_SpectatingId);
  m_racer.SetNET_SpectatorDidntRace(d.NET_SpectatorDidntRace);
  m_racer.SetBotPersonality(d.BotPersonality);
  m_racer.SetBotPath(d.BotPath);
  m_racer.SetHasBotName(d.HasBotName);
  m_racer.SetBotBeingClaimed(d.BotBeingClaimed);
  m_racer.SetNetworkedBot(d.NetworkedBot);
  m_racer.SetHasBoosted(d.HasBoosted);
  m_racer.SetIsBoostActive(d.IsBoostActive);
  m_racer.SetOvertakeCharge(d.OvertakeCharge);
  m_racer.SetSlipstreamActive(d.SlipstreamActive);
  m_racer.SetSlipstreamedShip(d.SlipstreamedShip);
  m_racer.SetIsInSlowzone(d.IsInSlowzone);
  m_racer.SetIsInChargeZone(d.IsInChargeZone);
  m_racer.SetIsInCutoutZone(d.IsInCutoutZone);
  m_racer.SetIsInTimedCutout(d.IsInTimedCutout);
  m_racer.SetNET_QlarcUsername(d.NET_QlarcUsername);
  m_racer.SetNET_QlarcAvatarID(d.NET_QlarcAvatarID);
  m_racer.SetNakamaUserID(d.NakamaUserID);
  m_racer.SetTessarineID(d.TessarineID);
  m_racer.SetIsInParty(d.IsInParty);
  m_racer.SetNetworkedBestThruster(d.NetworkedBestThruster);
  m_racer.SetVisualPosition(d.VisualPosition);
  m_racer.SetVisualActive(d.VisualActive);
  m_racer.SettotalSimulations(d.totalSimulations);
}

// Overwrites the saved defaults with the racer's current replicated values, so a later
// CopyDefaultsToState puts this snapshot back.
void RacerReplication::CopyStateToDefaults() {
  Defaults& d = m_defaults;
  d.RotVelocity = m_racer.RotVelocity();
  d.NET_Rotation = m_racer.NET_Rotation();
  d.IgnoreCollisions = m_racer.IgnoreCollisions();
  d.NET_PlayerName = m_racer.NET_PlayerName();
  d.NetRank = m_racer.NetRank();
  d.Stat_GamesPlayed = m_racer.Stat_GamesPlayed();
  d.Stat_TotalPlacement = m_racer.Stat_TotalPlacement();
  d.ModelChoice = m_racer.ModelChoice();
  d.TrailChoice = m_racer.TrailChoice();
  d.CharChoice = m_racer.CharChoice();
  d.NET_LastUpdateTimestamp = m_racer.NET_LastUpdateTimestamp();
  d.ConnectionCheck = m_racer.ConnectionCheck();
  d.NetworkedState = m_racer.NetworkedState();
  d.NET_Boss = m_racer.NET_Boss();
  d.NET_PlayerSessionCode = m_racer.NET_PlayerSessionCode();
  d.NET_DoingFinalCountdown = m_racer.NET_DoingFinalCountdown();
  d.Net_WaitCountdown = m_racer.Net_WaitCountdown();
  d.NET_EndGameCountdown = m_racer.NET_EndGameCountdown();
  d.NET_EndingGame = m_racer.NET_EndingGame();
  d.NET_WillLeave = m_racer.NET_WillLeave();
  d.NetGameTime = m_racer.NetGameTime();
  d.NetStartTime = m_racer.NetStartTime();
  d.NET_Started = m_racer.NET_Started();
  d.NET_LapNumber = m_racer.NET_LapNumber();
  d.NET_Backwards = m_racer.NET_Backwards();
  d.NET_LapNode = m_racer.NET_LapNode();
  d.NET_Place = m_racer.NET_Place();
  d.NET_Finished = m_racer.NET_Finished();
  d.NET_DNF = m_racer.NET_DNF();
  d.NetSpawnID = m_racer.NetSpawnID();
  d.HasLoaded = m_racer.HasLoaded();
  d.InSpectatorMode = m_racer.InSpectatorMode();
  d.NET_SpectatingId = m_racer.NET_SpectatingId();
  d.NET_SpectatorDidntRace = m_racer.NET_SpectatorDidntRace();
  d.BotPersonality = m_racer.BotPersonality();
  d.BotPath = m_racer.BotPath();
  d.HasBotName = m_racer.HasBotName();
  d.BotBeingClaimed = m_racer.BotBeingClaimed();
  d.NetworkedBot = m_racer.NetworkedBot();
  d.HasBoosted = m_racer.HasBoosted();
  d.IsBoostActive = m_racer.IsBoostActive();
  d.OvertakeCharge = m_racer.OvertakeCharge();
  d.SlipstreamActive = m_racer.SlipstreamActive();
  d.SlipstreamedShip = m_racer.SlipstreamedShip();
  d.IsInSlowzone = m_racer.IsInSlowzone();
  d.IsInChargeZone = m_racer.IsInChargeZone();
  d.IsInCutoutZone = m_racer.IsInCutoutZone();
  d.IsInTimedCutout = m_racer.IsInTimedCutout();
  d.NET_QlarcUsername = m_racer.NET_QlarcUsername();
  d.NET_QlarcAvatarID = m_racer.NET_QlarcAvatarID();
  d.NakamaUserID = m_racer.NakamaUserID();
  d.TessarineID = m_racer.TessarineID();
  d.IsInParty = m_racer.IsInParty();
  d.NetworkedBestThruster = m_racer.NetworkedBestThruster();
  d.VisualPosition = m_racer.VisualPosition();
  d.VisualActive = m_racer.VisualActive();
  d.totalSimulations = m_racer.totalSimulations();
}

// Asks the detector which properties changed and calls the callback registered for each one,
// passing this racer. The detector names properties by index, so a table in layout order turns an
// index straight into a callback.
void RacerReplication::CheckChangeDetector() {
  if (!m_hasChangeDetector) return;
  const std::span<const std::uint16_t> changed = m_changeDetector.DetectChangedProperties();
  if (changed.empty()) return;
  // Every racer has the class's one layout, so the callbacks are found by name once, per
  // property index, instead of by a hashed name for every change of every racer.
  static const std::vector<RacerChangeCallbacks::Callback> byProperty = [] {
    // Built once, on the first call that finds a change, and shared by all racers from then on. A
    // callback registered after that moment is not picked up.
    std::vector<RacerChangeCallbacks::Callback> table;
    const RacerChangeCallbacks& callbacks = RacerChangeCallbacks::Get();
    // Each property adds an entry, even when no callback is found for it, because the position in
    // the table is the property index. If property 3 has none, entry 3 is null and property 4
    // still sits at 4; skipping it would shift every later callback onto the wrong property.
    for (const Platform::Realtime::NetworkProperty& property : NetworkedShipState::Get().layout.Properties())
      table.push_back(callbacks.Find(property.name));
    return table;
  }();
  // An index past the table and a property with no callback are both passed over silently.
  for (const std::uint16_t index : changed)
    if (index < byProperty.size())
      if (RacerChangeCallbacks::Callback callback = byProperty[index]) callback(m_racer);
}

// Runs on a countdown fed by frame time: most calls only subtract, and the work below happens once
// the timer drops under zero.
void RacerReplication::ResubmitPropertiesUpdate() {
  resubmitPropertyTime -= Platform::Time::deltaTime();
  if (resubmitPropertyTime >= 0.0f) return;
  // The timer restarts from the full interval and the overshoot is dropped, so one very long frame
  // leads to one resubmit, not several in a row.
  resubmitPropertyTime = kResubmitSeconds;
  if (Managers::INetworkManager* network = m_racer.Network()) network->ResubmitProperties();
  const IPartySystem* party = GameManager::GetPartySystem();
  // A party with one presence or none counts as no party. The flag is refreshed even without a
  // network manager, but only as often as the timer fires; NetworkedValuesUpdate does not touch
  // it.
  m_racer.SetIsInParty(party && party->IsInParty() && party->PartyPresenceCount() > 1);
}

// Copies the ship's and racer's local values into the replicated properties. The ship may be
// absent: most local fields then keep their last values and are published again, while finished
// and started read as false. Several steps compare with or reuse values left by the previous pass,
// so their order matters.
void RacerReplication::NetworkedValuesUpdate() {
  Ship* ship = m_racer.shipControl.Get();
  Managers::INetworkManager* network = m_racer.Network();

  // Flipped on every pass, so at least this property differs from one pass to the next even when
  // the racer is otherwise unchanged.
  m_racer.SetConnectionCheck(!m_racer.ConnectionCheck());

  if (ship) m_racer.Laps = ship->myLapCount;
  m_racer.SetNET_PlayerSessionCode(m_racer.SessionCode);
  m_racer.SetNET_LapNumber(m_racer.Laps);

  if (ship) {
    m_racer.m_rotation = ship->m_state.rotation;
    m_racer.SetRotVelocity(ship->m_state.rotVelicity);
  }
  m_racer.SetNET_Rotation(m_racer.m_rotation);

  m_racer.SetNET_Finished(ship && ship->HasFinishedLevel);
  // LevelIsFinished still holds the previous pass's answer here, so the two differ only on the
  // pass where the finish flag flips, in either direction. Laps is already fresh, but
  // movementVelocity and GameTime are refreshed further down, so placement gets their earlier
  // values. Assigning LevelIsFinished before this test would make it never fire.
  if (m_racer.NET_Finished() != m_racer.LevelIsFinished)
    m_racer.placement.Update(m_racer.transform().position(),
                             Platform::Vector2(m_racer.movementVelocity.x, m_racer.movementVelocity.y),
                             m_racer.Laps, m_racer.GameTime);
  m_racer.LevelIsFinished = m_racer.NET_Finished();

  // Remaining zone timers become plain flags. Without a ship or its zone component, the flags stay
  // as they were.
  if (const ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr) {
    m_racer.InSlowZone = zone->inSlowZoneTime > 0;
    m_racer.InChargeZone = zone->chargeZoneTimer > 0;
    m_racer.InCutoutZone = zone->inCutoutZoneTime > 0;
    m_racer.InTimedCutoutZone = zone->cutoutTimeDelay > 0.0f;
  }
  m_racer.SetIsInSlowzone(m_racer.InSlowZone);
  m_racer.SetIsInChargeZone(m_racer.InChargeZone);
  m_racer.SetIsInCutoutZone(m_racer.InCutoutZone);
  m_racer.SetIsInTimedCutout(m_racer.InTimedCutoutZone);

  m_racer.SetNetRank(m_racer.raceRank);
  m_racer.SetNET_DNF(m_racer.m_dnf);
  m_racer.SetHasLoaded(m_racer.loadedTheLevel);
  m_racer.SetIsBoostActive(m_racer.IsBoostActive_Offline);

  m_racer.SetNakamaUserID(m_racer.BackendID);
  m_racer.SetTessarineID(m_racer.UserID);
  m_racer.SetNET_PlayerName(m_racer.MyName);
  m_racer.SetNET_Boss(m_racer.Boss);
  m_racer.SetNet_WaitCountdown(m_racer.WaitCountdown);
  m_racer.SetNET_QlarcAvatarID(m_racer.QlarcAvatarID);
  m_racer.SetNET_QlarcUsername(m_racer.QlarcUsername);
  m_racer.SetNET_EndGameCountdown(m_racer.EndGameCountdown);
  m_racer.SetNET_EndingGame(m_racer.EndingGame);
  m_racer.SetNET_WillLeave(m_racer.WillLeave);
  m_racer.SetNET_SpectatorDidntRace(m_racer.SpectatorDidntRace);
  m_racer.SetNET_SpectatingId(m_racer.SpectatingId);
  m_racer.SetInSpectatorMode(m_racer.localInSpectatorMode);

  // A racer that has finished gives up its spawn point, and one that has not spawned holds none;
  // -1 marks both cases.
  if (m_racer.LevelIsFinished) {
    m_racer.HasSpawned = false;
    m_racer.spawnID = -1;
  } else if (!m_racer.HasSpawned) {
    m_racer.spawnID = -1;
  }
  // Published one higher than the local id, so 0 means no spawn point: -1 goes out as 0 and spawn
  // 0 as 1. Whoever reads it has to subtract one.
  m_racer.SetNetSpawnID(m_racer.spawnID + 1);

  m_racer.SetNET_Started(ship && ship->HasShipStarted());
  m_racer.LevelStarted = m_racer.NET_Started();

  const ShipSlipstream* slipstream = m_racer.slipstreamAbility.Get();
  m_racer.IsSlipstreamActive = slipstream && slipstream->SlipstreamActive();
  m_racer.SetSlipstreamActive(m_racer.IsSlipstreamActive);
  m_racer.SlipstreamShip = slipstream ? NetworkedShip::Of(slipstream->SlipstreamShip()) : nullptr;
  const NetworkedShip* source = m_racer.SlipstreamShip.Get();
  // The slipstream source travels as its network id, with 0 when there is none.
  m_racer.SetSlipstreamedShip(source ? source->networkID : 0);

  m_racer.SetNetworkedBot(m_racer.IsBot ? 1 : 0);
  m_racer.SetBotBeingClaimed(m_racer.BotHandover().claimThisShip());

  if (ship) m_racer.movementVelocity = ship->m_state.vel;

  // While racing, or without a ship, direction and place follow the placement. From the first
  // finished pass they stay at their last published values, and m_previousHasFinished limits the
  // resubmit to that one pass; a ship that is no longer finished arms it again.
  if (!(ship && ship->HasFinishedLevel)) {
    m_racer.SetNET_Backwards(m_racer.placement.backwards);
    m_racer.SetNET_Place(m_racer.placement.m_place);
    m_previousHasFinished = false;
  } else if (!m_previousHasFinished) {
    m_previousHasFinished = true;
    if (network) network->ResubmitProperties();
  }

  m_racer.SetNET_DoingFinalCountdown(m_racer.m_raceManager && m_racer.m_raceManager->DoingFinalCountdown);

  // After the finish the start time is cleared, but GameTime and the published race time are left
  // alone, so they keep the last value reached while racing.
  if (m_racer.NET_Finished()) {
    m_racer.raceStartTime = 0.0f;
  } else {
    const float now = m_racer.SimulationTime();
    // Race time is simulation time since the start, held at zero while the start still lies ahead:
    // start 15 and now 12 gives 0, start 15 and now 40 gives 25.
    const float t = std::max(0.0f, now - m_racer.raceStartTime);
    if (ship) ship->gameTime = t;
    m_racer.GameTime = t;
    m_racer.SetNetGameTime(t);
    // Only the boss passes the time on, and only once it is at least 10 seconds from the last
    // value sent: after 20, a time of 29 waits and 30 goes out. The absolute difference also
    // catches a clock that jumped back, so going from 95 to 0 is sent at once.
    if (m_racer.Boss && std::fabs(m_oldGameTime - t) >= 10.0f && network && network->HasStartedGame()) {
      network->ChangeGameTime(t);
      m_oldGameTime = t;
    }
  }
  // Comes after the branch above so that a finished racer publishes the cleared start time in the
  // same pass.
  m_racer.SetNetStartTime(m_racer.raceStartTime);
}

// --- the racer's calls under their names ---

void NetworkedShip::CheckChangeDetector() { m_replication->CheckChangeDetector(); }
// These forwards go straight through m_replication, so it must exist before any of them is called.
void NetworkedShip::ResubmitPropertiesUpdate() { m_replication->ResubmitPropertiesUpdate(); }
void NetworkedShip::NetworkedValuesUpdate() { m_replication->NetworkedValuesUpdate(); }
void NetworkedShip::CopyDefaultsToState() { m_replication->CopyDefaultsToState(); }
void NetworkedShip::CopyStateToDefaults() { m_replication->CopyStateToDefaults(); }

}  // namespace SKV
