// Pagination: the dots made to match the slides, the current slide's dot, and the previous
// and next buttons fading by position.

#include <gtest/gtest.h>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/onboarding/PaginationControlsHandler.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"
#include "platform/engine/tween/Tween.hpp"

namespace {

using namespace UIKitTests;
using Pagination::PaginationControlsHandler;

// A row of 20 x 20 dots (each a toggle over an image) laid out from (400, 100), and the two
// buttons with their canvas groups.
class PaginationTest : public KitSceneTest {
 protected:
  // Unlike the carousel's fixture, this one has no scroll view: the tests call Initialise and
  // OnSlideChanged themselves, so the handler is driven by plain slide indices.
  PaginationTest() {
    RectTransform& row = MakeBox("Dots", canvas.transform(), {400, 100}, {200, 20});
    auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The three settings keep the dots at 20 x 20 and packed from the left instead of stretched
    // over the 200 pixel row, so dot i starts at x 400 + 20 * i.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    container = &row.gameObject().AddComponent<ToggleGroup>();
    prev = &MakeButton("Prev", {100, 100});
    next = &MakeButton("Next", {800, 100});

    GameObject& object = GameObject::Create("Pagination");
    // Stays inactive until the fields and the change listener below are set, so the handler wakes
    // up fully configured.
    object.SetActive(false);
    handler = &object.AddComponent<PaginationControlsHandler>();
    handler->_paginationItemPrefab = Template("Dot", [](GameObject& root) {
      RectTransform::Of(root).SetSizeDelta({20, 20});
      root.AddComponent<Image>();
      root.AddComponent<Toggle>();
    });
    handler->_paginationItemContainer = container;
    handler->_prevButton = prev;
    handler->_nextButton = next;
    // Records the new state at each raised change, so the tests can check the order of the changes
    // as well as the final states.
    handler->_onToggleChangeEvents.Add([this](bool on) { changes.push_back(on); });
    object.SetActive(true);
  }

  Button& MakeButton(const std::string& name, Vector2 at) {
    RectTransform& rect = MakeTarget(name, canvas.transform(), at, {60, 40});
    rect.gameObject().AddComponent<CanvasGroup>();
    return rect.gameObject().AddComponent<Button>();
  }
  // Puts dots into the container without going through the handler, which later has to find and
  // count them itself. They come from the same template as the ones it makes.
  void AddExistingDots(int count) {
    for (int i = 0; i < count; ++i) Object::Instantiate(handler->_paginationItemPrefab, &container->transform());
  }
  std::vector<bool> DotStates() const {
    std::vector<bool> states;
    for (const auto& toggle : handler->toggles()) states.push_back(toggle->isOn());
    return states;
  }
  // Needs a button with a CanvasGroup, as MakeButton gives it; the pointer is not checked.
  static CanvasGroup& GroupOf(Button& button) { return *button.GetComponent<CanvasGroup>(); }
  // Settled: faded fully in (visible, interactable) or out (hidden, transparent).
  static bool Shown(Button& button) {
    // Alpha is compared exactly, so a button still part of the way through its fade counts as
    // neither shown nor hidden.
    return button.gameObject().activeSelf() && GroupOf(button).alpha() == 1.0f && GroupOf(button).interactable();
  }
  static bool Hidden(Button& button) { return !button.gameObject().activeSelf() && GroupOf(button).alpha() == 0.0f; }

