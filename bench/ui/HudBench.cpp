// The race interface's hot paths, on an offline race of the player and 7 bots on the oval:
// one HUD frame (the race screen with its speedometer, minimap icons, warnings and place, a
// place marker over every other ship and an edge marker for each, and the result table's
// rules), and a popup brought in and taken out behind the transition wipe in the menus.
// Goals: the HUD frame under 20 us, and neither allocating once warmed up ("allocs/op"). In
// a Debug build the engine checks each kept scene search against a fresh one, which
// allocates; those checks are not in Release builds.
//
// The ships are stopped once the race runs, so the frame measured is the interface's own
// (with the managers' per-frame calls), not the ships' flight. Both run signed in with a
// profile, as the game does (on the tests' stand-ins of the authentication and profile
// services), so no manager spends the measured frames asking the services for a profile.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "game/core/FakeServices.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/states/race/NotStartedState.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/markers/PlacementIcon.hpp"
#include "game/ui/markers/PlacementIndicator.hpp"
#include "game/ui/results/LeaderboardManager.hpp"
#include "game/ui/setup/InterfaceSetup.hpp"
#include "game/ui/transitions/TransitionManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace {

using namespace SKV;
using namespace SKV::Managers;
using Bench::Allocations;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBots = 7;

void Fail(const std::string& why) {
  std::fprintf(stderr, "hud bench: %s\n", why.c_str());
  std::abort();
}

// Markers a ship's template would carry: the place over it, the icon of a leader well ahead.
void AddShipMarkers(NetworkedShip& ship) {
  Platform::GameObject& place = Platform::GameObject::Create("PlacementIndicator", ship.transform());
  Platform::GameObject::Create("Text", place.transform()).AddComponent<Platform::TextMesh>();
  Platform::GameObject::Create("Avatar", place.transform()).AddComponent<Platform::SpriteRenderer>();
  place.AddComponent<PlacementIndicator>();
  Platform::GameObject& icon = Platform::GameObject::Create("PlacementIcon", ship.transform());
  icon.AddComponent<PlacementIcon>().text = &icon.AddComponent<Platform::TextMesh>();
}

// The edge-of-screen marker of one racer, on the interface's canvas.
void AddEdgeMarker(NetworkedShip& ship, Platform::Transform& canvas) {
  Platform::GameObject& marker = Platform::GameObject::Create("PlacementMarker", canvas);
  marker.SetActive(false);
  marker.AddComponent<Platform::UI::CanvasGroup>();
  marker.AddComponent<Platform::UI::Image>();
  Platform::GameObject::Create("Distance", marker.transform()).AddComponent<Platform::UI::Text>();
  auto& indicator = marker.AddComponent<PlacementIndicator>();
  indicator.isUI = true;
  indicator.ship = &ship;
  marker.SetActive(true);
}

// The services root with a signed-in player whose profile the game root fetches when it
// starts: what the interface runs on in the game.
struct SignedIn {
  SignedIn() {
    Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>([this](Quillarc::QuillarcSdk& root) {
      root.RegisterAndInitialiseSystem(auth);
      root.RegisterAndInitialiseSystem(profiles);
    });
    auth->SignIn("player");
  }
  std::shared_ptr<GameCoreTests::FakeAuthenticationSystem> auth =
      std::make_shared<GameCoreTests::FakeAuthenticationSystem>();
  std::shared_ptr<GameCoreTests::FakeUserProfileSystem> profiles = std::make_shared<GameCoreTests::FakeUserProfileSystem>();
};

