/*
 * Runs scene loads and unloads and checks what happens in what order. Each registered builder
 * makes one root with a recorder, and the recorders' life-cycle calls share a single log with the
 * manager's events. Tests that check order load their starting scenes, clear the log, trigger a
 * change and compare the entries that follow. LoadScene called between frames has taken effect
 * when it returns, whereas a call from Update, or an accepted asynchronous load or unload, waits
 * for a later Tick.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

// The builders and event handlers write to the same log, so an expected list can place a scene's
// own calls relative to the manager's events. SetUp only registers scenes; each test loads what it
// needs.
class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    // The order of the names matters: Hud is registered third and a later test expects its build
    // index to be 2. The name is captured as a pointer to a string literal, so it stays valid when
    // a builder runs long after this loop has ended.
    for (const char* name : {"Menu", "Race", "Hud"})
      SceneManager::RegisterScene(name, [this, name](Scene& scene) {
        GameObject& root = GameObject::Create(std::string(name) + "Root");
        root.AddComponent<Recorder>(log, name);
        EXPECT_EQ(&root.scene(), &scene) << "objects made by a builder land in its scene";
      });
    SceneManager::sceneLoaded().Add([this](Scene& scene, LoadSceneMode mode) {
      log.push_back("loaded " + scene.name() + " " + EnumName(mode));
    });
    SceneManager::sceneUnloaded().Add([this](Scene& scene) { log.push_back("unloaded " + scene.name()); });
    // The previous scene is null when the old active scene is already gone, as in a Single load or
    // after the active scene is unloaded. The log then says "none", and reading the name without
    // this check would dereference null.
    SceneManager::activeSceneChanged().Add([this](Scene* previous, Scene& next) {
      log.push_back("active " + (previous ? previous->name() : std::string("none")) + " -> " + next.name());
    });
  }
};

TEST_F(SceneTest, SingleLoadReplacesEveryLoadedSceneButThePersistentSet) {
  GameObject& keeper = GameObject::Create("Keeper");
  keeper.AddComponent<Recorder>(log, "keeper");
  Object::DontDestroyOnLoad(&keeper);
  EXPECT_EQ(keeper.scene().name(), "DontDestroyOnLoad");
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  // Drops the entries of the set-up loads, so the comparison below covers the Race load alone.
  log.clear();

  SceneManager::LoadScene("Race");
  // The old scenes go first, in the order they were loaded, and each is reported unloaded before
  // the next is touched. Only then does Race wake, become active and get reported as loaded. Menu
  // no longer exists when the active scene changes, hence "none".
  EXPECT_EQ(log, (Log{"Menu.OnDisable", "Menu.OnDestroy", "unloaded Menu", "Hud.OnDisable", "Hud.OnDestroy",
                      "unloaded Hud", "Race.Awake", "Race.OnEnable", "active none -> Race", "loaded Race Single"}));
  // The keeper's DontDestroyOnLoad scene isn't counted: Race alone makes 1.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Race");
  EXPECT_FALSE(SceneManager::IsSceneLoaded("Menu"));
  EXPECT_EQ(GameObject::Find("Keeper"), &keeper);
  // One recorder belongs to RaceRoot and the other to the keeper.
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u) << "the persistent set is searched too";
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadTakesAFrame) {
  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Hud");
  EXPECT_NE(SceneManager::GetSceneByName("Hud")->handle(), SceneManager::GetSceneByName("Menu")->handle());
  EXPECT_EQ(SceneManager::GetSceneByName("Hud")->buildIndex(), 2);
  EXPECT_EQ(SceneManager::GetSceneByName("Menu")->rootCount(), 1);
  log.clear();

  // The request only queues the unload. Menu stays loaded and its recorder hears nothing until the
  // next Tick.
  auto unload = SceneManager::UnloadSceneAsync("Menu");
  EXPECT_FALSE(unload->isDone());
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Menu"));
  Tick();
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(unload->failed());
  // Menu goes before the frame's Start calls, so it never logs a Start or Update. It was the
  // active scene, so the role passes to Hud, which then runs its first full frame.
  EXPECT_EQ(log, (Log{"Menu.OnDisable", "Menu.OnDestroy", "unloaded Menu", "active none -> Hud", "Hud.Start",
                      "Hud.Update", "Hud.LateUpdate"}));

  // This refusal is known at once, so the operation is already done without a Tick. The unload of
  // Menu below fails too, because Menu is no longer loaded; together they give the two errors
  // counted at the end.
  auto last = SceneManager::UnloadSceneAsync("Hud");
  EXPECT_TRUE(last->isDone());
  EXPECT_TRUE(last->failed()) << "the last loaded scene stays";
  auto missing = SceneManager::UnloadSceneAsync("Menu");
  EXPECT_TRUE(missing->failed());
  EXPECT_EQ(console.Errors().size(), 2u);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndFailsWithoutHarm) {
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // An unknown name still yields an operation object, already done and failed, so callers can
  // query or wait on it without a null check. With the failed LoadScene above, that makes two
  // logged errors.
  auto operation = SceneManager::LoadSceneAsync("Nowhere");
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(operation->failed());
  EXPECT_FALSE(operation->keepWaiting());
  bool called = false;
  operation->OnCompleted([&](SceneOperation& op) { called = op.failed(); });
  EXPECT_TRUE(called) << "a handler added after completion runs at once";
  EXPECT_EQ(console.Errors().size(), 2u);
  Tick();
}

TEST_F(SceneTest, AsyncLoadsCompleteAfterTheirFramesInIssueOrder) {
  // Menu needs three Ticks from here. The count is taken when a load is issued: lowering it to 1
  // after the first Tick speeds up Hud but leaves Menu due on the third.
  engine->scenes().SetLoadFrames(3);
  auto menu = SceneManager::LoadSceneAsync("Menu");
  Tick();
  engine->scenes().SetLoadFrames(1);
  auto hud = SceneManager::LoadSceneAsync("Hud", LoadSceneMode::Additive);
  menu->OnCompleted([&](SceneOperation& op) { log.push_back("completed " + op.sceneName()); });
  hud->OnCompleted([&](SceneOperation& op) { log.push_back("completed " + op.sceneName()); });
  Tick();
  EXPECT_FALSE(hud->isDone()) << "a quick load waits behind the slow one issued before it";
  // Two of Menu's three frames have passed, so its progress must lie strictly between the ends.
  EXPECT_GT(menu->progress(), 0.0f);
  EXPECT_LT(menu->progress(), 1.0f);
  log.clear();
  Tick();
  EXPECT_TRUE(menu->isDone());
  EXPECT_TRUE(hud->isDone());
  EXPECT_EQ(menu->progress(), 1.0f);
  // Both loads finish in the same frame, but Menu is complete, with its handler called, before
  // Hud's objects wake. Hud is additive and so causes no active-scene entry. Start, Update and
  // LateUpdate then each run for both scenes before the next phase begins.
  EXPECT_EQ(log, (Log{"Menu.Awake", "Menu.OnEnable", "active none -> Menu", "loaded Menu Single",
                      "completed Menu", "Hud.Awake", "Hud.OnEnable", "loaded Hud Additive", "completed Hud",
                      "Menu.Start", "Hud.Start", "Menu.Update", "Hud.Update", "Menu.LateUpdate", "Hud.LateUpdate"}));
}

// The log is taken by reference and used after the wait, so it must outlive the suspended routine.
Routine LoadAndReport(Log& log) {
  auto operation = SceneManager::LoadSceneAsync("Race");
  co_await operation;
  log.push_back("routine sees Race loaded: " + std::string(SceneManager::IsSceneLoaded("Race") ? "yes" : "no"));
}

TEST_F(SceneTest, RoutineWaitsForAnAsyncLoad) {
  // Race loads in Single mode and would destroy an ordinary owner along with its scene. The owner
  // is made persistent so that the routine is still there to resume.
  GameObject& persistent = GameObject::Create("Loader");
  Object::DontDestroyOnLoad(&persistent);
  persistent.AddComponent<Recorder>(log, "loader").StartCoroutine(LoadAndReport(log));
  log.clear();
  Tick();
  // The search ignores the other entries, since the loader and Race write to the log in this frame
  // as well.
  EXPECT_NE(std::find(log.begin(), log.end(), "routine sees Race loaded: yes"), log.end());
}

TEST_F(SceneTest, LoadSceneDuringAFrameHappensAtTheStartOfTheNext) {
  SceneManager::LoadScene("Menu");
  // Valid only until the second Tick, which destroys this recorder together with Menu.
  Recorder& menu = *Object::FindFirstObjectOfType<Recorder>();
  bool asked = false;
  menu.onUpdate = [&] {
    // Keeps the request to a single one, however often the recorder is updated.
    if (asked) return;
    asked = true;
    SceneManager::LoadScene("Race");
    log.push_back("asked");
  };
  Tick();
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Menu")) << "the calling scene must survive its own Update";
  log.clear();
  Tick();
  // The replacement opens the frame: Menu is disabled before anything else is logged, so it gets
  // no second Update.
  EXPECT_EQ(log.front(), "Menu.OnDisable");
  EXPECT_TRUE(SceneManager::IsSceneLoaded("Race"));
  EXPECT_FALSE(SceneManager::IsSceneLoaded("Menu"));
}

// A field set by the builder after AddComponent must be visible in Awake, as a serialised
// field is in the original engine.
class Configured : public Behaviour {
 public:
  int speed = 0;
  GameObject* sibling = nullptr;
  // Starts at -1, a value the builder never sets, so an Awake that never ran can be told from one
  // that ran too early and saw the default speed of 0.
  int awakeSpeed = -1;
  bool awakeSawSibling = false;

 protected:
  // Takes a snapshot of what is visible at this moment. The test reads it after the load, when the
  // live fields could no longer show whether Awake came too early.
  void Awake() override {
    awakeSpeed = speed;
    awakeSawSibling = GameObject::Find("Sibling") != nullptr;
  }
};

TEST_F(SceneTest, SceneObjectsWakeOnlyOnceTheWholeSceneExists) {
  SceneManager::RegisterScene("Track", [](Scene&) {
    Configured& configured = GameObject::Create("First").AddComponent<Configured>();
    // Set after AddComponent has returned, and the sibling is made later still. Had Awake run
    // inside AddComponent, it would have recorded 0 and found no sibling.
    configured.speed = 42;
    GameObject::Create("Sibling");
  });
  SceneManager::LoadScene("Track");
  auto* configured = Object::FindFirstObjectOfType<Configured>();
  ASSERT_NE(configured, nullptr);
  EXPECT_EQ(configured->awakeSpeed, 42);
  EXPECT_TRUE(configured->awakeSawSibling);
}

TEST_F(SceneTest, SetActiveSceneAndDontDestroyOnLoadRules) {
  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  Scene& hud = *SceneManager::GetSceneByName("Hud");
  log.clear();
  EXPECT_TRUE(SceneManager::SetActiveScene(hud));
  EXPECT_EQ(log, (Log{"active Menu -> Hud"}));
  EXPECT_EQ(GameObject::Create("New").scene().name(), "Hud") << "new objects go to the active scene";

  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child", parent.transform());
  // Only a root can be made persistent. The call on a child changes nothing but logs a warning, so
  // the child stays in Hud until its parent is moved.
  Object::DontDestroyOnLoad(&child);
  EXPECT_EQ(child.scene().name(), "Hud");
  EXPECT_TRUE(console.Contains(LogType::Warning, "root"));
  Object::DontDestroyOnLoad(&parent);
  EXPECT_EQ(child.scene().name(), "DontDestroyOnLoad") << "children go with their root";
  SceneManager::LoadScene("Race");
  EXPECT_EQ(GameObject::Find("Parent/Child"), &child);
}

TEST_F(SceneTest, ReparentingAcrossScenesMovesTheSubtree) {
  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  // Menu was loaded first and is still active, so the mover and its passenger begin there.
  GameObject& mover = GameObject::Create("Mover");
  GameObject::Create("Passenger", mover.transform());
  GameObject& hudRoot = *GameObject::Find("HudRoot");
  mover.transform().SetParent(hudRoot.transform());
  EXPECT_EQ(mover.scene().name(), "Hud");
  EXPECT_EQ(GameObject::Find("Passenger")->scene().name(), "Hud");
  // The passenger was made in Menu, yet it disappears with Hud, which shows that it really changed
  // scenes. Menu stays loaded, so the unload isn't refused as that of the last scene.
  auto unload = SceneManager::UnloadSceneAsync("Hud");
  Tick();
  EXPECT_EQ(GameObject::Find("Passenger"), nullptr);
}

// Searches by type follow a change in any one of several scenes, with the other scenes' objects
// where they stood, and a scene loaded again holds only what its new load made.
TEST_F(SceneTest, SearchesByTypeFollowAChangeInAnyOneScene) {
  // Lists one name for each recorder, so an object with two appears twice. Order counts in the
  // comparisons below: loaded scenes come in load order and the persistent set comes last, even
  // though Keeper was made first.
  const auto owners = [] {
    std::vector<std::string> names;
    for (const Recorder* recorder : Object::FindObjectsOfType<Recorder>())
      names.push_back(recorder->GetName());
    return names;
  };
  using Names = std::vector<std::string>;
  GameObject& keeper = GameObject::Create("Keeper");
  keeper.AddComponent<Recorder>(log, "keeper");
  Object::DontDestroyOnLoad(&keeper);
  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  EXPECT_EQ(owners(), (Names{"MenuRoot", "HudRoot", "Keeper"}));

  GameObject::Find("HudRoot")->AddComponent<Recorder>(log, "second");
  EXPECT_EQ(owners(), (Names{"MenuRoot", "HudRoot", "HudRoot", "Keeper"}));
  GameObject::Create("MenuExtra").AddComponent<Recorder>(log, "extra");  // the active scene is Menu
  EXPECT_EQ(owners(), (Names{"MenuRoot", "MenuExtra", "HudRoot", "HudRoot", "Keeper"}));
  keeper.AddComponent<Recorder>(log, "kept");
  EXPECT_EQ(owners(), (Names{"MenuRoot", "MenuExtra", "HudRoot", "HudRoot", "Keeper", "Keeper"}));

  SceneManager::LoadScene("Race");
  // Menu and Hud take their four recorders with them, while both of Keeper's remain.
  EXPECT_EQ(owners(), (Names{"RaceRoot", "Keeper", "Keeper"}));
  SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
  EXPECT_EQ(owners(), (Names{"RaceRoot", "HudRoot", "Keeper", "Keeper"})) << "the new Hud has one recorder";
  // The destruction takes effect within the call, so the next search must already miss RaceRoot
  // without a Tick.
  Object::DestroyImmediate(GameObject::Find("RaceRoot"));
  EXPECT_EQ(owners(), (Names{"HudRoot", "Keeper", "Keeper"}));
}

}  // namespace
