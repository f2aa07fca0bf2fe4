// The inspector keeps the gyroscope only as a reference: switched on where the device has
// one, and remapped to the item's resting rotation each time a flip settles.

#include <gtest/gtest.h>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/view/ItemInspector.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/input/Gyroscope.hpp"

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
