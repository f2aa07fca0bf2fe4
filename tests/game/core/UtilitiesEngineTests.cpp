/*
 * Runs the scene-bound helpers against a live engine: objects are created, a helper is called, and
 * the resulting transforms, colours or counters are read back. Where time matters, the fixture's
 * Tick advances frames, and deferred work such as Destroy or an alpha tween shows its outcome only
 * afterwards. Misuse is expected to give a null result, an error in the captured console or no
 * effect.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/util/Pool.hpp"
#include "game/core/util/TransformExtensions.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/core/util/IButtonPressedAnimation.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/events/EventTrigger.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/core/Time.hpp"

using Platform::GameObject;
using Platform::Vector3;
using SKV::Utilities;

namespace {

class Coin : public Platform::Behaviour {};
class Gem : public Platform::Behaviour {};

// Inherits the constructors so that AddComponent can hand over a template, and counts the hook
// calls so that a newly made instance can be told from a reused one.
class CoinPool : public SKV::Pool<Coin> {
 public:
  using Pool::Pool;
  int gets = 0;
  int returns = 0;

 protected:
  void OnGet(Coin*) override { ++gets; }
  void OnReturn(Coin*) override { ++returns; }
};

// Each builder adds one component to the root; kGem adds no Coin, which makes it the misfit for a
// CoinPool.
const Platform::Template kCoin("Coin", [](GameObject& root) { root.AddComponent<Coin>(); });
const Platform::Template kGem("Gem", [](GameObject& root) { root.AddComponent<Gem>(); });

using UtilitiesEngineTest = GameCoreTests::EngineFixture;

}  // namespace

TEST_F(UtilitiesEngineTest, LayersGoToTheWholeTree) {
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child", root.transform());
  GameObject& grandchild = GameObject::Create("Grandchild", child.transform());
  GameObject& sibling = GameObject::Create("Sibling", root.transform());
  GameObject& outside = GameObject::Create("Outside");
  Utilities::SetLayerRecursive(root.transform(), 5);
  for (GameObject* object : {&root, &child, &grandchild, &sibling})
    EXPECT_EQ(object->layer(), 5) << object->GetName();
  EXPECT_EQ(outside.layer(), 0);
}

TEST_F(UtilitiesEngineTest, ScaleUIPulsesWithGameTime) {
  GameObject& button = GameObject::Create("Button");
  // Time has to move first: at t = 0 the sine is 0 and the factor is 1 whatever the speed or
  // amplitude, so the check would prove little.
  Tick(30);
  float t = Platform::Time::time();
  ASSERT_GT(t, 0.0f);
  Utilities::ScaleUI(button.transform(), Vector3(2, 2, 1), 3.0f, 0.1f, 1.0f);
  float factor = std::sin(t * 3.0f) * 0.1f + 1.0f;
  EXPECT_EQ(button.transform().localScale(), Vector3(2 * factor, 2 * factor, factor));
}

TEST_F(UtilitiesEngineTest, DestroyAllChildrenDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
  GameObject& list = GameObject::Create("List");
  std::vector<Platform::Ref<GameObject>> rows;
  for (int i = 0; i < 3; ++i) rows.emplace_back(GameObject::Create("Row", list.transform()));
  SKV::TransformExtensions::DestroyAllChildren(list.transform());
  // The rows leave their parent before the frame ends, so code that refills the list at once does
  // not count the old ones.
  EXPECT_EQ(list.transform().childCount(), 0);
  Tick();
  for (const auto& row : rows) EXPECT_TRUE(row.IsDead());
  EXPECT_FALSE(Platform::Ref<GameObject>(list).IsDead());
}

TEST_F(UtilitiesEngineTest, PoolsReuseParkedInstances) {
  GameObject& poolObject = GameObject::Create("Coins");
  auto& pool = poolObject.AddComponent<CoinPool>(kCoin);
  GameObject& shelf = GameObject::Create("Shelf");
  shelf.transform().SetPosition({10, 0, 0});

  Coin* first = pool.Get(&shelf.transform());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().parent(), &shelf.transform());
  EXPECT_EQ(pool.gets, 1);
  Coin* second = pool.Get(&shelf.transform());
  EXPECT_NE(second, first);  // nothing parked: a new one
  EXPECT_EQ(pool.instances().size(), 2u);

  // Changes the transform before parking, so the later checks for zero position and unit scale
  // show that it is reset on the way out again.
  first->transform().SetLocalPosition({3, 4, 5});
  first->transform().SetLocalScale({2, 2, 2});
  pool.Return(first);
  EXPECT_EQ(first->transform().parent(), &poolObject.transform());
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(pool.returns, 1);

  GameObject& other = GameObject::Create("Other");
  Coin* again = pool.Get(&other.transform());
  EXPECT_EQ(again, first);  // the parked one, reset and awake
  EXPECT_EQ(again->transform().parent(), &other.transform());
  EXPECT_EQ(again->transform().localPosition(), Vector3::zero);
  EXPECT_EQ(again->transform().localScale(), Vector3::one);
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_EQ(pool.gets, 2);  // a reused instance gets no OnGet
  EXPECT_EQ(pool.instances().size(), 2u);

  // Strangers are not taken in.
  GameObject& stranger = GameObject::Create("Stranger");
  // This Coin was not made by the pool, so Return must leave its parent and active state alone and
  // skip OnReturn.
  auto& foreign = stranger.AddComponent<Coin>();
  pool.Return(&foreign);
  EXPECT_EQ(foreign.transform().parent(), nullptr);
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(pool.returns, 1);
  pool.Return(nullptr);

  // An instance destroyed elsewhere is passed over.
  pool.Return(second);
  // Here first is in use and second is parked. Destroying second leaves no usable instance, so Get
  // has to build one, which the third OnGet confirms.
  Platform::Object::Destroy(second->gameObject());
  Tick();
  Coin* fresh = pool.Get(&shelf.transform());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(pool.gets, 3);
}

TEST_F(UtilitiesEngineTest, APoolWithoutAFittingTemplateMakesNothing) {
  GameObject& poolObject = GameObject::Create("Coins");
  auto& empty = poolObject.AddComponent<CoinPool>();
  EXPECT_EQ(empty.Get(nullptr), nullptr);
  // The template builds an object without the Coin the pool needs, so Get returns null and OnGet
  // is not reached.
  auto& wrong = poolObject.AddComponent<CoinPool>(kGem);
  EXPECT_EQ(wrong.Get(nullptr), nullptr);
  EXPECT_EQ(wrong.gets, 0);
  EXPECT_TRUE(
      console.Contains(Platform::LogType::Error, "[Pool] template \"Gem\" makes no pooled component"));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[Pool] \"Coins\" has no template"));
  // Destruction takes effect at the end of a frame, so the Gem can only be ruled out after this
  // Tick.
  Tick();
  EXPECT_EQ(Platform::Object::FindFirstObjectOfType<Gem>(), nullptr);  // the misfit was destroyed
}

namespace {

// The image helpers are handed only the Image, so presses rises just when they find this interface
// on the same object.
class PressCounter : public Platform::Behaviour, public SKV::IButtonPressedAnimation {
 public:
  void Pressed() override { ++presses; }
  int presses = 0;
};

}  // namespace

TEST_F(UtilitiesEngineTest, ImageAlphaHelpersSetOrTweenAndBounceTheButton) {
  auto& object = Platform::GameObject::Create("Button");
  auto& image = object.AddComponent<Platform::UI::Image>();
  auto& bounce = object.AddComponent<PressCounter>();

  // Without a duration the change is immediate: 0.25 is set, then 0.25 + 0.5 = 0.75, and each call
  // bounces the button once.
  SKV::Utilities::ChangeImageAlpha(&image, 0.25f);
  EXPECT_FLOAT_EQ(image.color().a, 0.25f);
  SKV::Utilities::AddImageAlpha(&image, 0.5f);
  EXPECT_FLOAT_EQ(image.color().a, 0.75f);
  EXPECT_EQ(bounce.presses, 2);

  SKV::Utilities::ChangeImageAlpha(&image, 0.0f, 1.0f);
  // Thirty frames are half of the one-second tween, so alpha must lie strictly between its start
  // of 0.75 and its target of 0.
  Tick(30);
  EXPECT_GT(image.color().a, 0.0f);
  EXPECT_LT(image.color().a, 0.75f);
  // A new tween replaces the running one instead of fighting it.
  SKV::Utilities::AddImageAlpha(&image, 0.1f, 0.5f);
  // The target is this alpha plus 0.1. One second of ticks outlasts both the new tween and the
  // rest of the old one, which would otherwise have pulled alpha to 0.
  const float from = image.color().a;
  Tick(60);
  EXPECT_NEAR(image.color().a, from + 0.1f, 1e-5);
  EXPECT_EQ(bounce.presses, 4);

  SKV::Utilities::ChangeImageAlpha(nullptr, 1.0f);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "Missing image component"));
}

TEST_F(UtilitiesEngineTest, CanvasGroupAlphaMovesWithFrameTimeWithinItsRange) {
  auto& group = Platform::GameObject::Create("Panel").AddComponent<Platform::UI::CanvasGroup>();
  Tick();
  SKV::Utilities::ChangeCanvasGroupAlpha(&group, -30.0f);  // half a unit at 1/60 s
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-5);
  // 0.5 - 60 / 60 would be -0.5 and is held at 0; the next call adds 600 / 60 = 10 and is held at
  // 1.
  SKV::Utilities::ChangeCanvasGroupAlpha(&group, -60.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  SKV::Utilities::ChangeCanvasGroupAlpha(&group, 600.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
}

TEST_F(UtilitiesEngineTest, EventTriggersAreAddedOnceAndCallTheirAction) {
  auto& object = Platform::GameObject::Create("Tile");
  int clicks = 0, downs = 0;
  SKV::Utilities::AddEventTrigger(&object, Platform::UI::EventTriggerType::PointerClick, [&] { ++clicks; });
  SKV::Utilities::AddEventTrigger(&object, Platform::UI::EventTriggerType::PointerDown, [&] { ++downs; });
  // A null action and a null object must both be tolerated. The four calls leave one EventTrigger
  // with two entries, one per event type, and a press still counts once.
  SKV::Utilities::AddEventTrigger(&object, Platform::UI::EventTriggerType::PointerDown, nullptr);
  SKV::Utilities::AddEventTrigger(nullptr, Platform::UI::EventTriggerType::PointerDown, [&] { ++downs; });
  auto triggers = object.GetComponents<Platform::UI::EventTrigger>();
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]->triggers().size(), 2u);
  Platform::UI::PointerEventData data;
  triggers[0]->OnPointerClick(data);
  triggers[0]->OnPointerDown(data);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
}

TEST_F(UtilitiesEngineTest, ObjectsArePlacedUnderAScreenPoint) {
  auto& cameraObject = Platform::GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<Platform::Camera>();
  auto& prop = Platform::GameObject::Create("Prop");
  prop.transform().SetPosition(Platform::Vector3(0.0f, 3.0f, 0.0f));
  // The expected spot is computed before the helper runs, from the same quarter of the screen
  // width and the same depth of 10.
  const Platform::Vector3 point = camera.ScreenToWorldPoint(
      Platform::Vector3(static_cast<float>(Platform::Screen::width()) * 0.25f, 0.0f, 10.0f));

  SKV::Utilities::PositionObjectOnScreen(prop, 0.5f, 2.0f, 10.0f, 0.25f, camera);
  const Platform::Rect safe = Platform::Screen::safeArea();
  // The scale is the safe area's aspect ratio times 0.5, capped at 2: an area twice as wide as
  // high gives 1, and the cap takes over from four times.
  const float scale = std::min(safe.width / safe.height * 0.5f, 2.0f);
  EXPECT_FLOAT_EQ(prop.transform().localScale().x, scale);
  EXPECT_FLOAT_EQ(prop.transform().localScale().z, scale);
  EXPECT_FLOAT_EQ(prop.transform().position().x, point.x);
  EXPECT_FLOAT_EQ(prop.transform().position().y, 3.0f) << "the height is kept";
  EXPECT_FLOAT_EQ(prop.transform().position().z, point.z);

  // The result is the offset from the screen point to the prop: x is about 0 because the prop was
  // just placed there, while y differs since its height of 3 was kept.
  const Platform::Vector3 offset = SKV::Utilities::PositionCameraFromScreenPoint(prop, 0.5f, 2.0f, 10.0f, 0.25f, camera);
  EXPECT_NEAR(offset.x, 0.0f, 1e-5);
  EXPECT_NEAR(offset.y, 3.0f - point.y, 1e-5);
}
