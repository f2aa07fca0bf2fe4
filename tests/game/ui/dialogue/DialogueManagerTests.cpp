// The tutorial's speech box: letters at their pace, tags written whole, the held touch that
// shows everything, the taps that may and may not close a line, and lists cut short or empty;
// the view's speaker pictures and its pointing hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/managers/IAudioManager.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/dialogue/DialogueManager.hpp"
#include "game/ui/dialogue/DialogueUI.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace UITests {
namespace {

using SKV::ESoundName;
using SKV::Managers::DialogueManager;
using Dialogue = DialogueManager::Dialogue;

// Plays the tutorial's speech box inside a full game root, with a recording audio manager and a
// fake for translations, and reads the outcome from the label, the index, the current line and the
// sounds asked for. The usual path is ActivateDialogueSystem, SlideIn, UntilClosable, a short wait
// past the tap guard, and then Tap. Letters, sliding and input move on with frames, so the steps
// between are ticks. Line builds an entry from its raw text and the time it must stay before it
// may close.
Dialogue Line(std::string text, float unskippable = 0.0f) {
  Dialogue line;
  line.dialogueRaw = std::move(text);
  line.unskippableTime = unskippable;
  return line;
}

// The fakes have to be registered before Boot, which fills in placeholders for missing managers
// and creates the root. The managers are looked up afterwards and belong to the root, so the
// fixture keeps plain pointers.
class DialogueTest : public InterfaceTest {
 protected:
  DialogueTest() {
    SKV::Managers::GameSystemFactory::Register(RecordingAudioManager::kClassName,
                                               [] { return std::make_unique<RecordingAudioManager>(); });
    SKV::Managers::GameSystemFactory::Register(FakeLocalizationManager::kClassName,
                                               [] { return std::make_unique<FakeLocalizationManager>(); });
    Boot();
    dialogue = SKV::GameManager::Get<DialogueManager>();
    audio = SKV::GameManager::Get<RecordingAudioManager>();
  }
  // Fatal assertions return from the function they are in, which a constructor does not allow.
  // Failing here also keeps the test body from running on null pointers.
  void SetUp() override {
    ASSERT_NE(dialogue, nullptr);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(dialogue->DialogueText(), nullptr);
  }
  std::string Label() const { return dialogue->DialogueText()->text(); }
  // Frames until the box has slid in and the first letter may come.
  void SlideIn() { TickFor(DialogueManager::kSlideTime + 2 * kStep); }
  void Hold() { Platform::Mouse::Press(Platform::MouseButton::Left); }
  void Let() { Platform::Mouse::Release(Platform::MouseButton::Left); }
  // The button is down for one frame and up for the next; without a Tick between them the box
  // would not see a press.
  void Tap() {
    Hold();
    Tick();
    Let();
    Tick();
  }
  // Ticks in small steps until the line may be closed; false when it never may.
  bool UntilClosable(float limit = 10.0f) {
    // The limit turns a line that stays closed into a failed assertion instead of an endless loop.
    // The line is fetched anew each time because it may be null or have changed.
    for (float t = 0.0f; t < limit; t += kStep) {
      const Dialogue* line = dialogue->CurrentDialogue();
      if (line && line->canBeClosed) return true;
      Tick();
    }
    return false;
  }

