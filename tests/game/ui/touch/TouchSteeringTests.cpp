// Touch steering: the joystick turns a finger's drag into the same ship input the keyboard
// bindings and the bot driver press, and the stick area relays a finger to the on-screen
// stick.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/race/RaceTestSupport.hpp"
#include "game/ui/touch/FloatingStickAreaController.hpp"
#include "game/ui/touch/ShipControl_SingleJoystick.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/controls/OnScreenStick.hpp"

namespace UITests {
namespace {

using Assets::Scripts::Controller::Ui::FloatingStickAreaController;
using Assets::Scripts::Controller::Ui::ShipControl_SingleJoystick;
using Platform::Touchscreen;
using Platform::Vector2;

// The input as the ship reads it after a frame: which controls are held, and the analogue
// amount the ship was handed (negative to the left).
struct Input {
  bool both, left, right, leftStick, rightStick;
  float analogue;
  friend bool operator==(const Input& a, const Input& b) {
    return a.both == b.both && a.left == b.left && a.right == b.right && a.leftStick == b.leftStick &&
           a.rightStick == b.rightStick && std::abs(a.analogue - b.analogue) < 1e-5f;
  }
};

std::ostream& operator<<(std::ostream& out, const Input& i) {
  return out << "{both " << i.both << " left " << i.left << " right " << i.right << " sticks " << i.leftStick
             << i.rightStick << " analogue " << i.analogue << "}";
}

class TouchSteeringTest : public RaceTests::RaceFixture {
 protected:
  TouchSteeringTest() {
    player = MakeRacer("Player", {0.0f, 0.0f, 0.0f}, 0.0f, {.player = true, .start = false});
    Platform::GameObject& canvas = Platform::GameObject::Create("Canvas");
    canvas.AddComponent<Platform::UI::Canvas>();
    // The left half of the 1920 x 1080 screen.
    area = &Platform::GameObject::Create("Area", canvas.transform());
    auto& rect = Platform::UI::RectTransform::Of(*area);
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    knob = &Platform::GameObject::Create("Knob", area->transform());
    base = &Platform::GameObject::Create("Base", area->transform());
  }

  Input Read() const {
    const std::uint8_t f = player.input->INPUTFLAGS();
    const SKV::ShipInputFlags bits;
    return {(f & bits.BOOST_DOWN) != 0, (f & bits.LEFT_DOWN) != 0, (f & bits.RIGHT_DOWN) != 0,
            (f & bits.LEFT_STICK) != 0, (f & bits.RIGHT_STICK) != 0, player.ship->m_analogueValue};
  }

  ShipControl_SingleJoystick& AddJoystick() {
    auto& joystick = area->AddComponent<ShipControl_SingleJoystick>();
    joystick.joyStickImage = &Platform::UI::RectTransform::Of(*knob);
    joystick.backgroundImage = &Platform::UI::RectTransform::Of(*base);
    return joystick;
  }

