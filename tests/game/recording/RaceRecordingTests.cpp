// The developer race recorder's file and its replay.

#include <gtest/gtest.h>

#include <zlib.h>

#include "game/recording/ships/RaceRecorder.hpp"
#include "game/recording/ships/RaceRecording.hpp"
#include "game/recording/ships/RecordingPlayer.hpp"
#include "game/recording/ships/RecordingShipReplay.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/net/Base64.hpp"

namespace {

using namespace SKV;

RaceRecording TwoShips() {
  RaceRecording recording;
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
  recording.recordingLength = 9 * recording.recordingRate;
  return recording;
}

TEST(RaceRecordingFile, IsBase64OfGzipOfTheJsonInDeclarationOrder) {
  const RaceRecording recording = TwoShips();
  const std::string json = recording.ToJson();
  EXPECT_EQ(json.rfind(R"({"recordingRate":0.25,"recordingLength":2.25,"mapScene":"MapA","sessionCode":"TEST","shipRecordings":[{"modelType":0,"playerName":"Pilot 0")", 0), 0u);
  EXPECT_NE(json.find(R"("p":{"x":10.0,"y":0.0,"z":1.0},"r":{"x":0.0,"y":0.0,"z":0.0,"w":1.0})"), std::string::npos);
  const std::string text = RaceRecordingCodec::CompressAndConvertToBase64(json);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // A GZip stream: its magic bytes first.
  const auto bytes = Platform::Net::Base64Decode(text);
  ASSERT_TRUE(bytes && bytes->size() > 2);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), 0x8b);
  EXPECT_EQ(RaceRecordingCodec::DecompressFromBase64(text), json);
  const auto back = RaceRecording::FromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), json);
  for (const char* bad : {"", "not base64!", "aGVsbG8="})
    EXPECT_FALSE(RaceRecordingCodec::DecompressFromBase64(bad)) << bad;
}

TEST(RaceRecordingFile, IsNamedAfterTheMapAndTheLocalTimeWithoutLeadingZeros) {
  std::tm t{};
  t.tm_year = 125;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 4;
  t.tm_sec = 7;
  EXPECT_EQ(RaceRecorder::FileName("MapA", t), "MapA-2025-3-5-9-4-7.txt");
}

class Replay : public EngineTests::EngineTest {
 protected:
  Replay() : ship("ReplayShip", [](Platform::GameObject& root) { root.AddComponent<RecordingShipReplay>(); }) {
    engine->Boot();
    Platform::GameObject& object = Platform::GameObject::Create("Player");
    player = &object.AddComponent<RecordingPlayer>();
    player->shipTemplate = &ship;
    player->recordingJson = RaceRecordingCodec::CompressAndConvertToBase64(TwoShips().ToJson());
    Tick();
  }
  Platform::Vector3 Position(std::size_t i) const { return player->createdShips()[i]->transform().position(); }

  Platform::Template ship;
  RecordingPlayer* player = nullptr;
};

TEST_F(Replay, ShipsStandOnTheirSamplesAndMoveBetweenThem) {
  ASSERT_TRUE(player->raceRecording());
  ASSERT_EQ(player->createdShips().size(), 2u);
  EXPECT_EQ(player->createdShips()[1]->gameObject().GetName(), "Pilot 1-REPLAY");
  EXPECT_EQ(player->sessionCode, "TEST");
  const RaceRecording recorded = TwoShips();
  for (std::size_t s = 0; s < 2; ++s)
    for (std::size_t i = 0; i + 1 < recorded.shipRecordings[s].recordedPoints.size(); ++i) {
      player->UpdateShipReplay(s, static_cast<float>(i) * 0.25f);
      EXPECT_EQ(Position(s), recorded.shipRecordings[s].recordedPoints[i].p) << s << " " << i;
    }
  player->UpdateShipReplay(0, 0.25f * 2.5f);
  EXPECT_NEAR(Position(0).x, 25.0f, 1e-3f);
  EXPECT_TRUE(player->createdShips()[0]->boosting == false);
}

TEST_F(Replay, TheClockLoopsBeforeTheLastTwoSamplesBothWays) {
  player->playRecording = true;
  player->replaySpeed = 1.0f;
  Tick(60 * 2);  // past 2.25 - 0.5
  EXPECT_LT(player->replayTimer, 0.5f);
  player->replaySpeed = -1.0f;
  player->replayTimer = 0.01f;
  Tick(2);
  EXPECT_NEAR(player->replayTimer, 1.75f, 0.02f);
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "Reached end of recording"));
}

TEST_F(Replay, TextThatIsNoRecordingPlaysNothing) {
  Platform::GameObject& object = Platform::GameObject::Create("Broken");
  auto& broken = object.AddComponent<RecordingPlayer>();
  broken.shipTemplate = &ship;
  broken.recordingJson = "garbage";
  Tick();
  EXPECT_TRUE(broken.loadedReplay());
  EXPECT_FALSE(broken.raceRecording());
  EXPECT_TRUE(broken.createdShips().empty());
}

}  // namespace
