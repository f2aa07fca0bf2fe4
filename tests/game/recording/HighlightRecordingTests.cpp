// The highlight recorder through a race: clips follow one another while the race is played,
// no more than the maximum, the merge at placement waits for the last clip's encoding, and in
// single-clip mode a race whose clips all score below -1 still keeps its best.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/player/SettingsManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/race/RaceTestSupport.hpp"
#include "game/recording/RecordingManager.hpp"
#include "game/recording/ships/RecorderQuickstart.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/vendors/screenrecorder/RecordingTimer.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"

namespace {

namespace SR = Tessarine::ScreenRecorder;
using SKV::Managers::RecordingManager;

// What the fake recorder library did, shared by its pieces.
struct Studio {
  std::vector<std::string> started;                    // clip paths, in order
  std::vector<std::function<void()>> encoding;         // clips stopped whose end is not told yet
  std::vector<std::vector<std::string>> merges;        // inputs of each merge asked for
  std::function<void(bool)> mergeAnswer;
  bool holdEnds = false;
  bool refuseStart = false;
  std::vector<std::string> failing;  // clips whose encoding fails (a full disk)
  int disposed = 0;
};
Studio* s_studio = nullptr;

class FakeRecorder final : public SR::IRenderPipelineRecorder {
 public:
  SR::RecordingTimer& Timer() override { return m_timer; }
  bool IsRecording() const override { return m_recording; }
  std::string Name() const override { return "fake"; }
  bool Initialise(Platform::Camera*, Platform::AudioListener*, const SR::RecorderConfig&,
                  std::shared_ptr<SR::IVideoEncoder>) override {
    return true;
  }
  bool StartRecording(RecordingEnded ended, const std::string& path) override {
    if (s_studio->refuseStart) return false;
    m_recording = true;
    m_ended = std::move(ended);
    m_path = path;
    m_timer.Start();
    s_studio->started.push_back(path);
    return true;
  }
  void StopRecording() override {
    if (!m_recording) return;
    m_recording = false;
    m_timer.Stop();
    // A failed clip leaves what it wrote: the merge must not take it for a film.
    const bool fails = std::find(s_studio->failing.begin(), s_studio->failing.end(), m_path) != s_studio->failing.end();
    std::ofstream(m_path) << (fails ? "half a clip" : "clip");
    SR::RecorderResult result{};
    result.Success = !fails;
    result.OutputPath = m_path;
    auto tell = [ended = m_ended, result] { ended(result); };
    if (s_studio->holdEnds) s_studio->encoding.push_back(tell);
    else tell();
  }
  void Dispose() override { ++s_studio->disposed; }

