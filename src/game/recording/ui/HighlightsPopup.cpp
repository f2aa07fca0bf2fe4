/*
 * Builds the highlights popup in code and links its widgets to the recordings browser, which does
 * the actual work. BuildLists and BuildPlayer make two sibling branches under the browser object
 * and fill in the references that the browser's own methods use; kEntry is kept as a template for
 * the browser to instantiate once per saved highlight. After that the popup merely passes its Show
 * and Hide on to the browser's SetVisible.
 */
#include "game/recording/ui/HighlightsPopup.hpp"

#include "game/menus/ButtonAnimation.hpp"
#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "game/recording/ui/RaceRecordingSaveButton.hpp"
#include "game/recording/ui/RaceRecordingTimelineSlider.hpp"
#include "game/recording/ui/RaceRecordingEntry.hpp"
#include "game/recording/ui/RaceRecordingThumbnail.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"
#include "platform/engine/video/VideoPlayer.hpp"

namespace SKV::UI {

namespace {

using namespace TemplateParts;
using Platform::GameObject;

constexpr int kRecentGameTiles = 5;

// Serves both the recent-game tiles and the picture in a saved highlight's row. The widget
// references are filled in here, while the video is assigned later by the browser or the row.
RaceRecordingThumbnail& AddTile(GameObject& parent, const std::string& name, Platform::Vector2 at) {
  GameObject& object = Child(parent, name, {300.0f, 170.0f}, at);
  auto& tile = object.AddComponent<RaceRecordingThumbnail>();
  tile.m_thumbnailImage = &AddImage(object, "Thumbnail");
  tile.m_playIcon = &AddImage(object, "PlayIcon", {60.0f, 60.0f}, {});
  Platform::UI::Button& button = AddButton(object, "Button", {300.0f, 170.0f}, {});
  tile.m_button = &button.gameObject().AddComponent<ButtonAnimation>();
  tile.m_buttonImageObject = &button.gameObject();
  tile.m_coverObject = &Child(object, "Cover");
  tile.m_dateText = &AddText(object, "Date", {300.0f, 40.0f}, {0.0f, -65.0f});
  return tile;
}

// The lambda runs for each row instantiated, not here. Its preferred height repeats the 180 of the
// size because the list's layout controls the heights and reads them from the LayoutElement.
const Platform::Template kEntry("RaceRecordingEntry", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root).SetSizeDelta({1100.0f, 180.0f});
  root.AddComponent<Platform::UI::LayoutElement>().SetPreferredHeight(180.0f);
  auto& entry = root.AddComponent<RaceRecordingEntry>();
  entry.m_thumbnail = &AddTile(root, "Tile", {-380.0f, 0.0f});
  entry.m_name = &Child(root, "Name", {400.0f, 60.0f}, {100.0f, 0.0f}).AddComponent<Platform::UI::InputField>();
  entry.m_deleteButton = &AddButton(root, "Delete", {60.0f, 60.0f}, {350.0f, 0.0f}).gameObject().AddComponent<ButtonAnimation>();
  entry.m_shareButton = &AddButton(root, "Share", {60.0f, 60.0f}, {420.0f, 0.0f}).gameObject().AddComponent<ButtonAnimation>();
});

// The ButtonAnimation is what the browser hooks its callbacks to through onClick, so that is
// returned and not the Button.
ButtonAnimation& AddAnimatedButton(GameObject& parent, const std::string& name, Platform::Vector2 size, Platform::Vector2 at) {
  return AddButton(parent, name, size, at).gameObject().AddComponent<ButtonAnimation>();
}

