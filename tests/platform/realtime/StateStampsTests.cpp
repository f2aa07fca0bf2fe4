// The stamps that spare the block's readers their compares: change detectors, the owner's
// tracking of what to send and the deltas landing on a copy must find exactly what a
// comparison of every word finds.

#include "RealtimeTestSupport.hpp"
#include "platform/engine/RandomGenerator.hpp"
#include "platform/realtime/StateDelta.hpp"

using namespace RealtimeTests;

namespace {

// Two racers' behaviours on one object: the child's words start at word 103 of the block,
// off the sixteen-word steps the stamps cover.
const Template& TwinTemplate() {
  static const Template kTwin("TwinShip", [](GameObject& root) {
    root.AddComponent<NetworkObject>();
    root.AddComponent<TestShip>();
    GameObject& child = GameObject::Create("Second");
    child.transform().SetParent(root.transform());
    child.AddComponent<TestShip>();
  });
  static const bool registered = NetworkTemplates::Register(kTwin);
  (void)registered;
  return kTwin;
}

void RandomWrites(TestShip& ship, RandomGenerator& random) {
  static const char* texts[] = {"", "Pilot", "Pilote", "a rather longer name than sixteen", "\xC3\xA9t\xC3\xA9"};
  const int writes = random.Range(0, 6);
  for (int w = 0; w < writes; ++w) {
    switch (random.Range(0, 9)) {
      case 0: ship.SetLaps(random.Range(0, 3)); break;
      case 1: ship.SetSpeed(static_cast<float>(random.Range(0, 3))); break;
      case 2: ship.SetFinished(random.Range(0, 2) == 1); break;
      case 3: ship.SetPosition(Vector3(0, static_cast<float>(random.Range(0, 2)), 1)); break;
      case 4: ship.SetName(texts[random.Range(0, 5)]); break;
      case 5: ship.SetUserId(texts[random.Range(0, 5)]); break;
      case 6: ship.Points().Set(random.Range(0, 8), static_cast<std::uint8_t>(random.Range(0, 3))); break;
      case 7: ship.Times().Set(random.Range(0, 4), static_cast<float>(random.Range(0, 3))); break;
      default: ship.SetRank(random.Range(0, 3)); break;
    }
  }
}

// A detector beside a plain copy of the words it watches.
struct Watch {
  TestShip* ship;
  ChangeDetector detector;
  std::vector<std::uint32_t> copy;

  explicit Watch(TestShip& s) : ship(&s), detector(s.GetChangeDetector()) {
    const auto words = s.StateWords();
    copy.assign(words.begin(), words.end());
  }

  // The names a comparison of every word with the copy gives, the copy then brought up to date.
  std::vector<std::string_view> Expected() {
    const NetworkStateLayout& layout = *ship->StateLayout();
    const auto words = ship->StateWords();
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] == copy[i]) continue;
      const std::string_view name = layout.Property(layout.WordOwners()[i]).name;
      if (names.empty() || names.back() != name) names.push_back(name);
    }
    copy.assign(words.begin(), words.end());
    return names;
  }
};

class StampedStateTest : public RealtimeTest {
 protected:
  void SetUp() override {
    TwinTemplate();
    for (const char* name : {"a", "b", "c"}) devices.push_back(&group.AddDevice(name));
    for (Device* d : devices) runners.push_back(Join(*d, "RACE"));
    group.Run(0.2f);
  }

  std::vector<Device*> devices;
  std::vector<Ref<NetworkRunner>> runners;
};

}  // namespace

TEST_F(StampedStateTest, DetectorsOnEveryDeviceAgreeWithAWordByWordComparison) {
  // Over a lossy, late link deltas repeat what a copy holds and arrive out of order; halfway
  // the second device takes the object over with its state. Every device's detectors on both
  // behaviours name, frame by frame, what a comparison of every word names.
  for (Device* d : devices) group.network().SetLinkConditions(d->id(), {0.03f, 0.02f, 0.2f});
  NetworkObject* spawned = devices[0]->Run(
      [&] { return runners[0]->Spawn(TwinTemplate(), Vector3(0, 1, 0), Quaternion::identity); });
  ASSERT_NE(spawned, nullptr);
  const NetworkId id = spawned->Id();
  ASSERT_TRUE(group.RunUntil([&] { return runners[1]->FindObject(id) && runners[2]->FindObject(id); }, 2.0f));

  std::vector<std::vector<Watch>> watches(3);
  for (int d = 0; d < 3; ++d) {
    devices[d]->Run([&] {
      for (TestShip* ship : runners[d]->FindObject(id)->gameObject().GetComponentsInChildren<TestShip>(true))
        watches[d].emplace_back(*ship);
    });
    ASSERT_EQ(watches[d].size(), 2u);
  }
  EXPECT_EQ(watches[0][1].ship->StateWords().data() - watches[0][0].ship->StateWords().data(), 103);

  RandomGenerator random(29);
  int writer = 0, named = 0;
  for (int frame = 0; frame < 400; ++frame) {
    if (frame == 200) {
      devices[1]->Run([&] { runners[1]->FindObject(id)->RequestStateAuthority(); });
      ASSERT_TRUE(group.RunUntil([&] { return runners[1]->FindObject(id)->HasStateAuthority(); }, 2.0f));
      writer = 1;
    }
    devices[writer]->Run([&] {
      for (Watch& watch : watches[writer]) RandomWrites(*watch.ship, random);
    });
    group.Step();
    for (int d = 0; d < 3; ++d) {
      devices[d]->Run([&] {
        for (Watch& watch : watches[d]) {
          const std::vector<std::string_view> expected = watch.Expected();
          const std::span<const std::string_view> changed = watch.detector.DetectChanges();
          ASSERT_EQ(std::vector<std::string_view>(changed.begin(), changed.end()), expected)
              << "device " << d << ", frame " << frame;
          named += static_cast<int>(expected.size());
        }
      });
    }
  }
  EXPECT_GT(named, 1000) << "the writes should have made plenty of changes";
  // What the owners sent was complete: every copy ends with the writer's words.
  group.Run(1.0f);
  for (int d = 0; d < 3; ++d)
    for (int b = 0; b < 2; ++b) {
      const auto mine = watches[d][b].ship->StateWords();
      const auto theirs = watches[writer][b].ship->StateWords();
      EXPECT_TRUE(std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end())) << "device " << d;
    }
}

