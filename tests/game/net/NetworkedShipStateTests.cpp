// The networked racer's replicated state: the word layout the peers exchange, the
// accessors before and after the spawn, the defaults, the encodings as another device reads
// them, and the values a misbehaving peer may put in the block.

#include <algorithm>
#include <cstdint>
#include <string>

#include "NetTestSupport.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/PathTestSupport.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace NetTests {
namespace {

using Kind = Platform::Realtime::NetworkPropertyKind;
using SKV::EGameplayState;
using SKV::NetworkedShip;
using SKV::NetworkedShipState;

// The offsets run without gaps: a row starts where the one before it ends, so NET_PlayerName at 5
// with 18 words puts NetRank at 23, and totalSimulations at 341 with one word closes the block at
// 342. Inserting or widening a property shifts all that follow it, and the tests below that write
// raw words by offset, such as 31, 42, 48 or 103, would then hit other properties.
TEST(NetworkedShipLayout, EveryPropertySitsAtItsWordInThe342WordBlock) {
  struct Row {
    const char* name;
    std::uint16_t offset;
    Kind kind;
    std::uint16_t words;
  };
  // The word counts follow from the kinds. A hashed string of 18 is a count, a hash and 16
  // characters; a plain string of 65 is a count and 64 characters; FlameObjectScales holds two
  // vectors of three words, hence 6.
  const Row rows[] = {
      {"RotVelocity", 0, Kind::Float, 1},
      {"NET_Rotation", 1, Kind::Vector3, 3},
      {"IgnoreCollisions", 4, Kind::Bool, 1},
      {"NET_PlayerName", 5, Kind::HashedString, 18},
      {"NetRank", 23, Kind::Int, 1},
      {"Stat_GamesPlayed", 24, Kind::Int, 1},
      {"Stat_TotalPlacement", 25, Kind::Int, 1},
      {"ModelChoice", 26, Kind::Int, 1},
      {"TrailChoice", 27, Kind::Int, 1},
      {"CharChoice", 28, Kind::Int, 1},
      {"NET_LastUpdateTimestamp", 29, Kind::Float, 1},
      {"ConnectionCheck", 30, Kind::Flag, 1},
      {"NetworkedState", 31, Kind::Int, 1},
      {"NET_Boss", 32, Kind::Bool, 1},
      {"NET_PlayerSessionCode", 33, Kind::Int, 1},
      {"NET_DoingFinalCountdown", 34, Kind::Flag, 1},
      {"Net_WaitCountdown", 35, Kind::Float, 1},
      {"NET_EndGameCountdown", 36, Kind::Float, 1},
      {"NET_EndingGame", 37, Kind::Flag, 1},
      {"NET_WillLeave", 38, Kind::Bool, 1},
      {"NetGameTime", 39, Kind::Float, 1},
      {"NetStartTime", 40, Kind::Float, 1},
      {"NET_Started", 41, Kind::Flag, 1},
      {"NET_LapNumber", 42, Kind::Int, 1},
      {"NET_Backwards", 43, Kind::Int, 1},
      {"NET_LapNode", 44, Kind::Int, 1},
      {"NET_Place", 45, Kind::Int, 1},
      {"NET_Finished", 46, Kind::Flag, 1},
      {"NET_DNF", 47, Kind::Flag, 1},
      {"NetSpawnID", 48, Kind::Int, 1},
      {"HasLoaded", 49, Kind::Flag, 1},
      {"InSpectatorMode", 50, Kind::Flag, 1},
      {"NET_SpectatingId", 51, Kind::Int, 1},
      {"NET_SpectatorDidntRace", 52, Kind::Flag, 1},
      {"BotPersonality", 53, Kind::Int, 1},
      {"BotPath", 54, Kind::Int, 1},
      {"HasBotName", 55, Kind::Flag, 1},
      {"BotBeingClaimed", 56, Kind::Flag, 1},
      {"NetworkedBot", 57, Kind::Int, 1},
      {"HasBoosted", 58, Kind::Flag, 1},
      {"IsBoostActive", 59, Kind::Flag, 1},
      {"OvertakeCharge", 60, Kind::Float, 1},
      {"SlipstreamActive", 61, Kind::Flag, 1},
      {"SlipstreamedShip", 62, Kind::Int, 1},
      {"IsInSlowzone", 63, Kind::Flag, 1},
      {"IsInChargeZone", 64, Kind::Flag, 1},
      {"IsInCutoutZone", 65, Kind::Flag, 1},
      {"IsInTimedCutout", 66, Kind::Flag, 1},
      {"NET_QlarcUsername", 67, Kind::HashedString, 18},
      {"NET_QlarcAvatarID", 85, Kind::HashedString, 18},
      {"NakamaUserID", 103, Kind::String, 65},
      {"TessarineID", 168, Kind::String, 65},
      {"IsInParty", 233, Kind::Flag, 1},
      {"FlameObjectScales", 234, Kind::Vector3Array, 6},
      {"NetworkedBestThruster", 240, Kind::Int, 1},
      {"VisualPosition", 241, Kind::Vector3, 3},
      {"VisualActive", 244, Kind::Flag, 1},
      {"NET_SimulatedPoints", 245, Kind::ByteArray, 64},
      {"NET_SimulatedRotations", 309, Kind::ByteArray, 12},
      {"NET_SimulatedTimestamps", 321, Kind::FloatArray, 10},
      {"SimulatedCol", 331, Kind::IntArray, 10},
      {"totalSimulations", 341, Kind::Int, 1},
  };
  const auto& layout = NetworkedShipState::Get().layout;
  EXPECT_EQ(layout.WordCount(), 342);
  // Fatal on purpose: the loop indexes both lists with the same i, and a shorter layout would be
  // read past its end.
  ASSERT_EQ(layout.Properties().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& p = layout.Properties()[i];
    // The row number is printed here because a differing name cannot identify the row.
    EXPECT_EQ(p.name, rows[i].name) << i;
    EXPECT_EQ(p.offset, rows[i].offset) << rows[i].name;
    EXPECT_EQ(p.kind, rows[i].kind) << rows[i].name;
    EXPECT_EQ(p.words, rows[i].words) << rows[i].name;
  }
}

// The racer sits on a bare object with no session behind it, so it stays as it is before a spawn.
// The fixture only borrows the pointer and does not delete it.
class Unspawned : public GameCoreTests::EngineFixture {
 protected:
  Unspawned() { racer = &Platform::GameObject::Create("Loner").AddComponent<NetworkedShip>(); }
  NetworkedShip* racer = nullptr;
};

TEST_F(Unspawned, ReplicatedPropertiesFailBeforeTheSpawnAndPlainOnesWork) {
  // Passes only if the use throws InvalidOperationException with a message that names the class,
  // the property and the spawn. An exception of another type is not caught here and fails the test
  // through the framework.
  auto expectRefused = [](const std::function<void()>& use, const std::string& property) {
    try {
      use();
      // Reached only when use() returned normally. The failure is not fatal, so the remaining
      // properties are still tried.
      ADD_FAILURE() << property << " was usable";
    } catch (const Quillarc::Framework::InvalidOperationException& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("NetworkedShip"), std::string::npos) << message;
      EXPECT_NE(message.find(property), std::string::npos) << message;
      EXPECT_NE(message.find("spawned"), std::string::npos) << message;
    }
  };
  expectRefused([&] { (void)racer->NetRank(); }, "NetRank");
  expectRefused([&] { racer->SetNET_PlayerName("Ann"); }, "NET_PlayerName");
  expectRefused([&] { (void)racer->NakamaUserID(); }, "NakamaUserID");
  expectRefused([&] { (void)racer->NET_SimulatedPoints(); }, "NET_SimulatedPoints");
  // SetState keeps its value locally even without a spawn; it is the read of the replicated
  // property after it that has to be refused. The State() check below looks at the Play stored
  // here.
  expectRefused([&] { racer->SetState(EGameplayState::Play); (void)racer->NetworkedState(); }, "NetworkedState");

