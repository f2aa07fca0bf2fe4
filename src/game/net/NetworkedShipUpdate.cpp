// The racer's per-frame work: the engine's per-frame callback, and the race-flow steps of
// the render callback (network quality, the debug name, remote mirrors and flames, the
// time-outs).

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/visuals/OpponentAudioAttacher.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/net/ship/RacerBossDuties.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

using Platform::Vector3;

namespace {

// A running sum over the last `window` samples, oldest overwritten first.
template <std::size_t N>
void AddSample(std::array<float, N>& samples, int& count, int& head, float& total, float value) {
  // While the array fills, count is the next free slot and head stays 0. Once it is full, head
  // marks the oldest sample, which must leave total before its slot is overwritten. With N = 3 and
  // 10, 20, 30 stored (total 60), adding 40 takes off 10, writes slot 0, moves head to 1 and gives
  // 90.
  if (count < static_cast<int>(N)) {
    samples[static_cast<std::size_t>(count++)] = value;
  } else {
    total -= samples[static_cast<std::size_t>(head)];
    samples[static_cast<std::size_t>(head)] = value;
    head = (head + 1) % static_cast<int>(N);
  }
  total += value;
}

}  // namespace

// --- the engine's per-frame callback --------------------------------------------------------------

void NetworkedShip::Update() {
  if (placement.Path())
    placement.Update(transform().position(), Platform::Vector2(movementVelocity.x, movementVelocity.y), Laps, GameTime);
  UpdateZoneParticles();

  if (!IsNetworked()) {
    OfflineRaceUpdate();
    if (m_stateManager) {
      if (const auto current = m_stateManager->GetCurrentState().As<EGameplayState>()) SetState(*current);
    }
    return;
  }
  if (!m_hasPhotonSpawned || !IsSpawned()) return;
  // A copy owned by another device gets only its opponent audio here; the steps below are for the
  // device that holds authority.
  if (!NetworkBehaviour::HasStateAuthority()) {
    AddOpponentAudio();
    return;
  }

  Ship* ship = shipControl.Get();
  if (IsBot) {
    AddOpponentAudio();
  } else if (ship) {
    if (IShipAudio* audio = ship->ShipAudio())
      audio->PlayPlayerEngineSounds(std::fabs(ship->m_state.thrustPower), ship->m_state.vel.magnitude());
  }

  SpectatingIdUpdate();
  m_boss->LoadLevelUpdate();
  TimeoutUpdate();

  // The tick watch runs after the time-out, so the timer measures the time since the last
  // new server tick.
  if (const Platform::Realtime::NetworkRunner* runner = Runner()) {
    const int tick = runner->LatestServerTick();
    // A negative lastTick means no tick seen yet and compares as 0, so a server tick of 0 does not
    // count as news. From -1, tick 0 changes nothing, while tick 5 sets gotFirstTick, stores 5 and
    // restarts the timer.
    if (tick != (lastTick < 0 ? 0 : lastTick)) {
      gotFirstTick = true;
      lastTick = tick;
      timeoutTimer = 0.0f;
    }
  }
}

void NetworkedShip::OfflineRaceUpdate() {
  Ship* ship = shipControl.Get();
  // Without a ship these fields keep their last values, but the visual and slipstream fields
  // further down fall back to false or null.
  if (ship) {
    movementVelocity = ship->m_state.vel;
    LevelIsFinished = ship->HasFinishedLevel;
    LevelStarted = ship->HasShipStarted();
    Laps = ship->myLapCount;
    GameTime = ship->gameTime;
    m_rotation = ship->m_state.rotation;
    IsBot = ship->IsAI();
    if (const ShipZoneCollision* zone = ship->ZoneCollision()) {
      InSlowZone = zone->inSlowZoneTime > 0;
      InChargeZone = zone->chargeZoneTimer > 0;
      InCutoutZone = zone->inCutoutZoneTime > 0;
    }
  }
  const Platform::GameObject* visuals = shipVisuals.Get();
  VisualIsActive = visuals && visuals->activeSelf();
  const ShipSlipstream* slipstream = slipstreamAbility.Get();
  IsSlipstreamActive = slipstream && slipstream->SlipstreamActive();
  SlipstreamShip = slipstream ? Of(slipstream->SlipstreamShip()) : nullptr;

  if (IsBot) {
    AddOpponentAudio();
  } else if (ship) {
    if (IShipAudio* audio = ship->ShipAudio())
      audio->PlayPlayerEngineSounds(std::fabs(ship->m_state.thrustPower), ship->m_state.vel.magnitude());
  }
}

void NetworkedShip::AddOpponentAudio() {
  // Once per ship; the presentation may not be able to attach it yet (no ship built).
  if (m_addedAudio) return;
  m_addedAudio = OpponentAudioAttacher::AttachTo(*this);
}

void NetworkedShip::SpectatingIdUpdate() {
  const Ship* ship = shipControl.Get();
  const IThrustsCamera* camera = ship ? ship->m_camera.Get() : nullptr;
  const NetworkedShip* watched = camera ? camera->spectateShip.Get() : nullptr;
  // Zero stands for watching nobody, also when the ship or its camera is missing;
  // ShowSpectateEmote relies on that.
  SpectatingId = watched ? watched->networkID : 0;
}

