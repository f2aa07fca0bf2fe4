// The recordings browser over the recorder's files: recent games fill the tiles newest first,
// saved highlights get rows that follow their files, the timeline reads minutes and seconds,
// and a tile's date says how old its video is.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "game/core/GameCoreFixture.hpp"
#include "game/recording/RecordingManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/recording/ui/HighlightDisplay.hpp"
#include "game/recording/ui/HighlightsPopup.hpp"
#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "game/recording/ui/RaceRecordingEntry.hpp"
#include "game/recording/ui/RaceRecordingThumbnail.hpp"
#include "game/recording/ui/RaceRecordingSaveButton.hpp"
#include "game/recording/ui/RaceRecordingTimelineSlider.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/pictures/PictureTexture.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/video/VideoPlayer.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderRegistry.hpp"
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"

namespace {

using SKV::Managers::RecordingManager;
using SKV::UI::RaceRecordingBrowser;
using SKV::UI::RaceRecordingEntry;
using SKV::UI::RaceRecordingThumbnail;

TEST(RecordingTiles, SayHowOldTheirVideoIs) {
  // Only the date is filled in, because only the oldest case prints it.
  std::tm created{};
  created.tm_year = 125;
  created.tm_mon = 2;
  created.tm_mday = 5;
  struct Case {
    double age;
    const char* text;
  };
  // The age is in seconds: 300 make 5 minutes and 10800 make 3 hours. At two days the text turns
  // into the creation date, day before month and without padding. The size tags draw the unit
  // letter smaller than its number.
  for (const Case c : {Case{30.0, "Just now"}, Case{300.0, "5<size=75%>M</size> Ago"},
                       Case{3 * 3600.0, "3<size=75%>H</size> Ago"}, Case{2 * 86400.0, "5/3/25"}})
    EXPECT_EQ(RaceRecordingThumbnail::AgeText(c.age, created), c.text) << c.age;
  // This undoes the recent game's base name for display: the part from the underscore on is cut
  // and hyphens become spaces. Capitals lost in the file name stay lost. A renamed highlight has
  // no such time part and shows as it is.
  EXPECT_EQ(RaceRecordingEntry::FormatRecentHighlightName("sky-loop_05-03-25-14-07-09"), "sky loop");
  EXPECT_EQ(RaceRecordingEntry::FormatRecentHighlightName("Best Lap"), "Best Lap");
}

// A tile's thumbnail is the picture its file holds; a file that is no picture gives the blank
// texture it would have decoded into, and says so.
TEST(RecordingTiles, ReadTheirThumbnailsPictures) {
  TempFolder folder;
  // Only row 1 of the two is drawn, so a picture flipped on its way through the file would show.
  // The three colour channels differ, so swapped channels would show too.
  Platform::RenderTexture frame(4, 2);
  ASSERT_TRUE(frame.Create());
  for (int x = 0; x < 4; ++x) frame.SetPixel(x, 1, Platform::Color(0.0f, 0.5f, 1.0f, 1.0f));
  const std::vector<std::uint8_t> png = SKV::UI::HighlightDisplay::GetThumbnailFromTexture(frame);
  const std::string good = (folder / "good.png").string(), bad = (folder / "bad.png").string();
  std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The text begins as a PNG file does, so the file is found and taken for a picture, and it is
  // the decoding that fails.
  std::ofstream(bad) << "\x89PNG but no more";
  const auto read = RaceRecordingThumbnail::LoadImage(good);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width(), 4);
  ASSERT_EQ(read->height(), 2);
  // Rows count from the bottom, so y = 1 is the top one. Half green is 127.5 out of 255, hence the
  // tolerance of 1.
  EXPECT_NEAR(read->GetPixel32(2, 1).b, 255, 1) << "the top row as drawn";
  EXPECT_NEAR(read->GetPixel32(2, 1).g, 128, 1);
  EXPECT_EQ(read->GetPixel32(2, 0).b, 0) << "the bottom row, never drawn, black and opaque";
  EXPECT_EQ(read->GetPixel32(2, 0).a, 255);
  std::vector<std::string> lines;
  // The handler holds a reference to the local list of lines. It is removed right after the load,
  // before the ASSERT lines, which can leave the function early and would leave the handler with a
  // dead reference.
  const auto logged = Platform::Console::Written().Add([&](const Platform::ConsoleEntry& entry) { lines.push_back(entry.message); });
  const auto blank = RaceRecordingThumbnail::LoadImage(bad);
  Platform::Console::Written().Remove(logged);
  ASSERT_TRUE(blank);
  // The blank texture is recognised by its width of 1 and by its pixels not being readable.
  EXPECT_EQ(blank->width(), 1);
  EXPECT_FALSE(blank->isReadable());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[Thumbnail] Failed to decode the image at " + bad);
  // A missing file gives no texture at all, unlike one that cannot be decoded, so a caller has to
  // check for null.
  EXPECT_FALSE(RaceRecordingThumbnail::LoadImage((folder / "none.png").string()));
}