  // The mirrors and plain properties keep their start values and work offline.
  EXPECT_EQ(racer->Rank(), 6);
  EXPECT_EQ(racer->SpawnID(), -1);
  EXPECT_EQ(racer->Laps, -1);
  EXPECT_EQ(racer->chosenTrail, SKV::TrailItem::TRAIL::BLUE_LT);
  EXPECT_FLOAT_EQ(racer->WaitCountdown, 10.0f);
  EXPECT_EQ(racer->State(), EGameplayState::Play) << "offline the state is only stored";
  EXPECT_FALSE(racer->HasPhotonSpawned());
  racer->CheckChangeDetector();  // nothing to check before the spawn
}

TEST_F(Unspawned, LaggingFromThreeQuartersOfASecondAndTheStateQueries) {
  // The limit is inclusive. 0.75 has an exact float value, so the third row sits right on it,
  // while 0.7499 stays just under.
  const struct {
    float since;
    bool lagging;
  } cases[] = {{0.0f, false}, {0.7499f, false}, {0.75f, true}, {3.0f, true}};
  for (const auto& c : cases) {
    racer->checkNetworkDelayTimer = c.since;
    EXPECT_EQ(racer->IsLagging(), c.lagging) << c.since;
  }
  // The field is set directly, not through SetState, so only the queries are tested. The tutorial
  // states have to count as not started and as play too.
  racer->state = EGameplayState::TutorialNotStarted;
  EXPECT_TRUE(racer->InNotStartedState());
  racer->state = EGameplayState::TutorialPlay;
  EXPECT_TRUE(racer->InPlayState());
  EXPECT_FALSE(racer->InSpectateState());
  // The racer is still in TutorialPlay here. With the level started it can be watched, and
  // SpectatorDidntRace alone then takes that away.
  racer->LevelStarted = true;
  EXPECT_TRUE(racer->CanBeSpectated());
  racer->SpectatorDidntRace = true;
  EXPECT_FALSE(racer->CanBeSpectated());
}

