/*
 * Adds the tutorial's own pieces to the race HUD: Register describes how the screen's object tree
 * is built, and Load puts the skip group and the turn buttons into their hidden state. The
 * references filled in by the template are the ones Load and ObjectiveView read later.
 */
#include "game/menus/tutorial/TutorialPlayScreen.hpp"

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/hud/HudTemplates.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV::States {

using namespace UI::TemplateParts;

void TutorialPlayScreen::Load() {
  PlayScreen::Load();
  if (Platform::UI::CanvasGroup* skip = _skipTutorialCanvasGroup.Get()) {
    skip->SetAlpha(0.0f);
    // Alpha 0 only makes the group invisible; these two calls also stop it from taking clicks
    // meant for what lies beneath.
    skip->SetInteractable(false);
    skip->SetBlocksRaycasts(false);
  }
  if (_groupTutorialButtons) _groupTutorialButtons->SetAlpha(0.0f);
}

void TutorialPlayScreen::Register() {
  UI::UITemplates::Register(Platform::Template(kTemplateName, [](Platform::GameObject& root) {
    auto& screen = root.AddComponent<TutorialPlayScreen>();
    UI::BuildPlayScreen(root, screen);
    Platform::GameObject& skip = Child(root, "SkipTutorial", {300.0f, 100.0f}, {800.0f, 480.0f});
    screen._skipTutorialCanvasGroup = &skip.AddComponent<Platform::UI::CanvasGroup>();
    AddText(skip, "Label", "SKIP");
    // Under the race HUD's top bar, clear of it.
    Platform::GameObject& panel = Child(root, "Objective", {700.0f, 120.0f}, {0.0f, 300.0f});
    auto& view = panel.AddComponent<UI::ObjectiveView>();
    view._canvasGroup = &panel.AddComponent<Platform::UI::CanvasGroup>();
    // The goal stays on screen while the lessons fade the race's HUD, which is the screen's
    // root group, out and in.
    view._canvasGroup->SetIgnoreParentGroups(true);
    view._objectiveText = &AddText(panel, "Text", {520.0f, 100.0f}, {-80.0f, 0.0f});
    view._progressText = &AddText(panel, "Progress", {160.0f, 100.0f}, {270.0f, 0.0f});
    // Takes the same offset as the progress text, so the two overlap when both are drawn.
    view._tickImage = &AddImage(panel, "Tick", {80.0f, 80.0f}, {270.0f, 0.0f});
    screen._objectiveView = &view;
  }));
}

}  // namespace SKV::States
