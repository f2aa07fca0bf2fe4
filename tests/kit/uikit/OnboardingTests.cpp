// The onboarding carousel: slides made from the data (hidden ones left out), the skip button
// and page dots following the selected slide, the slides' buttons and custom pieces, and the
// tilt, drop and fade of panels away from the centre.

#include <gtest/gtest.h>

#include <cmath>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/onboarding/OnboardingManager.hpp"
#include "kit/uikit/onboarding/PaginationControlsHandler.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/ui/controls/ScrollSnap.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/controls/ToggleGroup.hpp"

namespace {

using namespace UIKitTests;
using namespace Tessarine::UIKit::Onboarding;
using Pagination::PaginationControlsHandler;

// Sets the pivot before the anchors, size and position. Anchors {0, 0} to {1, 1} with a zero size
// give a child that covers its parent, which is how the button labels are made; equal anchors give
// a child of the given size.
RectTransform& Child(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 size, Vector2 position = {}) {
  RectTransform& rect = RectTransform::Of(GameObject::Create(name, parent));
  rect.SetPivot(pivot);
  rect.SetAnchorsSizeAndPosition(anchorMin, anchorMax, size, position);
  return rect;
}

// One slide template: title and description texts, a picture, two labelled buttons side by side
// near the bottom and the custom slot.
const Template kSlideTemplate("Slide", [](GameObject& root) {
  // The parts wired up below are children of this same root, so the slide component refers to its
  // own texts, picture and buttons.
  auto& slide = root.AddComponent<OnboardingSlide>();
  RectTransform::Of(root);
  auto text = [&](const std::string& name, Vector2 at) -> Text& {
    RectTransform& rect = Child(name, root.transform(), {0, 0}, {0, 0}, {0, 0}, {300, 40}, at);
    return rect.gameObject().AddComponent<Text>();
  };
  // The label is a child of the button and holds its Text, which is what
  // GetComponentInChildren<Text>() finds when the tests read a button's label.
  auto button = [&](const std::string& name, Vector2 at) -> Button& {
    RectTransform& rect = Child(name, root.transform(), {0, 0}, {0, 0}, {0, 0}, {120, 40}, at);
    rect.gameObject().AddComponent<Image>();
    Child("Label", rect.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0})
        .gameObject()
        .AddComponent<Text>();
    return rect.gameObject().AddComponent<Button>();
  };
  slide._title = &text("Title", {50, 240});
  slide._description = &text("Description", {50, 190});
  slide._image = &Child("Picture", root.transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {150, 80})
                      .gameObject()
                      .AddComponent<Image>();
  // The primary button spans x 20 to 140 and the secondary x 240 to 360, so a tap in the middle of
  // one cannot land on the other. Both stay below the picture, which starts at y 80, and inside
  // the 400 x 300 panel.
  slide._primaryButton = &button("Primary", {20, 20});
  slide._secondaryButton = &button("Secondary", {240, 20});
  slide._customSlotPosition = &GameObject::Create("CustomSlot", root.transform()).transform();
});

// The texts are localization terms, not the words shown: key "A" gives "A/Title", which the
// fixture's table turns into "Welcome". The secondary action and the custom slot keep their
// defaults, and the tests count on that secondary action being inactive.
OnboardingSlideData Slide(const std::string& key, bool hidden, bool skip) {
  OnboardingSlideData slide;
  slide._hideThisSlide = hidden;
  slide._title = key + "/Title";
  slide._description = key + "/Description";
  slide._showSkipButton = skip;
  slide._primaryAction._isActive = true;
  slide._primaryAction._label = key + "/Go";
  return slide;
}

