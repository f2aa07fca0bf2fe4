// An offline race through the game flow on a shipped track: the real managers and race
// states, the track loaded as a level, a bot in the scene and the player's ship flown by the
// bot driver, from the set-up to the results and back to the set-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/CoreGameSystems.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSystemFactory.hpp"
#include "game/core/LevelCompleteState.hpp"
#include "game/core/NotStartedState.hpp"
#include "game/core/PlaceholderGameSystem.hpp"
#include "game/core/ShipInput.hpp"
#include "game/core/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/BoostAbility_PlayerAssist.hpp"
#include "game/race/FlameDataSO.hpp"
#include "game/race/PredictiveInterpolation.hpp"
#include "game/race/Ship.hpp"
#include "game/race/ShipDataSO.hpp"
#include "game/race/ShipMacros.hpp"
#include "game/race/ShipSlipstream.hpp"
#include "game/race/ShipZoneCollision.hpp"
#include "game/race/Thrusters.hpp"
#include "game/track/LevelManager.hpp"
#include "game/track/Multilap.hpp"
#include "game/track/RaceManager.hpp"
#include "game/track/ShipFollowPath.hpp"
#include "game/track/ShipManager.hpp"
#include "game/track/TrackAsset.hpp"
#include "game/track/TrackBuilder.hpp"
#include "platform/engine/CharacterController.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Template.hpp"
#include "platform/realtime/NetworkObject.hpp"
#include "platform/realtime/NetworkTemplates.hpp"

namespace {

using namespace SKV;
using namespace SKV::Managers;

constexpr const char* kRacer = "OfflineFlowRacer";

template <typename T>
std::shared_ptr<const T> Asset(const char* name) {
  auto asset = Platform::Resources::Load<T>(name);
  return asset ? std::make_shared<const T>(std::move(*asset)) : nullptr;
}

const Platform::Template& RacerTemplate() {
  static const Platform::Template kTemplate(kRacer, [](Platform::GameObject& o) {
    static const auto shipData = Asset<ShipDataSO>(ShipDataSO::kDefaultAssetName);
    static const auto macros = Asset<ShipMacros>(ShipMacros::kAssetName);
    static const auto left = Asset<FlameDataSO>(FlameDataSO::kLeftAssetName);
    static const auto right = Asset<FlameDataSO>(FlameDataSO::kRightAssetName);
    const bool wasActive = o.activeSelf();
    o.SetActive(false);
    auto& controller = o.AddComponent<Platform::CharacterController>();
    controller.SetRadius(0.5f);
    controller.SetHeight(2.0f);
    controller.SetSkinWidth(0.0f);
    o.AddComponent<Platform::Realtime::NetworkObject>();
    o.AddComponent<NetworkedShip>().ShipModelDetails = std::make_shared<ShipItem>();
    o.AddComponent<BoostAbility_PlayerAssist>();
    o.AddComponent<ShipSlipstream>();
    o.AddComponent<PredictiveInterpolation>();
    o.AddComponent<ShipFollowPath>().avoidMask = 1 << TrackLayers::Walls;
    o.AddComponent<ShipZoneCollision>();
    auto& thrusters = o.AddComponent<Thrusters>();
    thrusters.m_flameData1 = left;
    thrusters.m_flameData2 = right;
    o.AddComponent<ShipInput>();
    auto& ship = o.AddComponent<Ship>(shipData, macros);
    ship.levelCollideLayer = 1 << TrackLayers::Walls;
    ship.m_wallsMask = 1 << TrackLayers::Walls;
    o.SetActive(wasActive);
  });
  static const bool registered = Platform::Realtime::NetworkTemplates::Register(kTemplate);
  (void)registered;
  return kTemplate;
}

class OfflineRaceFlow : public GameCoreTests::EngineFixture, public IStateManagerListener {
 protected:
  void SetUp() override {
    RacerTemplate();
    Platform::Random::InitState(5);
    ASSERT_TRUE(TrackBuilder::RegisterScene("oval"));
    Platform::SceneManager::RegisterScene(States::NotStartedState::GameSceneName, [](Platform::Scene&) {});
    GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<RaceManager>(); });
    GameSystemFactory::Register("SKV.Managers.LevelManager", [] { return std::make_unique<LevelManager>(); });
    RegisterCoreGameSystems();
    PlaceholderGameSystem::RegisterForMissingManagers();
    GameManagerConfig config;
    config.ShipManagerConfig.ShipPrefab = kRacer;
    config.LevelManagerConfig.Levels.push_back(LevelConfig{.DisplayName = "oval", .Scene = "oval"});
    CreateRoot(config);
    ships = GameManager::Get<ShipManager>();
    races = GameManager::Get<RaceManager>();
    levels = GameManager::Get<LevelManager>();
    states = GameManager::StateManager();
    ASSERT_TRUE(ships && races && levels && states);
    states->AddListener(this);
  }
  void TearDown() override {
    if (states) states->RemoveListener(this);
  }
  void OnStateChanged(EnumValue, EnumValue newState) override { flow.push_back(newState.ToString()); }

  void AddBot() {
    Platform::GameObject* object = Platform::Object::Instantiate(*Platform::Realtime::NetworkTemplates::Find(kRacer));
    NetworkedShip* bot = object->GetComponent<NetworkedShip>();
    bot->IsBot = true;
    ShipFollowPath::EnableAI(bot->followPath.Get(), false, true);
  }

  ShipManager* ships = nullptr;
  RaceManager* races = nullptr;
  LevelManager* levels = nullptr;
  StateManager* states = nullptr;
  std::vector<std::string> flow;
};

