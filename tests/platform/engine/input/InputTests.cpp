/*
 * Drives the input system from injected device events to the actions that report them. A typical
 * test watches actions with a Recording, enables the asset, injects presses, stick positions or
 * touches, and calls Tick; the frame's input phase then takes the queued events and raises
 * started, performed and canceled. Bindings decide which controls reach an action, processors
 * change their value, and masks or device lists narrow them. Devices come with the engine, so
 * injection without one is refused and a new engine makes actions bind anew. The last tests read
 * key and touch state from the devices directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/input/InputActionAsset.hpp"
#include "platform/engine/input/InputSystem.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/TempFolder.hpp"

using namespace Platform;

namespace {

// What an action reported, in order: "started a 1", "performed leftStick/left 0.72"...
struct Recording {
  std::vector<std::string> calls;
  std::vector<std::string> devices;
  std::vector<float> values;

  // Adds the same handler to the action's three events, so their entries fall into one list in the
  // order raised. The handlers hold this object's address, so it must not be copied or moved once
  // it is watching.
  void Watch(InputAction& action) {
    for (auto* event : {&action.started, &action.performed, &action.canceled}) {
      event->Add([this](const InputAction::CallbackContext& context) {
        std::string phase = EnumName(context.phase());
        phase[0] = static_cast<char>(std::tolower(phase[0]));
        calls.push_back(phase + " " + (context.control() ? context.control()->name() : "-"));
        devices.push_back(context.control() ? context.control()->device().displayName() : "-");
        values.push_back(context.ReadValue<float>());
      });
    }
  }
  void Clear() {
    calls.clear();
    devices.clear();
    values.clear();
  }
};

// LeftBoost is a Value action in two maps that share the same stick half but use different dead
// zones; the other actions cover buttons, an analog trigger and presses from touch or mouse. The
// json delimiter is needed because the text has a closing parenthesis and quote after the
// StickDeadzone parameters, which would end a plain raw string. "Press" is matched without regard
// to case: the control reports itself as press.
constexpr const char* kShipAsset = R"json({
  "name": "Test",
  "maps": [
    {"name": "Ship",
     "actions": [{"name": "LeftBoost", "type": "Value", "expectedControlType": "Axis"},
                 {"name": "BothBoost", "type": "Button", "expectedControlType": "Button"},
                 {"name": "Trigger", "type": "Button"}],
     "bindings": [{"path": "<Keyboard>/a", "action": "LeftBoost"},
                  {"path": "<Keyboard>/numpad4", "action": "LeftBoost"},
                  {"path": "<Gamepad>/leftStick/left", "action": "LeftBoost", "processors": "AxisDeadzone"},
                  {"path": "<Keyboard>/w", "action": "BothBoost"},
                  {"path": "<Gamepad>/buttonSouth", "action": "BothBoost"},
                  {"path": "<Gamepad>/rightTrigger", "action": "Trigger"}]},
    {"name": "Ship2",
     "actions": [{"name": "LeftBoost", "type": "Value", "expectedControlType": "Axis"}],
     "bindings": [{"path": "<Keyboard>/leftArrow", "action": "LeftBoost"},
                  {"path": "<Gamepad>/leftStick/left", "action": "LeftBoost",
                   "processors": "StickDeadzone(min=0.2,max=1)"}]},
    {"name": "Touches",
     "actions": [{"name": "Touch", "type": "Value"}],
     "bindings": [{"path": "<Touchscreen>/Press", "action": "Touch"},
                  {"path": "<Mouse>/leftButton", "action": "Touch"}]}
  ]})json";

class InputTest : public EngineTests::EngineTest {
 protected:
  std::shared_ptr<InputActionAsset> asset = InputActionAsset::FromJsonText(kShipAsset);
  // Dereferences at once, so the path must name an action in kShipAsset; the checks for missing
  // names call FindAction themselves.
  InputAction& Action(const char* path) { return *asset->FindAction(path); }
};

}  // namespace

TEST_F(InputTest, KeysPerformValueActionsInTheInputPhaseAndCancelOnRelease) {
  ASSERT_TRUE(asset);
  Recording left;
  left.Watch(Action("Ship/LeftBoost"));
  asset->Enable();

  Keyboard::Press(Key::A);
  EXPECT_TRUE(left.calls.empty());  // queued until the frame's input phase
  EXPECT_FALSE(Keyboard::current()->IsPressed(Key::A));
  Tick();
  EXPECT_EQ(left.calls, (std::vector<std::string>{"started a", "performed a"}));
  EXPECT_EQ(left.devices[1], "Keyboard");
  EXPECT_EQ(left.values[1], 1.0f);
  EXPECT_EQ(Action("Ship/LeftBoost").phase(), InputActionPhase::Performed);
  EXPECT_EQ(Action("Ship/LeftBoost").ReadValue<float>(), 1.0f);

  left.Clear();
  Keyboard::Release(Key::A);
  Tick();
  EXPECT_EQ(left.calls, (std::vector<std::string>{"canceled a"}));
  EXPECT_EQ(left.values[0], 0.0f);
  EXPECT_EQ(Action("Ship/LeftBoost").phase(), InputActionPhase::Waiting);

  // A tap inside one frame still gives both ends.
  left.Clear();
  // Both events are queued before the Tick and must be taken one by one; looking only at the key's
  // final state would show no change at all.
  Keyboard::Press(Key::A);
  Keyboard::Release(Key::A);
  Tick();
  EXPECT_EQ(left.calls, (std::vector<std::string>{"started a", "performed a", "canceled a"}));
}

TEST_F(InputTest, BehavioursSeeThisFramesInputInUpdate) {
  bool seen = false;
  auto& object = GameObject::Create("Reader");
  auto& reader = object.AddComponent<EngineTests::Recorder>(log, "Reader");
  // The flag is overwritten at each Update, so it ends true only if the second frame's input phase
  // ran before its Update.
  reader.onUpdate = [&] { seen = Keyboard::current()->IsPressed(Key::Space); };
  Tick();
  Keyboard::Press(Key::Space);
  Tick();
  EXPECT_TRUE(seen);
}

TEST_F(InputTest, StickHalvesPassTheirDeadzones) {
  Recording ship, ship2;
  ship.Watch(Action("Ship/LeftBoost"));
  ship2.Watch(Action("Ship2/LeftBoost"));
  asset->Enable();

  struct Step {
    float x;
    float ship;   // AxisDeadzone 0.125..0.925
    float ship2;  // StickDeadzone 0.2..1
  };
  // The left half reads a leftward -0.7 as 0.7. AxisDeadzone gives (v - 0.125) / 0.8, clamped:
  // 0.15 becomes 0.03125, 0.7 becomes 0.71875 and 0.95 becomes 1. StickDeadzone gives (v - 0.2) /
  // 0.8 here: 0.7 becomes 0.625 and 0.95 becomes 0.9375.
  for (auto step : {Step{-0.1f, 0, 0}, Step{-0.15f, 0.03125f, 0}, Step{-0.7f, 0.71875f, 0.625f},
                    Step{-0.95f, 1.0f, 0.9375f}, Step{-1.0f, 1.0f, 1.0f}}) {
    // The constant y of 0.3 must not count: at x = -0.15 the stick's length is about 0.34, beyond
    // 0.2, and Ship2 still has to read 0.
    Gamepad::SetLeftStick(step.x, 0.3f);
    Tick();
    EXPECT_NEAR(Action("Ship/LeftBoost").ReadValue<float>(), step.ship, 1e-6f) << step.x;
    EXPECT_NEAR(Action("Ship2/LeftBoost").ReadValue<float>(), step.ship2, 1e-6f) << step.x;
  }
  EXPECT_EQ(ship.calls.front(), "started leftStick/left");
  EXPECT_EQ(ship.devices.front(), "Gamepad");
  // -0.1 stays in the dead zone; the next three are changes; -1 gives 1 again: no call.
  EXPECT_EQ(ship.calls.size(), 1u + 3u);
  EXPECT_EQ(ship2.calls.size(), 1u + 3u);  // -0.7, -0.95 and -1 move it

  ship.Clear();
  Gamepad::SetLeftStick(0.6f, 0);  // over to the right: the left half returns to 0
  Tick();
  EXPECT_EQ(ship.calls, (std::vector<std::string>{"canceled leftStick/left"}));
  EXPECT_EQ(Gamepad::current()->leftStick(), Vector2(0.6f, 0));
}

TEST_F(InputTest, ButtonsFollowThePressAndReleasePoints) {
  Recording both, trigger;
  both.Watch(Action("Ship/BothBoost"));
  trigger.Watch(Action("Ship/Trigger"));
  asset->Enable();

  Gamepad::Press(GamepadButton::ButtonSouth);
  Tick();
  Gamepad::Release(GamepadButton::ButtonSouth);
  Tick();
  EXPECT_EQ(both.calls, (std::vector<std::string>{"started buttonSouth", "performed buttonSouth",
                                                  "canceled buttonSouth"}));

  // The press point lies above the release point, so 0.3 does not press at first and 0.4 does not
  // release after 0.6. Going on to 0.8 raises no call either, since a Button action reports
  // presses and not changes of value.
  for (float value : {0.3f, 0.6f, 0.4f, 0.8f, 0.3f}) {
    Gamepad::SetRightTrigger(value);
    Tick();
  }
  // 0.6 presses; 0.4 and 0.8 stay pressed; 0.3 releases.
  EXPECT_EQ(trigger.calls, (std::vector<std::string>{"started rightTrigger", "performed rightTrigger",
                                                     "canceled rightTrigger"}));
  EXPECT_FLOAT_EQ(trigger.values[1], 0.6f);
}

TEST_F(InputTest, TheMostActuatedControlDrivesAnAction) {
  Recording left;
  left.Watch(Action("Ship/LeftBoost"));
  asset->Enable();
  Keyboard::Press(Key::A);
  Tick();
  Keyboard::Press(Key::Numpad4);  // as actuated as a: a keeps driving
  Tick();
  EXPECT_EQ(left.calls, (std::vector<std::string>{"started a", "performed a"}));
  // With a up, numpad4 takes over. The value is still 1, but the driving control has changed, so a
  // Value action performs again without a cancel in between.
  Keyboard::Release(Key::A);
  Tick();
  Keyboard::Release(Key::Numpad4);
  Tick();
  EXPECT_EQ(left.calls,
            (std::vector<std::string>{"started a", "performed a", "performed numpad4", "canceled numpad4"}));

  // Both held of the button: one release is not the end.
  Recording both;
  both.Watch(Action("Ship/BothBoost"));
  Keyboard::Press(Key::W);
  Gamepad::Press(GamepadButton::ButtonSouth);
  Tick();
  // The gamepad button still holds the action. Unlike the Value action above, a Button raises
  // nothing when one of its held controls lets go, so the count stays at started and performed.
  Keyboard::Release(Key::W);
  Tick();
  EXPECT_EQ(both.calls.size(), 2u);
  Gamepad::Release(GamepadButton::ButtonSouth);
  Tick();
  EXPECT_EQ(both.calls.back(), "canceled buttonSouth");
}

TEST_F(InputTest, InitialStateCheckSeesControlsHeldBeforeEnabling) {
  Keyboard::Press(Key::A);
  Keyboard::Press(Key::W);
  // This Tick takes the presses before the asset is enabled, so only the initial state check can
  // find them afterwards.
  Tick();
  Recording left, both;
  left.Watch(Action("Ship/LeftBoost"));  // a value: checks its initial state
  both.Watch(Action("Ship/BothBoost"));  // a button: does not, unless asked
  asset->Enable();
  Tick();
  EXPECT_EQ(left.calls, (std::vector<std::string>{"started a", "performed a"}));
  EXPECT_TRUE(both.calls.empty());
  // W has to go up first, because only a new press starts a button that was already held when
  // enabled. The release raises no cancel, as the action never started.
  Keyboard::Release(Key::W);
  Keyboard::Press(Key::W);
  Tick();
  EXPECT_EQ(both.calls, (std::vector<std::string>{"started w", "performed w"}));

  // Enabling again while enabled looks at nothing anew.
  left.Clear();
  asset->Enable();
  Tick();
  EXPECT_TRUE(left.calls.empty());
}

TEST_F(InputTest, DisablingCancelsWhatIsInProgressAndStopsEvents) {
  Recording left, ship2;
  left.Watch(Action("Ship/LeftBoost"));
  ship2.Watch(Action("Ship2/LeftBoost"));
  asset->Enable();
  EXPECT_TRUE(asset->enabled());
  Gamepad::SetLeftStick(-1, 0);
  Tick();
  ASSERT_EQ(left.calls.size(), 2u);

  asset->FindActionMap("Ship")->Disable();
  EXPECT_EQ(left.calls.back(), "canceled leftStick/left");
  EXPECT_EQ(Action("Ship/LeftBoost").phase(), InputActionPhase::Disabled);
  EXPECT_FALSE(asset->enabled());
  // Ship2 falls from 1 to (0.5 - 0.2) / 0.8 = 0.375, a change that performs again.
  Gamepad::SetLeftStick(-0.5f, 0);
  Tick();
  EXPECT_EQ(left.calls.size(), 3u);                           // nothing more from the disabled map
  EXPECT_EQ(ship2.calls.back(), "performed leftStick/left");  // the other map goes on

  asset->Disable();
  EXPECT_EQ(ship2.calls.back(), "canceled leftStick/left");
  Gamepad::SetLeftStick(0, 0);
  Tick();
  // The four are started, performed at -1, performed at -0.5 and canceled by Disable; moving the
  // stick afterwards adds nothing.
  EXPECT_EQ(ship2.calls.size(), 4u);
}

TEST_F(InputTest, HandlersMayDisableActionsMidEvent) {
  Recording both;
  both.Watch(Action("Ship/BothBoost"));
  asset->Enable();
  // The first handler of LeftBoost switches the whole asset off.
  Action("Ship/LeftBoost").started.Add([&](const InputAction::CallbackContext&) { asset->Disable(); });
  // A is queued before W, and its handler disables the asset during the Tick, so BothBoost must
  // stay silent although its key goes down in the same frame.
  Keyboard::Press(Key::A);
  Keyboard::Press(Key::W);
  Tick();
  EXPECT_FALSE(Action("Ship/LeftBoost").enabled());
  EXPECT_TRUE(both.calls.empty());
}

TEST_F(InputTest, TouchesAndMouseButtonsPress) {
  Recording touch;
  touch.Watch(Action("Touches/Touch"));
  asset->Enable();
  Touchscreen::BeginTouch(1, {10, 20});
  Tick();
  Touchscreen::BeginTouch(2, {30, 40});
  Touchscreen::MoveTouch(1, {11, 21});
  Tick();
  EXPECT_EQ(Touchscreen::current()->touchCount(), 2);
  EXPECT_EQ(Touchscreen::current()->touches().at(1), Vector2(11, 21));
  // Finger 2 is still down, so press stays on and nothing is canceled until the last finger lifts.
  Touchscreen::EndTouch(1);
  Tick();
  EXPECT_EQ(touch.calls, (std::vector<std::string>{"started press", "performed press"}));
  Touchscreen::EndTouch(2);
  Touchscreen::EndTouch(7);  // never began
  Tick();
  EXPECT_EQ(touch.calls.back(), "canceled press");
  EXPECT_EQ(touch.devices.back(), "Touchscreen");

  touch.Clear();
  Mouse::Press(MouseButton::Left);
  Mouse::SetPosition({5, 6});
  Tick();
  EXPECT_EQ(touch.calls, (std::vector<std::string>{"started leftButton", "performed leftButton"}));
  EXPECT_EQ(touch.devices.back(), "Mouse");
  EXPECT_EQ(Mouse::current()->position(), Vector2(5, 6));
}

TEST_F(InputTest, MasksAndDeviceListsNarrowTheBindings) {
  Recording left;
  left.Watch(Action("Ship/LeftBoost"));
  asset->Enable();
  asset->SetDevices(std::vector<InputDevice*>{Gamepad::current()});
  EXPECT_EQ(Action("Ship/LeftBoost").controls().size(), 1u);
  Keyboard::Press(Key::A);
  Tick();
  EXPECT_TRUE(left.calls.empty());
  asset->SetDevices(std::nullopt);
  InputBinding mask;
  mask.path = "<Keyboard>/numpad4";
  // A is still held here. The mask goes on before the next Tick, so the first call must come from
  // numpad4 and not from a.
  asset->FindActionMap("Ship")->SetBindingMask(mask);
  EXPECT_EQ(Action("Ship/LeftBoost").controls(),
            (std::vector<const InputControl*>{&Keyboard::current()->key(Key::Numpad4)}));
  Keyboard::Press(Key::Numpad4);
  Tick();
  EXPECT_EQ(left.calls.front(), "started numpad4");
}

TEST_F(InputTest, AssetsLoadFromJsonAndReportWhatTheyCannotBind) {
  auto ship = asset->FindActionMap("ship");  // names ignore case
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->actions().size(), 3u);
  EXPECT_EQ(Action("Ship/BothBoost").type(), InputActionType::Button);
  EXPECT_EQ(Action("Ship/LeftBoost").expectedControlType(), "Axis");
  EXPECT_TRUE(Action("Ship/LeftBoost").initialStateCheck());
  EXPECT_FALSE(Action("Ship/BothBoost").initialStateCheck());
  EXPECT_EQ(Action("Ship/LeftBoost").bindings().size(), 3u);
  EXPECT_EQ(asset->FindAction("Touch"), &Action("Touches/Touch"));
  EXPECT_EQ(asset->FindAction("Ship/Nothing"), nullptr);

  std::string error;
  // An unknown action type refuses the whole asset and names the word in the error, while the
  // problems in the odd asset below only cost a binding or a processor and a warning.
  EXPECT_EQ(InputActionAsset::FromJsonText(R"({"maps": [{"actions": [{"type": "Sideways"}]}]})", &error),
            nullptr);
  EXPECT_NE(error.find("Sideways"), std::string::npos);
  EXPECT_EQ(InputActionAsset::FromJsonText("not json", &error), nullptr);

  auto odd = InputActionAsset::FromJsonText(R"json({"name": "Odd", "maps": [{"name": "M",
      "actions": [{"name": "Go", "processors": "Wobble"}],
      "bindings": [{"path": "<Keyboard>/nope", "action": "Go"}, {"path": "Keyboard/a", "action": "Go"},
                   {"path": "<Keyboard>/b", "action": "Gone"}, {"path": "<Keyboard>/c", "action": "Go",
                    "processors": "AxisDeadzone(min=x)"}]}]})json");
  ASSERT_TRUE(odd);
  EXPECT_TRUE(console.Contains(LogType::Warning, "names no action \"Gone\""));
  odd->Enable();
  Tick();
  // Three bindings name Go: one has no such control, one is malformed, and the one to c stays
  // bound although its processor parameter is bad.
  EXPECT_EQ(odd->FindAction("Go")->controls().size(), 1u);  // only <Keyboard>/c
  EXPECT_TRUE(console.Contains(LogType::Warning, "\"<Keyboard>/nope\" matches no control"));
  EXPECT_TRUE(console.Contains(LogType::Warning, "\"Keyboard/a\" is not <Device>/control"));
  EXPECT_TRUE(console.Contains(LogType::Warning, "unknown processor \"Wobble\""));
  EXPECT_TRUE(console.Contains(LogType::Warning, "bad processor parameter \"min=x\""));

  TempFolder folder;
  std::ofstream(folder / "Controls.json") << kShipAsset;
  Resources::SetRoot(folder.path());
  auto loaded = InputActionAsset::Load("Controls", &error);
  // The root is put back before the assertion, so a failed load cannot leave it set for later
  // tests.
  Resources::SetRoot({});
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name(), "Test");
  EXPECT_EQ(InputActionAsset::Load("../Controls", &error), nullptr);
}

TEST_F(InputTest, ActionsRebindToTheDevicesOfANewEngine) {
  Recording left;
  left.Watch(Action("Ship/LeftBoost"));
  asset->Enable();
  Keyboard::Press(Key::A);
  Tick();
  ASSERT_EQ(left.calls.size(), 2u);
  // Reset first, so the old engine is gone before the new one is built; plain assignment would
  // build the new one while the old still lives.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Action("Ship/LeftBoost").activeControl(), nullptr);
  Keyboard::Press(Key::D);  // a fresh keyboard; a is up there
  Tick();
  Keyboard::Press(Key::A);
  Tick();
  // The old engine's devices are gone: the action starts afresh on the new keyboard.
  EXPECT_EQ(left.calls, (std::vector<std::string>{"started a", "performed a", "started a", "performed a"}));
}

TEST(InputWithoutEngine, InjectionIsIgnoredWithAnError) {
  EngineTests::ConsoleCapture console;
  Keyboard::Press(Key::A);
  Gamepad::SetLeftStick(1, 0);
  Touchscreen::BeginTouch(0, {});
  EXPECT_EQ(Keyboard::current(), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "[Input] no engine"));
}

namespace {

TEST_F(InputTest, AKeyReportsTheFrameItWentDownAndTheFrameItCameUp) {
  const InputControl& escape = Keyboard::current()->key(Key::Escape);
  Keyboard::Press(Key::Escape);
  Tick();
  EXPECT_TRUE(escape.wasPressedThisFrame());
  EXPECT_FALSE(escape.wasReleasedThisFrame());
  // With no new event, the next Tick ends the one-frame press mark, while isPressed holds until
  // the release.
  Tick();
  EXPECT_FALSE(escape.wasPressedThisFrame());
  EXPECT_TRUE(escape.isPressed());
  Keyboard::Release(Key::Escape);
  Tick();
  EXPECT_TRUE(escape.wasReleasedThisFrame());
  EXPECT_FALSE(escape.isPressed());
}

TEST_F(InputTest, EachFrameListsItsTouchesWithTheirPhasesTheLiftedOnesLast) {
  const auto phases = [] {
    std::vector<std::pair<int, TouchPhase>> seen;
    for (const Touch& touch : Touchscreen::current()->frameTouches()) seen.emplace_back(touch.fingerId, touch.phase);
    return seen;
  };
  using P = std::vector<std::pair<int, TouchPhase>>;
  Touchscreen::BeginTouch(2, {10.0f, 10.0f});
  Touchscreen::BeginTouch(0, {50.0f, 50.0f});
  Tick();
  EXPECT_EQ(phases(), (P{{0, TouchPhase::Began}, {2, TouchPhase::Began}}));
  Touchscreen::MoveTouch(2, {20.0f, 10.0f});
  Tick();
  EXPECT_EQ(phases(), (P{{0, TouchPhase::Stationary}, {2, TouchPhase::Moved}}));
  // A lifted touch stays in its place by id for the frame it ended in, with its last position, and
  // is gone after the next Tick.
  Touchscreen::EndTouch(0);
  Tick();
  EXPECT_EQ(phases(), (P{{0, TouchPhase::Ended}, {2, TouchPhase::Stationary}}));
  EXPECT_EQ(Touchscreen::current()->frameTouches()[0].position, (Vector2{50.0f, 50.0f}));
  Tick();
  EXPECT_EQ(phases(), (P{{2, TouchPhase::Stationary}}));
}

// The first touch is the finger that went down first, whatever its id, until it lifts; each
// touch carries how far it moved in its frame.
TEST_F(InputTest, TheFirstTouchIsTheEarliestFingerAndEachTouchKnowsItsMove) {
  const auto first = [] {
    const Touch* touch = Touchscreen::current()->firstTouch();
    return touch ? touch->fingerId : -1;
  };
  Tick();
  EXPECT_EQ(first(), -1);
  Touchscreen::BeginTouch(5, {10.0f, 10.0f});
  Tick();
  Touchscreen::BeginTouch(2, {50.0f, 50.0f});
  // Moves within a frame add up to one delta, measured from the previous frame's position: (20,
  // 10) less (10, 10) is (10, 0). Counting from the last move alone would give (7, -4).
  Touchscreen::MoveTouch(5, {13.0f, 14.0f});
  Touchscreen::MoveTouch(5, {20.0f, 10.0f});
  Tick();
  EXPECT_EQ(first(), 5);
  EXPECT_EQ(Touchscreen::current()->frameTouches().front().fingerId, 2) << "still listed by id";
  EXPECT_EQ(Touchscreen::current()->firstTouch()->deltaPosition, (Vector2{10.0f, 0.0f}));
  EXPECT_EQ(Touchscreen::current()->frameTouches().front().deltaPosition, (Vector2{0.0f, 0.0f})) << "just down";
  // Finger 5 still counts as first in the frame it ends; finger 2 takes over one Tick later,
  // although its lower id had put it ahead in the list before.
  Touchscreen::EndTouch(5);
  Tick();
  EXPECT_EQ(first(), 5) << "lifted in this frame";
  EXPECT_EQ(Touchscreen::current()->firstTouch()->phase, TouchPhase::Ended);
  Tick();
  EXPECT_EQ(first(), 2);
  EXPECT_EQ(Touchscreen::current()->firstTouch()->deltaPosition, (Vector2{0.0f, 0.0f}));
}

}  // namespace
