#include "road/DevicesRace.hpp"
#include "road/DevicePrinter.hpp"
#include "road/KeepPlaying.hpp"
#include "race/HudNarration.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "services/DeviceAccounts.hpp"
#include "road/PilotName.hpp"
#include "race/RaceSetup.hpp"
#include "race/RaceSnapshots.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/party/BootSceneParty.hpp"
#include "game/core/states/race/NotStartedState.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/paths/RacePlacement.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/presentation/audio/BootSceneAudio.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace {

using namespace SKV;
using namespace SKV::Managers;
using namespace RaceSetup;
using Platform::Realtime::Device;
using Platform::Realtime::DeviceGroup;

// Matchmaking and the lobby take a few seconds of the simulated network; a race that has not
// reached its results by the limit is stopped.
constexpr float kSessionLimit = 20.0f;
// From the end of one race's results to the next race's start (the next track loads).
constexpr float kBetweenRacesLimit = 120.0f;
// After the boss leaves, the session takes this long to name the next one.
constexpr float kBossChangeGrace = 5.0f;
// A bot changing hands (claimed from a silent owner) or going away (despawned between races)
// is seen by the devices at different times: the cloud tells each of them, and on a lossy
// link the message may need many resends. Only a bot that stays without one owner longer than
// this has a fault; at 80% loss a hand-over takes about a second.
constexpr float kHandOverGrace = 3.0f;
// How long the race runs on after every device reached its results, for the first device's
// results screen to show.
constexpr float kResultsScreenWait = 3.0f;
// Every device signs in to its account at the embedded back-end within this long.
constexpr float kSignInLimit = 30.0f;

using Quillarc::Framework::Systems::Authentication::AuthenticationState;
using Quillarc::Framework::Systems::Authentication::IAuthenticationSystem;

// One phone with the game on it.
struct Phone {
  Device* device = nullptr;
  AccountServices* services = nullptr;
  std::shared_ptr<IAuthenticationSystem> auth;
  NetworkManager* network = nullptr;
  StateManager* states = nullptr;
  ShipManager* ships = nullptr;
  RaceManager* races = nullptr;
  LevelManager* levels = nullptr;
  bool dropped = false;
  int raced = 0;    // races its player's ship went out in
  int results = 0;  // races whose final placement it showed

  template <typename F>
  decltype(auto) Run(F&& work) {
    return device->Run(std::forward<F>(work));
  }
  bool InSession() const { return network->Status() == NETWORK_STATE::INSESSION && ships->GetPlayerShip(); }
  bool IsBoss() const {
    const NetworkedShip* player = ships->GetPlayerShip();
    return player && player->Boss;
  }
};

