// The inspector: its flip lift, its turns back to rest, its pinch zoom, and the gyroscope kept
// only as a reference, switched on where the device has one and remapped to the item's
// resting rotation each time a flip settles.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/view/ItemInspector.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/input/Gyroscope.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace CardsTests {
namespace {

using CardCollection::ItemInspector;

class Inspector : public CardsFixture {
 protected:
  Inspector() {
    inspector = &Platform::GameObject::Create("Inspector").AddComponent<ItemInspector>();
    item = &Platform::GameObject::Create("Card").transform();
  }
  ItemInspector* inspector = nullptr;
  Platform::Transform* item = nullptr;
};

TEST_F(Inspector, TheGyroscopeIsSwitchedOnlyWhereThereIsOneAndKeptAsTheFlipsReference) {
  const Platform::Quaternion held = Platform::Quaternion::Euler(30.0f, 40.0f, 0.0f);
  Platform::Gyroscope::SetAttitude(held);
  inspector->SetInspectItem(item);

  // No gyroscope: nothing switches on and no reference is kept.
  inspector->EnableGyroscopeInput();
  EXPECT_FALSE(Platform::Gyroscope::enabled());
  EXPECT_EQ(inspector->OriginGyroRotation(), (Platform::Vector2{0.0f, 0.0f}));

  Platform::Gyroscope::SetSupported(true);
  item->SetLocalEulerAngles({10.0f, 350.0f, 0.0f});
  inspector->EnableGyroscopeInput();
  EXPECT_TRUE(Platform::Gyroscope::enabled());
  EXPECT_NEAR(inspector->OriginGyroRotation().x, 30.0f, 0.01f);
  EXPECT_NEAR(inspector->OriginGyroRotation().y, 40.0f, 0.01f);
  EXPECT_NEAR(inspector->OriginLocalRotation().x, 10.0f, 0.01f);
  EXPECT_NEAR(inspector->OriginLocalRotation().y, 350.0f, 0.01f) << "0 to 360, never negative";

  // A flip to the back remaps once it has settled, to the attitude of that moment.
  Platform::Gyroscope::SetAttitude(Platform::Quaternion::Euler(5.0f, 60.0f, 0.0f));
  inspector->FlipItem(false, nullptr, {}, 1.0f);
  Tick(6);
  EXPECT_TRUE(inspector->IsFlipping());
  EXPECT_NEAR(inspector->OriginGyroRotation().y, 40.0f, 0.01f) << "not while it turns";
  Tick(30);
  EXPECT_FALSE(inspector->IsFlipping());
  EXPECT_NEAR(inspector->OriginGyroRotation().x, 5.0f, 0.01f);
  EXPECT_NEAR(inspector->OriginGyroRotation().y, 60.0f, 0.01f);
  EXPECT_NEAR(inspector->OriginLocalRotation().y, 180.0f, 0.05f);
  EXPECT_LT(Platform::Quaternion::Angle(item->localRotation(), Platform::Quaternion::Euler(0.0f, -180.0f, 0.0f)), 0.05f)
      << "the gyroscope never steers the item";

  // A flip of another item leaves the inspected one's reference alone.
  Platform::Transform& other = Platform::GameObject::Create("Other").transform();
  Platform::Gyroscope::SetAttitude(Platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  inspector->FlipItem(true, &other, {}, 1.0f);
  Tick(30);
  EXPECT_NEAR(inspector->OriginGyroRotation().y, 60.0f, 0.01f);

  inspector->DisableGyroscopeInput();
  EXPECT_FALSE(Platform::Gyroscope::enabled());
  EXPECT_TRUE(Platform::Gyroscope::isSupported());
}

TEST_F(Inspector, RemappingWithoutAnItemIsReported) {
  Platform::Gyroscope::SetSupported(true);
  inspector->RemapGyro();
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[ItemInspector] No item to inspect set"));
  inspector->EnableGyroscopeInput();
  EXPECT_TRUE(Platform::Gyroscope::enabled()) << "switched on all the same";
  EXPECT_EQ(inspector->OriginGyroRotation(), (Platform::Vector2{0.0f, 0.0f}));
}

}  // namespace
}  // namespace CardsTests

