// The developer race recorder's file and its replay.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>

#include "game/recording/ships/RaceRecorder.hpp"
#include "game/recording/ships/RaceRecording.hpp"
#include "game/recording/ships/RecordingPlayer.hpp"
#include "game/recording/ships/RecordingShipReplay.hpp"
#include "game/presentation/effects/ChangeShipMaterial.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/presentation/effects/SlipstreamWake.hpp"
#include "game/presentation/recording/RecordingShipTrail.hpp"
#include "game/presentation/recording/RecordingTrailRenderer.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/FileSizeLimit.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/net/Base64.hpp"

namespace {

using namespace SKV;

// Builds the recording most tests here read back: two ships of nine samples each, 0.25 s apart.
// Ship s is at x = 10 * i + s, z = i in sample i, so a position tells both its ship and its
// sample; ship 1 at sample 3 stands at x = 31. The tests repeat these numbers in text prefixes,
// sums and replay times, so a change here has to be carried into them.
RaceRecording TwoShips() {
  RaceRecording recording;
  // A quarter is exact in binary floating point, so sample times such as 3 * 0.25 come out without
  // rounding and the replay tests can compare positions for equality.
  recording.recordingRate = 0.25f;
  recording.mapScene = "MapA";
  recording.sessionCode = "TEST";
  for (int s = 0; s < 2; ++s) {
    ShipRecording ship;
    ship.playerName = "Pilot " + std::to_string(s);
    ship.NetID = 7 + s;
    ship.stateAuthority = true;
    ship.isRecordingPlayer = s == 0;
    for (int i = 0; i < 9; ++i) {
      ShipPoint point;
      point.p = {static_cast<float>(i * 10 + s), 0.0f, static_cast<float>(i)};
      point.pl = 2 - s;
      point.iB = i % 2 == 1;
      ship.recordedPoints.push_back(point);
    }
    recording.shipRecordings.push_back(ship);
  }
  // Nine samples count as nine whole intervals: 9 * 0.25 = 2.25 s, though the last sample is taken
  // at 8 * 0.25 = 2 s.
  recording.recordingLength = 9 * recording.recordingRate;
  return recording;
}

TEST(RaceRecordingFile, IsBase64OfGzipOfTheJsonInDeclarationOrder) {
  const RaceRecording recording = TwoShips();
  const std::string json = recording.ToJson();
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // check. It pins the order of the fields as well as their values.
  EXPECT_EQ(json.rfind(R"({"recordingRate":0.25,"recordingLength":2.25,"mapScene":"MapA","sessionCode":"TEST","shipRecordings":[{"modelType":0,"playerName":"Pilot 0")", 0), 0u);
  // Sample 1 of ship 0: x = 1 * 10 + 0 and z = 1. TwoShips sets no rotation, so the identity has
  // to be written out too.
  EXPECT_NE(json.find(R"("p":{"x":10.0,"y":0.0,"z":1.0},"r":{"x":0.0,"y":0.0,"z":0.0,"w":1.0})"), std::string::npos);
  const std::string text = RaceRecordingCodec::CompressAndConvertToBase64(json);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // A GZip stream: its magic bytes first.
  const auto bytes = Platform::Net::Base64Decode(text);
  // The size is asserted before the two bytes are indexed; a failed decode ends the test here.
  ASSERT_TRUE(bytes && bytes->size() > 2);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), 0x8b);
  EXPECT_EQ(RaceRecordingCodec::DecompressFromBase64(text), json);
  const auto back = RaceRecording::FromJson(json);
  ASSERT_TRUE(back);
  // Writing the parsed recording again and comparing the text covers every field that is written,
  // with no need for a field by field comparison.
  EXPECT_EQ(back->ToJson(), json);
  for (const char* bad : {"", "not base64!", "aGVsbG8="})
    EXPECT_FALSE(RaceRecordingCodec::DecompressFromBase64(bad)) << bad;
}