bool BootPhone(Phone& phone, int index, const DevicesRaceOptions& options, std::string& error) {
  return phone.Run([&] {
    for (const char* track : kTracks)
      if (!TrackBuilder::RegisterScene(track)) {
        error = std::string("track \"") + track + "\" cannot be read";
        return false;
      }
    Platform::SceneManager::RegisterScene(GameManager::kDefaultFirstScene, [](Platform::Scene&) {});
    Platform::SceneManager::RegisterScene(States::NotStartedState::GameSceneName, [](Platform::Scene&) {});
    // The menu is open when the player presses play; the session starts from it.
    Platform::SceneManager::LoadScene(GameManager::kDefaultFirstScene);
    Platform::Physics::IgnoreLayerCollision(kShipLayer, kShipLayer, true);
    // The device's own vendor id: the back-end knows the device again.
    Platform::FirebaseUtils::CurrentDevice().vendorId = "vendor-" + phone.device->name();
    Quillarc::ServiceCatalogue catalogue;
    phone.services->AddTo(catalogue);
    Platform::GameObject::Create("QuillarcSdk")
        .AddComponent<Quillarc::QuillarcSdk>(std::move(catalogue));
    PlatformServices::CreatePictureCache();
    phone.auth = Quillarc::QuillarcSdk::FindSystem<IAuthenticationSystem>();
    if (!phone.auth) {
      error = "the authentication system did not start";
      return false;
    }
    Tessarine::Party::CreateBootSceneParty();
    RegisterRaceManagers();
    NetworkManager::Register();
    // The pooled audio engine and the haptics every game sound and pulse go through.
    CreateBootSceneAudio();
    GameManagerConfig config = RaceConfig();
    // One race: only the chosen track is on the list, so the boss's pick is that one. More:
    // every track is, and each next race goes to a new one, as the game has it.
    if (options.races <= 1) {
      auto& levels = config.LevelManagerConfig.Levels;
      levels.erase(
          std::remove_if(levels.begin(), levels.end(), [&](const LevelConfig& l) { return l.Scene != options.track; }),
          levels.end());
    }
    config.NetworkManagerConfig.networkRegions = {{"EUROPE", "Europe", "eu"}};
    config.NetworkManagerConfig.MaxPlayerCount = options.devices + options.bots;
    config.NetworkManagerConfig.RandomTracks = options.races > 1;
    GameManager& game = Platform::GameObject::Create("GameManager").AddComponent<GameManager>(GameManager::kDefaultFirstScene, config);
    if (game.StartupError()) {
      error = "the game root did not start: " + *game.StartupError();
      return false;
    }
    phone.network = GameManager::Get<NetworkManager>();
    phone.states = GameManager::StateManager();
    phone.ships = GameManager::Get<ShipManager>();
    phone.races = GameManager::Get<RaceManager>();
    phone.levels = GameManager::Get<LevelManager>();
    if (!phone.network || !phone.states || !phone.ships || !phone.races || !phone.levels) {
      error = "the race's managers did not start";
      return false;
    }
    // The automatic sign-in, as the splash starts it: this device's account, or a new guest.
    if (!phone.auth->StartOrResume(nullptr)) {
      error = "the sign-in did not start";
      return false;
    }
    phone.states->ChangeState(EMenusState::Hub);
    return true;
  });
}

// A player past the tutorial races in public sessions, found through the lobby.
void CompleteOnboarding(Phone& phone) {
  phone.Run([] {
    if (auto* onboarding = GameManager::Get<OnboardingManager>()) {
      onboarding->CompleteState(OnboardingState::FirstTutorialRace);
      onboarding->CompleteState(OnboardingState::FirstOnlineRace);
    }
  });
}

// Every racer of the session by its network id, with the devices that hold its state. Taken
// every frame: it keeps its storage from one frame to the next.
struct Census {
  struct Racer {
    std::uint32_t id = 0;
    std::string name;
    bool bot = false;
    std::uint32_t owners = 0;  // one bit per phone, by its index
    bool seen = false;
    double unsettledSince = -1.0;  // since when it has not had exactly one owner
  };
  std::vector<Racer> racers;  // by id
  std::vector<std::size_t> bosses;  // phone indices
  std::vector<NetworkedShip*> ships;  // one phone's, while it is counted

  Racer* Find(std::uint32_t id) {
    auto it = std::lower_bound(racers.begin(), racers.end(), id, [](const Racer& r, std::uint32_t v) { return r.id < v; });
    return it != racers.end() && it->id == id ? &*it : nullptr;
  }
  Racer& Add(std::uint32_t id) {
    auto it = std::lower_bound(racers.begin(), racers.end(), id, [](const Racer& r, std::uint32_t v) { return r.id < v; });
    if (it == racers.end() || it->id != id) {
      it = racers.insert(it, Racer{});
      it->id = id;
    }
    return *it;
  }
};

void TakeCensus(std::vector<std::unique_ptr<Phone>>& phones, Census& census) {
  for (Census::Racer& racer : census.racers) {
    racer.seen = false;
    racer.bot = false;
    racer.owners = 0;
  }
  census.bosses.clear();
  for (std::size_t index = 0; index < phones.size(); ++index) {
    Phone& phone = *phones[index];
    if (phone.dropped) continue;
    if (phone.IsBoss()) census.bosses.push_back(index);
    phone.Run([&] {
      Platform::Object::FindObjectsOfType(census.ships);
      for (NetworkedShip* ship : census.ships) {
        if (!ship->Object() || !ship->IsSpawned()) continue;
        Census::Racer& racer = census.Add(ship->Object()->Id().raw);
        racer.seen = true;
        if (racer.name != ship->MyName) racer.name = ship->MyName;
        if (ship->IsBot) racer.bot = true;
        if (ship->HasStateAuthority()) racer.owners |= 1u << index;
      }
    });
  }
  std::erase_if(census.racers, [](const Census::Racer& racer) { return !racer.seen; });
}