TEST_F(OfflineRaceFlow, FromTheSetUpThroughTheRaceAndTheResultsBackToTheSetUp) {
  levels->SetTargetLevel(&levels->Levels()[0]);
  states->ChangeState(EGameplayState::NotStarted);
  AddBot();
  for (int i = 0; i < 60 && !states->IsInState(EGameplayState::Play); ++i) Tick();
  ASSERT_TRUE(states->IsInState(EGameplayState::Play)) << "offline, the race starts once the track has loaded";
  ASSERT_EQ(ships->LoadedShips.size(), 2u) << "the player and the scene's bot";
  NetworkedShip* player = ships->GetPlayerShip();
  ASSERT_NE(player, nullptr);
  auto* rules = dynamic_cast<Multilap*>(races->Rules());
  ASSERT_NE(rules, nullptr);
  rules->MultilapConfig.TotalLaps = 1;
  for (const auto& ref : ships->LoadedShips) EXPECT_TRUE(ref->shipControl->HasShipStarted()) << ref->MyName;
  player->AIControl();

  // One lap; the player's finish ends its race at once.
  int frames = 0;
  while (!states->IsInState(EGameplayState::LevelComplete) && frames < 60 * 120) {
    Tick();
    ++frames;
  }
  ASSERT_TRUE(states->IsInState(EGameplayState::LevelComplete));
  EXPECT_TRUE(player->shipControl->HasFinishedLevel);
  const Ship& ship = *player->shipControl.Get();
  ASSERT_EQ(ship.myLapCount, 1);
  EXPECT_GT(ship.lapTime[0], 3.0f) << "a whole lap of the oval";
  EXPECT_TRUE(races->HasPlayedGame);

  // The results count down their 11 s, then the set-up runs again on the same level.
  const auto& results = states->GameplayMainState().LevelComplete();
  EXPECT_GT(results.CountdownTime(), 10.0f);
  for (int i = 0; i < 60 * 12 && states->IsInState(EGameplayState::LevelComplete); ++i) Tick();
  EXPECT_FALSE(states->IsInState(EGameplayState::LevelComplete));
  EXPECT_EQ(levels->CurrentLevel(), &levels->Levels()[0]);
  EXPECT_NE(std::find(flow.begin(), flow.end(), "EGameplayState.Play"), flow.end());
}

}  // namespace