// Numbers a field cannot hold refuse the recording, naming the field: turned into an int or a
// float they are undefined, and a rate of next to nothing gives sample numbers no index holds.
TEST(RaceRecordingFile, RefusesValuesItsFieldsCannotHoldWithTheReason) {
  using Json = nlohmann::json;
  // One way of breaking a good recording: spoil changes a single value in the parsed JSON, so the
  // refusal can only come from that value.
  struct Case {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* reason;  // a part of the reason given
  };
  // The numbers are valid JSON but do not fit their field. 4294967296 is 2 to the 32nd, which
  // would become 0 if cut to 32 bits; 1e300 and -1e39 lie beyond a float's range of about 3.4e38.
  // Ships and samples are counted from 0 in the reasons. The last cases give a value of the wrong
  // kind instead of one out of range.
  const Case cases[] = {
      {"network id of 1e20", [](Json& j) { j["shipRecordings"][1]["NetID"] = 1e20; }, "ship 1: \"NetID\" 1e+20 is out of range"},
      {"network id past 32 bits", [](Json& j) { j["shipRecordings"][0]["NetID"] = 4294967296LL; }, "\"NetID\""},
      {"place of 1e300", [](Json& j) { j["shipRecordings"][0]["recordedPoints"][3]["pl"] = 1e300; },
       "ship 0, sample 3: \"pl\" 1e+300 is out of range"},
      {"ping past a float", [](Json& j) { j["shipRecordings"][0]["recordedPoints"][0]["pg"] = 1e300; }, "\"pg\""},
      {"position past a float", [](Json& j) { j["shipRecordings"][0]["recordedPoints"][0]["p"]["x"] = -1e39; }, "\"x\""},
      {"rate of 1e-40", [](Json& j) { j["recordingRate"] = 1e-40; }, "\"recordingRate\""},
      {"rate of 0", [](Json& j) { j["recordingRate"] = 0; }, "\"recordingRate\""},
      {"negative length", [](Json& j) { j["recordingLength"] = -1; }, "\"recordingLength\""},
      {"model as text", [](Json& j) { j["shipRecordings"][0]["modelType"] = "fast"; }, "\"modelType\""},
      {"samples as an object", [](Json& j) { j["shipRecordings"][0]["recordedPoints"] = Json::object(); }, "\"recordedPoints\""},
      {"a ship as a number", [](Json& j) { j["shipRecordings"][0] = 3; }, "ship 0"},
  };
  const Json good = Json::parse(TwoShips().ToJson());
  for (const Case& c : cases) {
    // Each case spoils its own copy, so one case's damage does not reach the next.
    Json spoilt = good;
    c.spoil(spoilt);
    std::string why;
    EXPECT_FALSE(RaceRecording::FromJson(spoilt.dump(), &why)) << c.name;
    // Only a part of the reason is looked for, so the rest of the wording may change as long as
    // the field and, where given, its place are still named.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
  // What the recorder writes reads back whole, and a number that fits is taken.
  Json fits = good;
  // The largest value a signed 32-bit integer holds: the range check has to let its own limit
  // through.
  fits["shipRecordings"][0]["NetID"] = 2147483647;
  // A whole number written with a decimal point is still accepted for an integer field and reads
  // as 3.
  fits["shipRecordings"][0]["recordedPoints"][0]["pl"] = 3.0;
  const auto read = RaceRecording::FromJson(fits.dump());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->shipRecordings[0].NetID, 2147483647);
  EXPECT_EQ(read->shipRecordings[0].recordedPoints[0].pl, 3);
}