// The offline race of `aerorig race`, run until every racer is on its way, then held.
struct Race {
  Race() {
    Platform::Console::SetEcho(false);
    engine->Boot();
    services = std::make_unique<SignedIn>();
    std::string error;
    if (!RacerTemplate::Register(error)) Fail(error);
    if (!TrackBuilder::RegisterScene("oval")) Fail("the oval cannot be read");
    Platform::SceneManager::RegisterScene(States::NotStartedState::GameSceneName, [](Platform::Scene&) {});
    Platform::Physics::IgnoreLayerCollision(RacerTemplate::kShipLayer, RacerTemplate::kShipLayer, true);
    GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<RaceManager>(); });
    GameSystemFactory::Register("SKV.Managers.LevelManager", [] { return std::make_unique<LevelManager>(); });
    RegisterCoreGameSystems();
    UI::RegisterInterface();
    PlaceholderGameSystem::RegisterForMissingManagers();

    GameManagerConfig config;
    config.ShipManagerConfig.ShipPrefab = RacerTemplate::kName;
    config.ShipManagerConfig.BotNamesFile = "BotNames";
    LevelConfig oval;
    oval.DisplayName = oval.Scene = "oval";
    config.LevelManagerConfig.Levels.push_back(oval);
    GameManager& game =
        Platform::GameObject::Create("GameManager").AddComponent<GameManager>(GameManager::kDefaultFirstScene, config);
    if (game.StartupError()) Fail(*game.StartupError());
    ships = GameManager::Get<ShipManager>();
    states = GameManager::StateManager();
    auto* levels = GameManager::Get<LevelManager>();
    levels->SetTargetLevel(&levels->Levels().front());
    states->ChangeState(EGameplayState::NotStarted);
    for (int i = 1; i <= kBots; ++i) AddBot(i);

    // Into the race, and a few seconds of it so the field spreads out.
    for (int frame = 0; frame < 60 * 60 && !states->IsInState(EGameplayState::Play); ++frame) engine->Tick(kStep);
    if (!states->IsInState(EGameplayState::Play)) Fail("the race did not start");
    if (NetworkedShip* player = ships->GetPlayerShip()) player->AIControl();
    Run(300);
    if (ships->LoadedShips.size() != kBots + 1) Fail("the field is not complete");
    auto* ui = GameManager::Get<UIManager>();
    for (const auto& ship : ships->LoadedShips) {
      AddShipMarkers(*ship);
      if (ship.Get() != ships->GetPlayerShip()) AddEdgeMarker(*ship, ui->Group(UIGroups::Screens)->transform());
    }
    Run(120);
    // The ships hold where they are: what runs from here on is the interface.
    for (const auto& ship : ships->LoadedShips)
      for (Platform::Behaviour* part : ship->gameObject().GetComponentsInChildren<Platform::Behaviour>(true))
        if (!dynamic_cast<PlacementIndicator*>(part) && !dynamic_cast<PlacementIcon*>(part)) part->SetEnabled(false);
    Run(120);
    leaderboard = GameManager::Get<LeaderboardManager>();
    leaderboard->CreateEntries();
  }

  static void AddBot(int index) {
    const Platform::Template* prefab = Platform::Realtime::NetworkTemplates::Find(RacerTemplate::kName);
    Platform::GameObject* object = prefab ? Platform::Object::Instantiate(*prefab) : nullptr;
    NetworkedShip* bot = object ? object->GetComponent<NetworkedShip>() : nullptr;
    if (!bot) Fail("no racer from the template");
    bot->MyName = "Bot " + std::to_string(index);
    bot->IsBot = true;
    if (ShipFollowPath* driver = bot->followPath.Get()) ShipFollowPath::EnableAI(driver, false, true);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Tick(kStep);
  }

  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::unique_ptr<SignedIn> services;
  ShipManager* ships = nullptr;
  StateManager* states = nullptr;
  LeaderboardManager* leaderboard = nullptr;
};

// One frame of the race interface for 8 racers, with the result table's refresh and sort.
void BM_HudFrame8Racers(benchmark::State& state) {
  Race race;
  Allocations allocations;
  for (auto _ : state)
    allocations([&] {
      race.engine->Tick(kStep);
      race.leaderboard->UpdateEntries();
      race.leaderboard->SortEntries();
    });
  allocations.Report(state);
}
BENCHMARK(BM_HudFrame8Racers)->Unit(benchmark::kMicrosecond);

// The game root with its interface and nothing racing.
struct Menus {
  Menus() {
    Platform::Console::SetEcho(false);
    engine->Boot();
    services = std::make_unique<SignedIn>();
    RegisterCoreGameSystems();
    UI::RegisterInterface();
    PlaceholderGameSystem::RegisterForMissingManagers();
    GameManager& game = Platform::GameObject::Create("GameManager").AddComponent<GameManager>(
        GameManager::kDefaultFirstScene, GameManagerConfig{});
    if (game.StartupError()) Fail(*game.StartupError());
  }
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::unique_ptr<SignedIn> services;
};

// A popup brought in behind the wipe and taken out behind it again, frame by frame.
void BM_PopupThroughTheWipe(benchmark::State& state) {
  Menus menus;
  auto* ui = GameManager::Get<UIManager>();
  auto* transitions = GameManager::Get<TransitionManager>();
  const auto frames = [&](bool covering) {
    while (covering ? !transitions->IsScreenCovered() : !transitions->IsScreenRevealed()) menus.engine->Tick(kStep);
  };
  const auto pushAndPop = [&] {
    transitions->CoverScreen([&] { ui->ShowPopup(UIPopups::Credits); });
    frames(true);
    transitions->ClearScreen({});
    frames(false);
    transitions->CoverScreen([&] { ui->ClosePopup(UIPopups::Credits); });
    frames(true);
    transitions->ClearScreen({});
    frames(false);
  };
  pushAndPop();
  Allocations allocations;
  for (auto _ : state) allocations(pushAndPop);
  allocations.Report(state);
}
BENCHMARK(BM_PopupThroughTheWipe)->Unit(benchmark::kMillisecond);

}  // namespace