  DialogueManager* dialogue = nullptr;
  RecordingAudioManager* audio = nullptr;
};

TEST_F(DialogueTest, LettersComeAtTheirPaceAndPunctuationWaitsLonger) {
  dialogue->ActivateDialogueSystem({Line("Hi. There")});
  // Small frames, so each letter's moment is seen to the millisecond.
  constexpr float dt = 0.001f;
  std::vector<float> at;
  float now = 0.0f;
  std::size_t written = 0;
  // Five characters need about 0.6 s after the slide, so 3 s is ample, and the limit ends the loop
  // if writing stalls.
  while (Label().size() < 5 && now < 3.0f) {
    engine->Tick(dt);
    now += dt;
    // One moment is noted per change of length. Two letters in the same frame would leave fewer
    // than five entries and fail the size check.
    if (Label().size() != written) {
      written = Label().size();
      at.push_back(now);
    }
  }
  ASSERT_EQ(at.size(), 5u) << Label();
  EXPECT_EQ(Label(), "Hi. T");
  EXPECT_GE(at[0], DialogueManager::kSlideTime) << "nothing is written while the box slides in";
  EXPECT_NEAR(at[1] - at[0], 0.025f, 0.003f);  // H to i
  EXPECT_NEAR(at[2] - at[1], 0.025f, 0.003f);  // i to the stop
  EXPECT_NEAR(at[3] - at[2], 0.5f, 0.003f);    // the stop holds the space back
  EXPECT_NEAR(at[4] - at[3], 0.025f, 0.003f);  // and only the space
  // The stop and the space count as letters too, so "Hi. T" makes five sounds.
  EXPECT_EQ(audio->Count(ESoundName::ui_dialogue_per_letter), 5);
}

TEST_F(DialogueTest, ATagGoesInWholeAndItsLettersAreWrittenInside) {
  dialogue->ActivateDialogueSystem({Line("a <b>go</b> x")});
  SlideIn();
  std::vector<std::string> seen;
  for (int i = 0; i < 200 && Label() != "a <b>go</b> x"; ++i) {
    Tick();
    // Frames that leave the label as it was are skipped. A letter takes 0.025 s and a frame about
    // 0.017 s, so no two letters share a frame and every stage is seen.
    if (seen.empty() || seen.back() != Label()) seen.push_back(Label());
  }
  EXPECT_EQ(Label(), "a <b>go</b> x");
  // The closing tag appears together with the opening one, and letters go in between, so the
  // markup is balanced at each stage. Six visible characters, spaces included, give six stages.
  const std::vector<std::string> expected = {"a", "a ", "a <b>g</b>", "a <b>go</b>", "a <b>go</b> ", "a <b>go</b> x"};
  std::vector<std::string> shown;
  // The label is empty until the first letter, and that stage is left out.
  for (const std::string& s : seen)
    if (!s.empty()) shown.push_back(s);
  EXPECT_EQ(shown, expected);
}

TEST_F(DialogueTest, AnOpeningBracketWithoutATagIsALetter) {
  dialogue->ActivateDialogueSystem({Line("1 < 2")});
  SlideIn();
  // The loop stops after 100 frames, so a bracket that waits for a missing end shows as a wrong
  // label below.
  for (int i = 0; i < 100 && Label() != "1 < 2"; ++i) Tick();
  EXPECT_EQ(Label(), "1 < 2");
}

TEST_F(DialogueTest, HoldingShowsTheWholeTextButTheLineStillWaitsItsTime) {
  dialogue->ActivateDialogueSystem({Line("A long line to write", 1.0f)});
  SlideIn();
  // Two frames leave most of the text unwritten, so the full label after the press must come from
  // holding.
  Tick(2);
  Hold();
  Tick();
  EXPECT_EQ(Label(), "A long line to write");
  Let();
  // Counted from the end of SlideIn this reaches about 0.85 s, short of the line's 1 s; the next
  // 0.3 s carries it to about 1.15 s.
  TickFor(0.8f);
  EXPECT_FALSE(dialogue->CurrentDialogue()->canBeClosed);
  TickFor(0.3f);
  EXPECT_TRUE(dialogue->CurrentDialogue()->canBeClosed);
}

TEST_F(DialogueTest, ATapRightAfterTheLineMayCloseDoesNotCloseIt) {
  dialogue->ActivateDialogueSystem({Line("Hi"), Line("Next")});
  SlideIn();
  // UntilClosable returns on the first frame the line may close, which puts the next tap inside
  // the guard.
  ASSERT_TRUE(UntilClosable());
  Tap();  // within the guard
  EXPECT_EQ(dialogue->Index(), 0);
  // Twelve frames outlast the guard, so the same tap now moves on to the second line.
  TickFor(0.2f);
  Tap();
  EXPECT_EQ(dialogue->Index(), 1);
  EXPECT_FALSE(dialogue->HasFinished());
}

TEST_F(DialogueTest, ALineDismissedExternallyNeverClosesOnATap) {
  Dialogue line = Line("Wait for it");
  line.dismissedExternally = true;
  dialogue->ActivateDialogueSystem({line});
  SlideIn();
  // Such a line still reports that it can be closed, so it is the external flag that refuses the
  // taps, not the waiting time.
  ASSERT_TRUE(UntilClosable());
  // Half a second before each tap rules out the guard as the reason it is ignored.
  TickFor(0.5f);
  Tap();
  TickFor(0.5f);
  Tap();
  EXPECT_FALSE(dialogue->HasFinished());
  EXPECT_EQ(dialogue->Index(), 0);
}

TEST_F(DialogueTest, TheLastTapClosesTheBoxAndRunsTheLinesCallbacks) {
  int opened = 0, closed = 0;
  Dialogue line = Line("Bye");
  line.OnOpenDialogue = [&] { ++opened; };
  line.OnCloseDialogue = [&] { ++closed; };
  dialogue->ActivateDialogueSystem({line});
  // The opening sound is asked for during activation, before a frame has run.
  EXPECT_EQ(audio->Count(ESoundName::ui_whoosh_pellow), 1);
  SlideIn();
  ASSERT_TRUE(UntilClosable());
  TickFor(0.3f);
  Tap();
  // The list counts as finished from the tap on, while the box is still sliding away; its final
  // position is checked only after the wait below.
  EXPECT_TRUE(dialogue->HasFinished());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(audio->Count(ESoundName::ui_whoosh), 1);
  TickFor(0.6f);
  // The box has slid back to its resting place off the screen and lets taps through.
  const auto* box = Platform::UI::RectTransform::Find(dialogue->View()->_dialogueHolder->transform().parent()->gameObject());
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->anchoredPosition().y, -700.0f);
  EXPECT_FALSE(dialogue->View()->_group->blocksRaycasts());
}