// A small text that inflates past what a recording may hold is refused before it is whole.
TEST(RaceRecordingFile, TextThatInflatesPastTheCapIsRefused) {
  // One character over the cap, the smallest text that has to be refused. A run of equal
  // characters packs to roughly a thousandth of its size, so 64 MiB of spaces becomes well under
  // 100 KB of Base64.
  const std::string bomb = RaceRecordingCodec::CompressAndConvertToBase64(std::string(RaceRecordingCodec::kMaximumTextSize + 1, ' '));
  // Shows that the input itself is small, so a check on the length of the compressed text would
  // not catch it.
  EXPECT_LT(bomb.size(), 200'000u);
  std::string why;
  EXPECT_FALSE(RaceRecordingCodec::DecompressFromBase64(bomb, &why));
  EXPECT_NE(why.find("64 MiB"), std::string::npos) << why;
  // Exactly the cap must still pass, which makes the limit inclusive. Together with the text one
  // longer, this pins the comparison on both sides.
  const std::string full(RaceRecordingCodec::kMaximumTextSize, ' ');
  EXPECT_EQ(RaceRecordingCodec::DecompressFromBase64(RaceRecordingCodec::CompressAndConvertToBase64(full)), full)
      << "up to the cap is a recording";
}

TEST(RaceRecordingFile, IsNamedAfterTheMapAndTheLocalTimeWithoutLeadingZeros) {
  std::tm t{};
  // The fields of std::tm have offsets: years count from 1900, so 125 is 2025, and months count
  // from 0, so 2 is March and is written as 3. The one-digit values would show any zero padding.
  t.tm_year = 125;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 4;
  t.tm_sec = 7;
  EXPECT_EQ(RaceRecorder::FileName("MapA", t), "MapA-2025-3-5-9-4-7.txt");
}

// A recording that cannot be written says why and leaves no file behind: no folder to put it
// in, a disk that fills up, a name another race took in the same second.
class RecorderFiles : public EngineTests::EngineTest {
 protected:
  RecorderFiles() {
    engine->Boot();
    recorder = &Platform::GameObject::Create("Recorder").AddComponent<RaceRecorder>();
  }
  // Lists the names in the recorder's folder. The error code overloads turn a missing or
  // unreadable folder into an empty list instead of an exception. The order is whatever the file
  // system gives, so callers compare counts or a single name.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder / RaceRecorder::kFolder, error), end; !error && it != end; it.increment(error))
      names.push_back(it->path().filename().string());
    return names;
  }

  // Declared before the scope, which is built from its path. Members are destroyed in reverse, so
  // the scope ends before the folder goes.
  TempFolder folder;
  Platform::DataFolderScope scope{folder.path()};
  RaceRecorder* recorder = nullptr;
};

// The stages share one recorder and one folder, and each removes its own obstacle before the next.
// A stage that left something behind would make the following one fail for the wrong reason.
TEST_F(RecorderFiles, ARecordingThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
  const std::filesystem::path records = folder / RaceRecorder::kFolder;
  // A plain file under the folder's name makes creating the folder fail. The unnamed stream closes
  // at the end of the statement, so the text is on disk before the save is tried.
  std::ofstream(records.string()) << "a file where the folder goes";
  EXPECT_FALSE(recorder->SaveButtonPressed());
  EXPECT_NE(recorder->lastFailure().find("cannot make " + records.string()), std::string::npos) << recorder->lastFailure();
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[RaceRecorder] The recording was not written: " + recorder->lastFailure()));
  std::filesystem::remove(records);

  {
    // Eight bytes are far too few for a recording, so the write fails after the file has been
    // opened. The block ends the limit before the test writes its own files below.
    const FileSizeLimit full(8);
    EXPECT_FALSE(recorder->SaveButtonPressed());
  }
  EXPECT_NE(recorder->lastFailure().find("File too large"), std::string::npos) << recorder->lastFailure();
  EXPECT_TRUE(Files().empty()) << "no cut file";

  // The names of this second and the next two are another race's.
  const std::time_t now = std::time(nullptr);
  // Three names are taken because the clock may move on between reading now and the save: a save
  // up to two seconds later still meets an existing file. The folder they go into was made by the
  // failed save above.
  for (std::time_t t = now; t <= now + 2; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    std::ofstream(records / RaceRecorder::FileName("", local)) << "another race";
  }
  EXPECT_FALSE(recorder->SaveButtonPressed());
  EXPECT_NE(recorder->lastFailure().find(" is taken"), std::string::npos) << recorder->lastFailure();
  EXPECT_EQ(Files().size(), 3u);
  // A count of three would also hold if a file had been overwritten, so the contents are checked
  // as well.
  for (const std::string& name : Files()) {
    std::ifstream file(records / name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "another race") << name;
  }
  // The names have to be free again, or the save below could fall in one of the same seconds and
  // be refused. Files returns a finished list, so removing entries does not disturb the loop.
  for (const std::string& name : Files()) std::filesystem::remove(records / name);

  const auto written = recorder->SaveButtonPressed();
  ASSERT_TRUE(written) << recorder->lastFailure();
  EXPECT_TRUE(recorder->lastFailure().empty());
  // Exactly the returned file is there, so a successful save leaves no helper file next to it.
  EXPECT_EQ(Files(), std::vector<std::string>{written->filename().string()});
}

class Replay : public EngineTests::EngineTest {
 protected:
  Replay() : ship("ReplayShip", [](Platform::GameObject& root) { root.AddComponent<RecordingShipReplay>(); }) {
    engine->Boot();
    Platform::GameObject& object = Platform::GameObject::Create("Player");
    player = &object.AddComponent<RecordingPlayer>();
    player->shipTemplate = &ship;
    player->recordingJson = RaceRecordingCodec::CompressAndConvertToBase64(TwoShips().ToJson());
    // The template and the text are set after the component is added and before this first frame,
    // in which the player loads the recording and creates its ships.
    Tick();
  }
  Platform::Vector3 Position(std::size_t i) const { return player->createdShips()[i]->transform().position(); }

