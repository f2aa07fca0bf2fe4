/*
 * Maps the names of replicated properties to small captureless functions that carry a changed
 * value from a racer's networked properties into its plain fields. The constructor fills a vector,
 * which keeps the order, and a hash map, which serves lookup by name. Some functions do less, or
 * nothing, on the device that holds authority over the racer, so that it does not write its own
 * published values back over its local ones. Names, countdowns, rotation, lap number and game
 * state pass through a helper before they are stored, and a few changes also reach the ship, the
 * nametag or the race manager.
 */
#include "game/net/RacerChangeCallbacks.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/PeerText.hpp"
#include "game/net/ship/RacerPeerValues.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

namespace {

// The callbacks run on the owner's device too, so this is what tells a replica from the racer that
// this device itself drives.
bool Remote(const NetworkedShip& racer) { return !racer.HasStateAuthority(); }

}  // namespace

const RacerChangeCallbacks& RacerChangeCallbacks::Get() {
  // Built on the first call; the language makes the initialisation of a local static happen once,
  // and the reference stays valid until the process ends.
  static const RacerChangeCallbacks table;
  return table;
}

RacerChangeCallbacks::Callback RacerChangeCallbacks::Find(std::string_view name) const {
  auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second;
}

void RacerChangeCallbacks::Add(std::string_view name, Callback callback) {
  // Both containers hold the view, not a copy of the text, so a name has to outlive the table;
  // string literals do. With a name added twice the vector would hold both entries, while emplace
  // would keep the first one in the map.
  m_entries.push_back({name, callback});
  m_byName.emplace(name, callback);
}

