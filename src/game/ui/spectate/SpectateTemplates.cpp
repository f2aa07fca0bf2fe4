/*
 * Registers a builder that assembles the spectate screen in code: it creates the child objects
 * under the root and stores pointers to them in the fields SpectateScreen reads. The builder wires
 * no behaviour, as button handlers are attached later by SpectateScreen::Load. A field left
 * unassigned here is tolerated by the screen, which tests its widgets before use.
 */
#include "game/ui/spectate/SpectateTemplates.hpp"

#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UIElementButton.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/ResultsTemplates.hpp"
#include "game/ui/spectate/SpectateScreen.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

void RegisterSpectateTemplates() {
  UITemplates::Register(Platform::Template("SpectateScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<SpectateScreen>();
    screen._leaderboard = &BuildLeaderboard(root, 8);
    GameObject& finish = Child(root, "Finish");
    auto& banner = finish.AddComponent<FinishAnimation>();
    banner.text = &AddText(finish, "Text");
    banner.m_playOnAwakeText.clear();  // the banner waits, empty, for the race to name its text
    screen._finishAnimation = &banner;
    // Who is watched, their laps and what happens to them, one under the other at the top.
    screen._txtName = &AddText(root, "Watched", {800.0f, 70.0f}, {0.0f, 490.0f});
    // The heights and offsets stack the three lines without gaps. Taken as centres, 490 - 35 and
    // 425 + 30 both give 455, and 425 - 30 and 365 + 30 both give 395, so changing one height
    // means moving its neighbours.
    screen._txtLaps = &AddText(root, "Laps", {800.0f, 60.0f}, {0.0f, 425.0f});
    screen._txtDescription = &AddText(root, "Description", {800.0f, 60.0f}, {0.0f, 365.0f});
    // The pointers need no null test, since all three were assigned just above.
    for (Platform::UI::Text* text : {screen._txtName.Get(), screen._txtLaps.Get(), screen._txtDescription.Get()})
      text->SetAlignment(Platform::UI::TextAlignmentOptions::Top);
    GameObject& count = Child(root, "Watchers", {160.0f, 80.0f});
    // The group sits on the parent of the count text, so the alpha set by TickScreen fades
    // everything under it.
    screen._spectatorCountGroup = &count.AddComponent<Platform::UI::CanvasGroup>();
    screen._txtSpectatorCount = &AddText(count, "Count");
    GameObject& countdown = Child(root, "Countdown", {200.0f, 100.0f}, {840.0f, 480.0f});
    auto& timer = countdown.AddComponent<CountdownTimer>();
    timer.text = &AddText(countdown, "Seconds");
    timer.m_imgGlow = &AddImage(countdown, "Glow");
    screen._countdown = &timer;
    // The two buttons at the bottom, apart.
    screen._switchPlayerButton = &AddButton(root, "SwitchPlayer", {300.0f, 100.0f}, {400.0f, -470.0f}, "Next");
    GameObject& newGame = Child(root, "NewGame", {300.0f, 100.0f}, {-760.0f, -470.0f});
    newGame.AddComponent<Platform::UI::Image>();
    newGame.AddComponent<Platform::UI::CanvasGroup>();
    screen._newGameButton = &newGame.AddComponent<::UI::Components::UIElementButton>();
    screen.EmoteFeedAnchor = Platform::UI::RectTransform::Of(Child(root, "EmoteFeed", {400.0f, 600.0f}));
  }));
}

}  // namespace SKV::UI