  // The player is given this object's address, so it is a member that outlives the constructor.
  Platform::Template ship;
  RecordingPlayer* player = nullptr;
};

TEST_F(Replay, ShipsStandOnTheirSamplesAndMoveBetweenThem) {
  ASSERT_TRUE(player->raceRecording());
  ASSERT_EQ(player->createdShips().size(), 2u);
  EXPECT_EQ(player->createdShips()[1]->gameObject().GetName(), "Pilot 1-REPLAY");
  EXPECT_EQ(player->sessionCode, "TEST");
  const RaceRecording recorded = TwoShips();
  // Stops before the last sample, because a position is worked out between a sample and the one
  // after it. Samples 0 to 7 are checked, at times 0 to 1.75 s.
  for (std::size_t s = 0; s < 2; ++s)
    for (std::size_t i = 0; i + 1 < recorded.shipRecordings[s].recordedPoints.size(); ++i) {
      player->UpdateShipReplay(s, static_cast<float>(i) * 0.25f);
      EXPECT_EQ(Position(s), recorded.shipRecordings[s].recordedPoints[i].p) << s << " " << i;
    }
  // 0.625 s is two and a half intervals, halfway between sample 2 at x = 20 and sample 3 at x =
  // 30, hence 25.
  player->UpdateShipReplay(0, 0.25f * 2.5f);
  EXPECT_NEAR(Position(0).x, 25.0f, 1e-3f);
}

TEST_F(Replay, TheClockLoopsBeforeTheLastTwoSamplesBothWays) {
  player->playRecording = true;
  player->replaySpeed = 1.0f;
  Tick(60 * 2);  // past 2.25 - 0.5
  EXPECT_LT(player->replayTimer, 0.5f);
  player->replaySpeed = -1.0f;
  // Played backwards, 0.01 s is less than one frame of about 0.017 s, so the first frame passes 0
  // and the clock jumps to the far end, 2.25 - 2 * 0.25 = 1.75. The tolerance of 0.02 leaves room
  // for the second frame.
  player->replayTimer = 0.01f;
  Tick(2);
  EXPECT_NEAR(player->replayTimer, 1.75f, 0.02f);
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "Reached end of recording"));
}

TEST_F(Replay, TextThatIsNoRecordingPlaysNothingAndSaysWhy) {
  RaceRecording tooFine = TwoShips();
  tooFine.recordingRate = 1e-40f;
  // The two texts fail at different stages: the first does not decompress, the second decompresses
  // to JSON whose rate is refused. Both have to end in the same state.
  for (const std::string& text : {std::string("garbage"), RaceRecordingCodec::CompressAndConvertToBase64(tooFine.ToJson())}) {
    Platform::GameObject& object = Platform::GameObject::Create("Broken");
    auto& broken = object.AddComponent<RecordingPlayer>();
    broken.shipTemplate = &ship;
    broken.recordingJson = text;
    Tick();
    // A refused recording still counts as loaded; what tells it from a good one is the empty
    // raceRecording and the refusal text.
    EXPECT_TRUE(broken.loadedReplay());
    EXPECT_FALSE(broken.raceRecording());
    EXPECT_TRUE(broken.createdShips().empty());
    EXPECT_FALSE(broken.refusal().empty());
    EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[RecordingPlayer] The recording is not played: " + broken.refusal()));
  }
}

// A clock far past the samples (a recording whose length is far more than its samples) shows
// nothing new: the sample number is no index.
TEST_F(Replay, AClockFarPastTheSamplesLeavesTheShipsWhereTheyStand) {
  const Platform::Vector3 before = Position(0);
  // At 0.25 s a sample, 1e30 gives sample number 4e30, which no integer index holds, and 3e38
  // gives 1.2e39, past the range of a float. The negative time tries the other side of the
  // samples.
  for (float time : {1e30f, 3e38f, -1e30f}) {
    player->UpdateShipReplay(0, time);
    EXPECT_EQ(Position(0), before) << time;
  }
}

