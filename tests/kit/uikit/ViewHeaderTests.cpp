// Screen headers and back buttons: the chosen variant shown and wired once, the disabled look,
// the title with its fallback and the text animator's wait tag.

#include <gtest/gtest.h>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/variants/BackButtonHandler.hpp"
#include "kit/uikit/screens/ViewHeader.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/localization/Localization.hpp"

namespace {

using namespace UIKitTests;
using Tessarine::UIKit::BackButtonHandler;
using Tessarine::UIKit::BackButtonVariantObject;
using Tessarine::UIKit::BackButtonVariants;
using Tessarine::UIKit::ViewHeader;

// Keeps the object inactive while it is put together, so a test can still change the entries
// before Start wakes the handler. presses counts the handler's own event rather than clicks on a
// button, which is how the tests notice a button wired twice or not at all.
class BackButtonTest : public KitSceneTest {
 protected:
  // Two 80 x 80 buttons on top of each other at (20, 700), as a header holds its looks.
  BackButtonTest() {
    GameObject& object = MakeBox("Back", canvas.transform(), {0, 0}, {1000, 800}).gameObject();
    object.SetActive(false);
    handler = &object.AddComponent<BackButtonHandler>();
    left = &MakeTarget("Left", object.transform(), {20, 700}, {80, 80}).gameObject().AddComponent<Button>();
    cross = &MakeTarget("Cross", object.transform(), {20, 700}, {80, 80}).gameObject().AddComponent<Button>();
    disabledLook = &MakeBox("Disabled", object.transform(), {20, 700}, {80, 80}).gameObject();
    disabledLook->SetActive(false);
    // AvailableVariants is later expected to give Left then Cross, the order of these entries.
    handler->backButtonVariants = {{BackButtonVariants::Left, left}, {BackButtonVariants::Cross, cross}};
    handler->disabledButtonVisualObj = disabledLook;
    handler->onBackButtonPressed.Add([this] { ++presses; });
  }
  // The variant has to be set before the object is activated, because waking is what applies it;
  // the Tick then lets the first frame pass.
  void Start(BackButtonVariants variant) {
    handler->variantToUse = variant;
    handler->gameObject().SetActive(true);
    Tick();
  }
  // The middle of the stacked boxes: 20 + 80 / 2 = 60 and 700 + 80 / 2 = 740. Both buttons lie
  // under this point, so the tap goes to whichever one is showing.
  void TapBack() { Tap(Vector2{60, 740}); }

