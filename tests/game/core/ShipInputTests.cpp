/*
 * Drives a ShipInput component by keyboard, gamepad and direct calls, and checks the bits it
 * stores, the bits it reports and the analogue value it hands to its ship. The fixture builds a
 * game root from an input configuration, puts a FakeShip and the ShipInput on one object and ticks
 * once so that the component has started. After that a test changes a device, calls Tick to have
 * the change delivered, and reads the component back. The last tests turn to the input manager's
 * switch, a configuration without a usable asset, and the typed wrappers around the action maps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/input/InputManager.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/input/ShipControls.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/input/UIActions.hpp"
#include "platform/engine/input/InputSystem.hpp"

using Platform::Gamepad;
using Platform::GamepadButton;
using Platform::Key;
using Platform::Keyboard;
using Platform::LogType;
using SKV::ShipInput;
using SKV::Managers::InputManager;

namespace {

// The race simulation's ship, as much of it as ship input reads.
class FakeShip : public Platform::Behaviour, public SKV::IShipInputTarget {
 public:
  bool paused = false;
  bool ai = false;
  // Starts at 1 rather than 0, so that a test can tell a value that never arrived from a release,
  // which writes 0.
  float analogue = 1.0f;
  SKV::ShipInputFlags flags;

  bool IsPaused() const override { return paused; }
  bool IsAIDriven() const override { return ai; }
  void SetAnalogueValue(float value) override { analogue = value; }
  const SKV::ShipInputFlags& InputFlags() const override { return flags; }
};

// Appends one entry per notification, so a test can compare both the number and the order of the
// switches.
class RecordingInputListener : public SKV::Managers::IInputManagerListener {
 public:
  std::vector<bool> states;
  void OnInputStateChanged(bool inputEnabled) override { states.push_back(inputEnabled); }
};

// Bits with the defaults: L 1, R 2, B 4, A 32; BOOST_DOWN 1, LEFT_DOWN 2, RIGHT_DOWN 4,
// LEFT_STICK 8, RIGHT_STICK 16.
constexpr std::uint8_t L = 1, R = 2, B = 4, A = 32;

class ShipInputTest : public GameCoreTests::EngineFixture {
 protected:
  // The default argument is the string that names a working input asset; a derived fixture passes
  // other JSON to see the manager cope without one. The real InputManager is registered before the
  // placeholders fill the gaps, and both registrations come before CreateRoot.
  explicit ShipInputTest(nlohmann::json inputConfig = "InputActions") {
    InputManager::Register();
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    SKV::GameManagerConfig config;
    config.InputConfig = std::move(inputConfig);
    CreateRoot(config);
    input = SKV::GameManager::Get<InputManager>();
    Platform::GameObject& object = Platform::GameObject::Create("Racer");
    ship = &object.AddComponent<FakeShip>();
    shipInput = &object.AddComponent<ShipInput>();
    Tick();  // Start: finds the ship, subscribes to the "Ship" map
  }

  // Borrowed pointers: the fixture fills them in its constructor and never deletes what they point
  // to.
  InputManager* input = nullptr;
  FakeShip* ship = nullptr;
  ShipInput* shipInput = nullptr;
};

}  // namespace

// Writes the stored bits straight into m_boostFlags, past the controls, so that BOOSTFLAGS is
// tested on its own. For a bot the stored value 37 (L, B and A) is seen as 39, because with the
// analogue bit present the missing side is added, while 5 (L and B) stays 5.
TEST_F(ShipInputTest, BoostFlagsAsTheShipSeesThem) {
  struct Case {
    bool paused, ai;
    std::uint8_t stored, seen;
    bool boostByDefault;
  };
  const Case cases[] = {
      // A human-driven running ship boosts with both thrusters while nothing is held...
      {false, false, 0, L | R | B, true},
      {false, false, L, L, true},  // ...with the left one while left is held
      {false, false, R, R, true},
      {false, false, L | R, 0, true},  // both sides held: no boost
      {false, false, B, 0, true},      // the both control held: no boost
      {false, false, L | A, L | A, true},
      // A bot's flags are completed: B alone fires both sides, both sides add B.
      {false, true, B, B | L | R, false},
      {false, true, L | R, L | R | B, false},
      {false, true, L | B, L | B, false},
      {false, true, L | B | A, L | R | B | A, false},
      {false, true, L, L, false},
      {false, true, 0, 0, false},
      {true, false, 0, 0, false},  // paused: as a bot
      {true, false, B, B | L | R, false},
  };
  // One component serves all rows, so each row sets both ship switches and the stored bits itself
  // and inherits nothing from the row before.
  for (const Case& c : cases) {
    ship->paused = c.paused;
    ship->ai = c.ai;
    shipInput->m_boostFlags = c.stored;
    EXPECT_EQ(shipInput->BOOSTFLAGS(), c.seen)
        << int(c.stored) << (c.ai ? " ai" : "") << (c.paused ? " paused" : "");
    // Has to follow the BOOSTFLAGS call: no tick or other ShipInput call lies between two rows, so
    // it is that call which brings m_boostByDefault up to date with the ship.
    EXPECT_EQ(shipInput->m_boostByDefault, c.boostByDefault);
    EXPECT_EQ(shipInput->m_boostFlags, c.stored);  // reading never writes
  }
}

TEST_F(ShipInputTest, ReleasesClearTheirBitsInsteadOfTogglingThem) {
  // Toggled, a release without its press would set the bits, and a second release clear
  // them again: a ghost "both" press.
  EXPECT_TRUE(shipInput->BoostBoth(false));
  // A release with nothing to release still returns true; the result does not report a change.
  EXPECT_TRUE(shipInput->BoostBoth(false));
  EXPECT_EQ(shipInput->m_boostFlags, 0);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 0);

  EXPECT_TRUE(shipInput->LeftBoost(true));
  EXPECT_TRUE(shipInput->RightBoost(true));
  EXPECT_EQ(shipInput->m_boostFlags, L | R);
  // The two sets number the same sides differently: left and right are 1 and 2 in m_boostFlags,
  // which makes 3, but 2 and 4 in INPUTFLAGS, which makes 6.
  EXPECT_EQ(shipInput->INPUTFLAGS(), 2 | 4);  // LEFT_DOWN, RIGHT_DOWN
  EXPECT_TRUE(shipInput->LeftBoost(false));
  // The repeated release is the point here: it must leave the right side's bit alone and must not
  // bring the left one back.
  EXPECT_TRUE(shipInput->LeftBoost(false));
  EXPECT_EQ(shipInput->m_boostFlags, R);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 4);
  EXPECT_TRUE(shipInput->BoostBoth(true));
  // The right side is still held, so its 4 stays and the both press adds 1, giving 5.
  EXPECT_EQ(shipInput->INPUTFLAGS(), 4 | 1);  // BOOST_DOWN
}

// The first argument picks the side, true for left, and the second is an unsigned amount. The ship
// receives one signed number, negative to the left, so 0.7 on the left arrives as -0.7.
TEST_F(ShipInputTest, AnalogueSidesSetTheirBitsAndTheShipsValue) {
  EXPECT_TRUE(shipInput->BoostAnalogue(true, 0.7f));
  EXPECT_EQ(shipInput->m_boostFlags, L | A);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 8);  // LEFT_STICK
  EXPECT_FLOAT_EQ(ship->analogue, -0.7f);

  // An amount of zero is the release: it clears the side's bit, the analogue bit and the stick
  // bit, and the ship gets the zero as well.
  EXPECT_TRUE(shipInput->BoostAnalogue(true, 0.0f));
  EXPECT_EQ(shipInput->m_boostFlags, 0);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 0);
  // An exact comparison is fine even if the left side negates its zero, since -0.0f equals 0.0f.
  EXPECT_EQ(ship->analogue, 0.0f);
  EXPECT_TRUE(shipInput->BoostAnalogue(true, 0.0f));  // released again: still nothing set
  EXPECT_EQ(shipInput->m_boostFlags, 0);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 0);

  // Across the middle in one event, the right side taking over first: its analogue boost
  // and value survive the left side's release.
  shipInput->BoostAnalogue(true, 0.5f);
  shipInput->BoostAnalogue(false, 0.6f);
  shipInput->BoostAnalogue(true, 0.0f);
  // The analogue bit is shared by both sides. If the left release cleared it regardless, 34 would
  // drop to 2, and the ship would be left with 0 instead of 0.6.
  EXPECT_EQ(shipInput->m_boostFlags, R | A);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 16);  // RIGHT_STICK
  EXPECT_FLOAT_EQ(ship->analogue, 0.6f);
}

// Two kinds of state part ways while the ship is paused: what the controls are doing is still
// tracked, but the boost bits and the analogue value are frozen.
TEST_F(ShipInputTest, APausedShipKeepsItsFlagsButFollowsTheControls) {
  // Stored before the pause, so that there is a bit which the calls below could wrongly disturb.
  shipInput->LeftBoost(true);
  ship->paused = true;
  Keyboard::Press(Key::D);
  Tick();
  EXPECT_TRUE(shipInput->Right());
  EXPECT_EQ(shipInput->m_boostFlags, L);
  EXPECT_TRUE(shipInput->RightBoost(false));  // has a ship: true, but nothing changes
  EXPECT_TRUE(shipInput->BoostAnalogue(false, 0.9f));
  EXPECT_EQ(shipInput->m_boostFlags, L);
  // Still the fake ship's starting value, so the 0.9 was never passed on.
  EXPECT_EQ(ship->analogue, 1.0f);
}

// Separates the two resets: both clear the boost bits, but ReInit also lets go of the left
// control, while Init touches no control.
TEST_F(ShipInputTest, InitAndReInit) {
  Keyboard::Press(Key::A);
  Keyboard::Press(Key::W);
  Tick();
  ASSERT_TRUE(shipInput->Left());
  ASSERT_TRUE(shipInput->Both());
  shipInput->ReInit();
  EXPECT_EQ(shipInput->m_boostFlags, 0);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 0);
  EXPECT_FALSE(shipInput->Left());
  EXPECT_TRUE(shipInput->Both());  // ReInit keeps the both control
  // Both() is true at this moment and Any() is false all the same, so the both control does not
  // count towards Any().
  EXPECT_TRUE(shipInput->Any() == false && shipInput->InverseAny());
  shipInput->SetLeft(true);
  shipInput->SetRight(true);
  EXPECT_TRUE(shipInput->Any());
  EXPECT_FALSE(shipInput->InverseAny());
  shipInput->LeftBoost(true);
  shipInput->Init();
  EXPECT_EQ(shipInput->m_boostFlags, 0);
  EXPECT_TRUE(shipInput->Left());  // Init leaves the controls alone
}

TEST_F(ShipInputTest, KeyboardBindingsSteerTheShip) {
  EXPECT_EQ(shipInput->BOOSTFLAGS(), L | R | B);  // nothing held
  Keyboard::Press(Key::A);
  Tick();
  EXPECT_TRUE(shipInput->Left());
  EXPECT_EQ(shipInput->BOOSTFLAGS(), L);
  // A key takes the digital path: it gives LEFT_DOWN, 2, and neither LEFT_STICK nor the analogue
  // bit.
  EXPECT_EQ(shipInput->INPUTFLAGS(), 2);
  Keyboard::Press(Key::D);
  Tick();
  // Left and right are both stored now, and for a human-driven ship that pair cancels out to 0
  // instead of adding up to 3.
  EXPECT_EQ(shipInput->BOOSTFLAGS(), 0);  // both sides
  Keyboard::Release(Key::A);
  Tick();
  EXPECT_FALSE(shipInput->Left());
  EXPECT_EQ(shipInput->BOOSTFLAGS(), R);
  // A release and a press of different controls fall into the same tick, and both must be handled.
  Keyboard::Release(Key::D);
  Keyboard::Press(Key::Numpad8);
  Tick();
  EXPECT_TRUE(shipInput->Both());
  EXPECT_EQ(shipInput->BOOSTFLAGS(), 0);
  Keyboard::Release(Key::Numpad8);
  Tick();
  EXPECT_FALSE(shipInput->Both());
  EXPECT_EQ(shipInput->BOOSTFLAGS(), L | R | B);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 0);
  // The second map's keys are not this ship's.
  Keyboard::Press(Key::LeftArrow);
  Tick();
  EXPECT_FALSE(shipInput->Left());
}

TEST_F(ShipInputTest, TheGamepadStickSteersThroughItsDeadzone) {
  // The lower edge used in the expected values below is 0.125, so a push of 0.1 does not count as
  // a press, and the default boost of 7 stays.
  Gamepad::SetLeftStick(-0.1f, 0);  // inside the dead zone
  Tick();
  EXPECT_FALSE(shipInput->Left());
  EXPECT_EQ(shipInput->BOOSTFLAGS(), L | R | B);

  Gamepad::SetLeftStick(-0.7f, 0);
  Tick();
  EXPECT_TRUE(shipInput->Left());
  EXPECT_EQ(shipInput->m_boostFlags, L | A);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 8);
  // The amount is rescaled from the edge of the dead zone rather than passed on raw: (0.7 - 0.125)
  // / 0.8 is about 0.719, negated for the left side. Just outside the dead zone the ship therefore
  // gets a value near 0, without a jump.
  EXPECT_FLOAT_EQ(ship->analogue, -(0.7f - 0.125f) / 0.8f);
  EXPECT_EQ(shipInput->BOOSTFLAGS(), L | A);

  // There is no tick with the stick at rest, so the left release and the right press come out of
  // one update. The right side's analogue bit and value must survive that release.
  Gamepad::SetLeftStick(0.8f, 0);  // over to the right in one move
  Tick();
  EXPECT_FALSE(shipInput->Left());
  EXPECT_TRUE(shipInput->Right());
  EXPECT_EQ(shipInput->m_boostFlags, R | A);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 16);
  EXPECT_FLOAT_EQ(ship->analogue, (0.8f - 0.125f) / 0.8f);

  Gamepad::SetLeftStick(0, 0);
  Tick();
  EXPECT_EQ(shipInput->m_boostFlags, 0);
  EXPECT_EQ(shipInput->INPUTFLAGS(), 0);
  EXPECT_EQ(ship->analogue, 0.0f);

  Gamepad::Press(GamepadButton::ButtonSouth);
  Tick();
  EXPECT_TRUE(shipInput->Both());
  EXPECT_EQ(shipInput->m_boostFlags, B);  // the button is digital on every device
}

// The return value of the direct calls tells whether there is a ship to steer: false here, where
// the paused ship still gave true.
TEST_F(ShipInputTest, WithoutAShipNothingChanges) {
  Platform::GameObject& object = Platform::GameObject::Create("Loose");
  auto& loose = object.AddComponent<ShipInput>();
  Tick();
  EXPECT_FALSE(loose.LeftBoost(true));
  EXPECT_FALSE(loose.BoostAnalogue(true, 1.0f));
  EXPECT_EQ(loose.m_boostFlags, 0);
  Keyboard::Press(Key::A);
  Tick();
  EXPECT_TRUE(loose.Left());  // the control is still followed
  EXPECT_EQ(loose.m_boostFlags, 0);
  EXPECT_EQ(loose.BOOSTFLAGS(), 0);
  // Read a second time for the sake of the log check below: the missing ship is reported once, not
  // on each read.
  EXPECT_EQ(loose.BOOSTFLAGS(), 0);
  EXPECT_EQ(console.Count(LogType::Error, "[ShipInput] no ship on \"Loose\""), 1u);

  // A ship added later is found on the next read.
  auto& late = object.AddComponent<FakeShip>();
  // The A key is still held, yet the answer is 7, as with nothing held: the press came while there
  // was no ship and stored no bit.
  EXPECT_EQ(loose.BOOSTFLAGS(), L | R | B);
  EXPECT_EQ(loose.Ship(), &late);
}

TEST_F(ShipInputTest, AnUnknownMapLeavesOnlyTheDirectCalls) {
  Platform::GameObject& object = Platform::GameObject::Create("Bot");
  object.AddComponent<FakeShip>();
  auto& bot = object.AddComponent<ShipInput>();
  // Set before the first tick, because the component looks up its map and subscribes when it
  // starts.
  bot.shipActionsName = "Nope";
  Tick();
  Keyboard::Press(Key::A);
  Tick();
  EXPECT_FALSE(bot.Left());
  EXPECT_TRUE(bot.LeftBoost(true));
  EXPECT_EQ(bot.m_boostFlags, L);
}

TEST_F(ShipInputTest, DisablingOrDestroyingTakesTheHandlersOff) {
  shipInput->SetEnabled(false);
  Keyboard::Press(Key::A);
  Tick();
  EXPECT_FALSE(shipInput->Left());
  // Count() is the number of handlers on the action. The fixture's component was the one
  // subscriber, so disabling it leaves none.
  EXPECT_EQ(input->InputAsset()->FindAction("Ship/LeftBoost")->performed.Count(), 0u);

  // A second racer, destroyed: the events that follow reach nobody.
  Platform::GameObject& object = Platform::GameObject::Create("Other");
  object.AddComponent<FakeShip>();
  object.AddComponent<ShipInput>();
  Tick();
  EXPECT_EQ(input->InputAsset()->FindAction("Ship/LeftBoost")->performed.Count(), 1u);
  Platform::Object::Destroy(object);
  Tick();
  EXPECT_EQ(input->InputAsset()->FindAction("Ship/LeftBoost")->performed.Count(), 0u);
  // The key has been down since the start of the test, so it has to go up before a new press can
  // raise events. No check follows: the test passes if these events do not call into the destroyed
  // component.
  Keyboard::Release(Key::A);
  Keyboard::Press(Key::A);
  Tick();
}

TEST_F(ShipInputTest, TheManagerSwitchesAllInputAndTellsItsListeners) {
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->State(), SKV::Managers::EManagerState::Ready);
  ASSERT_TRUE(input->InputAsset());
  EXPECT_EQ(input->InputAsset()->actionMaps().size(), 3u);
  EXPECT_TRUE(input->InputAsset()->enabled());

  RecordingInputListener listener;
  input->AddListener(&listener);
  input->DisableInput();
  EXPECT_FALSE(input->InputAsset()->FindActionMap("Ship")->enabled());
  EXPECT_FALSE(input->InputAsset()->FindActionMap("Touches")->enabled());
  // Pressed while the maps are off, so no event reaches the ship, and the control stays up until
  // input is enabled again.
  Keyboard::Press(Key::A);
  Tick();
  EXPECT_FALSE(shipInput->Left());
  input->EnableInput();
  Tick();  // the key is held: the first look after enabling sees it
  EXPECT_TRUE(shipInput->Left());
  // The first entry is the switch-off, so AddListener itself does not report the current state.
  EXPECT_EQ(listener.states, (std::vector<bool>{false, true}));
  // The manager was given the address of a local variable, so the listener has to come off before
  // the test returns.
  input->RemoveListener(&listener);
}

class ShipInputBadConfigTest : public ShipInputTest {
 protected:
  // An empty JSON array takes the place of the asset name, so the manager ends up without an
  // asset.
  ShipInputBadConfigTest() : ShipInputTest(nlohmann::json::array()) {}
};

TEST_F(ShipInputBadConfigTest, AnUnreadableAssetIsLoggedAndTheManagerStillReady) {
  EXPECT_EQ(input->State(), SKV::Managers::EManagerState::Ready);
  EXPECT_EQ(input->InputAsset(), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "[InputManager] no input"));
  // With a null asset this call has nothing to switch and must simply return.
  input->DisableInput();
  Keyboard::Press(Key::A);
  Tick();
  EXPECT_FALSE(shipInput->Left());
  EXPECT_TRUE(shipInput->LeftBoost(true));  // a bot still steers
}

TEST(InputManagerConfig, TheShippedConfigurationNamesTheShippedActions) {
  // Created before anything is loaded, so that the check for an empty log at the end covers both
  // loads.
  GameCoreTests::ConsoleCapture console;
  auto config = Platform::Resources::Load<SKV::GameManagerConfig>(SKV::GameManagerConfig::kAssetName);
  ASSERT_TRUE(config);
  // Must stop the test when it fails: get<std::string>() throws on JSON that is not a string.
  ASSERT_TRUE(config->InputConfig.is_string());
  auto asset = Platform::InputActionAsset::Load(config->InputConfig.get<std::string>());
  ASSERT_TRUE(asset);
  for (const char* path : {"Ship/LeftBoost", "Ship/RightBoost", "Ship/BothBoost", "Ship2/LeftBoost",
                           "Ship2/RightBoost", "Ship2/BothBoost", "Touches/Touch"})
    EXPECT_NE(asset->FindAction(path), nullptr) << path;
  EXPECT_TRUE(console.entries().empty());
}

namespace {

struct CountingShipActions : SKV::IShipActions {
  std::vector<std::string> calls;
  void OnLeftBoost(const Platform::InputAction::CallbackContext& c) override { Note("left", c); }
  void OnRightBoost(const Platform::InputAction::CallbackContext& c) override { Note("right", c); }
  void OnBothBoost(const Platform::InputAction::CallbackContext& c) override { Note("both", c); }
  // Joins the action and its phase into one entry such as "right Started", so a single comparison
  // covers which callback ran, in which phase and in what order.
  void Note(const char* what, const Platform::InputAction::CallbackContext& c) {
    calls.push_back(std::string(what) + " " + Platform::EnumName(c.phase()));
  }
};

struct CountingTouches : SKV::ITouchesActions {
  int calls = 0;
  void OnTouch(const Platform::InputAction::CallbackContext&) override { ++calls; }
};

}  // namespace

// The wrapper holds an asset of its own, apart from the manager's: Contains goes by the action
// object, so the action of the same path in the manager's asset is not part of it.
TEST_F(ShipInputTest, GeneratedWrappersOfferTypedMapsAndCallbacksOnce) {
  SKV::ShipControls controls;
  EXPECT_EQ(controls.asset().name(), "ShipControls");
  EXPECT_EQ(controls.Ship().Get().name(), "Ship");
  EXPECT_EQ(controls.Ship2().LeftBoost().bindings().size(), 2u);
  EXPECT_TRUE(controls.Contains(&controls.Ship().BothBoost()));
  EXPECT_FALSE(controls.Contains(input->InputAsset()->FindAction("Ship/BothBoost")));

  CountingShipActions callbacks;
  controls.Ship().AddCallbacks(&callbacks);
  // If the same object were registered twice, one press and release would log six entries instead
  // of three.
  controls.Ship().AddCallbacks(&callbacks);  // ignored
  controls.Ship().Enable();
  EXPECT_TRUE(controls.Ship().enabled());
  EXPECT_FALSE(controls.Ship2().enabled());
  Keyboard::Press(Key::D);
  Tick();
  Keyboard::Release(Key::D);
  Tick();
  EXPECT_EQ(callbacks.calls,
            (std::vector<std::string>{"right Started", "right Performed", "right Canceled"}));
  controls.Ship().RemoveCallbacks(&callbacks);
  Keyboard::Press(Key::D);
  Tick();
  EXPECT_EQ(callbacks.calls.size(), 3u);

  // Limiting the wrapper to the gamepad leaves the right boost with a single control, as its
  // keyboard binding no longer finds a device.
  controls.SetDevices(std::vector<Platform::InputDevice*>{Gamepad::current()});
  EXPECT_TRUE(controls.devices().has_value());
  EXPECT_EQ(controls.Ship().RightBoost().controls().size(), 1u);

  SKV::UIActions ui;
  CountingTouches touches;
  ui.Touches().AddCallbacks(&touches);
  ui.Enable();
  Platform::Mouse::Press(Platform::MouseButton::Right);
  Tick();
  EXPECT_EQ(touches.calls, 2);  // started, performed
  EXPECT_EQ(ui.asset().name(), "UIActions");
}
