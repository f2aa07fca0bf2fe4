// The stands the game makes for its menus turn: each has a touch area, without which a stand
// neither spins by itself nor turns to the angles the garage's tabs give it.

#include <gtest/gtest.h>

#include <cmath>

#include "game/menus/display/GarageVisualizer.hpp"
#include "game/menus/display/MainMenuPartyShips.hpp"
#include "game/menus/display/PartyDisplayShip.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/Collider.hpp"

namespace UITests {
namespace {

// How far apart two angles about the up axis are, in degrees.
float Apart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

class DisplayStandsTest : public EngineTest {
 protected:
  void TickFor(float seconds) { Tick(static_cast<int>(seconds / EngineTests::kStep)); }
  // A stand of the program, with a model on it: it turns to a given angle, and with no
  // target it spins by itself.
  void ExpectTurns(SKV::SpinningModel& stand) {
    ASSERT_TRUE(stand.colliderRaycastTarget || stand.raycastTarget) << "a touch area";
    stand.NewModel(&Platform::GameObject::Create("Model"));
    stand.UpdateCanSpin(false);
    stand.SetTargetRotation(90.0f);
    TickFor(2.0f);
    EXPECT_LT(Apart(stand.Angle(), 90.0f), 1.0f) << "turned to its target";
    stand.RemoveTargetRotation();
    stand.UpdateCanSpin(true);
    const float before = stand.Angle();
    TickFor(1.0f);
    EXPECT_NEAR(Apart(stand.Angle(), before), stand.rotateSpeed, 0.5f) << "spins at its idle speed";
  }
};

TEST_F(DisplayStandsTest, TheGaragesStandTurns) {
  SKV::GarageVisualizer& garage = SKV::CreateGarageStand();
  Tick();
  auto* stand = garage.GetComponentInChildren<SKV::SpinningModel>();
  ASSERT_NE(stand, nullptr);
  ExpectTurns(*stand);
}

TEST_F(DisplayStandsTest, EveryPartyShipsStandTurns) {
  SKV::MainMenuPartyShips& hub = SKV::CreateHubPartyShips();
  hub.gameObject().SetActive(true);
  Tick();
  ASSERT_FALSE(hub.Ships().empty());
  for (const auto& ship : hub.Ships()) {
    ASSERT_TRUE(ship);
    ship->gameObject().SetActive(true);
    ExpectTurns(*ship->GetSpinningModel());
  }
}

}  // namespace
}  // namespace UITests
