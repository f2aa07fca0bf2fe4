// The highlight recorder's names, its choice of clips and its file store: recent games,
// saved highlights with their thumbnails, and the player's list of them.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/recording/HighlightClipChoice.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/recording/RecordingManager.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/DataFolder.hpp"

namespace {

using SKV::Managers::HighlightClipChoice;
using SKV::Managers::RecordingManager;
namespace fs = std::filesystem;

TEST(RecentGameNames, TrackAndLocalTimeMakeTheBaseNameWithSafeCharactersOnly) {
  std::tm t{};
  // A std::tm counts years from 1900 and months from zero, so 125 and 2 stand for March 2025. The
  // base name prints that as day, month and two-digit year, then the time, every part padded to
  // two digits: 05-03-25-14-07-09.
  t.tm_year = 125;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  EXPECT_EQ(RecordingManager::RecentGameBaseName("Sky Loop", t), "sky-loop_05-03-25-14-07-09");
  struct Case {
    const char* track;
    const char* formatted;
  };
  // Spaces turn into hyphens, capitals into small letters, and digits stay. Dots, slashes,
  // backslashes and colons are dropped, so "../../etc/Passwd" becomes "etcpasswd" and cannot name
  // another folder. An empty track stays empty.
  for (const Case c : {Case{"Sky Loop", "sky-loop"}, Case{"../../etc/Passwd", "etcpasswd"}, Case{"A/B\\C:D", "abcd"},
                       Case{"Canyon Run 2", "canyon-run-2"}, Case{"", ""}})
    EXPECT_EQ(RecordingManager::FormatTrackNameToRecentGameFileName(c.track), c.formatted) << c.track;
}

TEST(HighlightCount, AsManyClipsAsTheMaximumSays) {
  int started = 0;
  // The index is that of the last clip started, -1 before the first. Indices -1 to 46 are let
  // through, which makes 48 starts, and 47 is refused.
  for (int index = -1; RecordingManager::MayStartClip(index, 48); ++index) ++started;
  EXPECT_EQ(started, 48);
  EXPECT_FALSE(RecordingManager::MayStartClip(-1, 0));
}

// Keeps the order of Chosen() without sorting, so the comparisons below check the order of the
// clips as well as which ones were kept.
std::vector<int> Indices(const HighlightClipChoice& choice) {
  std::vector<int> indices;
  for (const auto& clip : choice.Chosen()) indices.push_back(clip.index);
  return indices;
}

TEST(HighlightClipChoice, KeepsTheBestInRecordingOrder) {
  HighlightClipChoice choice;
  choice.SetTotalClips(5);
  // Scores 10 to 14 fill the five places exactly, so the next clip has to compete for one.
  for (int i = 0; i < 5; ++i) choice.NewClip({i, static_cast<float>(10 + i), "c" + std::to_string(i)}, false);
  // Below the lowest kept: dropped.
  choice.NewClip({5, 9.0f, "c5"}, false);
  EXPECT_EQ(Indices(choice), (std::vector<int>{0, 1, 2, 3, 4}));
  // Equal to the lowest: the first of the lowest goes, the new one is appended.
  choice.NewClip({6, 10.0f, "c6"}, false);
  // Clip 0 held the lowest score, 10, and a tie favours the newer clip. The scores now stand as
  // 11, 12, 13, 14, 10, with the lowest at the end.
  EXPECT_EQ(Indices(choice), (std::vector<int>{1, 2, 3, 4, 6}));
  // A better one pushes out the lowest, wherever it stands.
  choice.NewClip({7, 50.0f, "c7"}, false);
  // Clip 6 with its 10 is the lowest now, so it goes although it came last, and clip 1 with 11
  // stays.
  EXPECT_EQ(Indices(choice), (std::vector<int>{1, 2, 3, 4, 7}));
}

TEST(HighlightClipChoice, AnEarlyFinishBringsTheClipBeforeItEvenWhenDropped) {
  HighlightClipChoice choice;
  choice.SetTotalClips(3);
  choice.NewClip({0, 20.0f, "c0"}, false);
  choice.NewClip({1, 30.0f, "c1"}, false);
  choice.NewClip({2, 40.0f, "c2"}, false);
  choice.NewClip({3, 1.0f, "c3"}, false);  // dropped, but remembered as the last clip
  // The true flag marks the early finish. Clips 0 and 1, with 20 and 30, leave to make room, while
  // clip 3 stays with a score of 1, because it leads up to the finish.
  choice.NewClip({4, 1000000.0f, "c4"}, true);
  // The dropped clip 3 is back, clip 4 follows it, and the lowest others made room.
  EXPECT_EQ(Indices(choice), (std::vector<int>{2, 3, 4}));
  // Taking the clips empties the choice but does not forget the last scored clip, which can still
  // be read afterwards.
  EXPECT_EQ(choice.TakeChosen().size(), 3u);
  EXPECT_TRUE(choice.Chosen().empty());
  EXPECT_EQ(choice.LastScoredClip()->index, 4);
}

// The store of one device's data folder, without a game root around it.
class RecordingStore : public ::testing::Test {
 protected:
  // The manager is initialised in the body, when the data folder scope is already in place, so its
  // folders are made inside the temporary folder.
  RecordingStore() : scope(folder.path()) { manager.Initialise(SKV::GameManagerConfig()); }
  ~RecordingStore() override { manager.Shutdown(); }

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next line runs. A stream creates no folders: the target folder must already exist, which
  // Initialise sees to.
  void Write(const fs::path& path, const std::string& text = "x") { std::ofstream(path, std::ios::binary) << text; }
  fs::path Recent(const std::string& name) const { return manager.RecentGamesPath() / (name + ".mp4"); }
  // A thumbnail shares its video's base name and lies in a subfolder beside it. That shared name
  // is the only link between the two files.
  fs::path RecentThumbnail(const std::string& name) const {
    return manager.RecentGamesPath() / manager.Config().ThumbnailFolder / (name + ".png");
  }
  fs::path Saved(const std::string& name) const { return manager.SavedHighlightsPath() / (name + ".mp4"); }
  fs::path SavedThumbnail(const std::string& name) const {
    return manager.SavedHighlightsPath() / manager.Config().ThumbnailFolder / (name + ".png");
  }
  // Files written in turn get times in turn.
  static void Later() { std::this_thread::sleep_for(std::chrono::milliseconds(15)); }

