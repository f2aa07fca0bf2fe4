/*
 * Runs the lobby before a race: a wait that fills up with racers and bots, then the start
 * countdown, then the change to Play. Update may shorten or copy waitTimer in CanGameStartUpdate
 * before the bot spawning and CountdownUpdate use it, so that order matters. The countdown flag
 * separates the two phases and is set by the wait running out, by PlayGamePressed or by the race
 * manager's ready-up event. Beside this, a numbered request fetches gamer tags for the bots, and
 * its answer comes back through the listener.
 */
#include "game/core/states/race/ReadyState.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/input/InputManager.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/core/Transform.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::States {

using Quillarc::Framework::Services::UserProfile::GenerateRandomGamerTagsResult;
using Quillarc::Framework::Systems::UserProfile::IUserProfileSystem;
using Quillarc::Framework::Systems::UserProfile::UserProfileError;

Platform::EngineLocal<ReadyState::BotNames> ReadyState::s_bots;

namespace {
std::shared_ptr<IUserProfileSystem> ProfileSystem() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->SystemRegistry().GetSystemWithInterface<IUserProfileSystem>() : nullptr;
}
}  // namespace

ReadyState::ReadyState(StateMachine<EGameplayState>& parentStateMachine) : GameplaySubState(parentStateMachine) {
  // The system found here is kept, so that the destructor takes the listener off the same one.
  _profileSystem = ProfileSystem();
  if (_profileSystem) _profileSystem->AddListener(this);
}

ReadyState::~ReadyState() {
  UnsubscribeReadyUp();
  if (_profileSystem) _profileSystem->RemoveListener(this);
}

void ReadyState::RequestBotGamerTags() {
  BotNames& bots = Bots();
  if (bots.requested) return;
  std::shared_ptr<IUserProfileSystem> profiles = ProfileSystem();
  IPartySystem* party = GameManager::GetPartySystem();
  if (!profiles || !party) return;
  BotGamerTagRequest request{++bots.lastRequest};
  bots.pendingRequest = request.number;
  // Number and flag are set before the call, so an answer that came before the call returned would
  // still be matched. If the call is refused, only the pending number is dropped, and no answer is
  // then accepted.
  bots.requested = true;
  if (!profiles->GenerateRandomGamerTags(party->MaxMemberCount(), request)) bots.pendingRequest.reset();
}

void ReadyState::OnGenerateRandomGamerTagsCompleted(std::shared_ptr<const GenerateRandomGamerTagsResult> result,
                                                    UserProfileError error, std::optional<std::string> message,
                                                    std::any context) {
  const auto* request = std::any_cast<BotGamerTagRequest>(&context);
  BotNames& bots = Bots();
  // The listener also hears answers to other callers, whose context is not a BotGamerTagRequest. A
  // number that is not the pending one is an outdated request: with 2 pending, the answer to 1 is
  // ignored, and with none pending every answer is.
  if (!request || request->number != bots.pendingRequest) return;
  bots.pendingRequest.reset();
  if (error != UserProfileError::None || !result) {
    Platform::Console::LogWarning("[ReadyState] no gamer tags for the bots: " + Platform::EnumName(error) + " " +
                                  message.value_or(""));
    return;
  }
  bots.tags = result->GamerTags;
}

}  // namespace SKV::States

