/*
 * Exercises the input controls: the toggle switch, radio checkbox, step slider with its markers,
 * plus and minus buttons, single choice manager and toggle helper. The fixtures place controls on
 * one canvas and hand references over through a configure callback, so each control has its parts
 * when it starts. Tests then change a value, tick frames where a tween or a polled field needs
 * them, and read the visible result. Several tests repeat an action or re-enable a component,
 * since listeners and tweens that pile up show only then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/controls/MultiChoiceManager.hpp"
#include "kit/uikit/controls/RadioCheckbox.hpp"
#include "kit/uikit/controls/StepSlider.hpp"
#include "kit/uikit/controls/StepSliderItem.hpp"
#include "kit/uikit/controls/ToggleElement.hpp"
#include "kit/uikit/controls/ToggleSwitch.hpp"
#include "kit/uikit/controls/UpdateSliderValueByIncrement.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Palette.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/tween/Tween.hpp"

using namespace UIKitTests;
using namespace Tessarine::UIKit;

namespace {

class ControlTest : public KitTest {
 protected:
  ControlTest() : canvas(MakeCanvas()) {}

  GameObject& Child(const std::string& name) { return GameObject::Create(name, canvas.transform()); }

  // A switch with a slider, both faces, both labels and an outline.
  ToggleSwitch& MakeSwitch(bool startingValue = false) {
    GameObject& object = Child("Switch");
    // The switch looks for a slider on its own object and logs an error if there is none, so the
    // slider is added before it.
    object.AddComponent<Slider>();
    // The parts are kept in the fixture so that tests can read their colours after the switch has
    // changed them.
    onFace = &Child("On").AddComponent<Image>();
    offFace = &Child("Off").AddComponent<Image>();
    onLabel = &Child("OnText").AddComponent<Text>();
    offLabel = &Child("OffText").AddComponent<Text>();
    stroke = &Child("Stroke").AddComponent<Image>();
    return AddConfigured<ToggleSwitch>(object, [&](ToggleSwitch& s) {
      s.startingValue = startingValue;
      s.onSprite = onFace;
      s.offSprite = offFace;
      s.onText = onLabel;
      s.offText = offLabel;
      s.strokeSprite = stroke;
      s.onStrokeColor = Color::green;
      s.offStrokeColor = Color::red;
    });
  }

  // Long enough for any knob or fade to end.
  void Settle() { Tick(60); }

  Canvas& canvas;
  Image* onFace = nullptr;
  Image* offFace = nullptr;
  Text* onLabel = nullptr;
  Text* offLabel = nullptr;
  Image* stroke = nullptr;
};

TEST_F(ControlTest, SwitchRaisesOnOrOffBeforeTheValueEventOnlyForNotifiedChanges) {
  ToggleSwitch& toggle = MakeSwitch();
  std::vector<std::string> events;
  toggle.onToggleOn.Add([&] { events.push_back("on"); });
  toggle.onToggleOff.Add([&] { events.push_back("off"); });
  toggle.OnValueChanged().Add([&](bool v) { events.push_back(v ? "value:true" : "value:false"); });

  toggle.SetValue(true);
  EXPECT_EQ(events, (std::vector<std::string>{"on", "value:true"}));
  events.clear();
  // Setting the same value raises nothing, while SetValueWithoutNotify does change the value but
  // stays silent. Both leave the list empty.
  toggle.SetValue(true);  // unchanged
  toggle.SetValueWithoutNotify(false);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(toggle.Value());

  PointerEventData click(nullptr);
  toggle.OnPointerClick(click);
  EXPECT_TRUE(toggle.Value());
  EXPECT_EQ(events, (std::vector<std::string>{"on", "value:true"}));
  // After the second click the list holds on, value:true, off, value:false, so index 2 is the
  // "off" that precedes the last value event.
  toggle.OnPointerClick(click);
  EXPECT_EQ(events.back(), "value:false");
  EXPECT_EQ(events[2], "off");
}

TEST_F(ControlTest, SwitchKnobFacesAndOutlineFollowTheValue) {
  ToggleSwitch& toggle = MakeSwitch();
  Slider& slider = *toggle.GetComponent<Slider>();
  // The slider only shows the knob and keeps its normal look while not interactable.
  EXPECT_FALSE(slider.interactable());
  EXPECT_EQ(slider.transition(), Selectable::Transition::None);
  EXPECT_EQ(slider.colors().disabledColor, Color::white);

  Settle();
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_FLOAT_EQ(offFace->color().a, 1.0f);
  EXPECT_FLOAT_EQ(onLabel->color().a, 0.0f);

  // Skipping the events does not skip the animation: knob, faces and outline still move to the new
  // value.
  toggle.SetValueWithoutNotify(true);
  Tick(3);  // mid-animation: both faces partly shown, summing to one
  // The slider's value drives the fades: at a value of s, the on parts have alpha s and the off
  // parts 1 - s, so knob and faces cannot drift apart.
  const float s = slider.value();
  EXPECT_GT(s, 0.0f);
  EXPECT_FLOAT_EQ(onFace->color().a, s);
  EXPECT_FLOAT_EQ(offLabel->color().a, 1.0f - s);

  Settle();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  EXPECT_FLOAT_EQ(onFace->color().a, 1.0f);
  EXPECT_FLOAT_EQ(offLabel->color().a, 0.0f);
  EXPECT_EQ(stroke->color(), Color::green);

  // A later change kills the running knob tween: the knob ends at the last value.
  toggle.SetValue(false);
  // Two frames in, the knob is still on its way to off when the value turns back to on.
  Tick(2);
  toggle.SetValue(true);
  EXPECT_TRUE(Tweening::Tween::IsTweening(&toggle));
  // The switch itself is the key its tween is found by. A result of 1 means the earlier tween is
  // gone; 2 would mean both were still pulling at the knob. Passing true moves the knob to its
  // end.
  EXPECT_EQ(Tweening::Tween::Kill(&toggle, true), 1);  // one knob tween, completed here
  Settle();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(stroke->color(), Color::green);
}

TEST_F(ControlTest, SwitchStartsAtItsStartingValueAndEditorEditsShowItAtOnce) {
  ToggleSwitch& toggle = MakeSwitch(true);
  EXPECT_TRUE(toggle.Value());
  Settle();
  EXPECT_FLOAT_EQ(toggle.GetComponent<Slider>()->value(), 1.0f);

  toggle.startingValue = false;
  // No tick follows, so the knob and outline must jump to the new starting value instead of
  // animating.
  toggle.OnValidate();
  EXPECT_FLOAT_EQ(toggle.GetComponent<Slider>()->value(), 0.0f);
  EXPECT_EQ(stroke->color(), Color::red);
}

TEST_F(ControlTest, SwitchWithoutSliderLogsAndStillKeepsItsValueAndEvents) {
  GameObject& object = Child("Bare");
  ToggleSwitch& toggle = object.AddComponent<ToggleSwitch>();
  EXPECT_TRUE(console.Contains(LogType::Error, "[ToggleSwitch] No slider component found on Bare"));
  int changes = 0;
  toggle.OnValueChanged().Add([&](bool) { ++changes; });
  // Clearing the console separates the error logged at setup from the one that SetValue causes
  // when it looks for the slider again.
  console.Clear();
  toggle.SetValue(true);
  EXPECT_TRUE(toggle.Value());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(console.Contains(LogType::Error, "No slider component found"));  // retried
  // Runs further frames with the slider absent, where a leftover animation would have nothing to
  // move.
  Settle();
}

TEST_F(ControlTest, RadioCheckboxCrossFadesOnlyOnChangesAndTheLastChangeWins) {
  GameObject& object = Child("Radio");
  Toggle& toggle = object.AddComponent<Toggle>();
  CanvasGroup& off = Child("OffLook").AddComponent<CanvasGroup>();
  CanvasGroup& on = Child("OnLook").AddComponent<CanvasGroup>();
  // Neither alpha is an end value of a fade, so even a jump straight to the off look at startup
  // would be noticed.
  off.SetAlpha(0.7f);
  on.SetAlpha(0.3f);
  AddConfigured<RadioCheckbox>(object, [&](RadioCheckbox& r) {
    r._toggle = &toggle;
    r._offCanvasGroup = &off;
    r._onCanvasGroup = &on;
  });
  Settle();
  // An off toggle at start changes nothing: the editor alphas stay.
  EXPECT_FLOAT_EQ(off.alpha(), 0.7f);
  EXPECT_FLOAT_EQ(on.alpha(), 0.3f);

  toggle.SetIsOn(true);
  Settle();
  EXPECT_FLOAT_EQ(off.alpha(), 0.0f);
  EXPECT_FLOAT_EQ(on.alpha(), 1.0f);

  // The fades towards off are two frames old when the toggle turns on again, so they have to be
  // replaced while running.
  toggle.SetIsOn(false);
  Tick(2);
  toggle.SetIsOn(true);
  // Only the second change's fades run, one per group.
  EXPECT_EQ(Tweening::Tween::Kill(&off, true), 1);
  EXPECT_EQ(Tweening::Tween::Kill(&on, true), 1);
  EXPECT_FLOAT_EQ(off.alpha(), 0.0f);
  EXPECT_FLOAT_EQ(on.alpha(), 1.0f);
}

class StepSliderTest : public ControlTest {
 protected:
  StepSlider& MakeStepSlider(int stepCount, int activeStep) {
    // Each call makes a new track and points the member at it, so checks after a second call read
    // the newer slider.
    track = &Child("Track").AddComponent<Slider>();
    return AddConfigured<StepSlider>(Child("Steps"), [&](StepSlider& s) {
      for (int i = 0; i < stepCount; ++i) s.steps.push_back({"Step" + std::to_string(i), "", nullptr, {}});
      s.slider = track;
      s.activeStepIndex = activeStep;
    });
  }
  Slider* track = nullptr;
};

TEST_F(StepSliderTest, StepsSitEvenlyAndOutOfRangeIndicesLeaveTheSliderAlone) {
  StepSlider& steps = MakeStepSlider(4, 2);
  // A step sits at index / (count - 1): index 2 of 4 steps gives 2 / 3. It is in place before the
  // first tick.
  EXPECT_FLOAT_EQ(track->value(), 2.0f / 3.0f);
  EXPECT_EQ(steps.NumSteps(), 4);
  const struct {
    int index;
    // The cases run in order, each from the position the last one left. After index 1 puts the
    // slider at 1/3, both -1 and 4 are out of range and leave it there.
    float expected;
  } cases[] = {{3, 1.0f}, {1, 1.0f / 3.0f}, {-1, 1.0f / 3.0f}, {4, 1.0f / 3.0f}, {0, 0.0f}};
  for (const auto& c : cases) {
    steps.activeStepIndex = c.index;
    // The index is a plain field, so a change is only noticed on the next frame.
    Tick();
    EXPECT_FLOAT_EQ(track->value(), c.expected) << "index " << c.index;
    // An out of range index is still remembered as the previous one, even though the slider did
    // not move.
    EXPECT_EQ(steps.previousStepIndex(), c.index);
  }
  // Only a change of index moves it.
  track->SetValue(0.5f);
  Tick();
  // The index is the same as in the last frame, so a value set from elsewhere is not overwritten.
  EXPECT_FLOAT_EQ(track->value(), 0.5f);
}

TEST_F(StepSliderTest, TwoStepsAreTheEndsAndOneStepIsTheStart) {
  StepSlider& two = MakeStepSlider(2, 1);
  EXPECT_FLOAT_EQ(track->value(), 1.0f);
  two.activeStepIndex = 0;
  Tick();
  EXPECT_FLOAT_EQ(track->value(), 0.0f);

  // One step makes count - 1 zero, so the usual division has no meaning and the step belongs at 0.
  MakeStepSlider(1, 0);
  EXPECT_FLOAT_EQ(track->value(), 0.0f);
}

TEST_F(StepSliderTest, MarkerIsReachedFromItsValueOnAndListensOnceWhileEnabled) {
  // The marker names its icon colours by entry id, so the active palette needs the two entries
  // "lit" and "dim".
  Palette::SetActive(Palette::FromJson(nlohmann::json::parse(R"({"entries": [
      {"id": "lit", "name": "Lit", "color": {"r": 1, "g": 1, "b": 0, "a": 1}},
      {"id": "dim", "name": "Dim", "color": {"r": 0.2, "g": 0.2, "b": 0.2, "a": 1}}]})")));
  StepSlider& steps = MakeStepSlider(3, 0);
  GameObject& markerObject = Child("Marker");
  GameObject& active = GameObject::Create("Active", markerObject.transform());
  GameObject& inactive = GameObject::Create("Inactive", markerObject.transform());
  GameObject& iconObject = GameObject::Create("Icon", markerObject.transform());
  Image& icon = iconObject.AddComponent<Image>();
  ColorSynchronizer& sync = iconObject.AddComponent<ColorSynchronizer>();
  Text& label = GameObject::Create("Label", markerObject.transform()).AddComponent<Text>();
  StepSliderItem& marker = AddConfigured<StepSliderItem>(markerObject, [&](StepSliderItem& m) {
    m.activeVisual = &active;
    m.inactiveVisual = &inactive;
    m.icon = &icon;
    m.label = &label;
    m.iconColourSynchronizer = &sync;
    m.iconActiveColour = "lit";
    m.iconInactiveColour = "dim";
  });
  auto sprite = Sprite::Create("Fast", {32, 32});
  // The marker stands at 0.5 while the track is at 0 for step 0, so it starts as not reached.
  marker.Initialise(steps, 0.5f, {"Fast", "Speed Fast", sprite, {}});
  EXPECT_EQ(markerObject.GetName(), "Fast StepSliderItem");
  EXPECT_EQ(label.text(), "Speed Fast");  // an unknown term shows as itself
  EXPECT_EQ(icon.sprite(), sprite);
  EXPECT_FALSE(active.activeSelf());
  EXPECT_TRUE(inactive.activeSelf());

  const struct {
    float value;
    bool reached;
  } cases[] = {{0.49f, false}, {0.5f, true}, {1.0f, true}, {0.0f, false}};
  for (const auto& c : cases) {
    // The marker listens to the slider, so it has switched by the time SetValue returns and no
    // tick is needed. 0.49 is short of it, exactly 0.5 counts as reached, and going back to 0
    // clears it again.
    track->SetValue(c.value);
    EXPECT_EQ(active.activeSelf(), c.reached) << c.value;
    EXPECT_EQ(inactive.activeSelf(), !c.reached) << c.value;
    EXPECT_EQ(sync.colorEntryId(), c.reached ? "lit" : "dim") << c.value;
  }

  // Initialised twice and re-enabled: still one listener; disabled: none.
  marker.Initialise(steps, 0.5f, {"Fast", "Speed Fast", sprite, {}});
  marker.SetEnabled(false);
  // 0.9 lies past the marker, yet its look stays inactive because a disabled marker does not
  // listen.
  track->SetValue(0.9f);
  EXPECT_FALSE(active.activeSelf());
  marker.SetEnabled(true);
  track->SetValue(1.0f);
  EXPECT_TRUE(active.activeSelf());
  int calls = 0;
  track->onValueChanged().Add([&](float) { ++calls; });
  // The look is switched off by hand so that the next change has something to restore: 0.8 is
  // still past 0.5.
  active.SetActive(false);
  track->SetValue(0.8f);  // one listener: sets it back once
  EXPECT_TRUE(active.activeSelf());
  EXPECT_EQ(calls, 1);
}

TEST_F(ControlTest, PlusAndMinusMoveOneStepPerPressAcrossReEnables) {
  Slider& track = Child("Track").AddComponent<Slider>();
  // A maximum of 10 keeps the values below, from 3 to 7, away from the slider's ends, so each
  // difference is a full step.
  track.SetMaxValue(10.0f);
  track.SetValue(5.0f);
  Button& plus = Child("Plus").AddComponent<Button>();
  Button& minus = Child("Minus").AddComponent<Button>();
  auto& stepper = AddConfigured<UpdateSliderValueByIncrement>(Child("Stepper"), [&](UpdateSliderValueByIncrement& u) {
    u.stepSize = 2.0f;
    u.slider = &track;
    u.incrementButton = &plus;
    u.decrementButton = &minus;
  });
  // Enabling a second time must not add the button listeners twice: one press would then go from 5
  // to 9 instead of 7.
  stepper.SetEnabled(false);
  stepper.SetEnabled(true);
  plus.onClick().Invoke();
  EXPECT_FLOAT_EQ(track.value(), 7.0f);
  minus.onClick().Invoke();
  minus.onClick().Invoke();
  EXPECT_FLOAT_EQ(track.value(), 3.0f);
  // The amount passed in is added as it is, without the step size: 3 + 0.5 = 3.5.
  stepper.UpdateValue(0.5f);
  EXPECT_FLOAT_EQ(track.value(), 3.5f);
  stepper.SetEnabled(false);
  // Disabling removes the effect of the buttons, so this press leaves 3.5 in place.
  plus.onClick().Invoke();
  EXPECT_FLOAT_EQ(track.value(), 3.5f);
}

// A selectable item whose busy state the test sets by hand, and which counts how often it is told
// to let go.
class Choice : public Platform::Behaviour, public IMultiChoiceObject {
 public:
  bool finished = true;
  int deselected = 0;
  bool IsFinished() const override { return finished; }
  void OnDeselected() override { ++deselected; }
};

TEST_F(ControlTest, SingleChoiceHandsOverOnlyFromAFinishedItem) {
  MultiChoiceManager& manager = Child("Choices").AddComponent<MultiChoiceManager>();
  Choice& a = Child("A").AddComponent<Choice>();
  Choice& b = Child("B").AddComponent<Choice>();
  EXPECT_TRUE(manager.ToggleSelectRequest(a));
  EXPECT_EQ(manager.ChosenObject(), &a);

  // An unfinished item holds the selection: the request from the other one is refused, and the
  // holder is not told to deselect.
  a.finished = false;
  EXPECT_FALSE(manager.ToggleSelectRequest(b));
  EXPECT_EQ(manager.ChosenObject(), &a);
  EXPECT_EQ(a.deselected, 0);

  a.finished = true;
  EXPECT_TRUE(manager.ToggleSelectRequest(b));
  EXPECT_EQ(manager.ChosenObject(), &b);
  // The item that gave way is remembered as the previous one and has been told exactly once.
  EXPECT_EQ(manager.previousSelected(), &a);
  EXPECT_EQ(a.deselected, 1);

  // The current item asking again is deselected and reselected.
  EXPECT_TRUE(manager.ToggleSelectRequest(b));
  EXPECT_EQ(manager.ChosenObject(), &b);
  EXPECT_EQ(b.deselected, 1);

  // Disabling the manager forgets both the current and the previous item.
  manager.SetEnabled(false);
  EXPECT_EQ(manager.ChosenObject(), nullptr);
  EXPECT_EQ(manager.previousSelected(), nullptr);
}

TEST_F(ControlTest, AChosenItemThatIsDestroyedIsNoLongerChosenNorCalled) {
  MultiChoiceManager& manager = Child("Choices").AddComponent<MultiChoiceManager>();
  Choice& gone = Child("Gone").AddComponent<Choice>();
  Choice& next = Child("Next").AddComponent<Choice>();
  ASSERT_TRUE(manager.ToggleSelectRequest(gone));
  // Destruction is complete after the tick, so the reference to the item must not be used from
  // there on.
  Platform::Object::Destroy(&gone.gameObject());
  Tick();
  EXPECT_EQ(manager.ChosenObject(), nullptr);
  EXPECT_TRUE(manager.ToggleSelectRequest(next)) << "nothing busy holds the selection";
  EXPECT_EQ(manager.ChosenObject(), &next);
  // The destroyed item must not turn up as the previous one either, since that pointer would lead
  // to a dead object.
  EXPECT_EQ(manager.previousSelected(), nullptr);
}

TEST(ToggleElement, RunsTheActionOfTheFlagAndSkipsAMissingOne) {
  std::string ran;
  Utilities::ToggleElement::Toggle(true, [&] { ran += "show"; }, [&] { ran += "hide"; });
  Utilities::ToggleElement::Toggle(false, [&] { ran += "show"; }, [&] { ran += "hide"; });
  // The flag picks the first action, which is empty. Nothing runs, and the second action does not
  // step in, so the text stays "showhide" from the first two calls.
  Utilities::ToggleElement::Toggle(true, {}, [&] { ran += "hide"; });
  EXPECT_EQ(ran, "showhide");
}

}  // namespace