class RecordingsBrowser : public GameCoreTests::GameCoreFixture {
 protected:
  RecordingsBrowser() {
    // The recording manager must be registered before Boot, so that the game can build it with its
    // other systems and Get finds it below.
    SKV::Managers::GameSystemFactory::Register(RecordingManager::kClassName, [] { return std::make_unique<RecordingManager>(); });
    Boot();
    SignIn("player");
    recording = SKV::GameManager::Get<RecordingManager>();
    // The popup's template has to be registered before Find looks it up, since the result is
    // dereferenced at once.
    SKV::UI::RegisterHighlightsPopup();
    Platform::GameObject* popup = Platform::Object::Instantiate(*SKV::UI::UITemplates::Find("HighlightsPopup"));
    browser = popup->GetComponent<SKV::UI::HighlightsPopup>()->_recordingBrowser.Get();
    Tick();
  }
  // The registration belongs to the factory, not to this fixture, and would otherwise carry over
  // into tests that run later.
  ~RecordingsBrowser() override { SKV::Managers::GameSystemFactory::Unregister(RecordingManager::kClassName); }

  // Recent games written in turn, so their creation times come in turn.
  void RecentGames(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // These files hold plain text and cannot be played. They serve for names, order and counts;
      // tests that play a video use WriteRecentGame instead.
      std::ofstream(recording->RecentGamesPath() / (std::string(name) + ".mp4")) << "video";
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
  }
  void Load() {
    // The limit of 60 frames lets a load that never ends show up as failed checks instead of
    // hanging the run.
    for (int frame = 0; frame < 60 && browser->IsLoading(); ++frame) Tick();
  }

  // As a member it is set up before the constructor's body runs, so the data folder already points
  // to the temporary one when Boot creates the manager.
  Platform::DataFolderScope m_scope{m_folder.path()};
  RecordingManager* recording = nullptr;
  RaceRecordingBrowser* browser = nullptr;
};