// A replayed racer on its own model: the model chosen by the recording, its flames sized as
// recorded, its flame materials, slipstream tube and particles following the earlier
// sample's flags, its boost trails hidden in their colour, and its flame trails cleared when
// the replay starts over.
class ReplayVisuals : public EngineTests::EngineTest {
 protected:
  // One model's parts, as a ship model carries them.
  struct Model {
    // These pointers own nothing; the parts belong to the game objects of the ship built last.
    Platform::GameObject* parent = nullptr;
    ShipVisuals* visuals = nullptr;
    ChangeShipMaterial* flame = nullptr;
    SlipstreamScrollingTexture* tube = nullptr;
    ParticleEffect *overtake = nullptr, *charge = nullptr, *slow = nullptr, *cutout = nullptr;
    RecordingTrailRenderer* boostTrail = nullptr;
    RecordingShipTrail* flameTrail = nullptr;
  };

  ReplayVisuals()
      : ship("ModelledShip", [this](Platform::GameObject& root) {
          // The build function notes the parts it makes in models so that the tests can look at
          // them. It empties the list first, so the list describes one ship even if the function
          // runs again.
          auto& replay = root.AddComponent<RecordingShipReplay>();
          models.clear();
          // The names differ from the positions in the list: name 3 stands at index 1. A replay
          // that used the recorded model type as an index would not find it.
          for (std::int32_t name : {0, 3}) {
            Model m;
            m.parent = &Platform::GameObject::Create("Model " + std::to_string(name), root.transform());
            Platform::GameObject& body = Platform::GameObject::Create("Visuals", m.parent->transform());
            m.visuals = &body.AddComponent<ShipVisuals>();
            for (int i = 0; i < 2; ++i) m.visuals->flames.emplace_back(&Platform::GameObject::Create("Flame", body.transform()));
            const auto effect = [&](const char* what) {
              return &Platform::GameObject::Create(what, body.transform()).AddComponent<ParticleEffect>();
            };
            m.overtake = effect("Overtake");
            m.charge = effect("Charge");
            m.slow = effect("Slow");
            m.cutout = effect("Cutout");
            m.visuals->overtakeParticles = m.overtake;
            m.visuals->chargeZoneParticles = m.charge;
            m.visuals->slowZoneParticles = m.slow;
            m.visuals->cutoutZoneParticles = m.cutout;
            m.boostTrail = &Platform::GameObject::Create("BoostTrail", body.transform()).AddComponent<RecordingTrailRenderer>();
            // Switched on beforehand, so the test can tell that the replay hid the trail and not
            // that it was never shown.
            m.boostTrail->shown = true;
            m.visuals->boostTrails = {m.boostTrail};
            m.visuals->boostTrailColor = Platform::Color(0.2f, 0.4f, 1.0f, 1.0f);
            m.flameTrail = &Platform::GameObject::Create("FlameTrail", body.transform()).AddComponent<RecordingShipTrail>();
            m.visuals->shipFlameTrails = {m.flameTrail};
            // The flame material and the tube are only placed under the model and not handed to
            // the option below, so the replay has to find them itself.
            m.flame = &Platform::GameObject::Create("FlameMaterial", body.transform()).AddComponent<ChangeShipMaterial>();
            m.tube = &Platform::GameObject::Create("Wake", body.transform()).AddComponent<SlipstreamScrollingTexture>();
            RecordingShipReplay::ModelOptions option;
            option.name = name;
            option.modelParent = m.parent;
            option.modelVisuals = m.visuals;
            replay.modelOptions.push_back(std::move(option));
            models.push_back(m);
          }
        }) {
    engine->Boot();
    RaceRecording recording;
    recording.recordingRate = 0.5f;
    ShipRecording racer;
    racer.modelType = 3;
    racer.playerName = "Rival";
    ShipPoint a;
    a.lf = {1, 1, 1};
    a.rf = {2, 2, 2};
    a.iB = a.iCZ = a.iSS = a.sR = true;
    a.sD = {1, 0, 0};
    a.pg = 40.0f;
    a.pl = 2;
    ShipPoint b;
    b.lf = {3, 3, 3};
    b.rf = {4, 4, 4};
    b.iSZ = b.iCT = true;
    b.sD = {0, 0, 1};
    // The two samples set opposite flags and alternate every 0.5 s, so each step from one stretch
    // to the next has to switch all of them.
    racer.recordedPoints = {a, b, a, b};
    recording.shipRecordings = {racer};
    recording.recordingLength = 4 * recording.recordingRate;
    player = &Platform::GameObject::Create("Player").AddComponent<RecordingPlayer>();
    player->shipTemplate = &ship;
    player->recordingJson = RaceRecordingCodec::CompressAndConvertToBase64(recording.ToJson());
    Tick();
  }

