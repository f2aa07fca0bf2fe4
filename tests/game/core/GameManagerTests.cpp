/*
 * Checks the life of the game's root object: how it builds its managers from factories registered
 * by name, hands them out by type, passes engine events on to them and takes them down.
 * RegisterAll fills the factory table with recording managers, CreateRoot runs the start-up before
 * it returns, and the tests read the outcome from the shared call log and from made_, which keeps
 * the latest manager made under a name. Factories therefore have to be registered before
 * CreateRoot. The current engine decides which root answers, so tests with several engines switch
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GameCoreTestSupport.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/device/Screen.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;

namespace {

// The game flow's slot as these tests reach it: an interface names the slot and the manager's
// class inherits it, as the game's managers do.
class IStateProbe {
 public:
  static constexpr EManagers kManagerSlot = EManagers::StateManager;
  virtual ~IStateProbe() = default;
};
// The interface is a second base, so its part of the object may sit at another address than the
// RecordingSystem part. The tests convert to IStateProbe* before they compare, which lets the
// compiler adjust the pointer.
class SlotThreeSystem : public RecordingSystem, public IStateProbe {
 public:
  using RecordingSystem::RecordingSystem;
};
class DerivedFromSlotThree : public SlotThreeSystem {
 public:
  using SlotThreeSystem::SlotThreeSystem;
};
// Names a slot that no test fills with one.
class NeverRegistered : public RecordingSystem {
 public:
  // RegisterAll does fill this slot, but with a plain RecordingSystem. A lookup for this class
  // thus meets a manager that exists and has to turn it down by its class, which is a different
  // path from finding an empty slot.
  static constexpr EManagers kManagerSlot = EManagers::RaceManager;
  using RecordingSystem::RecordingSystem;
};
// Says when it is destroyed and what it still finds then.
class DestroyRecorder : public RecordingSystem {
 public:
  // Bases are initialised before members, so the base reads name while it is still whole and only
  // then is it moved into m_name.
  DestroyRecorder(std::vector<std::string>& log, std::string name)
      : RecordingSystem(log, name), m_log(log), m_name(std::move(name)) {}
  // Asks for the manager in slot 3 while the root is being torn down. Managers in later slots go
  // before slot 3 does, so for them the object still exists, and a lookup that still worked would
  // add a "found a manager" line to the log.
  ~DestroyRecorder() override {
    m_log.push_back(m_name + ".Destroyed");
    if (GameManager::Get<SlotThreeSystem>()) m_log.push_back(m_name + " found a manager");
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

class GameManagerTest : public EngineFixture {
 protected:
  // Registers a recording manager under every name; returns each one as it is made.
  void RegisterAll() {
    // The enum also holds DebugManager, and it gets a factory like the others. When a test then
    // finds no DebugManager in made_, that shows the root passing it over and not merely a name
    // without a factory.
    for (const auto& entry : Platform::EnumEntries<EManagers>()) {
      std::string name(entry.name);
      // This slot gets a class of its own so that lookups by type have something to hit; the other
      // slots share the plain RecordingSystem, which names no slot here.
      if (entry.value == EManagers::StateManager) {
        GameSystemFactory::Register(name, [this, name] {
          // The raw pointer is noted before ownership leaves with the return value. It stays
          // usable only while the root holds the manager, and a later root overwrites the entry
          // under the same name.
          auto made = std::make_unique<SlotThreeSystem>(log, name);
          made_[name] = made.get();
          return made;
        });
        continue;
      }
      GameSystemFactory::Register(name, [this, name] {
        auto made = std::make_unique<RecordingSystem>(log, name);
        made_[name] = made.get();
        return made;
      });
    }
  }

  // Builds the log lines expected when one call reaches the managers in slot order:
  // Calls("Update") starts with "SaveManager.Update", and Calls("Shutdown", true) starts with
  // "AnalyticsManager.Shutdown". DebugManager is left out because no manager is made for it.
  static std::vector<std::string> Calls(const std::string& call, bool reversed = false) {
    std::vector<std::string> calls;
    for (const auto& entry : Platform::EnumEntries<EManagers>())
      if (entry.value != EManagers::DebugManager) calls.push_back(std::string(entry.name) + "." + call);
    if (reversed) std::reverse(calls.begin(), calls.end());
    return calls;
  }

  std::map<std::string, RecordingSystem*> made_;
};

}  // namespace

TEST_F(GameManagerTest, CreatesEveryManagerInOrderAndFindsThemByExactClass) {
  RegisterAll();
  GameManager& root = CreateRoot();

  ASSERT_EQ(GameManager::Instance(), &root);
  EXPECT_FALSE(root.StartupError());
  // Slots run from 0 for SaveManager to 26 for AnalyticsManager, and DebugManager takes none of
  // them.
  EXPECT_EQ(root.ManagerSlotCount(), 27u);
  EXPECT_EQ(log, Calls("Initialise")) << "every manager exists before the first is initialised, in slot order";
  // count() is used because made_["DebugManager"] would insert a null entry into the map.
  EXPECT_EQ(made_.count("DebugManager"), 0u) << "the developer tools' manager is never created";

  // The downcast holds because RegisterAll made this entry as a SlotThreeSystem; for another name
  // it would be wrong.
  auto* state = static_cast<SlotThreeSystem*>(made_["StateManager"]);
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), state);
  EXPECT_EQ(GameManager::Get<IStateProbe>(), static_cast<IStateProbe*>(state))
      << "the interface and the class name the same slot";
  EXPECT_EQ(root.ManagerAt(EManagers::StateManager), made_["StateManager"]);
  EXPECT_EQ(root.ManagerAt(EManagers::AnalyticsManager), made_["AnalyticsManager"]);
  EXPECT_EQ(GameManager::Get<NeverRegistered>(), nullptr) << "its slot holds a manager of another class";

  EXPECT_EQ(Platform::Application::targetFrameRate(), 60);
  EXPECT_EQ(Platform::Screen::sleepTimeout(), Platform::SleepTimeout::NeverSleep);
  EXPECT_EQ(root.gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(GameManagerTest, ASubclassInTheSlotIsFoundByEveryTypeAboveIt) {
  RegisterAll();
  // Registering a name again replaces its factory. This one leaves made_ alone, so the test gets
  // the manager through Get and not from the map.
  GameSystemFactory::Register("StateManager", [this] { return std::make_unique<DerivedFromSlotThree>(log, "S"); });
  CreateRoot();
  auto* derived = GameManager::Get<DerivedFromSlotThree>();
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), derived);
  EXPECT_EQ(GameManager::Get<IStateProbe>(), static_cast<IStateProbe*>(derived));
}

// A manager of a type that names another slot would never be found where it was made: the
// start-up stops there, says which, and that slot stays empty.
TEST_F(GameManagerTest, AManagerMadeForAnotherTypesSlotStopsTheStartUp) {
  // slotsBefore does double duty: it is the number of managers made before the start-up stops and
  // also the index of the slot where it stops, since slots are filled from 0 upwards.
  struct Case {
    const char* registeredAs;
    std::size_t slotsBefore;
  };
  // The two cases are the ends of the range. SaveManager fails at slot 0 with nothing made, and
  // AnalyticsManager fails at slot 26 with slots 0 to 25 filled.
  for (const Case& c : {Case{"SaveManager", 0}, Case{"AnalyticsManager", 26}}) {
    SCOPED_TRACE(c.registeredAs);
    // Run again in each round because the line after it takes over one name; without this the
    // second round would still have the wrong SaveManager and stop at slot 0.
    RegisterAll();
    GameSystemFactory::Register(c.registeredAs, [this] { return std::make_unique<SlotThreeSystem>(log, "Wrong"); });
    // Drops what the previous round's teardown logged, so that the empty log checked below speaks
    // for this root alone.
    log.clear();
    GameManager& root = CreateRoot();

    ASSERT_TRUE(root.StartupError());
    const std::string& error = *root.StartupError();
    // rfind from position 0 can match only at the very start, so this is a test for a prefix. The
    // class name that follows is searched for separately, which leaves room for a namespace or
    // other text around it.
    EXPECT_EQ(error.rfind(std::string("Manager '") + c.registeredAs + "' was made as a '", 0), 0u) << error;
    EXPECT_NE(error.find("SlotThreeSystem"), std::string::npos) << error;
    EXPECT_NE(error.find("' belongs in slot 'StateManager'."), std::string::npos) << error;
    EXPECT_EQ(console.Count(Platform::LogType::Error, "[GameManager] " + error), 1u);
    EXPECT_TRUE(log.empty()) << "no manager is initialised";
    EXPECT_EQ(root.ManagerAt(static_cast<EManagers>(c.slotsBefore)), nullptr);
    for (std::size_t slot = 0; slot < c.slotsBefore; ++slot)
      EXPECT_NE(root.ManagerAt(static_cast<EManagers>(slot)), nullptr) << "made before: slot " << slot;
    EXPECT_FALSE(root.AllManagersFullyInitialized());
    // StateManager is slot 3. With 26 managers made it exists and is found although the start-up
    // failed; with 0 made its slot is still empty and the lookup gives null.
    EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), c.slotsBefore > 3 ? made_["StateManager"] : nullptr);
    // The root has to go before the next round, or the next CreateRoot would count as a duplicate
    // and remove itself. The map is emptied because its pointers now lead to destroyed managers,
    // and the console because the error is counted per round.
    Platform::Object::DestroyImmediate(&root.gameObject());
    made_.clear();
    console.Clear();
  }
}

TEST_F(GameManagerTest, ManagersAreDestroyedLastToFirstAndFindNoneWhileTheyGo) {
  // Registers by hand instead of through RegisterAll, because the managers here must report their
  // own destruction. Slot 3 keeps the SlotThreeSystem that they look for.
  for (const auto& entry : Platform::EnumEntries<EManagers>()) {
    std::string name(entry.name);
    if (entry.value == EManagers::StateManager)
      GameSystemFactory::Register(name, [this, name] { return std::make_unique<SlotThreeSystem>(log, name); });
    else
      GameSystemFactory::Register(name, [this, name] { return std::make_unique<DestroyRecorder>(log, name); });
  }
  GameManager& root = CreateRoot();
  log.clear();
  Platform::Object::DestroyImmediate(&root.gameObject());

  // Keeps the destructor's lines and drops the shutdown ones. A lookup that succeeded would leave
  // an extra "found" line here and break the comparison below.
  std::vector<std::string> destroyed;
  for (const std::string& line : log)
    if (line.find("Destroyed") != std::string::npos || line.find("found") != std::string::npos)
      destroyed.push_back(line);
  std::vector<std::string> expected = Calls("Destroyed", true);
  // SlotThreeSystem writes nothing when it is destroyed, so its line is taken out of the expected
  // list, which leaves 26 of the 27.
  expected.erase(std::find(expected.begin(), expected.end(), "StateManager.Destroyed"));
  EXPECT_EQ(destroyed, expected);
  EXPECT_EQ(log.front(), "AnalyticsManager.Shutdown") << "every manager is shut down before any is destroyed";
}

TEST_F(GameManagerTest, UpdateAndPauseGoFirstToLastQuitAndShutdownLastToFirst) {
  RegisterAll();
  CreateRoot();
  log.clear();

  Tick();
  EXPECT_EQ(log, Calls("Update"));
  log.clear();

  // The pause reaches the managers inside this call, so the log is read without a Tick.
  engine->SetApplicationPaused(true);
  EXPECT_EQ(log, Calls("Pause"));
  log.clear();
  engine->SetApplicationPaused(false);
  EXPECT_EQ(log, Calls("Resume"));
  log.clear();

  // Quit only asks for the end. The frame run by the next Tick still updates the managers first to
  // last, and then the quit calls go last to first, which is why the expected log joins the two
  // lists.
  engine->Quit();
  Tick();
  std::vector<std::string> expected = Calls("Update");
  for (const auto& call : Calls("Quit", true)) expected.push_back(call);
  EXPECT_EQ(log, expected);
  log.clear();

  // Destroying the engine takes the root with it. With no engine left, Instance() gives null.
  engine.reset();
  EXPECT_EQ(log, Calls("Shutdown", true));
  EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, AMissingManagerClassStopsTheStartUpAndIsSurfaced) {
  RegisterAll();
  // Leaves one name without a factory. ProfileManager is slot 4, so slots 0 to 3 are filled before
  // the start-up stops and InputManager, further on, is not tried.
  GameSystemFactory::Unregister("ProfileManager");
  GameManager& root = CreateRoot();

  ASSERT_TRUE(root.StartupError());
  EXPECT_EQ(*root.StartupError(), "Type not found for manager 'ProfileManager'.");
  EXPECT_TRUE(console.Contains(Platform::LogType::Error,
                               "[GameManager] Type not found for manager 'ProfileManager'."));
  EXPECT_TRUE(log.empty()) << "nothing is initialised when creation fails";
  EXPECT_NE(root.ManagerAt(EManagers::StateManager), nullptr) << "managers created so far stay";
  EXPECT_EQ(root.ManagerAt(EManagers::ProfileManager), nullptr);
  EXPECT_EQ(root.ManagerAt(EManagers::InputManager), nullptr);
  EXPECT_FALSE(root.AllManagersFullyInitialized());

  // The four managers made before the failure were not initialised, yet the update pass still
  // reaches them.
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"SaveManager.Update", "SettingsManager.Update", "AudioManager.Update",
                                           "StateManager.Update"}))
      << "later passes skip the empty slots";
}

TEST_F(GameManagerTest, AFactoryThatMakesNothingIsReportedAsNotAGameSystem) {
  RegisterAll();
  // The name is known here but its factory hands back null, so the error is another one than for a
  // name that has no factory.
  GameSystemFactory::Register("CameraManager", [] { return std::unique_ptr<IGameSystem>(); });
  GameManager& root = CreateRoot();
  ASSERT_TRUE(root.StartupError());
  EXPECT_EQ(*root.StartupError(), "Type 'CameraManager' does not implement IGameSystem.");
}

TEST_F(GameManagerTest, AManagerWhoseInitialiseThrowsStopsTheRestAndIsSurfaced) {
  RegisterAll();
  // The lambda runs on the spot, and its written return type matters: without it the lambda would
  // return a GameManager by value instead of a reference to the root.
  GameManager& root = [&]() -> GameManager& {
    GameSystemFactory::Register("InputManager", [this] {
      auto made = std::make_unique<RecordingSystem>(log, "InputManager");
      made->onInitialise = [] { throw std::runtime_error("no bindings"); };
      return made;
    });
    return CreateRoot();
  }();

  ASSERT_TRUE(root.StartupError());
  EXPECT_NE(root.StartupError()->find("Manager 'InputManager' failed to initialise"), std::string::npos);
  EXPECT_NE(root.StartupError()->find("no bindings"), std::string::npos);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[GameManager] Manager 'InputManager' failed to initialise"));
  ASSERT_FALSE(log.empty());
  // The recording manager logs its call before it runs onInitialise, so the failing manager's own
  // line is the last one. Unlike a failed creation, the managers before it have been initialised.
  EXPECT_EQ(log.back(), "InputManager.Initialise");
  EXPECT_EQ(std::count(log.begin(), log.end(), "FeatureManager.Initialise"), 0);
  EXPECT_FALSE(root.AllManagersFullyInitialized());
}

TEST_F(GameManagerTest, ReadinessWaitsForTheLastManager) {
  RegisterAll();
  GameSystemFactory::Register("ProfileManager", [this] {
    auto made = std::make_unique<RecordingSystem>(log, "ProfileManager");
    // Keeps this manager from becoming ready during Initialise, so it alone holds the root back
    // until BecomeReady is called.
    made->stayInitialising = true;
    made_["ProfileManager"] = made.get();
    return made;
  });
  GameManager& root = CreateRoot();
  EXPECT_FALSE(root.AllManagersFullyInitialized());
  made_["ProfileManager"]->BecomeReady();
  EXPECT_TRUE(root.AllManagersFullyInitialized());
  // Readiness is asked of the managers anew and not remembered: after having been true, the answer
  // turns false when one manager is shut down.
  made_["AnalyticsManager"]->Shutdown();
  EXPECT_FALSE(root.AllManagersFullyInitialized()) << "None counts as not ready";
}

TEST_F(GameManagerTest, ASecondRootRemovesItselfAndLeavesTheFirstAlone) {
  RegisterAll();
  GameManager& first = CreateRoot();
  auto* firstState = made_["StateManager"];
  log.clear();

  // The duplicate is only marked for destruction, so the reference can be used until the Tick
  // below and not after it.
  GameManager& second = CreateRoot();
  EXPECT_EQ(GameManager::Instance(), &first);
  EXPECT_EQ(second.ManagerSlotCount(), 0u);
  EXPECT_TRUE(log.empty()) << "the second root creates no managers";
  EXPECT_TRUE(second.gameObject().IsDestroyPending());

  Tick();  // the duplicate goes at the end of the frame; its teardown shuts nothing down
  // Counts the shutdown line instead of expecting an empty log, because the same Tick also logs
  // the first root's updates.
  EXPECT_EQ(std::count(log.begin(), log.end(), "StateManager.Shutdown"), 0);
  EXPECT_EQ(GameManager::Instance(), &first);
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), firstState);
}

TEST_F(GameManagerTest, EachEngineHasItsOwnRoot) {
  // Several simulated devices share the process; each finds its own root and managers.
  RegisterAll();
  GameManager& first = CreateRoot();
  // Kept aside because the second root's factories overwrite made_["StateManager"].
  auto* firstState = made_["StateManager"];

  Platform::Engine other;  // a new engine becomes current: hand back to the first
  engine->MakeCurrent();
  EXPECT_EQ(GameManager::Instance(), &first);
  {
    // Makes the other engine current for this block and gives the place back at its end, which the
    // checks after the block rely on.
    Platform::EngineScope scope(other);
    other.Boot();
    EXPECT_EQ(GameManager::Instance(), nullptr) << "a fresh device has no root yet";
    GameManager& second = CreateRoot();
    EXPECT_EQ(GameManager::Instance(), &second);
    EXPECT_FALSE(second.gameObject().IsDestroyPending()) << "not a duplicate: another device's root";
    EXPECT_NE(GameManager::Get<SlotThreeSystem>(), firstState);
  }
  EXPECT_EQ(GameManager::Instance(), &first);
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), firstState);
}

namespace {
// Asks for the root from its own teardown, after the root's own OnDestroy has run.
class RootProbe : public Platform::Behaviour {
 public:
  // Holds a reference to the test's pointer, because the component itself is gone by the time the
  // answer is checked.
  explicit RootProbe(GameManager*& seen) : m_seen(seen) {}
  void OnDestroy() override { m_seen = GameManager::Instance(); }

 private:
  GameManager*& m_seen;
};
}  // namespace

TEST_F(GameManagerTest, TheRootIsForgottenAsSoonAsItGivesUpItsSlot) {
  RegisterAll();
  GameManager& first = CreateRoot();
  ASSERT_EQ(GameManager::Instance(), &first);
  ASSERT_EQ(GameManager::Instance(), &first) << "asked again, the same answer";

  // Its teardown gives up the slot while the object still lives: from then on there is none.
  GameManager* seenInTeardown = &first;
  // seenInTeardown starts out as the root's address, so a probe that was not run would fail the
  // null check below instead of passing it.
  first.gameObject().AddComponent<RootProbe>(seenInTeardown);
  Platform::Object::DestroyImmediate(&first.gameObject());
  EXPECT_EQ(seenInTeardown, nullptr);
  EXPECT_EQ(GameManager::Instance(), nullptr);

  GameManager& second = CreateRoot();
  EXPECT_EQ(GameManager::Instance(), &second) << "a new root in the same engine";

  // A new engine (perhaps where the old one was) has no root until it makes one.
  engine.reset();
  EXPECT_EQ(GameManager::Instance(), nullptr);
  engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  EXPECT_EQ(GameManager::Instance(), nullptr);
  GameManager& third = CreateRoot();
  EXPECT_EQ(GameManager::Instance(), &third);
}

TEST_F(GameManagerTest, ClassesAreFoundByTheirSimpleOrQualifiedName) {
  // RegisterAll is not used here: it would register the simple name too, and the first check would
  // not show that a qualified registration answers to its last part.
  GameSystemFactory::Register("SKV.Managers.AudioManager", [this] { return std::make_unique<RecordingSystem>(log, "A"); });
  EXPECT_TRUE(GameSystemFactory::CanCreate("AudioManager"));
  EXPECT_TRUE(GameSystemFactory::CanCreate("SKV.Managers.AudioManager"));
  EXPECT_FALSE(GameSystemFactory::CanCreate("Managers.AudioManager")) << "only the simple name or the whole name";
  EXPECT_FALSE(GameSystemFactory::CanCreate("Audio"));
  GameSystemFactory::Register("AudioManager", [this] { return std::make_unique<RecordingSystem>(log, "B"); });
  // Both registrations now match this name. The temporary manager lives to the end of the
  // statement, long enough to log the name it was given, "B".
  GameSystemFactory::Create("AudioManager")->Initialise({});
  EXPECT_EQ(log, (std::vector<std::string>{"B.Initialise"})) << "an exact name wins over a qualified one";
}

TEST_F(GameManagerTest, PlaceholdersFillTheMissingManagersAndAreReadyAtOnce) {
  GameSystemFactory::Register("SaveManager", [this] { return std::make_unique<RecordingSystem>(log, "SaveManager"); });
  // With SaveManager registered, 26 of the 27 names are left to fill. They come back in slot
  // order, so slot 1, SettingsManager, is first.
  auto registered = PlaceholderGameSystem::RegisterForMissingManagers();
  EXPECT_EQ(registered.size(), 26u);
  EXPECT_EQ(registered.front(), "SettingsManager");
  EXPECT_EQ(std::count(registered.begin(), registered.end(), "DebugManager"), 0);

  GameManager& root = CreateRoot();
  EXPECT_FALSE(root.StartupError());
  EXPECT_TRUE(root.AllManagersFullyInitialized());
  auto* ui = dynamic_cast<PlaceholderGameSystem*>(root.ManagerAt(EManagers::UIManager));
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->StandsFor(), "UIManager");
  EXPECT_EQ(console.Count(Platform::LogType::Log, "[GameManager] placeholder for UIManager"), 1u);
  Tick(3);
  EXPECT_EQ(console.Count(Platform::LogType::Log, "[GameManager] placeholder for UIManager"), 1u) << "said once";
}

namespace {
// A scene component that holds a manager and still asks for it when it goes, the way racers
// unregister themselves.
class ManagerUser : public Platform::Behaviour {
 public:
  explicit ManagerUser(std::vector<bool>& seen) : m_seen(seen) {}
  ManagerRef<SlotThreeSystem> state;

 protected:
  // Runs inside AddComponent, so the reference is filled as soon as the component has been
  // created.
  void Awake() override { state = GameManager::Get<SlotThreeSystem>(); }
  void OnDestroy() override { m_seen.push_back(state.Get() != nullptr); }

 private:
  std::vector<bool>& m_seen;
};
}  // namespace

TEST_F(GameManagerTest, ComponentsThatOutliveTheRootSeeItsManagersGoneInsteadOfFreedMemory) {
  RegisterAll();
  std::vector<bool> seen;
  GameManager& root = CreateRoot();
  auto& later = Platform::GameObject::Create("Racer").AddComponent<ManagerUser>(seen);
  auto& sameFrame = Platform::GameObject::Create("Runner").AddComponent<ManagerUser>(seen);
  ASSERT_EQ(later.state.Get(), made_["StateManager"]);
  EXPECT_TRUE(later.state) << "reads as the manager while the root holds it";

  // The root goes first in the same teardown as one of its users.
  Platform::Object::Destroy(&root.gameObject());
  // Both objects are only marked here and go in the Tick below, the root first. The runner's
  // OnDestroy therefore runs when the managers are already gone, while the racer lives on until
  // the next Tick.
  Platform::Object::Destroy(&sameFrame.gameObject());
  Tick();
  ASSERT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(later.state.Get(), nullptr);
  EXPECT_FALSE(later.state);
  EXPECT_EQ(static_cast<SlotThreeSystem*>(later.state), nullptr);

  Platform::Object::Destroy(&later.gameObject());
  Tick();
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

namespace {
// Classes that name a slot holding none of them: many types, each its own answer.
template <int N>
class Unmade : public RecordingSystem {
 public:
  static constexpr EManagers kManagerSlot = EManagers::RaceManager;
  using RecordingSystem::RecordingSystem;
};
template <int... N>
int CountFound(std::integer_sequence<int, N...>) {
  // Adds up one true or false per type, so the result is the number of lookups that found
  // something. The closing 0 makes the sum an int and also covers an empty list of types.
  return ((GameManager::Get<Unmade<N>>() != nullptr) + ... + 0);
}
}  // namespace

TEST_F(GameManagerTest, LookupsAskedWhileTheManagersAreMadeSeeEachOneOnlyOnceItExists) {
  RegisterAll();
  // The first manager asks for a later one while it is made, and again once it is initialised.
  std::vector<SlotThreeSystem*> byClass;
  std::vector<IStateProbe*> byInterface;
  // Runs while slot 0 is being made, when slot 3 is still empty, so both lookups give null. When
  // onInitialise runs, the managers have all been made, and the same lookups must now succeed: the
  // earlier null may not be kept as the answer.
  GameSystemFactory::Register("SaveManager", [&] {
    byClass.push_back(GameManager::Get<SlotThreeSystem>());
    byInterface.push_back(GameManager::Get<IStateProbe>());
    auto made = std::make_unique<RecordingSystem>(log, "SaveManager");
    made->onInitialise = [&] {
      byClass.push_back(GameManager::Get<SlotThreeSystem>());
      byInterface.push_back(GameManager::Get<IStateProbe>());
    };
    return made;
  });
  CreateRoot();
  auto* state = static_cast<SlotThreeSystem*>(made_["StateManager"]);
  EXPECT_EQ(byClass, (std::vector<SlotThreeSystem*>{nullptr, state}));
  EXPECT_EQ(byInterface, (std::vector<IStateProbe*>{nullptr, state}));
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), state);
}

TEST_F(GameManagerTest, LookupsBelongToTheirRootAndGoWithItsManagers) {
  RegisterAll();
  GameManager& first = CreateRoot();
  auto* firstState = static_cast<SlotThreeSystem*>(made_["StateManager"]);
  // Both types are answered once before the teardown, so a lookup that held on to its old answer
  // would be caught by the checks that follow.
  ASSERT_EQ(GameManager::Get<SlotThreeSystem>(), firstState);
  ASSERT_EQ(GameManager::Get<IStateProbe>(), firstState);

  // Once the root has let its managers go, nothing finds them.
  std::vector<IStateProbe*> seenInShutdown;
  class ShutdownProbe : public Platform::Behaviour {
   public:
    explicit ShutdownProbe(std::vector<IStateProbe*>& seen) : m_seen(seen) {}
    void OnDestroy() override {
      m_seen.push_back(GameManager::Get<SlotThreeSystem>());
      m_seen.push_back(GameManager::Get<IStateProbe>());
    }

   private:
    std::vector<IStateProbe*>& m_seen;
  };
  first.gameObject().AddComponent<ShutdownProbe>(seenInShutdown);
  Platform::Object::DestroyImmediate(&first.gameObject());
  EXPECT_EQ(seenInShutdown, (std::vector<IStateProbe*>{nullptr, nullptr})) << "the root has let its managers go";
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), nullptr);

  // A new root in the same engine answers with its own managers, never the freed ones.
  CreateRoot();
  auto* secondState = static_cast<SlotThreeSystem*>(made_["StateManager"]);
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), secondState);
  EXPECT_EQ(GameManager::Get<IStateProbe>(), secondState);
}

TEST_F(GameManagerTest, ManyTypesNamingOneSlotEachGetTheirOwnAnswer) {
  RegisterAll();
  CreateRoot();
  auto* state = static_cast<SlotThreeSystem*>(made_["StateManager"]);
  ASSERT_EQ(GameManager::Get<SlotThreeSystem>(), state);
  // 150 types whose slot holds none of them: none may answer with another type's manager.
  EXPECT_EQ(CountFound(std::make_integer_sequence<int, 150>{}), 0);
  // After 150 lookups that found nothing, the types that do have a manager must still give the
  // same one as before.
  EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), state);
  EXPECT_EQ(GameManager::Get<IStateProbe>(), state);
}

// Several simulated devices in one process, asked in turn and in a row: each time, the
// current device's root answers.
TEST_F(GameManagerTest, EachDeviceInTurnGetsItsOwnRootsManagers) {
  RegisterAll();
  std::vector<std::unique_ptr<Platform::Engine>> devices;
  std::vector<SlotThreeSystem*> states;
  for (int i = 0; i < 6; ++i) {
    devices.push_back(std::make_unique<Platform::Engine>());
    Platform::EngineScope scope(*devices.back());
    devices.back()->Boot();
    CreateRoot();
    states.push_back(GameManager::Get<SlotThreeSystem>());
    ASSERT_NE(states.back(), nullptr);
  }
  // Mixes jumps between devices with the same device twice running (5, 5 and 3, 3), so both a
  // change of engine and a repeated question are covered.
  const int order[] = {0, 1, 2, 3, 4, 5, 5, 0, 3, 3, 1, 4, 2, 0, 5, 1};
  for (int device : order) {
    Platform::EngineScope scope(*devices[static_cast<std::size_t>(device)]);
    EXPECT_EQ(GameManager::Get<SlotThreeSystem>(), states[static_cast<std::size_t>(device)]) << "device " << device;
    EXPECT_EQ(GameManager::Get<IStateProbe>(), states[static_cast<std::size_t>(device)]) << "device " << device;
  }
  // Building an engine makes it current, so the fixture's own engine has to be put back before the
  // local ones are destroyed.
  engine->MakeCurrent();
}
