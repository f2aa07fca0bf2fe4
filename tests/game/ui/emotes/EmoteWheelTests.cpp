// The race's emote joystick and wheel: pressing opens the wheel, the finger's direction picks
// a slot, releasing far enough out sends its emote; and the emote element around them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/presentation/emotes/EmoteFeed.hpp"
#include "game/ui/emotes/EmoteJoystick.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/emotes/EmoteUI.hpp"
#include "game/ui/emotes/EmoteWheel.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace UITests {
namespace {

using Emote = SKV::EmoteItem::EMOTE;
using SKV::UI::EmoteWheel;
using State = SKV::UI::EmoteWheel::EmoteWheelState;
using Platform::Vector2;
using Platform::Vector3;

// Tied to the 60 degree step in SlotDirection and to the length of the fixture's chosen list,
// which the tests index up to this count. Change the three together.
constexpr int kSlots = 6;
// Half of 1920 by 1080. Drag places the mouse relative to this point, so it has to coincide with
// the wheel's centre on the screen.
const Vector2 kCentre{960.0f, 540.0f};

// The player's chosen emotes, with a picture each; a null entry is an empty slot.
class ChosenEmoteManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IEmoteManager {
 public:
  // Does nothing: the tests read what is sent from the wheel's OnUseEmote event instead.
  void DisplayEmote(Emote, const std::string&, SKV::NetworkedShip*) override {}
  // The list is copied but its definitions are shared, so a slot's sprite can be compared by
  // pointer with the one held here.
  std::vector<std::shared_ptr<const SKV::Managers::EmoteDefinition>> ChosenEmotes() const override { return chosen; }
  // Keeps a plain pointer without owning it, so a listener has to take itself off before it dies.
  void AddEmoteListener(SKV::Managers::IEmoteManagerListener* listener) override { listeners.push_back(listener); }
  void RemoveEmoteListener(SKV::Managers::IEmoteManagerListener* listener) override {
    std::erase(listeners, listener);
  }
  // Replaces the list without telling the listeners. A test that changes the choice afterwards
  // calls OnChangeEmoteWheel itself.
  void Choose(std::vector<Emote> emotes) {
    chosen.clear();
    for (Emote emote : emotes) {
      // An empty slot keeps its place as a null entry. Dropping it would shift the rest: with None
      // at index 4, RobotLike would move from slot 5 to slot 4.
      if (emote == Emote::None) {
        chosen.push_back(nullptr);
        continue;
      }
      auto definition = std::make_shared<SKV::Managers::EmoteDefinition>();
      definition->type = emote;
      definition->render = std::make_shared<Platform::Sprite>();
      chosen.push_back(definition);
    }
  }
  std::vector<std::shared_ptr<const SKV::Managers::EmoteDefinition>> chosen;
  std::vector<SKV::Managers::IEmoteManagerListener*> listeners;
};

// Puts both anchors on the parent's middle, so that the size delta is the full size and `at` is an
// offset from that middle. With stretched anchors the same numbers would be added to the parent's
// size.
Platform::UI::RectTransform& Rect(Platform::GameObject& object, Vector2 size, Vector2 at = {}) {
  auto& rect = Platform::UI::RectTransform::Of(object);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

// Slot i sits 150 from the wheel's centre at 90 - 60 i degrees: slot 0 on top, then clockwise.
Vector2 SlotDirection(int i) {
  // The result has length 1 and callers scale it. Slot 1 is at 30 degrees, about (0.87, 0.5), and
  // slot 3 at -90 degrees, (0, -1).
  const float radians = (90.0f - 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
  return {std::cos(radians), std::sin(radians)};
}

// Builds a wheel, a joystick and the emote element by hand, on top of a stand-alone emote manager
// whose choice the tests control. A test acts as the finger through Press, Drag and Release, then
// reads the wheel's state and the emotes collected in `used`.
class EmoteWheelTest : public InterfaceTest {
 protected:
  EmoteWheelTest() {
    // Has to come before Boot, which creates the manager through this function. Ownership goes to
    // the caller and `emotes` just points at the object, so it is valid no longer than the manager
    // lives.
    SKV::Managers::GameSystemFactory::Register("EmoteManager", [this] {
      auto made = std::make_unique<ChosenEmoteManager>();
      emotes = made.get();
      return made;
    });
    // Slot 4 is empty.
    chosen = {Emote::PellowAngry, Emote::RobotGG, Emote::RobotWow, Emote::RobotChill, Emote::None, Emote::RobotLike};
    Boot();
    // Chosen before the scene is built, because BuildScene ends by loading the element and the
    // slots are filled from this list.
    emotes->Choose(chosen);
    BuildScene();
  }

  void BuildScene() {
    Platform::GameObject& canvas = Platform::GameObject::Create("Canvas");
    canvas.AddComponent<Platform::UI::Canvas>();
    Platform::GameObject& element = Platform::GameObject::Create("EmoteUI", canvas.transform());
    // Kept inactive while the references are filled in, so that no component starts with half of
    // them missing. It is switched on at the end, just before Load.
    element.SetActive(false);
    emoteUI = &element.AddComponent<SKV::UI::EmoteUI>();

    Platform::GameObject& wheelObject = Platform::GameObject::Create("Wheel", element.transform());
    // Wide enough for the slots: their centres are 150 out and they are 100 across, so they reach
    // 150 + 50 = 200, half of 400.
    Rect(wheelObject, {400.0f, 400.0f});
    wheel = &wheelObject.AddComponent<EmoteWheel>();
    wheel->m_canvasGroup = &wheelObject.AddComponent<Platform::UI::CanvasGroup>();
    // Starts transparent like a closed wheel, so the fade-in has something to change.
    wheel->m_canvasGroup->SetAlpha(0.0f);
    wheel->m_emoteButtonRect = &Platform::UI::RectTransform::Of(wheelObject);
    Platform::GameObject& arrow = Platform::GameObject::Create("Arrow", wheelObject.transform());
    wheel->m_arrowRect = &Rect(arrow, {20.0f, 60.0f});
    wheel->m_arrowImage = &arrow.AddComponent<Platform::UI::CanvasGroup>();
    Platform::GameObject& exit = Platform::GameObject::Create("Exit", wheelObject.transform());
    Rect(exit, {80.0f, 80.0f});
    wheel->m_exitImage = &exit.AddComponent<Platform::UI::Image>();
    wheel->m_highlightedExit = exitLit;
    wheel->m_nonHighlightedExit = exitDim;
    // The index ties everything together: option i, piece i and direction i have to be the same
    // slot, so the push order matters.
    for (int i = 0; i < kSlots; ++i) {
      Platform::GameObject& slot = Platform::GameObject::Create("Slot", wheelObject.transform());
      auto& rect = Rect(slot, {100.0f, 100.0f}, SlotDirection(i) * 150.0f);
      auto& piece = slot.AddComponent<SKV::UI::EmoteRadialPiece>();
      piece.RadialPiece = &slot.AddComponent<Platform::UI::Image>();
      piece.NonHighlightedRadialTexture = pieceDim;
      piece.HighlightedRadialTexture = pieceLit;
      // Inside the loop this name hides the fixture's `holder`, which is the joystick's holder and
      // is set after the loop.
      Platform::GameObject& holder = Platform::GameObject::Create("Holder", slot.transform());
      piece.EmoteHolder = &Rect(holder, {80.0f, 80.0f});
      // A child of the slot's holder, so it grows along when the highlight scales the holder up.
      Platform::GameObject& picture = Platform::GameObject::Create("Picture", holder.transform());
      Rect(picture, {60.0f, 60.0f});
      piece.EmoteImg = &picture.AddComponent<Platform::UI::Image>();
      SKV::UI::EmoteOption option;
      option.rect = &rect;
      // The piece and the option share one image: the piece handles the highlight, while the
      // option carries the emote.
      option.image = piece.EmoteImg;
      option.emoteHolderImage = &holder.AddComponent<Platform::UI::Image>();
      wheel->m_emoteOptions.push_back(option);
      pieces.push_back(&piece);
    }

    holder = &Platform::GameObject::Create("StickHolder", element.transform());
    // Well away from the wheel and from where the tests press, so a stick that moved to the finger
    // can be told from one at rest.
    Rect(*holder, {200.0f, 200.0f}, {-700.0f, -300.0f});
    Platform::GameObject& stickObject = Platform::GameObject::Create("Stick", holder->transform());
    Rect(stickObject, {120.0f, 120.0f});
    stick = &stickObject.AddComponent<SKV::UI::EmoteJoystick>();
    stick->m_parent = &Platform::UI::RectTransform::Of(*holder);
    stick->m_emoteWheel = wheel;
    // Read after the holder has been placed, because this is the position the stick goes back to
    // on release.
    stick->m_initialPosition = holder->transform().localPosition();
    emoteUI->emoteWheel = wheel;
    emoteUI->joystick = stick;
    emoteUI->emoteJoystickHolder = holder;
    emoteUI->emoteJoystick = &stickObject;

    element.SetActive(true);
    emoteUI->Load();
    // Collects the sent emotes in order, so a test can also see that nothing was sent or that
    // something was sent twice.
    sent = wheel->OnUseEmote.Add([this](Emote emote) { used.push_back(emote); });
    Tick();
  }

  // The handlers are called directly with this data, with no event system behind it; position is
  // the one field filled in.
  Platform::UI::PointerEventData At(Vector2 position) {
    Platform::UI::PointerEventData data(nullptr);
    data.position = position;
    return data;
  }
  void Press(Vector2 at) {
    auto data = At(at);
    stick->OnPointerDown(data);
    // Remembered because the drag is measured from where the finger went down, not from the
    // stick's resting place.
    pressedAt = at;
  }
  // The finger moves `deflection` of a full throw toward `direction`; the wheel's pointer
  // points the same way from the wheel's centre.
  void Drag(Vector2 direction, float deflection) {
    // A deflection of 1 lands exactly HandleRange away from the press, and 0.5 gives a squared
    // deflection of 0.25. The direction has to have length 1 for this to hold.
    auto data = At(pressedAt + direction * (deflection * stick->HandleRange));
    stick->OnDrag(data);
    // Measured from the wheel, not from the press, and 150 out whatever the deflection. So a short
    // drag still points at a slot, and the deflection alone tells leaving from selecting. Set
    // before the tick so that the wheel sees finger and pointer together.
    Platform::Mouse::SetPosition(kCentre + direction * 150.0f);
    Tick();
  }
  void Release() {
    // The finger lifts at the press position, not where the drag ended, so what gets sent has to
    // come from the last drag.
    auto data = At(pressedAt);
    stick->OnPointerUp(data);
    Tick();
  }

  std::shared_ptr<Platform::Sprite> exitLit = std::make_shared<Platform::Sprite>();
  std::shared_ptr<Platform::Sprite> exitDim = std::make_shared<Platform::Sprite>();
  std::shared_ptr<Platform::Sprite> pieceLit = std::make_shared<Platform::Sprite>();
  std::shared_ptr<Platform::Sprite> pieceDim = std::make_shared<Platform::Sprite>();
  std::vector<Emote> chosen;
  ChosenEmoteManager* emotes = nullptr;
  SKV::UI::EmoteUI* emoteUI = nullptr;
  EmoteWheel* wheel = nullptr;
  SKV::UI::EmoteJoystick* stick = nullptr;
  Platform::GameObject* holder = nullptr;
  std::vector<SKV::UI::EmoteRadialPiece*> pieces;
  std::vector<Emote> used;
  Platform::EventHandle sent;
  Vector2 pressedAt;
};

TEST_F(EmoteWheelTest, TheSlotTheFingerPointsAtIsSentOnReleaseFarEnoughOut) {
  struct Case {
    const char* name;
    Vector2 direction;
    float deflection;
    std::vector<Emote> sent;
  };
  // Slots 1 and 2 lie at 30 and -30 degrees. The mix is about (0.87, 0.4), or 25 degrees, so slot
  // 1 is 5 degrees away and slot 2 is 55. Its length is about 0.95, hence the normalizing.
  const Vector2 between = (SlotDirection(1) * 0.9f + SlotDirection(2) * 0.1f).normalized();
  // The last two rows fix the threshold as strict: 0.5 squared is 0.25 and sends nothing, 0.51
  // squared is 0.2601 and sends.
  const Case cases[] = {
      {"straight up: slot 0", SlotDirection(0), 1.0f, {Emote::PellowAngry}},
      {"down: slot 3", SlotDirection(3), 0.8f, {Emote::RobotChill}},
      {"nearer slot 1 than slot 2", between, 0.9f, {Emote::RobotGG}},
      {"at the empty slot: nothing", SlotDirection(4), 1.0f, {}},
      {"released at a squared deflection of exactly 0.25: nothing", SlotDirection(5), 0.5f, {}},
      {"just past it", SlotDirection(5), 0.51f, {Emote::RobotLike}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one wheel, so what the case before sent has to go first.
    used.clear();
    Press(kCentre);
    Drag(c.direction, c.deflection);
    Release();
    EXPECT_EQ(used, c.sent);
    EXPECT_EQ(wheel->state, State::Closed);
  }
}

TEST_F(EmoteWheelTest, TheWheelOpensHighlightsExitsAndClosesWithTheJoystick) {
  const Vector3 rest = holder->transform().localPosition();
  Press({300.0f, 300.0f});
  EXPECT_EQ(wheel->state, State::Open);
  EXPECT_TRUE(wheel->m_canvasGroup->interactable());
  EXPECT_NE(holder->transform().localPosition(), rest) << "the stick shows up under the finger";

  Drag(SlotDirection(2), 1.0f);
  EXPECT_EQ(wheel->state, State::Selecting);
  EXPECT_EQ(wheel->HighlightedPiece(), pieces[2]);
  EXPECT_EQ(pieces[2]->RadialPiece->sprite(), pieceLit);
  EXPECT_EQ(wheel->m_exitImage->sprite(), exitDim);
  // The highlight and the fade run over time. The state and sprites above are already right after
  // one tick, but scale and alpha need this wait.
  TickFor(0.6f);
  EXPECT_NEAR(pieces[2]->EmoteHolder->transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_GT(wheel->m_canvasGroup->alpha(), 0.99f);

  // Pointing at the next slot moves the highlight.
  Drag(SlotDirection(3), 1.0f);
  EXPECT_EQ(wheel->HighlightedPiece(), pieces[3]);
  EXPECT_EQ(pieces[2]->RadialPiece->sprite(), pieceDim);

  // Back to the centre: leaving, nothing highlighted.
  Drag(SlotDirection(3), 0.1f);
  // The pointer is still over slot 3; it is the squared deflection of 0.01 that makes the wheel
  // leave.
  EXPECT_EQ(wheel->state, State::Exitting);
  EXPECT_EQ(wheel->m_previousState, State::Selecting);
  EXPECT_EQ(wheel->HighlightedPiece(), nullptr);
  EXPECT_EQ(wheel->m_exitImage->sprite(), exitLit);
  TickFor(0.6f);
  EXPECT_NEAR(pieces[3]->EmoteHolder->transform().localScale().x, 1.0f, 1e-3f);

  Release();
  EXPECT_TRUE(used.empty());
  EXPECT_EQ(wheel->state, State::Closed);
  EXPECT_FALSE(wheel->m_canvasGroup->interactable());
  EXPECT_EQ(holder->transform().localPosition(), rest);
  EXPECT_TRUE(holder->activeSelf());
  // Closing stops interaction at once, while the picture fades out afterwards.
  TickFor(0.6f);
  EXPECT_LT(wheel->m_canvasGroup->alpha(), 0.01f);
}

TEST_F(EmoteWheelTest, TheArrowTurnsTowardTheFinger) {
  Press(kCentre);
  for (int i = 0; i < kSlots; ++i) {
    Drag(SlotDirection(i), 1.0f);
    // For slot 0 the finger is at (0, 1) and the arrow's up axis has to be (0, -1), so the arrow's
    // graphic is drawn pointing down its own axis.
    const Vector3 up = wheel->m_arrowRect->transform().up();
    EXPECT_NEAR(up.x, -SlotDirection(i).x, 1e-4f) << "slot " << i << ": its up axis points away from the finger";
    EXPECT_NEAR(up.y, -SlotDirection(i).y, 1e-4f) << "slot " << i;
  }
  Release();
}

TEST_F(EmoteWheelTest, LosingFocusClosesTheWheelAndPutsTheStickBack) {
  const Vector3 rest = holder->transform().localPosition();
  Press({300.0f, 300.0f});
  Drag(SlotDirection(0), 1.0f);
  // A full throw at slot 0 would send PellowAngry on release. Losing focus takes the same closing
  // path but must send nothing.
  stick->OnApplicationFocus(false);
  EXPECT_EQ(wheel->state, State::Closed);
  EXPECT_EQ(wheel->HighlightedPiece(), nullptr);
  EXPECT_EQ(holder->transform().localPosition(), rest);
  EXPECT_EQ(stick->SquaredDeflection(), 0.0f);
  EXPECT_TRUE(used.empty());
}

TEST_F(EmoteWheelTest, TheEnginesFocusChangesCloseAnOpenWheelEitherWay) {
  const Vector3 rest = holder->transform().localPosition();
  for (bool regained : {false, true}) {
    SCOPED_TRACE(regained ? "focus regained" : "focus lost");
    // The engine has to be out of focus before the press, so that setting it to true below is a
    // real change and happens with the wheel open.
    if (regained) engine->SetApplicationFocused(false);
    Press({300.0f, 300.0f});
    Drag(SlotDirection(1), 1.0f);
    ASSERT_EQ(wheel->state, State::Selecting);
    engine->SetApplicationFocused(regained);
    EXPECT_EQ(wheel->state, State::Closed);
    EXPECT_FALSE(wheel->m_canvasGroup->interactable());
    EXPECT_EQ(wheel->HighlightedPiece(), nullptr);
    EXPECT_EQ(holder->transform().localPosition(), rest);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(stick->SquaredDeflection(), 0.0f);
    // Lifting the finger afterwards sends nothing: the press was dropped.
    Release();
    EXPECT_TRUE(used.empty());
  }
}

TEST_F(EmoteWheelTest, TheSlotsShowTheChosenEmotesAndFollowAChange) {
  const auto& options = wheel->m_emoteOptions;
  EXPECT_EQ(wheel->EmoteRects().size(), static_cast<std::size_t>(kSlots));
  for (int i = 0; i < kSlots; ++i) {
    SCOPED_TRACE(i);
    // Slot 4 holds None, so its picture and its holder are both switched off; the other five show
    // theirs.
    EXPECT_EQ(options[i].emote, chosen[i]);
    EXPECT_EQ(options[i].image->gameObject().activeSelf(), chosen[i] != Emote::None);
    EXPECT_EQ(options[i].emoteHolderImage->gameObject().activeSelf(), chosen[i] != Emote::None);
  }
  EXPECT_EQ(options[0].image->sprite(), emotes->chosen[0]->render);

  ASSERT_EQ(emotes->listeners.size(), 1u) << "the element listens while loaded";
  // Empties slot 0 and fills slot 4, so the update is tested in both directions: hiding a slot
  // that was shown and showing one that was hidden.
  emotes->Choose({Emote::None, Emote::RobotGG, Emote::RobotWow, Emote::RobotChill, Emote::RobotSorry, Emote::RobotLike});
  emotes->listeners.front()->OnChangeEmoteWheel();
  EXPECT_EQ(options[0].emote, Emote::None);
  EXPECT_FALSE(options[0].image->gameObject().activeSelf());
  EXPECT_EQ(options[4].emote, Emote::RobotSorry);
  EXPECT_TRUE(options[4].image->gameObject().activeSelf());

  emoteUI->Free();
  EXPECT_TRUE(emotes->listeners.empty());
}

TEST_F(EmoteWheelTest, AnElementThatOutlivesTheRootLeavesNoListenerOnItsFreedManager) {
  ASSERT_EQ(emotes->listeners.size(), 1u);
  // The root and the element go in the same teardown, the root first.
  Platform::Object::Destroy(&root->gameObject());
  // Goes up to the canvas, so the whole hand-built tree is destroyed. After this the fixture's raw
  // pointers into it, and `emotes`, must not be used.
  Platform::Object::Destroy(&emoteUI->transform().root().gameObject());
  Tick();
  EXPECT_EQ(SKV::GameManager::Instance(), nullptr);
}

TEST_F(EmoteWheelTest, TheElementCoversItsParentShowsTheStickAndAnchorsTheFeed) {
  const auto& rect = Platform::UI::RectTransform::Of(emoteUI->gameObject());
  // Anchors on opposite corners with zero offsets make the element exactly as large as its parent,
  // whatever that size is.
  EXPECT_EQ(rect.anchorMin(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(rect.anchorMax(), Vector2(1.0f, 1.0f));
  EXPECT_EQ(rect.offsetMin(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(rect.offsetMax(), Vector2(0.0f, 0.0f));

  emoteUI->HideEmoteJoystick();
  EXPECT_FALSE(holder->activeSelf());
  // activeSelf is the object's own flag, so switching off just the holder would not satisfy this;
  // both have to be set.
  EXPECT_FALSE(stick->gameObject().activeSelf());
  emoteUI->DisplayEmoteJoystick();
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(stick->gameObject().activeSelf());

  Press(kCentre);
  emoteUI->HideEmoteJoystick();
  EXPECT_EQ(wheel->state, State::Closed) << "hiding the stick closes an open wheel";

  Platform::GameObject& feedObject = Platform::GameObject::Create("Feed", emoteUI->transform());
  Rect(feedObject, {300.0f, 200.0f});
  emoteUI->emoteFeed = &feedObject.AddComponent<SKV::EmoteFeed>();
  Platform::GameObject& anchorObject = Platform::GameObject::Create("Anchor", emoteUI->transform());
  auto& anchor = Rect(anchorObject, {10.0f, 10.0f}, {-500.0f, 100.0f});
  // The turn shows whether the corner offset is rotated too. The feed's (150, 100) becomes (-100,
  // 150), so its pivot has to end at (-500 + 100, 100 - 150) = (-400, -50). An unrotated offset
  // would give (-650, 0).
  anchorObject.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  emoteUI->SetEmoteFeedAnchorPosition(anchor);
  const Platform::Transform& feed = feedObject.transform();
  const Vector3 corner = feed.TransformPoint({150.0f, 100.0f, 0.0f});
  const Vector3 target = anchorObject.transform().position();
  EXPECT_NEAR(corner.x, target.x, 1e-3f);
  EXPECT_NEAR(corner.y, target.y, 1e-3f);
  EXPECT_NEAR(feed.eulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace UITests