TEST_F(RecordingsBrowser, FillsTilesNewestFirstAndKeepsARowPerSavedHighlight) {
  // Fatal assertions cannot be used in a constructor, so what the fixture found is checked here
  // before it is used.
  ASSERT_NE(recording, nullptr);
  ASSERT_NE(browser, nullptr);
  RecentGames({"oval_01-01-25-10-00-00", "circuit_01-01-25-11-00-00"});
  browser->SetVisible(true);
  Load();
  // The number of tiles is fixed, whatever the number of games: two are filled here and the rest
  // stay covered.
  ASSERT_EQ(browser->_recentGameThumbnails.size(), 5u);
  EXPECT_EQ(browser->FilledRecentGameTiles(), 2) << "three tiles keep their covers";
  EXPECT_EQ(browser->_recentGameThumbnails[0]->VideoName(), "circuit_01-01-25-11-00-00");
  EXPECT_EQ(browser->_recentGameThumbnails[1]->VideoName(), "oval_01-01-25-10-00-00");
  EXPECT_TRUE(browser->SavedEntries().empty());

  // 125 seconds are 2 minutes and 5 seconds, and both texts are padded to two digits.
  browser->TimelineTimerUpdate(true, 125);
  EXPECT_EQ(browser->_minutesText->text(), "02");
  EXPECT_EQ(browser->_secondsText->text(), "05");

  recording->SaveHighlight("oval_01-01-25-10-00-00");
  // A load runs over several frames. Starting it returns true, and a second start returns false
  // until the first is done, so Load has to come before the rows are read.
  ASSERT_TRUE(browser->RunLoadRoutine("LoadSavedHighlightsRoutine"));
  EXPECT_FALSE(browser->RunLoadRoutine("LoadSavedHighlightsRoutine")) << "one load at a time";
  Load();
  ASSERT_EQ(browser->SavedEntries().size(), 1u);
  RaceRecordingEntry* row = browser->SavedEntries()[0].Get();
  // The row shows the name without its time part, while RecordingName below gives the name of the
  // file.
  EXPECT_EQ(row->ShownName(), "oval");
  EXPECT_EQ(browser->_saveLimitText->text(), "1/50");
  // The rename goes through to the file on disk, with the same cleaning the manager applies. The
  // stored entry can still be found by the recent game's name.
  row->RenameFiles("Best Lap!");
  EXPECT_EQ(row->RecordingName(), "Best Lap");
  EXPECT_TRUE(std::filesystem::is_regular_file(recording->SavedHighlightsPath() / "Best Lap.mp4"));
  EXPECT_TRUE(recording->IsHighlightSavedInPersistentObject("oval_01-01-25-10-00-00"));

  // The file is deleted without the browser's help, so the row stays until the next load compares
  // the rows with the folder.
  recording->DeleteSavedHighlight("Best Lap");
  ASSERT_TRUE(browser->RunLoadRoutine("LoadSavedHighlightsRoutine"));
  Load();
  EXPECT_TRUE(browser->SavedEntries().empty()) << "its file is gone";
  EXPECT_EQ(browser->_saveLimitText->text(), "0/50");
}

// A grey clip of a second (or `frames` tenths) at 320 x 180, as the recorder writes its recent games.
bool WriteRecentGame(const std::filesystem::path& path, int frames = 10) {
  void* encoder = Tessarine_AndroidEncoder_Initialise(320, 180, 10, 48000);
  if (!encoder || !Tessarine_AndroidEncoder_Begin(encoder, path.string().c_str())) return false;
  // The bytes are all 128, which is 128 / 255 or about 0.5 in each channel. The tests that look at
  // a pixel expect this grey, with some room for what the encoding changes.
  std::vector<std::uint8_t> bgra(320 * 180 * 4, 128), frame(bgra.size());
  Tessarine::ScreenRecorder::Native::CaptureBlit blit;
  blit.Blit(bgra.data(), 320, 180, 320 * 4, frame.data(), 320, 180, 1, false);
  // Each frame carries its own time, a tenth of a second after the one before: 10 frames give a
  // clip of one second, 40 give four.
  for (int f = 0; f < frames; ++f)
    Tessarine_AndroidEncoder_SubmitFrame(encoder, frame.data(), static_cast<int>(frame.size()), f / 10.0);
  // It starts at -1, so an ending that was never reported is not mistaken for a result.
  int finished = -1;
  // The callback is a plain function pointer, so the lambda captures nothing and gets the address
  // of the local through the second argument. It has to be called before this function returns,
  // while that local still exists.
  Tessarine_AndroidEncoder_End(encoder, [](int ok, void* done) { *static_cast<int*>(done) = ok; }, &finished);
  Tessarine_AndroidEncoder_Release(encoder);
  return finished == 1;
}