  BackButtonHandler* handler = nullptr;
  Button* left = nullptr;
  Button* cross = nullptr;
  GameObject* disabledLook = nullptr;
  int presses = 0;
};

TEST_F(BackButtonTest, OnlyTheChosenVariantShowsAndEachTapRaisesOnce) {
  Start(BackButtonVariants::Cross);
  EXPECT_FALSE(left->gameObject().activeSelf());
  EXPECT_TRUE(cross->gameObject().activeSelf());
  TapBack();
  EXPECT_EQ(presses, 1);

  // Each round applies the variant again. If a listener were added without taking the old one off,
  // the next tap would raise the count by several instead of one.
  for (int i = 0; i < 3; ++i) {
    handler->SetDisabledButtonVisuals(true);
    handler->SetDisabledButtonVisuals(false);
    handler->Validate();
  }
  TapBack();
  EXPECT_EQ(presses, 2) << "re-applying the variant does not wire the button twice";

  // Writing the field only stores the choice; Validate swaps the buttons and moves the back action
  // over.
  handler->variantToUse = BackButtonVariants::Left;
  handler->Validate();
  EXPECT_TRUE(left->gameObject().activeSelf());
  EXPECT_FALSE(cross->gameObject().activeSelf());
  // Press goes straight to the button without a pointer hit, so being hidden is not enough to pass
  // here: the listener itself must be gone.
  cross->Press();
  EXPECT_EQ(presses, 2) << "a hidden variant loses its back action";
  TapBack();
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(handler->AvailableVariants(), (std::vector<BackButtonVariants>{BackButtonVariants::Left, BackButtonVariants::Cross}));
}

TEST_F(BackButtonTest, TheDisabledLookHidesTheButtonsUntilSwitchedOff) {
  Start(BackButtonVariants::Cross);
  handler->SetDisabledButtonVisuals(true);
  // The repeated call checks that the switch sets a state and does not toggle it.
  handler->SetDisabledButtonVisuals(true);
  EXPECT_TRUE(handler->currentlyDisabled());
  EXPECT_TRUE(disabledLook->activeSelf());
  EXPECT_FALSE(cross->gameObject().activeSelf());
  EXPECT_FALSE(cross->interactable());
  EXPECT_FALSE(left->interactable());
  // Both buttons are hidden now and the disabled look has no Button, so a tap at the same point
  // raises nothing.
  TapBack();
  EXPECT_EQ(presses, 0);

  handler->SetDisabledButtonVisuals(false);
  EXPECT_FALSE(disabledLook->activeSelf());
  EXPECT_TRUE(cross->gameObject().activeSelf());
  EXPECT_TRUE(cross->interactable());
  EXPECT_FALSE(left->gameObject().activeSelf());
  TapBack();
  EXPECT_EQ(presses, 1);
  handler->SetDisabledButtonVisuals(false);  // already off
  EXPECT_TRUE(cross->gameObject().activeSelf());
}

TEST_F(BackButtonTest, AnEntryWithoutAButtonStopsTheVariantWithAnError) {
  // Added before Start, since the entries are checked on waking. Cross, the chosen variant, has
  // its button, so one bad entry anywhere is enough to stop the whole step.
  handler->backButtonVariants.push_back({BackButtonVariants::Up, nullptr});
  Start(BackButtonVariants::Cross);
  EXPECT_TRUE(console.Contains(LogType::Error, "BackButtonHandler: BackButtonVariants must have a button assigned"));
  EXPECT_TRUE(left->gameObject().activeSelf()) << "nothing was applied";
  // Neither button was wired, so it does not matter which of the two the tap reaches.
  TapBack();
  EXPECT_EQ(presses, 0);
}

TEST_F(BackButtonTest, SetVariantMakesTheBackActionTheOnlyListener) {
  Start(BackButtonVariants::Cross);
  int other = 0;
  // Added after the handler has woken, so only the SetVariant call below can remove it.
  left->onClick().Add([&] { ++other; });
  left->gameObject().SetActive(false);
  // The entry says Right while SetVariant is given Up. GetVariant still answers Right at the end,
  // so the argument does not overwrite the entry's own value.
  BackButtonVariantObject entry(BackButtonVariants::Right, left);
  handler->SetVariant(BackButtonVariants::Up, entry);
  EXPECT_TRUE(left->gameObject().activeSelf());
  left->Press();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(handler->GetVariant(entry), BackButtonVariants::Right);
}

class ViewHeaderTest : public KitSceneTest {
 protected:
  ViewHeaderTest() {
    // The table must be in place before Make activates a header, which looks its title up on
    // waking.
    Localization::Of(*engine).AddSource(LocalizationTable::FromJson(
        {{"languages", {{{"name", "English"}, {"code", "en"}}}},
         {"terms", {{{"term", "Screens/Garage"}, {"texts", {{"en", "Garage"}}}}}}},
        "Screens"));
  }
  // A header with a title text, a back button and an actions area below it.
  ViewHeader& Make(const std::function<void(ViewHeader&)>& setup) {
    GameObject& object = MakeBox("Header", canvas.transform(), {0, 700}, {1000, 100}).gameObject();
    object.SetActive(false);
    title = &MakeText("Title", object.transform());
    GameObject& back = MakeBox("Back", object.transform(), {0, 0}, {80, 80}).gameObject();
    back.AddComponent<BackButtonHandler>();
    actionsArea = &MakeBox("Actions", object.transform(), {800, 0}, {200, 80}).gameObject();
    backObject = &back;
    header = &object.AddComponent<ViewHeader>();
    // Only the actions area is handed over. The title and the back button are left for the header
    // to find among its children.
    header->actions = actionsArea;
    // Runs while the object is inactive, so the header wakes with the fields the test chose.
    setup(*header);
    object.SetActive(true);
    return *header;
  }