  RaceTests::Racer player;
  Platform::GameObject* area = nullptr;
  Platform::GameObject* knob = nullptr;
  Platform::GameObject* base = nullptr;
};

TEST_F(TouchSteeringTest, ATouchTraceDrivesTheShipsThrustersFrameByFrame) {
  auto& joystick = AddJoystick();
  const Vector2 press{400.0f, 500.0f};
  struct Step {
    const char* name;
    std::function<void()> touch;
    Input expected;
  };
  const Step trace[] = {
      {"press: both", [&] { Touchscreen::BeginTouch(3, press); }, {true, false, false, false, false, 0.0f}},
      {"hold: both, no analogue", [] {}, {true, false, false, false, false, 0.0f}},
      // 60 px to the right of a ship heading up the screen: 90 degrees clockwise, still in
      // the cone; the right thruster at 60 % of the drag's range.
      {"right", [&] { Touchscreen::MoveTouch(3, press + Vector2{60.0f, 0.0f}); }, {true, false, true, false, true, 0.6f}},
      {"left", [&] { Touchscreen::MoveTouch(3, press + Vector2{-30.0f, 0.0f}); }, {true, true, false, true, false, -0.3f}},
      // Straight back, past the range: out of the cone, full right turn.
      {"back", [&] { Touchscreen::MoveTouch(3, press + Vector2{0.0f, -250.0f}); }, {false, false, true, false, true, 1.0f}},
      // Everything held goes, the analogue amount with it.
      {"release", [&] { Touchscreen::EndTouch(3); }, {false, false, false, false, false, 0.0f}},
  };
  for (const Step& step : trace) {
    SCOPED_TRACE(step.name);
    step.touch();
    Tick();
    EXPECT_EQ(Read(), step.expected);
  }
  EXPECT_FALSE(joystick.MovingJoystick());
  EXPECT_EQ(joystick.ActiveTouchId(), -1);
  EXPECT_FALSE(knob->activeSelf());
  // The drag went 250 px back; the knob stopped on the joystick's 100 px circle.
  EXPECT_NEAR(knob->transform().position().y, press.y - 100.0f, 1e-3f);
}

TEST_F(TouchSteeringTest, TheFirstFingerInsideOwnsTheJoystickUntilItLifts) {
  auto& joystick = AddJoystick();
  Touchscreen::BeginTouch(1, {1500.0f, 500.0f});  // the other half of the screen
  Touchscreen::BeginTouch(2, {300.0f, 300.0f});
  Tick();
  EXPECT_EQ(joystick.ActiveTouchId(), 2);
  // Sliding out keeps it; a finger that lands inside meanwhile is ignored.
  Touchscreen::MoveTouch(2, {1200.0f, 300.0f});
  Touchscreen::BeginTouch(4, {200.0f, 200.0f});
  Tick();
  EXPECT_EQ(joystick.ActiveTouchId(), 2);
  Touchscreen::EndTouch(2);
  Tick();
  EXPECT_EQ(joystick.ActiveTouchId(), -1);
  // The next frame, the finger still inside takes over where it is; one that slides in from
  // outside would do the same.
  Tick();
  EXPECT_EQ(joystick.ActiveTouchId(), 4);
  EXPECT_TRUE(Read().both);
}

TEST_F(TouchSteeringTest, TheMouseSteersOnlyWithoutTouches) {
  auto& joystick = AddJoystick();
  Platform::Mouse::SetPosition({300.0f, 300.0f});
  Platform::Mouse::Press(Platform::MouseButton::Left);
  Tick();
  EXPECT_TRUE(joystick.MovingJoystick());
  Platform::Mouse::SetPosition({300.0f, 350.0f});
  Tick();
  EXPECT_TRUE(Read().both);
  Platform::Mouse::Release(Platform::MouseButton::Left);
  Tick();
  EXPECT_FALSE(joystick.MovingJoystick());
  EXPECT_FALSE(Read().both);
}

TEST_F(TouchSteeringTest, TheStickAreaRelaysTheFingerToTheOnScreenStick) {
  Platform::GameObject& stickObject = Platform::GameObject::Create("Stick", area->transform());
  auto& stick = stickObject.AddComponent<Platform::UI::OnScreenStick>();
  stick.SetMovementRange(50.0f);
  auto& relay = area->AddComponent<FloatingStickAreaController>();
  relay.joyStickImage = &Platform::UI::RectTransform::Of(*knob);
  relay.backgroundImage = &Platform::UI::RectTransform::Of(*base);
  relay.stick = &stick;
  Tick();
  Touchscreen::BeginTouch(0, {400.0f, 400.0f});
  Tick();
  EXPECT_TRUE(relay.MovingJoystick());
  Touchscreen::MoveTouch(0, {500.0f, 400.0f});
  Tick(2);
  EXPECT_EQ(stick.value(), (Vector2{1.0f, 0.0f}));
  EXPECT_NEAR(knob->transform().position().x, 450.0f, 1e-3f);
  EXPECT_NEAR(Platform::Gamepad::current()->leftStick().x, 1.0f, 1e-6f);
  Touchscreen::EndTouch(0);
  Tick(2);
  EXPECT_FALSE(relay.MovingJoystick());
  EXPECT_EQ(stick.value(), Vector2{});
  EXPECT_EQ(Platform::Gamepad::current()->leftStick(), Vector2{});
}

}  // namespace
}  // namespace UITests