// The results screen's panel: it finds the race's recent game once it is written, sizes
// itself to the video's aspect, keeps its first frame as the thumbnail, and saves the
// highlight once, when the results are left.
TEST_F(RecordingsBrowser, TheResultsPanelPlaysTheRecentGameAndSavesItWhenTheResultsAreLeft) {
  using namespace SKV::UI::TemplateParts;
  // Tests that play a real clip register these plugins first.
  Tessarine::ScreenRecorder::ScreenRecorderRegistry::RegisterPlugins();
  // The panel is put together by hand, with only the parts this test needs. They are all wired
  // before Show, which starts the search for a video.
  Platform::GameObject& object = Child(Platform::GameObject::Create("Results"), "HighlightDisplay");
  auto& display = object.AddComponent<SKV::UI::HighlightDisplay>();
  display.m_canvasGroup = &object.AddComponent<Platform::UI::CanvasGroup>();
  Platform::GameObject& panel = Child(object, "Panel", {350.0f, 197.0f});
  display.m_containerRectTransform = Platform::UI::RectTransform::Of(panel);
  Platform::GameObject& video = Child(panel, "Video");
  video.AddComponent<Platform::UI::RawImage>();
  display.m_videoPlayer = &video.AddComponent<Platform::VideoPlayer>();
  display.m_saveButtonAnimation = &AddButton(panel, "Save").gameObject().AddComponent<SKV::ButtonAnimation>();
  display.m_saveIcon = &AddImage(panel, "Icon");
  display.Show();
  Tick(3);
  // The panel is shown before there is a video, as the file may be finished only after the results
  // appear. It has to keep looking and not give up.
  EXPECT_FALSE(display.VideoIsReady()) << "nothing written yet";

  const std::string name = "oval_01-01-25-10-00-00";
  ASSERT_TRUE(WriteRecentGame(recording->RecentGamesPath() / (name + ".mp4")));
  // The name is announced after the file is complete, so the panel never opens a video that is
  // still being written.
  recording->SetMostRecentHighlightFileName(name);
  // Waits for a length above zero, the sign that the video has been opened, for at most 30 frames.
  for (int frame = 0; frame < 30 && display.VideoLength() <= 0.0; ++frame) Tick();
  ASSERT_TRUE(display.VideoIsReady());
  EXPECT_EQ(display.VideoName(), name);
  EXPECT_NEAR(display.VideoLength(), 1.0, 0.05);
  Tick(3);
  const Platform::Vector2 size = display.m_containerRectTransform->sizeDelta();
  // The width stays and the height follows the video: 350 * 180 / 320 = 196.875. The panel started
  // at 197, so the check would fail if nothing were resized.
  EXPECT_FLOAT_EQ(size.x, 350.0f);
  EXPECT_FLOAT_EQ(size.y, 196.875f);
  EXPECT_TRUE(std::filesystem::is_regular_file(recording->RecentGamesPath() / recording->Config().ThumbnailFolder /
                                               (name + ".png")));
  // The picture beside the player shows the video's frame, not a placeholder.
  const auto* picture = video.GetComponent<Platform::UI::RawImage>();
  ASSERT_TRUE(picture->texture());
  // The picture and the player must share one texture, as the player draws its frames there.
  EXPECT_EQ(picture->texture(), display.m_videoPlayer->targetTexture());
  EXPECT_TRUE(Platform::HasPixels(picture->texture().get()));
  EXPECT_NEAR(display.m_videoPlayer->targetTexture()->GetPixel(160, 90).g, 0.5f, 0.05f) << "the clip's grey";

  // Save only marks the highlight. Saved() is true from now on, though nothing has been copied,
  // and the second call must change nothing.
  display.Save();
  display.Save();
  EXPECT_TRUE(display.Saved());
  EXPECT_FALSE(recording->IsHighlightSavedInDirectory(name)) << "only once the results are left";
  // This is the change into the results. Only the change out of them, below, copies the file.
  display.OnStateChanged(SKV::EGameplayState::Play, SKV::EGameplayState::LevelComplete);
  EXPECT_FALSE(recording->IsHighlightSavedInDirectory(name));
  display.OnStateChanged(SKV::EGameplayState::LevelComplete, SKV::EMenusState::Hub);
  EXPECT_TRUE(recording->IsHighlightSavedInDirectory(name));
  ASSERT_EQ(recording->SavedHighlights().size(), 1u) << "saved once";
}

