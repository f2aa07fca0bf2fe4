// The interface as the pictures show it, read off a main road: texts drawn as parsed, the
// pieces that slide in resting against their edge, and the texts and buttons of one screen
// side by side instead of over each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "road/MainRoad.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/ui/animations/GameLaunchFade.hpp"
#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/hub/MainMenuScreen.hpp"
#include "game/ui/layout/ChangePlayerIcon.hpp"
#include "game/ui/loading/LoadingScreen.hpp"
#include "game/ui/framework/UIElementLerp.hpp"
#include "game/ui/hud/PlayScreen.hpp"
#include "game/ui/lobby/LobbyLeaderboard.hpp"
#include "game/ui/lobby/PregameLobbyScreen.hpp"
#include "game/ui/markers/RacerMarkers.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/PlacementScreen.hpp"
#include "game/ui/results/SeasonPassToastUI.hpp"
#include "game/ui/spectate/SpectateScreen.hpp"
#include "game/ui/toasts/ToastUI.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace {

using Platform::UI::RectTransform;
using Platform::UI::Text;

// Drives a one-device road in each of two tests and inspects the live interface from the road's
// afterFrame callback. Rectangles are projected to screen boxes, and the layout checks compare
// those boxes for overlap, containment and distance from an edge or middle. Faults are gathered as
// strings in a set, so one that lasts for hundreds of frames is reported once, and they are
// asserted after the road has ended. Frame counters go with many of the checks, because a check
// whose screen never appeared would otherwise pass unnoticed.
struct Box {
  float xMin, yMin, xMax, yMax;
  // The comparisons are strict, so boxes that merely share an edge do not overlap: 0 to 100 and
  // 100 to 200 count as side by side.
  bool Overlaps(const Box& o) const { return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax; }
  // Half a point of slack on each side tolerates rounding in the projection: a box starting at
  // -0.4 is still inside a screen starting at 0, one starting at -0.6 is not.
  bool Inside(const Box& o) const { return xMin >= o.xMin - 0.5f && xMax <= o.xMax + 0.5f && yMin >= o.yMin - 0.5f && yMax <= o.yMax + 0.5f; }
  float Area() const { return (xMax - xMin) * (yMax - yMin); }
};

// Where the rectangle is on the screen, in screen points (y up).
Box OnScreen(const RectTransform& rect) {
  std::array<Platform::Vector3, 4> corners;
  rect.GetWorldCorners(corners);
  // The camera stays null when there is no canvas above the rectangle or the canvas names none,
  // and the projection is then called with that null.
  const auto* canvas = rect.gameObject().GetComponentInParent<Platform::UI::Canvas>();
  const Platform::Camera* camera = canvas ? canvas->worldCamera() : nullptr;
  // The box starts inside out, so the first corner replaces all four sides. Taking the smallest
  // and largest of the corners also gives an upright box for a rectangle that is turned or
  // mirrored.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& corner : corners) {
    const Platform::Vector2 p = Platform::UI::RectTransformUtility::WorldToScreenPoint(camera, corner);
    box = {std::min(box.xMin, p.x), std::min(box.yMin, p.y), std::max(box.xMax, p.x), std::max(box.yMax, p.y)};
  }
  return box;
}

Box OnScreen(const Platform::Component& part) { return OnScreen(RectTransform::Of(part.gameObject())); }

// Accepts null, so callers can pass a reference that may be unset. Colour and position are not
// considered: a fully transparent text, or one outside the screen, still counts as shown.
bool Shown(const Text* text) { return text && text->gameObject().activeInHierarchy() && !text->text().empty(); }