// --- across devices --------------------------------------------------------------------------------

class RacerState : public NetFixture {};

TEST_F(RacerState, ANewRacerStartsFromTheDefaultsOnEveryDevice) {
  ProbeRacer* owner = Spawn(0);
  ASSERT_NE(owner, nullptr);
  owner->quiet = true;  // nothing written over the defaults
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  for (NetworkedShip* r : {static_cast<NetworkedShip*>(owner), static_cast<NetworkedShip*>(copy)}) {
    EXPECT_EQ(r->NetworkedState(), static_cast<int>(EGameplayState::Play));
    EXPECT_EQ(r->NetRank(), 6);
    EXPECT_EQ(r->NetworkedBestThruster(), -1);
    EXPECT_EQ(r->NET_PlayerName(), "");
    EXPECT_EQ(r->NetSpawnID(), 0);
    EXPECT_EQ(r->FlameObjectScales().Length(), 2);
    EXPECT_TRUE(r->HasPhotonSpawned());
  }
  EXPECT_EQ(copy->SpawnID(), -1) << "NetSpawnID 0 is no slot";
  EXPECT_FALSE(copy->HasSpawned);
  // The number comes from the session's object id, so both devices know the racer by the same one.
  EXPECT_EQ(copy->networkID, static_cast<int>(owner->Object()->Id().raw));
}

TEST_F(RacerState, TextsAndFlagsReadOnAnotherDeviceAsTheEncodingsSay) {
  ProbeRacer* owner = Spawn(0);
  ASSERT_NE(owner, nullptr);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // quiet is still off, so the owner itself publishes MyName as NET_PlayerName. The property
  // stores 16 characters, which cuts the name after "Margue".
  device(0).Run([&] { owner->MyName = "Annabelle-Marguerite"; });  // 20 characters
  ASSERT_TRUE(Until([&] { return copy->MyName == "Annabelle-Margue"; })) << copy->MyName;
  EXPECT_EQ(copy->NET_PlayerName(), "Annabelle-Margue");

  device(0).Run([&] { owner->MyName.clear(); });
  ASSERT_TRUE(Until([&] { return copy->MyName.empty(); }));
  // NET_PlayerName starts at word 5 with its character count, followed by its hash at word 6. An
  // empty text has to clear both.
  const auto words = copy->StateWords();
  EXPECT_EQ(words[5], 0u) << "no characters";
  EXPECT_EQ(words[6], 0u) << "and no hash";

  // A flag is true only for exactly 1, a bool for anything but 0.
  owner->quiet = true;
  // Raw words are written because 2 is neither of the usual values for true and false.
  // NET_Finished is a Flag in the layout and NET_Boss a Bool, so the same 2 has to read as false
  // in one and true in the other.
  device(0).Run([&] {
    owner->WriteWord(46, 2);  // NET_Finished
    owner->WriteWord(32, 2);  // NET_Boss
  });
  // Only word 46 is waited for; the test counts on word 32, written in the same Run, having
  // arrived with it.
  ASSERT_TRUE(Until([&] { return copy->StateWords()[46] == 2u; }));
  EXPECT_FALSE(copy->NET_Finished());
  EXPECT_TRUE(copy->NET_Boss());
}