// The player's timeline follows the video; held, it pauses the video, shows the dragged time
// and seeks at once and then at most every half second; let go, it seeks to where it stands
// and the video plays on.
TEST_F(RecordingsBrowser, TheTimelineFollowsTheVideoAndSeeksAtMostEveryHalfSecondWhileDragged) {
  Tessarine::ScreenRecorder::ScreenRecorderRegistry::RegisterPlugins();
  const std::string name = "oval_01-01-25-10-00-00";
  // 40 frames make four seconds, so a quarter of the timeline is one second in the checks below.
  ASSERT_TRUE(WriteRecentGame(recording->RecentGamesPath() / (name + ".mp4"), 40));
  browser->SetVisible(true);
  Load();
  SKV::UI::RaceRecordingTimelineSlider* timeline = browser->_raceRecordingTimelineSlider.Get();
  ASSERT_NE(timeline, nullptr);
  // The video opens over several frames. The timeline stays locked until then, since without a
  // length there is nothing to seek in.
  browser->PlayVideo(name, recording->RecentGamesPath().string(), browser->_recentGameThumbnails[0].Get(), true);
  EXPECT_FALSE(timeline->interactable()) << "not while the video loads";
  for (int frame = 0; frame < 120 && !browser->HasLoadedVideo(); ++frame) Tick();
  ASSERT_TRUE(browser->HasLoadedVideo());
  EXPECT_TRUE(timeline->interactable());
  Platform::VideoPlayer* player = browser->_videoPlayer.Get();
  ASSERT_NEAR(player->length(), 4.0, 0.15);
  Tick(45);
  // The slider's value is the played share of the video: 0.1 is 0.4 seconds here, and the
  // tolerance of 0.03 is 0.12 seconds.
  EXPECT_GT(timeline->value(), 0.1f);
  EXPECT_NEAR(timeline->value(), player->time() / player->length(), 0.03);

  Platform::UI::PointerEventData finger;
  timeline->OnPointerDown(finger);
  EXPECT_TRUE(timeline->IsDragged());
  EXPECT_FALSE(player->isPlaying()) << "held: paused";
  // Moves the handle without telling any listeners, so the browser has to pick up the new value
  // itself in its next frame.
  timeline->SetValueWithoutNotify(0.5f);
  Tick();
  // Half of four seconds is 2. No seek came before this one, so it does not have to wait.
  EXPECT_NEAR(player->time(), 2.0, 0.15) << "the first seek at once";
  EXPECT_EQ(browser->_secondsText->text(), "02");
  timeline->SetValueWithoutNotify(0.75f);
  // Three quarters stand for second 3. These 10 frames end within the half second, so the text
  // moves on while the video stays at 2.
  Tick(10);
  EXPECT_NEAR(player->time(), 2.0, 0.15) << "no seek within half a second of the last";
  EXPECT_EQ(browser->_secondsText->text(), "03") << "the dragged time shows at once";
  // With 25 more frames the half second has passed, and the seek that was held back goes to the
  // handle's latest place.
  Tick(25);
  EXPECT_NEAR(player->time(), 3.0, 0.15);

  timeline->SetValueWithoutNotify(0.25f);
  // No frame runs between letting go and the checks, so OnPointerUp must do the last seek and
  // resume the video itself, even if the half second is not over.
  timeline->OnPointerUp(finger);
  EXPECT_FALSE(timeline->IsDragged());
  EXPECT_NEAR(player->time(), 1.0, 0.15) << "let go: seeks to where it stands";
  EXPECT_TRUE(player->isPlaying()) << "and plays on";
}