namespace SKV::States {

using namespace Race;

// --- the lobby and the start countdown -------------------------------------------------------------

std::vector<std::int32_t> ReadyState::MakeBotSpawnTimers(int maxPlayerCount, float wait) {
  // One entry for each racer but one. With 6 players and a wait of 20 there are five: the first is
  // 20, the second is 20 in about half the cases, the last is a short one from Range(1, 5), and
  // the others fall between 4 and 17, cut to whole seconds. The wait has to be above 7 for the
  // lower bound 4 to stay below wait - 3.
  std::vector<std::int32_t> timers;
  const float r = Platform::Random::value();
  const int entries = maxPlayerCount - 1;
  for (int k = 0; k < entries; ++k) {
    if (k == 0 || (k == 1 && r < 0.5f))
      timers.push_back(static_cast<std::int32_t>(wait));
    else if (k == entries - 1)
      timers.push_back(Platform::Random::Range(1, 5));
    else
      timers.push_back(static_cast<std::int32_t>(Platform::Random::Range(4.0f, wait - 3.0f)));
  }
  // Largest first is the order in which a falling waitTimer reaches them.
  std::sort(timers.begin(), timers.end(), std::greater<>());
  return timers;
}

void ReadyState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  ForgetRecentHighlight();
  Managers::IRaceManager* races = Races();
  // Entering again without this would leave the earlier handler subscribed, with its handle lost.
  UnsubscribeReadyUp();
  if (races)
    if (Platform::Event<float>* readyUp = races->PlayerReadyUpEvent())
      _readyUpHandle = readyUp->Add([this](float time) { StartCountdown(time); });

  SetUpCameras();

  INetworkedShip* player = PlayerShip();
  if (player) {
    player->SetDNF(false);
    if (player->IsBossRacer())
      ForEachLoadedShip([](INetworkedShip& ship) {
        if (ship.IsBotRacer()) ship.SetDNF(false);
      });
  }
  startedPanning = false;
  if (player) {
    player->ActivateRacerObject();
    if (player->IsBossRacer()) player->SetSharedWaitCountdown(waitCountdown);
  }

  countdown = false;
  waitTimer = waitCountdown;
  const Managers::IShipManager* ships = Ships();
  // After a first game, a lobby that is nearly full waits half as long: with a maximum of 6, four
  // loaded ships are enough.
  if (ships && ships->LoadedShipCount() > 0 && races && races->GetHasPlayedGame() &&
      ships->LoadedShipCount() >= MaxPlayerCount() - 2)
    waitTimer *= 0.5f;
  countdownTimer = startCountdown;
  botSpawnTimers = MakeBotSpawnTimers(MaxPlayerCount(), waitCountdown);
  // Coming from the results, the next track is still to be loaded, so a full lobby must restart
  // the game instead of shortening the wait; CanGameStartUpdate reads this flag.
  nextLevelNotLoaded = previousState == EGameplayState::LevelComplete;

  if (IsNetworked()) {
    ForEachLoadedShip([](INetworkedShip& ship) {
      // The vote is cleared on every loaded ship; the steps below it are for the ships whose state
      // this device owns.
      ship.SetMapVoteChoice(-1);
      if (!ship.OwnsRacerState()) return;
      if (ship.SpectatorWhoDidntRace()) {
        ship.JoiningFromSpectate();
      } else if (ship.NetworkObjectIsValid()) {
        ship.MoveToSpawnPoint();
        ship.ClearShipFinished();
      }
    });
  }

  if (auto* input = GameManager::Get<Managers::InputManager>()) input->EnableInput();
  if (player) {
    player->ClearShipFinished();
    player->ReInitShipInput();
    if (player->ShipDrivenByBot()) player->HandShipBackToPlayer();
  }
}

// The lobby's canvas draws through the interface camera, stacked on the race's and looking
// straight ahead from far above the track, where nothing of the race is in its view.
void ReadyState::SetUpCameras() {
  Managers::ICameraManager* cameras = Cameras();
  if (!cameras) return;
  Platform::Camera* ui = cameras->GetUICamera();
  cameras->EnableCamera(ui, true);
  cameras->AddToStack(ui);
  if (Platform::Camera* main = cameras->GetMainCamera()) main->SetFieldOfView(kMainFieldOfView);
  if (!ui) return;
  ui->transform().SetPositionAndRotation(kUICameraPosition, Platform::Quaternion::identity);
  ui->SetFieldOfView(kUIFieldOfView);
  ui->SetOrthographic(true);
  ui->SetOrthographicSize(kUIOrthographicSize);
}