TEST_F(RacerState, AnOwnersStateChangeGoesOutByCallAndByTheBlockAndTheSameValueNotAgain) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  owner->quiet = true;  // the state manager does not write it meanwhile
  // One call has to do three things: set the local state, write the replicated property and bring
  // the copy to the same state.
  device(0).Run([&] { owner->SetState(EGameplayState::Ready); });
  EXPECT_EQ(owner->State(), EGameplayState::Ready);
  EXPECT_EQ(owner->NetworkedState(), static_cast<int>(EGameplayState::Ready));
  ASSERT_TRUE(Until([&] { return copy->State() == EGameplayState::Ready; }));

  // Marked here: a second call would put Ready back.
  device(1).Run([&] { copy->state = EGameplayState::Spectate; });
  device(0).Run([&] { owner->SetState(EGameplayState::Ready); });
  // An absence cannot be waited for with Until, so the session runs for a fixed time in which a
  // repeated call would have arrived and replaced Spectate.
  group.Run(0.3f);
  EXPECT_EQ(copy->State(), EGameplayState::Spectate);
}

// --- what a peer may send ------------------------------------------------------------------------

class PeerValues : public NetFixture {
 protected:
  // The set-up is here and not in a constructor because ASSERT macros return from the function
  // they are in, which a constructor does not allow. A fatal failure here also skips the test
  // body, so the tests use owner and copy without checking them for null.
  void SetUp() override {
    owner = Spawn(0);
    ASSERT_NE(owner, nullptr);
    copy = CopyOn(1, owner);
    ASSERT_NE(copy, nullptr);
    // The owner gets a moment to publish its own first values before quiet stops it. With quiet
    // set, it no longer writes over the words that Send puts in the block.
    group.Run(0.1f);
    owner->quiet = true;
  }

  // Writes the words on the owner and waits for the copy to hold them.
  void Send(std::initializer_list<std::pair<std::uint16_t, std::uint32_t>> words) {
    device(0).Run([&] {
      for (auto [offset, value] : words) owner->WriteWord(offset, value);
    });
    // Compares raw words, so the wait also ends for values the copy will refuse: the refusal
    // concerns the fields derived from the block, not the block itself.
    ASSERT_TRUE(Until([&] {
      return std::all_of(words.begin(), words.end(),
                         [&](const auto& w) { return copy->StateWords()[w.first] == w.second; });
    }));
    group.Step();  // the copy's render callback runs its checks
  }

  ProbeRacer* owner = nullptr;
  ProbeRacer* copy = nullptr;
};

TEST_F(PeerValues, ALongIdIsHeldTo64CharactersAndBadCodePointsAreReplaced) {
  // NakamaUserID at 103: a count far beyond the 64 stored, then code points no text has.
  Send({{103, 1000}, {104, 'a'}, {105, 0xD800}, {106, 0x110000}, {107, 'z'}});
  // Positions are in UTF-8 bytes: "a" takes byte 0, the two replacements three bytes each from 1
  // to 6, and "z" byte 7. 0xD800 is a surrogate and 0x110000 lies one above the last code point.
  // The other 60 of the 64 characters are zeros of one byte, which gives 68 bytes in all.
  EXPECT_EQ(copy->BackendID.substr(0, 1), "a");
  EXPECT_EQ(copy->BackendID.substr(1, 6), "\xEF\xBF\xBD\xEF\xBF\xBD") << "U+FFFD twice";
  EXPECT_EQ(copy->BackendID.substr(7, 1), "z");
  // The 57 words after are zero code points: 64 characters in all, never more.
  EXPECT_EQ(copy->BackendID.size(), 64u - 4u + 1u + 6u + 1u);
}

