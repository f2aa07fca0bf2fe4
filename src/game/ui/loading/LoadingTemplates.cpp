/*
 * Builds three templates in code: the matchmaking screen, the level-select screen and the button
 * for one level. Each builder adds the component to the root, creates the children and stores
 * references to them in the component's public fields, which is how the screens find their parts
 * later. RegisterLoadingTemplates puts the builders in UITemplates under fixed names, so it has to
 * run before anything looks those names up.
 */
#include "game/ui/loading/LoadingTemplates.hpp"

#include <string>

#include "game/ui/framework/NamedSprites.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/layout/LoadingScreenPicker.hpp"
#include "game/ui/loading/LevelSelectScreen.hpp"
#include "game/ui/loading/LoadingScreen.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

namespace {

// How many tip terms the loop below adds; their numbers run from 0 to 6.
constexpr int kGameTips = 7;

// The loading pictures: one of the screen's shape and one wider, which the background's fit
// lets overflow the sides instead of leaving bars.
struct LoadingPicture {
  const char* name;
  // Passed on with the name to NamedSprite. The two shapes here are 1.78 and 2.37 wide for their
  // height.
  Platform::Vector2 size;
};
constexpr LoadingPicture kLoadingPictures[] = {
    {"LoadingScreen_Hangar", {1920.0f, 1080.0f}},
    {"LoadingScreen_Track", {1920.0f, 1080.0f}},
    {"LoadingScreen_Skyline", {2560.0f, 1080.0f}},
};

// A panel over the whole screen that rests off it by `away` and slides in when shown.
UIElementLerp& Panel(GameObject& parent, const char* name, Platform::Vector2 away) {
  GameObject& panel = Child(parent, name);
  // The offset is where the panel waits while hidden: the bottom panels 400 below their place, the
  // quit bar 300 above.
  Platform::UI::RectTransform::Of(panel).SetAnchoredPosition(away);
  auto& lerp = panel.AddComponent<UIElementLerp>();
  lerp.m_duration = 0.5f;
  return lerp;
}

void BuildLoadingScreen(GameObject& root) {
  Fill(root);
  auto& screen = root.AddComponent<LoadingScreen>();
  GameObject& background = Child(root, "Background");
  screen.m_backgroundImage = &background.AddComponent<Platform::UI::Image>();
  auto& picker = background.AddComponent<LoadingScreenPicker>();
  // The picker and the screen share one Image, so the screen's aspect choice is made from the
  // sprite set on that same Image.
  picker.m_loadingScreen = screen.m_backgroundImage;
  for (const LoadingPicture& picture : kLoadingPictures) picker.m_textures.push_back(NamedSprite(picture.name, picture.size));
  auto& fitter = background.AddComponent<Platform::UI::AspectRatioFitter>();
  // Grows the background until it covers its parent. The ratio itself is set at run time by
  // AdjustAspectRatioForWiderDevices.
  fitter.SetAspectMode(Platform::UI::AspectRatioFitter::AspectMode::EnvelopeParent);
  screen.m_ratioFitter = &fitter;
  GameObject& search = Child(root, "Search", {300.0f, 300.0f}, {0.0f, 120.0f});
  screen.SearchingGlowImage = &AddImage(search, "Glow");
  screen.FindIcon = &AddImage(search, "Icon").rectTransform();
  screen.m_findGameText = &AddText(root, "Status", {900.0f, 80.0f}, {0.0f, -100.0f});
  screen.m_timerText = &AddText(root, "Timer", {200.0f, 80.0f}, {0.0f, -180.0f}, "0");
  GameObject& bottomBackground = Panel(root, "BottomBackground", {0.0f, -400.0f}).gameObject();
  // Only the game object was kept from Panel, so the component it added is fetched again here.
  screen.m_bottomBackground_Lerp = bottomBackground.GetComponent<UIElementLerp>();
  AddImage(bottomBackground, "Shade", {1920.0f, 220.0f}, {0.0f, -430.0f}).SetColor({0.0f, 0.0f, 0.0f, 0.5f});
  UIElementLerp& bottom = Panel(root, "Bottom", {0.0f, -400.0f});
  screen.m_bottomUI_Lerp = &bottom;
  GameObject& tips = Child(bottom.gameObject(), "Tips", {1600.0f, 160.0f}, {0.0f, -430.0f});
  screen.m_nextTipButton = &AddButton(tips, "NextTip");
  screen.tipsText = &AddText(tips, "Tip");
  // The term's name ends in the index, so raising kGameTips needs a matching localization term for
  // each new number.
  for (int i = 0; i < kGameTips; ++i) screen.gameTips.emplace_back("Skvgame_Transitions_LABEL_GAMETIP" + std::to_string(i));
  UIElementLerp& quitBar = Panel(root, "QuitBar", {0.0f, 300.0f});
  screen.m_quitBar_Lerp = &quitBar;
  screen.m_backButton = &AddButton(quitBar.gameObject(), "Back", {260.0f, 110.0f}, {-800.0f, 460.0f}, "BACK");
}

Platform::UI::RectTransform& Column(GameObject& parent, const char* name, float x) {
  // Columns 600 wide at -640, 0 and 640 leave gaps of 40: the left one ends at -340 and the middle
  // one starts at -300.
  GameObject& column = Child(parent, name, {600.0f, 900.0f}, {x, 0.0f});
  auto& layout = column.AddComponent<Platform::UI::VerticalLayoutGroup>();
  layout.SetSpacing(20.0f);
  return Platform::UI::RectTransform::Of(column);
}

void BuildLevelSelectScreen(GameObject& root) {
  Fill(root);
  auto& screen = root.AddComponent<LevelSelectScreen>();
  // Approved, in review and work in progress side by side.
  screen._approvedContainer = &Column(root, "Approved", -640.0f);
  screen._inReviewContainer = &Column(root, "InReview", 0.0f);
  screen._wipContainer = &Column(root, "WorkInProgress", 640.0f);
  screen._backButton = &AddButton(root, "Back", {240.0f, 100.0f}, {-800.0f, 470.0f}, "BACK");
}

void BuildOfflineLevelButton(GameObject& root) {
  // Narrower than the 600 of a column, so a button fits inside it.
  Platform::UI::RectTransform::Of(root).SetSizeDelta({560.0f, 100.0f});
  // The parts LevelSelectScreen looks for: it tints this Image, hooks the Button beside it and
  // writes the level's name into the child Text.
  root.AddComponent<Platform::UI::Image>();
  root.AddComponent<Platform::UI::Button>();
  AddText(root, "Name");
}

}  // namespace

void RegisterLoadingTemplates() {
  UITemplates::Register(Platform::Template("LoadingScreen", BuildLoadingScreen));
  UITemplates::Register(Platform::Template("LevelSelectScreen", BuildLevelSelectScreen));
  // The level-select screen finds this one by the name in its config's OfflineLevelPrefab, so the
  // two names have to agree.
  UITemplates::Register(Platform::Template("OfflineLevel", BuildOfflineLevelButton));
}

}  // namespace SKV::UI