void NetworkedShip::TimeoutUpdate() {
  if (!IsPlayerShip()) return;
  const float dt = Platform::Time::deltaTime();

  if (ChangingSession) {
    // The clock stops growing at the limit and the flag holds the report to one. Both are cleared
    // once ChangingSession ends, so the next change gets the full time.
    if (m_changeSessionCheckTimeout < changeSessionTimeout) m_changeSessionCheckTimeout += dt;
    // Once: the leave is under way after the first report.
    if (m_changeSessionCheckTimeout >= changeSessionTimeout && !m_changeSessionTimedOut) {
      m_changeSessionTimedOut = true;
      Leave(Managers::TimeoutReason::ChangeSessionTimeout);
    }
  } else {
    m_changeSessionCheckTimeout = 0.0f;
    m_changeSessionTimedOut = false;
  }

  timeoutTimer += dt;
  const Managers::INetworkManager* network = Network();
  const Platform::Realtime::NetworkRunner* runner = IsSpawned() ? Runner() : nullptr;
  // A missing network manager or runner counts as a time-out at once, without waiting for the
  // timer.
  bool timedOut = !network || !runner;
  if (!timedOut) {
    const float limit = network->TimeoutTime();
    // The limit in seconds becomes ticks: 10 seconds at 60 ticks a second allow 600. With lastTick
    // at 1000, server tick 1600 still passes and 1601 times out. This catches a jump in ticks
    // between two frames, and it waits for gotFirstTick because lastTick is no real tick before
    // that.
    const double tickLimit = static_cast<double>(limit) * runner->TickRate();
    timedOut = timeoutTimer >= limit ||
               (gotFirstTick && static_cast<double>(runner->LatestServerTick()) - lastTick > tickLimit);
  }
  // Reports only the change into the timed-out state; a frame without a time-out re-arms it for
  // the next one.
  if (timedOut && !m_networkTimedOut) {
    m_networkTimedOut = true;
    Leave(Managers::TimeoutReason::NetworkTimeout);
  } else if (!timedOut) {
    m_networkTimedOut = false;
  }
}

void NetworkedShip::Leave(Managers::TimeoutReason reason) {
  auto* races = GameManager::Get<Managers::IRaceManager>();
  if (races) races->Timeout(reason);
}

// --- steps of the render callback ------------------------------------------------------------------

void NetworkedShip::GetPing() {
  // A round trip not measured yet reads 0: no sample, or the link would look perfect.
  const Platform::Realtime::NetworkRunner* runner = Runner();
  const double roundTrip = runner ? runner->GetPlayerRtt(StateAuthority()) : 0.0;
  if (roundTrip > 0.0) AddPingSample(roundTrip);
}

void NetworkedShip::GetFramerate() { AddFramerateSample(Platform::Time::deltaTime()); }

void NetworkedShip::AddPingSample(double roundTripSeconds) {
  // The new value is the midpoint of the old ping and the round trip in milliseconds, rounded to a
  // whole number: ping 40 and 0.06 seconds give (40 + 60) / 2 = 50. The smoothed value, not the
  // raw one, enters the window, so GetAveragePing is smoothed twice.
  ping = static_cast<float>(std::nearbyint((static_cast<double>(ping) + roundTripSeconds * 1000.0) / 2.0));
  AddSample(m_pastPings, m_pingCount, m_pingHead, totalPing, ping);
}

void NetworkedShip::AddFramerateSample(float frameTime) {
  // A frame without time has no rate; it would put infinity into the sum for good.
  if (!(frameTime > 0.0f)) return;
  AddSample(m_pastFramerates, m_framerateCount, m_framerateHead, pastFrameratesTotal, 1.0f / frameTime);
}

float NetworkedShip::GetAveragePing() const noexcept {
  return m_pingCount > 0 ? totalPing / static_cast<float>(m_pingCount) : 0.0f;
}

// This is the mean of the rates, not frames over elapsed time: frames of 0.01 and 0.04 seconds
// count as 100 and 25 and give 62.5, though two frames in 0.05 seconds are 40 a second.
float NetworkedShip::GetAverageFramerate() const noexcept {
  return m_framerateCount > 0 ? pastFrameratesTotal / static_cast<float>(m_framerateCount) : 0.0f;
}

void NetworkedShip::NameUpdate() {
  const bool owned = NetworkBehaviour::HasStateAuthority();
  // Renamed only when something in the name changed.
  if (m_nameBuilt && m_nameBoss == Boss && m_nameOwned == owned && m_nameSource == MyName) return;
  // These copies are what the next frame compares against, so anything new that enters the name
  // must be stored and tested here too.
  m_nameBuilt = true;
  m_nameBoss = Boss;
  m_nameOwned = owned;
  m_nameSource = MyName;
  if (Boss)
    gameObject().SetName(MyName + " - BOSS");
  else if (owned)
    gameObject().SetName("[A] " + MyName);
  else
    gameObject().SetName(MyName);
}

void NetworkedShip::InPartyUpdate() {
  if (BackendID.empty()) return;
  const IPartySystem* party = GameManager::GetPartySystem();
  IPlayerNametag* tag = playerNametag.Get();
  if (party && party->IsInParty() && party->PartyPresenceCount() > 0) {
    const bool member = party->IsPartyMember(BackendID);
    // The tag is restyled only on a change, not each frame; the branch below clears the mark once
    // when the party ends or its presence count drops to 0.
    if (member == IsInMyParty) return;
    IsInMyParty = member;
    if (tag) tag->SetPartyMemberStyle(member);
  } else if (IsInMyParty) {
    IsInMyParty = false;
    if (tag) tag->SetPartyMemberStyle(false);
  }
}

}  // namespace SKV
