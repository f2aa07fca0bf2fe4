// Change detectors on every device of a session: on the owner, on copies fed by deltas over
// a poor link, and across a change of state authority, they name exactly what a comparison
// of every word names, whether asked for names or for indices only.

#include "RealtimeTestSupport.hpp"
#include "platform/engine/math/RandomGenerator.hpp"

using namespace RealtimeTests;

namespace {

// Two racers' behaviours on one object: the child's words start at word 103 of the block,
// off the sixteen-word steps the detector compares by.
const Template& TwinTemplate() {
  static const Template kTwin("TwinShip", [](GameObject& root) {
    root.AddComponent<NetworkObject>().SetAllowStateAuthorityOverride(true);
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

// Detectors, one asked for names and one for indices only, beside a plain copy of the words
// they watch.
struct Watch {
  TestShip* ship;
  ChangeDetector detector, indexed;
  std::vector<std::uint32_t> copy;

  explicit Watch(TestShip& s) : ship(&s), detector(s.GetChangeDetector()), indexed(s.GetChangeDetector()) {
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

class RemoteChangeTest : public RealtimeTest {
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

TEST_F(RemoteChangeTest, DetectorsOnEveryDeviceAgreeWithAWordByWordComparison) {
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
          std::vector<std::string_view> byIndex;
          for (const std::uint16_t index : watch.indexed.DetectChangedProperties())
            byIndex.push_back(watch.ship->StateLayout()->Property(index).name);
          ASSERT_EQ(byIndex, expected) << "device " << d << ", frame " << frame;
          ASSERT_TRUE(std::equal(watch.indexed.ChangedProperties().begin(), watch.indexed.ChangedProperties().end(),
                                 watch.detector.ChangedProperties().begin(), watch.detector.ChangedProperties().end()));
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