 private:
  SR::RecordingTimer m_timer;
  bool m_recording = false;
  RecordingEnded m_ended;
  std::string m_path;
};

class FakeMerger final : public SR::IVideoMerger {
 public:
  std::string Name() const override { return "fake merger"; }
  void MergeVideos(const std::vector<std::string>& videos, const std::string&, SR::ResultCallback done) override {
    s_studio->merges.push_back(videos);
    s_studio->mergeAnswer = std::move(done);
  }
  void Dispose() override {}
};

struct FakeEncoderFactory final : SR::IVideoEncoderFactory {
  std::shared_ptr<SR::IVideoEncoder> CreateEncoder() override { return std::make_shared<NoEncoder>(); }
  std::shared_ptr<SR::IVideoMerger> CreateMerger() override { return std::make_shared<FakeMerger>(); }
  struct NoEncoder final : SR::IVideoEncoder {
    std::string Name() const override { return "none"; }
    Size RenderSize() const override { return {}; }
    bool Initialise(int&, int&, int, int) override { return true; }
    bool Begin(const std::string&) override { return true; }
    IFrame* TryAcquireFrame() override { return nullptr; }
    void SubmitFrame(IFrame*, double) override {}
    void SubmitAudioSamples(const std::int16_t*, int, int, int, double) override {}
    void End(SR::ResultCallback callback) override {
      if (callback) callback(true);
    }
    void Dispose() override {}
  };
};

struct FakeRecorderFactory final : SR::IRenderPipelineRecorderFactory {
  SR::IRenderPipelineRecorder::PipelineType PipelineType() const override {
    return SR::IRenderPipelineRecorder::PipelineType::PassPipeline;
  }
  std::unique_ptr<SR::IRenderPipelineRecorder> CreateRecorder() override { return std::make_unique<FakeRecorder>(); }
};

void RegisterRecordingManagers() {
  using SKV::Managers::GameSystemFactory;
  GameSystemFactory::Register("SKV.Managers.StateManager", [] { return std::make_unique<SKV::Managers::StateManager>(); });
  GameSystemFactory::Register("SKV.Managers.SettingsManager",
                              [] { return std::make_unique<SKV::Managers::SettingsManager>(); });
  GameSystemFactory::Register(RecordingManager::kClassName, [] { return std::make_unique<RecordingManager>(); });
}

SKV::GameManagerConfig ShortClips(bool combined) {
  SKV::GameManagerConfig config;
  config.RecordingConfig.UseCombinedClips = combined;
  config.RecordingConfig.CombinedClipsDuration = 0.5f;
  config.RecordingConfig.StandardClipDuraiton = 0.5f;
  config.RecordingConfig.StandardClipSpacing = 0.0f;
  config.RecordingConfig.MaximumHighlights = 3;
  return config;
}

class HighlightRecording : public RaceTests::RaceFixture {
 protected:
  explicit HighlightRecording(bool combined = true) : RaceFixture(&RegisterRecordingManagers, ShortClips(combined)) {
    s_studio = &studio;
    SR::ScreenRecorderManager::ClearForTests();
    SR::ScreenRecorderManager::RegisterVideoEncoderFactory(std::make_shared<FakeEncoderFactory>());
    SR::ScreenRecorderManager::RegisterPipelineRecorderFactory(std::make_shared<FakeRecorderFactory>());
    SR::ScreenRecorderManager::SetActivePipelineTypeForTests(SR::IRenderPipelineRecorder::PipelineType::PassPipeline);
    Platform::GameObject& eye = Platform::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Platform::Camera>();
    network->networked = true;
    RaceTests::RacerOptions options;
    options.player = true;
    options.start = false;
    player = MakeRacer("Player", Platform::Vector3::zero, 0.0f, options);
    states = SKV::GameManager::StateManager();
    recording = SKV::GameManager::Get<RecordingManager>();
    compiled = recording->RecentGameCompiled().Add([this](const RecordingManager::CompiledGame& game) { games.push_back(game); });
  }
  ~HighlightRecording() override {
    engine.reset();  // the recorder stops as the game root goes, while the studio still stands
    SR::ScreenRecorderManager::ClearForTests();
    SR::ScreenRecorderManager::SetActivePipelineTypeForTests(std::nullopt);
    s_studio = nullptr;
  }

  Studio studio;
  RaceTests::Racer player;
  SKV::Managers::StateManager* states = nullptr;
  RecordingManager* recording = nullptr;
  Platform::EventHandle compiled;
  std::vector<RecordingManager::CompiledGame> games;
};

TEST_F(HighlightRecording, AsManyClipsAsTheMaximumAndTheMergeWaitsForTheLastClipsEncoding) {
  ASSERT_NE(recording, nullptr);
  const std::vector<std::string> clips = {recording->GetHighlightOutputPath(0), recording->GetHighlightOutputPath(1),
                                          recording->GetHighlightOutputPath(2)};
  states->ChangeState(SKV::EGameplayState::Play);
  Tick(60 * 3);  // three clips of 0.5 s, then no more
  EXPECT_EQ(studio.started, clips);
  EXPECT_FALSE(recording->IsFilming());
  states->ChangeState(SKV::EGameplayState::Placement);
  Tick(2);
  ASSERT_EQ(studio.merges.size(), 1u);
  EXPECT_EQ(studio.merges[0], clips) << "in recording order";
  ASSERT_TRUE(studio.mergeAnswer);
  studio.mergeAnswer(true);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(recording->MostRecentHighlightFileName(), games[0].baseName);

  // The next race: its last clip is still encoding when placement comes.
  states->ChangeState(SKV::EGameplayState::Ready);
  Tick();
  studio.started.clear();
  states->ChangeState(SKV::EGameplayState::Play);
  Tick(45);  // the first clip ended, the second running
  ASSERT_EQ(studio.started.size(), 2u);
  ASSERT_TRUE(recording->IsFilming());
  studio.holdEnds = true;
  states->ChangeState(SKV::EGameplayState::Placement);
  Tick(30);  // the running clip has its length, then stops
  ASSERT_EQ(studio.encoding.size(), 1u) << "the last clip stopped at placement";
  EXPECT_EQ(studio.merges.size(), 1u) << "no merge while its last clip is still encoding";
  for (auto& tell : studio.encoding) tell();
  studio.encoding.clear();
  Tick();
  ASSERT_EQ(studio.merges.size(), 2u);
  EXPECT_EQ(studio.merges[1], (std::vector<std::string>{clips[0], clips[1]})) << "the last clip is in, in its place";
  studio.mergeAnswer(true);
  EXPECT_EQ(games.size(), 2u);
}

// A clip whose encoding failed (a full disk) stays out of the race's video, whether its end
// is told with the stop or frames later; the other clips still make the video.
TEST_F(HighlightRecording, AClipWhoseEncodingFailedIsLeftOutAndTheRestMerged) {
  const std::vector<std::string> clips = {recording->GetHighlightOutputPath(0), recording->GetHighlightOutputPath(1),
                                          recording->GetHighlightOutputPath(2)};
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "told later" : "told with the stop");
    studio.holdEnds = held;
    studio.failing = {clips[1]};
    studio.merges.clear();
    states->ChangeState(SKV::EGameplayState::Ready);
    Tick();
    states->ChangeState(SKV::EGameplayState::Play);
    for (int frame = 0; frame < 60 * 3; ++frame) {
      Tick();
      for (auto& tell : std::exchange(studio.encoding, {})) tell();
    }
    states->ChangeState(SKV::EGameplayState::Placement);
    Tick(2);
    ASSERT_EQ(studio.merges.size(), 1u);
    EXPECT_EQ(studio.merges[0], (std::vector<std::string>{clips[0], clips[2]}));
    studio.mergeAnswer(true);
  }
  EXPECT_EQ(games.size(), 2u);
}

