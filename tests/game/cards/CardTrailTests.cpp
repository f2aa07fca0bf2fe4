// The card trail: points emitted at a fixed rate along the way the trail moved, slowed by
// friction, retired into a pool and reused, and the width keys spread along the trail; the
// slice trail over a waiting pack.

#include <gtest/gtest.h>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/trails/CardsUI_CustomTrail.hpp"
#include "game/cards/trails/CardsUI_SliceTrail.hpp"
#include "game/cards/unlock/CardDisplayTemplate.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace CardsTests {
namespace {

using CardCollection::CardsUI_CustomTrail;
using CardCollection::CardsUI_UnlockAnimation;
using CardCollection::CardsUI_UnlockUI;

class CardTrail : public CardsFixture {
 protected:
  CardTrail() {
    trail = &Platform::GameObject::Create("Trail").AddComponent<CardsUI_CustomTrail>();
    trail->emitting = false;
    trail->initialVelocity = 0.0f;
    engine->Tick(0.01f);  // started, timer empty
    trail->emitting = true;
  }
  CardsUI_CustomTrail* trail = nullptr;
};

// A frame of 0.12 s at a rate of 0.05 s: two points, at a half and the whole of the first
// 0.1 / 0.12 of the way, and 0.02 s carried to the next frame.
TEST_F(CardTrail, ALongFrameEmitsThePointsDueAlongTheWayMoved) {
  trail->transform().SetPosition({12.0f, 0.0f, 0.0f});
  engine->Tick(0.12f);
  ASSERT_EQ(trail->ActivePoints().size(), 2u);
  EXPECT_NEAR(trail->ActivePoints()[0]->position.x, 10.0f, 1e-3f);  // newest first
  EXPECT_NEAR(trail->ActivePoints()[1]->position.x, 5.0f, 1e-3f);
  engine->Tick(0.031f);  // the 0.02 carried and this frame make one more
  EXPECT_EQ(trail->ActivePoints().size(), 3u);
  EXPECT_EQ(trail->Line()->positionCount(), 4);
}

TEST_F(CardTrail, FrictionSlowsAPointEachFrameAndItRetiresIntoThePool) {
  CardsUI_CustomTrail::TrailPoint point;
  point.Initialize({0, 0, 0}, {6.0f, 0, 0}, trail);
  point.RunPointPhysics(0.916f, 1.0f / 60.0f);
  EXPECT_NEAR(point.velocity.x, 6.0f / (1.0f + 0.916f / 60.0f), 1e-5f);

  trail->emitting = false;
  trail->AddTrailPoint({0, 0, 0}, {1, 0, 0});
  trail->AddTrailPoint({1, 0, 0}, {1, 0, 0});
  for (int i = 0; i < 8; ++i) engine->Tick(0.5f);
  EXPECT_TRUE(trail->ActivePoints().empty());
  EXPECT_EQ(trail->PooledPoints(), 2u);
  const auto* reused = trail->AddTrailPoint({2, 0, 0}, {0, 0, 0});
  EXPECT_EQ(trail->PooledPoints(), 1u);
  EXPECT_TRUE(reused->isActive);
  EXPECT_EQ(reused->neighbourAbove, nullptr);
}

TEST_F(CardTrail, WidthKeysFollowTheDistanceAlongTheTrail) {
  trail->emitting = false;
  trail->SetScaleCurve(Platform::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 0.0f));
  trail->AddTrailPoint({3, 0, 0}, {});
  trail->AddTrailPoint({2, 0, 0}, {});
  trail->AddTrailPoint({0, 0, 0}, {});
  trail->DrawTrail();
  const auto& keys = trail->Line()->widthCurve().keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_FLOAT_EQ(keys[1].time, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(keys[1].value, 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(keys[2].value, 0.0f);
  trail->Clear();
  EXPECT_TRUE(trail->ActivePoints().empty());
}

}  // namespace
}  // namespace CardsTests

namespace CardsTests {
namespace {

// The slice trail of a waiting pack: its line has the trail's material, and it follows the
// finger that went down first, as the cut does, not a later finger with a lower id.
class SliceTrail : public CardsFixture {
 protected:
  SliceTrail() {
    Platform::Screen::SetResolution(1280, 720);
    world.inventory->Define(Item("pack_starter", "packs"));
    world.inventory->Define(Item("card_a", "cards", {{"rarity", "common"}}));
    CardsUI_UnlockUI::CardPack() = world.inventory->Own("pack_starter", "p1");
    CardsUI_UnlockAnimation::Results() = {world.inventory->Own("card_a", "a1"), world.inventory->Own("card_a", "a2")};
    Platform::GameObject& object = Platform::GameObject::Create("Panel");
    object.SetActive(false);
    panel = &object.AddComponent<CardsUI_UnlockUI>();
    panel->SetTemplate(&CardCollection::CardDisplayTemplate::Build);
    object.SetActive(true);
    Tick(2);
  }
  CardsUI_UnlockUI* panel = nullptr;
};

TEST_F(SliceTrail, ItFollowsTheFirstFingerDownWithTheTrailsMaterial) {
  CardsUI_UnlockAnimation* sequence = panel->Sequence();
  ASSERT_NE(sequence, nullptr);
  ASSERT_EQ(sequence->OpeningState(), CardsUI_UnlockAnimation::State::WaitToOpen);
  auto* slice = sequence->gameObject().GetComponentInChildren<CardCollection::CardsUI_SliceTrail>(true);
  auto* trail = sequence->gameObject().GetComponentInChildren<CardsUI_CustomTrail>(true);
  ASSERT_TRUE(slice && trail && trail->Line());
  ASSERT_NE(trail->material, nullptr);
  EXPECT_EQ(trail->Line()->sharedMaterial(), trail->material);
  auto other = std::make_shared<Platform::Material>(nullptr, "Other");
  trail->SetMaterial(other);
  EXPECT_EQ(trail->Line()->sharedMaterial(), other);

  const Platform::Camera& camera = *sequence->SceneParts().renderCamera;
  const auto onPlane = [&](const Platform::Vector2& screen) {
    const Platform::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0.0f});
    const Platform::Vector3 normal = -camera.transform().forward();
    const Platform::Vector3 at = sequence->MiddleCollider()->transform().position() - Platform::Vector3{0.0f, 0.0f, 0.25f};
    return ray.GetPoint(Platform::Vector3::Dot(at - ray.origin(), normal) / Platform::Vector3::Dot(ray.direction(), normal));
  };
  Platform::Touchscreen::BeginTouch(6, {200.0f, 600.0f});
  Tick();
  Platform::Touchscreen::BeginTouch(1, {1100.0f, 100.0f});
  Tick();
  EXPECT_LT(Platform::Vector3::Distance(slice->transform().position(), onPlane({200.0f, 600.0f})), 1e-3f);
  EXPECT_TRUE(trail->emitting);
  Platform::Touchscreen::EndTouch(6);
  Platform::Touchscreen::EndTouch(1);
}

}  // namespace
}  // namespace CardsTests