TEST(StateStamps, TrackingOnlyStampedStepsMatchesTrackingEveryWord) {
  // Blocks of sizes around the steps and windows, random words written (each stamped), and
  // now and then a fresh block that stamps all: shadows, versions, windows and answers agree.
  RandomGenerator random(5);
  for (const std::size_t n : {1u, 15u, 16u, 17u, 63u, 64u, 65u, 103u, 342u}) {
    std::vector<std::uint32_t> block(n, 0), plainShadow(n, 0), stampedShadow(n, 0);
    std::vector<std::uint32_t> plainVersions(n, 0), stampedVersions(n, 0);
    std::vector<std::uint32_t> plainWindows(StateVersions::WindowCount(n), 0), stampedWindows = plainWindows;
    StateStamps stamps;
    stamps.Reset(n);
    std::uint64_t mark = stamps.Look();
    for (std::uint32_t version = 1; version <= 200; ++version) {
      if (random.Range(0, 40) == 0) {
        for (std::uint32_t& word : block) word = static_cast<std::uint32_t>(random.Range(0, 2));
        stamps.Reset(n);
      } else {
        for (int w = random.Range(0, 5); w > 0; --w) {
          const std::size_t at = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
          const std::size_t count = std::min<std::size_t>(n - at, static_cast<std::size_t>(random.Range(1, 20)));
          for (std::size_t k = 0; k < count; ++k) block[at + k] = static_cast<std::uint32_t>(random.Range(0, 3));
          stamps.Touch(at, count);
        }
      }
      const bool plain = StateVersions::Track(block, plainShadow, plainVersions, version, plainWindows);
      const bool stamped =
          StateVersions::Track(block, stampedShadow, stampedVersions, version, stampedWindows, stamps, mark);
      mark = stamps.Look();
      ASSERT_EQ(stamped, plain) << n << " words, version " << version;
      ASSERT_EQ(stampedShadow, block);
      ASSERT_EQ(stampedVersions, plainVersions) << n << " words, version " << version;
      ASSERT_EQ(stampedWindows, plainWindows);
    }
  }
}

TEST(StateStamps, ADeltaStampsTheStepsItChangesAndNotThoseItRepeats) {
  // The sender's delta carries runs the copy already holds next to runs it changes, some of
  // them crossing steps: the block ends as the plain read leaves it, every word it changed is
  // stamped, and a step the delta only repeated is not.
  constexpr std::size_t kWords = 103;
  std::vector<std::uint32_t> sender(kWords, 7), versions(kWords, 0);
  for (std::size_t i : {3u, 4u, 30u, 31u, 32u, 33u, 80u, 102u}) {
    sender[i] = static_cast<std::uint32_t>(100 + i);
    versions[i] = 2;
  }
  versions[50] = versions[51] = 2;  // repeated: the copy has these already
  Bytes bytes;
  WireWriter writer(bytes);
  StateVersions::WriteDelta(writer, sender, versions, 1);

  std::vector<std::uint32_t> plain(kWords, 7), stamped(kWords, 7);
  WireReader plainReader(bytes), stampedReader(bytes);
  ASSERT_TRUE(StateVersions::ReadDelta(plainReader, plain));
  StateStamps stamps;
  stamps.Reset(kWords);
  const std::uint64_t mark = stamps.Look();
  ASSERT_TRUE(StateVersions::ReadDelta(stampedReader, stamped, stamps));
  EXPECT_TRUE(stampedReader.AtEnd());
  EXPECT_EQ(stamped, plain);
  EXPECT_EQ(stamped, sender);
  for (std::size_t i : {3u, 30u, 33u, 80u, 102u}) EXPECT_TRUE(stamps.Since(i, mark)) << "word " << i;
  EXPECT_FALSE(stamps.Since(50, mark)) << "the step holding only repeated words";

  // A malformed delta changes and stamps nothing.
  Bytes bad = bytes;
  bad.resize(bad.size() - 1);
  WireReader badReader(bad);
  std::vector<std::uint32_t> untouched(kWords, 0);
  const std::uint64_t later = stamps.Look();
  EXPECT_FALSE(StateVersions::ReadDelta(badReader, untouched, stamps));
  EXPECT_EQ(untouched, std::vector<std::uint32_t>(kWords, 0));
  for (std::size_t i = 0; i < kWords; i += StateStamps::kStep) EXPECT_FALSE(stamps.Since(i, later));
}