// Without the codec module no recorder can be made: the library says why once, the recorder
// says it gives up, and no later frame tries again.
TEST_F(HighlightRecording, ARecorderThatCannotBeMadeIsTriedOnceThenQuiet) {
  SR::ScreenRecorderManager::ClearForTests();
  SR::ScreenRecorderManager::RegisterPipelineRecorderFactory(std::make_shared<FakeRecorderFactory>());
  std::vector<std::string> errors;
  const auto logged = Platform::Console::Written().Add([&](const Platform::ConsoleEntry& entry) {
    if (entry.type != Platform::LogType::Log) errors.push_back(entry.message);
  });
  states->ChangeState(SKV::EGameplayState::Play);
  Tick();
  const std::size_t once = errors.size();
  EXPECT_GE(once, 2u) << "the library's reason and the recorder's";
  EXPECT_TRUE(recording->RecorderUnavailable());
  Tick(120);
  states->ChangeState(SKV::EGameplayState::Placement);
  Tick(10);
  Platform::Console::Written().Remove(logged);
  EXPECT_EQ(errors.size(), once) << "nothing more once it gave up";
  EXPECT_FALSE(recording->HasRecorder());
  EXPECT_TRUE(studio.started.empty());
}

class SingleClipRecording : public HighlightRecording {
 protected:
  SingleClipRecording() : HighlightRecording(false) {}
};

// Every clip scores far below -1 (a wall hit every frame it films); the best of each race is
// kept even after a race whose best was kept, since a race starts from nothing, not from -1.
TEST_F(SingleClipRecording, EachRaceKeepsItsBestClipHoweverLowItScored) {
  for (int race = 0; race < 2; ++race) {
    states->ChangeState(SKV::EGameplayState::Ready);
    Tick();
    states->ChangeState(SKV::EGameplayState::Play);
    for (int frame = 0; frame < 60 * 2; ++frame) {
      if (recording->IsFilming()) recording->OnWallCollided();
      Tick();
    }
    states->ChangeState(SKV::EGameplayState::Placement);
    Tick(2);
    ASSERT_EQ(games.size(), static_cast<std::size_t>(race + 1)) << "race " << race;
    ASSERT_EQ(games.back().clips.size(), 1u);
    EXPECT_LT(games.back().clips[0].score, -1.0f);
  }
}

