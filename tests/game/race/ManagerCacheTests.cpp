#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/EManagers.hpp"
#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSystemFactory.hpp"
#include "game/race/ManagerCache.hpp"
#include "platform/engine/Engine.hpp"

using namespace SKV;
using namespace SKV::Managers;
using GameCoreTests::RecordingSystem;

namespace {

class StateSystem : public RecordingSystem {
 public:
  using RecordingSystem::RecordingSystem;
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