// The panel of lists: recent games along the top, saved highlights in a scroll view below.
void BuildLists(GameObject& browserObject, RaceRecordingBrowser& browser) {
  GameObject& panel = Child(browserObject, "Panel", {1600.0f, 900.0f});
  browser._browserRectTransform = Platform::UI::RectTransform::Of(panel);
  auto& group = panel.AddComponent<Platform::UI::CanvasGroup>();
  browser._canvasGroup = &group;
  // Hidden until the popup shows it.
  group.SetAlpha(0.0f);
  // Scale starts at zero along with alpha, the same state SetVisible(false) ends in, so the first
  // opening animates from 0 to 1 like any later one.
  panel.transform().SetLocalScale(Platform::Vector3::zero);
  AddImage(panel, "Backing").SetColor({0.08f, 0.09f, 0.13f, 0.94f});
  browser._closeButton = &AddAnimatedButton(panel, "Close", {80.0f, 80.0f}, {740.0f, 400.0f});
  // A step of 320 with tiles 300 wide leaves 20 between neighbours: the five stand at x -640,
  // -320, 0, 320 and 640. The order matters, as the browser fills them from the first with the
  // newest game.
  for (int i = 0; i < kRecentGameTiles; ++i)
    browser._recentGameThumbnails.emplace_back(
        &AddTile(panel, "RecentGame" + std::to_string(i), {-640.0f + 320.0f * static_cast<float>(i), 220.0f}));
  browser._saveLimitText = &AddText(panel, "SaveLimit", {200.0f, 50.0f}, {660.0f, 60.0f});
  browser._recordingsDisabledObject = &Child(panel, "RecordingDisabled", {600.0f, 100.0f}, {0.0f, 360.0f});
  AddText(*browser._recordingsDisabledObject, "Text", "Highlight recording is off");

  GameObject& view = Child(panel, "SavedHighlightsView", {1200.0f, 460.0f}, {0.0f, -190.0f});
  auto& scroll = view.AddComponent<Platform::UI::ScrollRect>();
  scroll.SetHorizontal(false);
  browser._scrollRect = &scroll;
  GameObject& content = Child(view, "SavedHighlights", {1200.0f, 460.0f});
  Platform::UI::RectTransform& contentRect = Platform::UI::RectTransform::Of(content);
  // Anchored and pivoted at the top edge, so the content grows downwards as rows are added and an
  // anchored y of 0 means the top of the list, which the browser's Update relies on.
  contentRect.SetAnchorMin({0.0f, 1.0f});
  contentRect.SetAnchorMax({1.0f, 1.0f});
  contentRect.SetPivot({0.5f, 1.0f});
  scroll.SetContent(&contentRect);
  auto& layout = content.AddComponent<Platform::UI::VerticalLayoutGroup>();
  // Rows take their preferred height and aren't stretched to fill the view, so a single row stays
  // 180 high.
  layout.SetChildControlHeight(true);
  layout.SetChildForceExpandHeight(false);
  auto& fitter = content.AddComponent<Platform::UI::ContentSizeFitter>();
  // Makes the content as tall as its rows, which is what gives the view something to scroll: three
  // rows of 180 need at least 540 against a view of 460.
  fitter.SetVerticalFit(Platform::UI::ContentSizeFitter::FitMode::PreferredSize);
  browser._savedRecordingsLayoutGroup = &content;
  browser._contentSizeFitter = &fitter;
  // Without this template or the layout group above, the browser gives up on loading saved
  // highlights.
  browser._entryTemplate = kEntry;
  // The row shown while no highlight is saved, among the rows.
  GameObject& empty = Child(content, "Empty", {1100.0f, 180.0f});
  empty.AddComponent<Platform::UI::LayoutElement>().SetPreferredHeight(180.0f);
  AddText(empty, "Text", "No saved highlights yet");
  browser._emptyEntryObject = &empty;
}