TEST_F(DialogueTest, TerminatingInTheMiddleOfThreeLinesEndsTheList) {
  dialogue->ActivateDialogueSystem({Line("One"), Line("Two"), Line("Three")});
  SlideIn();
  ASSERT_TRUE(UntilClosable());
  TickFor(0.3f);
  Tap();
  ASSERT_EQ(dialogue->Index(), 1);
  // A few frames put the second line on screen, with a third still waiting.
  Tick(3);
  dialogue->TerminateDialogue();
  // Termination takes effect inside the call: the list is over and the label cleared without
  // another frame.
  EXPECT_TRUE(dialogue->HasFinished());
  EXPECT_EQ(Label(), "");
  // The closing sound belongs to the box, not to a line, so moving from the first line to the
  // second made none.
  EXPECT_EQ(audio->Count(ESoundName::ui_whoosh), 1);
  // Nothing is left to end.
  dialogue->TerminateDialogue();
  EXPECT_EQ(audio->Count(ESoundName::ui_whoosh), 1);
}

TEST_F(DialogueTest, AnEmptyListIsIgnored) {
  dialogue->ActivateDialogueSystem({});
  Tick(3);
  EXPECT_TRUE(dialogue->HasFinished());
  // An ignored list must not open the box, so its opening sound is missing too.
  EXPECT_EQ(audio->Count(ESoundName::ui_whoosh_pellow), 0);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "empty dialogue list"));
}