RacerChangeCallbacks::RacerChangeCallbacks() {
  // The reserved size matches the number of Add calls below, so neither container has to grow
  // while it is filled. Keep the two in step when a property is added.
  m_entries.reserve(47);
  m_byName.reserve(47);
  Add("NakamaUserID", [](NetworkedShip& r) { r.BackendID = r.NakamaUserID(); });
  Add("TessarineID", [](NetworkedShip& r) { r.UserID = r.TessarineID(); });
  Add("IsBoostActive", [](NetworkedShip& r) { r.IsBoostActive_Offline = r.IsBoostActive(); });
  Add("NET_LapNode", [](NetworkedShip& r) {
    if (!Remote(r)) return;
    // A replica may hear of a node before it has a path. It then takes the race path and starts at
    // the node nearest to its present position, which stands if the published index is refused
    // below.
    if (!r.placement.Path()) {
      const Managers::RaceManager* races = r.m_raceManager;
      if (races && races->RacePositionPath()) {
        r.placement.SetPath(races->RacePositionPath(), r.transform().position());
        r.placement.FindNearestNode(r.transform().position(), true);
      }
    }
    // The node comes from the racer's owner: only a point of this device's path is taken.
    const LevelPath* path = r.placement.Path();
    const int node = r.NET_LapNode();
    // The index is checked against this device's own path before the cast to an unsigned type.
    // With 120 points, 0 to 119 are taken, while -1 or 120 leaves the node as it was.
    if (path && node >= 0 && node < static_cast<int>(path->path.size()))
      r.placement.SetNode(path->path[static_cast<std::size_t>(node)]);
  });
  Add("ConnectionCheck", [](NetworkedShip& r) { r.checkNetworkDelayTimer = 0.0f; });
  Add("HasLoaded", [](NetworkedShip& r) { r.loadedTheLevel = r.HasLoaded(); });
  Add("NET_SimulatedTimestamps", [](NetworkedShip& r) { r.OnSimulatedTimestampsChanged(); });
  Add("NET_SimulatedRotations", [](NetworkedShip& r) { r.OnSimulatedRotationsChanged(); });
  Add("NET_SimulatedPoints", [](NetworkedShip& r) { r.OnSimulatedPointsChanged(); });
  Add("NET_Finished", [](NetworkedShip& r) {
    const bool finished = r.NET_Finished();
    // The flags are stored before the end countdown is started, so the racer already counts as
    // finished when the race manager is called. A change back to false clears the flags and starts
    // nothing.
    r.LevelIsFinished = finished;
    if (Remote(r))
      if (Ship* ship = r.shipControl.Get()) ship->HasFinishedLevel = finished;
    if (finished && r.m_raceManager) r.m_raceManager->BeginGameEndCountdown();
  });
  Add("NET_Started", [](NetworkedShip& r) {
    if (!Remote(r)) return;
    r.LevelStarted = r.NET_Started();
    if (Ship* ship = r.shipControl.Get()) ship->m_shipData.shipStarted = r.LevelStarted;
  });
  Add("NET_DoingFinalCountdown", [](NetworkedShip& r) { r.m_doingFinalCountdown = r.NET_DoingFinalCountdown(); });
  Add("ModelChoice", [](NetworkedShip& r) { r.UpdateModel(r.ModelChoice()); });
  Add("TrailChoice", [](NetworkedShip& r) { r.UpdateTrails(r.TrailChoice()); });
  Add("CharChoice", [](NetworkedShip& r) { r.UpdateCharacter(r.CharChoice()); });
  Add("NET_LapNumber", [](NetworkedShip& r) {
    // The helper gets the published lap and the present one and decides which value stands. The
    // ship's counter is then set from that result, not from the raw published number, so the two
    // cannot disagree.
    r.Laps = r.PeerLapNumber(r.NET_LapNumber(), r.Laps);
    if (Remote(r))
      if (Ship* ship = r.shipControl.Get()) ship->myLapCount = r.Laps;
  });
  Add("VisualActive", [](NetworkedShip& r) { r.VisualIsActive = r.VisualActive(); });
  Add("NET_Backwards", [](NetworkedShip& r) { r.placement.backwards = r.NET_Backwards(); });
  Add("NetSpawnID", [](NetworkedShip& r) {
    // On the owner the slot is left alone; a replica goes through TakeSpawnSlot instead of writing
    // the field directly.
    if (Remote(r)) r.TakeSpawnSlot(r.NetSpawnID());
  });
  Add("NetGameTime", [](NetworkedShip& r) { r.GameTime = r.NetGameTime(); });
  Add("NetStartTime", [](NetworkedShip& r) { r.raceStartTime = r.NetStartTime(); });
  Add("NET_Rotation", [](NetworkedShip& r) { r.m_rotation = RacerPeerValues::Rotation(r, r.NET_Rotation(), r.m_rotation); });
  Add("SlipstreamActive", [](NetworkedShip& r) {
    if (Remote(r)) r.IsSlipstreamActive = r.SlipstreamActive();
  });
  Add("SlipstreamedShip", [](NetworkedShip& r) {
    // A change to 0 keeps the last source: the slipstream flag says whether it is ridden.
    const int id = r.SlipstreamedShip();
    if (!Remote(r) || id == 0 || !r.m_shipManager) return;
    // An id that no loaded ship carries gives null, and that replaces the last source, unlike the
    // id 0 above.
    r.SlipstreamShip = r.m_shipManager->GetShipWithID(id);
  });
  // A change of this property needs no work, but the entry makes Find return a callable function
  // instead of null and keeps the name in the table order.
  Add("NetworkedBot", [](NetworkedShip&) {});
  Add("NET_PlayerSessionCode", [](NetworkedShip& r) { r.SessionCode = r.NET_PlayerSessionCode(); });
  Add("NetworkedState", [](NetworkedShip& r) { r.state = r.PeerGameplayState(r.NetworkedState(), r.state); });
  Add("IsInSlowzone", [](NetworkedShip& r) { r.InSlowZone = r.IsInSlowzone(); });
  Add("IsInChargeZone", [](NetworkedShip& r) { r.InChargeZone = r.IsInChargeZone(); });
  Add("IsInCutoutZone", [](NetworkedShip& r) { r.InCutoutZone = r.IsInCutoutZone(); });
  Add("IsInTimedCutout", [](NetworkedShip& r) { r.InTimedCutoutZone = r.IsInTimedCutout(); });
  Add("NetRank", [](NetworkedShip& r) {
    // The new rank is stored before the game rank is calculated again, so the calculation can
    // already see it.
    r.raceRank = r.NetRank();
    if (auto* network = GameManager::Get<Managers::INetworkManager>())
      network->CalculateGameRank();
  });
  Add("NET_DNF", [](NetworkedShip& r) { r.m_dnf = r.NET_DNF(); });
  Add("NET_Boss", [](NetworkedShip& r) { r.Boss = RacerPeerValues::Boss(r, r.NET_Boss()); });
  Add("NET_PlayerName", [](NetworkedShip& r) {
    // The name is filtered once, and the nametag and the object are given the filtered copy, so
    // the raw published text reaches neither. The nametag or the ship may be absent; the name is
    // kept in MyName all the same.
    r.MyName = PeerText::DisplayName(r.NET_PlayerName());
    if (IPlayerNametag* tag = r.playerNametag.Get()) tag->SetName(r.MyName);
    if (Ship* ship = r.shipControl.Get()) ship->gameObject().SetName(r.MyName);
  });
  Add("InSpectatorMode", [](NetworkedShip& r) { r.localInSpectatorMode = r.InSpectatorMode(); });
  Add("Stat_GamesPlayed", [](NetworkedShip& r) { r.Stats[0] = r.Stat_GamesPlayed(); });
  Add("Stat_TotalPlacement", [](NetworkedShip& r) { r.Stats[1] = r.Stat_TotalPlacement(); });
  Add("Net_WaitCountdown", [](NetworkedShip& r) {
    // The property's name goes along with the new and the present value, because the same helper
    // also serves the end-of-game countdown below.
    r.WaitCountdown = RacerPeerValues::Countdown(r, "Net_WaitCountdown", r.Net_WaitCountdown(), r.WaitCountdown);
  });
  Add("NET_QlarcAvatarID", [](NetworkedShip& r) { r.UpdateAvatarID(r.NET_QlarcAvatarID()); });
  Add("NET_QlarcUsername", [](NetworkedShip& r) { r.QlarcUsername = PeerText::DisplayName(r.NET_QlarcUsername()); });
  Add("NET_EndGameCountdown", [](NetworkedShip& r) {
    r.EndGameCountdown =
        RacerPeerValues::Countdown(r, "NET_EndGameCountdown", r.NET_EndGameCountdown(), r.EndGameCountdown);
  });
  Add("NET_EndingGame", [](NetworkedShip& r) { r.EndingGame = r.NET_EndingGame(); });
  Add("NET_WillLeave", [](NetworkedShip& r) { r.WillLeave = r.NET_WillLeave(); });
  Add("NET_SpectatorDidntRace", [](NetworkedShip& r) { r.SpectatorDidntRace = r.NET_SpectatorDidntRace(); });
  Add("NET_SpectatingId", [](NetworkedShip& r) { r.SpectatingId = r.NET_SpectatingId(); });
  // The owner stamps every frame it sends, so a new stamp is word from the owner. The
  // heartbeat flag alone can look still on a lossy link: when the few states that get through
  // all carry the same value, a live owner would pass for a silent one and lose its bots.
  Add("NET_LastUpdateTimestamp", [](NetworkedShip& r) {
    r.m_lastUpdateTimestamp = r.NET_LastUpdateTimestamp();
    r.checkNetworkDelayTimer = 0.0f;
  });
}

}  // namespace SKV