// The full-size player over the lists, with its timeline and buttons.
void BuildPlayer(GameObject& browserObject, RaceRecordingBrowser& browser) {
  // A sibling of the panel, not a child, so the panel's fade and scale don't reach it; the
  // browser's Update copies them over each frame.
  GameObject& player = Child(browserObject, "VideoPlayer", {1600.0f, 900.0f});
  browser._videoPlayerCanvasGroup = &player.AddComponent<Platform::UI::CanvasGroup>();
  auto& picture = player.AddComponent<Platform::UI::RawImage>();
  auto& video = player.AddComponent<Platform::VideoPlayer>();
  // The picture shows what the player draws, as the editor links them.
  auto texture = std::make_shared<Platform::RenderTexture>(1600, 900, "RecordingsBrowserVideo");
  picture.SetTexture(texture);
  video.SetTargetTexture(texture);
  browser._videoPlayer = &video;
  browser._loadingImage = &AddImage(player, "Loading", {120.0f, 120.0f}, {0.0f, 0.0f}).gameObject();
  browser._backButton = &AddAnimatedButton(player, "Back", {90.0f, 90.0f}, {-740.0f, 400.0f});
  browser._shareButton = &AddAnimatedButton(player, "Share", {90.0f, 90.0f}, {440.0f, -380.0f});
  ButtonAnimation& play = AddAnimatedButton(player, "Play", {160.0f, 160.0f}, {0.0f, 0.0f});
  browser._playButton = &play;
  browser._playButtonCanvasGroup = &play.gameObject().AddComponent<Platform::UI::CanvasGroup>();
  // Starts invisible; the browser's Update fades it in while the video is paused.
  browser._playButtonCanvasGroup->SetAlpha(0.0f);
  browser._playButtonImage = &AddImage(play.gameObject(), "Icon");
  browser._playSprite = Platform::Sprite::Create("PlayIcon", {64.0f, 64.0f});
  browser._pauseSprite = Platform::Sprite::Create("PauseIcon", {64.0f, 64.0f});
  browser._minutesText = &AddText(player, "Minutes", {80.0f, 50.0f}, {-60.0f, -430.0f});
  browser._secondsText = &AddText(player, "Seconds", {80.0f, 50.0f}, {60.0f, -430.0f});
  browser._raceRecordingTimelineSlider =
      &Child(player, "Timeline", {1200.0f, 40.0f}, {0.0f, -380.0f}).AddComponent<RaceRecordingTimelineSlider>();
  // The save button pulses between 0.8 and 1.2 of its size, the pulse's colour a warm gold.
  GameObject& saveVisuals = Child(player, "SaveVisuals", {90.0f, 90.0f}, {560.0f, -380.0f});
  auto& save = saveVisuals.AddComponent<RaceRecordingSaveButton>();
  save.m_scaleAnimationCurve = Platform::AnimationCurve{{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}};
  save.m_scaleAmplitude = 0.2f;
  save.m_pulseColor = {1.0f, 0.8f, 0.3f, 1.0f};
  Platform::UI::Button& saveButton = AddButton(saveVisuals, "Save", {90.0f, 90.0f}, {0.0f, 0.0f});
  save.m_buttonAnimation = &saveButton.gameObject().AddComponent<ButtonAnimation>();
  save.m_buttonImage = &AddImage(saveButton.gameObject(), "Icon");
  save.m_iconSprite = Platform::Sprite::Create("SaveIcon", {64.0f, 64.0f});
  save.m_tickedIconSprite = Platform::Sprite::Create("SavedIcon", {64.0f, 64.0f});
  // Stays off until a video is prepared, when the browser switches it on with the other player
  // buttons.
  saveVisuals.SetActive(false);
  browser._raceRecordingSaveButton = &save;
  // The browser and the save component share one button: the browser adds the callback that saves.
  browser._saveButton = save.m_buttonAnimation;
}

// The browser component exists before its widgets do, so both builders must have run before its
// Start, which skips whatever reference is still null and wouldn't wire it later.
void BuildHighlightsPopup(GameObject& root) {
  Fill(root);
  auto& popup = root.AddComponent<HighlightsPopup>();
  GameObject& browserObject = Child(root, "Browser");
  auto& browser = browserObject.AddComponent<RaceRecordingBrowser>();
  popup._recordingBrowser = &browser;
  BuildLists(browserObject, browser);
  BuildPlayer(browserObject, browser);
}

}  // namespace

void HighlightsPopup::Show(Completed completed) {
  UIPopupBase::Show(std::move(completed));
  // The browser fades and scales its own panel on top of the popup's animation, and this call also
  // starts the loading of the lists when they are due.
  if (RaceRecordingBrowser* browser = _recordingBrowser.Get()) browser->SetVisible(true);
}

void HighlightsPopup::Hide(Completed completed) {
  UIPopupBase::Hide(std::move(completed));
  if (RaceRecordingBrowser* browser = _recordingBrowser.Get()) browser->SetVisible(false);
}

void RegisterHighlightsPopup() { UITemplates::Register(Platform::Template("HighlightsPopup", BuildHighlightsPopup)); }

}  // namespace SKV::UI