std::vector<std::string> FinalPlacement(Phone& phone) {
  std::vector<std::string> names;
  phone.Run([&] {
    if (auto* placements = phone.races->GetFinalPlacement())
      for (const RacePlacement* placement : *placements)
        if (const NetworkedShip* racer = NetworkedShip::Of(placement->MyShip.Get())) names.push_back(racer->MyName);
  });
  return names;
}

}  // namespace

DevicesRaceResult RunDevicesRace(const DevicesRaceOptions& given, std::FILE* out) {
  DevicesRaceOptions options = given;
  if (options.bots < 0) options.bots = std::max(0, 6 - options.devices);
  DevicesRaceResult result;
  Platform::Console::SetEcho(false);

  options.races = std::max(1, options.races);
  ScratchFolder scratch("aerorig-devices-", options.seed);
  Platform::Realtime::NetworkSettings settings;
  settings.seed = options.seed;
  settings.regions = {{"eu", 0.010f}};
  settings.clientTimeout = 3.0f;
  settings.serverTimeout = 3.0f;
  // A join proves its player by the back-end session the device signed in with.
  const DeviceAccounts* sessions = nullptr;
  settings.userOfSession = [&sessions](const std::string& token) {
    return sessions ? sessions->UserOfSession(token) : std::string();
  };
  DeviceGroup group(settings, scratch.path);
  // After the devices: it goes first, while they still live.
  DeviceAccounts accounts(scratch.path / "services");
  sessions = &accounts;
  accounts.SetDrawSeed(static_cast<std::uint64_t>(options.seed));
  DevicePrinter say(out, group);
  // Frames of the run, each after the services' answers are in.
  auto step = [&] {
    accounts.SetTime(group.time());
    accounts.Settle();
    group.Step();
  };
  auto runUntil = [&](const std::function<bool()>& done, float seconds) {
    const double end = group.time() + seconds;
    while (!done()) {
      if (group.time() >= end) return false;
      step();
    }
    return true;
  };
  auto run = [&](float seconds) { runUntil([] { return false; }, seconds); };

  std::vector<std::unique_ptr<Phone>> phones;
  std::string error;
  if (!accounts.StartBackend(0, error)) {
    result.failure = error;
    return result;
  }
  for (int i = 0; i < options.devices; ++i) {
    auto phone = std::make_unique<Phone>();
    phone->device = &group.AddDevice("phone-" + std::to_string(i + 1), {0.0f, 0.0f, options.loss});
    phone->services = &accounts.Add(*phone->device);
    if (i == 0 && !phone->Run([&] { return RegisterRacerTemplate(error); })) {
      result.failure = error;
      return result;
    }
    if (!BootPhone(*phone, i, options, error)) {
      result.failure = phone->device->name() + ": " + error;
      return result;
    }
    phones.push_back(std::move(phone));
  }
  if (options.races > 1)
    say.Printf("%d devices, %d bots, %d races on the game's tracks, seed %d, frames of 1/60 s", options.devices,
               options.bots, options.races, options.seed);
  else
    say.Printf("%d devices, %d bots, %s, seed %d, frames of 1/60 s", options.devices, options.bots, options.track.c_str(),
               options.seed);

  // The sign-ins and profiles settle first.
  const bool signedIn = runUntil([&] {
    return std::all_of(phones.begin(), phones.end(), [](const auto& phone) {
      return phone->auth->CurrentState() == AuthenticationState::Authenticated;
    });
  }, kSignInLimit);
  if (!signedIn) {
    result.failure = "the devices did not sign in";
    return result;
  }
  // Each new player names their pilot before the first race.
  std::vector<PilotName> names;
  for (std::size_t i = 0; i < phones.size(); ++i) names.emplace_back("Racer" + std::to_string(i + 1));
  runUntil([&] {
    bool all = true;
    for (std::size_t i = 0; i < phones.size(); ++i) all = phones[i]->Run([&] { return names[i].Step(); }) && all;
    return all;
  }, kSignInLimit);
  run(0.5f);
  for (auto& phone : phones) CompleteOnboarding(*phone);
  // The first device opens a session through the lobby; the others find it there.
  for (auto& phone : phones) {
    run(0.3f);
    phone->Run([&] { phone->network->PlayPublicGame(); });
    if (!runUntil([&] { return phone->InSession(); }, kSessionLimit)) {
      result.failure = phone->device->name() + " found no session";
      return result;
    }
    say.Printf("%s is in session %s", phone->device->name().c_str(),
               phone->ships->GetPlayerShip()->Runner()->SessionInfo().name.c_str());
  }

  auto shutdown = [&] {
    for (auto& phone : phones)
      phone->Run([] {
        for (auto* runner : Platform::Realtime::NetworkRunner::Instances())
          if (runner->IsRunning()) runner->Shutdown(true);
      });
    group.Step();
    accounts.Shutdown();
  };

  std::string boss;
  std::set<std::uint32_t> droppedBots;
  // The race the boss drops out in: the second of several.
  const std::size_t dropRace = options.races > 1 ? 1 : 0;
  std::vector<double> raceStarts;
  double bossLostAt = -1.0;
  std::string quietBoss;
  double quietUntil = -1.0;
  std::set<std::uint32_t> botsCounted;
  Census census;
  std::vector<DevicesRaceRecord> records;
  // The first device's interface, as its player sees it.
  bool tableShown = false;
  HudNarrator hud([&](const std::string& line) {
    result.hudEvents.push_back(line);
    tableShown = tableShown || line.starts_with("results table:");
    say.Say(phones.front()->device->name(), line);
  });
  double doneAt = -1.0;
  double deadline = group.time() + RaceTimeLimit(options.laps);
  while (group.time() < deadline) {
    step();
    if (options.afterStep) options.afterStep(group);
    if (!phones.front()->dropped) phones.front()->Run([&] { hud.Observe(); });
    if (options.afterFrame && !phones.front()->dropped && !phones.front()->Run(options.afterFrame)) break;
    for (auto& phone : phones) {
      // A race begins for a device when its player's ship goes out after the last results.
      if (phone->dropped || phone->raced > phone->results) continue;
      if (!phone->states->IsInState(EGameplayState::Play)) continue;
      const auto race = static_cast<std::size_t>(phone->raced++);
      int laps = 0;
      std::string track;
      phone->Run([&] {
        auto* multilap = dynamic_cast<Multilap*>(phone->races->Rules());
        if (multilap && options.laps > 0) multilap->MultilapConfig.TotalLaps = options.laps;
        laps = multilap ? multilap->MultilapConfig.TotalLaps : 1;
        if (const LevelConfig* level = phone->levels->CurrentLevel()) track = level->Scene;
        if (NetworkedShip* player = phone->ships->GetPlayerShip()) player->AIControl();
      });
      if (phone == phones.front()) tableShown = false;
      if (records.size() > race) continue;
      records.push_back({track, {}});
      raceStarts.push_back(group.time());
      deadline = group.time() + RaceTimeLimit(laps);
      if (options.races > 1)
        say.Printf("race %zu of %d on %s", race + 1, options.races, track.c_str());
      else
        say.Printf("the race starts");
    }
    const bool started = !raceStarts.empty();

    TakeCensus(phones, census);
    result.mostBossesAtOnce = std::max<int>(result.mostBossesAtOnce, static_cast<int>(census.bosses.size()));
    const std::string* nowBoss = census.bosses.size() == 1 ? &phones[census.bosses.front()]->device->name() : nullptr;
    if (nowBoss && !nowBoss->empty() && *nowBoss != boss) {
      say.Printf("%s is the boss", nowBoss->c_str());
      if (!result.droppedBoss.empty() && result.newBoss.empty()) result.newBoss = *nowBoss;
      boss = *nowBoss;
      bossLostAt = -1.0;
    }
    if (census.bosses.empty() && started) {
      if (bossLostAt < 0) bossLostAt = group.time();
      if (group.time() - bossLostAt > kBossChangeGrace) ++result.framesWithoutBoss;
    }
    if (started) {
      bool everyBotOwnedOnce = true;
      for (Census::Racer& racer : census.racers) {
        if (!racer.bot) continue;
        botsCounted.insert(racer.id);
        if (std::popcount(racer.owners) == 1) {
          racer.unsettledSince = -1.0;
          continue;
        }
        if (racer.unsettledSince < 0) {
          racer.unsettledSince = group.time();
          ++result.botHandOvers;
        }
        if (group.time() - racer.unsettledSince > kHandOverGrace) everyBotOwnedOnce = false;
      }
      // A bot whose owner just left has none until it is claimed.
      if (!everyBotOwnedOnce && bossLostAt < 0 && droppedBots.empty())
        ++result.framesWithABotNotOwnedOnce;
    }

    // Bots of the dropped device that found their new owner.
    for (auto it = droppedBots.begin(); it != droppedBots.end();) {
      const Census::Racer* racer = census.Find(*it);
      if (racer && std::popcount(racer->owners) == 1) {
        const Phone& owner = *phones[static_cast<std::size_t>(std::countr_zero(racer->owners))];
        say.Printf("%s now drives %s as a bot", owner.device->name().c_str(), racer->name.c_str());
        ++result.botsHandedOver;
        it = droppedBots.erase(it);
      } else {
        ++it;
      }
    }

    if (options.dropBossAt >= 0 && raceStarts.size() > dropRace && result.droppedBoss.empty() &&
        group.time() - raceStarts[dropRace] >= options.dropBossAt && !boss.empty()) {
      for (std::size_t index = 0; index < phones.size(); ++index) {
        auto& phone = phones[index];
        if (phone->device->name() != boss) continue;
        // Its bots and its player's racer, which the others race on as a bot.
        for (const Census::Racer& racer : census.racers)
          if (racer.owners & (1u << index)) droppedBots.insert(racer.id);
        say.Printf("%s loses its connection (the boss, owning %zu racers)", boss.c_str(), droppedBots.size());
        group.network().Kick(phone->device->id(), Platform::Realtime::ShutdownReason::Error);
        phone->device->SetTicking(false);
        phone->dropped = true;
      }
      result.droppedBoss = boss;
      boss.clear();
      bossLostAt = group.time();
    }

    // A spell shorter than the cloud's time-out: the boss stays in the session.
    if (options.quietBossAt >= 0 && !raceStarts.empty() && quietBoss.empty() &&
        group.time() - raceStarts.front() >= options.quietBossAt && !boss.empty()) {
      for (auto& phone : phones)
        if (phone->device->name() == boss) {
          say.Printf("%s's link goes quiet for %.1f s (the boss)", boss.c_str(), options.quietBossFor);
          group.network().SetLinkUp(phone->device->id(), false);
          quietBoss = boss;
          quietUntil = group.time() + options.quietBossFor;
        }
    }
    if (!quietBoss.empty() && quietUntil >= 0 && group.time() >= quietUntil) {
      for (auto& phone : phones)
        if (phone->device->name() == quietBoss) group.network().SetLinkUp(phone->device->id(), true);
      say.Printf("%s's link is back", quietBoss.c_str());
      quietUntil = -1.0;
    }

    bool allDone = true;
    for (auto& phone : phones) {
      if (phone->dropped) continue;
      if (phone->results < phone->raced && phone->states->IsInState(EGameplayState::LevelComplete)) {
        std::vector<std::string> names = FinalPlacement(*phone);
        if (!names.empty()) {
          const auto race = static_cast<std::size_t>(phone->results++);
          if (race < records.size()) records[race].placements[phone->device->name()] = names;
          std::string line;
          for (std::size_t i = 0; i < names.size(); ++i) line += (i ? "  " : "") + std::to_string(i + 1) + ". " + names[i];
          say.Printf("%s final placement: %s", phone->device->name().c_str(), line.c_str());
          // The results run out and the next race is on its way.
          if (phone->results < options.races) deadline = std::max(deadline, group.time() + kBetweenRacesLimit);
        }
      }
      // A season level's reward waits for the menus after the last race.
      if (phone->results == phone->raced && phone->results < options.races &&
          phone->states->IsInState(EGameplayState::LevelComplete) && phone->Run([] { return KeepPlayingForTheNextRace(); }))
        say.Printf("%s keeps playing: a season level's reward waits in the menus", phone->device->name().c_str());
      allDone = allDone && phone->results >= options.races;
    }
    // The results screen comes up a few frames after the results begin.
    if (allDone && doneAt < 0) doneAt = group.time();
    if (allDone && (tableShown || phones.front()->dropped || group.time() - doneAt > kResultsScreenWait)) break;
  }
  result.botsSeen = static_cast<int>(botsCounted.size());
  result.simulatedSeconds = group.time();
  result.raced = std::all_of(phones.begin(), phones.end(),
                             [&](const auto& p) { return p->dropped || p->results >= options.races; });
  for (DevicesRaceRecord& record : records)
    if (!record.placements.empty()) result.races.push_back(std::move(record));
  if (!result.races.empty()) result.placements = result.races.back().placements;
  if (!result.raced)
    result.failure = options.races > 1 ? "the races did not all reach their results" : "the race did not reach its results";
  // A silent device shows here: each says what it let its player hear and feel.
  for (auto& phone : phones) {
    DeviceOutput output;
    phone->Run([&] {
      if (const Platform::AudioSystem* audio = Platform::AudioSystem::Current()) output.soundSeconds = audio->soundingSeconds();
      output.hapticPulses = Platform::Haptics::DeviceCount();
    });
    result.outputs[phone->device->name()] = output;
    say.Printf("%s mixed %.1f s of sound and gave %d haptic pulses", phone->device->name().c_str(), output.soundSeconds,
               output.hapticPulses);
  }
  shutdown();
  return result;
}