  ToggleGroup* container = nullptr;
  Button* prev = nullptr;
  Button* next = nullptr;
  PaginationControlsHandler* handler = nullptr;
  std::vector<bool> changes;
};

TEST_F(PaginationTest, MissingDotsAreMadeAndNamedByPosition) {
  AddExistingDots(2);
  // The two dots already there are kept and three are added. The first new one sits at index 2 and
  // is named "3".
  handler->Initialise(5);
  ASSERT_EQ(container->transform().childCount(), 5);
  EXPECT_EQ(container->transform().GetChild(2).gameObject().GetName(), "3");
  EXPECT_EQ(container->transform().GetChild(4).gameObject().GetName(), "5");
  EXPECT_TRUE(console.Contains(LogType::Log, "PaginationControlsHandler: Creating 3 missing pagination items."));
  EXPECT_EQ(DotStates(), (std::vector<bool>{true, false, false, false, false}));
  // The layout places the new dots during the frame, so their rectangles are read after a tick.
  Tick();
  // The row lays the dots out side by side.
  RectTransform& fifth = *RectTransform::Find(container->transform().GetChild(4).gameObject());
  // Four dots of 20 pixels come before the fifth: 400 + 4 * 20 = 480.
  EXPECT_TRUE(RectNear(WorldRect(fifth), Rect(480, 100, 20, 20)));

  TickSeconds(0.3f);
  EXPECT_TRUE(Hidden(*prev)) << "slide 0 has no previous";
  EXPECT_TRUE(Shown(*next));
}

TEST_F(PaginationTest, SurplusDotsAreKeptWithAWarningAndAnEqualCountIsUsed) {
  AddExistingDots(7);
  handler->Initialise(5);
  EXPECT_EQ(container->transform().childCount(), 7);
  // The handler takes all seven dots as its toggles, not just the five it was asked for.
  EXPECT_EQ(handler->toggles().size(), 7u);
  EXPECT_TRUE(console.Contains(LogType::Warning, "PaginationControlsHandler: More pagination items (7) than expected (5)."));

  // Clears the earlier messages so that the next check can be met by the second Initialise alone.
  console.Clear();
  handler->Initialise(7);
  EXPECT_TRUE(console.Contains(LogType::Log, "PaginationControlsHandler: Using existing 7 pagination items."));
}

TEST_F(PaginationTest, TheCurrentSlidesDotIsOnAndTheButtonsFollowThePosition) {
  handler->Initialise(5);
  TickSeconds(0.3f);
  // Recording starts afresh here, so what follows comes from OnSlideChanged alone.
  changes.clear();

  handler->OnSlideChanged(4);
  EXPECT_EQ(DotStates(), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(changes, (std::vector<bool>{false, true})) << "the old dot off, then the new one on";
  // Checked before a tick: prev was hidden at slide 0 and its fade in has just begun, so it must
  // not react yet.
  EXPECT_FALSE(GroupOf(*prev).interactable()) << "inert while it fades in";
  TickSeconds(0.3f);
  EXPECT_TRUE(Shown(*prev));
  EXPECT_TRUE(Hidden(*next)) << "the last slide has no next";

  changes.clear();
  // The last slide is index 4. Index 9 is neither the first nor the last, so both buttons are
  // shown, although no dot stands for it.
  handler->OnSlideChanged(9);  // past the dots: no dot changes, the buttons still follow the index
  EXPECT_EQ(DotStates(), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_TRUE(changes.empty());
  TickSeconds(0.3f);
  EXPECT_TRUE(Shown(*prev));
  EXPECT_TRUE(Shown(*next));
}

TEST_F(PaginationTest, AButtonAlreadyFullyVisibleIsNotFadedAgain) {
  handler->Initialise(5);
  TickSeconds(0.3f);
  ASSERT_TRUE(Shown(*next));
  // Slide 2 of 5 has neighbours on both sides, so next should stay as it is. Starting a fade
  // anyway would make it inert for a moment, which the two checks right after the call, before a
  // tick, would catch.
  handler->OnSlideChanged(2);
  EXPECT_FALSE(Tweening::Tween::IsTweening(&GroupOf(*next)));
  EXPECT_TRUE(GroupOf(*next).interactable());
}

TEST_F(PaginationTest, FadesRunOnUnscaledTimeAndALaterFadeReplacesARunningOne) {
  handler->Initialise(3);
  TickSeconds(0.3f);
  // With scaled time stopped, a fade that depended on it would stay at alpha 1 and fail the check
  // after three ticks.
  Time::SetTimeScale(0.0f);
  handler->OnSlideChanged(2);  // next fades out
  Tick(3);
  EXPECT_LT(GroupOf(*next).alpha(), 1.0f);
  // Slide 1 of 3 has a next slide, so the button must come back while its fade out is still under
  // way.
  handler->OnSlideChanged(1);  // and back in before it was gone
  TickSeconds(0.3f);
  EXPECT_TRUE(Shown(*next));
  // Waits once more, because a fade out left running would switch the button off at its end, after
  // the first check had passed.
  TickSeconds(0.3f);
  EXPECT_TRUE(Shown(*next)) << "the earlier fade-out did not finish later and hide it";
}

TEST_F(PaginationTest, DotsCanBeTappedOnlyWhenInteractable) {
  handler->Initialise(3);
  Tick();
  RectTransform& second = *RectTransform::Find(container->transform().GetChild(1).gameObject());
  Tap(second);
  EXPECT_EQ(DotStates(), (std::vector<bool>{true, false, false}));
  // The list is not cleared in this test, so this also shows that Initialise raises no change
  // event of its own.
  EXPECT_TRUE(changes.empty());

  handler->_isInteractable = true;
  // The flag is changed after Initialise, so the toggles are set up again to take it over.
  handler->SetupPaginationToggles();
  Tap(second);
  EXPECT_EQ(DotStates(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(PaginationTest, SelfInitialisesFromItsDotsWhenItStarts) {
  GameObject& object = GameObject::Create("Self");
  object.SetActive(false);
  // A second handler beside the fixture's, sharing its container but without a dot template or
  // paging buttons. It has to manage with the dots it finds.
  auto& self = object.AddComponent<PaginationControlsHandler>();
  self._paginationItemContainer = container;
  self._selfInitialiseOnStart = true;
  // The dots go in before the object is activated, since the handler takes its slide count from
  // them when it starts.
  AddExistingDots(4);
  object.SetActive(true);
  Tick();
  EXPECT_EQ(self.totalSlideCount(), 4);
  EXPECT_EQ(self.toggles().size(), 4u);
}

TEST(PaginationLabels, AreOneBasedPositions) {
  // The label is the sum of both arguments plus one, 0 + 2 + 1 = 3, so swapping them gives the
  // same text.
  EXPECT_EQ(PaginationControlsHandler::GetPaginationItemLabel(0, 2), "3");
  EXPECT_EQ(PaginationControlsHandler::GetPaginationItemLabel(2, 0), "3");
}

}  // namespace
