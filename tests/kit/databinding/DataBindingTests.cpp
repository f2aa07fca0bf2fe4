/*
 * Checks how a binding carries a source's value into a component's member or an object's active
 * state. A typical test adds components to an inactive object, binds them by path strings,
 * activates the object so that the bindings wake and make their first write, then sets source
 * values and reads the components back. The source value, the active state and the ignore flag
 * together decide whether a write happens at once, later or not at all. The fixture counts change
 * events over all bindings made through its helper, so expected counts include the write made on
 * waking.
 */
#include <gtest/gtest.h>

#include "TestComponents.hpp"
#include "kit/databinding/DataBindingArrayEntry.hpp"
#include "kit/databinding/DataBindingValueChanged.hpp"

using namespace DataBindingTests;
using Platform::GameObject;
using Platform::LogType;

namespace {

// Adds one shared event counter and a helper for attaching bindings to the base fixture.
// GoogleTest builds a new fixture object for each test, so the counter starts at 0 every time.
class DataBindingTest : public BindingTest {
 protected:
  // A binding on `object`, set up before it wakes: the object is to be inactive (it wakes
  // when the test activates it).
  DataBinding& Bind(GameObject& object, const std::string& target, const std::string& source,
                    std::function<void(DataBinding&)> configure = {}) {
    EXPECT_FALSE(object.activeInHierarchy()) << "bindings read their settings when they wake";
    DataBinding& binding = object.AddComponent<DataBinding>(target, source);
    // Runs while the object is still inactive, so flags and formats set here are in place when the
    // binding wakes.
    if (configure) configure(binding);
    // The listener captures the fixture, not the binding, so two bindings on one object add to the
    // same count.
    binding.m_onValueChange.Add([this] { ++changes; });
    return binding;
  }