namespace CardsTests {
namespace {

// A flip lifts the item along its profile, higher, further back and larger at the peak, and
// sets it down where it started once the profile comes back to 0.
TEST_F(Inspector, AFlipLiftsTheItemAlongItsProfile) {
  inspector->_flipCurve = Platform::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
  inspector->_useFlipAnimationCurve = true;
  inspector->_maxHeight = 2.0f;
  inspector->_maxDepth = 0.5f;
  inspector->_maxScaleUp = 0.25f;
  item->SetLocalPosition({1.0f, 0.0f, 0.0f});
  inspector->SetInspectItem(item);
  float highest = 0.0f, deepest = 0.0f, largest = 0.0f;
  inspector->FlipItem(false, nullptr, {}, 1.0f);
  for (int frame = 0; frame < 30 && inspector->IsFlipping(); ++frame) {
    Tick();
    highest = std::max(highest, item->localPosition().y);
    deepest = std::max(deepest, item->localPosition().z);
    largest = std::max(largest, item->localScale().x);
  }
  EXPECT_FALSE(inspector->IsFlipping());
  EXPECT_NEAR(highest, 2.0f, 0.1f);
  EXPECT_NEAR(deepest, 0.5f, 0.03f);
  EXPECT_NEAR(largest, 1.25f, 0.02f);
  EXPECT_NEAR(item->localPosition().x, 1.0f, 1e-5f) << "the lift is straight up and back";
  EXPECT_NEAR(item->localPosition().y, 0.0f, 0.1f);
  EXPECT_NEAR(item->localScale().y, 1.0f, 0.02f);
}

// Reset "instantly" turns the item back over a fifth of a second; otherwise it snaps; and
// disabling the inspector ends a turn under way with the item at rest.
TEST_F(Inspector, AResetTurnsBackOverAFifthOfASecondAndDisablingEndsIt) {
  inspector->SetInspectItem(item);
  item->SetRotation(Platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  inspector->ResetRotation(true, true);
  Tick(6);
  const float halfway = Platform::Quaternion::Angle(item->rotation(), Platform::Quaternion::identity);
  EXPECT_GT(halfway, 5.0f);
  EXPECT_LT(halfway, 85.0f);
  Tick(8);
  EXPECT_LT(Platform::Quaternion::Angle(item->rotation(), Platform::Quaternion::identity), 0.01f);

  item->SetRotation(Platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  inspector->ResetRotation(false, false);
  EXPECT_LT(Platform::Quaternion::Angle(item->rotation(), Platform::Quaternion::identity), 0.01f) << "at once";

  inspector->SetFlipped(true);
  inspector->ResetRotation(false, true);  // toward the back
  Tick(3);
  inspector->gameObject().SetActive(false);
  Tick(20);
  EXPECT_LT(Platform::Quaternion::Angle(item->rotation(), Platform::Quaternion::identity), 0.01f)
      << "the turn to the back was killed and the item left unflipped";
}

// Two fingers spreading 100 pixels zoom from 60 to 50 degrees in the very frame they move,
// even when the inspector was not yet listening as they came down; never past the bounds.
TEST_F(Inspector, APinchZoomsFromItsFirstFrame) {
  Platform::GameObject& cameraObject = Platform::GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<Platform::Camera>();
  camera.SetFieldOfView(60.0f);
  inspector->SetCamera(&camera);
  inspector->SetInspectItem(item);
  inspector->EnableZooming();
  Platform::Touchscreen::BeginTouch(1, {500.0f, 300.0f});
  Platform::Touchscreen::BeginTouch(2, {700.0f, 300.0f});
  Tick();
  inspector->EnableDragInput();
  Platform::Touchscreen::MoveTouch(1, {450.0f, 300.0f});
  Platform::Touchscreen::MoveTouch(2, {750.0f, 300.0f});
  Tick();
  EXPECT_NEAR(camera.fieldOfView(), 50.0f, 1e-3f);
  Platform::Touchscreen::MoveTouch(1, {0.0f, 300.0f});
  Platform::Touchscreen::MoveTouch(2, {1200.0f, 300.0f});
  Tick();
  EXPECT_EQ(camera.fieldOfView(), 40.0f);
  Platform::Touchscreen::MoveTouch(1, {590.0f, 300.0f});
  Platform::Touchscreen::MoveTouch(2, {600.0f, 300.0f});
  Tick();
  EXPECT_EQ(camera.fieldOfView(), 80.0f);
}

}  // namespace
}  // namespace CardsTests
