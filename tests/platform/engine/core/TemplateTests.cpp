/*
 * Instantiates templates, whose builder functions fill a new root, and checks the result's place,
 * pose and waking. A builder adds components and children first, and the finished tree wakes only
 * after it has returned and the parent is set. The log shows what each component could see at that
 * moment. If a builder throws, its half-made tree is removed and no object of it wakes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/scenes/Template.hpp"

using namespace Platform;
using namespace EngineTests;
using MathTest::Near;

namespace {

// Reports from Awake the speed, child count and parent name it finds, which makes waking too early
// visible in the log.
class Spinner : public Behaviour {
 public:
  explicit Spinner(Log& log) : m_log(log) {}
  float speed = 0.0f;

 protected:
  void Awake() override {
    // The cast gives "90", where std::to_string of the float would give "90.000000".
    m_log.push_back("Spinner.Awake speed=" + std::to_string(static_cast<int>(speed)) +
                    " children=" + std::to_string(transform().childCount()) +
                    " parent=" + (transform().parent() ? transform().parent()->GetName() : "none"));
  }

 private:
  Log& m_log;
};

class TemplateTest : public EngineTest {
 protected:
  // The speed and the Glow child come after AddComponent, so a Spinner waking inside that call
  // would log speed=0 and children=0.
  Template pickup{"Pickup", [this](GameObject& root) {
                    Spinner& spinner = root.AddComponent<Spinner>(log);
                    spinner.speed = 90;
                    GameObject::Create("Glow", root.transform()).AddComponent<Recorder>(log, "glow");
                  }};
  GameObject& track = GameObject::Create("Track");
};

TEST_F(TemplateTest, InstantiateBuildsTheTreeUnderTheParentAndWakesItWhenWhole) {
  // Puts the parent away from the origin, so a local position of zero can be told from a world
  // position of zero: the clone must sit at y = 10.
  track.transform().SetPosition({0, 10, 0});
  GameObject* made = Object::Instantiate(pickup, &track.transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "Pickup(Clone)");
  EXPECT_EQ(made->transform().parent(), &track.transform());
  EXPECT_TRUE(Near(made->transform().localPosition(), {0, 0, 0}));
  EXPECT_TRUE(Near(made->transform().position(), {0, 10, 0}));
  EXPECT_EQ(log, (Log{"Spinner.Awake speed=90 children=1 parent=Track", "glow.Awake", "glow.OnEnable"}));

  GameObject* second = Object::Instantiate(pickup, &track.transform());
  EXPECT_NE(second, made);
  EXPECT_EQ(track.transform().childCount(), 2);
}

TEST_F(TemplateTest, InstantiateAtAPoseOrKeepingWorldSpace) {
  track.transform().SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
  // The pose passed in is in world space. The clone's yaw stays 45 and isn't added to the parent's
  // 90.
  GameObject* placed = Object::Instantiate(pickup, Vector3{1, 2, 3}, Quaternion::Euler(0, 45, 0), &track.transform());
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(Near(placed->transform().position(), {1, 2, 3}));
  EXPECT_EQ(placed->transform().rotation(), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(placed->transform().parent(), &track.transform());

  // With true, the clone keeps its own world pose, here the origin without rotation, in spite of
  // the parent's offset and turn.
  GameObject* world = Object::Instantiate(pickup, &track.transform(), true);
  EXPECT_TRUE(Near(world->transform().position(), {0, 0, 0}));
  EXPECT_EQ(world->transform().rotation(), Quaternion::identity);

  GameObject* root = Object::Instantiate(pickup);
  EXPECT_EQ(root->transform().parent(), nullptr);
  EXPECT_EQ(&root->scene(), &SceneManager::GetActiveScene());
}

TEST_F(TemplateTest, EmptyOrThrowingTemplatesLeaveNothingBehind) {
  std::size_t before = SceneManager::GetActiveScene().objectCount();
  EXPECT_EQ(Object::Instantiate(Template{}), nullptr);
  // Throws only after a component and a child exist, so there is something to clean up. The object
  // count and the parent's child count must both return to their earlier values.
  Template broken("Broken", [this](GameObject& root) {
    root.AddComponent<Recorder>(log, "half");
    GameObject::Create("Part", root.transform());
    throw std::runtime_error("builder failed");
  });
  EXPECT_EQ(Object::Instantiate(broken, &track.transform()), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().objectCount(), before);
  EXPECT_EQ(track.transform().childCount(), 0);
  EXPECT_TRUE(log.empty()) << "a half-built tree never wakes";
  EXPECT_TRUE(console.Contains(LogType::Error, "builder failed"));
  // One error comes from the empty template and one from the builder that threw.
  EXPECT_EQ(console.Errors().size(), 2u);
  Tick();
}

TEST_F(TemplateTest, ATemplateBuiltInactiveWakesAtItsFirstActivation) {
  Template dormant("Dormant", [this](GameObject& root) {
    root.AddComponent<Recorder>(log, "dormant");
    // Being inactive when the builder returns holds back Awake as well as OnEnable. Both run, in
    // that order, inside the later SetActive(true).
    root.SetActive(false);
  });
  GameObject* made = Object::Instantiate(dormant);
  EXPECT_TRUE(log.empty());
  made->SetActive(true);
  EXPECT_EQ(log, (Log{"dormant.Awake", "dormant.OnEnable"}));
}

TEST_F(TemplateTest, InstantiatedDuringUpdateStartsNextFrame) {
  Recorder& spawner = track.AddComponent<Recorder>(log, "spawner");
  Ref<GameObject> made;
  spawner.onUpdate = [&] {
    // Spawns on the first Update only; a clone made in every frame would add entries of its own.
    if (!made) made = Object::Instantiate(pickup, &track.transform());
  };
  Tick();
  log.clear();
  Tick();
  // The clone's Start opens the following frame, ahead of that frame's updates. The Spinner logs
  // only in Awake, so the first entry is Glow's.
  EXPECT_EQ(log.front(), "glow.Start");
}

}  // namespace