// Where a one-line text's characters are across the screen: its preferred width placed in its
// rectangle as its alignment puts it.
Box DrawnAcross(const Text& text) {
  Box box = OnScreen(text);
  // Screen points per unit of the rectangle: one 400 units wide that covers 200 points gives 0.5,
  // so a preferred width of 300 units is drawn 150 points wide. The floor of 1 avoids dividing by
  // a zero width.
  const float scale = (box.xMax - box.xMin) / std::max(RectTransform::Of(text.gameObject()).rect().width, 1.0f);
  // A text that wants more than its rectangle is taken to fill it, so the result never reaches
  // past the rectangle's sides.
  const float width = std::min(text.preferredWidth() * scale, box.xMax - box.xMin);
  const int alignment = static_cast<int>(text.alignment());
  // Values 0 to 8 run row by row through left, middle and right, so the remainder by 3 is the
  // column: 7 gives 1, the middle. Larger values are treated as left-aligned.
  const int column = alignment <= 8 ? alignment % 3 : 0;
  const float left = column == 0 ? box.xMin : column == 1 ? (box.xMin + box.xMax - width) * 0.5f : box.xMax - width;
  // Just the two sides are narrowed to the characters; the bottom and top stay those of the whole
  // rectangle.
  box.xMin = left;
  box.xMax = left + width;
  return box;
}

// Shown and at rest: not sliding in or out.
bool Settled(const std::vector<Platform::Ref<SKV::UI::UIElementLerp>>& pieces) {
  // Unset entries are skipped and an empty list counts as settled, so a screen without sliding
  // pieces has its resting position checked at once.
  return std::all_of(pieces.begin(), pieces.end(), [](const auto& piece) {
    return !piece || (piece->IsShown() && !piece->IsMoving());
  });
}

template <typename T>
T* Visible() {
  // Asks the first object found and no other, and gives null both when there is none and when it
  // is not visible, so callers need a single test.
  T* screen = Platform::Object::FindFirstObjectOfType<T>();
  return screen && screen->IsVisible() ? screen : nullptr;
}

// What the road showed, gathered frame by frame.
struct Seen {
  std::set<std::string> unparsed;  // texts whose tags were shown as typed
  int lobbyFrames = 0, raceFrames = 0, spectateFrames = 0, toastFrames = 0, inboxFrames = 0, bannerFrames = 0, passToastFrames = 0;
  std::set<std::string> faults;
};