TEST_F(DialogueTest, ALineReadsItsTermsTranslationAndFallsBackToItsRawText) {
  Dialogue line = Line("raw");
  EXPECT_EQ(line.dialogue(), "raw");
  line.term = SKV::LocalizationLookUp::Term::Skvgame_Tutorial_TURNINGDIALOGUE0;
  // The fake has no text of its own for this term and answers with "#" and the term's number,
  // which is 1. Without a term, as above, the raw text is used.
  EXPECT_EQ(line.dialogue(), "#1");
}

TEST_F(DialogueTest, TheSpeakersPictureFollowsTheLineBeingShown) {
  SKV::UI::DialogueUI* view = dialogue->View();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->characterImage, nullptr);
  ASSERT_EQ(view->characters.size(), 2u) << "one picture per speaker";
  // The first line keeps the default speaker, whose pictures are at index 0; the second is given
  // the other one.
  Dialogue first = Line("Hi."), second = Line("Hello.");
  second.dialogueCharacter = SKV::UI::DialogueUI::Character::NOTPELLOW;
  dialogue->ActivateDialogueSystem({first, second});
  Tick(2);
  EXPECT_EQ(view->characterImage->sprite(), view->characters[0].characterIcon);
  EXPECT_EQ(view->characterImageShadow->sprite(), view->characters[0].characterShadow);
  // Jumping by index skips the taps and the guard; the view picks up the new speaker in the frames
  // that follow.
  dialogue->SetIndex(1);
  Tick(2);
  EXPECT_EQ(view->ShownCharacter(), SKV::UI::DialogueUI::Character::NOTPELLOW);
  EXPECT_EQ(view->characterImage->sprite(), view->characters[1].characterIcon);
}

TEST_F(DialogueTest, TheHandBobsFromItsTargetMirroredWhenFlippedAndFadesWhenClosed) {
  SKV::UI::DialogueUI* view = dialogue->View();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_tutorialHand, nullptr);
  // Both keys have a slope of 1, so the curve is a straight line and its value equals the time:
  // 0.25 * 2 = 0.5 after 15 frames, 0.5 * 2 = 1 after 30.
  view->m_handAnimationCurve = {Platform::Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Platform::Keyframe(1.0f, 1.0f, 1.0f, 1.0f)};
  Platform::GameObject& button = Platform::GameObject::Create("Button", view->transform());
  button.transform().SetPosition({300.0f, 200.0f, 0.0f});
  const auto hand = [&] { return view->m_tutorialHand->transform().position(); };
  // The bobbing goes on along the curve from where it was: a quarter of it, then half.
  const struct {
    bool flipped;
    float dx, dy;
  } passes[] = {{false, -0.5f, 0.5f}, {true, 1.0f, 1.0f}};
  for (const auto& pass : passes) {
    view->DisplayTutorialHand(&Platform::UI::RectTransform::Of(button), pass.flipped);
    // Flipping mirrors the picture through a negative x scale, and the sideways offset changes
    // sign with it.
    EXPECT_FLOAT_EQ(view->m_tutorialHand->transform().localScale().x, pass.flipped ? -1.0f : 1.0f);
    Tick(15);  // a quarter of the curve at one cycle a second, times the offset of 2
    EXPECT_NEAR(hand().x - 300.0f, pass.dx, 0.05f) << pass.flipped;
    EXPECT_NEAR(hand().y - 200.0f, pass.dy, 0.05f) << pass.flipped;
    // Closing between the passes stops the bobbing but keeps its place on the curve, so the second
    // pass starts from a quarter and not from zero.
    view->CloseTutorialHand();
    EXPECT_FALSE(view->HandAnimating());
  }
  const Platform::Vector3 rest = hand();
  // FadeOutSpeed is used as a time in seconds, with 0.1 s added so the fade is complete.
  TickFor(SKV::UI::DialogueUI::FadeOutSpeed + 0.1f);
  EXPECT_FLOAT_EQ(view->m_tutorialHand->color().a, 0.0f);
  EXPECT_EQ(hand().x, rest.x) << "a closed hand stays put";
}

}  // namespace
}  // namespace UITests
