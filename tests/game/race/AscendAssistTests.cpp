/*
 * Checks an assist that lifts a racer's model and shades its shadow by height. The model eases
 * toward targetZ, and the state runs from Ascending through Flying and Descending back to None as
 * heights and times are reached. The tests set state and target directly, then count frames of
 * 1/60 s until the state changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RaceTestSupport.hpp"
#include "game/race/assists/Ascend_PlayerAssist.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/core/Transform.hpp"

using Platform::GameObject;
using Platform::Vector3;
using SKV::Ascend_PlayerAssist;
using State = SKV::Ascend_PlayerAssist::state;

namespace {

class AscendTest : public RaceTests::RaceFixture {
 protected:
  AscendTest() {
    RaceTests::RacerOptions options;
    options.start = false;
    racer = MakeRacer("Racer", Vector3(0, 0, 0), 0.0f, options);
    model = &GameObject::Create("Model", racer.object->transform());
    racer.ship->shipModel = model;
    shadow = &GameObject::Create("Shadow").AddComponent<Platform::SpriteRenderer>();
    ascend = &racer.object->AddComponent<Ascend_PlayerAssist>();
    ascend->shadowSpriteRenderer = shadow;
    // Gives the assist its first frame, after the model and shadow are wired.
    Tick();
  }

  float Z() const { return model->transform().position().z; }

  RaceTests::Racer racer;
  GameObject* model = nullptr;
  Platform::SpriteRenderer* shadow = nullptr;
  Ascend_PlayerAssist* ascend = nullptr;
};

TEST_F(AscendTest, ARacerStaysInNoneAndItsVisualsEaseTowardTheTarget) {
  EXPECT_EQ(ascend->currentState, State::None);
  EXPECT_EQ(ascend->networkedShip.Get(), racer.racer);
  ascend->targetZ = 600.0f;
  Tick();
  // One step covers 2.5 / 60 of the remaining way: 600 x 2.5 / 60 = 25.
  EXPECT_FLOAT_EQ(Z(), 600.0f * 2.5f * RaceTests::kStep);
  Tick(400);
  EXPECT_EQ(ascend->currentState, State::None);
  EXPECT_NEAR(Z(), 600.0f, 0.5f);
  // The shadow's alpha follows the height without a cap: 600 is twice the top height.
  EXPECT_NEAR(shadow->color().a, 1.1f, 0.01f);
}

TEST_F(AscendTest, AnAscentRisesHoldsForItsTimeThenComesDown) {
  ascend->currentState = State::Ascending;
  ascend->targetZ = 200.0f;
  int frames = 0;
  while (ascend->currentState == State::Ascending && frames < 1000) {
    Tick();
    ++frames;
  }
  ASSERT_EQ(ascend->currentState, State::Flying);
  // 200 x (1 - 2.5 / 60)^n comes within 10 of the target after 72 frames.
  EXPECT_NEAR(frames, 72, 2);
  EXPECT_GT(Z(), 190.0f);
  EXPECT_NEAR(shadow->color().a, Z() / 300.0f * 0.55f, 0.02f);

  frames = 0;
  while (ascend->currentState == State::Flying && frames < 1000) {
    Tick();
    ++frames;
  }
  ASSERT_EQ(ascend->currentState, State::Descending);
  // The hold lasts 3 s at 60 frames a second. Leaving it resets targetZ, which brings the model
  // down.
  EXPECT_NEAR(frames, 180, 1);
  EXPECT_FLOAT_EQ(ascend->targetZ, 0.0f);

  frames = 0;
  while (ascend->currentState == State::Descending && frames < 1000) {
    Tick();
    ++frames;
  }
  EXPECT_EQ(ascend->currentState, State::None);
  EXPECT_LT(Z(), 10.0f);
  // Below a height of 10 the alpha is under 10 / 300 x 0.55, about 0.018.
  EXPECT_LT(shadow->color().a, 0.02f);
}

TEST_F(AscendTest, OnlyTheDeviceThatOwnsTheRacerMovesItsVisuals) {
  // Networked but not owned here: neither the visuals nor the state may advance.
  racer.racer->SetNetworkState(true, false);
  ascend->currentState = State::Ascending;
  ascend->targetZ = 200.0f;
  const float alpha = shadow->color().a;
  Tick(30);
  EXPECT_EQ(ascend->currentState, State::Ascending);
  EXPECT_FLOAT_EQ(Z(), 0.0f);
  EXPECT_FLOAT_EQ(shadow->color().a, alpha);
}

}  // namespace
