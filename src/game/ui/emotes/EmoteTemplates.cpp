/*
 * Builds the emote element's object tree in code and registers it as the "EmoteUI" template. The
 * builder adds the EmoteUI component first, because the feed, wheel and joystick builders each
 * store references to what they make in it. The wheel has to exist before the joystick, which
 * takes its reference from the element. Sprites and emotes are not set here: the slots stay at
 * None until the wheel is refreshed.
 */
#include "game/ui/emotes/EmoteTemplates.hpp"

#include <cmath>

#include "game/presentation/emotes/EmoteFeed.hpp"
#include "game/ui/emotes/EmoteJoystick.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/emotes/EmoteUI.hpp"
#include "game/ui/emotes/EmoteWheel.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;
using Platform::Vector2;

namespace {

constexpr int kWheelSlots = 6;
constexpr int kFeedEntries = 5;
constexpr float kWheelRadius = 170.0f;

void BuildFeed(GameObject& root, EmoteUI& element) {
  GameObject& feedObject = Child(root, "EmoteFeed", {400.0f, 600.0f});
  GameObject& column = Child(feedObject, "Column");
  auto& layout = column.AddComponent<Platform::UI::VerticalLayoutGroup>();
  auto& feed = feedObject.AddComponent<EmoteFeed>();
  feed.m_layoutGroup = &layout;
  for (int i = 0; i < kFeedEntries; ++i) {
    GameObject& view = Child(column, "Entry", {400.0f, 80.0f});
    auto& entry = view.AddComponent<EmoteFeedEntry>();
    entry.FadeCanvas = &view.AddComponent<Platform::UI::CanvasGroup>();
    // Transparent from the start, so an entry takes its place in the column without being seen
    // until something raises its alpha.
    entry.FadeCanvas->SetAlpha(0.0f);
    entry.m_emoteImage = &AddImage(Child(view, "Emote", {70.0f, 70.0f}, {-160.0f, 0.0f}), "Picture");
    entry.m_playerName = &AddText(Child(view, "Name", {300.0f, 70.0f}, {40.0f, 0.0f}), "Text");
    feed.m_uiEmoteEntries.emplace_back(&entry);
  }
  element.emoteFeed = &feed;
}

void BuildWheel(GameObject& root, EmoteUI& element) {
  GameObject& wheelObject = Child(root, "EmoteWheel", {500.0f, 500.0f});
  auto& wheel = wheelObject.AddComponent<EmoteWheel>();
  wheel.m_canvasGroup = &wheelObject.AddComponent<Platform::UI::CanvasGroup>();
  // Matches the resting state that CloseEmoteWheel fades back to. Besides being invisible, the
  // wheel must not block raycasts, or it would catch presses meant for what lies beneath it.
  wheel.m_canvasGroup->SetAlpha(0.0f);
  wheel.m_canvasGroup->SetInteractable(false);
  wheel.m_canvasGroup->SetBlocksRaycasts(false);
  // PointArrow converts the pointer into this rectangle's local space and compares it with the
  // arrow's local position. That works because the arrow is a direct child of the same object.
  wheel.m_emoteButtonRect = &Platform::UI::RectTransform::Of(wheelObject);
  GameObject& arrow = Child(wheelObject, "Arrow", {40.0f, 120.0f});
  arrow.AddComponent<Platform::UI::Image>();
  wheel.m_arrowRect = &Platform::UI::RectTransform::Of(arrow);
  wheel.m_arrowImage = &arrow.AddComponent<Platform::UI::CanvasGroup>();
  GameObject& exit = Child(wheelObject, "Exit", {100.0f, 100.0f});
  wheel.m_exitImage = &exit.AddComponent<Platform::UI::Image>();
  for (int i = 0; i < kWheelSlots; ++i) {
    // Slot 0 on top, then clockwise.
    const float radians = (90.0f - 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    // Slot 0 at 90 degrees lands at (0, 170), slot 1 at 30 degrees at about (147, 85) and slot 3
    // at -90 degrees at (0, -170).
    GameObject& slot = Child(wheelObject, "Slot", {140.0f, 140.0f},
                            Vector2(std::cos(radians), std::sin(radians)) * kWheelRadius);
    // The piece sits on the same object as the option's rectangle, since HighlightSlot finds it
    // with GetComponent on that object.
    auto& piece = slot.AddComponent<EmoteRadialPiece>();
    piece.RadialPiece = &slot.AddComponent<Platform::UI::Image>();
    GameObject& holder = Child(slot, "Holder", {110.0f, 110.0f});
    piece.EmoteHolder = &Platform::UI::RectTransform::Of(holder);
    EmoteOption option;
    option.rect = &Platform::UI::RectTransform::Of(slot);
    option.emoteHolderImage = &holder.AddComponent<Platform::UI::Image>();
    // The wheel sets the sprite through option.image. As a child of the holder, the picture grows
    // with it when the piece is highlighted.
    option.image = piece.EmoteImg = &AddImage(holder, "Picture");
    // The order of the options matters: RefreshEmoteWheel puts chosen emote i into option i.
    wheel.m_emoteOptions.push_back(option);
  }
  element.emoteWheel = &wheel;
}

void BuildJoystick(GameObject& root, EmoteUI& element) {
  // Beside the speedometer, clear of the gauges and the boost button.
  GameObject& holder = Child(root, "EmoteJoystickHolder", {220.0f, 220.0f}, {400.0f, -400.0f});
  GameObject& stickObject = Child(holder, "EmoteJoystick", {150.0f, 150.0f});
  stickObject.AddComponent<Platform::UI::Image>().SetColor({0.25f, 0.85f, 1.0f, 0.6f});
  auto& stick = stickObject.AddComponent<EmoteJoystick>();
  stick.m_parent = &Platform::UI::RectTransform::Of(holder);
  // Read after the holder has been placed, because HandleJoystickRelease writes this local
  // position back when a press ends.
  stick.m_initialPosition = holder.transform().localPosition();
  // Null if BuildWheel has not run yet; the stick would then move without opening anything.
  stick.m_emoteWheel = element.emoteWheel;
  element.emoteJoystickHolder = &holder;
  element.emoteJoystick = &stickObject;
  element.joystick = &stick;
  // Shown by the race and spectating.
  holder.SetActive(false);
}

}  // namespace

void RegisterEmoteTemplates() {
  UITemplates::Register(Platform::Template("EmoteUI", [](GameObject& root) {
    Fill(root);
    auto& element = root.AddComponent<EmoteUI>();
    BuildFeed(root, element);
    BuildWheel(root, element);
    BuildJoystick(root, element);
  }));
}

}  // namespace SKV::UI
