// Several engines in one process: switching the current one, the thread's context and the
// activation hooks, and engines destroyed in any order.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/engine/scenes/SceneSystem.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/engine/core/Time.hpp"

using namespace Platform;
using EngineTests::ConsoleCapture;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Activation hooks are process-wide; this one records the engine it ran under, by name.
struct Named {
  Engine* engine;
  const char* name;
};
std::vector<Named>* g_names = nullptr;
std::vector<std::string>* g_activations = nullptr;

std::string NameOf(Engine* engine) {
  if (!engine) return "none";
  for (const Named& n : *g_names)
    if (n.engine == engine) return n.name;
  return "?";
}

struct Probe : Behaviour {};

void RecordActivation() {
  if (!g_activations) return;
  Engine* engine = Engine::Current();
  bool ownQueue = engine && SynchronizationContext::Current() == &engine->mainThreadQueue();
  g_activations->push_back(NameOf(engine) + (ownQueue ? "+queue" : ""));
}

class EngineScopeTest : public ::testing::Test {
 protected:
  EngineScopeTest() {
    g_names = &names;
    g_activations = &activations;
    Engine::RegisterActivationHook(&RecordActivation);
  }
  ~EngineScopeTest() override {
    g_activations = nullptr;
    g_names = nullptr;
  }

  std::unique_ptr<Engine> Make(const char* name) {
    auto engine = std::make_unique<Engine>();
    engine->Boot();
    names.push_back({engine.get(), name});
    return engine;
  }

  ConsoleCapture console;
  std::vector<Named> names;
  std::vector<std::string> activations;
  MainThreadQueue outer;  // the thread's own context before any engine
  SynchronizationContextScope outerScope{&outer};
};

}  // namespace

TEST_F(EngineScopeTest, AScopeSwitchesEngineClockAndContextThenPutsThemBack) {
  auto a = Make("a");
  auto b = Make("b");
  ASSERT_EQ(Engine::Current(), b.get());
  b->Tick(kStep);
  {
    EngineScope scope(*a);
    EXPECT_EQ(Engine::Current(), a.get());
    EXPECT_EQ(SynchronizationContext::Current(), &a->mainThreadQueue());
    a->Tick(kStep);
    a->Tick(kStep);
    EXPECT_EQ(Time::frameCount(), 2);  // the statics read the current engine's clock
  }
  EXPECT_EQ(Engine::Current(), b.get());
  EXPECT_EQ(SynchronizationContext::Current(), &b->mainThreadQueue());
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_EQ(activations, (std::vector<std::string>{"a+queue", "b+queue"}));
}

TEST_F(EngineScopeTest, MakeCurrentOnAnEngineThatHasNotBootedKeepsTheThreadsContext) {
  auto a = Make("a");
  Engine fresh;
  names.push_back({&fresh, "fresh"});
  a->MakeCurrent();
  fresh.MakeCurrent();
  EXPECT_EQ(Engine::Current(), &fresh);
  EXPECT_EQ(SynchronizationContext::Current(), &a->mainThreadQueue());
  EXPECT_EQ(activations, (std::vector<std::string>{"a+queue", "fresh"}));
  // Booting installs its own queue.
  fresh.Boot();
  EXPECT_EQ(SynchronizationContext::Current(), &fresh.mainThreadQueue());
}

TEST_F(EngineScopeTest, DestroyingEnginesOutOfOrderNeverLeavesADeadEngineCurrent) {
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  // The current engine dies: the newest live one takes over, with its queue.
  {
    EngineScope scope(*b);
    b.reset();
    EXPECT_EQ(Engine::Current(), c.get());
    EXPECT_EQ(SynchronizationContext::Current(), &c->mainThreadQueue());
  }
  // The scope's previous engine (c) is still alive and comes back.
  EXPECT_EQ(Engine::Current(), c.get());
  // An engine that is not current dies: nothing moves.
  a.reset();
  EXPECT_EQ(Engine::Current(), c.get());
  EXPECT_EQ(SynchronizationContext::Current(), &c->mainThreadQueue());
  // The last one: the thread gets back the context it had before any engine booted, even
  // though c booted while a's queue was installed.
  c.reset();
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(SynchronizationContext::Current(), &outer);
}

TEST_F(EngineScopeTest, AScopeWhosePreviousEngineDiedRestoresNoEngine) {
  auto a = Make("a");
  auto b = Make("b");
  {
    EngineScope scope(*a);  // previous: b
    b.reset();
    EXPECT_EQ(Engine::Current(), a.get());  // a was current: it stays
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(SynchronizationContext::Current(), nullptr);  // b's queue is not reinstalled
  a.reset();
  EXPECT_EQ(Engine::Current(), nullptr);
}

TEST_F(EngineScopeTest, AScopeOfNoEngineGivesTheThreadItsOwnContextBack) {
  auto a = Make("a");
  {
    EngineScope none(nullptr);
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(SynchronizationContext::Current(), &outer);
  }
  EXPECT_EQ(Engine::Current(), a.get());
  EXPECT_EQ(SynchronizationContext::Current(), &a->mainThreadQueue());
}

// Each engine's kept scene searches move only with its own scenes: a device building its
// objects must not make every other device search again, nor hide its own changes.
TEST_F(EngineScopeTest, SearchesByTypeFollowTheirOwnEnginesScenesOnly) {
  auto a = Make("a");
  auto b = Make("b");
  Probe* inA = nullptr;
  std::uint64_t stampOfA = 0;
  {
    EngineScope scope(*a);
    inA = &GameObject::Create("A").AddComponent<Probe>();
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(), (std::vector<Probe*>{inA}));
    stampOfA = a->scenes().structureStamp();
  }
  const std::uint64_t stampOfB = b->scenes().structureStamp();
  GameObject& other = GameObject::Create("B");
  Probe& inB = other.AddComponent<Probe>();
  EXPECT_NE(b->scenes().structureStamp(), stampOfB);
  EXPECT_EQ(a->scenes().structureStamp(), stampOfA) << "b's objects are not a's change";
  EXPECT_EQ(Object::FindObjectsOfType<Probe>(), (std::vector<Probe*>{&inB}));
  {
    EngineScope scope(*a);
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(), (std::vector<Probe*>{inA}));
    Probe& second = inA->gameObject().AddComponent<Probe>();
    EXPECT_NE(a->scenes().structureStamp(), stampOfA);
    EXPECT_EQ(Object::FindObjectsOfType<Probe>(), (std::vector<Probe*>{inA, &second}));
    Object::DestroyImmediate(&inA->gameObject());
    EXPECT_TRUE(Object::FindObjectsOfType<Probe>().empty());
  }
  EXPECT_EQ(Object::FindObjectsOfType<Probe>(), (std::vector<Probe*>{&inB}));
  EXPECT_NE(a->scenes().structureStamp(), b->scenes().structureStamp()) << "stamps come from one count";
}