void ReadyState::Update() {
  GameplaySubState::Update();
  PanUpdate();
  if (!countdown && !IsPrivateSession()) CanGameStartUpdate();
  if (!IsPrivateSession())
    if (Managers::IShipManager* ships = Ships()) ships->SpawnBotShip(botSpawnTimers, waitTimer, 0);
  if (IsPrivateSession()) ShowPrivateBossOnceItsBotsAreIn();
  CountdownUpdate();
  // Comes after CountdownUpdate, so the race manager gets this frame's value.
  if (Managers::IRaceManager* races = Races()) races->SetDoingFinalCountdown(countdown);
}

// The lobby's pans over the track start once the level and the player's rig are there.
void ReadyState::PanUpdate() {
  if (startedPanning || !IsLevelLoaded() || !PlayerShip()) return;
  if (Managers::IRaceCamera* camera = PlayerCamera()) {
    // Set only once a camera was found, so a missing rig is tried again in the next frame.
    startedPanning = true;
    camera->ChoosePanNode();
  }
}

void ReadyState::ShowPrivateBossOnceItsBotsAreIn() {
  INetworkedShip* player = PlayerShip();
  if (!player || !player->IsBossRacer() || !player->WaitingForBotsToSpawn() || !player->OwnsRacerState() ||
      !player->NetworkObjectIsValid())
    return;
  // Clearing the flag makes the move happen once, although Update calls this every frame.
  player->SetWaitingForBotsToSpawn(false);
  player->MoveToOwnPlace();
}

void ReadyState::CanGameStartUpdate() {
  Managers::IShipManager* ships = Ships();
  INetworkedShip* player = PlayerShip();
  if (!ships) return;
  if (!DecidesTheRace()) {
    // Every other device follows the boss's timer.
    const std::int32_t count = ships->LoadedShipCount();
    for (std::int32_t i = 0; i < count; ++i) {
      INetworkedShip* ship = ships->LoadedShipAt(i);
      if (!ship || ship == player || !ship->IsBossRacer()) continue;
      // The boss's value replaces whatever this device counted down itself. Because it lands in
      // waitTimer, a device that becomes the boss later goes on from the same count.
      waitTimer = ship->SharedWaitCountdown();
      if (player) player->SetSharedWaitCountdown(waitTimer);
      break;
    }
    return;
  }
  const bool networked = IsNetworked();
  bool full = ships->LoadedShipCount() >= MaxPlayerCount();
  if (networked && full) {
    ForEachLoadedShip([&](INetworkedShip& ship) {
      if (!ship.SpawnedIn()) full = false;
      const EGameplayState state = ship.State();
      // A racer still elsewhere, for instance on the results, keeps the lobby from counting as
      // full. The player's own state is not looked at.
      if (&ship != player && state != EGameplayState::None && state != EGameplayState::Ready &&
          state != EGameplayState::Spectate)
        full = false;
    });
  }
  if (!full) return;
  if (!nextLevelNotLoaded) {
    // Taking the smaller value means a wait that is already shorter is never lengthened.
    waitTimer = std::min(waitTimer, FasttrackCountdowntime);
  } else if (networked) {
    if (player && player->IsBossRacer() && player->NetworkObjectIsValid()) player->Rpc_GameRestart(false, 0);
  } else {
    ships->SetupShipsOnGameRestart();
    Race::ChangeState(EGameplayState::NotStarted);
  }
}