TEST_F(PeerValues, IndicesOutOfRangeAreRefusedAndLogged) {
  // A known state is set first, so that a refused 999 shows as Play left in place.
  device(1).Run([&] { copy->state = EGameplayState::Play; });
  Send({{31, 999}, {48, 99}, {62, 12345}});  // NetworkedState, NetSpawnID, SlipstreamedShip
  EXPECT_EQ(copy->State(), EGameplayState::Play) << "no such state";
  EXPECT_EQ(copy->SpawnID(), -1) << "no such slot";
  EXPECT_FALSE(copy->HasSpawned);
  EXPECT_EQ(copy->SlipstreamShip.Get(), nullptr) << "no such racer";
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "NetworkedState 999"));
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "NetSpawnID 99"));

  // The word holds the slot plus one: 3 gives SpawnID 2, and 0 gives -1, which is no slot.
  // HasSpawned follows the word both ways, so going back to 0 clears it.
  Send({{48, 3}});
  EXPECT_EQ(copy->SpawnID(), 2);
  EXPECT_TRUE(copy->HasSpawned);
  Send({{48, 0}});
  EXPECT_EQ(copy->SpawnID(), -1);
  EXPECT_FALSE(copy->HasSpawned);
}

TEST_F(PeerValues, ALapNodeOutsideThePathLeavesThePlacementWhereItWas) {
  PathTests::BuiltPath path;
  // Runs on device 1 because the copy lives there and needs the path in that device's RaceManager
  // before a lap node can be resolved. The path is declared outside so the checks below can
  // compare against its nodes.
  device(1).Run([&] {
    path = PathTests::MakePath({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}}, false,
                               [](std::vector<SKV::PathPoint*>&) {});
    SKV::GameManager::Get<SKV::Managers::RaceManager>()->SetPositionPath(path.path);
  });
  Send({{44, 2}});
  ASSERT_EQ(copy->placement.Path(), path.path) << "the path is attached first";
  EXPECT_EQ(copy->placement.node.Get(), path.nodes[2]);
  // The path has four nodes, numbered 0 to 3, so 4 is the first index beyond it. Node 2 was set
  // before the loop, which makes an unwanted reset to the start visible.
  for (std::uint32_t bad : {0xFFFFFFFFu /* -1 */, 4u, 1000u}) {
    Send({{44, bad}});
    EXPECT_EQ(copy->placement.node.Get(), path.nodes[2]) << static_cast<int>(bad);
  }
}

TEST_F(PeerValues, NamesCarryNoMarkupIntoTheNametagOrTheObjectName) {
  auto* tag = device(1).Run([&] { return copy->GetComponentInChildren<SKV::RecordingPlayerNametag>(); });
  ASSERT_NE(tag, nullptr);
  const std::string sent = "<size=99>Z\n</size>";  // 18 characters: cut to 16
  device(0).Run([&] {
    owner->SetNET_PlayerName(sent);
    owner->SetNET_QlarcUsername("<b>Q</b>");
  });
  ASSERT_TRUE(Until([&] { return !copy->MyName.empty() && !copy->QlarcUsername.empty(); }));
  // The cut comes before the cleaning. Sixteen characters leave "<size=99>Z", the newline and
  // "</siz"; dropping the angle brackets and the newline gives this text. Cleaning first would
  // have left 13 characters, which fit, and the last "e" would still be there.
  EXPECT_EQ(copy->MyName, "size=99Z/siz");
  EXPECT_EQ(tag->name, copy->MyName);
  EXPECT_EQ(copy->MyShip()->gameObject().GetName(), copy->MyName);
  EXPECT_EQ(copy->QlarcUsername, "bQ/b");
}

// Screens add one to a lap number and rank by it: one of any size would overflow there.
TEST_F(PeerValues, LapNumbersOutsideAnyRaceAreRefusedAndTheLastStays) {
  ASSERT_NE(copy->MyShip(), nullptr);
  // An accepted lap comes first, so the refused values below have something to leave in place.
  Send({{42, 3}});  // NET_LapNumber
  EXPECT_EQ(copy->Laps, 3);
  // The accepted range is -1 to 1000. The values are the largest int, the smallest int, one below
  // the range and one above it.
  for (std::uint32_t bad : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu /* -2 */, 1001u}) {
    Send({{42, bad}});
    EXPECT_EQ(copy->Laps, 3) << static_cast<int>(bad);
    // The ship keeps a lap count of its own, which must not take the refused value either.
    EXPECT_EQ(copy->MyShip()->myLapCount, 3) << static_cast<int>(bad);
  }
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "NET_LapNumber 2147483647"));
  // Both ends of the range are still accepted after the refusals, so a bad value does not block
  // later good ones.
  Send({{42, 1000}});
  EXPECT_EQ(copy->Laps, 1000);
  Send({{42, 0xFFFFFFFFu}});  // before the first crossing of the line
  EXPECT_EQ(copy->Laps, -1);
}

}  // namespace
}  // namespace NetTests
