#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/core/root/EManagers.hpp"
#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/race/simulation/ManagerCache.hpp"
#include "platform/engine/core/Engine.hpp"

using namespace SKV;
using namespace SKV::Managers;
using GameCoreTests::RecordingSystem;

namespace {

class StateSystem : public RecordingSystem {
 public:
  using RecordingSystem::RecordingSystem;
  ~StateSystem() override {
    if (onDestroyed) onDestroyed();
  }
  std::function<void()> onDestroyed;
};

class ManagerCacheTest : public GameCoreTests::EngineFixture {
 protected:
  void RegisterAll() {
    for (const auto& entry : Platform::EnumEntries<EManagers>()) {
      std::string name(entry.name);
      if (entry.value == EManagers::StateManager)
        GameSystemFactory::Register(name, [this, name] { return std::make_unique<StateSystem>(log, name); });
      else
        GameSystemFactory::Register(name, [this, name] { return std::make_unique<RecordingSystem>(log, name); });
    }
  }
};

}  // namespace

// One cache serves every device of the process; each device must get its own root's
// managers, turn by turn, and a root that goes must not leave its answer behind.
TEST_F(ManagerCacheTest, EachDeviceGetsItsOwnRootsManagersFromOneCache) {
  RegisterAll();
  CachedManager<StateSystem> byClass;
  CachedSlotManager<IGameSystem, EManagers::StateManager> bySlot;
  CreateRoot();
  StateSystem* first = GameManager::Get<StateSystem>();
  ASSERT_NE(first, nullptr);

  auto other = std::make_unique<Platform::Engine>();
  engine->MakeCurrent();  // a new engine becomes current: hand back to the first
  StateSystem* second = nullptr;
  {
    Platform::EngineScope scope(*other);
    other->Boot();
    CreateRoot();
    second = GameManager::Get<StateSystem>();
  }
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);

  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_EQ(byClass.Get(), first);
    EXPECT_EQ(bySlot.Get(), first);
    Platform::EngineScope scope(*other);
    EXPECT_EQ(byClass.Get(), second);
    EXPECT_EQ(bySlot.Get(), second);
  }

  other.reset();
  engine->MakeCurrent();
  EXPECT_EQ(byClass.Get(), first);
  Platform::Engine third;
  Platform::EngineScope scope(third);
  third.Boot();
  EXPECT_EQ(byClass.Get(), nullptr) << "a device without a root gets nothing";
  CreateRoot();
  EXPECT_EQ(byClass.Get(), GameManager::Get<StateSystem>()) << "a new root is looked up afresh";
}

// More devices than the cache keeps answers for: each turn, every device still gets its own
// root's managers, whether its answer was kept, pushed out, or asked for twice in a row.
TEST_F(ManagerCacheTest, MoreDevicesThanKeptAnswersEachStillGetTheirOwn) {
  RegisterAll();
  CachedManager<StateSystem> byClass;
  CachedSlotManager<IGameSystem, EManagers::StateManager> bySlot;
  std::vector<std::unique_ptr<Platform::Engine>> devices;
  std::vector<StateSystem*> states;
  for (int i = 0; i < 6; ++i) {
    devices.push_back(std::make_unique<Platform::Engine>());
    Platform::EngineScope scope(*devices.back());
    devices.back()->Boot();
    CreateRoot();
    states.push_back(GameManager::Get<StateSystem>());
    ASSERT_NE(states.back(), nullptr);
  }
  const int order[] = {0, 1, 2, 3, 4, 5, 5, 0, 3, 3, 1, 4, 2, 0, 5, 1};
  for (int device : order) {
    Platform::EngineScope scope(*devices[static_cast<std::size_t>(device)]);
    EXPECT_EQ(byClass.Get(), states[static_cast<std::size_t>(device)]) << "device " << device;
    EXPECT_EQ(bySlot.Get(), states[static_cast<std::size_t>(device)]) << "device " << device;
  }
  engine->MakeCurrent();
}

// A manager that asks while its root lets the managers go must get nothing, not the answer
// the cache remembered a moment before; the next root is asked afresh.
TEST_F(ManagerCacheTest, ARootLettingItsManagersGoLeavesNoRememberedAnswer) {
  RegisterAll();
  CachedManager<StateSystem> byClass;
  CachedSlotManager<IGameSystem, EManagers::StateManager> bySlot;
  GameManager& root = CreateRoot();
  StateSystem* state = GameManager::Get<StateSystem>();
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(byClass.Get(), state);
  ASSERT_EQ(bySlot.Get(), state);

  bool asked = false;
  state->onDestroyed = [&] {
    asked = true;
    EXPECT_EQ(byClass.Get(), nullptr);
    EXPECT_EQ(bySlot.Get(), nullptr);
  };
  Platform::Object::DestroyImmediate(&root.gameObject());
  EXPECT_TRUE(asked);
  EXPECT_EQ(byClass.Get(), nullptr);
  EXPECT_EQ(bySlot.Get(), nullptr);

  CreateRoot();
  StateSystem* next = GameManager::Get<StateSystem>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(byClass.Get(), next);
  EXPECT_EQ(bySlot.Get(), next);
}

// The caches against asking the roots directly, over a seeded run of device changes, roots
// that go and come back and asks in a row: every answer must be the direct one.
TEST_F(ManagerCacheTest, AnswersMatchAskingTheRootsWhileRootsComeAndGo) {
  RegisterAll();
  CachedManager<StateSystem> byClass;
  CachedSlotManager<IGameSystem, EManagers::StateManager> bySlot;
  CachedSlotManager<StateSystem, EManagers::StateManager> castInSlot;
  std::vector<std::unique_ptr<Platform::Engine>> devices;
  std::vector<Platform::GameObject*> roots;
  for (int i = 0; i < 3; ++i) {
    devices.push_back(std::make_unique<Platform::Engine>());
    Platform::EngineScope scope(*devices.back());
    devices.back()->Boot();
    roots.push_back(&CreateRoot().gameObject());
  }
  std::mt19937 random(7);
  int found = 0, empty = 0;
  for (int step = 0; step < 300; ++step) {
    const std::size_t device = random() % devices.size();
    Platform::EngineScope scope(*devices[device]);
    const unsigned action = random() % 6;
    if (action == 0 && roots[device]) {
      Platform::Object::DestroyImmediate(roots[device]);
      roots[device] = nullptr;
    } else if (action == 1 && !roots[device]) {
      roots[device] = &CreateRoot().gameObject();
    }
    for (unsigned ask = 0, asks = 1 + random() % 3; ask < asks; ++ask) {
      StateSystem* direct = GameManager::Get<StateSystem>();
      EXPECT_EQ(byClass.Get(), direct) << "step " << step;
      EXPECT_EQ(bySlot.Get(), GameManager::GetInSlot<IGameSystem>(EManagers::StateManager)) << "step " << step;
      EXPECT_EQ(castInSlot.Get(), direct) << "step " << step;
      ++(direct ? found : empty);
    }
  }
  EXPECT_GT(found, 0);
  EXPECT_GT(empty, 0);
  engine->MakeCurrent();
}