// Runs after a frame and asserts nothing itself. Each block first makes sure its screen and parts
// are there, since screens come and go along the road. Where a block has a counter, it is raised
// before the checks, so that the test can tell the checks were reached.
void Look(Seen& seen) {
  // A tag that was understood is gone from the parsed text, so a '<' left there means the player
  // sees the markup itself. Texts using <noparse> are exempt because they show such characters on
  // purpose.
  for (const Text* text : Platform::Object::FindObjectsOfType<Text>())
    if (Shown(text) && text->GetParsedText().find('<') != std::string::npos &&
        text->text().find("<noparse>") == std::string::npos)
      seen.unparsed.insert(text->text());

  if (const auto* lobby = Visible<SKV::UI::PregameLobbyScreen>();
      lobby && Shown(lobby->trackNameUI.Get()) && Shown(lobby->lapCountText.Get())) {
    ++seen.lobbyFrames;
    const Box screen = OnScreen(*lobby);
    // These are the whole rectangles, not the drawn characters, so the overlap checks below are
    // stricter than what the eye would notice.
    const Box track = OnScreen(*lobby->trackNameUI.Get()), laps = OnScreen(*lobby->lapCountText.Get());
    if (track.Overlaps(laps)) seen.faults.insert("the lobby's track and laps are drawn over each other");
    if (!lobby->trackNameUI->GetParsedText().starts_with("TRACK: ") || !lobby->lapCountText->GetParsedText().starts_with("LAPS: "))
      seen.faults.insert("the lobby shows \"" + lobby->trackNameUI->GetParsedText() + "\" and \"" +
                         lobby->lapCountText->GetParsedText() + "\"");
    // The timer or its text may be unset; the pointer is then null and Shown turns the check off.
    if (const Text* seconds = lobby->WaitCountdownTimer ? lobby->WaitCountdownTimer->text.Get() : nullptr;
        Shown(seconds) && (OnScreen(*seconds).Overlaps(track) || OnScreen(*seconds).Overlaps(laps)))
      seen.faults.insert("the lobby's seconds are drawn over its track or laps");
    // Judged once the pieces have stopped, as a header still sliding in is rightly away from the
    // edge. With the screen's top at 1080, a track top from 1079 to 1080.5 passes: one point below
    // from this line, half a point above from Inside.
    if (Settled(lobby->_uiElementLerps) && (track.yMax < screen.yMax - 1.0f || !track.Inside(screen)))
      seen.faults.insert("the lobby's header does not rest against the top of the screen");
    // A row at rest is wholly on the screen, shown, or wholly off it, hidden.
    const Platform::UI::Image* minimap = lobby->minimap.Get();
    for (const auto& row : lobby->lobbyLeaderboards) {
      const RectTransform* slide = row ? row->parentRect.Get() : nullptr;
      if (!slide) continue;
      const Box at = OnScreen(*slide);
      // The exact comparisons with HiddenX and ShownX pick out rows at rest. A row on its way
      // between the two matches neither and is left alone, since it has to cross the screen's
      // edge.
      const float x = slide->anchoredPosition().x;
      if (x == SKV::LobbyLeaderboard::HiddenX && at.Overlaps(screen)) seen.faults.insert("a hidden lobby row hangs over the screen's edge");
      if (x == SKV::LobbyLeaderboard::ShownX && !at.Inside(screen)) seen.faults.insert("a shown lobby row runs off the screen");
      if (x == SKV::LobbyLeaderboard::ShownX && minimap && minimap->gameObject().activeInHierarchy() && at.Overlaps(OnScreen(*minimap)))
        seen.faults.insert("the lobby's minimap lies under its rows");
    }
  }

  // The placement reads its place and time in the middle of the screen.
  if (const auto* placement = Visible<SKV::UI::PlacementScreen>()) {
    const Box screen = OnScreen(*placement);
    for (const Text* text : {placement->placementText.Get(), placement->timeText.Get()})
      if (Shown(text)) {
        const Box drawn = DrawnAcross(*text);
        // Each sum is twice a middle, hence the halving. On a screen from 0 to 1920, a text drawn
        // from 900 to 1100 is (2000 - 1920) / 2 = 40 points off, within the 5% allowance of 96.
        if (std::fabs((drawn.xMin + drawn.xMax) - (screen.xMin + screen.xMax)) * 0.5f > 0.05f * (screen.xMax - screen.xMin))
          seen.faults.insert("the placement's \"" + text->GetParsedText() + "\" is not in the middle of the screen");
      }
  }

  // The edge markers point at racers during the race: over the lobby, the placement or the
  // results they would mark nothing.
  const bool screenOpen = Visible<SKV::UI::PregameLobbyScreen>() || Visible<SKV::UI::PlacementScreen>() ||
                          Visible<SKV::UI::LevelCompleteScreen>();
  // Finding the markers is no fault in itself. What counts is whether their canvas is active and
  // enabled while one of the three screens is open, so hiding the canvas is enough.
  for (const auto* markers : Platform::Object::FindObjectsOfType<SKV::UI::RacerMarkerCanvas>()) {
    const Platform::GameObject* object = markers->canvas.Get();
    const auto* canvas = object ? object->GetComponent<Platform::UI::Canvas>() : nullptr;
    if (screenOpen && canvas && canvas->isActiveAndEnabled())
      seen.faults.insert("placement markers are drawn over the lobby, placement or results");
  }

  if (const auto* hud = Visible<SKV::UI::PlayScreen>(); hud && Shown(hud->_txtPlace.Get()) && Shown(hud->_txtPlaceSuffix.Get())) {
    ++seen.raceFrames;
    const Box screen = OnScreen(*hud);
    const Box number = OnScreen(*hud->_txtPlace.Get()), suffix = OnScreen(*hud->_txtPlaceSuffix.Get());
    if (number.Overlaps(suffix)) seen.faults.insert("the place's number and ending are drawn over each other");
    // The place pops as it changes: its middle is what stays in the bar.
    const float middle = (number.yMin + number.yMax) * 0.5f;
    // With the screen's top at 1080, the number's middle must lie between 920 and 1080. Sideways,
    // the number is held to the left edge and the ending to the right one, which relies on the
    // ending standing to the right of the number.
    if (Settled(hud->_lerpedElements) && (middle < screen.yMax - 160.0f || middle > screen.yMax ||
                                          number.xMin < screen.xMin || suffix.xMax > screen.xMax))
      seen.faults.insert("the HUD's place is not in the top bar at the top of the screen");
    if (Shown(hud->_txtLapCount.Get()) && OnScreen(*hud->_txtLapCount.Get()).Overlaps(number))
      seen.faults.insert("the HUD's laps are drawn over its place");
    // The lap banner rests in the middle, then slides wholly out of sight.
    const SKV::UI::FinishAnimation* banner = hud->_finishAnimation.Get();
    // Shown ignores colour, so the alpha is tested here as well; a banner faded out completely is
    // neither counted nor checked.
    if (const Text* lap = banner ? banner->text.Get() : nullptr; Shown(lap) && lap->color().a > 0.0f) {
      ++seen.bannerFrames;
      const Box drawn = DrawnAcross(*lap);
      // The text's own x tells the phase: 0 is the rest in the middle, and the first bar's end
      // offset is the end of the slide. Both are compared exactly, so frames in between are not
      // judged.
      const float x = RectTransform::Of(lap->gameObject()).anchoredPosition().x;
      if (x == 0.0f && !drawn.Inside(screen)) seen.faults.insert("the HUD's lap banner runs off the screen");
      if (!banner->bars.empty() && x == banner->bars.front().m_endOffset.x && drawn.Overlaps(screen))
        seen.faults.insert("the HUD's lap banner stays at the screen's edge once it has slid out");
    }
  }

  if (const auto* spectate = Visible<SKV::UI::SpectateScreen>(); spectate && spectate->_switchPlayerButton) {
    ++seen.spectateFrames;
    const Box screen = OnScreen(*spectate);
    const Box next = OnScreen(*spectate->_switchPlayerButton.Get());
    // A quarter of the screen is the limit: on 1920 by 1080 that is the area of a 960 by 540
    // button.
    if (next.Area() > screen.Area() * 0.25f) seen.faults.insert("the spectate screen's Next button covers the screen");
    for (const Text* text : {spectate->_txtName.Get(), spectate->_txtLaps.Get(), spectate->_txtDescription.Get()})
      if (Shown(text) && OnScreen(*text).Overlaps(next))
        seen.faults.insert("the spectate screen's Next button is drawn over \"" + text->text() + "\"");
    const Text* name = spectate->_txtName.Get();
    const Text* laps = spectate->_txtLaps.Get();
    if (Shown(name) && Shown(laps) && OnScreen(*name).Overlaps(OnScreen(*laps)))
      seen.faults.insert("the spectate screen's name and laps are drawn over each other");
  }

  // The inbox showing a post: the list, the featured panel and the post view side by side on
  // the screen, the post's texts and buttons across the view.
  if (const auto* inbox = Platform::Object::FindFirstObjectOfType<Quillarc::UI::Inbox::InboxPopupScreen>();
      inbox && inbox->gameObject().activeInHierarchy() && inbox->ContentShown() && inbox->_messageScrollView) {
    ++seen.inboxFrames;
    const Box screen = OnScreen(RectTransform::Of(inbox->gameObject()));
    const Box view = OnScreen(*inbox->_messageScrollView.Get());
    if (!view.Inside(screen)) seen.faults.insert("the inbox's post view runs off the screen");
    // Gathers all that must stand clear of the post view and of one another: the cards, and the
    // featured panel when it is active.
    std::vector<Box> beside;
    for (const Quillarc::InboxMessageCard* card : inbox->Cards()) beside.push_back(OnScreen(*card));
    if (Platform::GameObject* featured = inbox->_landscapeFeatured.Get(); featured && featured->activeInHierarchy())
      beside.push_back(OnScreen(RectTransform::Of(*featured)));
    for (std::size_t i = 0; i < beside.size(); ++i) {
      if (!beside[i].Inside(screen)) seen.faults.insert("an inbox card or the featured panel runs off the screen");
      if (beside[i].Overlaps(view)) seen.faults.insert("an inbox card or the featured panel is under the post view");
      // Starting at i + 1 compares each pair once and keeps a box from being compared with itself,
      // which would always overlap.
      for (std::size_t j = i + 1; j < beside.size(); ++j)
        if (beside[i].Overlaps(beside[j])) seen.faults.insert("inbox cards or the featured panel are drawn over each other");
    }
    // Either column may be unset; the loop condition tests it before asking for its children.
    for (const Platform::Transform* column : {inbox->_bodyContainer.Get(), inbox->_buttonAnchor.Get()})
      for (int i = 0; column && i < column->childCount(); ++i) {
        const Box block = OnScreen(RectTransform::Of(column->GetChild(i).gameObject()));
        // Only the sides are held to the view. The post sits in a scroll view, so blocks above or
        // below the visible part are normal.
        if (block.xMin < view.xMin - 0.5f || block.xMax > view.xMax + 0.5f)
          seen.faults.insert("a block of the inbox post runs out of the post view");
      }
  }

  // The season pass toast out of sight until an earn slides it in, then at rest against the
  // top of the screen.
  if (const auto* pass = Platform::Object::FindFirstObjectOfType<SKV::UI::SeasonPassToastUI>();
      pass && pass->gameObject().activeInHierarchy() && pass->_container) {
    ++seen.passToastFrames;
    const Box screen = OnScreen(*pass);
    const Box banner = OnScreen(*pass->_container.Get());
    if (!pass->IsPlaying() && banner.Overlaps(screen)) seen.faults.insert("the season pass toast shows an empty banner while it plays nothing");
    // Resting against the top allows a gap of a fifth of the screen's height: with the top at 1080
    // and the bottom at 0, the banner's upper edge must be at 864 or higher.
    if (pass->IsShownAtRest() && (!banner.Inside(screen) || banner.yMax < screen.yMax - 0.2f * (screen.yMax - screen.yMin)))
      seen.faults.insert("the season pass toast does not rest against the top of the screen");
    // Its level and the next level read in the middle of their badges.
    for (const Text* number : {pass->_levelText.Get(), pass->_levelBadgeText.Get()})
      if (pass->IsShownAtRest() && Shown(number)) {
        // The badge is measured by the number's own rectangle, not by a separate picture. One 60
        // points wide lets the digits sit up to 6 points off its middle.
        const Box badge = OnScreen(*number), drawn = DrawnAcross(*number);
        if (std::fabs((drawn.xMin + drawn.xMax) - (badge.xMin + badge.xMax)) * 0.5f > 0.1f * (badge.xMax - badge.xMin))
          seen.faults.insert("the season pass toast's \"" + number->text() + "\" is not in the middle of its badge");
      }
  }

  // A toast that is not showing is off the screen, not an empty box over the race.
  if (const auto* toast = Platform::Object::FindFirstObjectOfType<SKV::UI::ToastUI>();
      toast && !toast->IsVisible() && toast->_toastRect) {
    ++seen.toastFrames;
    const Box screen = OnScreen(*toast);
    if (OnScreen(*toast->_toastRect.Get()).Overlaps(screen)) seen.faults.insert("a hidden toast is on the screen");
  }
}