  Platform::Template ship;
  std::vector<Model> models;
  RecordingPlayer* player = nullptr;
};

TEST_F(ReplayVisuals, TheRecordedModelShowsTheRecordedEffects) {
  ASSERT_EQ(player->createdShips().size(), 1u);
  RecordingShipReplay& replay = *player->createdShips()[0].Get();
  ASSERT_EQ(models.size(), 2u);
  const Model& shown = models[1];
  // The index of the chosen option, not the recorded type, which is 3.
  EXPECT_EQ(replay.chosenModel, 1);
  EXPECT_FALSE(models[0].parent->activeSelf());
  EXPECT_TRUE(shown.parent->activeSelf());
  ASSERT_EQ(replay.modelOptions[1].flameMaterials.size(), 1u) << "the model's flame materials are found";
  EXPECT_EQ(replay.modelOptions[1].slipstreamTexture.Get(), shown.tube);
  EXPECT_EQ(shown.tube->BaseTransform(), &shown.parent->transform()) << "the tube turns with the model";
  EXPECT_FALSE(shown.boostTrail->visible()) << "boost trails wait for a boost";
  EXPECT_EQ(shown.boostTrail->color, Platform::Color(0.2f, 0.4f, 1.0f, 1.0f));
  EXPECT_GE(shown.flameTrail->calls.Count("Clear"), 1u) << "the replay starts at 0 with clean trails";

  // Halfway from a boosting sample in a charge zone and a slipstream to one in slow and
  // cut-out zones: the earlier sample's flags, the sizes and direction in between.
  player->UpdateShipReplay(0, 0.25f);
  // 0.25 s is half of the 0.5 s interval: the left flame is midway between 1 and 3, the right one
  // midway between 2 and 4.
  EXPECT_EQ(shown.visuals->flames[0]->transform().localScale(), Platform::Vector3(2, 2, 2));
  EXPECT_EQ(shown.visuals->flames[1]->transform().localScale(), Platform::Vector3(3, 3, 3));
  EXPECT_TRUE(shown.flame->boost);
  EXPECT_TRUE(shown.flame->inSlipstream);
  EXPECT_TRUE(shown.tube->InSlipstream);
  EXPECT_TRUE(shown.tube->ReadyToBoost);
  // The direction is a plain average of (1, 0, 0) and (0, 0, 1) and is not brought back to length
  // 1.
  EXPECT_EQ(shown.tube->CurrentSlipStreamDir, Platform::Vector3(0.5f, 0, 0.5f));
  EXPECT_TRUE(shown.overtake->isPlaying());
  EXPECT_TRUE(shown.charge->isPlaying());
  EXPECT_FALSE(shown.slow->isPlaying());
  EXPECT_FALSE(shown.cutout->isPlaying());
  // Ping and placement come from the earlier sample as they stand, like the flags, and are not
  // blended.
  EXPECT_FLOAT_EQ(replay.ping, 40.0f);
  EXPECT_EQ(replay.placement, 2);

  // The next stretch starts from the other sample: what was on goes off, what was off on.
  const int overtakePlays = shown.overtake->System().playCount();
  // 0.75 / 0.5 = 1.5, so the earlier sample is now number 1, the one in the slow and cut-out
  // zones.
  player->UpdateShipReplay(0, 0.75f);
  EXPECT_FALSE(shown.flame->boost);
  EXPECT_FALSE(shown.tube->InSlipstream);
  EXPECT_FALSE(shown.overtake->isPlaying());
  EXPECT_FALSE(shown.charge->isPlaying());
  EXPECT_TRUE(shown.slow->isPlaying());
  EXPECT_TRUE(shown.cutout->isPlaying());
  // 0.8 / 0.5 = 1.6 is still in the same stretch. The flags are applied again on this update, and
  // the play counts show that neither particle system was restarted by it.
  player->UpdateShipReplay(0, 0.8f);
  EXPECT_EQ(shown.slow->System().playCount(), 1) << "a playing system is not started again";
  EXPECT_EQ(shown.overtake->System().playCount(), overtakePlays);
  EXPECT_FALSE(models[0].overtake->isPlaying()) << "the other model is left alone";
}

}  // namespace
