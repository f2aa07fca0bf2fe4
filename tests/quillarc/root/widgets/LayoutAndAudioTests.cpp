/*
 * Checks the layout helpers, the animation guard and the button and keyboard sounds inside a
 * running engine. Many results appear only in a later frame, so tests set something up, tick and
 * then look; in the animation tests the number of ticks is part of what is checked. Sounds are
 * replaced by fakes that count their plays, while the test of the shipped cue table listens to the
 * manager's CuePlayed event instead. Cue managers that get their table by hand are built on an
 * inactive object and switched on when it is complete.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "kit/databinding/BindableMembers.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/layout/LayoutComponents.hpp"
#include "quillarc/root/layout/SafeArea.hpp"
#include "quillarc/root/widgets/AudioCueManager.hpp"
#include "quillarc/root/widgets/FeedbackListener.hpp"
#include "quillarc/root/widgets/QlarcAudioCues.hpp"
#include "quillarc/root/widgets/ScrollRectFaster.hpp"
#include "quillarc/root/RootTestSupport.hpp"

using namespace Quillarc;

namespace {

// A sound that counts its plays.
class CountingSound : public Tessarine::Audio::ISound {
 public:
  std::shared_ptr<Tessarine::Audio::SoundPlaybackContext> Play(Tessarine::Audio::IAudioSourceProvider*,
                                                               const Platform::Vector3&) override {
    ++plays;
    // No playback context is made, so callers have to manage without one.
    return nullptr;
  }
  void Load() override {}
  void Unload() override {}
  // Not counted: the tests look only at calls that come in through Play.
  void PlayInternal(Tessarine::Audio::IAudioSourceProvider*, const Platform::Vector3&,
                    std::shared_ptr<Tessarine::Audio::SoundPlaybackContext>&, const SoundProperties*, float) override {}
  bool IsLoopOrContinuous() const override { return false; }
  bool PlaysIn3DSpace() const override { return false; }
  int plays = 0;
};

// Scroll views that count the drags they are handed.
template <typename Base>
class CountingScroll : public Base {
 public:
  // The three overrides don't call the base, so nothing scrolls; what is measured is only whether
  // the drag arrives.
  void OnBeginDrag(Platform::UI::PointerEventData&) override { ++begins; }
  void OnDrag(Platform::UI::PointerEventData&) override { ++drags; }
  void OnEndDrag(Platform::UI::PointerEventData&) override { ++ends; }
  int begins = 0, drags = 0, ends = 0;
};

class LayoutAndAudio : public RootTests::RootTest {
 protected:
  // Ends the engine, and the objects in it, before the teardown of the base class begins.
  ~LayoutAndAudio() override { engine.reset(); }
};

}  // namespace

TEST_F(LayoutAndAudio, TheSafeAreaIsAnnouncedOnceInTheFrameAfterItChanged) {
  Platform::GameObject::Create("SafeArea").AddComponent<UI::SafeArea>();
  std::vector<Platform::Rect> changes;
  auto handle = UI::SafeArea::OnSafeAreaChanged().Add([&](Platform::Rect area) { changes.push_back(area); });
  // Two frames without a change show that the area found at the start is not announced.
  Tick(2);
  EXPECT_TRUE(changes.empty());
  Platform::Screen::SetSafeArea({0, 40, 1080, 1800});
  // Three frames with one entry: the change is announced once and not again in the frames that
  // follow.
  Tick(3);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].y, 40.0f);
  // The event is static and outlives this test, while its handler refers to the local vector, so
  // the handler must not stay behind.
  UI::SafeArea::OnSafeAreaChanged().Remove(handle);
}

TEST_F(LayoutAndAudio, ManyRebuildRequestsInAFrameCostOne) {
  Platform::GameObject& panel = Platform::GameObject::Create("Panel");
  Platform::UI::RectTransform::Of(panel);
  auto& rebuilder = panel.AddComponent<RectLayoutRebuilder>();
  // A request is only queued; the next frame turns all three into one rebuild.
  for (int i = 0; i < 3; ++i) rebuilder.QueueLayoutRebuild();
  Tick();
  EXPECT_EQ(rebuilder.rebuilds(), 1);
  panel.SetActive(false);
  rebuilder.QueueLayoutRebuild();
  // Switched on again before the tick, so a request that was merely put off would bring the count
  // to 2.
  panel.SetActive(true);
  Tick();
  EXPECT_EQ(rebuilder.rebuilds(), 1) << "a request on an inactive object is ignored";
}

TEST_F(LayoutAndAudio, DisablingAnOrientationLockGivesBackTheOrientationItFound) {
  // Set before the lock exists, and different from the portrait the lock forces, so that giving it
  // back can be seen.
  Platform::Screen::SetOrientation(Platform::ScreenOrientation::LandscapeLeft);
  Platform::GameObject& object = Platform::GameObject::Create("Lock");
  object.AddComponent<ForceScreenOrientation>();
  EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::Portrait);
  // Switching off the object disables the lock with it; the old orientation is back at once,
  // without a frame.
  object.SetActive(false);
  EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::LandscapeLeft);
}

TEST_F(LayoutAndAudio, AnImageWithoutASpriteShowsItsPlaceholder) {
  Platform::GameObject& object = Platform::GameObject::Create("Picture");
  auto& image = object.AddComponent<Platform::UI::Image>();
  auto& placeholder = object.AddComponent<ShowPlaceholderWhenSpriteIsNull>();
  placeholder._image = &image;
  placeholder._placeholder = &Platform::GameObject::Create("Placeholder");
  Tick();
  EXPECT_TRUE(placeholder._placeholder->activeSelf());
  // The picture is hidden through its alpha, 0 without a sprite and 1 with one, and the image
  // component itself stays in place.
  EXPECT_EQ(image.color().a, 0.0f);
  image.SetSprite(Platform::Sprite::Create("avatar", {8, 8}));
  Tick();
  EXPECT_FALSE(placeholder._placeholder->activeSelf());
  EXPECT_EQ(image.color().a, 1.0f);
}

// --- data-bound animations --------------------------------------------------------------------

namespace {

// An object with a data-bound animation: "Pop" plays once in half a second and holds.
struct AnimatedObject {
  AnimatedObject() : object(Platform::GameObject::Create("Badge")) {
    animator = &object.AddComponent<Platform::Animator>();
    // Rest is added first and is the state the animator stays in until Play is called.
    animator->AddState({"Rest", 1.0f});
    animator->AddState({"Pop", 0.5f, "", /*loop=*/false});
    guard = &object.AddComponent<DataBindingAnimation>();
  }
  // Counted in lengths of the clip, not in seconds, and it runs on while the last pose is held:
  // for the half-second "Pop", 1.0 is reached after 0.5 s and 2.0 after 1 s.
  float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  // A reference only; the engine owns the object and its components, so this struct cleans up
  // nothing.
  Platform::GameObject& object;
  Platform::Animator* animator;
  DataBindingAnimation* guard;
};

}  // namespace