// While a recent game plays, its save button shows and pulses; once pressed the game is
// saved, and the button stops pulsing, shows its ticked icon and takes no more presses.
TEST_F(RecordingsBrowser, TheSaveButtonPulsesUntilThePlayedRecentGameIsSaved) {
  Tessarine::ScreenRecorder::ScreenRecorderRegistry::RegisterPlugins();
  const std::string name = "oval_01-01-25-10-00-00";
  ASSERT_TRUE(WriteRecentGame(recording->RecentGamesPath() / (name + ".mp4"), 30));
  browser->SetVisible(true);
  Load();
  SKV::UI::RaceRecordingSaveButton* save = browser->_raceRecordingSaveButton.Get();
  ASSERT_NE(save, nullptr);
  // The button belongs to a loaded video, so its whole object stays off until there is one.
  EXPECT_FALSE(save->gameObject().activeSelf()) << "no video yet";
  browser->PlayVideo(name, recording->RecentGamesPath().string(), browser->_recentGameThumbnails[0].Get(), true);
  for (int frame = 0; frame < 120 && !browser->HasLoadedVideo(); ++frame) Tick();
  ASSERT_TRUE(browser->HasLoadedVideo());
  // The button is brought up to date in the frame after the video has loaded.
  Tick();
  ASSERT_TRUE(save->gameObject().activeSelf());
  SKV::ButtonAnimation* button = save->m_buttonAnimation.Get();
  ASSERT_TRUE(button && button->gameObject().activeSelf());
  EXPECT_TRUE(save->IsPulsing());
  // Both start values lie outside the range expected of the pulse, so the first frame replaces
  // them. The 150 frames are there to take in both the smallest and the largest size.
  float smallest = 10.0f, largest = 0.0f;
  for (int frame = 0; frame < 150; ++frame) {
    Tick();
    smallest = std::min(smallest, button->transform().localScale().x);
    largest = std::max(largest, button->transform().localScale().x);
  }
  // The pulse has to swing to both sides of the normal size of 1, by more than 0.15 each way.
  EXPECT_LT(smallest, 0.85f);
  EXPECT_GT(largest, 1.15f);
  EXPECT_EQ(save->m_buttonImage->sprite(), save->m_iconSprite);
  EXPECT_TRUE(button->button()->interactable());

  // Here the game is saved as soon as the button is pressed, unlike on the results panel, which
  // waits until the results are left.
  button->button()->onClick().Invoke();
  EXPECT_TRUE(recording->IsHighlightSavedInPersistentObject(name));
  EXPECT_FALSE(save->IsPulsing());
  // The button may be caught at any size when the pulse stops, so it gets time to return to 1
  // before its size is checked.
  Tick(120);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 0.01f) << "back to its size";
  EXPECT_EQ(save->m_buttonImage->sprite(), save->m_tickedIconSprite);
  EXPECT_FALSE(button->button()->interactable());
}