void ReadyState::CountdownUpdate() {
  INetworkedShip* player = PlayerShip();
  if (countdown) {
    m_forceAllowCountdownTimer = 0.0f;
    if (countdownTimer < 0.0f) {
      // Cleared before the switch, because Update goes on after it and passes the flag to the race
      // manager.
      countdown = false;
      SwitchToPlay();
      return;
    }
    countdownTimer -= Platform::Time::deltaTime();
    if (Managers::IRaceCamera* camera = PlayerCamera(); camera && IsLevelLoaded())
      camera->PanStartingCamera(countdownTimer);
    // Rounding up gives the number to announce: 3.2 s is 4 and silent, 2.9 s is 3 and plays the
    // ready sound, and just below zero is 0 and plays the go sound. previousTime keeps each number
    // from sounding again in the following frames.
    const int s = static_cast<int>(std::ceil(countdownTimer));
    Managers::IAudioManager* audio = Audio();
    if (s >= 1 && s <= 3 && s != previousTime) {
      if (audio) audio->PlaySound(ESoundName::ui_Race_Countdown_Ready, Platform::Vector3::zero);
      previousTime = s;
    } else if (s == 0 && previousTime != 0) {
      if (audio) {
        audio->PlaySound(ESoundName::ui_Race_Countdown_Go, Platform::Vector3::zero);
        audio->StopSound(ESoundName::player_vehicle_engine_startup);
        audio->PlaySound(ESoundName::player_vehicle_engine_startup, Platform::Vector3::zero);
      }
      previousTime = 0;
    }
    return;
  }
  m_forceAllowCountdownTimer += Platform::Time::deltaTime();
  // Until this limit is reached, one loaded ship that is not ready or not spawned in holds the
  // wait still. Past it the wait runs regardless, so a stuck racer cannot block the lobby for
  // good.
  if (m_forceAllowCountdownTimer < m_forceAllowCountdownTime) {
    bool allReady = true;
    ForEachLoadedShip([&](INetworkedShip& ship) {
      if (ship.State() != EGameplayState::Ready || !ship.SpawnedIn()) allReady = false;
    });
    if (!allReady) return;
  }
  if (std::ceil(waitTimer) > 0.0f) {
    if (IsPrivateSession())
      waitTimer = 0.0f;
    else
      waitTimer -= Platform::Time::deltaTime();
    if (player) player->SetSharedWaitCountdown(waitTimer);
  }
  const bool publicBoss = IsNetworked() && !IsPrivateSession() && player && player->IsBossRacer();
  // A networked private session does not start here even though its wait drops to 0; it needs
  // PlayGamePressed or the ready-up event. Networked devices other than the boss's also get their
  // countdown from that event, through StartCountdown.
  if (std::ceil(waitTimer) <= 0.0f && (!IsNetworked() || publicBoss)) {
    countdownTimer = startCountdown;
    countdown = true;
    if (player) player->BeginStartCountdown(startCountdown);
  }
}

void ReadyState::StartCountdown(float time) {
  countdown = true;
  countdownTimer = time;
  if (Managers::IUIManager* ui = UI()) ui->CloseAllPopups();
  if (Managers::IAudioManager* audio = Audio()) audio->SetMixerSnapshot(Managers::MixType::PreRace);
}

void ReadyState::PlayGamePressed() {
  countdownTimer = startCountdown;
  countdown = true;
  if (INetworkedShip* player = PlayerShip()) player->BeginStartCountdown(startCountdown);
}

void ReadyState::SwitchToPlay() {
  if (!IsNetworked()) {
    Race::ChangeState(EGameplayState::Play);
    return;
  }
  INetworkedShip* player = PlayerShip();
  // Networked, this method changes no state itself; it only sends the call through the player's
  // ship, and sends nothing while the network object is not valid.
  if (player && player->NetworkObjectIsValid()) player->Rpc_GameStarted();
}

void ReadyState::UnsubscribeReadyUp() {
  if (!_readyUpHandle) return;
  if (Managers::IRaceManager* races = Races())
    if (Platform::Event<float>* readyUp = races->PlayerReadyUpEvent()) readyUp->Remove(_readyUpHandle);
  // The handle is forgotten even when the race manager or its event is gone, so a later call does
  // nothing.
  _readyUpHandle = {};
}

void ReadyState::Exit(EnumValue nextState) {
  GameplaySubState::Exit(nextState);
  UnsubscribeReadyUp();
  ClearBotGamerTags();
  if (Managers::IRaceManager* races = Races()) races->SetDoingFinalCountdown(false);
  if (Managers::ICameraManager* cameras = Cameras()) {
    // Undoes what SetUpCameras did to the shared interface camera, which would otherwise stay
    // orthographic and stacked in the next state.
    if (Platform::Camera* ui = cameras->GetUICamera()) ui->SetOrthographic(false);
    cameras->EnableCamera(cameras->GetUICamera(), false);
    cameras->RemoveFromStack(cameras->GetUICamera());
  }
}

}  // namespace SKV::States