  // The order of these members matters. They are built from top to bottom and destroyed in
  // reverse, so the folder exists before the scope points to it and outlives the scope, the engine
  // and the manager.
  TempFolder folder;
  Platform::DataFolderScope scope;
  Platform::Engine engine;
  RecordingManager manager;
};

TEST_F(RecordingStore, ClipsLiveInTheCacheAndTheStoreFoldersExist) {
  EXPECT_EQ(fs::path(manager.GetHighlightOutputPath(0)).filename(), "highlight_0.mp4");
  EXPECT_EQ(fs::path(manager.GetHighlightOutputPath(0)).parent_path(), RecordingManager::TemporaryCachePath());
  // Before a clip has been recorded, leaving out the index gives the path of clip 0.
  EXPECT_EQ(manager.GetHighlightOutputPath(), manager.GetHighlightOutputPath(0));
  for (const fs::path& made : {manager.RecentGamesPath() / "Thumbnails", manager.SavedHighlightsPath() / "Thumbnails"})
    EXPECT_TRUE(fs::is_directory(made)) << made;
}

TEST_F(RecordingStore, ExpiredRecentGamesTakeTheirThumbnailsWithThem) {
  // Six games are one more than the store keeps, and game0, written first, is the one to expire.
  for (int i = 0; i < 6; ++i) {
    Write(Recent("game" + std::to_string(i)));
    Later();
  }
  // The oldest game's thumbnail is written last: it must still go with its video.
  for (int i = 1; i < 6; ++i) Write(RecentThumbnail("game" + std::to_string(i)));
  Later();
  Write(RecentThumbnail("game0"));
  manager.DeleteExpiredRecentGames();
  EXPECT_FALSE(fs::exists(Recent("game0")));
  EXPECT_FALSE(fs::exists(RecentThumbnail("game0")));
  // The other five keep both files. Were thumbnails expired by their own age, game1's would go
  // instead of game0's, as it is now the oldest picture.
  for (int i = 1; i < 6; ++i) {
    EXPECT_TRUE(fs::exists(Recent("game" + std::to_string(i))));
    EXPECT_TRUE(fs::exists(RecentThumbnail("game" + std::to_string(i))));
  }
}

TEST_F(RecordingStore, SavingCopiesOnceAndCountsOnlyVideosAgainstTheLimit) {
  Write(Recent("sky-loop_05-03-25-14-07-09"), "video");
  Write(RecentThumbnail("sky-loop_05-03-25-14-07-09"), "picture");
  manager.SaveHighlight("sky-loop_05-03-25-14-07-09");
  // The second save of the same game must neither fail nor add a second entry to the list.
  manager.SaveHighlight("sky-loop_05-03-25-14-07-09");
  EXPECT_TRUE(fs::exists(Saved("sky-loop_05-03-25-14-07-09")));
  EXPECT_TRUE(fs::exists(SavedThumbnail("sky-loop_05-03-25-14-07-09")));
  ASSERT_EQ(manager.SavedHighlights().size(), 1u);
  // A saved highlight is recorded twice, in the stored list and as a file in the folder, and both
  // must know it.
  EXPECT_TRUE(manager.IsHighlightSavedInPersistentObject("sky-loop_05-03-25-14-07-09"));
  EXPECT_TRUE(manager.IsHighlightSavedInDirectory("sky-loop_05-03-25-14-07-09"));
  // A name that leaves the folder is not taken.
  manager.SaveHighlight("../sky-loop_05-03-25-14-07-09");
  EXPECT_EQ(manager.SavedHighlights().size(), 1u);

  // With the highlight saved above, these 49 files make 50 videos. They are written past the
  // manager, so the limit must count files, since the list holds one entry.
  for (int i = 1; i < 50; ++i) Write(Saved("more" + std::to_string(i)));
  Write(manager.SavedHighlightsPath() / "notes.txt");
  EXPECT_FALSE(manager.CanSaveHighlight());
  // This leaves 49 videos and the text file. Counting the text file would still give 50 and refuse
  // the save.
  fs::remove(Saved("more1"));
  EXPECT_TRUE(manager.CanSaveHighlight());
}

TEST_F(RecordingStore, RenamingCleansTheNameAndRefusesOneTaken) {
  Write(Recent("narrows_01-02-25-10-00-00"));
  Write(RecentThumbnail("narrows_01-02-25-10-00-00"));
  manager.SaveHighlight("narrows_01-02-25-10-00-00");
  std::string cleaned;
  // The cleaned name comes back through the last argument. Unlike a track name it keeps its space
  // and capitals and loses only the exclamation mark.
  ASSERT_TRUE(manager.TryRenameSavedHighlight("narrows_01-02-25-10-00-00", "Best Lap!", cleaned));
  EXPECT_EQ(cleaned, "Best Lap");
  EXPECT_TRUE(fs::exists(Saved("Best Lap")));
  EXPECT_TRUE(fs::exists(SavedThumbnail("Best Lap")));
  EXPECT_EQ(manager.SavedHighlights()[0].SavedHighlightFileNameWithoutExtension(), "Best Lap");
  Write(Saved("Other"));
  // The check for a taken name comes after the cleaning: "Other?" becomes "Other", which exists.
  // "!!!" leaves nothing and is refused too. The file keeps its old name both times, as the next
  // rename starts from "Best Lap".
  EXPECT_FALSE(manager.TryRenameSavedHighlight("Best Lap", "Other?", cleaned));
  EXPECT_FALSE(manager.TryRenameSavedHighlight("Best Lap", "!!!", cleaned));
  // A name that would climb out of the folder keeps only its letters.
  ASSERT_TRUE(manager.TryRenameSavedHighlight("Best Lap", "../../x", cleaned));
  EXPECT_EQ(cleaned, "x");
  EXPECT_TRUE(fs::exists(Saved("x")));

  // Deletion takes the current saved name, but the entry also holds the recent game's name, which
  // two renames left alone. The last check asks by that name.
  manager.DeleteSavedHighlight("x");
  EXPECT_FALSE(fs::exists(Saved("x")));
  EXPECT_TRUE(manager.SavedHighlights().empty());
  EXPECT_FALSE(manager.IsHighlightSavedInPersistentObject("narrows_01-02-25-10-00-00"));
}

TEST(SavedHighlightWrapper, WritesTheStoredFormAndReadsBadTextAsEmpty) {
  RecordingManager::SavedHighlightWrapper wrapper({{"a_1", "a_1"}, {"b_2", "Best"}});
  // The text is compared exactly, since lists already stored are read back by these keys. The
  // first of each pair is the recent game's name, the second the saved one, which differ after a
  // rename.
  EXPECT_EQ(wrapper.ToJson(),
            R"({"_savedHighlights":[{"_recentGameFileNameWithoutExtension":"a_1","_savedHighlightFileNameWithoutExtension":"a_1"},)"
            R"({"_recentGameFileNameWithoutExtension":"b_2","_savedHighlightFileNameWithoutExtension":"Best"}]})");
  EXPECT_EQ(RecordingManager::SavedHighlightWrapper::FromJson(wrapper.ToJson()), wrapper.SavedHighlights());
  // Empty text, text that is no JSON, a missing key, a value of the wrong type and an array at the
  // top each give an empty list, and none of them throws.
  for (const char* bad : {"", "not json", "{}", R"({"_savedHighlights":3})", "[1,2]"})
    EXPECT_TRUE(RecordingManager::SavedHighlightWrapper::FromJson(bad).empty()) << bad;
}

}  // namespace