// A 400 x 300 carousel at (300, 250) whose panels are as big as it is, the skip button, and page
// dots whose previous and next buttons also step the carousel.
class OnboardingTest : public KitSceneTest {
 protected:
  OnboardingTest() {
    // B has no terms at all, and C and D have titles alone, so a test may compare the shown words
    // of A's title, description and button and of the titles of C and D.
    Localization::Of(*engine).AddSource(LocalizationTable::FromJson(
        {{"languages", {{{"name", "English"}, {"code", "en"}}}},
         {"terms",
          {{{"term", "A/Title"}, {"texts", {{"en", "Welcome"}}}},
           {{"term", "A/Description"}, {"texts", {{"en", "Race the sky"}}}},
           {{"term", "A/Go"}, {"texts", {{"en", "Next"}}}},
           {{"term", "C/Title"}, {"texts", {{"en", "Boost"}}}},
           {{"term", "D/Title"}, {"texts", {{"en", "Win"}}}}}}},
        "Onboarding"));

    auto data = std::make_shared<OnboardingData>();
    data->name = "FirstRun";
    // B is hidden, so panels 0, 1 and 2 stand for data entries 0, 2 and 3. C, in the middle, is
    // the one visible slide without a skip button, so paging across it has to turn the button off
    // and on again.
    data->_slides = {Slide("A", false, true), Slide("B", true, true), Slide("C", false, false), Slide("D", false, true)};
    // C has no active button and A alone has a custom piece, so a single carousel shows both the
    // filled and the hidden state of those parts.
    data->_slides[2]._primaryAction._isActive = false;
    data->_slides[0]._customSlot = Template("Extra", [](GameObject& root) { RectTransform::Of(root); });
    // The fixture and the manager share this data, so a test can still change it or add handlers
    // to it before Start().
    slides = data;

    skip = &MakeTarget("Skip", canvas.transform(), {880, 720}, {100, 60}).gameObject().AddComponent<Button>();
    MakePagination();
  }

  // Makes the dots' row, the two paging buttons and the handler. The constructor runs it before a
  // carousel exists, because MakeCarousel and AddManager need prev, next and pagination to be set.
  void MakePagination() {
    RectTransform& row = MakeBox("Dots", canvas.transform(), {440, 200}, {120, 20});
    // Leaves the dots at the 20 pixel width their template gives them.
    row.gameObject().AddComponent<HorizontalLayoutGroup>().SetChildControlWidth(false);
    dots = &row.gameObject().AddComponent<ToggleGroup>();
    auto button = [&](const std::string& name, Vector2 at) -> Button& {
      RectTransform& rect = MakeTarget(name, canvas.transform(), at, {60, 60});
      // The handler fades the button through this group, so it has to be there before paging
      // starts.
      rect.gameObject().AddComponent<CanvasGroup>();
      return rect.gameObject().AddComponent<Button>();
    };
    prev = &button("Prev", {200, 150});
    next = &button("Next", {740, 150});
    GameObject& object = GameObject::Create("Pagination");
    // Kept inactive while its fields are filled in, so the handler does not wake up without its
    // template, container and buttons.
    object.SetActive(false);
    pagination = &object.AddComponent<PaginationControlsHandler>();
    pagination->_paginationItemPrefab = Template("Dot", [](GameObject& root) {
      RectTransform::Of(root).SetSizeDelta({20, 20});
      root.AddComponent<Image>();
      root.AddComponent<Toggle>();
    });
    pagination->_paginationItemContainer = dots;
    pagination->_prevButton = prev;
    pagination->_nextButton = next;
    object.SetActive(true);
  }