// The browser shows and hides with its animation; a tile plays its video behind a spinner,
// then shows it with its buttons: the picture beside the player is the video's, the tile gets
// its thumbnail, the play button shows (with the pause icon) while the player paused, share
// shares the file, back closes the playback and close the popup.
TEST_F(RecordingsBrowser, ShowsWithItsAnimationAndPlaysAVideoWithItsButtons) {
  Tessarine::ScreenRecorder::ScreenRecorderRegistry::RegisterPlugins();
  const std::string name = "oval_01-01-25-10-00-00";
  ASSERT_TRUE(WriteRecentGame(recording->RecentGamesPath() / (name + ".mp4"), 30));
  Platform::UI::CanvasGroup& group = *browser->_canvasGroup.Get();
  Platform::Transform& panel = browser->_browserRectTransform->transform();
  Platform::UI::CanvasGroup& playerGroup = *browser->_videoPlayerCanvasGroup.Get();
  // The popup exists but is hidden from the start, by transparency and by a scale of zero.
  EXPECT_EQ(group.alpha(), 0.0f);
  EXPECT_EQ(panel.localScale(), Platform::Vector3::zero);
  browser->SetVisible(true);
  // After 5 frames the animation must be under way but not done; after 25 it must have reached its
  // end values exactly.
  Tick(5);
  EXPECT_GT(group.alpha(), 0.0f);
  EXPECT_LT(group.alpha(), 1.0f) << "on its way in";
  Tick(20);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_EQ(panel.localScale(), Platform::Vector3::one);
  // Touches and scrolling come on with the browser and go off again when it hides, as the last
  // checks of this test show.
  EXPECT_TRUE(group.blocksRaycasts() && group.interactable());
  EXPECT_TRUE(browser->_scrollRect->enabled());
  EXPECT_FLOAT_EQ(playerGroup.alpha(), 1.0f) << "the player follows the browser";
  EXPECT_EQ(playerGroup.transform().localScale(), Platform::Vector3::one);
  Load();

  RaceRecordingThumbnail& tile = *browser->_recentGameThumbnails[0].Get();
  // Pressing the tile starts playback the way a player would. No frame runs before the next
  // checks, so the spinner must show and the buttons must hide at once.
  tile.m_button->Clicked();
  Platform::VideoPlayer& player = *browser->_videoPlayer.Get();
  EXPECT_TRUE(browser->_loadingImage->activeSelf());
  EXPECT_FALSE(browser->_shareButton->gameObject().activeSelf());
  EXPECT_FALSE(browser->_playButton->gameObject().activeSelf());
  for (int frame = 0; frame < 120 && !browser->HasLoadedVideo(); ++frame) Tick();
  ASSERT_TRUE(browser->HasLoadedVideo());
  EXPECT_FALSE(browser->_loadingImage->activeSelf());
  EXPECT_TRUE(browser->_shareButton->gameObject().activeSelf());
  EXPECT_TRUE(browser->_playButton->gameObject().activeSelf());
  const auto* picture = player.gameObject().GetComponent<Platform::UI::RawImage>();
  ASSERT_EQ(picture->texture(), player.targetTexture());
  EXPECT_EQ(player.targetTexture()->width(), 320) << "the texture takes the video's size";
  EXPECT_EQ(player.targetTexture()->height(), 180);
  EXPECT_TRUE(Platform::HasPixels(picture->texture().get()));
  EXPECT_NEAR(player.targetTexture()->GetPixel(160, 90).g, 0.5f, 0.05f);
  // The thumbnail is written and handed to the tile a frame after the video is ready.
  Tick();
  const auto thumbnail = recording->RecentGamesPath() / recording->Config().ThumbnailFolder / (name + ".png");
  EXPECT_TRUE(std::filesystem::is_regular_file(thumbnail)) << "written once the video showed its picture";
  const auto& sprite = tile.m_thumbnailImage->sprite();
  ASSERT_TRUE(sprite && sprite->texture());
  EXPECT_EQ(sprite->texture()->width(), 320) << "the tile shows the thumbnail it now has";
  // A readable texture 320 wide is the real thumbnail. The blank one for a failed picture is 1
  // wide and not readable.
  EXPECT_TRUE(sprite->texture()->isReadable());

  Platform::UI::CanvasGroup& play = *browser->_playButtonCanvasGroup.Get();
  // The button's object stays active while the video plays. Only its group fades out, so it can
  // still be pressed to pause.
  Tick(20);
  EXPECT_LT(play.alpha(), 0.01f) << "hidden while the video plays";
  EXPECT_EQ(browser->_playButtonImage->sprite(), browser->_playSprite);
  browser->_playButton->Clicked();
  EXPECT_TRUE(browser->HasUserPausedVideo());
  EXPECT_FALSE(player.isPlaying());
  // Three frames catch the fade halfway, which proves that the button does not simply appear. The
  // next 30 let it finish.
  Tick(3);
  EXPECT_GT(play.alpha(), 0.2f);
  EXPECT_LT(play.alpha(), 0.9f) << "fading in";
  Tick(30);
  EXPECT_GT(play.alpha(), 0.99f);
  EXPECT_EQ(browser->_playButtonImage->sprite(), browser->_pauseSprite);
  // The same button resumes the video, and it fades out again.
  browser->_playButton->Clicked();
  EXPECT_TRUE(player.isPlaying());
  Tick(30);
  EXPECT_LT(play.alpha(), 0.01f);

  std::vector<std::string> lines;
  // Listens only around the press. Other lines may be written as well, so the expected one is
  // searched for rather than taken by position.
  const auto logged = Platform::Console::Written().Add([&](const Platform::ConsoleEntry& entry) { lines.push_back(entry.message); });
  browser->_shareButton->Clicked();
  Platform::Console::Written().Remove(logged);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[HighlightDisplay] Share Video: " + browser->VideoPath()), lines.end());
  // Back ends the playback and forgets the loaded video, but the browser stays open. It takes the
  // close button to ask for the popup to be closed.
  browser->_backButton->Clicked();
  EXPECT_FALSE(player.gameObject().activeSelf());
  EXPECT_FALSE(browser->HasLoadedVideo());
  browser->_closeButton->Clicked();
  EXPECT_EQ(ui->currentPopupsClosed, 1);

  // The close button has only been counted by the fixture's ui, so the browser is hidden here by
  // its own call, the reverse of the animation above.
  browser->SetVisible(false);
  Tick(25);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_EQ(panel.localScale(), Platform::Vector3::zero);
  EXPECT_FALSE(group.blocksRaycasts() || group.interactable());
  EXPECT_FALSE(browser->_scrollRect->enabled());
}