TEST(InterfaceLayout, TheRoadsScreensShowTheirTextsAsParsedAndSideBySide) {
  Seen seen;
  Aerorig::MainRoadOptions options;
  options.devices = 1;
  options.races = 1;
  options.laps = 1;
  options.afterFrame = [&] {
    Look(seen);
    return true;
  };
  const Aerorig::MainRoadResult result = Aerorig::RunMainRoad(options, nullptr);
  // Checked first, because a road that broke off early would also leave counters at zero, and its
  // own failure text explains more than those would.
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  EXPECT_GT(seen.lobbyFrames, 0);
  EXPECT_GT(seen.raceFrames, 0);
  EXPECT_GT(seen.spectateFrames, 0);
  EXPECT_GT(seen.toastFrames, 0);
  EXPECT_GT(seen.inboxFrames, 0);
  EXPECT_GT(seen.bannerFrames, 0);
  EXPECT_GT(seen.passToastFrames, 0);
  // Comparing with an empty set, rather than testing for emptiness, makes a failure print the
  // offending texts.
  EXPECT_EQ(seen.unparsed, std::set<std::string>{});
  EXPECT_EQ(seen.faults, std::set<std::string>{});
}

// A phone with a notch on its left: the launch cover clears and stops holding touches, the
// hub's halves stand clear of the notch and its profile button shows the player's avatar, and
// the matchmaking screen shows one of its loading pictures.
TEST(InterfaceLayout, TheRoadsHubFitsTheNotchAfterTheLaunchCoverClears) {
  static constexpr const char* kPickedAvatar = "avatar_robot";
  // The starting values fail the final checks by themselves: a cover that is never found leaves
  // both opacities at -1 and coverHoldsTouchesLast true.
  struct {
    bool notched = false;
    float coverFirst = -1.0f, coverLast = -1.0f;
    bool coverHeldTouchesAtFirst = false, coverHoldsTouchesLast = true;
    int hubFrames = 0, loadingFrames = 0, profileFrames = 0, avatarLag = 0, pickedAvatarFrames = 0;
    bool avatarAsked = false;
    std::set<std::string> faults, pictures;
  } seen;
  Aerorig::MainRoadOptions options;
  options.devices = 1;
  options.races = 1;
  options.laps = 1;
  options.afterFrame = [&] {
    if (!seen.notched) {
      // Leaves a strip of 80 points free on the left and reaches the right edge at 80 + 1840 =
      // 1920. It is set ahead of the hub check in the same callback, so no hub frame is judged
      // without the notch.
      Platform::Screen::SetSafeArea({80.0f, 0.0f, 1840.0f, 1080.0f});
      seen.notched = true;
    }
    if (const auto* cover = Platform::Object::FindFirstObjectOfType<SKV::GameLaunchFade>()) {
      const auto* image = cover->gameObject().GetComponent<Platform::UI::Image>();
      // A negative opacity means no cover has been seen yet, so this branch runs on its first
      // frame. The values after it are overwritten each time and keep the last state once the
      // cover is gone.
      if (seen.coverFirst < 0.0f) {
        seen.coverFirst = cover->Opacity();
        seen.coverHeldTouchesAtFirst = image && image->raycastTarget();
      }
      seen.coverLast = cover->Opacity();
      seen.coverHoldsTouchesLast = image && image->raycastTarget();
    }
    if (const auto* hub = Visible<SKV::UI::MainMenuScreen>(); hub && hub->_rectLft && hub->_rectRht) {
      ++seen.hubFrames;
      // The left anchor is expected at 40/1920, about 0.0208, which is half of the 80-point strip,
      // while the right anchor stays at the screen's edge.
      for (const RectTransform* side : {hub->_rectLft.Get(), hub->_rectRht.Get()})
        if (std::abs(side->anchorMin().x - 40.0f / 1920.0f) > 1e-6f || side->anchorMax().x != 1.0f)
          seen.faults.insert("a half of the hub does not stand clear of the notch");
      // Once in the hub the player picks an avatar through the services.
      if (!seen.avatarAsked) {
        if (auto profileSystem = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem>()) {
          Quillarc::Framework::Services::UserProfile::UpdateUserProfileArgs args;
          args.SetAvatarIdValue(kPickedAvatar);
          // Takes the call's own answer, so a missing system or a refused update is tried again on
          // the next hub frame.
          seen.avatarAsked = profileSystem->UpdateProfile(std::move(args), {});
        }
      }
      // The profile button shows the avatar the player's profile names, as the services draw it.
      const auto* icon = hub->_btnProfile ? hub->_btnProfile->gameObject().GetComponentInChildren<SKV::ChangePlayerIcon>() : nullptr;
      const auto* profiles = SKV::GameManager::Get<SKV::Managers::ProfileManager>();
      const Quillarc::Framework::Services::UserProfile::UserPublicProfile* profile = nullptr;
      if (!icon) {
        seen.faults.insert("the profile button has no avatar");
      } else if (profiles && profiles->TryGetProfile(profile) && hub->_btnProfile->gameObject().activeInHierarchy()) {
        ++seen.profileFrames;
        const auto* image = icon->gameObject().GetComponent<Platform::UI::Image>();
        const auto* sdk = Quillarc::QuillarcSdk::Instance();
        // It looks once a frame: the frame a hub opens or the avatar changes may lag.
        const bool same = icon->AvatarId() == profiles->AvatarId() && image &&
                          image->sprite() == (sdk ? sdk->GetAvatarSprite(profiles->AvatarId()) : nullptr);
        // Counts mismatched frames in a row. One is forgiven and the second is a fault: mismatch,
        // match, mismatch gives 1, 0, 1 and passes.
        seen.avatarLag = same ? 0 : seen.avatarLag + 1;
        if (seen.avatarLag > 1) seen.faults.insert("the profile button shows another avatar than the profile's");
        // A picture drawn, not a sprite known by name alone, which pictures show as an empty box.
        const Platform::Sprite* shown = image ? image->sprite().get() : nullptr;
        const Platform::Texture2D* pixels = shown ? shown->texture().get() : nullptr;
        // Asked only when the avatar matches, so a frame that merely lags is not also reported as
        // lacking a picture.
        if (same && (!pixels || pixels->DrawingPixels().empty())) seen.faults.insert("the profile button's avatar has no picture");
        const auto* label = hub->_btnProfile->gameObject().GetComponentInChildren<Text>();
        if (image && Shown(label) && DrawnAcross(*label).Overlaps(OnScreen(*image)))
          seen.faults.insert("the profile button's label runs under its avatar");
        if (icon->AvatarId() == kPickedAvatar) ++seen.pickedAvatarFrames;
      }
    }
    if (const auto* loading = Visible<SKV::UI::LoadingScreen>(); loading && loading->m_backgroundImage) {
      ++seen.loadingFrames;
      // A set keeps each name once, so its final size tells how many different pictures were shown
      // over all the loading frames.
      if (const auto& picture = loading->m_backgroundImage->sprite()) seen.pictures.insert(picture->name());
    }
    return true;
  };
  const Aerorig::MainRoadResult result = Aerorig::RunMainRoad(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  EXPECT_GT(seen.coverFirst, 0.9f) << "the launch is covered";
  EXPECT_TRUE(seen.coverHeldTouchesAtFirst);
  EXPECT_EQ(seen.coverLast, 0.0f);
  EXPECT_FALSE(seen.coverHoldsTouchesLast);
  EXPECT_GT(seen.hubFrames, 0);
  EXPECT_EQ(seen.faults, std::set<std::string>{});
  EXPECT_GT(seen.profileFrames, 0);
  EXPECT_TRUE(seen.avatarAsked);
  EXPECT_GT(seen.pickedAvatarFrames, 0) << "the button follows the avatar the player picked";
  EXPECT_GT(seen.loadingFrames, 0);
  // Stops the test here when no picture was recorded, as the next line reads the first element.
  ASSERT_EQ(seen.pictures.size(), 1u);
  EXPECT_TRUE(seen.pictures.begin()->starts_with("LoadingScreen_")) << *seen.pictures.begin();
}

}  // namespace