  // The carousel's object, inactive until the manager is set up, so it wakes up with its settings.
  GameObject& MakeCarousel() {
    // The view covers x 300 to 700 and y 250 to 550, clear of the paging buttons below it and the
    // skip button above, so drags and taps do not get in each other's way. Its centre, (500, 400),
    // is the base of the positions the tests expect.
    RectTransform& view = MakeTarget("Carousel", canvas.transform(), {300, 250}, {400, 300});
    view.gameObject().SetActive(false);
    snap = &view.gameObject().AddComponent<ScrollSnap>();
    snap->SetPanelSize({400, 300});
    // These are the same two buttons the pagination handler holds: a tap pages the snap, while the
    // handler decides whether the button is shown.
    snap->SetPreviousButton(prev);
    snap->SetNextButton(next);
    // Stretched over the view. It is kept in a field so that a test can put ready-made slides into
    // it before the manager wakes up.
    content = &MakeRect("Content", view.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    snap->SetContent(content);
    return view.gameObject();
  }

  // Call this while the carousel is still inactive. The manager is returned so that a test can
  // replace a setting, such as the slide template, before activation.
  OnboardingManager& AddManager(GameObject& carousel) {
    manager = &carousel.AddComponent<OnboardingManager>();
    manager->_slides = slides;
    manager->_slidePrefab = kSlideTemplate;
    manager->_skipOnboardingButton = skip;
    manager->_paginationControls = pagination;
    return *manager;
  }

  // Activation comes last because it wakes the manager and the snap with their settings in place.
  // The 0.3 seconds let the first fades of the paging buttons finish.
  void Start() {
    GameObject& carousel = MakeCarousel();
    AddManager(carousel);
    carousel.SetActive(true);
    TickSeconds(0.3f);
  }

  // The index counts visible slides, not data entries: SlideAt(1) is C, entry 2 of the data. at()
  // throws on an index that is out of range instead of reading past the end.
  OnboardingSlide& SlideAt(int index) { return *manager->instantiatedSlides().at(static_cast<std::size_t>(index)); }
  // One value per dot in slide order, so a single comparison checks both the number of dots and
  // which one is on.
  std::vector<bool> DotStates() const {
    std::vector<bool> states;
    for (const auto& toggle : pagination->toggles()) states.push_back(toggle->isOn());
    return states;
  }
  bool SkipShown() const { return skip->gameObject().activeSelf(); }

  std::shared_ptr<OnboardingData> slides;
  Button* skip = nullptr;
  ToggleGroup* dots = nullptr;
  Button* prev = nullptr;
  Button* next = nullptr;
  PaginationControlsHandler* pagination = nullptr;
  // These three stay null until MakeCarousel() and AddManager() have run, so SlideAt() cannot be
  // used before then.
  ScrollSnap* snap = nullptr;
  RectTransform* content = nullptr;
  OnboardingManager* manager = nullptr;
};

TEST(OnboardingDataIndices, CountVisibleSlidesOnly) {
  OnboardingData data;
  data._slides = {Slide("A", false, true), Slide("B", true, true), Slide("C", false, true), Slide("D", true, true)};
  EXPECT_EQ(data.GetTotalVisibleSlides(), 2);
  EXPECT_EQ(data.GetCorrectedIndex(0), 0);
  // Entry 1 is hidden and skipped, so the second visible slide is entry 2. Entry 3 is hidden too,
  // which leaves nothing for visible index 2.
  EXPECT_EQ(data.GetCorrectedIndex(1), 2);
  EXPECT_EQ(data.GetCorrectedIndex(2), 4) << "past the visible slides: the list's length";
}

TEST_F(OnboardingTest, HiddenSlidesLeaveGapsInTheNamesAndThePanelsSitSideBySide) {
  Start();
  ASSERT_EQ(manager->instantiatedSlides().size(), 3u);
  // The number in the name is the data index plus one. The panels come from entries 0, 2 and 3,
  // hence 1, 3 and 4, with 2 missing for the hidden slide.
  EXPECT_EQ(SlideAt(0).gameObject().GetName(), "OnboardingSlide 1");
  EXPECT_EQ(SlideAt(1).gameObject().GetName(), "OnboardingSlide 3");
  EXPECT_EQ(SlideAt(2).gameObject().GetName(), "OnboardingSlide 4");
  EXPECT_EQ(manager->SlideDataID(), "FirstRun");
  EXPECT_EQ(SlideAt(1)._title->text(), "Boost");

  // Centred in the view; the next one beside it, tilted and lowered by a full panel's offset.
  EXPECT_TRUE(RectNear(WorldRect(*RectTransform::Find(SlideAt(0).gameObject())), Rect(300, 250, 400, 300)));
  // The view's centre is (500, 400). One panel width to the right makes x 900, and the full drop
  // of 50 makes y 350.
  EXPECT_TRUE(Vec2Near(Centre(*RectTransform::Find(SlideAt(1).gameObject())), {900, 350}));
  EXPECT_EQ(dots->transform().childCount(), 3);
  EXPECT_EQ(DotStates(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(SkipShown());
}

TEST_F(OnboardingTest, PagingByDragAndByButtonMovesTheDotsAndTheSkipButton) {
  Start();
  // 25 steps of 10 pixels make 250, more than the 200 that is half a panel, so letting go moves on
  // to panel 1 instead of falling back.
  Drag({600, 400}, {-10, 0}, 25);  // past half a panel to the left
  TickSeconds(0.3f);
  EXPECT_EQ(snap->selectedPanel(), 1);
  EXPECT_EQ(DotStates(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(SkipShown()) << "panel 1 is the third slide of the data, which hides it";
  EXPECT_TRUE(prev->gameObject().activeSelf());

  Tap(*RectTransform::Find(next->gameObject()));
  TickSeconds(0.3f);
  EXPECT_EQ(snap->selectedPanel(), 2);
  EXPECT_EQ(DotStates(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(SkipShown());
  EXPECT_FALSE(next->gameObject().activeSelf()) << "the last slide has no next";
  EXPECT_TRUE(RectNear(WorldRect(*RectTransform::Find(SlideAt(2).gameObject())), Rect(300, 250, 400, 300)));

  Tap(*RectTransform::Find(prev->gameObject()));
  TickSeconds(0.3f);
  EXPECT_EQ(DotStates(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(SkipShown());

  // Disabled, the carousel no longer drives it; enabled again, it starts from slide 0's state.
  manager->SetEnabled(false);
  // Panel 2 is slide D, which shows the skip button, so a manager still listening would have
  // changed both the button and the dots.
  snap->GoToPanel(2);
  EXPECT_FALSE(SkipShown());
  EXPECT_EQ(DotStates(), (std::vector<bool>{false, true, false}));
  // The snap was last sent to panel 2, so the state of slide 0 comes from enabling the manager and
  // not from the snap's position.
  manager->SetEnabled(true);
  EXPECT_TRUE(SkipShown());
  EXPECT_EQ(DotStates(), (std::vector<bool>{true, false, false}));
}

TEST_F(OnboardingTest, ButtonsFollowTheirActionsAndClicksRaiseThemOnce) {
  int clicks = 0;
  // Added to the data before Start(), so a click has to travel from the slide's button to the
  // action in the data to be counted.
  slides->_slides[0]._primaryAction.OnAction().Add([&] { ++clicks; });
  Start();
  Button& primary = *SlideAt(0)._primaryButton;
  EXPECT_TRUE(primary.gameObject().activeSelf());
  EXPECT_EQ(primary.GetComponentInChildren<Text>()->text(), "Next");
  EXPECT_FALSE(SlideAt(0)._secondaryButton->gameObject().activeSelf()) << "the secondary action is inactive";
  // Panel 1 is C, whose primary action the fixture turned off.
  EXPECT_FALSE(SlideAt(1)._primaryButton->gameObject().activeSelf());

  Tap(*RectTransform::Find(primary.gameObject()));
  EXPECT_EQ(clicks, 1);
  // If the handler survived disabling and enabling added another, the next tap would take the
  // count from 1 to 3.
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  Tap(*RectTransform::Find(primary.gameObject()));
  EXPECT_EQ(clicks, 2) << "enabling again adds no second handler";
}

TEST_F(OnboardingTest, CustomPiecesGoIntoTheirSlotAndSlidesWithoutOneHideIt) {
  Start();
  Transform& withPiece = *SlideAt(0)._customSlotPosition;
  ASSERT_EQ(withPiece.childCount(), 1);
  // The piece is a copy of A's "Extra" template placed under the slot, as the "(Clone)" ending
  // shows.
  EXPECT_EQ(withPiece.GetChild(0).gameObject().GetName(), "Extra(Clone)");
  EXPECT_TRUE(withPiece.gameObject().activeSelf());
  EXPECT_FALSE(SlideAt(1)._customSlotPosition->gameObject().activeSelf());
}

TEST_F(OnboardingTest, PanelsOffCentreTiltDropAndFade) {
  Start();
  // Starts from the middle panel so that there is a neighbour on both sides, one for each
  // direction of tilt.
  snap->GoToPanel(1);
  TickSeconds(0.3f);
  Drag({500, 400}, {10, 0}, 21, false);  // half a panel to the right, still held: panel 0 half a width left
  // The numbers below rest on this offset. Panels are 400 wide, so panel 0 is at -200, panel 1 at
  // 200 and panel 2 at 600.
  ASSERT_NEAR(snap->GetDisplacement(0), -200.0f, 1e-3f);

  // Tilt, drop and fade grow with the offset as a share of the panel width, up to 25 degrees, 50
  // units and full transparency. At -200 of 400 the share is one half: -12.5 degrees, 25 down and
  // alpha 0.5. The tilt takes the sign of the offset; the drop does not.
  Transform& half = SlideAt(0).transform();
  EXPECT_EQ(half.localRotation(), Quaternion::Euler(0, 0, -12.5f));
  EXPECT_NEAR(half.localPosition().y, -25.0f, 1e-3f);
  EXPECT_NEAR(SlideAt(0).GetComponent<CanvasGroup>()->alpha(), 0.5f, 1e-4f);

  Transform& centre = SlideAt(1).transform();  // half a width right: tilted the other way
  EXPECT_EQ(centre.localRotation(), Quaternion::Euler(0, 0, 12.5f));

  // Further than a panel width counts as one width.
  Transform& far = SlideAt(2).transform();
  // An offset of 600 is one and a half widths. Without the limit it would give 37.5 degrees and a
  // drop of 75.
  EXPECT_EQ(far.localRotation(), Quaternion::Euler(0, 0, 25.0f));
  EXPECT_NEAR(far.localPosition().y, -50.0f, 1e-3f);
  EXPECT_NEAR(SlideAt(2).GetComponent<CanvasGroup>()->alpha(), 0.0f, 1e-4f);

  // Ends the drag that was left held. The release comes half way between two panels, so the checks
  // ask the snap which one it chose and expect that one upright and opaque.
  events.InjectPointerUp({700, 400});
  TickSeconds(0.5f);
  EXPECT_EQ(SlideAt(snap->selectedPanel()).transform().localRotation(), Quaternion::identity);
  EXPECT_NEAR(SlideAt(snap->selectedPanel()).GetComponent<CanvasGroup>()->alpha(), 1.0f, 1e-4f);
}

TEST_F(OnboardingTest, ExistingSlidesOfTheVisibleCountAreFilledInsteadOfMade) {
  GameObject& carousel = MakeCarousel();
  // Put in place before the manager wakes up. Three matches the visible slides A, C and D, not the
  // four entries in the data.
  for (int i = 0; i < 3; ++i) Object::Instantiate(kSlideTemplate, &content->transform());
  AddManager(carousel);
  carousel.SetActive(true);
  Tick();

  EXPECT_EQ(content->transform().childCount(), 3);
  EXPECT_TRUE(console.Contains(LogType::Log, "OnboardingManager: Using existing 3 slides."));
  EXPECT_EQ(SlideAt(0)._title->text(), "Welcome");
  EXPECT_EQ(SlideAt(0)._description->text(), "Race the sky");
  // The ready-made slides are filled by visible position, so the third one gets D's title and not
  // C's.
  EXPECT_EQ(SlideAt(2)._title->text(), "Win");
  EXPECT_FALSE(SlideAt(1)._primaryButton->gameObject().activeSelf());
  EXPECT_EQ(SlideAt(0)._primaryButton->GetComponentInChildren<Text>()->text(), "Next");
}

TEST_F(OnboardingTest, WithoutASlideTemplateTheCarouselIsNotWired) {
  GameObject& carousel = MakeCarousel();
  // The template is emptied while the carousel is still inactive, so the manager already lacks it
  // when it wakes up.
  AddManager(carousel)._slidePrefab = Template();
  carousel.SetActive(true);
  Tick();
  EXPECT_TRUE(manager->instantiatedSlides().empty());
  EXPECT_EQ(dots->transform().childCount(), 0) << "no page dots";
  // With no listener on either event, selecting a panel cannot reach the dots or the skip button,
  // and scrolling applies no tilt or fade.
  EXPECT_TRUE(snap->onPanelSelected().Empty());
  EXPECT_TRUE(snap->onTransitionEffects().Empty());
}

}  // namespace
