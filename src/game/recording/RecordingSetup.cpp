/*
 * Connects the recorder to the rest of the game without creating a manager or a screen itself.
 * RegisterRecording hands over two functions to be called later: one makes the recording manager,
 * the other builds the video panel for a results screen. The panel builder creates the objects,
 * gives the display component the parts it works with, and finally gives the display to the
 * screen.
 */
#include "game/recording/RecordingSetup.hpp"

#include <memory>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/recording/RecordingManager.hpp"
#include "game/recording/ui/HighlightDisplay.hpp"
#include "game/recording/ui/HighlightsPopup.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/ResultsTemplates.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/video/VideoPlayer.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderRegistry.hpp"

namespace SKV {

namespace {

using namespace UI::TemplateParts;
using Platform::GameObject;

// The results screen's video panel, top right, with its save button.
void AddHighlightDisplay(GameObject& root, UI::LevelCompleteScreen& screen) {
  // The tree is HighlightDisplay, then Panel, then Video and Save. The canvas group sits on the
  // outer object and so covers the whole display, while the container rectangle is the inner
  // panel, which can move on its own.
  GameObject& object = Child(root, "HighlightDisplay", {UI::HighlightDisplay::RawImageWidth, 197.0f}, {700.0f, 300.0f});
  auto& display = object.AddComponent<UI::HighlightDisplay>();
  display.m_canvasGroup = &object.AddComponent<Platform::UI::CanvasGroup>();
  GameObject& panel = Child(object, "Panel", {UI::HighlightDisplay::RawImageWidth, 197.0f});
  display.m_containerRectTransform = Platform::UI::RectTransform::Of(panel);
  GameObject& video = Child(panel, "Video");
  auto& picture = video.AddComponent<Platform::UI::RawImage>();
  auto& player = video.AddComponent<Platform::VideoPlayer>();
  // The picture shows what the player draws, as the editor links them.
  auto texture = std::make_shared<Platform::RenderTexture>(static_cast<int>(UI::HighlightDisplay::RawImageWidth), 197,
                                                           "HighlightDisplayVideo");
  // Player and picture share one texture, made at the panel's own size. Given different textures,
  // the video would play without being seen.
  picture.SetTexture(texture);
  player.SetTargetTexture(texture);
  display.m_videoPlayer = &player;
  Platform::UI::Button& save = AddButton(panel, "Save", {60.0f, 60.0f}, {140.0f, -70.0f});
  display.m_saveButtonAnimation = &save.gameObject().AddComponent<ButtonAnimation>();
  display.m_saveIcon = &AddImage(save.gameObject(), "Icon");
  // The screen gets the display last, when its parts are all set.
  screen._display = &display;
}

}  // namespace

void RegisterRecording() {
  Tessarine::ScreenRecorder::ScreenRecorderRegistry::RegisterPlugins();
  // The factory function makes a new manager at each call, and the class name is the key it is
  // found under.
  Managers::GameSystemFactory::Register(Managers::RecordingManager::kClassName,
                                        [] { return std::make_unique<Managers::RecordingManager>(); });
  UI::SetResultsScreenParts(&AddHighlightDisplay);
  UI::RegisterHighlightsPopup();
}

}  // namespace SKV
