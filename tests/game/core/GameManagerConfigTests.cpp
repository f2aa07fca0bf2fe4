/*
 * Checks how the game's configuration is read from JSON assets: the shipped file, partial and
 * mistyped input, a broken file met by the game root, and the bot name list. Tests needing their
 * own files write them to a temporary folder and point the shared resource root there. They must
 * set it back to empty afterwards, since the shipped-asset test relies on the default root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameCoreTestSupport.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "platform/engine/assets/Resources.hpp"

using namespace SKV;
using namespace GameCoreTests;

// Reads the real asset, so changing one of these values in it means changing the expectation here.
// On a failed load, the reason is printed from `error`.
TEST(GameManagerConfig, TheShippedAssetLoadsWithTheDefaultsAndTheSceneNames) {
  std::string error;
  auto config = Platform::Resources::Load<GameManagerConfig>(GameManagerConfig::kAssetName, &error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->NetworkManagerConfig.MaxPlayerCount, 6);
  EXPECT_FLOAT_EQ(config->NetworkManagerConfig.TimeoutTime, 30.0f);
  EXPECT_EQ(config->NetworkManagerConfig.GameVersion, "1.0.0");
  EXPECT_FLOAT_EQ(config->RaceManagerConfig.RBDistanceScalar, 25.0f);
  EXPECT_TRUE(config->LevelManagerConfig.TutorialLevel.IsApproved);
  EXPECT_EQ(config->StateManagerConfig.GameplayConfig().LevelCompleteConfig.PodiumScene, "PodiumScene");
  EXPECT_EQ(config->StateManagerConfig.GameplayConfig().ReadyConfig.PregameScene, "PregameScene");
  EXPECT_EQ(config->StateManagerConfig.GameplayConfig().TutorialSpectateConfig.SpectateScene, "SpectateScene");
  EXPECT_EQ(config->UIManagerConfig.ResultsScreen, "ResultsScreen");
}

TEST(GameManagerConfig, MissingFieldsKeepTheirDefaultsAndWrongTypesNameTheField) {
  // RaceManagerConfig is present but empty and RandomTracks is absent from its section; both cases
  // keep the default, while MaxPlayerCount becomes 4.
  GameManagerConfig config = nlohmann::json::parse(R"({"RaceManagerConfig": {}, "NetworkManagerConfig": {"MaxPlayerCount": 4}})");
  EXPECT_FLOAT_EQ(config.RaceManagerConfig.RBDistanceScalar, 25.0f);
  EXPECT_EQ(config.NetworkManagerConfig.MaxPlayerCount, 4);
  EXPECT_TRUE(config.NetworkManagerConfig.RandomTracks);
  try {
    GameManagerConfig bad = nlohmann::json::parse(R"({"NetworkManagerConfig": {"MaxPlayerCount": "six"}})");
    // Reached only if parsing accepts "six" as a number. The catch then checks that the path names
    // the section as well as the field.
    FAIL() << "no error";
  } catch (const Platform::JsonFieldError& e) {
    EXPECT_EQ(e.path(), "NetworkManagerConfig.MaxPlayerCount");
  }
}

class GameManagerAssetTest : public EngineFixture {
 protected:
  ~GameManagerAssetTest() override {
    // Runs before the base destructor, and resets the root before the folder it points to is
    // deleted.
    Platform::Resources::SetRoot({});
    std::filesystem::remove_all(m_folder);
  }
  // The test's name is part of the folder name, so tests of this fixture do not share files.
  std::filesystem::path m_folder = std::filesystem::temp_directory_path() /
                                   ("aerorig-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(GameManagerAssetTest, ABrokenAssetIsReportedAndTheDefaultsServe) {
  std::filesystem::create_directories(m_folder);
  std::ofstream(m_folder / "GameManagerConfig.json") << R"({"RaceManagerConfig": {"RBDistanceScalar": "far"}})";
  Platform::Resources::SetRoot(m_folder);
  SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();

  Platform::GameObject& object = Platform::GameObject::Create("GameManager");
  // Built without a config, unlike in CreateRoot, so the root loads the asset itself. Awake runs
  // inside this call, so the file, the resource root and the managers must all be in place by now.
  GameManager& root = object.AddComponent<GameManager>();
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[GameManager] asset \"GameManagerConfig\""));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "RaceManagerConfig.RBDistanceScalar"));
  EXPECT_FLOAT_EQ(root.Config().RaceManagerConfig.RBDistanceScalar, 25.0f);
  EXPECT_TRUE(root.AllManagersFullyInitialized()) << "the managers still start";
}

TEST(ShipManagerConfig, BotNamesComeFromTheNamedAssetOrNothing) {
  auto folder = std::filesystem::temp_directory_path() / "aerorig-botnames-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "BotNames.json") << R"({"botNames": ["Vex", "Orla", 3, "Pim"]})";
  std::ofstream(folder / "NoNames.json") << R"({"names": []})";
  Platform::Resources::SetRoot(folder);
  ConsoleCapture console;

  ShipManagerConfig config;
  config.BotNamesFile = "BotNames";
  // The entry 3 is not a string and is skipped without an error; the names around it keep their
  // order.
  EXPECT_EQ(config.GetBotNames(), (std::vector<std::string>{"Vex", "Orla", "Pim"}));
  config.BotNamesFile = "NoNames";
  EXPECT_TRUE(config.GetBotNames().empty());
  config.BotNamesFile = "Missing";
  EXPECT_TRUE(config.GetBotNames().empty());
  // One error for the file without a botNames list and one for the missing file. The skipped 3
  // adds none.
  EXPECT_EQ(console.Count(Platform::LogType::Error, "[ShipManager] bot names"), 2u);

  // The checks above are EXPECTs, which carry on after a failure, so this clean-up is still
  // reached.
  Platform::Resources::SetRoot({});
  std::filesystem::remove_all(folder);
}
