#include <gtest/gtest.h>

#include "game/race/ship/ScriptedDriver.hpp"
#include "ZoneTestSupport.hpp"

namespace {

using SKV::ScriptedDriver;
using SKV::ScriptedTimetable;
using Control = ScriptedDriver::Control;

// As much of a ship as its input reads.
class InputTarget : public Platform::Behaviour, public SKV::IShipInputTarget {
 public:
  bool IsPaused() const override { return false; }
  bool IsAIDriven() const override { return false; }
  void SetAnalogueValue(float) override {}
};

TEST(ScriptedDriver, TimetableBoostsBothThenAlternatesSides) {
  const ScriptedTimetable table{1.5f, 0.3f, 0.3f, 0.6f, 0.0f};
  struct Case {
    float t;
    Control expected;
  };
  const Case cases[] = {
      {0.0f, Control::None},  {1.49f, Control::None}, {1.5f, Control::Left},  {1.79f, Control::Left},
      {1.81f, Control::None}, {2.39f, Control::None}, {2.41f, Control::Right}, {2.69f, Control::Right},
      {2.71f, Control::None}, {3.31f, Control::Left}, {30.0f, Control::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptedDriver::ControlAt(table, c.t), c.expected) << "t = " << c.t;
  // A phase shift moves the cycle, not the opening boost.
  const ScriptedTimetable shifted{1.5f, 0.3f, 0.3f, 0.6f, 1.0f};
  EXPECT_EQ(ScriptedDriver::ControlAt(shifted, 1.0f), Control::None);
  EXPECT_EQ(ScriptedDriver::ControlAt(shifted, 1.5f), Control::Right);
  // A timetable without a cycle never steers.
  EXPECT_EQ(ScriptedDriver::ControlAt(ScriptedTimetable{0, 0, 0, 0, 0}, 5.0f), Control::None);
  // Sides held for different times: left 0.2 s, gap 0.5 s, right 0.4 s, gap 0.5 s.
  const ScriptedTimetable uneven{0.0f, 0.2f, 0.4f, 0.5f, 0.0f};
  EXPECT_EQ(ScriptedDriver::ControlAt(uneven, 0.1f), Control::Left);
  EXPECT_EQ(ScriptedDriver::ControlAt(uneven, 0.3f), Control::None);
  EXPECT_EQ(ScriptedDriver::ControlAt(uneven, 0.75f), Control::Right);
  EXPECT_EQ(ScriptedDriver::ControlAt(uneven, 1.05f), Control::Right);
  EXPECT_EQ(ScriptedDriver::ControlAt(uneven, 1.15f), Control::None);
  EXPECT_EQ(ScriptedDriver::ControlAt(uneven, 1.65f), Control::Left);
}

class ScriptedDriverTest : public ZoneTests::EngineFixture {
 protected:
  ScriptedDriverTest() {
    Platform::GameObject& object = Platform::GameObject::Create("Racer");
    object.AddComponent<InputTarget>();
    input = &object.AddComponent<SKV::ShipInput>();
    Tick();  // Start finds the ship
  }
  SKV::ShipInput* input = nullptr;
};

TEST_F(ScriptedDriverTest, PressesAndReleasesAsTheControlsDo) {
  ScriptedDriver driver(*input, ScriptedTimetable{1.0f, 0.5f, 0.5f, 0.5f, 0.0f});
  struct Step {
    float t;
    bool left, right;
    std::uint8_t boost;  // as the ship reads them: L 1, R 2, B 4
  };
  const Step steps[] = {
      {0.0f, false, false, 7}, {1.0f, true, false, 1}, {1.2f, true, false, 1}, {1.5f, false, false, 7},
      {2.0f, false, true, 2},  {2.5f, false, false, 7}, {3.0f, true, false, 1}, {4.0f, false, true, 2},
  };
  for (const Step& s : steps) {
    driver.Drive(s.t);
    EXPECT_EQ(input->Left(), s.left) << "t = " << s.t;
    EXPECT_EQ(input->Right(), s.right) << "t = " << s.t;
    EXPECT_EQ(input->BOOSTFLAGS(), s.boost) << "t = " << s.t;
  }
  // Straight from left to right with no gap between: the left side comes off first.
  ScriptedDriver abrupt(*input, ScriptedTimetable{0.0f, 1.0f, 1.0f, 0.0f, 0.0f});
  input->ReInit();
  abrupt.Drive(0.5f);
  abrupt.Drive(1.5f);
  EXPECT_FALSE(input->Left());
  EXPECT_TRUE(input->Right());
  EXPECT_EQ(input->BOOSTFLAGS(), 2);
}

TEST_F(ScriptedDriverTest, AGoneInputIsLeftAlone) {
  ScriptedDriver driver(*input, ScriptedTimetable{});
  Platform::Object::Destroy(input->gameObject());
  Tick();
  driver.Drive(1.6f);  // nothing to press; must not touch freed memory
  EXPECT_EQ(driver.Held(), Control::None);
}

}  // namespace