TEST_F(LayoutAndAudio, TheAnimationGuardSwitchesTheControllerOffOncePlayedThroughTwice) {
  AnimatedObject badge;
  badge.animator->Play("Pop");
  Tick(55);  // 0.92 s of a 0.5 s clip: once through and holding
  EXPECT_GT(badge.Time(), 1.0f);
  EXPECT_TRUE(badge.animator->enabled());
  // Now 65 frames or 1.08 s have passed, about 2.17 lengths of the clip. The 55 frames before came
  // to about 1.83, still short of the 2.0 at which the guard acts.
  Tick(10);
  EXPECT_FALSE(badge.animator->enabled());
  const float stopped = badge.Time();
  EXPECT_GE(stopped, 2.0f);
  Tick(10);
  EXPECT_EQ(badge.Time(), stopped) << "a switched-off controller no longer advances";
}

TEST_F(LayoutAndAudio, TheAnimationGuardLeavesAControllerAloneThatDoesNotPlay) {
  // The guard must not take a standing animation for a finished one. All three cases start beyond
  // two lengths, so only the speeds can decide, and a 0 in either place keeps the controller on.
  struct Case {
    const char* name;
    float controllerSpeed;
    float stateSpeed;
    bool switchedOff;
  };
  const Case cases[] = {
      {"controller at speed 0", 0.0f, 1.0f, false},
      {"state at speed 0", 1.0f, 0.0f, false},
      {"both playing", 1.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::GameObject& object = Platform::GameObject::Create("Badge");
    auto& animator = object.AddComponent<Platform::Animator>();
    // The state's own speed is the last argument; the controller's speed is set separately below.
    animator.AddState({"Pop", 0.5f, "", /*loop=*/false, "", c.stateSpeed});
    animator.SetSpeed(c.controllerSpeed);
    object.AddComponent<DataBindingAnimation>();
    animator.Play("Pop", 0, 2.5f);  // already played through twice
    Tick(3);
    EXPECT_EQ(animator.enabled(), !c.switchedOff);
  }
}

TEST_F(LayoutAndAudio, DisablingTheAnimationGuardRestsTheObjectOnTheFinalPose) {
  AnimatedObject badge;
  badge.animator->Play("Pop");
  // Six frames are 0.1 s of the 0.5 s clip, so the pose is still far from its end when the guard
  // goes.
  Tick(6);  // a fifth of the way
  ASSERT_LT(badge.Time(), 1.0f);
  // Disabling the guard takes "Pop" straight to 1.0 and switches the controller off. The checks
  // follow without a tick, so this has to happen within the call.
  badge.guard->SetEnabled(false);
  EXPECT_EQ(badge.animator->GetCurrentAnimatorStateInfo(0).name, "Pop");
  EXPECT_EQ(badge.Time(), 1.0f);
  EXPECT_FALSE(badge.animator->enabled());
  Tick(10);
  EXPECT_EQ(badge.Time(), 1.0f) << "the pose stays where the replay left it";
}

TEST_F(LayoutAndAudio, ABindingCanSetPlayAnimationWithoutMovingTheAnimation) {
  AnimatedObject badge;
  // Looked up by name, as a binding would find it, so renaming the member breaks this test.
  const auto* member = Tessarine::DataBinding::BindableMembers::Find(*badge.guard, "PlayAnimation");
  ASSERT_NE(member, nullptr);
  EXPECT_TRUE(member->set(*badge.guard, Tessarine::DataBinding::BoxedValue::Of(true)));
  Tick();
  // The value is accepted, yet "Pop" does not start and the controller stays on.
  EXPECT_EQ(badge.animator->GetCurrentAnimatorStateInfo(0).name, "Rest");
  EXPECT_TRUE(badge.animator->enabled());
}

// --- audio feedback ---------------------------------------------------------------------------

TEST_F(LayoutAndAudio, TheCueTableKeepsTheFirstOfADuplicateAndReportsGaps) {
  auto close = std::make_shared<ButtonTypeID>(ButtonTypeID{"close"});
  auto up = std::make_shared<ButtonEventID>(ButtonEventID{"OnPointerUp"});
  auto first = std::make_shared<CountingSound>();
  auto second = std::make_shared<CountingSound>();
  Platform::GameObject& object = Platform::GameObject::Create("Cues");
  // Inactive until both lists are filled, so the manager doesn't build its table from empty ones.
  object.SetActive(false);
  auto& cues = object.AddComponent<AudioCueManager>();
  // The entry at index 0 is good, index 1 repeats its kind with another sound and index 2 has no
  // kind. The first sound is kept, and each of the other two is reported with its index.
  cues._buttonAudioCues = {{close, {{up, first}}}, {close, {{up, second}}}, {nullptr, {}}};
  cues._buttonEventIDMasterList = {up};
  object.SetActive(true);
  Tick();
  cues.PlayAudioCue(close.get(), "OnPointerUp");
  EXPECT_EQ(first->plays, 1);
  EXPECT_EQ(second->plays, 0);
  EXPECT_EQ(Logged("QlarcAudioCues: Attempted to add a duplicate item using element at index 1"), 1u);
  EXPECT_EQ(Logged("QlarcAudioCues: Missing button type ID at index 2"), 1u);
  // "OnDoubleTap" is not in the master list of events, so no key can be made for it; the call is
  // logged and plays nothing.
  cues.PlayAudioCue(close.get(), "OnDoubleTap");
  EXPECT_EQ(Logged("AudioCueManager: Error trying to create dictKey"), 1u);
}

TEST_F(LayoutAndAudio, AClickSoundsOnlyOnAnInteractableButtonButPressesStillReachTheList) {
  auto kind = std::make_shared<ButtonTypeID>(ButtonTypeID{"navigate"});
  auto up = std::make_shared<ButtonEventID>(ButtonEventID{"OnPointerUp"});
  auto sound = std::make_shared<CountingSound>();
  // The catalogue is empty because the root is needed only to hold the cue manager, through which
  // the listener on the row finds its sounds.
  QuillarcSdk& root = Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(ServiceCatalogue{});
  Platform::GameObject& cuesObject = Platform::GameObject::Create("Cues");
  cuesObject.SetActive(false);
  auto& cues = cuesObject.AddComponent<AudioCueManager>();
  cues._buttonAudioCues = {{kind, {{up, sound}}}};
  cues._buttonEventIDMasterList = {up};
  cuesObject.SetActive(true);
  root.SetAudioCueManager(&cues);
  Platform::GameObject& list = Platform::GameObject::Create("List");
  list.AddComponent<Platform::UI::ScrollRect>();
  auto& listener = list.AddComponent<ScrollRectListener>();
  // The row is a child of the list, so events the button's listener passes on upwards can reach
  // the ScrollRectListener.
  Platform::GameObject& row = Platform::GameObject::Create("Row", list.transform());
  auto& button = row.AddComponent<Platform::UI::Button>();
  auto& feedback = row.AddComponent<ButtonFeedbackListener>();
  feedback._buttonTypeID = kind;
  Tick();
  Platform::UI::PointerEventData data(nullptr);
  // A click plays the cue stored under "OnPointerUp", the only event in this table.
  feedback.OnPointerClick(data);
  EXPECT_EQ(sound->plays, 1);
  button.SetInteractable(false);
  feedback.OnPointerClick(data);
  EXPECT_EQ(sound->plays, 1) << "no sound from a button that takes no press";
  // The button is still not interactable here. That silences the click but does not stop presses
  // and drags from being passed on; a press alone does not count as moving, the start of a drag
  // does.
  feedback.OnPointerDown(data);
  EXPECT_EQ(listener.IsMoving(), false);
  feedback.OnBeginDrag(data);
  EXPECT_TRUE(listener.IsMoving()) << "the drag reached the list's listener";
}

TEST_F(LayoutAndAudio, AClickSoundRemovedFromItsButtonNoLongerHearsItsClicksOrToggles) {
  auto sound = std::make_shared<CountingSound>();
  Platform::GameObject& object = Platform::GameObject::Create("Button");
  auto& button = object.AddComponent<Platform::UI::Button>();
  auto& toggle = object.AddComponent<Platform::UI::Toggle>();
  // Kept as pointers because both components are destroyed below while their object lives on.
  auto* click = &object.AddComponent<AudioButtonClick>();
  auto* change = &object.AddComponent<AudioCheckboxToggle>();
  click->m_buttonSound = sound;
  change->m_toggleSound = sound;
  Tick();
  button.Press();
  // Flipping the current value makes sure the toggle changes. One press and one toggle share the
  // sound, which gives 2.
  toggle.SetIsOn(!toggle.isOn());
  EXPECT_EQ(sound->plays, 2);
  // The control stays; the sounds go with their components, and so do their handlers.
  Platform::Object::Destroy(click);
  Platform::Object::Destroy(change);
  // The tick lets the destruction take effect before the same press and toggle are repeated.
  Tick();
  button.Press();
  toggle.SetIsOn(!toggle.isOn());
  EXPECT_EQ(sound->plays, 2);
}

TEST_F(LayoutAndAudio, TheKeyboardSoundsTheServicesKeyAndDoneCues) {
  auto key = std::make_shared<CountingSound>();
  auto done = std::make_shared<CountingSound>();
  Platform::GameObject& cuesObject = Platform::GameObject::Create("QlarcAudioCues");
  auto& cues = cuesObject.AddComponent<QlarcAudioCues>();
  // Set before the first tick, in which the component hands its sounds to the keyboard.
  cues.m_keyboardGeneric = key;
  cues.m_keyboardEnter = done;
  auto& field = Platform::GameObject::Create("Email").AddComponent<Platform::UI::InputField>();
  Tick();
  field.ActivateInputField();
  field.OnTextInput("a");
  field.OnTextInput("b");
  // Backspace sounds like any other key, so "a", "b" and this one make 3.
  field.OnTextKey(Platform::UI::TextInputKey::Backspace);
  EXPECT_EQ(key->plays, 3);
  EXPECT_EQ(done->plays, 0);
  // Submit plays the done sound in place of the key sound, not on top of it.
  field.OnTextKey(Platform::UI::TextInputKey::Submit);
  EXPECT_EQ(done->plays, 1);
  EXPECT_EQ(key->plays, 3);
  // The keyboard holds the sounds, not the component that handed them over.
  Platform::Object::Destroy(&cuesObject);
  // The component is gone after this tick, but the keyboard shares ownership of the sounds, so the
  // next letter still brings the count from 3 to 4.
  Tick();
  field.ActivateInputField();
  field.OnTextInput("c");
  EXPECT_EQ(key->plays, 4);
}

TEST_F(LayoutAndAudio, TheServicesCuesComeFromTheirSoundSet) {
  Platform::Resources::SetRoot({});  // the shipped assets
  auto& cues = Platform::GameObject::Create("QlarcAudioCues").AddComponent<QlarcAudioCues>();
  auto kept = std::make_shared<CountingSound>();
  // A sound set beforehand shows what loading does to a field: a set that is found replaces it,
  // and a set that is missing leaves it alone.
  cues.m_buttonMail = kept;
  cues.LoadCues("audio/QlarcAudioCues");
  for (const auto* cue : {&cues.m_buttonGeneric, &cues.m_buttonNavigate, &cues.m_buttonToggle, &cues.m_buttonCloseUI,
                          &cues.m_buttonOpenUI, &cues.m_keyboardGeneric, &cues.m_keyboardEnter,
                          &cues.m_buttonCloseBackCancelNo})
    EXPECT_TRUE(*cue);
  EXPECT_NE(cues.m_buttonMail, kept);
  auto& other = Platform::GameObject::Create("Other").AddComponent<QlarcAudioCues>();
  other.m_buttonMail = kept;
  // A failed load changes no field: the mail sound stays and the generic one is still empty.
  other.LoadCues("audio/NoSuchSet");
  EXPECT_EQ(other.m_buttonMail, kept);
  EXPECT_FALSE(other.m_buttonGeneric);
}

// The shipped table: every kind of button the screens name sounds its press, the list's
// kinds drag as well, and what the table does not hold is reported, not played.
TEST_F(LayoutAndAudio, TheShippedCueTableSoundsEveryKindOfButtonTheScreensName) {
  Platform::Resources::SetRoot({});
  QuillarcSdk& root = Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(ServiceCatalogue{});
  auto& cues = root.gameObject().AddComponent<AudioCueManager>();
  cues.LoadCueTable("audio/ButtonAudioCues");
  root.SetAudioCueManager(&cues);
  std::vector<std::string> played;
  // The shipped sounds can't count their plays, so the log is filled from the event the manager
  // raises for a cue it really played.
  cues.CuePlayed().Add([&](const ButtonTypeID& kind, const std::string& event) { played.push_back(kind.name + " " + event); });
  Tick();
  for (const char* kind : {"Generic", "Navigate", "Confirm", "Close"})
    cues.PlayAudioCue(ButtonTypeID::Named(kind).get(), "OnPointerUp");
  cues.PlayAudioCue(ButtonTypeID::Named("Navigate").get(), "OnBeginDrag");
  // The table has a drag cue for "Navigate" but none for "Close". This sixth call therefore adds a
  // log message and no entry, which leaves five played.
  cues.PlayAudioCue(ButtonTypeID::Named("Close").get(), "OnBeginDrag");
  EXPECT_EQ(played, (std::vector<std::string>{"Generic OnPointerUp", "Navigate OnPointerUp", "Confirm OnPointerUp",
                                              "Close OnPointerUp", "Navigate OnBeginDrag"}));
  EXPECT_EQ(Logged("without an assigned sound cue - button type = Closeand event type = OnBeginDrag"), 1u);
  EXPECT_EQ(Logged("QlarcAudioCues: Missing"), 0u) << "every cue of the table names a sound";
  // Compares pointers: asking for a name twice has to give the same object.
  EXPECT_EQ(ButtonTypeID::Named("Close"), ButtonTypeID::Named("Close")) << "one asset per kind";

  // A control pressed in the frame it was made sounds too, and one the table does not name
  // plays nothing.
  Platform::GameObject& button = Platform::GameObject::Create("Fresh");
  auto& feedback = button.AddComponent<ButtonFeedbackListener>();
  feedback.SetFeedbackID(ButtonTypeID::Named("Confirm"));
  button.AddComponent<Platform::UI::Button>();
  Platform::UI::PointerEventData tap(nullptr);
  // No tick has run since the listener and its button were added, so the listener must find both
  // the button and the cue manager during the click itself.
  feedback.OnPointerClick(tap);
  ASSERT_EQ(played.size(), 6u);
  EXPECT_EQ(played.back(), "Confirm OnPointerUp");
  auto& stranger = Platform::GameObject::Create("Stranger").AddComponent<ButtonFeedbackListener>();
  stranger.gameObject().AddComponent<Platform::UI::Button>();
  // Named gives an id even for a kind the table doesn't hold; the miss shows only when the cue is
  // looked up, and the count stays at 6.
  stranger.SetFeedbackID(ButtonTypeID::Named("Unknown"));
  stranger.OnPointerClick(tap);
  EXPECT_EQ(played.size(), 6u);
}

TEST_F(LayoutAndAudio, ACueTableThatCannotBeReadIsReportedAndPlaysNothing) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("cue-table-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "audio");
  // This is valid JSON with the wrong contents: an event that is a number, a button without a kind
  // and a cue that is a number. The reader has to check types and can't lean on the parser to
  // refuse the file.
  std::ofstream(folder / "audio" / "Broken.json") << R"({"events": ["OnPointerUp", 3], "buttons": [{"cues": {"OnPointerUp": 4}}]})";
  std::ofstream(folder / "audio" / "NoButtons.json") << R"({"events": []})";
  Platform::Resources::SetRoot(folder);
  auto& cues = Platform::GameObject::Create("Cues").AddComponent<AudioCueManager>();
  cues.LoadCueTable("audio/Broken");
  cues.LoadCueTable("audio/NoButtons");
  // No file of this name was written, which covers the asset that can't be found.
  cues.LoadCueTable("audio/Missing");
  Tick();
  EXPECT_EQ(Logged("an event is not a name"), 1u);
  EXPECT_EQ(Logged("has no list of buttons"), 1u);
  EXPECT_EQ(Logged("QlarcAudioCues: Missing button type ID at index 0"), 1u) << "the entry without a kind";
  EXPECT_GE(Logged("audio/Missing"), 1u);
  // The asset root is set back before the folder is removed, so it never points to a folder that
  // is gone.
  Platform::Resources::SetRoot({});
  std::filesystem::remove_all(folder);
}

TEST_F(LayoutAndAudio, ADragOnAButtonReachesTheEngineScrollViewAndTheServicesOneAroundIt) {
  // A page that turns sideways around a list that scrolls down: both hear the swipe once.
  Platform::GameObject& page = Platform::GameObject::Create("Page");
  // The outer view is the engine's ScrollRect and the inner one a ScrollRectFaster, so the
  // listener has to find both types among its parents and can't stop at the nearest.
  auto& pages = page.AddComponent<CountingScroll<Platform::UI::ScrollRect>>();
  Platform::GameObject& list = Platform::GameObject::Create("List", page.transform());
  auto& rows = list.AddComponent<CountingScroll<ScrollRectFaster>>();
  Platform::GameObject& row = Platform::GameObject::Create("Row", list.transform());
  row.AddComponent<Platform::UI::Button>();
  auto& feedback = row.AddComponent<ButtonFeedbackListener>();
  Tick();
  Platform::UI::PointerEventData data(nullptr);
  feedback.OnBeginDrag(data);
  feedback.OnDrag(data);
  feedback.OnEndDrag(data);
  // Exactly 1 for each: a 0 would mean that a view was passed over, a 2 that the same drag reached
  // it by two ways.
  for (const auto* counts : {&pages.begins, &pages.drags, &pages.ends, &rows.begins, &rows.drags, &rows.ends})
    EXPECT_EQ(*counts, 1);
}