// The best clip is copied once its end is told, not while it may still be encoding; a best
// clip whose encoding failed is no recent game.
TEST_F(SingleClipRecording, TheBestClipIsCopiedOnlyOnceItsEndIsToldAndOnlyWhenItIsAFilm) {
  studio.holdEnds = true;
  states->ChangeState(SKV::EGameplayState::Play);
  for (int frame = 0; frame < 60; ++frame) {
    Tick();
    if (!recording->IsFilming())
      for (auto& tell : std::exchange(studio.encoding, {})) tell();
  }
  ASSERT_TRUE(recording->IsFilming()) << "the last clip runs into placement";
  states->ChangeState(SKV::EGameplayState::Placement);
  Tick(40);
  ASSERT_EQ(studio.encoding.size(), 1u) << "the last clip stopped, its end not told";
  EXPECT_TRUE(games.empty()) << "nothing copied while a clip may still be encoding";
  for (auto& tell : std::exchange(studio.encoding, {})) tell();
  Tick();
  ASSERT_EQ(games.size(), 1u);

  // The next race's clips all fail: no video of a failed clip.
  studio.failing = {recording->GetHighlightOutputPath(0), recording->GetHighlightOutputPath(1),
                    recording->GetHighlightOutputPath(2)};
  states->ChangeState(SKV::EGameplayState::Ready);
  Tick();
  states->ChangeState(SKV::EGameplayState::Play);
  for (int frame = 0; frame < 60 * 2; ++frame) {
    Tick();
    for (auto& tell : std::exchange(studio.encoding, {})) tell();
  }
  states->ChangeState(SKV::EGameplayState::Placement);
  for (int frame = 0; frame < 40; ++frame) {
    Tick();
    for (auto& tell : std::exchange(studio.encoding, {})) tell();
  }
  EXPECT_EQ(games.size(), 1u);
}

// The screen recorder's try-out in an offline race (the highlight recorder films online races
// only): one film of the whole Play state into the data folder's "gameplay.mp4", a new recorder
// for each race, and a film stopped when the application is paused.
class QuickstartRecording : public HighlightRecording {
 protected:
  QuickstartRecording() {
    network->networked = false;
    quickstart = &Platform::GameObject::Create("Quickstart").AddComponent<SKV::RecorderQuickstart>();
    logged = Platform::Console::Written().Add([this](const Platform::ConsoleEntry& entry) { lines.push_back(entry.message); });
  }
  ~QuickstartRecording() override { Platform::Console::Written().Remove(logged); }

  bool Logged(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  SKV::RecorderQuickstart* quickstart = nullptr;
  Platform::EventHandle logged;
  std::vector<std::string> lines;
};

TEST_F(QuickstartRecording, EachRaceIsFilmedWholeIntoOneFileByItsOwnRecorder) {
  const std::string film = (Platform::DataFolder::Path() / "gameplay.mp4").string();
  Tick(5);
  EXPECT_TRUE(studio.started.empty()) << "nothing is filmed before the race is played";
  for (int race = 1; race <= 2; ++race) {
    states->ChangeState(SKV::EGameplayState::Play);
    Tick(60);
    ASSERT_EQ(studio.started.size(), static_cast<std::size_t>(race)) << "one film a race, not one a frame";
    EXPECT_EQ(studio.started.back(), film);
    EXPECT_TRUE(quickstart->IsFilming());
    states->ChangeState(SKV::EGameplayState::Placement);
    Tick();
    EXPECT_FALSE(quickstart->IsFilming());
    EXPECT_EQ(quickstart->recordingsFinished(), race);
    EXPECT_TRUE(Logged("Recorded video saved at: " + film));
    Tick();
    EXPECT_EQ(studio.disposed, race) << "the finished recorder is let go";
    states->ChangeState(SKV::EGameplayState::Ready);
    Tick();
  }
  EXPECT_FALSE(recording->MostRecentHighlightFileName().has_value()) << "offline: no highlights beside it";
}

TEST_F(QuickstartRecording, APauseStopsTheFilmAndAFailedStartIsLoggedAndLetGo) {
  states->ChangeState(SKV::EGameplayState::Play);
  Tick();
  ASSERT_TRUE(quickstart->IsFilming());
  engine->SetApplicationPaused(true);
  EXPECT_FALSE(quickstart->IsFilming());
  EXPECT_EQ(quickstart->recordingsFinished(), 1);
  engine->SetApplicationPaused(false);
  Tick(2);
  // Still in Play: the next frame films anew, into the same file.
  ASSERT_EQ(studio.started.size(), 2u);
  EXPECT_EQ(studio.started[0], studio.started[1]);

  states->ChangeState(SKV::EGameplayState::Placement);
  Tick(2);
  studio.refuseStart = true;
  const int disposed = studio.disposed;
  states->ChangeState(SKV::EGameplayState::Play);
  Tick();
  EXPECT_FALSE(quickstart->IsFilming());
  EXPECT_TRUE(Logged("Failed to start recording."));
  EXPECT_EQ(studio.disposed, disposed + 1) << "the recorder that would not start is disposed";

  SR::ScreenRecorderManager::ClearForTests();
  Tick();
  EXPECT_TRUE(Logged("Initialising the recorder failed")) << "without a recorder library";
}

}  // namespace
