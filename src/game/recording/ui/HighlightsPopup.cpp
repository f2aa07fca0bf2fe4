#include "game/recording/ui/HighlightsPopup.hpp"

#include "game/menus/ButtonAnimation.hpp"
#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "game/recording/ui/RaceRecordingSaveButton.hpp"
#include "game/recording/ui/RaceRecordingTimelineSlider.hpp"
#include "game/recording/ui/RaceRecordingEntry.hpp"
#include "game/recording/ui/RaceRecordingThumbnail.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/video/VideoPlayer.hpp"

namespace SKV::UI {

namespace {

using namespace TemplateParts;
using Platform::GameObject;

constexpr int kRecentGameTiles = 5;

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

const Platform::Template kEntry("RaceRecordingEntry", [](GameObject& root) {
  auto& entry = root.AddComponent<RaceRecordingEntry>();
  entry.m_thumbnail = &AddTile(root, "Tile", {-300.0f, 0.0f});
  entry.m_name = &Child(root, "Name", {400.0f, 60.0f}, {100.0f, 0.0f}).AddComponent<Platform::UI::InputField>();
  entry.m_deleteButton = &AddButton(root, "Delete", {60.0f, 60.0f}, {350.0f, 0.0f}).gameObject().AddComponent<ButtonAnimation>();
  entry.m_shareButton = &AddButton(root, "Share", {60.0f, 60.0f}, {420.0f, 0.0f}).gameObject().AddComponent<ButtonAnimation>();
});

void BuildHighlightsPopup(GameObject& root) {
  Fill(root);
  auto& popup = root.AddComponent<HighlightsPopup>();
  GameObject& browserObject = Child(root, "Browser");
  auto& browser = browserObject.AddComponent<RaceRecordingBrowser>();
  popup._recordingBrowser = &browser;
  for (int i = 0; i < kRecentGameTiles; ++i)
    browser._recentGameThumbnails.emplace_back(
        &AddTile(browserObject, "RecentGame" + std::to_string(i), {-640.0f + 320.0f * static_cast<float>(i), 300.0f}));
  browser._savedRecordingsLayoutGroup = &Child(browserObject, "SavedHighlights", {1200.0f, 500.0f}, {0.0f, -100.0f});
  browser._entryTemplate = kEntry;
  browser._saveLimitText = &AddText(browserObject, "SaveLimit", {200.0f, 50.0f}, {700.0f, 180.0f});
  browser._emptyEntryObject = &Child(browserObject, "Empty", {600.0f, 100.0f}, {0.0f, -100.0f});
  browser._recordingsDisabledObject = &Child(browserObject, "RecordingDisabled", {600.0f, 100.0f}, {0.0f, 0.0f});
  GameObject& player = Child(browserObject, "VideoPlayer");
  player.AddComponent<Platform::UI::RawImage>();
  browser._videoPlayer = &player.AddComponent<Platform::VideoPlayer>();
  browser._minutesText = &AddText(player, "Minutes", {80.0f, 50.0f}, {-60.0f, -480.0f});
  browser._secondsText = &AddText(player, "Seconds", {80.0f, 50.0f}, {60.0f, -480.0f});
  browser._timeline = &Child(player, "Timeline", {1200.0f, 40.0f}, {0.0f, -430.0f}).AddComponent<RaceRecordingTimelineSlider>();
  // The save button pulses between 0.8 and 1.2 of its size, the pulse's colour a warm gold.
  GameObject& saveVisuals = Child(player, "SaveVisuals", {90.0f, 90.0f}, {560.0f, -480.0f});
  auto& save = saveVisuals.AddComponent<RaceRecordingSaveButton>();
  save.m_scaleAnimationCurve = Platform::AnimationCurve{{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}};
  save.m_scaleAmplitude = 0.2f;
  save.m_pulseColor = {1.0f, 0.8f, 0.3f, 1.0f};
  Platform::UI::Button& saveButton = AddButton(saveVisuals, "Save", {90.0f, 90.0f}, {0.0f, 0.0f});
  save.m_buttonAnimation = &saveButton.gameObject().AddComponent<ButtonAnimation>();
  save.m_buttonImage = &AddImage(saveButton.gameObject(), "Icon");
  save.m_iconSprite = Platform::Sprite::Create("SaveIcon", {64.0f, 64.0f});
  save.m_tickedIconSprite = Platform::Sprite::Create("SavedIcon", {64.0f, 64.0f});
  saveVisuals.SetActive(false);
  browser._saveButton = &save;
}

}  // namespace

void HighlightsPopup::Show(Completed completed) {
  UIPopupBase::Show(std::move(completed));
  if (RaceRecordingBrowser* browser = _recordingBrowser.Get()) browser->SetVisible(true);
}

void HighlightsPopup::Hide(Completed completed) {
  UIPopupBase::Hide(std::move(completed));
  if (RaceRecordingBrowser* browser = _recordingBrowser.Get()) browser->SetVisible(false);
}

void RegisterHighlightsPopup() { UITemplates::Register(Platform::Template("HighlightsPopup", BuildHighlightsPopup)); }

}  // namespace SKV::UI