  // These point at the parts of the latest Make call. Headers from earlier calls stay in the
  // scene, as in the delay test, which makes four.
  ViewHeader* header = nullptr;
  Text* title = nullptr;
  GameObject* backObject = nullptr;
  GameObject* actionsArea = nullptr;
};

TEST_F(ViewHeaderTest, FindsItsPartsAndShowsThemAsSet) {
  Make([](ViewHeader& h) { h.labelLocalization = "Screens/Garage"; });
  EXPECT_EQ(header->label.Get(), title);
  EXPECT_EQ(title->text(), "Garage");
  EXPECT_TRUE(title->gameObject().activeSelf());
  EXPECT_FALSE(backObject->activeSelf()) << "no back button by default";
  EXPECT_FALSE(actionsArea->activeSelf());

  header->useBackButton = true;
  header->useActions = true;
  header->useLabel = false;
  // The three fields changed above take effect in this call.
  header->OnValidate();
  EXPECT_TRUE(backObject->activeSelf());
  EXPECT_TRUE(actionsArea->activeSelf());
  EXPECT_FALSE(title->gameObject().activeSelf());

  // Hides the button without clearing useBackButton, which is why switching the header off and on
  // brings it back.
  header->ToggleBackButton(false);
  EXPECT_FALSE(backObject->activeSelf());
  header->SetEnabled(false);
  header->SetEnabled(true);
  EXPECT_TRUE(backObject->activeSelf()) << "enabling lays it out from its settings again";
}

TEST_F(ViewHeaderTest, ATitleWithoutTranslationAsksForAName) {
  // The table has no such term, so the fallback text is shown in place of the term's path.
  Make([](ViewHeader& h) { h.labelLocalization = "Screens/Nowhere"; });
  EXPECT_EQ(title->text(), "Set Screen Name");
}

TEST_F(ViewHeaderTest, ADelayPutsTheAnimatorsWaitTagInFrontWithAPointForTheDecimals) {
  struct Case {
    float delay;
    const char* tag;
  };
  // The cases cover how the number is written: 0.1f has no exact binary form yet must read 0.1,
  // and 2.0f must lose its decimals. A delay of 1.25 gives <waitfor=1.25>Garage.
  for (const Case& c : {Case{0.5f, "0.5"}, Case{0.1f, "0.1"}, Case{2.0f, "2"}, Case{1.25f, "1.25"}}) {
    Make([&](ViewHeader& h) {
      h.labelLocalization = "Screens/Garage";
      h.animationDelay = c.delay;
    });
    EXPECT_EQ(title->text(), std::string("<waitfor=") + c.tag + ">Garage");
    // The text shows the title and hands the delay to the animator.
    EXPECT_EQ(title->GetParsedText(), "Garage");
    // Stops the test here if the tag was not parsed, since the next line reads the first element.
    ASSERT_EQ(title->parsedText().inlineTags.size(), 1u);
    EXPECT_EQ(title->parsedText().inlineTags[0].value, c.tag);
  }
  // A delay of zero must leave out the tag altogether, not write one with 0.
  header->animationDelay = 0.0f;
  header->SetLabel("Plain");
  EXPECT_EQ(title->text(), "Plain");
}

TEST_F(ViewHeaderTest, MissingPartsAreSkipped) {
  GameObject& object = MakeBox("Bare", canvas.transform(), {0, 0}, {100, 100}).gameObject();
  // The object is already active, so the component wakes at once, with no title, back button or
  // actions area to find. OnValidate and SetLabel then have to pass over each gap without logging
  // an error.
  ViewHeader& bare = object.AddComponent<ViewHeader>();
  bare.useBackButton = true;
  bare.useActions = true;
  bare.OnValidate();
  bare.SetLabel("Nothing to write to");
  EXPECT_TRUE(console.Errors().empty());
}

}  // namespace