  int changes = 0;
};

TEST_F(DataBindingTest, ABoundTextChangesWhenItsValueChangesAndNotBeforeItsObjectIsActive) {
  wallet.Label.SetValue("first");
  GameObject& object = MakeObject("Label");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/text", "Wallet/Label");
  wallet.Label.SetValue("second");
  EXPECT_EQ(label.text, "template");
  EXPECT_EQ(changes, 0);

  // Waking writes only the current value: "second" is the first change, "third" the next, and
  // "first" never reaches the label.
  object.SetActive(true);
  EXPECT_EQ(label.text, "second");
  wallet.Label.SetValue("third");
  EXPECT_EQ(label.text, "third");
  EXPECT_EQ(changes, 2);

  // While inactive, writes wait; two changes make one write of the latest value.
  object.SetActive(false);
  wallet.Label.SetValue("fourth");
  wallet.Label.SetValue("fifth");
  EXPECT_EQ(label.text, "third");
  EXPECT_EQ(changes, 2);
  object.SetActive(true);
  EXPECT_EQ(label.text, "fifth");
  EXPECT_EQ(changes, 3);
  // The catch-up write happens inside SetActive itself, so a later Tick must find nothing left to
  // write.
  Tick();
  EXPECT_EQ(changes, 3);
}

// The object's own active flag stays set throughout. What holds the write back is its state in the
// hierarchy, which the parent turns off.
TEST_F(DataBindingTest, AnInactiveParentDefersTheWriteToo) {
  GameObject& parent = GameObject::Create("Panel");
  GameObject& object = MakeObject("Label", &parent.transform());
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/count", "Wallet/Coins");
  object.SetActive(true);
  parent.SetActive(false);
  wallet.Coins.SetValue(9);
  // The 0 comes from the write on activation, when Coins was still 0; the label itself starts at
  // -1. The 9 has not arrived yet.
  EXPECT_EQ(label.count, 0);
  parent.SetActive(true);
  EXPECT_EQ(label.count, 9);
}

TEST_F(DataBindingTest, UpdateWhenDisabledWritesWhileInactive) {
  GameObject& object = MakeObject("Label");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/count", "Wallet/Coins", [](DataBinding& b) { b.m_updateWhenDisabled = true; });
  // The object must be active once so that the binding wakes and connects. That first write is
  // change one, and the 4 written while the object is inactive is change two.
  object.SetActive(true);
  object.SetActive(false);
  wallet.Coins.SetValue(4);
  EXPECT_EQ(label.count, 4);
  EXPECT_EQ(changes, 2);
}

// An active-state target cannot wait for its object to be active as other targets do: a binding
// that has hidden its own object could then never show it again.
TEST_F(DataBindingTest, ABoolValueDrivesTheActiveState) {
  GameObject& object = MakeObject("Spinner");
  Bind(object, "GameObject/SetActive()", "Wallet/IsDataLoading");
  object.SetActive(true);
  // IsDataLoading starts as false, so the binding switches its object off again during the very
  // activation that woke it.
  EXPECT_FALSE(object.activeSelf());
  wallet.IsDataLoading.SetValue(true);
  EXPECT_TRUE(object.activeSelf());
  wallet.IsDataLoading.SetValue(false);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(changes, 0);  // active-state writes raise no event

  GameObject& content = MakeObject("Content");
  Bind(content, "GameObject/SetActive()", "Wallet/IsDataLoading", [](DataBinding& b) { b.m_oppositeBoolValue = true; });
  content.SetActive(true);
  EXPECT_TRUE(content.activeSelf());
  // One value now drives two objects in opposite directions: true shows the spinner and hides the
  // content.
  wallet.IsDataLoading.SetValue(true);
  EXPECT_FALSE(content.activeSelf());
  EXPECT_TRUE(object.activeSelf());
}

// Without a comparison, a number counts as true when it is not zero, so 0 coins hide the object
// and 3 show it. With one, the result of the comparison is used instead.
TEST_F(DataBindingTest, NumbersAndEnumerationsShowTheObjectWhileNotZero) {
  GameObject& coins = MakeObject("Coins");
  Bind(coins, "GameObject/SetActive()", "Wallet/Coins");
  coins.SetActive(true);
  EXPECT_FALSE(coins.activeSelf());
  wallet.Coins.SetValue(3);
  EXPECT_TRUE(coins.activeSelf());

  wallet.Membership.SetValue(Tier::Gold);
  GameObject& gold = MakeObject("GoldBadge");
  Bind(gold, "GameObject/SetActive()", "Wallet/Membership", [](DataBinding& b) {
    // Both the operator and the operand are needed here. The enumeration is compared as an int, so
    // the operand is cast from the same enumerator that the source will hold.
    b.m_comparison = DataSourceUtils::Operator::EqualTo;
    b.m_compareTo = static_cast<int>(Tier::Gold);
  });
  gold.SetActive(true);
  EXPECT_TRUE(gold.activeSelf());
  wallet.Membership.SetValue(Tier::Base);
  EXPECT_FALSE(gold.activeSelf());
  wallet.Membership.SetValue(Tier::Gold);
  EXPECT_TRUE(gold.activeSelf());
  // Silver is the telling case: it is neither the starting tier nor Gold, and the badge must hide
  // because the comparison fails.
  wallet.Membership.SetValue(Tier::Silver);
  EXPECT_FALSE(gold.activeSelf());

  // No string converts to nothing: the active state stays as it is.
  GameObject& text = MakeObject("Text");
  Bind(text, "GameObject/SetActive()", "Wallet/Label");
  text.SetActive(true);
  EXPECT_TRUE(text.activeSelf());
}

TEST_F(DataBindingTest, OppositeBoolInvertsBoolMembers) {
  GameObject& object = MakeObject("Row");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/highlighted", "Wallet/IsDataLoading", [](DataBinding& b) { b.m_oppositeBoolValue = true; });
  object.SetActive(true);
  // The source is still false, so the inverted first write sets the member to true.
  EXPECT_TRUE(label.highlighted);
  wallet.IsDataLoading.SetValue(true);
  EXPECT_FALSE(label.highlighted);
}

// The N0 format groups digits, turning 1234 into "1,234". The T1 format cuts after one decimal, so
// 3.99 becomes "3.9", where rounding would give "4.0".
TEST_F(DataBindingTest, FormatsWriteTextThroughTheTruncatingProvider) {
  wallet.Coins.SetValue(1234);
  wallet.Ratio.SetValue(3.99f);
  GameObject& object = MakeObject("Labels");
  Label& points = object.AddComponent<Label>();
  Label& ratio = object.AddComponent<Label>();
  DataBinding& pointsBinding =
      Bind(object, "Label/text", "Wallet/Coins", [](DataBinding& b) { b.m_stringFormat = "{0:N0} pts"; });
  Bind(object, "Label[1]/text", "Wallet/Ratio", [](DataBinding& b) { b.m_stringFormat = "{0:T1}"; });
  object.SetActive(true);
  EXPECT_EQ(points.text, "1,234 pts");
  EXPECT_EQ(ratio.text, "3.9");

  // Both bindings have written on waking, so the count is cleared to see only what the format
  // calls cause.
  changes = 0;
  // Setting the format that is already in use writes nothing. A different one rewrites the text at
  // once from the current value, without waiting for the source to change.
  pointsBinding.SetStringFormat("{0:N0} pts");
  EXPECT_EQ(changes, 0);
  pointsBinding.SetStringFormat("{0} coins");
  EXPECT_EQ(points.text, "1234 coins");
  EXPECT_EQ(changes, 1);
}

// Uses the title member because the label counts writes to it, which shows repeated writes that a
// comparison of the final text would miss.
TEST_F(DataBindingTest, IgnoringUpdatesThenResumingWritesOnlyTheCurrentValueOnce) {
  GameObject& object = MakeObject("Coins");
  Label& label = object.AddComponent<Label>();
  DataBinding& binding = Bind(object, "Label/title", "Wallet/Coins");
  object.SetActive(true);
  EXPECT_EQ(label.writes, 1);
  binding.SetIgnoreSourceUpdates(true);
  wallet.Coins.SetValue(1);
  wallet.Coins.SetValue(2);
  wallet.Coins.SetValue(3);
  EXPECT_EQ(label.writes, 1);
  // Resuming writes the value as it is now, so 1 and 2 are lost and only 3 arrives, as the second
  // write in all.
  binding.SetIgnoreSourceUpdates(false);
  EXPECT_EQ(label.title(), "3");
  EXPECT_EQ(label.writes, 2);
  // Updates are no longer ignored at this point, so the call changes no state and must not cause
  // another write.
  binding.SetIgnoreSourceUpdates(false);
  EXPECT_EQ(label.writes, 2);
}

// A binding may wake before its source exists. It then leaves the member alone, here at the
// starting -1, and connects when the source is announced.
TEST_F(DataBindingTest, ABindingWaitsForASourceMadeLater) {
  GameObject& object = MakeObject("Score");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/count", "Late/Score");
  object.SetActive(true);
  EXPECT_EQ(label.count, -1);
  // Another source being made is a reason to try again, not to bind.
  IDataSource::GetDataSource("Scoreboard");
  EXPECT_EQ(label.count, -1);

  LateDataSource* late = LateDataSource::Instance();
  ASSERT_NE(late, nullptr);
  // The write happens inside the creation of the source: Score is still 0, and the label shows it
  // before any value is set.
  EXPECT_EQ(label.count, 0);
  late->Score.SetValue(7);
  EXPECT_EQ(label.count, 7);
}

// The number in brackets counts components of the named class only. The Gauge between the two
// labels takes no number, so Label[1] is the second Label although it is the third component added
// here. A name without a number means the first one.
TEST_F(DataBindingTest, TheSameClassTwiceIsTargetedByNumber) {
  wallet.Coins.SetValue(5);
  GameObject& object = MakeObject("Pair");
  Label& first = object.AddComponent<Label>();
  object.AddComponent<Gauge>();
  Label& second = object.AddComponent<Label>();
  Bind(object, "Label[1]/count", "Wallet/Coins");
  Bind(object, "Label/text", "Wallet/Coins");
  object.SetActive(true);
  EXPECT_EQ(second.count, 5);
  EXPECT_EQ(first.count, -1);
  EXPECT_EQ(first.text, "5");
  EXPECT_EQ(second.text, "template");
}

// Class names in a target match exactly. "Label/text" does not reach a FancyLabel, even though it
// inherits that member; the path has to say FancyLabel, and then both own and inherited members
// are found.
TEST_F(DataBindingTest, ADerivedClassIsNamedByItsOwnNameAndHasItsBasesMembers) {
  wallet.Coins.SetValue(6);
  GameObject& object = MakeObject("Fancy");
  FancyLabel& fancy = object.AddComponent<FancyLabel>();
  Bind(object, "FancyLabel/sparkle", "Wallet/Coins");
  Bind(object, "FancyLabel/count", "Wallet/Coins");
  Bind(object, "Label/text", "Wallet/Coins");
  object.SetActive(true);
  EXPECT_EQ(fancy.sparkle, 6);
  EXPECT_EQ(fancy.count, 6);
  EXPECT_EQ(fancy.text, "template");
  EXPECT_EQ(BindableMembers::ClassName(fancy), "FancyLabel");
  EXPECT_EQ(BindableMembers::ClassName(object.transform()), "Transform");
}

TEST_F(DataBindingTest, AMissingMemberNeverWritesButStillRaisesTheChangeEvent) {
  GameObject& object = MakeObject("Label");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/missing", "Wallet/Coins");
  object.SetActive(true);
  wallet.Coins.SetValue(1);
  wallet.Coins.SetValue(2);
  // One event for waking and one for each of the two values, although nothing could be written.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(label.count, -1);
  EXPECT_EQ(label.text, "template");
}

// A string source feeds an int member here, so each value has to be converted: "12" becomes 12,
// while "abc" fails and leaves the 12 in place.
TEST_F(DataBindingTest, AConversionErrorIsLoggedWithThePathsAndTheMemberKeepsItsValue) {
  GameObject& canvas = GameObject::Create("Canvas");
  GameObject& panel = GameObject::Create("Panel", canvas.transform());
  GameObject& object = MakeObject("Label", &panel.transform());
  Label& label = object.AddComponent<Label>();
  label.count = 41;
  Bind(object, "Label/count", "Wallet/Label");
  wallet.Label.SetValue("12");
  object.SetActive(true);
  EXPECT_EQ(label.count, 12);
  wallet.Label.SetValue("abc");
  EXPECT_EQ(label.count, 12);
  // Comparing the whole list also proves that the successful conversion logged nothing. The path
  // names each ancestor from the root down and ends in a dot.
  EXPECT_EQ(console.Errors(),
            (std::vector<std::string>{"DataConversion failed on 'root.Canvas.Panel.Label.', property: 'Label/count'"}));
}

// Having no value is not the same as failing to convert: the member is overwritten with its empty
// form. The members are filled first, since an untouched default would look like a correct write.
TEST_F(DataBindingTest, NoValueWritesTheMembersEmptyOrZeroValue) {
  GameObject& object = MakeObject("Label");
  Label& label = object.AddComponent<Label>();
  label.highlighted = true;
  label.badge = {2, 2};
  label.picture = std::make_shared<Picture>();
  Bind(object, "Label/text", "Wallet/Label");
  Bind(object, "Label/highlighted", "Wallet/Label");
  Bind(object, "Label/picture", "Probe/Image");
  Bind(object, "Label/badge", "Probe/Text");
  object.SetActive(true);
  EXPECT_EQ(label.text, "");
  EXPECT_FALSE(label.highlighted);
  EXPECT_EQ(label.picture, nullptr);
  EXPECT_EQ(label.badge, Badge{});
}

// References arrive as the same object, which is why raw pointers are compared, while structs and
// enumerations are compared by value.
TEST_F(DataBindingTest, ReferencesAndStructsReachMembersOfTheirType) {
  auto* probe = ProbeDataSource::Instance();
  auto picture = std::make_shared<AnimatedPicture>();
  probe->Image.SetValue(picture);
  probe->Medal.SetValue({4, 1});
  GameObject& object = MakeObject("Avatar");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/picture", "Probe/Image");
  Bind(object, "Label/badge", "Probe/Medal");
  Bind(object, "Label/tier", "Wallet/Membership");
  wallet.Membership.SetValue(Tier::Gold);
  object.SetActive(true);
  EXPECT_EQ(label.picture.get(), picture.get());
  EXPECT_EQ(label.badge, (Badge{4, 1}));
  EXPECT_EQ(label.tier, Tier::Gold);
  // A null reference is also written, so the label lets go of the picture instead of keeping the
  // last one.
  probe->Image.SetValue(nullptr);
  EXPECT_EQ(label.picture, nullptr);
}

// These bindings only raise an event, so neither the ignore flag nor an inactive object holds them
// back, and a target that matches no member or no component does not matter.
TEST_F(DataBindingTest, ValueChangedBindingsRaiseOnEveryNotificationAndRebind) {
  GameObject& object = MakeObject("Watcher");
  object.AddComponent<Label>();
  auto& binding = object.AddComponent<DataBindingValueChanged>("Label/nothing", "Wallet/Coins");
  auto& untargeted = object.AddComponent<DataBindingValueChanged>("Nothing/here", "Wallet/Coins");
  int raised = 0, raisedUntargeted = 0;
  binding.OnSourceValueChanged.Add([&] { ++raised; });
  untargeted.OnSourceValueChanged.Add([&] { ++raisedUntargeted; });
  object.SetActive(true);
  EXPECT_EQ(raised, 1);
  binding.SetIgnoreSourceUpdates(true);
  wallet.Coins.SetValue(1);
  object.SetActive(false);
  wallet.Coins.SetValue(2);
  binding.UpdateDataBinding();
  // The four are waking, the value 1 while ignoring, the value 2 while inactive, and the explicit
  // update. The second binding gets no update call and stops at three.
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(raisedUntargeted, 3);
}

TEST_F(DataBindingTest, AFewerThanTwoPartSourceBindsNothingAndDoesNotWait) {
  GameObject& object = MakeObject("Label");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/text", "Wallet");
  object.SetActive(true);
  // Making a source is what wakes waiting bindings, so this would show one that had wrongly queued
  // itself.
  IDataSource::GetDataSource("Scoreboard");
  EXPECT_EQ(label.text, "template");
  EXPECT_EQ(changes, 0);
}

TEST_F(DataBindingTest, ABindingOnADestroyedComponentDoesNothing) {
  GameObject& object = MakeObject("Label");
  Label& label = object.AddComponent<Label>();
  Bind(object, "Label/count", "Wallet/Coins");
  object.SetActive(true);
  Platform::Object::DestroyImmediate(label);
  wallet.Coins.SetValue(3);
  // The one change dates from waking. The value 3 arrives after the label was destroyed, so it
  // causes neither a write nor an event.
  EXPECT_EQ(changes, 1);

  // A destroyed binding stops listening.
  GameObject& other = MakeObject("Other");
  Label& otherLabel = other.AddComponent<Label>();
  DataBinding& binding = Bind(other, "Label/count", "Wallet/Coins");
  other.SetActive(true);
  Platform::Object::Destroy(binding);
  // Tick comes before the next value so that the Destroy has taken effect by then. The label keeps
  // the 3 that was current when its binding woke.
  Tick();
  wallet.Coins.SetValue(8);
  EXPECT_EQ(otherLabel.count, 3);
}

// The row's array entry supplies the element that "^" in the source path refers to. The test swaps
// that element behind the binding's back and checks which calls look it up again.
TEST_F(DataBindingTest, ABindingWhoseSourceIsGoneDoesNothing) {
  auto usd = std::make_shared<WalletDataSource::CurrencyDetails>("usd", 5);
  DataArray<WalletDataSource::CurrencyDetails> currencies({usd});
  wallet.FreeCurrency.SetValue(currencies);
  GameObject& row = MakeObject("Row");
  row.AddComponent<DataBindingArrayEntry>("Wallet/FreeCurrency");
  Label& label = row.AddComponent<Label>();
  DataBinding& binding = Bind(row, "Label/text", "^/Id");
  row.SetActive(true);
  EXPECT_EQ(label.text, "usd");

  // The element is replaced in place and freed: its binding holds nothing alive.
  std::weak_ptr<WalletDataSource::CurrencyDetails> gone = usd;
  // The test's own reference has to go first; otherwise the element would stay alive and the
  // expiry check could not tell whether a binding held it.
  usd.reset();
  // The wallet sees this change too, as the later "eur!" shows, but the replacement alone does not
  // refresh the label.
  currencies.SetElement(0, std::make_shared<WalletDataSource::CurrencyDetails>("eur", 1));
  ASSERT_TRUE(gone.expired());
  // Each of these calls would normally rewrite the text. With the old element gone there is no
  // value to read, so "usd" stays.
  binding.SetStringFormat("{0}!");
  binding.SetIgnoreSourceUpdates(true);
  binding.SetIgnoreSourceUpdates(false);
  EXPECT_EQ(label.text, "usd");
  // An explicit update resolves the path again, finds the new element and applies the format set
  // in the meantime.
  binding.UpdateDataBinding();
  EXPECT_EQ(label.text, "eur!");
  Platform::Object::Destroy(row);
  Tick();
}

// Which end of a binding each pair of paths reaches, on an object with two labels.
TEST_F(DataBindingTest, PathGrammar) {
  struct Case {
    const char* target;
    const char* source;
    const char* written;  // what the write reached: "L0", "L1", "active", "event" (targeted, no member), "none"
  };
  // The rows pin down the grammar: names are case-sensitive, a missing number means 0, an index
  // out of range or malformed matches nothing, and parts after the second are ignored. A class
  // that is found but lacks the member gives "event"; a class that is not found gives "none".
  const Case cases[] = {
      {"Label/text", "Wallet/Label", "L0"},
      {"Label[0]/text", "Wallet/Label", "L0"},
      {"Label[1]/text", "Wallet/Label", "L1"},
      {"Label[2]/text", "Wallet/Label", "none"},
      {"Label[-1]/text", "Wallet/Label", "none"},
      {"Label[x]/text", "Wallet/Label", "none"},
      {"Label[/text", "Wallet/Label", "none"},
      {"Label]/text", "Wallet/Label", "none"},
      {"label/text", "Wallet/Label", "none"},
      {"Label/Text", "Wallet/Label", "event"},
      {"Transform/text", "Wallet/Label", "event"},
      {"Label", "Wallet/Label", "none"},
      {"", "Wallet/Label", "none"},
      {"Label/text/ignored", "Wallet/Label/ignored", "L0"},
      {"Label/text", "Wallet", "none"},
      {"Label/text", "Wallet/", "none"},
      {"Label/text", "Wallet/label", "none"},
      {"Label/text", "wallet/Label", "none"},
      {"Label/text", "/Label", "none"},
      {"Label/text", "^/Label", "none"},
      {"GameObject/SetActive()", "Wallet/Label", "active"},
      {"Label/SetActive()", "Wallet/Label", "event"},
      {"Gameobject/SetActive()", "Wallet/Label", "none"},
      {"GameObject/SetActive", "Wallet/Label", "none"},
      {"GameObject", "Wallet/Label", "none"},
  };
  for (const auto& c : cases) {
    // Clears the "x" left by the previous row, so that the write on waking cannot be mistaken for
    // the one under test.
    wallet.Label.SetNull();
    GameObject& object = MakeObject("Probe");
    Label& first = object.AddComponent<Label>();
    Label& second = object.AddComponent<Label>();
    changes = 0;
    Bind(object, c.target, c.source);
    object.SetActive(true);
    // Drops the events raised on waking; from here on only the two "x" values count.
    changes = 0;
    wallet.Label.SetValue("x");  // converts to active = true
    object.SetActive(false);     // an active-state target must see the value make it active
    // Setting an equal value still notifies, which gives an active-state binding the chance to
    // switch the object back on.
    wallet.Label.SetValue("x");
    std::string written = "none";
    if (first.text == "x") written = "L0";
    if (second.text == "x") written = written == "none" ? "L1" : "both";
    // Nothing but the binding can have reactivated the object after it was switched off above.
    // Events are tested last, because a text write raises one as well.
    if (written == "none" && object.activeSelf()) written = "active";
    if (written == "none" && changes > 0) written = "event";
    EXPECT_EQ(written, c.written) << c.target << " <- " << c.source;
    // A surviving object would keep listening to the same wallet value and add its events to the
    // next row's count.
    Platform::Object::DestroyImmediate(object);
  }
  EXPECT_TRUE(console.Contains(LogType::Warning, "'Label[x]/text'"));
}

}  // namespace