int RunDevicesRaceCommand(DevicesRaceOptions options, const SnapshotsRequest& request) {
  bool failed = false;
  std::unique_ptr<RaceSnapshots> pictures = RaceSnapshots::Open(request, "aerorig race", failed);
  if (failed) return 1;
  if (pictures) options.afterFrame = [&] { return pictures->AfterFrame(); };

  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const DevicesRaceResult result = RunDevicesRace(options, stdout);
  // Pictures that stopped the race say why before the race says it did not end.
  if (pictures && !ReportSnapshots(*pictures, "aerorig race")) return 1;
  if (!result.failure.empty()) {
    std::fprintf(stderr, "aerorig race: %s\n", result.failure.c_str());
    return 1;
  }
  if (options.dropBossAt >= 0 && result.droppedBoss.empty())
    std::printf("the %s ended before %.2f s: the boss stayed\n", options.races > 1 ? "second race" : "race",
                options.dropBossAt);
  if (options.races > 1) {
    std::string tracks;
    for (const DevicesRaceRecord& race : result.races) tracks += (tracks.empty() ? "" : ", ") + race.track;
    std::printf("%zu races on %s\n", result.races.size(), tracks.c_str());
  }
  if (!result.droppedBoss.empty())
    std::printf("the boss %s left: %s became the boss, %d bots changed hands\n", result.droppedBoss.c_str(),
                result.newBoss.empty() ? "nobody" : result.newBoss.c_str(), result.botsHandedOver);
  // Every race's placement is the same on every device that showed it.
  bool agree = !result.races.empty();
  for (const DevicesRaceRecord& race : result.races) {
    std::set<std::vector<std::string>> distinct;
    for (const auto& [device, names] : race.placements) distinct.insert(names);
    agree = agree && distinct.size() == 1;
  }
  const bool oneBoss = result.mostBossesAtOnce == 1 && result.framesWithoutBoss == 0;
  const bool ownedOnce = result.framesWithABotNotOwnedOnce == 0;
  std::printf("placements %s on %zu devices; %s; %s\n", agree ? "agree" : "DIFFER", result.placements.size(),
              oneBoss ? "one boss at a time" : "NOT one boss at a time",
              ownedOnce ? "every bot had one owner" : "a bot had NOT one owner");
  return agree && oneBoss && ownedOnce ? 0 : 1;
}

}  // namespace Aerorig
