// The player's list of saved highlights in the game root: written as soon as it changes,
// and each signed-in user's own.

#include <gtest/gtest.h>

#include <fstream>

#include "game/core/GameCoreFixture.hpp"
#include "game/recording/RecordingManager.hpp"
#include "platform/engine/device/DataFolder.hpp"

namespace {

using SKV::Managers::RecordingManager;

class SavedHighlightsPerUser : public GameCoreTests::GameCoreFixture {
 protected:
  SavedHighlightsPerUser() {
    SKV::Managers::GameSystemFactory::Register(RecordingManager::kClassName, [] { return std::make_unique<RecordingManager>(); });
    Boot();
    recording = SKV::GameManager::Get<RecordingManager>();
  }
  ~SavedHighlightsPerUser() override { SKV::Managers::GameSystemFactory::Unregister(RecordingManager::kClassName); }

  void RecentGame(const std::string& name) {
    std::ofstream(recording->RecentGamesPath() / (name + ".mp4")) << "video";
  }
  std::string Stored() const { return saves->GetValue(RecordingManager::SavedHighlightWrapper::SAVED_HIGHLIGHTS_KEY); }

  // The store's files in the test's own folder.
  Platform::DataFolderScope m_scope{m_folder.path()};
  RecordingManager* recording = nullptr;
};

TEST_F(SavedHighlightsPerUser, ASaveIsStoredAtOnceAndEveryUserGetsTheirOwnList) {
  ASSERT_NE(recording, nullptr);
  SignIn("user-a");
  EXPECT_EQ(recording->State(), SKV::Managers::EManagerState::Ready);
  RecentGame("oval_01-01-25-10-00-00");
  recording->SaveHighlight("oval_01-01-25-10-00-00");
  // Stored before any shutdown: a crash keeps it.
  EXPECT_NE(Stored().find("oval_01-01-25-10-00-00"), std::string::npos);

  SignIn("user-b");
  EXPECT_TRUE(recording->SavedHighlights().empty());
  RecentGame("circuit_01-01-25-11-00-00");
  recording->SaveHighlight("circuit_01-01-25-11-00-00");
  ASSERT_EQ(recording->SavedHighlights().size(), 1u);

  SignIn("user-a");
  ASSERT_EQ(recording->SavedHighlights().size(), 1u);
  EXPECT_EQ(recording->SavedHighlights()[0].RecentGameFileNameWithoutExtension(), "oval_01-01-25-10-00-00");
}

}  // namespace
