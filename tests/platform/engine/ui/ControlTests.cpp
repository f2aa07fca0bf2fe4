/*
 * Operates the interface controls (slider, toggle, toggle group, dropdown and input field) through
 * injected pointer, text and key events and through their setters, then checks state, layout and
 * the notices they send. Injected events wait in the event system until the next Tick, so a test
 * injects first, ticks and then looks. Listeners append to lists, which shows both what was
 * reported and what was kept quiet. Rectangles are written as x, y, width and height, with y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/ui/controls/Dropdown.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace UITests;

namespace {

class ControlTest : public UITest {
 protected:
  // Builds a box, on the canvas unless a parent is given, and puts the control on it. The Image
  // gives the pointer a graphic to hit.
  template <typename T>
  T& Make(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
    RectTransform& rect = MakeBox(name, parent ? *parent : canvas.transform(), position, size);
    rect.gameObject().AddComponent<Image>();
    return rect.gameObject().AddComponent<T>();
  }
  // Press and release are handled within the same frame, in the order they were injected.
  void Click(Vector2 at) {
    events.InjectPointerDown(at);
    events.InjectPointerUp(at);
    Tick();
  }

  EventSystem& events = MakeEventSystem();
  Canvas& canvas = MakeCanvas();
  std::vector<float> floats;
  std::vector<bool> bools;
};

TEST_F(ControlTest, SliderClampsRoundsAndNotifies) {
  Slider& slider = Make<Slider>("Slider", {0, 0}, {200, 20});
  slider.onValueChanged().Add([&](float v) { floats.push_back(v); });
  slider.SetMinValue(10);
  slider.SetMaxValue(20);
  EXPECT_EQ(floats, (std::vector<float>{10})) << "raising the minimum pulled the value up";
  // 25 is clamped to 20 and reported; the second call changes nothing and so sends no notice.
  slider.SetValue(25);
  slider.SetValue(25);
  slider.SetValueWithoutNotify(15);
  EXPECT_FLOAT_EQ(slider.value(), 15);
  // 15 lies in the middle of 10 to 20.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
  slider.SetWholeNumbers(true);
  slider.SetValue(12.6f);
  // 10 came from the raised minimum, 20 from the clamped value and 13 from rounding 12.6. The
  // silent 15 is missing, and turning on whole numbers changed nothing, as 15 was whole already.
  EXPECT_EQ(floats, (std::vector<float>{10, 20, 13}));
  // A quarter of the way from 10 to 20 is 12.5.
  slider.SetNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(slider.value(), 12) << "12.5 rounds to even";
}

TEST_F(ControlTest, SliderDrivesItsFillAndHandleAndFollowsThePointer) {
  Slider& slider = Make<Slider>("Slider", {100, 100}, {200, 20});
  RectTransform& area = MakeRect("Fill Area", slider.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  // The fill has no width of its own, so the width seen below comes from the slider.
  RectTransform& fill = MakeRect("Fill", area.transform(), {0, 0}, {0, 1}, {.5f, .5f}, {0, 0});
  RectTransform& handleArea = MakeRect("Handle Area", slider.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  RectTransform& handle = MakeRect("Handle", handleArea.transform(), {0, 0}, {0, 1}, {.5f, .5f}, {20, 0});
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetValue(0.25f);
  // A quarter of 200 is 50, so the fill covers x 100 to 150. The 20 wide handle is centred on 150
  // and begins at 140.
  EXPECT_TRUE(RectNear(WorldRect(fill), {100, 100, 50, 20}));
  EXPECT_TRUE(RectNear(WorldRect(handle), {140, 100, 20, 20}));

  slider.SetDirection(Slider::Direction::RightToLeft);
  // The fill now hangs from the right edge at 300, and 300 - 50 = 250.
  EXPECT_TRUE(RectNear(WorldRect(fill), {250, 100, 50, 20}));

  slider.SetDirection(Slider::Direction::LeftToRight);
  slider.onValueChanged().Add([&](float v) { floats.push_back(v); });
  events.InjectPointerDown({250, 110});  // on the track, three quarters along
  events.InjectPointerMove({200, 110});  // no threshold: the drag follows at once
  events.InjectPointerUp({200, 110});
  Tick();
  // (250 - 100) / 200 = 0.75 and (200 - 100) / 200 = 0.5. The release at the same place adds no
  // third notice.
  EXPECT_EQ(floats, (std::vector<float>{0.75f, 0.5f}));
}

TEST_F(ControlTest, ToggleFlipsOnClickAndStaysQuietWithoutNotify) {
  Toggle& toggle = Make<Toggle>("Toggle", {0, 0}, {50, 50});
  Image& check =
      MakeBox("Checkmark", toggle.transform(), {0, 0}, {50, 50}).gameObject().AddComponent<Image>();
  // The checkmark covers the whole toggle, so with raycasts on it would be hit in front of the
  // toggle's own Image.
  check.SetRaycastTarget(false);
  toggle.SetGraphic(&check);
  toggle.onValueChanged().Add([&](bool on) { bools.push_back(on); });
  // An off toggle keeps its graphic and hides it through the renderer colour's alpha.
  EXPECT_FLOAT_EQ(check.canvasRendererColor().a, 0.0f);
  Click({25, 25});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_FLOAT_EQ(check.canvasRendererColor().a, 1.0f);
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetIsOn(false);
  // Just the click was reported: the silent call sends nothing, and SetIsOn(false) then finds the
  // toggle off already.
  EXPECT_EQ(bools, (std::vector<bool>{true}));
  toggle.SetInteractable(false);
  Click({25, 25});
  EXPECT_FALSE(toggle.isOn());
}

TEST_F(ControlTest, ToggleGroupKeepsOneOn) {
  ToggleGroup& group =
      MakeBox("Group", canvas.transform(), {0, 0}, {300, 50}).gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    // The toggles stand side by side, 100 wide each, so x 150 hits the second and x 250 the third.
    Toggle& t = Make<Toggle>("T" + std::to_string(i), {100.0f * i, 0}, {100, 50}, &group.transform());
    t.SetGroup(&group);
    t.onValueChanged().Add(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(&t);
  }
  Tick();  // the group starts: one must be on, the first is chosen
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));

  changes.clear();
  Click({150, 25});
  // The toggle losing its place reports before the one taking it, so a listener never hears of two
  // being on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group.GetFirstActiveToggle(), toggles[1]);

  changes.clear();
  Click({150, 25});  // switching off the only one is refused
  EXPECT_TRUE(toggles[1]->isOn());
  // The toggle stays on but is reported again, so a listener must cope with an "on" that is no
  // change.
  EXPECT_EQ(changes, (std::vector<std::string>{"1+"}));

  changes.clear();
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, std::vector<std::string>{}) << "no notices at all, the others' neither";
  // The group's rule holds for silent changes too: the third toggle went on and the second had to
  // go off.
  EXPECT_FALSE(toggles[1]->isOn());

  group.SetAllowSwitchOff(true);
  // The third toggle is the lit one; with switching off allowed, the same kind of click that was
  // refused above now leaves none on.
  Click({250, 25});
  EXPECT_FALSE(group.AnyTogglesOn());
  toggles[0]->SetIsOn(true);
  group.SetAllTogglesOff(false);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlTest, DropdownShowsChoosesAndHides) {
  Dropdown& dropdown = Make<Dropdown>("Dropdown", {100, 500}, {200, 40});
  Text& caption = MakeBox("Label", dropdown.transform(), {0, 0}, {200, 40}).gameObject().AddComponent<Text>();
  caption.SetRaycastTarget(false);
  dropdown.SetCaptionText(&caption);
  dropdown.AddOptions(std::vector<std::string>{"Europe", "Asia", "Americas"});
  // The first option counts as chosen as soon as options exist, without a click.
  EXPECT_EQ(caption.text(), "Europe");
  std::vector<int> values;
  dropdown.onValueChanged().Add([&](int v) { values.push_back(v); });

  Click({150, 520});
  ASSERT_TRUE(dropdown.IsExpanded());
  std::vector<Toggle*> items = dropdown.items();
  // Must hold before the items are indexed below.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0]->isOn());
  // The item's name is made of its index and its option's text.
  EXPECT_EQ(items[1]->GetName(), "Item 1: Asia");
  // The list hangs below the dropdown, one 40-high item per option.
  EXPECT_TRUE(RectNear(WorldRect(items[2]->rectTransform()), {100, 380, 200, 40}));

  // The items hang down from y 500 in steps of 40, so the second one spans 420 to 460.
  Click({150, 450});  // the second item
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.value(), 1);
  EXPECT_EQ(caption.text(), "Asia");
  EXPECT_EQ(values, (std::vector<int>{1}));

  Click({150, 520});
  Click({900, 100});  // the blocker closes it without a choice
  EXPECT_FALSE(dropdown.IsExpanded());
  dropdown.SetValueWithoutNotify(7);
  // 7 is past the last of three options and is clamped to index 2, without a notice.
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(values, (std::vector<int>{1}));
  dropdown.ClearOptions();
  EXPECT_EQ(caption.text(), "");
  EXPECT_EQ(dropdown.value(), 0);
}

TEST_F(ControlTest, InputFieldTakesTypedTextWithinItsRules) {
  InputField& field = Make<InputField>("Field", {0, 0}, {300, 40});
  Text& label = MakeBox("Text", field.transform(), {0, 0}, {300, 40}).gameObject().AddComponent<Text>();
  Text& placeholder =
      MakeBox("Placeholder", field.transform(), {0, 0}, {300, 40}).gameObject().AddComponent<Text>();
  label.SetRaycastTarget(false);
  placeholder.SetRaycastTarget(false);
  field.SetTextComponent(&label);
  field.SetPlaceholder(&placeholder);
  std::vector<std::string> changed, ended, submitted;
  field.onValueChanged().Add([&](const std::string& s) { changed.push_back(s); });
  field.onEndEdit().Add([&](const std::string& s) { ended.push_back(s); });
  field.onSubmit().Add([&](const std::string& s) { submitted.push_back(s); });
  EXPECT_TRUE(placeholder.enabled());

  // Handled in the same frame as the click but before it, when the field has no focus yet, so the
  // text is dropped.
  events.InjectText("ignored");  // not focused yet
  Click({10, 10});
  EXPECT_TRUE(field.isFocused());
  field.SetCharacterLimit(6);
  events.InjectText("Hello world");
  events.InjectKey(TextInputKey::Backspace);
  Tick();
  EXPECT_EQ(field.text(), "Hello");  // six kept, one taken back
  // The typed string is cut to six characters, "Hello " with its space, and reported once as a
  // whole; the backspace is reported by itself.
  EXPECT_EQ(changed, (std::vector<std::string>{"Hello ", "Hello"}));
  EXPECT_EQ(label.text(), "Hello");
  EXPECT_FALSE(placeholder.enabled());

  events.InjectKey(TextInputKey::Submit);
  Tick();
  EXPECT_EQ(submitted, (std::vector<std::string>{"Hello"}));
  // Submitting also ends the edit, so both events carry the text and the focus is gone.
  EXPECT_EQ(ended, (std::vector<std::string>{"Hello"}));
  EXPECT_FALSE(field.isFocused());

  // Cancel puts back the text from when the field was focused.
  field.ActivateInputField();
  events.InjectText("!!");
  events.InjectKey(TextInputKey::Cancel);
  Tick();
  EXPECT_EQ(field.text(), "Hello");
  // Cancelling ends the edit too, and reports the restored text rather than the one with "!!".
  EXPECT_EQ(ended.back(), "Hello");

  changed.clear();
  field.SetTextWithoutNotify("quiet");
  EXPECT_TRUE(changed.empty());
  field.SetContentType(InputField::ContentType::Password);
  // The label shows one star per character of "quiet", and follows the new type at once.
  EXPECT_EQ(label.text(), "*****");
}

struct ContentCase {
  InputField::ContentType type;
  const char* typed;
  const char* kept;
};

class ContentTypeCases : public ControlTest, public testing::WithParamInterface<ContentCase> {};

// A minus counts only in front, so "-12-3a4" becomes "-1234". A decimal keeps its first point. A
// name gets capitals at word starts, single spaces and one apostrophe. An address keeps one @ and
// no double dots.
INSTANTIATE_TEST_SUITE_P(
    InputField, ContentTypeCases,
    testing::Values(ContentCase{InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
                    ContentCase{InputField::ContentType::DecimalNumber, "3.1.4-", "3.14"},
                    ContentCase{InputField::ContentType::Pin, "12ab34", "1234"},
                    ContentCase{InputField::ContentType::Alphanumeric, "a_b c9!", "abc9"},
                    ContentCase{InputField::ContentType::Name, "jOHN  o'neil's", "John O'neils"},
                    ContentCase{InputField::ContentType::EmailAddress, "a..b@c@d.e", "a.b@cd.e"},
                    ContentCase{InputField::ContentType::Standard, "any <thing>", "any <thing>"}));

TEST_P(ContentTypeCases, SetTextKeepsWhatMayBeTyped) {
  InputField& field = Make<InputField>("Field", {0, 0}, {300, 40});
  // The type is set first, so that its rules are in force when the text arrives.
  field.SetContentType(GetParam().type);
  field.SetText(GetParam().typed);
  EXPECT_EQ(field.text(), GetParam().kept);
}

}  // namespace