// The saved rows follow the folder newest first, a known row moving behind those placed
// before it; the empty row shows only while no row does.
TEST_F(RecordingsBrowser, SavedRowsFollowTheFolderNewestFirst) {
  // Reads the rows from the list's children in their order on screen, passing over children that
  // are no entry. SavedEntries is not used for this, as its order need not be the one shown.
  const auto rowOrder = [&] {
    std::vector<std::string> names;
    Platform::Transform& list = browser->_savedRecordingsLayoutGroup->transform();
    for (int i = 0; i < list.childCount(); ++i)
      if (const auto* row = list.GetChild(i).gameObject().GetComponent<RaceRecordingEntry>()) names.push_back(row->RecordingName());
    return names;
  };
  browser->SetVisible(true);
  Load();
  EXPECT_TRUE(browser->_emptyEntryObject->activeSelf());
  // The recent games are written in the same order as they are saved below, with a pause before
  // the second save, because the rows are sorted by the times of the saved files.
  RecentGames({"oval_01-01-25-10-00-00", "circuit_01-01-25-11-00-00"});
  recording->SaveHighlight("oval_01-01-25-10-00-00");
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  recording->SaveHighlight("circuit_01-01-25-11-00-00");
  ASSERT_TRUE(browser->RunLoadRoutine("LoadSavedHighlightsRoutine"));
  Load();
  EXPECT_EQ(rowOrder(), (std::vector<std::string>{"circuit_01-01-25-11-00-00", "oval_01-01-25-10-00-00"}));
  EXPECT_FALSE(browser->_emptyEntryObject->activeSelf());

  // The older one is written again: it is the newest now, and its row goes first.
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  // Appending changes when the file was last written but not its name. The order therefore has to
  // follow the last write, and the load has to find the row it already has.
  std::ofstream(recording->SavedHighlightsPath() / "oval_01-01-25-10-00-00.mp4", std::ios::app) << "more";
  ASSERT_TRUE(browser->RunLoadRoutine("LoadSavedHighlightsRoutine"));
  Load();
  EXPECT_EQ(rowOrder(), (std::vector<std::string>{"oval_01-01-25-10-00-00", "circuit_01-01-25-11-00-00"}));
  // Two rows for two files: the known rows were moved to their new places, and no duplicate was
  // added for the file that changed.
  EXPECT_EQ(browser->SavedEntries().size(), 2u) << "the rows are kept, not made again";
}

}  // namespace
